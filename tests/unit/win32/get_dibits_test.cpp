// GetDIBits: the rows it copies, their order, and how a 1-bit mask reads at 32 bits.

#include <gtest/gtest.h>

#include <vector>

#include "icon_fixtures.hpp"
#include "stand_in_test.hpp"

namespace win32 {
namespace {

using fixtures::Pixel;

// The colour and mask bitmaps of a 2 x 3 icon whose blue byte is the row number and whose
// AND mask is set in the right column; released with the fixture.
class GetDIBitsTest : public fixtures::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    const auto rows = fixtures::picture(2, 3, [](LONG x, LONG y) {
      return Pixel{static_cast<BYTE>(y), 0x20, 0x30, 0xFF, x == 1};
    });
    icon_ = static_cast<HICON>(
        LoadImageW(fixtures::module_with_icon_group({fixtures::bitmap_image(rows, 32)}),
                   MAKEINTRESOURCEW(32512), IMAGE_ICON, 2, 3, 0));
    ASSERT_NE(icon_, nullptr);
    ASSERT_TRUE(GetIconInfo(icon_, &parts_));
    dc_ = CreateCompatibleDC(nullptr);
  }
  void TearDown() override {
    DeleteDC(dc_);
    DeleteObject(parts_.hbmColor);
    DeleteObject(parts_.hbmMask);
    DestroyIcon(icon_);
    StandInTest::TearDown();
  }

  // Runs GetDIBits into a buffer of `height` rows (the DIB's height, negative for top-down).
  int read(HBITMAP bitmap, LONG height, UINT start, UINT lines, std::vector<BYTE>& bits) {
    const LONG rows = height < 0 ? -height : height;
    bits.assign(static_cast<std::size_t>(2 * rows * 4), 0xCD);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return GetDIBits(dc_, bitmap, start, lines, bits.data(), &info, DIB_RGB_COLORS);
  }

  HICON icon_ = nullptr;
  ICONINFO parts_{};
  HDC dc_ = nullptr;
};

TEST_F(GetDIBitsTest, ANegativeHeightGivesRowsFromTheTopAndAPositiveOneFromTheBottom) {
  std::vector<BYTE> bits;
  ASSERT_EQ(read(parts_.hbmColor, -3, 0, 3, bits), 3);
  EXPECT_EQ(bits, (std::vector<BYTE>{0, 0x20, 0x30, 0xFF, 0, 0x20, 0x30, 0xFF,  //
                                     1, 0x20, 0x30, 0xFF, 1, 0x20, 0x30, 0xFF,  //
                                     2, 0x20, 0x30, 0xFF, 2, 0x20, 0x30, 0xFF}));
  ASSERT_EQ(read(parts_.hbmColor, 3, 0, 3, bits), 3);
  EXPECT_EQ(bits[0], 2);
  EXPECT_EQ(bits[8], 1);
  EXPECT_EQ(bits[16], 0);
}

TEST_F(GetDIBitsTest, AMaskReadsAsBlackForClearBitsAndWhiteForSetOnes) {
  std::vector<BYTE> bits;
  ASSERT_EQ(read(parts_.hbmMask, -3, 0, 3, bits), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(std::vector<BYTE>(bits.begin() + row * 8, bits.begin() + row * 8 + 8),
              (std::vector<BYTE>{0, 0, 0, 0, 255, 255, 255, 0}));
  }
}

TEST_F(GetDIBitsTest, CopiesOnlyTheLinesAskedForThatTheBitmapHas) {
  std::vector<BYTE> bits;
  // From line 1, two lines: they land at the start of the buffer.
  ASSERT_EQ(read(parts_.hbmColor, -3, 1, 2, bits), 2);
  EXPECT_EQ(bits[0], 1);
  EXPECT_EQ(bits[8], 2);
  EXPECT_EQ(bits[16], 0xCD);
  // A taller DIB than the bitmap: only the bitmap's three lines are there to copy.
  EXPECT_EQ(read(parts_.hbmColor, -5, 0, 5, bits), 3);
  EXPECT_EQ(read(parts_.hbmColor, -3, 3, 1, bits), 0);
}

TEST_F(GetDIBitsTest, RefusesWhatItCannotDoWithTheReason) {
  std::vector<BYTE> bits(64);
  const BITMAPINFOHEADER good{sizeof(BITMAPINFOHEADER), 2, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  struct Case {
    const char* what;
    bool null_dc;
    bool null_bits;
    BITMAPINFOHEADER header;
    UINT usage;
    DWORD error;
  };
  auto with = [&](auto change) {
    BITMAPINFOHEADER header = good;
    change(header);
    return header;
  };
  const Case cases[] = {
      {"no device context", true, false, good, DIB_RGB_COLORS, ERROR_INVALID_HANDLE},
      {"no buffer", false, true, good, DIB_RGB_COLORS, ERROR_NOT_SUPPORTED},
      {"24 bits", false, false, with([](auto& h) { h.biBitCount = 24; }), DIB_RGB_COLORS,
       ERROR_NOT_SUPPORTED},
      {"compressed", false, false, with([](auto& h) { h.biCompression = 1; }), DIB_RGB_COLORS,
       ERROR_NOT_SUPPORTED},
      {"short header", false, false, with([](auto& h) { h.biSize = 12; }), DIB_RGB_COLORS,
       ERROR_INVALID_PARAMETER},
      {"no width", false, false, with([](auto& h) { h.biWidth = 0; }), DIB_RGB_COLORS,
       ERROR_INVALID_PARAMETER},
      {"palette indices", false, false, good, 1, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(ERROR_SUCCESS);
    BITMAPINFO info{};
    info.bmiHeader = c.header;
    EXPECT_EQ(GetDIBits(c.null_dc ? nullptr : dc_, parts_.hbmColor, 0, 3,
                        c.null_bits ? nullptr : bits.data(), &info, c.usage),
              0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(GetDIBitsTest, AReleasedBitmapIsNoLongerABitmap) {
  const HBITMAP colour = parts_.hbmColor;
  ASSERT_TRUE(DeleteObject(colour));
  parts_.hbmColor = nullptr;
  std::vector<BYTE> bits;
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(read(colour, -3, 0, 3, bits), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace win32
