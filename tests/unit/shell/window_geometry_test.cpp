#include <gtest/gtest.h>

#include <limits>

#include "shell/core/window_checks.hpp"

namespace shell {
namespace {

TEST(WindowSize, RoundsLogicalSizesToWholePixels) {
  struct Case {
    double width, height;
    int whole_width, whole_height;
  };
  for (Case c : {Case{1200.0, 800.0, 1200, 800}, Case{0.5, 1.0, 1, 1}, Case{640.4, 480.6, 640, 481},
                 Case{32767.0, 32767.4, 32767, 32767}}) {
    auto size = logical_size(c.width, c.height);
    ASSERT_TRUE(size) << c.width << " x " << c.height;
    EXPECT_EQ(size->width, c.whole_width);
    EXPECT_EQ(size->height, c.whole_height);
  }
}

TEST(WindowSize, RefusesSizesNoWindowCanHave) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (auto [width, height] :
       {std::pair{0.0, 600.0}, std::pair{800.0, -1.0}, std::pair{nan, 600.0}, std::pair{800.0, inf},
        std::pair{32767.5, 600.0}, std::pair{1e300, 1e300}}) {
    EXPECT_FALSE(logical_size(width, height)) << width << " x " << height;
  }
  EXPECT_EQ(logical_size(0.0, 600.0).error().message,
            "invalid inner size 0 x 600: each edge must be 1 to 32767 logical pixels");
}

TEST(WindowIcon, UsableOnlyWithExactlyFourBytesPerPixel) {
  struct Case {
    std::uint32_t width, height;
    std::size_t bytes;
    bool usable;
  };
  for (Case c : {Case{16, 16, 1024, true}, Case{1, 1, 4, true}, Case{16, 16, 1023, false},
                 Case{16, 16, 1028, false}, Case{0, 16, 0, false}, Case{16, 0, 0, false},
                 Case{0x40000000, 4, 16, false}, Case{0xffffffff, 0xffffffff, 4, false}}) {
    IconImage icon{
        .rgba = std::vector<std::uint8_t>(c.bytes), .width = c.width, .height = c.height};
    EXPECT_EQ(icon_is_usable(icon), c.usable) << c.width << " x " << c.height << ", " << c.bytes;
  }
}

}  // namespace
}  // namespace shell
