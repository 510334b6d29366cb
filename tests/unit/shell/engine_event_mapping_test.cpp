#include <gtest/gtest.h>

#include "shell/core/engine_events.hpp"

namespace shell {
namespace {

TEST(LoadPhase, CommittedIsStartedAndFinishedIsFinished) {
  EXPECT_EQ(phase_for(LoadEvent::committed), PageLoadPhase::started);
  EXPECT_EQ(phase_for(LoadEvent::finished), PageLoadPhase::finished);
}

TEST(LoadPhase, EarlierEventsReachNoHook) {
  EXPECT_EQ(phase_for(LoadEvent::started), std::nullopt);
  EXPECT_EQ(phase_for(LoadEvent::redirected), std::nullopt);
}

using Type = PermissionRequestDescription::Type;

PermissionRequestDescription request_of(Type type, bool audio = false, bool video = false,
                                        bool display = false) {
  return {.type = type, .audio = audio, .video = video, .display = display};
}

TEST(PermissionKind, UserMediaIsCameraOrMicrophoneOnlyWhenAskedForAlone) {
  struct Case {
    bool audio, video, display;
    PermissionRequestKind kind;
  };
  for (Case c : {Case{false, true, false, PermissionRequestKind::camera},
                 Case{true, false, false, PermissionRequestKind::microphone},
                 Case{true, true, false, PermissionRequestKind::other},
                 Case{false, false, true, PermissionRequestKind::other},
                 Case{false, true, true, PermissionRequestKind::other},
                 Case{true, false, true, PermissionRequestKind::other},
                 Case{false, false, false, PermissionRequestKind::other}}) {
    EXPECT_EQ(kind_of(request_of(Type::user_media, c.audio, c.video, c.display)), c.kind)
        << "audio " << c.audio << " video " << c.video << " display " << c.display;
  }
}

TEST(PermissionKind, OtherRequestsMapByTheKindTable) {
  struct Case {
    Type type;
    PermissionRequestKind kind;
  };
  for (Case c : {Case{Type::geolocation, PermissionRequestKind::geolocation},
                 Case{Type::notifications, PermissionRequestKind::notifications},
                 Case{Type::clipboard, PermissionRequestKind::clipboard_read},
                 Case{Type::pointer_lock, PermissionRequestKind::other},
                 Case{Type::device_info, PermissionRequestKind::other},
                 Case{Type::media_key_system, PermissionRequestKind::other},
                 Case{Type::website_data_access, PermissionRequestKind::other},
                 Case{Type::missing_media_plugins, PermissionRequestKind::other},
                 Case{Type::unknown, PermissionRequestKind::other}}) {
    EXPECT_EQ(kind_of(request_of(c.type)), c.kind) << static_cast<int>(c.type);
  }
}

TEST(PermissionKind, DeviceFlagsOutsideUserMediaChangeNothing) {
  EXPECT_EQ(kind_of(request_of(Type::geolocation, false, true)),
            PermissionRequestKind::geolocation);
}

TEST(PermissionAction, AnswersMapToWhatTheEngineIsTold) {
  EXPECT_EQ(action_for(PermissionAnswer::allow), PermissionAction::allow);
  EXPECT_EQ(action_for(PermissionAnswer::deny), PermissionAction::deny);
  EXPECT_EQ(action_for(PermissionAnswer::default_handling), PermissionAction::leave_to_engine);
  EXPECT_EQ(action_for(static_cast<PermissionAnswer>(7)), PermissionAction::leave_to_engine);
}

}  // namespace
}  // namespace shell
