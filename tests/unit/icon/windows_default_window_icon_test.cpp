// load_default_window_icon and read_bitmap_pixels against the system's own calls, with the
// program's resources as icons/tolvane.rc gives them. The failure roads are reached by putting
// spies in the program's import table: each spy notes the handles the system hands out, or fails
// one chosen call as the system would, so that every handle can be checked afterwards with the
// system's own calls.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "context/default_window_icon.hpp"
#include "icon_file.hpp"
#include "win32/native/error_originator.hpp"
#include "windows_import_spy.hpp"

namespace tolvane::context {
namespace {

using test::ImportPatch;

// A call the spies fail: its `occurrence`-th call after arming sets `error` and returns null,
// FALSE, or for GetDIBits `copied_lines` without copying anything.
struct Injection {
  std::string call;
  int occurrence = 1;
  DWORD error = ERROR_SUCCESS;
  int copied_lines = 0;
};

struct Spied {
  std::optional<Injection> injection;
  std::vector<std::pair<std::string, int>> counts;
  std::vector<HICON> icons;
  std::vector<HBITMAP> bitmaps;
  std::vector<HDC> device_contexts;
  // What LoadImageW gives instead of the program's icon, when set.
  HICON icon_to_load = nullptr;
  struct Originated {
    HRESULT code;
    std::wstring message;
  };
  std::vector<Originated> originated;
};
Spied spied;

// Counts this call; true when it is the one to fail, with the error set.
bool fails_now(const std::string& call) {
  int count = 0;
  for (auto& [name, seen] : spied.counts) {
    if (name == call) count = ++seen;
  }
  if (count == 0) {
    spied.counts.emplace_back(call, 1);
    count = 1;
  }
  if (!spied.injection || spied.injection->call != call || spied.injection->occurrence != count) {
    return false;
  }
  SetLastError(spied.injection->error);
  return true;
}

using GetModuleHandleWFunction = HMODULE(WINAPI*)(LPCWSTR);
using LoadImageWFunction = HANDLE(WINAPI*)(HINSTANCE, LPCWSTR, UINT, int, int, UINT);
using GetIconInfoFunction = BOOL(WINAPI*)(HICON, PICONINFO);
using CreateCompatibleDCFunction = HDC(WINAPI*)(HDC);
using GetDIBitsFunction = int(WINAPI*)(HDC, HBITMAP, UINT, UINT, LPVOID, LPBITMAPINFO, UINT);

struct Originals {
  GetModuleHandleWFunction get_module_handle = nullptr;
  LoadImageWFunction load_image = nullptr;
  GetIconInfoFunction get_icon_info = nullptr;
  CreateCompatibleDCFunction create_compatible_dc = nullptr;
  GetDIBitsFunction get_dibits = nullptr;
};
Originals originals;

HMODULE WINAPI spy_get_module_handle(LPCWSTR name) {
  if (fails_now("GetModuleHandleW")) return nullptr;
  return originals.get_module_handle(name);
}

HANDLE WINAPI spy_load_image(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy,
                             UINT flags) {
  if (fails_now("LoadImageW")) return nullptr;
  HANDLE icon = spied.icon_to_load != nullptr
                    ? spied.icon_to_load
                    : originals.load_image(instance, name, type, cx, cy, flags);
  if (icon != nullptr) spied.icons.push_back(static_cast<HICON>(icon));
  return icon;
}

BOOL WINAPI spy_get_icon_info(HICON icon, PICONINFO info) {
  if (fails_now("GetIconInfo")) return FALSE;
  const BOOL got = originals.get_icon_info(icon, info);
  if (got) {
    if (info->hbmColor != nullptr) spied.bitmaps.push_back(info->hbmColor);
    if (info->hbmMask != nullptr) spied.bitmaps.push_back(info->hbmMask);
  }
  return got;
}

HDC WINAPI spy_create_compatible_dc(HDC dc) {
  if (fails_now("CreateCompatibleDC")) return nullptr;
  const HDC made = originals.create_compatible_dc(dc);
  if (made != nullptr) spied.device_contexts.push_back(made);
  return made;
}

int WINAPI spy_get_dibits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                          LPBITMAPINFO info, UINT usage) {
  if (fails_now("GetDIBits")) return spied.injection->copied_lines;
  return originals.get_dibits(dc, bitmap, start, lines, bits, info, usage);
}

BOOL record_originated_error(HRESULT code, UINT length, PCWSTR message) {
  std::wstring text = message == nullptr ? L"" : message;
  if (length != 0 && length < text.size()) text.resize(length);
  spied.originated.push_back({code, text});
  return code < 0;
}

class WindowsDefaultWindowIconTest : public testing::Test {
 protected:
  void SetUp() override {
    spied = Spied{};
    // The system's RoOriginateErrorW is not to be relied on here: on some hosts it ends the
    // process.
    previous_originator_ = win32::set_error_originator(&record_originated_error);
    originals.get_module_handle = module_patch_.original<GetModuleHandleWFunction>();
    originals.load_image = load_image_patch_.original<LoadImageWFunction>();
    originals.get_icon_info = icon_info_patch_.original<GetIconInfoFunction>();
    originals.create_compatible_dc = dc_patch_.original<CreateCompatibleDCFunction>();
    originals.get_dibits = dibits_patch_.original<GetDIBitsFunction>();
  }
  void TearDown() override { win32::set_error_originator(previous_originator_); }

