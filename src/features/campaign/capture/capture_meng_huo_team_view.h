#pragma once

#include <cstdint>
#include <vector>

#include "base/disposable.h"
#include "base/ref.h"
#include "engine/routines/routine.h"
#include "features/campaign/capture/capture_meng_huo_troops.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::campaign {

class CaptureMengHuoTeamItem;

// The capture event's troop editor (scene 62908): the player's troops of six sites beside the
// generals of a chosen soldier type. A tap puts a general into the first empty site of the troop
// being edited, a full troop makes room for a new one up to the event's limit, and a general
// stands in one troop only and not once fallen. Fill, clear and save send the troops.
class CaptureMengHuoTeamView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int kSceneId = 62908;
  enum Element {
    FirstTab = 1,
    GeneralGrid = 7,
    GeneralScroll = 8,
    TroopScroll = 9,
    TroopGrid = 10
  };
  enum Key {
    FirstCategoryKey = 1,
    LastCategoryKey = 6,
    FillKey = 100,
    ClearKey = 101,
    SaveKey = 102
  };
  static constexpr int kTroopTemplate = 100;
  // The shared general card with a name strip of two lines, so that a long name with its advance
  // reads whole in the list's columns of four.
  static constexpr int32_t kIconCard = 6290801;
  static constexpr int kSites = 6;
  static constexpr double kScrollBackSeconds = 0.2;
  // Frame ends between clearing the troops and scrolling both views back.
  static constexpr int kClearedFrames = 2;

  TroopList _troops = TroopList::Make();
  std::vector<int32_t> _battleGenerals;
  Ref<CaptureMengHuoTeamItem> _currentOperationTroop;
  std::vector<Ref<CaptureMengHuoTeamItem>> _currentTroops;
  List<Ptr<messages::VTQ_GeneralResponse>> _currentFilter;
  std::vector<Ref<ui::VTGeneralIconItem>> _currentIconItems;
  int32_t _curShowCategory = -1;
  float _clickInterval = 1.5f;
  bool _isLockClick = false;

  int32_t TroopsCount() const { return _troops ? _troops.Count() : 0; }
  int32_t CreateNewTroop();
  void FillTroops();
  bool CalaculateTroopDead(const TroopIds& generalIds) const;
  void FillGeneralByCategory(int32_t category);
  void OnClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item);
  void OnDisband(int32_t index);
  void ClearTroops();
  void OneKeyEditorTroops();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  bool Placed(int32_t generalId) const;
  void Unplace(int32_t generalId);
  int32_t MaxTroops() const;
  Ref<CaptureMengHuoTeamItem> AddTroopItem();
  void ShowCellAgain(int32_t generalId);
  // Copies of the troops that hold a general: the list the server is sent owns its lists.
  TroopList TroopsToSend() const;
  void Send(const TroopList& battleList);
  engine::Routine Unlock();
  engine::Routine ScrollBack();
  engine::Routine ScrollBothBack();
  engine::RoutineHandle scrollBack_;
};

}  // namespace vt::campaign
