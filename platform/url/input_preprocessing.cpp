#include "url/input_preprocessing.hpp"

#include <algorithm>

#include "url/code_points.hpp"
#include "url/utf8.hpp"

namespace url {

using code_points::is_ascii_tab_or_newline;
using code_points::is_c0_control_or_space;

std::string_view preprocess_input(std::string_view input, std::string& storage) {
  // Most inputs are ASCII without tabs or newlines, which these vectorizable scans tell quickly.
  unsigned char all_bits = 0;
  for (char ch : input) all_bits |= static_cast<unsigned char>(ch);
  const bool has_non_ascii = (all_bits & 0x80) != 0;
  const auto contains = [input](char c) { return input.find(c) != std::string_view::npos; };
  const bool has_tab_or_newline = contains('\t') || contains('\n') || contains('\r');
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
