#include "url/percent_encoding.hpp"

#include "url/code_points.hpp"

namespace url {

void append_percent_encoded(std::string& out, std::string_view bytes, const PercentEncodeSet& set) {
  static constexpr char hex_digits[] = "0123456789ABCDEF";
  size_t run_start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!set.contains(byte)) continue;
    // Copy the run of bytes that need no encoding in one go; most inputs are one long run.
    out.append(bytes.data() + run_start, i - run_start);
    const char escaped[3] = {'%', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
    out.append(escaped, 3);
    run_start = i + 1;
  }
  out.append(bytes.data() + run_start, bytes.size() - run_start);
}

// https://url.spec.whatwg.org/#percent-decode
std::string percent_decode(std::string_view input) {
  using code_points::hex_value;
  using code_points::is_ascii_hex_digit;
  std::string output;
  output.reserve(input.size());
  // 1-2. Each byte is copied unless it starts "%" followed by two hex digits, which decode to one
  // byte and are skipped.
  for (size_t i = 0; i < input.size(); ++i) {
    const auto byte = static_cast<unsigned char>(input[i]);
    if (byte == '%' && i + 2 < input.size() &&
        is_ascii_hex_digit(static_cast<unsigned char>(input[i + 1])) &&
        is_ascii_hex_digit(static_cast<unsigned char>(input[i + 2]))) {
      output.push_back(static_cast<char>(hex_value(static_cast<unsigned char>(input[i + 1])) * 16 +
                                         hex_value(static_cast<unsigned char>(input[i + 2]))));
      i += 2;
    } else {
      output.push_back(static_cast<char>(byte));
    }
  }
  // 3.
  return output;
}

}  // namespace url
