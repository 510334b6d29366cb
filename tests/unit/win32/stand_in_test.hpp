#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "win32/testing.hpp"
#include "win32/windows.hpp"

namespace win32::fixtures {

// Starts each test from the stand-in's defaults and fails it when it leaves a handle open.
class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset();
    handles_before_ = testing::open_handle_count();
  }
  void TearDown() override {
    EXPECT_EQ(testing::open_handle_count(), handles_before_) << "a handle was left open";
    testing::reset();
  }
  std::size_t handles_before_ = 0;
};

// The bitmap's pixels read top-down at width x height through a device context of its own.
inline std::vector<BYTE> read_top_down(HBITMAP bitmap, LONG width, LONG height) {
  std::vector<BYTE> bits(static_cast<std::size_t>(width * height * 4), 0xCD);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const HDC dc = CreateCompatibleDC(nullptr);
  const int copied =
      GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  EXPECT_EQ(copied, height);
  return bits;
}

}  // namespace win32::fixtures
