#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

// Why a text was not read whole.
enum class JsonFault {
  none,
  too_deep,        // containers nest deeper than the limit
  lone_surrogate,  // a \u escape names half of a UTF-16 surrogate pair without the other half
  malformed,       // anything else that is not JSON
};

struct BoundedJson {
  // The document when `fault` is none. Otherwise what was read of it: without the containers
  // beyond the limit, or up to the point where reading stopped (possibly null).
  nlohmann::json document;
  JsonFault fault = JsonFault::none;
  // Where reading stopped, in bytes, for a lone surrogate or a malformed text.
  std::size_t fault_offset = 0;
};

// Reads `text` as one JSON document with at most `max_depth` containers open at a time, so that
// what the caller does with the document afterwards (copy, compare, write) stays within a bounded
// recursion. Containers nested deeper are left out, not read into memory; reading goes on past
// them, so the members beside them are still there. Neither reading nor destroying the result
// recurses, whatever the depth of the text.
BoundedJson read_bounded_json(std::string_view text, std::size_t max_depth);

}  // namespace shell
