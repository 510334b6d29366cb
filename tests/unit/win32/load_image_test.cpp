// LoadImageW and GetIconInfo: which image of a group is drawn, how it is scaled, and how each
// kind of stored image turns into colour and mask bitmaps.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "icon_fixtures.hpp"
#include "stand_in_test.hpp"

namespace win32 {
namespace {

using fixtures::Pixel;

// An icon loaded and taken apart, with every handle released again.
struct LoadedIcon {
  LONG width = 0;
  LONG height = 0;
  bool monochrome = false;
  std::vector<BYTE> colour;  // BGRA, top-down
  std::vector<BYTE> mask;    // BGRA as GetDIBits gives a 1-bit bitmap; twice as high if monochrome
};

LoadedIcon load(HMODULE module, int cx, int cy) {
  const auto icon = static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(32512), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  EXPECT_NE(icon, nullptr) << "last error " << GetLastError();
  if (icon == nullptr) return {};
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(icon, &info));
  LoadedIcon loaded;
  loaded.monochrome = info.hbmColor == nullptr;
  // Without a size asked for, the hot spot (the centre) tells the icon's even size.
  loaded.width = cx != 0 ? cx : static_cast<LONG>(info.xHotspot * 2);
  loaded.height = cy != 0 ? cy : static_cast<LONG>(info.yHotspot * 2);
  if (!loaded.monochrome) {
    loaded.colour = fixtures::read_top_down(info.hbmColor, loaded.width, loaded.height);
    DeleteObject(info.hbmColor);
  }
  loaded.mask = fixtures::read_top_down(info.hbmMask, loaded.width,
                                        loaded.monochrome ? loaded.height * 2 : loaded.height);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  return loaded;
}

std::array<BYTE, 4> pixel_of(const std::vector<BYTE>& bgra, LONG width, LONG x, LONG y) {
  const auto at = static_cast<std::size_t>((y * width + x) * 4);
  return {bgra[at], bgra[at + 1], bgra[at + 2], bgra[at + 3]};
}

class LoadImageTest : public fixtures::StandInTest {};

// Each image of the group is a solid colour whose blue byte names its size.
HMODULE group_of_sizes(std::initializer_list<LONG> sizes) {
  std::vector<fixtures::IconImageResource> images;
  for (LONG size : sizes) {
    images.push_back(fixtures::bitmap_image(
        fixtures::filled(size, size, Pixel{static_cast<BYTE>(size), 0, 0, 255}), 32));
  }
  return fixtures::module_with_icon_group(std::move(images));
}

TEST_F(LoadImageTest, ChoosesTheImageThatFitsBestAndScalesItToTheAskedSize) {
  const HMODULE module = group_of_sizes({16, 48, 32});
  struct Case {
    int cx, cy;
    LONG width, height;
    BYTE chosen;
  };
  const Case cases[] = {
      {32, 32, 32, 32, 32},  // exact
      {16, 16, 16, 16, 16},  // exact, the smallest
      {24, 24, 24, 24, 32},  // none exact: the next larger one, scaled down
      {40, 20, 40, 20, 48},  // larger in both edges
      {64, 64, 64, 64, 48},  // none large enough: the largest, scaled up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cx << " x " << c.cy);
    const auto loaded = load(module, c.cx, c.cy);
    EXPECT_EQ(loaded.width, c.width);
    EXPECT_EQ(loaded.height, c.height);
    ASSERT_EQ(loaded.colour.size(), static_cast<std::size_t>(c.width * c.height * 4));
    EXPECT_EQ(pixel_of(loaded.colour, c.width, c.width - 1, c.height - 1),
              (std::array<BYTE, 4>{c.chosen, 0, 0, 255}));
  }

  // Without a size, the system's large-icon size picks the image, drawn at its own size.
  testing::set_system_metric(SM_CXICON, 40);
  testing::set_system_metric(SM_CYICON, 40);
  const auto unsized = load(module, 0, 0);
  EXPECT_EQ(unsized.width, 48);
  EXPECT_EQ(unsized.height, 48);
  EXPECT_EQ(pixel_of(unsized.colour, 48, 0, 0), (std::array<BYTE, 4>{48, 0, 0, 255}));
}

TEST_F(LoadImageTest, PrefersMoreColoursAmongImagesOfTheSameSize) {
  const HMODULE module = fixtures::module_with_icon_group(
      {fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{0xFF, 0xFF, 0xFF, 0}), 1),
       fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{7, 8, 9, 255}), 32),
       fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{1, 2, 3, 0}), 24)});
  const auto loaded = load(module, 32, 32);
  EXPECT_FALSE(loaded.monochrome);
  EXPECT_EQ(pixel_of(loaded.colour, 32, 0, 0), (std::array<BYTE, 4>{7, 8, 9, 255}));
}

