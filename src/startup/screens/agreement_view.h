#pragma once

#include "base/callback.h"
#include "core/components/vt_base_mono.h"
#include "startup/startup_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The privacy agreement (scene 50003), shown before the login screen and from it. Accepting
// remembers the agreement of this version and goes on to the next scene or the finish action;
// declining quits the game. Only an acceptance is ever stored. Opened to be read (from the
// settings), it has no accept or decline, only its close button, and stores nothing.
class PrivacyAgreementView final : public ui::VTSceneViewerNoneResponse, public IAgreementScreen {
 public:
  static constexpr int kSceneId = 50003;
  static constexpr int kApplicationAgreementDialog = 141;
  enum Element {
    TitleLabel = 1,
    ContentLabel = 2,
    LinkLabel = 3,
    AcceptButton = 10,
    DeclineButton = 11,
    CloseButton = 12
  };
  enum Key { AcceptKey = 1, DeclineKey = 2 };
  static constexpr const char* PP_Standdalone_Privancy = "PP_Standdalone_Privancy";
  static constexpr float kStopOpenAnimSeconds = 0.6f;
  static constexpr float kVerifySeconds = 0.5f;

  int NextSceneId() const { return nextSceneId_; }
  void SetNextSceneId(int32_t value) override { nextSceneId_ = value; }
  Callback<void()> onFinish;
  // Shows the agreement to be read: no answer is asked for and none is taken.
  void ShowToRead();
  bool ForReading() const { return forReading_; }

  void _OnFunction(int keyEvent) override;
  // The back key: the agreement to be answered waits for its answer; read from the settings, it
  // closes as its close button does.
  void _OnProcessBackKey() override;
  void OnNext();
  void RequestPermissions();
  void VerifyPermissions();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  int nextSceneId_ = 0;
  bool mRequestedPermissions = false;
  bool done_ = false;
  bool forReading_ = false;
};

// The older agreement screen: the agreement text fetched from the agreement address, revealed
// by its animation, and the permission request. No address or a failed fetch counts as accepted.
class AgreementView final : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { TextLabel = 1, RevealGroup = 5, PermissionNotice = 6 };
  enum Key { AcceptKey = 1, DeclineKey = 2 };
  static constexpr int kDeclineText = 22406;
  static constexpr float kFetchDelaySeconds = 0.2f;
  static constexpr float kVerifySeconds = 0.5f;

  int NextSceneId() const { return nextSceneId_; }
  void SetNextSceneId(int value) { nextSceneId_ = value; }
  Callback<void()> onFinish;

  void _OnFunction(int keyEvent) override;
  void OnGetAgreement();
  void OnNext();
  void RequestPermissions();
  void VerifyPermissions();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  int nextSceneId_ = 0;
  bool done_ = false;
};

// The health notice shown at start: after its display time it goes on to its next scene, by way
// of the privacy agreement when that is still to be accepted.
class HealthNoticeView final : public ui::VTSceneViewerNoneResponse {
 public:
  // Set in the template.
  int nextSceneId = 0;
  float displaySeconds = 3.0f;
  // Replaces the normal continuation when set.
  Callback<void()> OnNextAction;

  void CheckPermissions();
  void OnNext();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// The age tip panel: key 1 shows it, key 2 hides it.
class AgeTipView final : public core::VTMono {
 public:
  enum Key { ShowKey = 1, HideKey = 2 };
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);
};

// The notice for minors: the publisher's text, one line per "&"; any key closes it.
class ImmaturityAnnounceView final : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { TextLabel = 1 };
  static constexpr int kTextsDict = 500013;

  void _OnFunction(int keyEvent) override;
  // The text shown for `publisher`: its own entry, else entry 0, "&" made a line break.
  static std::string TextFor(int32_t publisher);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

}  // namespace vt::startup
