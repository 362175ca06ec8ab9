#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/trials.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

class JungleDungeonDetailPanel;

// One trial of the list: its name, fight count, condition, words and picture; grey while closed.
class JungleItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    FightLabel = 2,
    ConditionLabel = 3,
    DescLabel = 4,
    TimesLabel = 5,
    Picture = 6,
    Background = 7
  };
  enum Key { OpenKey = 1 };
  static constexpr int32_t kClosedText = 6024;
  static constexpr int kPictureResource = 33;
  static constexpr int kPicturePriority = 50;

  Ptr<messages::VTQ_DungeonTrialsResponse> Response;
  vt::Callback<void(Ref<JungleItem>)> Callback;

  void Init(const Ptr<messages::VTQ_DungeonTrialsResponse>& trial);
  void CheckState(bool grey);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The trials (a screen of the configuration's choosing): every trial as a row; opening one shows
// its generals in the detail panel, loaded on first use and kept for the next.
class JungleDungeonView : public ui::VTSceneViewer<messages::VTQ_DungeonTrialsListResponse> {
 public:
  static constexpr int kSceneId = 69060;
  enum Element { ListScroll = 1, Hidden = 2, TrialGrid = 10, TrialTemplate = 11, PanelMount = 999 };
  enum Key { CloseKey = 900 };
  // More trials than this scroll.
  static constexpr int kRowsWithoutScroll = 4;

  Ref<JungleDungeonDetailPanel> detailPanel;
  int32_t _extraId = 0;
  std::vector<Ref<JungleItem>> jungleItems;
  Ref<JungleItem> currentClick;

  void InitView(const List<Ptr<messages::VTQ_DungeonTrialsResponse>>& trials);
  void ItemClick(Ref<JungleItem> row);
  void UpdateData(const Ptr<messages::VTQ_DungeonTrialsResponse>& trial);
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override;

 private:
  void OnPanelLoaded(Ref<JungleDungeonDetailPanel> panel);
  void OpenExtra();

  bool panelLoading_ = false;
  // The open panel, put away while another screen (the formation editor) stands over the trials.
  bool panelPutAway_ = false;
};

}  // namespace vt::pve