  // Every handle the system handed out during the test is released again.
  static void expect_every_handle_released() {
    for (const HBITMAP bitmap : spied.bitmaps) EXPECT_EQ(GetObjectType(bitmap), 0u) << bitmap;
    for (const HDC dc : spied.device_contexts) EXPECT_EQ(GetObjectType(dc), 0u) << dc;
    for (const HICON icon : spied.icons) {
      ICONINFO parts{};
      const BOOL still_open = originals.get_icon_info(icon, &parts);
      EXPECT_FALSE(still_open) << "icon " << icon << " is still open";
      if (still_open) {
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
      }
    }
  }

 private:
  win32::ErrorOriginator previous_originator_ = nullptr;
  ImportPatch module_patch_{"kernel32.dll", "GetModuleHandleW",
                            reinterpret_cast<void*>(&spy_get_module_handle)};
  ImportPatch load_image_patch_{"user32.dll", "LoadImageW",
                                reinterpret_cast<void*>(&spy_load_image)};
  ImportPatch icon_info_patch_{"user32.dll", "GetIconInfo",
                               reinterpret_cast<void*>(&spy_get_icon_info)};
  ImportPatch dc_patch_{"gdi32.dll", "CreateCompatibleDC",
                        reinterpret_cast<void*>(&spy_create_compatible_dc)};
  ImportPatch dibits_patch_{"gdi32.dll", "GetDIBits", reinterpret_cast<void*>(&spy_get_dibits)};
};

// A 32 x 32 icon of the given bit depth with every pixel's alpha 0; the caller owns it.
HICON icon_without_alpha(int bits_per_pixel) {
  constexpr int edge = 32;
  const std::vector<BYTE> mask(edge * edge / 8, 0x00);
  if (bits_per_pixel == 1) {
    const std::vector<BYTE> pattern(edge * edge / 8, 0xAA);
    return CreateIcon(nullptr, edge, edge, 1, 1, mask.data(), pattern.data());
  }
  std::vector<BYTE> colour(edge * edge * 4, 0x40);
  for (std::size_t alpha = 3; alpha < colour.size(); alpha += 4) colour[alpha] = 0;
  return CreateIcon(nullptr, edge, edge, 1, 32, mask.data(), colour.data());
}

TEST_F(WindowsDefaultWindowIconTest, LoadsTheProgramsIconAt32PixelsAsTheIconFileHasIt) {
  ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32) << "the tests run at 96 dpi";
  const auto icon = load_default_window_icon();
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 32u);
  EXPECT_EQ(icon->height, 32u);
  ASSERT_EQ(icon->rgba.size(), 4096u);

  const auto file = test::read_icon_file("icon.ico");
  std::optional<std::vector<std::uint8_t>> expected;
  for (const auto& image : test::ico_images(file)) {
    if (image.entry[0] == 32 && !test::is_png(image.bytes)) {
      expected = test::rgba_of_icon_bitmap(image.bytes);
    }
  }
  ASSERT_TRUE(expected.has_value()) << "icon.ico has no 32 x 32 bitmap";
  EXPECT_EQ(icon->rgba, *expected);
  EXPECT_FALSE(spied.icons.empty());
  EXPECT_TRUE(spied.originated.empty());
  expect_every_handle_released();
}

