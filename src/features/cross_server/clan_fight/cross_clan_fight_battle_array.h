#pragma once

#include <cstdint>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::cross_server {

// A formation editor over the clan war's formation store: the player's troops down the left with
// the selected one's figures, its four slots and its leader's soldiers, and the free generals on
// the right, filtered by soldier type. A tap on a free general fills the first empty slot, a drag
// moves or trades placed generals (the siege's own slots, placed generals and drags); one key
// deals the strongest generals over every editable troop, and saving sends only the formations
// that changed.
class CrossClanFightBattleArray : public ui::VTSceneViewerNoneResponse,
                                  public clan_fight::IClanFightEmbattleEditor {
 public:
  static constexpr int kSceneId = 68212;
  // The clan war's editor's elements, keys and limits: the two editors share one layout.
  using ClanFightArray = clan_fight::ClanFightBattleArray;
  using enum ClanFightArray::Element;
  using enum ClanFightArray::Key;
  static constexpr int32_t MaxEmbattleSum = ClanFightArray::MaxEmbattleSum;
  static constexpr int32_t kGeneralCell = ClanFightArray::kGeneralCell;
  static constexpr int32_t kFreeStateSprite = ClanFightArray::kFreeStateSprite;
  static constexpr int8_t kWithdrawReq = ClanFightArray::kWithdrawReq;
  static constexpr int32_t kSomeFilledText = 22712;
  static constexpr int32_t kAllFilledText = 22714;

  Map<int32_t, Ptr<messages::VTQ_GeneralResponse>> validGenerals;
  int32_t SelectTroopId = 0;
  bool mInited = false;
  std::vector<Ref<clan_fight::ClanFightEmbattleMenuItem>> menus;
  std::vector<Ref<ui::VTGeneralIconItem>> generals;
  Ref<clan_fight::ClanFightEmbattleMenuItem> currentMenu;
  uint8_t soliderType = 0;

  const Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>& ValidGenerals();
  void InitMenus();
  void OnSelectMenu(Ref<clan_fight::ClanFightEmbattleMenuItem> item);
  void OnUpdateEmbattleData(Ref<clan_fight::ClanFightEmbattleMenuItem> item);
  Ptr<app::OutEventParam> OnUpdateEmbattles(const Ptr<app::InputEventParam>& param);
  void UpdateLeftEmbattleInfo();
  void UpdateRightGenerals();
  void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item);
  void OnUpdateCell(int32_t index, int32_t generalId);
  bool IsCanEdit() override;
  Ref<clan_fight::ClanFightEmbattleMenuItem> EditedTroop() override { return currentMenu; }
  static bool isInEmbattle(int32_t generalId, const Map<int32_t, int32_t>& embattle);
  void OnSave();
  void OnOneKey();
  void OnUnEmbattle();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;
  // Saved troops by id, then the ones added here from -1 down.
  static bool TroopOrder(int32_t a, int32_t b);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  std::vector<Ref<CrossClanFightEmbattleCellItem>> Slots();
};

}  // namespace vt::cross_server
