#pragma once

#include <string>

#include "app/screens/scene_ids.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class CountryViewer;

// The overview's announcement panel: the country's notice, which only its king edits and sends.
class CountryAnnouncementViewer : public core::VTRefBehaviour {
 public:
  enum Element { NoticeInput = 1, SubmitButton = 2, OpenAnimation = 10, CloseAnimation = 11 };
  enum Key { SubmitKey = 2, CloseKey = 900 };

  Ref<CountryViewer> ParentView;

  std::string value();
  void SetValue(const std::string& text);
  void SetButtonState(ui::VTUITriggerState state, bool enabled);
  void OnOpen();
  void OnClose();
  // Sends the notice as typed, surrounding spaces and all.
  void OnSubmit();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The clan-fight map's notice screen (scene 68087): the country's notice and its age; the top
// cabinet seats edit and send it, trimmed, and a new notice from the map replaces it.
class CountryNoticeComponent : public ui::VTSceneViewerNoneResponse,
                               public clan_fight::ICountryNoticeComponent {
 public:
  static constexpr int kSceneId = app::SceneIds::kCountryNotice;
  enum Element { NoticeInput = 1, SubmitButton = 2, AgeLabel = 3, EditButton = 4 };
  enum Key { SubmitKey = 2, EditKey = 4, CloseKey = 900 };
  static constexpr int kAgeText = 22743;

  const std::string& Notice() const { return _notice; }
  void Init(const std::string& notice, int32_t noticeTime) override;
  Ptr<app::OutEventParam> OnUpdateNotice(const Ptr<app::InputEventParam>& args);
  void OnNoticeTextChange();
  void SubmitContent();
  void OnEditorNotice();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  std::string _nowTxt;
  std::string _notice;
};

}  // namespace vt::clan