TEST_F(WindowsDefaultWindowIconTest, AMonochromeIconGivesNoneAndSaysWhy) {
  spied.icon_to_load = icon_without_alpha(1);
  ASSERT_NE(spied.icon_to_load, nullptr);
  EXPECT_FALSE(load_default_window_icon().has_value());
  ASSERT_EQ(spied.originated.size(), 1u);
  EXPECT_EQ(spied.originated[0].code, HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(spied.originated[0].message, L"monochrome icons are not supported");
  EXPECT_FALSE(spied.bitmaps.empty());
  expect_every_handle_released();
}

TEST_F(WindowsDefaultWindowIconTest, EveryFailingCallGivesNoneAndReleasesEveryHandle) {
  struct Case {
    Injection injection;
    bool icon_without_alpha = false;
    std::wstring originated;  // empty: none
  };
  const Case cases[] = {
      {{"GetModuleHandleW", 1, ERROR_MOD_NOT_FOUND, 0}, false, L""},
      {{"LoadImageW", 1, ERROR_RESOURCE_NAME_NOT_FOUND, 0}, false, L""},
      {{"GetIconInfo", 1, ERROR_INVALID_CURSOR_HANDLE, 0}, false, L""},
      {{"CreateCompatibleDC", 1, ERROR_NOT_ENOUGH_MEMORY, 0}, false, L""},
      {{"GetDIBits", 1, ERROR_INVALID_PARAMETER, 0}, false, L""},
      {{"GetDIBits", 1, ERROR_SUCCESS, 5}, false, L"GetDIBits copied 5 of 32 scan lines"},
      // Without alpha the mask is read too: its failure ends the load the same way.
      {{"GetDIBits", 2, ERROR_INVALID_PARAMETER, 0}, true, L""},
      {{"GetDIBits", 2, ERROR_SUCCESS, 0}, true, L"GetDIBits copied 0 of 32 scan lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.injection.call + " #" + std::to_string(c.injection.occurrence));
    spied = Spied{};
    spied.injection = c.injection;
    if (c.icon_without_alpha) spied.icon_to_load = icon_without_alpha(32);
    EXPECT_FALSE(load_default_window_icon().has_value());
    if (c.originated.empty()) {
      EXPECT_TRUE(spied.originated.empty());
    } else {
      ASSERT_EQ(spied.originated.size(), 1u);
      EXPECT_EQ(spied.originated[0].code, E_FAIL);
      EXPECT_EQ(spied.originated[0].message, c.originated);
    }
    expect_every_handle_released();
  }
}

TEST_F(WindowsDefaultWindowIconTest, ASizeTheBufferCannotHoldIsRefusedBeforeAnyCall) {
  const auto pixels = read_bitmap_pixels(nullptr, 0x7FFFFFFF, 0x7FFFFFFF);
  ASSERT_FALSE(pixels.has_value());
  EXPECT_EQ(pixels.error().code, E_INVALIDARG);
  EXPECT_TRUE(spied.device_contexts.empty());
  ASSERT_EQ(spied.originated.size(), 1u);
  EXPECT_EQ(spied.originated[0].message,
            L"image size 2147483647 x 2147483647 overflows the buffer size type");
}

}  // namespace
}  // namespace tolvane::context
