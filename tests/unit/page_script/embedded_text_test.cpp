#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "embedded_fixtures.hpp"
#include "page/upload_enhancement_script.hpp"
#include "read_file.hpp"

namespace {

using tolvane::test::read_file;

TEST(UploadEnhancementScript, IsTheResourceFileByteForByte) {
  const std::string file = read_file(UPLOAD_ENHANCEMENT_JS);
  ASSERT_FALSE(file.empty()) << "cannot read " << UPLOAD_ENHANCEMENT_JS;
  EXPECT_EQ(tolvane::page::upload_enhancement_script, file);
}

// Every byte value, NUL included, and the characters that would end a string literal or a raw
// string early, must come through unchanged.
TEST(EmbedText, KeepsEveryByteValue) {
  const std::string file = read_file(ALL_BYTE_VALUES_BIN);
  ASSERT_EQ(file.size(), 256u + 8u);
  EXPECT_EQ(tolvane::test::all_byte_values, file);
}

TEST(EmbedText, EmptyFileGivesEmptyText) {
  EXPECT_EQ(tolvane::test::empty_text, std::string_view{});
}

}  // namespace