TEST_F(LoadImageTest, ScalingAveragesTheCoveredPixelsWeightedByAlpha) {
  // Left column opaque red; right column fully transparent with a colour that must not bleed in.
  const auto half_transparent = fixtures::picture(2, 2, [](LONG x, LONG) {
    return x == 0 ? Pixel{0, 0, 200, 255} : Pixel{0, 250, 0, 0, true};
  });
  const auto down =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(half_transparent, 32)}), 1, 1);
  EXPECT_EQ(pixel_of(down.colour, 1, 0, 0), (std::array<BYTE, 4>{0, 0, 200, 128}));

  // Without any alpha the colours average as they are.
  const auto no_alpha = fixtures::picture(2, 1, [](LONG x, LONG) {
    return Pixel{static_cast<BYTE>(x == 0 ? 0 : 255), 10, 20, 0};
  });
  const auto plain =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(no_alpha, 24)}), 1, 1);
  EXPECT_EQ(pixel_of(plain.colour, 1, 0, 0), (std::array<BYTE, 4>{128, 10, 20, 0}));

  // Growing repeats each pixel over the area it covers; mask bits follow their pixels.
  const auto checker = fixtures::picture(2, 2, [](LONG x, LONG y) {
    const bool on = (x + y) % 2 == 0;
    return Pixel{static_cast<BYTE>(on ? 255 : 0), 0, 0, 255, !on};
  });
  const auto up =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(checker, 32)}), 4, 4);
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 4; ++x) {
      const bool on = (x / 2 + y / 2) % 2 == 0;
      EXPECT_EQ(pixel_of(up.colour, 4, x, y)[0], on ? 255 : 0) << x << "," << y;
      EXPECT_EQ(pixel_of(up.mask, 4, x, y)[0], on ? 0 : 255) << x << "," << y;
    }
  }
}

TEST_F(LoadImageTest, ImagesOfEachKindGiveTheirColourAndMask) {
  // Alpha rises to the right; the AND mask marks the top row.
  const auto gradient = fixtures::picture(4, 2, [](LONG x, LONG y) {
    return Pixel{0x10, 0x20, 0x30, static_cast<BYTE>(x * 85), y == 0};
  });
  const auto png = load(fixtures::module_with_icon_group({fixtures::png_image(gradient)}), 4, 2);
  const auto dib32 =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(gradient, 32)}), 4, 2);
  const auto dib24 =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(gradient, 24)}), 4, 2);
  for (LONG x = 0; x < 4; ++x) {
    const auto alpha = static_cast<BYTE>(x * 85);
    EXPECT_EQ(pixel_of(png.colour, 4, x, 1), (std::array<BYTE, 4>{0x10, 0x20, 0x30, alpha}));
    EXPECT_EQ(pixel_of(dib32.colour, 4, x, 1), (std::array<BYTE, 4>{0x10, 0x20, 0x30, alpha}));
    EXPECT_EQ(pixel_of(dib24.colour, 4, x, 1), (std::array<BYTE, 4>{0x10, 0x20, 0x30, 0}));
    // A PNG has no mask of its own: it is set where the alpha is 0.
    EXPECT_EQ(pixel_of(png.mask, 4, x, 1)[0], x == 0 ? 255 : 0);
    EXPECT_EQ(pixel_of(dib32.mask, 4, x, 0), (std::array<BYTE, 4>{255, 255, 255, 0}));
    EXPECT_EQ(pixel_of(dib32.mask, 4, x, 1), (std::array<BYTE, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixel_of(dib24.mask, 4, x, 0)[0], 255);
  }
}

