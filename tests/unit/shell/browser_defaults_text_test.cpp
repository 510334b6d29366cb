#include <gtest/gtest.h>

#include "shell/core/external_scheme.hpp"
#include "shell/core/find_text.hpp"
#include "shell/core/origin_key.hpp"
#include "shell/core/prompted_permission.hpp"
#include "shell/core/zoom_steps.hpp"

namespace shell {
namespace {

using Type = PermissionRequestDescription::Type;

TEST(PromptedPermission, AsksAboutTheDevicesTogetherAndLeavesTheEnginesOwnKinds) {
  struct Case {
    PermissionRequestDescription request;
    std::optional<PromptedPermission> asked;
  };
  for (const Case& c : {
           Case{{.type = Type::user_media, .video = true}, PromptedPermission::camera},
           Case{{.type = Type::user_media, .audio = true}, PromptedPermission::microphone},
           Case{{.type = Type::user_media, .audio = true, .video = true},
                PromptedPermission::camera_and_microphone},
           Case{{.type = Type::user_media, .video = true, .display = true},
                PromptedPermission::screen},
           Case{{.type = Type::geolocation}, PromptedPermission::location},
           Case{{.type = Type::notifications}, PromptedPermission::notifications},
           Case{{.type = Type::clipboard}, PromptedPermission::clipboard},
           Case{{.type = Type::pointer_lock}, std::nullopt},
           Case{{.type = Type::device_info}, std::nullopt},
           Case{{.type = Type::media_key_system}, std::nullopt},
           Case{{.type = Type::website_data_access}, std::nullopt},
           Case{{.type = Type::missing_media_plugins}, std::nullopt},
           Case{{.type = Type::unknown}, std::nullopt},
       }) {
    EXPECT_EQ(prompted_permission_for(c.request), c.asked) << static_cast<int>(c.request.type);
  }
}

TEST(PromptedPermission, PromptNamesTheOriginAndTheKindInPlainWords) {
  EXPECT_EQ(permission_prompt_text("https://a.example", PromptedPermission::microphone),
            "https://a.example wants to use your microphone");
  EXPECT_EQ(
      permission_prompt_text("http://127.0.0.1:8080", PromptedPermission::camera_and_microphone),
      "http://127.0.0.1:8080 wants to use your camera and microphone");
  EXPECT_EQ(permission_prompt_text("https://a.example", PromptedPermission::location),
            "https://a.example wants to know your location");
  EXPECT_EQ(permission_prompt_text("https://a.example", PromptedPermission::notifications),
            "https://a.example wants to show notifications");
}

TEST(OriginKey, NamesOriginsWithAHostAndNoneWithout) {
  struct Case {
    const char* address;
    std::optional<std::string> key;
  };
  for (const Case& c : {
           Case{"https://A.example/path?q#f", "https://a.example"},
           Case{"https://a.example:443/", "https://a.example"},
           Case{"http://127.0.0.1:8080/x", "http://127.0.0.1:8080"},
           Case{"paneway://localhost/index.html", "paneway://localhost"},
           Case{"paneway://localhost:9/index.html", "paneway://localhost:9"},
           Case{"blob:https://a.example/0b1c", "https://a.example"},
           Case{"data:text/html,x", std::nullopt},
           Case{"about:blank", std::nullopt},
           Case{"file:///tmp/a.html", std::nullopt},
           Case{"not an address", std::nullopt},
       }) {
    EXPECT_EQ(origin_key(c.address), c.key) << c.address;
  }
}

TEST(ExternalScheme, TheViewShowsTheWebsSchemesAndTheLocalOne) {
  for (const char* shown : {"http", "https", "file", "data", "blob", "about", "paneway"}) {
    EXPECT_TRUE(view_shows_scheme(shown)) << shown;
  }
  for (const char* other : {"mailto", "tel", "sms", "zoommtg", "ftp", "httpx"}) {
    EXPECT_FALSE(view_shows_scheme(other)) << other;
  }
  EXPECT_EQ(scheme_of("MailTo:someone@a.example"), "mailto");
  EXPECT_EQ(scheme_of("tel:+49301234"), "tel");
  EXPECT_EQ(scheme_of("no scheme"), std::nullopt);
}

TEST(ExternalScheme, PromptNamesTheSchemeAndTheTargetCutWhenLong) {
  EXPECT_EQ(external_scheme_prompt_text("mailto", "mailto:someone@a.example"),
            "Open the application for mailto: links?\nmailto:someone@a.example");
  std::string long_address = "tel:" + std::string(400, '1');
  std::string text = external_scheme_prompt_text("tel", long_address);
  EXPECT_EQ(text, "Open the application for tel: links?\n" + long_address.substr(0, 200) + "…");
}

TEST(ZoomSteps, StepsThroughTheLevelsAndStopsAtTheEnds) {
  EXPECT_DOUBLE_EQ(next_zoom_level(1.0, ZoomStep::in), 1.1);
  EXPECT_DOUBLE_EQ(next_zoom_level(1.0, ZoomStep::out), 0.9);
  EXPECT_DOUBLE_EQ(next_zoom_level(1.1, ZoomStep::out), 1.0);
  EXPECT_DOUBLE_EQ(next_zoom_level(1.3, ZoomStep::in), 1.5) << "off a step goes to the next one";
  EXPECT_DOUBLE_EQ(next_zoom_level(1.3, ZoomStep::out), 1.25);
  EXPECT_DOUBLE_EQ(next_zoom_level(1.1000001, ZoomStep::in), 1.25) << "rounded, still on 1.1";
  EXPECT_DOUBLE_EQ(next_zoom_level(5.0, ZoomStep::in), 5.0);
  EXPECT_DOUBLE_EQ(next_zoom_level(0.25, ZoomStep::out), 0.25);
}

TEST(FindText, CountsTheMatches) {
  EXPECT_EQ(match_count_text(0), "No matches");
  EXPECT_EQ(match_count_text(1), "1 match");
  EXPECT_EQ(match_count_text(12), "12 matches");
}

}  // namespace
}  // namespace shell
