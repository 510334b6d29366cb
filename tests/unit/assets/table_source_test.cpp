#include <gtest/gtest.h>

#include <string_view>

#include "table_source.hpp"

namespace {

struct IdentifierCase {
  std::string_view text;
  bool plain;
  bool qualified;
};

TEST(IsIdentifier, AcceptsOnlyNamesTheGeneratedSourceCanUse) {
  const IdentifierCase cases[] = {
      {"embedded_asset_table", true, true},
      {"_x9", true, true},
      {"tolvane::context", false, true},
      {"a::b::c", false, true},
      {"", false, false},
      {"9lives", false, false},
      {"has space", false, false},
      {"dash-name", false, false},
      {"::leading", false, false},
      {"trailing::", false, false},
      {"a:::b", false, false},
      {"a:b", false, false},
      {"caf\xc3\xa9", false, false},
  };
  for (const IdentifierCase& c : cases) {
    EXPECT_EQ(embed_assets::is_identifier(c.text, false), c.plain) << c.text;
    EXPECT_EQ(embed_assets::is_identifier(c.text, true), c.qualified) << c.text;
  }
}

struct LiteralCase {
  std::string_view bytes;
  std::string_view literal;
};

TEST(CppStringLiteral, EscapesEverythingButPlainPrintableAscii) {
  using namespace std::string_view_literals;
  const LiteralCase cases[] = {
      {"/index.html", R"("/index.html")"},
      {"", R"("")"},
      {"a\"b", R"("a\042b")"},
      {"a\\b", R"("a\134b")"},
      {"why?", R"("why\077")"},
      {"\n\t", R"("\012\011")"},
      {"\0"
       "1"sv,
       R"("\0001")"},  // a digit after an escape stays a character of its own
      {"caf\xc3\xa9", R"("caf\303\251")"},
      {"\x7f\xff", R"("\177\377")"},
  };
  for (const LiteralCase& c : cases) {
    EXPECT_EQ(embed_assets::cpp_string_literal(c.bytes), c.literal) << c.literal;
  }
}

}  // namespace
