// The program's own icon: icons/icon.ico, embedded by the build as icon group 32512.

#include <gtest/gtest.h>

#include <set>

#include "context/default_window_icon.hpp"
#include "icon_file.hpp"
#include "stand_in_test.hpp"
#include "win32/resources.hpp"

namespace tolvane::test {
namespace {

class EmbeddedIconTest : public win32::fixtures::StandInTest {};

TEST_F(EmbeddedIconTest, TheProgramModuleHoldsTheIconFileAsIconGroup32512) {
  const auto file = read_icon_file("icon.ico");
  const auto images = ico_images(file);
  const auto module = win32::GetModuleHandleW(nullptr);
  const auto group = win32::testing::resource_bytes(module, win32::RT_GROUP_ICON, 32512);
  ASSERT_TRUE(group.has_value());
  ASSERT_EQ(group->size(), 6 + 14 * images.size());
  EXPECT_TRUE(std::equal(group->begin(), group->begin() + 6, file.begin()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(i);
    const auto entry = group->subspan(6 + 14 * i, 14);
    EXPECT_TRUE(std::ranges::equal(entry.first(12), images[i].entry.first(12)));
    const auto id = static_cast<win32::WORD>(le(entry, 12, 2));
    const auto image = win32::testing::resource_bytes(module, win32::RT_ICON, id);
    ASSERT_TRUE(image.has_value()) << "RT_ICON " << id;
    EXPECT_TRUE(std::ranges::equal(*image, images[i].bytes));
  }
}

TEST_F(EmbeddedIconTest, LoadsAt32PixelsAsTheIconFileDrawsIt) {
  const auto icon = context::load_default_window_icon();
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 32u);
  EXPECT_EQ(icon->height, 32u);
  ASSERT_EQ(icon->rgba.size(), 4096u);

  const auto file = read_icon_file("icon.ico");
  const auto images = ico_images(file);
  EXPECT_EQ(icon->rgba, rgba_of_icon_bitmap(images[4].bytes)) << "the 32 x 32 image, unscaled";

  std::set<std::uint8_t> alphas;
  for (std::size_t i = 3; i < icon->rgba.size(); i += 4) alphas.insert(icon->rgba[i]);
  EXPECT_TRUE(alphas.contains(0)) << "transparent margin";
  EXPECT_TRUE(alphas.contains(255)) << "opaque body";
  EXPECT_GT(alphas.size(), 2u) << "anti-aliased edges";
}

TEST_F(EmbeddedIconTest, LoadsAtOtherSizesFromTheImageThatFits) {
  // 256 comes from the PNG image; 20 is scaled down from 32.
  for (int edge : {256, 20}) {
    SCOPED_TRACE(edge);
    win32::testing::set_system_metric(win32::SM_CXICON, edge);
    win32::testing::set_system_metric(win32::SM_CYICON, edge);
    const auto icon = context::load_default_window_icon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->rgba.size(), std::size_t(edge * edge * 4));
    EXPECT_EQ(icon->rgba[3], 0) << "top-left corner is transparent";
    const std::size_t centre = (std::size_t(edge / 2) * edge + edge / 2) * 4;
    EXPECT_EQ(icon->rgba[centre + 3], 255) << "centre is opaque";
  }
}

}  // namespace
}  // namespace tolvane::test