TEST_F(LoadImageTest, AMonochromeIconHasNoColourBitmapAndADoubleHeightMask) {
  // White on the left half, the AND mask on the bottom row.
  const auto picture = fixtures::picture(8, 2, [](LONG x, LONG y) {
    const BYTE level = x < 4 ? 255 : 0;
    return Pixel{level, level, level, 0, y == 1};
  });
  const auto loaded =
      load(fixtures::module_with_icon_group({fixtures::bitmap_image(picture, 1)}), 8, 2);
  EXPECT_TRUE(loaded.monochrome);
  EXPECT_TRUE(loaded.colour.empty());
  ASSERT_EQ(loaded.mask.size(), std::size_t{8 * 4 * 4});
  for (LONG x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel_of(loaded.mask, 8, x, 0)[0], 0);                // AND, top row
    EXPECT_EQ(pixel_of(loaded.mask, 8, x, 1)[0], 255);              // AND, bottom row
    EXPECT_EQ(pixel_of(loaded.mask, 8, x, 2)[0], x < 4 ? 255 : 0);  // XOR
    EXPECT_EQ(pixel_of(loaded.mask, 8, x, 3)[0], x < 4 ? 255 : 0);
  }
}

std::vector<BYTE> group_naming_image(WORD image_id) {
  return {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0, 0x10, 0, 0, 0, static_cast<BYTE>(image_id),
          0};
}

TEST_F(LoadImageTest, FailsWithTheLastErrorThatSaysWhy) {
  const auto good = fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{1, 2, 3, 255}), 32);
  auto truncated = good;
  truncated.bytes.pop_back();
  auto unknown_depth = good;
  unknown_depth.bytes[14] = 7;  // biBitCount
  const HMODULE with_group = fixtures::module_with_icon_group({good});
  struct Case {
    const char* what;
    HMODULE module;
    LPCWSTR name;
    UINT type;
    int cx;
    UINT flags;
    DWORD error;
  };
  const Case cases[] = {
      {"no icon groups", fixtures::module_without_resources(), MAKEINTRESOURCEW(32512), IMAGE_ICON,
       32, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"another group", fixtures::module_with_icon_group({good}, 7), MAKEINTRESOURCEW(32512),
       IMAGE_ICON, 32, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"a name, not a number", with_group, L"APPLICATION", IMAGE_ICON, 32, 0,
       ERROR_RESOURCE_NAME_NOT_FOUND},
      {"a bitmap, not an icon", with_group, MAKEINTRESOURCEW(32512), 0, 32, 0, ERROR_NOT_SUPPORTED},
      {"load flags", with_group, MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0x10,
       ERROR_NOT_SUPPORTED},
      {"system icons", nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0, ERROR_NOT_SUPPORTED},
      {"negative size", with_group, MAKEINTRESOURCEW(32512), IMAGE_ICON, -1, 0,
       ERROR_INVALID_PARAMETER},
      {"not a module", reinterpret_cast<HMODULE>(0x4000), MAKEINTRESOURCEW(32512), IMAGE_ICON, 32,
       0, ERROR_INVALID_HANDLE},
      {"not a group", fixtures::module_with_raw_group({0, 0, 2, 0, 1}), MAKEINTRESOURCEW(32512),
       IMAGE_ICON, 32, 0, ERROR_INVALID_DATA},
      {"group of no images", fixtures::module_with_raw_group({0, 0, 1, 0, 0, 0}),
       MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0, ERROR_INVALID_DATA},
      {"image missing", fixtures::module_with_raw_group(group_naming_image(9)),
       MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0, ERROR_RESOURCE_DATA_NOT_FOUND},
      {"image cut short", fixtures::module_with_icon_group({truncated}), MAKEINTRESOURCEW(32512),
       IMAGE_ICON, 32, 0, ERROR_INVALID_DATA},
      {"unknown bit depth", fixtures::module_with_icon_group({unknown_depth}),
       MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0, ERROR_INVALID_DATA},
      {"PNG cut short", fixtures::module_with_icon_group({[] {
         auto png = fixtures::png_image(fixtures::filled(32, 32, Pixel{1, 2, 3, 255}));
         png.bytes.resize(png.bytes.size() / 2);
         return png;
       }()}),
       MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 0, ERROR_INVALID_DATA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadImageW(c.module, c.name, c.type, c.cx, c.cx, c.flags), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(LoadImageTest, TheProgramModuleIsTheOneWithoutAName) {
  const HMODULE fixture = group_of_sizes({32});
  EXPECT_NE(GetModuleHandleW(nullptr), fixture);
  testing::use_program_module(fixture);
  EXPECT_EQ(GetModuleHandleW(nullptr), fixture);

  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetModuleHandleW(L"user32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
}  // namespace win32
