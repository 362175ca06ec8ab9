#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "state/embattle_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class PlayerLadderInfo;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
}

namespace vt::cross_server {

// One seat of a ladder layer: the holder's portrait, name, power and trait, what the seat
// yields, and the mark of the own or the targeted seat. Its buttons challenge the holder or open
// his information.
class LegendLadderCardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    PowerLabel = 3,
    HolderShown = 4,
    TagMark = 5,
    TraitSprite = 6,
    NoPortrait = 7,
    EmptyShown = 8,
    OwnSeatLabel = 9,
    FirstOutputCell = 80,
    FirstOutputRate = 90,
  };
  enum Key { ChallengeKey = 100, InfoKey = 101 };
  static constexpr int kEmptySeatText = 22740;
  static constexpr int kPowerText = 6129;
  static constexpr int kNoPowerText = 21407;
  // Powers above this read in a unit word.
  static constexpr int64_t kShortenAbove = 99999;
  static constexpr int kTraitSprites = 100012;
  static constexpr float kOutputScale = 0.7f;

  Ptr<messages::PlayerLadderInfo> Resp;

  void Init(const Ptr<messages::PlayerLadderInfo>& info);
  void ShowTag(bool showTag);
  void FillOutPutRes(const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Challenge();
  std::vector<Ref<ui::ItemCellView>> cells_;
};

// One layer of the ladder, in the view's menu and in the layer list; full layers are red.
class LegendLadderMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { LayerLabel = 1 };

  LegendLadderView::Layer Resp;
  // Set before a selection that a reply chose: that selection is swallowed once.
  bool NoSendEvent = false;
  Callback<void(Ref<LegendLadderMenuItem>)> OnClickItem;

  void Init(const LegendLadderView::Layer& d);
  void OnSelectButton();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Report();
  bool selecting_ = false;
  bool reported_ = false;
};

// Puts the own list of cells under elements `firstCell` + i with their rate labels at
// `firstRate` + i; a cell missing under an existing element comes from the item-cell pool.
void FillOutputRewards(core::VTBaseRefBehaviour& owner, std::vector<Ref<ui::ItemCellView>>& cells,
                       int firstCell, int firstRate, float scale,
                       const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts);

// A copy of a position map that later edits of the original leave alone; null for null.
state::EmbattleMgr::Site CopySite(const state::EmbattleMgr::Site& site);

// After a challenge: a ladder defence with nobody on the current page takes the attack team of
// that page; the other pages keep what they hold.
void SeedLadderDefence(int32_t page);

}  // namespace vt::cross_server
