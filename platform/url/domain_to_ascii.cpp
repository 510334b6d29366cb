#include "url/domain_to_ascii.hpp"

#include <unicode/uidna.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "url/code_points.hpp"

namespace url {
namespace {

using code_points::is_forbidden_domain_code_point;
using code_points::to_ascii_lower;

// ICU always checks hyphens and DNS lengths; beStrict false turns both checks off, so those
// error bits are not failures.
constexpr uint32_t ignored_errors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                    UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                    UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// One UTS #46 processor for the process; ICU's IDNA objects are immutable once opened and safe to
// use from several threads.
const UIDNA* uts46() {
  static const UIDNA* const instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    // CheckBidi, CheckJoiners, non-transitional; no STD3 rules.
    const uint32_t options = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ |
                             UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE;
    UIDNA* idna = uidna_openUTS46(options, &status);
    return U_SUCCESS(status) ? idna : nullptr;
  }();
  return instance;
}

bool has_punycode_label(std::string_view domain) {
  if (domain.find("--") == std::string_view::npos) return false;
  for (size_t start = 0; start < domain.size();) {
    const size_t dot = std::min(domain.find('.', start), domain.size());
    const std::string_view label = domain.substr(start, dot - start);
    if (label.size() >= 4 && to_ascii_lower(label[0]) == 'x' && to_ascii_lower(label[1]) == 'n' &&
        label[2] == '-' && label[3] == '-') {
      return true;
    }
    start = dot + 1;
  }
  return false;
}

// Appends `domain` lower-cased; false, with nothing appended, when it is not all ASCII.
bool append_ascii_lower(std::string& out, std::string_view domain) {
  const size_t start = out.size();
  out.resize(start + domain.size());
  char* dest = out.data() + start;
  unsigned char all_bits = 0;
  for (size_t i = 0; i < domain.size(); ++i) {
    all_bits |= static_cast<unsigned char>(domain[i]);
    dest[i] = to_ascii_lower(domain[i]);
  }
  if ((all_bits & 0x80) == 0) return true;
  out.resize(start);
  return false;
}

std::expected<void, ParseError> append_uts46_to_ascii(std::string& out, std::string_view domain) {
  const UIDNA* idna = uts46();
  if (idna == nullptr) return std::unexpected(ParseError::idna_error);
  // ICU counts in int32_t.
  if (domain.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 4)) {
    return std::unexpected(ParseError::overflow);
  }
  const size_t start = out.size();
  int32_t capacity = static_cast<int32_t>(domain.size()) * 2 + 64;
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.resize(start + static_cast<size_t>(capacity));
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()),
                               out.data() + start, capacity, &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      capacity = length;
      continue;
    }
    out.resize(start + static_cast<size_t>(std::max(length, 0)));
    if (U_FAILURE(status) || (info.errors & ~ignored_errors) != 0) {
      return std::unexpected(ParseError::idna_error);
    }
    return {};
  }
  return std::unexpected(ParseError::idna_error);
}

}  // namespace

std::expected<void, ParseError> append_domain_to_ascii(std::string& out, std::string_view domain) {
  const size_t start = out.size();
  // 1. UTS #46 ToASCII. For ASCII without punycode labels it only lower-cases: without STD3 rules
  // every other ASCII code point is valid, and such a domain has no right-to-left label or
  // joiner for the other checks to reject.
  const bool plain_ascii = !has_punycode_label(domain) && append_ascii_lower(out, domain);
  if (!plain_ascii) {
    if (auto converted = append_uts46_to_ascii(out, domain); !converted) {
      // 2.
      out.resize(start);
      return converted;
    }
  }
  const std::string_view result = std::string_view(out).substr(start);
  // 3. Mapping may leave nothing, e.g. for a lone soft hyphen.
  if (result.empty()) return std::unexpected(ParseError::idna_error);
  // 4.
  if (std::any_of(result.begin(), result.end(), [](char ch) {
        return is_forbidden_domain_code_point(static_cast<unsigned char>(ch));
      })) {
    out.resize(start);
    return std::unexpected(ParseError::invalid_domain_character);
  }
  return {};
}

}  // namespace url
