#pragma once

#include <cstdint>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/formation/clan_fight_embattle_editor.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::cross_server {

// A formation editor over the clan war's formation store: the player's troops down the left with
// the selected one's figures, its four slots and its leader's soldiers, and the free generals on
// the right, filtered by soldier type. A tap on a free general fills the first empty slot, a drag
// moves or trades placed generals (the siege's own slots, placed generals and drags); one key
// deals the strongest generals over every editable troop, and saving sends only the formations
// that changed.
class CrossClanFightBattleArray : public clan_fight::ClanFightEmbattleEditor {
 public:
  static constexpr int kSceneId = 68212;
  static constexpr int32_t kSomeFilledText = 22712;
  static constexpr int32_t kAllFilledText = 22714;

  // The add-troop entry shifts from the second layout of the troops on.
  CrossClanFightBattleArray() { arrangeListsLast = true; }

  void InitMenus();
  // A slot the troop's formation leaves out is empty: the siege opens every slot.
  int32_t ShownSlot(const Map<int32_t, int32_t>& sites, int32_t slot) override;
  void OnUpdateCell(int32_t index, int32_t generalId) override;
  static bool isInEmbattle(int32_t generalId, const Map<int32_t, int32_t>& embattle);
  void OnOneKey() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void RefreshTroops() override { InitMenus(); }
};

}  // namespace vt::cross_server
