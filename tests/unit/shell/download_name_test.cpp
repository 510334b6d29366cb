#include <gtest/gtest.h>

#include <string>

#include "shell/core/download_name.hpp"

namespace shell {
namespace {

struct NameCase {
  std::string suggested;
  std::string saved;
};

class SafeDownloadName : public testing::TestWithParam<NameCase> {};

TEST_P(SafeDownloadName, KeepsOnlyAFileNameOfTheFolder) {
  EXPECT_EQ(safe_download_name(GetParam().suggested), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeDownloadName,
    testing::Values(
        NameCase{"report.pdf", "report.pdf"}, NameCase{"archive.tar.gz", "archive.tar.gz"},
        NameCase{"README", "README"}, NameCase{"Übersicht 2024.txt", "Übersicht 2024.txt"},
        NameCase{"../../etc/passwd", "passwd"}, NameCase{"/etc/passwd", "passwd"},
        NameCase{"..\\..\\boot.ini", "boot.ini"}, NameCase{"folder/", "download"},
        NameCase{"..", "download"}, NameCase{".", "download"}, NameCase{"....", "download"},
        NameCase{"", "download"}, NameCase{"   ", "download"}, NameCase{".bashrc", "bashrc"},
        NameCase{"...hidden.txt", "hidden.txt"}, NameCase{". .profile", "profile"},
        NameCase{"  padded.txt  ", "padded.txt"}, NameCase{"line\nbreak.txt", "line_break.txt"},
        NameCase{std::string("nul\0byte.txt", 12), "nul_byte.txt"},
        NameCase{"tab\tand\x7f"
                 "del.txt",
                 "tab_and_del.txt"},
        NameCase{"c1\xc2\x85"
                 "control.txt",
                 "c1_control.txt"},
        NameCase{"bad\xff"
                 "byte.txt",
                 "bad_byte.txt"},
        NameCase{"cut\xe2\x82"
                 ".txt",
                 "cut__.txt"},
        NameCase{"overlong\xc0\xaf"
                 ".txt",
                 "overlong__.txt"},
        NameCase{"surrogate\xed\xa0\x80"
                 ".txt",
                 "surrogate___.txt"}));

TEST(SafeDownloadName, ShortensALongNameAndKeepsItsExtension) {
  std::string stem;
  for (int i = 0; i < 200; ++i) stem += "é";  // two bytes each
  std::string name = safe_download_name(stem + ".tar.gz");

  EXPECT_LE(name.size() + std::string(" (999)").size(), 255u);
  EXPECT_TRUE(name.ends_with("é.tar.gz")) << name;
  EXPECT_EQ(safe_download_name(name), name);  // still whole characters
}

struct NumberCase {
  std::string name;
  unsigned number;
  std::string numbered;
};

class NumberedDownloadName : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberedDownloadName, PutsTheNumberBeforeTheExtension) {
  EXPECT_EQ(numbered_download_name(GetParam().name, GetParam().number), GetParam().numbered);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberedDownloadName,
                         testing::Values(NumberCase{"a.txt", 0, "a.txt"},
                                         NumberCase{"a.txt", 1, "a (1).txt"},
                                         NumberCase{"a.txt", 12, "a (12).txt"},
                                         NumberCase{"README", 2, "README (2)"},
                                         NumberCase{"archive.tar.gz", 1, "archive (1).tar.gz"},
                                         NumberCase{"backup.TAR.XZ", 1, "backup (1).TAR.XZ"},
                                         NumberCase{"notes.v2.txt", 1, "notes.v2 (1).txt"},
                                         NumberCase{"notes.draft.gz", 1, "notes.draft (1).gz"},
                                         NumberCase{"data.gz", 3, "data (3).gz"},
                                         NumberCase{"trailing.", 1, "trailing (1)."}));

}  // namespace
}  // namespace shell
