#pragma once

#include <cstdint>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::clan_fight {

// What the clan war's formation editor and the siege's have in common: one layout, the troop
// entries and the selected one, the free generals with their soldier-type filter, and the keys.
// Each editor keeps its own troop order, slots, one-key fill and save.
class ClanFightEmbattleEditor : public ui::VTSceneViewerNoneResponse,
                                public IClanFightEmbattleEditor {
 public:
  enum Element {
    GeneralGrid = 1,
    TroopTable = 2,
    TroopPanel = 3,
    Squad = 5,
    LevelLabel = 10,
    ForcesLabel = 11,
    StartPowerLabel = 12,
    TotalPowerLabel = 13,
    ManyTroopsMark = 20,
    FewTroopsPart = 21,
    FirstSlot = 100,
    FewTroopsShift = 200,
    SaveButton = 300,
    TroopTemplate = 201,
  };
  enum Key {
    RecommendKey = -1,
    SaveKey = 1,
    OneKey = 2,
    AddKey = 3,
    WithdrawKey = 4,
    AllTypesKey = 100,
    LastTypeKey = 105,
    CloseKey = 900,
  };
  static constexpr int32_t MaxEmbattleSum = 4;
  // The shared general card with a name strip of two lines (the editors' columns are narrow).
  static constexpr int32_t kGeneralCell = 6807401;
  static constexpr int32_t kFreeStateSprite = 1080010;
  static constexpr int8_t kWithdrawReq = 37;

  Map<int32_t, Ptr<messages::VTQ_GeneralResponse>> validGenerals;
  int32_t SelectTroopId = 0;
  bool mInited = false;
  std::vector<Ref<ClanFightEmbattleMenuItem>> menus;
  std::vector<Ref<ui::VTGeneralIconItem>> generals;
  Ref<ClanFightEmbattleMenuItem> currentMenu;

  const Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>& ValidGenerals();
  virtual void OnSelectMenu(Ref<ClanFightEmbattleMenuItem> item);
  void OnUpdateEmbattleData(Ref<ClanFightEmbattleMenuItem> item);
  Ptr<app::OutEventParam> OnUpdateEmbattles(const Ptr<app::InputEventParam>& param);
  virtual void UpdateLeftEmbattleInfo() = 0;
  // The free generals of the filter's soldier type in the general grid, best first.
  void UpdateRightGenerals();
  virtual void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item) = 0;
  bool IsCanEdit() override;
  Ref<ClanFightEmbattleMenuItem> EditedTroop() override { return currentMenu; }
  virtual void OnSave() = 0;
  virtual void OnOneKey() = 0;
  void OnUnEmbattle();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

 protected:
  // Rebuilds the troop entries when the controller's troops change.
  virtual void RefreshTroops() = 0;
  virtual int8_t SoldierFilter() const = 0;
  virtual void SetSoldierFilter(int type) = 0;
  // A key only one of the editors knows.
  virtual void OnOwnKey(int) {}
  // Hears the controller's troop list arrive and grow, until the editor goes.
  void ListenForTroops();
  void _OnDestroy() override;
};

}  // namespace vt::clan_fight
