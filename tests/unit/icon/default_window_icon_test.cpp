// load_default_window_icon and read_bitmap_pixels on fixture icon groups, one road at a time.

#include "context/default_window_icon.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "icon_fixtures.hpp"
#include "stand_in_test.hpp"

namespace tolvane::context {
namespace {

using win32::BYTE;
using win32::LONG;
using win32::WORD;
using win32::fixtures::Pixel;
namespace fixtures = win32::fixtures;
namespace testing = win32::testing;

std::array<std::uint8_t, 4> rgba_at(const shell::IconImage& image, std::uint32_t x,
                                    std::uint32_t y) {
  const std::size_t at = (std::size_t{y} * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

class DefaultWindowIconTest : public fixtures::StandInTest {
 protected:
  // Makes `images` the program's icon group 32512.
  static void program_icon(std::vector<fixtures::IconImageResource> images) {
    testing::use_program_module(fixtures::module_with_icon_group(std::move(images)));
  }
  static fixtures::IconImageResource solid(LONG edge, Pixel pixel, WORD bits = 32) {
    return fixtures::bitmap_image(fixtures::filled(edge, edge, pixel), bits);
  }
};

TEST_F(DefaultWindowIconTest, LoadsAtTheLargeIconSizeWith32ForEachMetricBelowOne) {
  program_icon({solid(32, {1, 2, 3, 255}), solid(48, {1, 2, 3, 255})});
  struct Case {
    int cx, cy;
    std::uint32_t width, height;
  };
  const Case cases[] = {
      {32, 32, 32, 32}, {48, 48, 48, 48}, {0, 0, 32, 32},   {-1, -40, 32, 32},
      {48, 0, 48, 32},  {0, 48, 32, 48},  {-7, 16, 32, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "metrics " << c.cx << " x " << c.cy);
    testing::set_system_metric(win32::SM_CXICON, c.cx);
    testing::set_system_metric(win32::SM_CYICON, c.cy);
    const auto icon = load_default_window_icon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, c.width);
    EXPECT_EQ(icon->height, c.height);
    EXPECT_EQ(icon->rgba.size(), std::size_t{c.width} * c.height * 4);
  }
}

TEST_F(DefaultWindowIconTest, AtTheUsualSizeTheResultHolds4096BytesWithRedFirst) {
  program_icon({solid(32, {0x10, 0x20, 0x30, 0xFF})});
  const auto icon = load_default_window_icon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_EQ(icon->rgba.size(), 4096u);
  for (std::size_t i = 0; i < icon->rgba.size(); i += 4) {
    ASSERT_EQ((std::array{icon->rgba[i], icon->rgba[i + 1], icon->rgba[i + 2], icon->rgba[i + 3]}),
              (std::array<std::uint8_t, 4>{0x30, 0x20, 0x10, 0xFF}))
        << "pixel " << i / 4;
  }
}

TEST_F(DefaultWindowIconTest, WithoutAlphaTheMaskGivesTheTransparency) {
  // Left half masked (white in the mask); colours have alpha 0 throughout.
  const auto picture = fixtures::picture(32, 32, [](LONG x, LONG) {
    return Pixel{0x11, 0x22, 0x33, 0, x < 16};
  });
  for (WORD bits : {WORD{32}, WORD{24}}) {
    SCOPED_TRACE(bits);
    program_icon({fixtures::bitmap_image(picture, bits)});
    const auto icon = load_default_window_icon();
    ASSERT_TRUE(icon.has_value());
    for (std::uint32_t y = 0; y < 32; y += 7) {
      EXPECT_EQ(rgba_at(*icon, 3, y), (std::array<std::uint8_t, 4>{0x33, 0x22, 0x11, 0}));
      EXPECT_EQ(rgba_at(*icon, 20, y), (std::array<std::uint8_t, 4>{0x33, 0x22, 0x11, 255}));
    }
  }
}

TEST_F(DefaultWindowIconTest, WithAnyAlphaTheMaskIsIgnored) {
  // The mask says the opposite of the alpha: it must not win, in either direction.
  const auto picture = fixtures::picture(32, 32, [](LONG x, LONG) {
    return x < 16 ? Pixel{1, 2, 3, 0, false} : Pixel{1, 2, 3, 200, true};
  });
  program_icon({fixtures::bitmap_image(picture, 32)});
  const auto icon = load_default_window_icon();
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(rgba_at(*icon, 0, 0), (std::array<std::uint8_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(rgba_at(*icon, 31, 31), (std::array<std::uint8_t, 4>{3, 2, 1, 200}));
}

TEST_F(DefaultWindowIconTest, AMonochromeIconIsRefusedWithItsReason) {
  program_icon({solid(32, {255, 255, 255, 0}, 1)});
  EXPECT_FALSE(load_default_window_icon().has_value());
  const auto originated = testing::last_originated_error();
  ASSERT_TRUE(originated.has_value());
  EXPECT_EQ(static_cast<std::uint32_t>(originated->code), 0x80070032u);
  EXPECT_EQ(originated->message, L"monochrome icons are not supported");
}

// Every road out of the loader, with the handles it must have released by then.
TEST_F(DefaultWindowIconTest, EveryFailureLeavesTheIconAbsentAndNoHandleOpen) {
  const auto opaque = solid(32, {1, 2, 3, 255});
  const auto alpha_free = solid(32, {1, 2, 3, 0});
  using Call = testing::Call;
  struct Case {
    const char* road;
    std::vector<fixtures::IconImageResource> images;  // none: a program without icon group
    std::vector<testing::InjectedFailure> failures;
  };
  const Case cases[] = {
      {"no module handle", {opaque}, {{Call::GetModuleHandleW, 1, win32::ERROR_MOD_NOT_FOUND}}},
      {"no icon group", {}, {}},
      {"LoadImageW fails", {opaque}, {{Call::LoadImageW, 1, win32::ERROR_NOT_ENOUGH_MEMORY}}},
      {"GetIconInfo fails", {opaque}, {{Call::GetIconInfo, 1, win32::ERROR_INVALID_CURSOR_HANDLE}}},
      {"monochrome", {solid(32, {255, 255, 255, 0}, 1)}, {}},
      {"colour pixels unreadable",
       {opaque},
       {{Call::GetDIBits, 1, win32::ERROR_INVALID_PARAMETER}}},
      {"colour pixels cut short", {opaque}, {{Call::GetDIBits, 1, 0, 12}}},
      {"no device context for the colour", {opaque}, {{Call::CreateCompatibleDC, 1, 0}}},
      {"mask pixels unreadable",
       {alpha_free},
       {{Call::GetDIBits, 2, win32::ERROR_INVALID_PARAMETER}}},
      {"no device context for the mask", {alpha_free}, {{Call::CreateCompatibleDC, 2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    testing::reset();
    testing::use_program_module(c.images.empty() ? fixtures::module_without_resources()
                                                 : fixtures::module_with_icon_group(c.images));
    for (const auto& failure : c.failures) testing::inject_failure(failure);
    EXPECT_FALSE(load_default_window_icon().has_value());
    EXPECT_EQ(testing::open_handle_count(), handles_before_);
  }
}

class ReadBitmapPixelsTest : public DefaultWindowIconTest {
 protected:
  void SetUp() override {
    DefaultWindowIconTest::SetUp();
    const auto picture = fixtures::picture(32, 32, [](LONG x, LONG y) {
      return Pixel{static_cast<BYTE>(x), static_cast<BYTE>(y), 0x30, 0xFF};
    });
    icon_ = static_cast<win32::HICON>(
        win32::LoadImageW(fixtures::module_with_icon_group({fixtures::bitmap_image(picture, 32)}),
                          win32::MAKEINTRESOURCEW(32512), win32::IMAGE_ICON, 32, 32, 0));
    ASSERT_TRUE(win32::GetIconInfo(icon_, &parts_));
  }
  void TearDown() override {
    win32::DeleteObject(parts_.hbmColor);
    win32::DeleteObject(parts_.hbmMask);
    win32::DestroyIcon(icon_);
    DefaultWindowIconTest::TearDown();
  }
  win32::HICON icon_ = nullptr;
  win32::ICONINFO parts_{};
};

TEST_F(ReadBitmapPixelsTest, GivesTopDownBlueGreenRedAlphaPixels) {
  const auto pixels = read_bitmap_pixels(parts_.hbmColor, 32, 32);
  ASSERT_TRUE(pixels.has_value());
  ASSERT_EQ(pixels->size(), 4096u);
  // Pixel (5, 9): blue is its column, green its row.
  EXPECT_EQ(std::vector<std::uint8_t>(pixels->begin() + (9 * 32 + 5) * 4,
                                      pixels->begin() + (9 * 32 + 5) * 4 + 4),
            (std::vector<std::uint8_t>{5, 9, 0x30, 0xFF}));
}

TEST_F(ReadBitmapPixelsTest, FewerLinesThanAskedWithoutASystemErrorIsEFail) {
  const auto pixels = read_bitmap_pixels(parts_.hbmColor, 32, 48);
  ASSERT_FALSE(pixels.has_value());
  EXPECT_EQ(static_cast<std::uint32_t>(pixels.error().code), 0x80004005u);
  EXPECT_EQ(pixels.error().text, "GetDIBits copied 32 of 48 scan lines");
  ASSERT_TRUE(testing::last_originated_error().has_value());
  EXPECT_EQ(testing::last_originated_error()->message, L"GetDIBits copied 32 of 48 scan lines");
}

TEST_F(ReadBitmapPixelsTest, ASystemErrorBecomesTheCode) {
  const auto not_a_bitmap = reinterpret_cast<HBITMAP>(icon_);
  const auto pixels = read_bitmap_pixels(not_a_bitmap, 32, 32);
  ASSERT_FALSE(pixels.has_value());
  EXPECT_EQ(static_cast<std::uint32_t>(pixels.error().code), 0x80070006u);  // invalid handle
  EXPECT_EQ(pixels.error().text, "");
}

TEST_F(ReadBitmapPixelsTest, ASizeNoBufferCanHoldIsAnInvalidArgument) {
  struct Case {
    std::int32_t width, height;
  };
  for (const auto& c : {Case{INT32_MAX, INT32_MAX}, Case{-1, 32}, Case{32, -32}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const auto pixels = read_bitmap_pixels(parts_.hbmColor, c.width, c.height);
    ASSERT_FALSE(pixels.has_value());
    EXPECT_EQ(static_cast<std::uint32_t>(pixels.error().code), 0x80070057u);
    EXPECT_NE(pixels.error().text.find("overflows"), std::string::npos) << pixels.error().text;
  }
}

}  // namespace
}  // namespace tolvane::context
