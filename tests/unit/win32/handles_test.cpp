// Handle tracking, the last error, system metrics, injected failures and error origination.

#include <gtest/gtest.h>

#include <thread>

#include "icon_fixtures.hpp"
#include "stand_in_test.hpp"

namespace win32 {
namespace {

using fixtures::Pixel;

class HandlesTest : public fixtures::StandInTest {
 protected:
  HMODULE module_ = fixtures::module_with_icon_group(
      {fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{1, 2, 3, 255}), 32)});
  HMODULE monochrome_ = fixtures::module_with_icon_group(
      {fixtures::bitmap_image(fixtures::filled(32, 32, Pixel{255, 255, 255, 0}), 1)});

  HICON load(HMODULE module) {
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(32512), IMAGE_ICON, 32, 32, 0));
  }
};

TEST_F(HandlesTest, EveryIconBitmapAndDeviceContextCountsUntilReleased) {
  const std::size_t base = handles_before_;
  const HICON icon = load(module_);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(testing::open_handle_count(), base + 1);
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(icon, &parts));
  EXPECT_EQ(testing::open_handle_count(), base + 3);
  const HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(testing::open_handle_count(), base + 4);

  // Each release takes only its own kind of handle, once.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(DeleteObject(icon));
  EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(parts.hbmColor)));
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(parts.hbmMask)));
  EXPECT_EQ(testing::open_handle_count(), base + 4);

  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(parts.hbmColor));
  EXPECT_TRUE(DeleteObject(parts.hbmMask));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(testing::open_handle_count(), base);

  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_CURSOR_HANDLE);
  EXPECT_FALSE(DeleteObject(parts.hbmColor));
  EXPECT_FALSE(DeleteDC(dc));
  SetLastError(ERROR_SUCCESS);
  ICONINFO after{};
  EXPECT_FALSE(GetIconInfo(icon, &after));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_CURSOR_HANDLE);
}

TEST_F(HandlesTest, AMonochromeIconGivesOnlyAMask) {
  const HICON icon = load(monochrome_);
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(icon, &parts));
  EXPECT_EQ(parts.hbmColor, nullptr);
  EXPECT_NE(parts.hbmMask, nullptr);
  EXPECT_EQ(testing::open_handle_count(), handles_before_ + 2);
  DeleteObject(parts.hbmMask);
  DestroyIcon(icon);
}

TEST_F(HandlesTest, AnInjectedFailureHitsOnlyTheChosenCall) {
  testing::inject_failure({testing::Call::GetDIBits, 2, ERROR_INVALID_PARAMETER, 0});
  testing::inject_failure({testing::Call::LoadImageW, 1, ERROR_NOT_ENOUGH_MEMORY});
  EXPECT_EQ(load(module_), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  const HICON icon = load(module_);
  ASSERT_NE(icon, nullptr);
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(icon, &parts));

  std::vector<BYTE> bits(32 * 32 * 4);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, parts.hbmColor, 0, 32, bits.data(), &info, DIB_RGB_COLORS), 32);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetDIBits(dc, parts.hbmColor, 0, 32, bits.data(), &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetDIBits(dc, parts.hbmColor, 0, 32, bits.data(), &info, DIB_RGB_COLORS), 32);

  // reset() forgets the failures and starts counting again.
  testing::reset();
  EXPECT_EQ(GetDIBits(dc, parts.hbmColor, 0, 32, bits.data(), &info, DIB_RGB_COLORS), 32);
  EXPECT_EQ(GetDIBits(dc, parts.hbmColor, 0, 32, bits.data(), &info, DIB_RGB_COLORS), 32);
  DeleteDC(dc);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  DestroyIcon(icon);
}

TEST_F(HandlesTest, TheLastErrorBelongsToEachThread) {
  SetLastError(ERROR_INVALID_DATA);
  DWORD seen_by_other = 1;
  std::thread other([&] {
    seen_by_other = GetLastError();
    SetLastError(ERROR_NOT_SUPPORTED);
  });
  other.join();
  EXPECT_EQ(seen_by_other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(HandlesTest, LargeIconMetricsAre32UntilATestSetsThem) {
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
  EXPECT_EQ(GetSystemMetrics(0), 0);
  testing::set_system_metric(SM_CXICON, -4);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), -4);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
  testing::reset();
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
}

TEST(Hresult, Win32ErrorsBecomeFailuresOfTheWin32Facility) {
  struct Case {
    DWORD error;
    std::uint32_t hresult;
  };
  const Case cases[] = {
      {ERROR_SUCCESS, 0},
      {ERROR_INVALID_HANDLE, 0x80070006},
      {ERROR_NOT_SUPPORTED, 0x80070032},
      {ERROR_INVALID_PARAMETER, 0x80070057},
      {0x80004005, 0x80004005},  // already an HRESULT
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(c.error)), c.hresult) << c.error;
  }
}

TEST_F(HandlesTest, OriginatedErrorsKeepTheirCodeAndMessage) {
  EXPECT_FALSE(RoOriginateErrorW(S_OK, 0, L"not an error"));
  EXPECT_FALSE(testing::last_originated_error().has_value());
  EXPECT_TRUE(RoOriginateErrorW(E_FAIL, 0, L"whole message"));
  EXPECT_EQ(testing::last_originated_error()->message, L"whole message");
  EXPECT_TRUE(RoOriginateErrorW(E_INVALIDARG, 5, L"cut here"));
  EXPECT_EQ(testing::last_originated_error()->code, E_INVALIDARG);
  EXPECT_EQ(testing::last_originated_error()->message, L"cut h");
  EXPECT_TRUE(RoOriginateErrorW(E_FAIL, 40, L"short"));
  EXPECT_EQ(testing::last_originated_error()->message, L"short");
}

}  // namespace
}  // namespace win32
