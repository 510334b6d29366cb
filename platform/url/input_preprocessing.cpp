#include "input_preprocessing.hpp"

#include <algorithm>

#include "code_points.hpp"
#include "utf8.hpp"

namespace url {

using code_points::is_ascii_tab_or_newline;
using code_points::is_c0_control_or_space;

std::string_view preprocess_input(std::string_view input, std::string& storage) {
  // Most inputs are ASCII without tabs or newlines: one scan decides that nothing needs copying.
  bool has_non_ascii = false;
  bool has_tab_or_newline = false;
  for (char ch : input) {
    const auto byte = static_cast<unsigned char>(ch);
    has_non_ascii |= byte >= 0x80;
    has_tab_or_newline |= is_ascii_tab_or_newline(byte);
  }
  std::string_view text = input;
  if (has_non_ascii && !is_well_formed_utf8(text)) {
    storage = replace_ill_formed_utf8(text);
    text = storage;
  }

  // https://url.spec.whatwg.org/#concept-basic-url-parser
  // 1. Cut leading and trailing C0 control or space.
  size_t first = 0;
  while (first < text.size() && is_c0_control_or_space(static_cast<unsigned char>(text[first]))) {
    ++first;
  }
  size_t last = text.size();
  while (last > first && is_c0_control_or_space(static_cast<unsigned char>(text[last - 1]))) {
    --last;
  }
  text = text.substr(first, last - first);

  // 2-3. Remove every ASCII tab or newline.
  if (has_tab_or_newline) {
    std::string without;
    without.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(without),
                 [](char ch) { return !is_ascii_tab_or_newline(static_cast<unsigned char>(ch)); });
    storage = std::move(without);
    text = storage;
  }
  return text;
}

}  // namespace url
