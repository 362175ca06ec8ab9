#pragma once

#include <vector>

#include "core/components/vt_base_mono.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/session/push_and_cooldown.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// One push-notification switch of the settings screen.
class SystemSettingPushItem final : public core::VTRefThriftBehaviour<messages::PushResponse> {
 public:
  enum Element { SwitchToggle = 100, ContentLabel = 101 };
  static constexpr int8_t kSwitchPush = 3;
  // The toggle changed.
  void OnFunction();

 protected:
  void _OnInit() override;
};

// The system settings screen: version and account facts, sound and music switches, volume, push
// switches from the server, gift code, logout, the agreement page and repair.
class SystemSettingView final : public ui::VTSceneViewer<messages::PushListResponse> {
 public:
  enum Element {
    VersionLabel = 1,
    ServerLabel = 2,
    UserIdLabel = 3,
    PublisherLabel = 6,
    GiftCodeInput = 10,
    SocialEntry = 15,
    SoundToggle = 20,
    MusicToggle = 21,
    VolumeSlider = 22,
    PushGrid = 30,
    PushTemplate = 100,
    PushArea = 500,
    PushBackground = 501,
    PushScroll = 502,
  };
  enum Key {
    LogoutKey = 1,
    AgreementKey = 2,
    GiftCodeKey = 3,
    SoundKey = 5,
    MusicKey = 6,
    RepairKey = 7,
    CloseKey = 900
  };
  static constexpr int kPushSwitchesFlag = 999996;
  static constexpr int8_t kAskPushes = 2;
  static constexpr int kAgreementTitleText = 6123;
  static constexpr int kLoadingTextsDict = 10101;
  static constexpr int kLoadingTextKey = 100;
  static constexpr int kRepairText = 500003;
  // Said when a button has nothing to act on: no agreement address, no gift code typed.
  static constexpr int kNoAgreementText = 500030;
  static constexpr int kNoGiftCodeText = 500031;
  static constexpr int kWebScene = 60221;

  void setData();
  void OnVolume();
  void OnSound() { OnFunction(SoundKey); }
  void OnMusic() { OnFunction(MusicKey); }
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The push background's growth for `rows` rows of cells `cellHeight` high (halves to even).
  static int GrownHeight(int initHeight, float cellHeight, int rows);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  // A floating hint of a text of the constant dictionary.
  static void Tell(int textId);

  int _initHeight = 0;
  std::vector<Ref<SystemSettingPushItem>> items_;
};

// One switch for music and sound together, on a toggle of the widget kit.
class AudioSetting final : public core::VTMono {
 public:
  Ref<ui::UIToggle> toggle;
  void OnActivate();

 protected:
  void _OnStart() override;
};

}  // namespace vt::startup
