#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::generals {

// Makes the name under `icon` readable on parchment and as wide as `width`, for a card whose
// neighbours leave it more room than the icon's own width.
void ReadableName(ui::VTGeneralIconItem& icon, int width);

// One general on the swap screen: the general given, the general received or a candidate. It
// shows the general's icon, category, medal, mastery and stars, or the reason why a candidate
// cannot be taken; a click hands the card to its action when it may be chosen.
class SwapGeneralItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Frame = 1,
    CategoryText = 2,
    CategorySprite = 3,
    FrameMedalText = 4,
    MasteryText = 5,
    IconCard = 6,
    FirstStar = 50,
    ReasonText = 100,
    FirstDetail = 101,
    LastDetail = 104,
    MedalText = 200,
    ChildIcon = 555
  };
  enum Key { ClickKey = 1 };
  // The constant dictionaries and texts the card reads.
  static constexpr int32_t kStarTierSprites = 100046;
  static constexpr int32_t kCategorySprites = 100021;
  static constexpr int32_t kCategoryNames = 100054;
  static constexpr int32_t kLevelText = 7017;
  static constexpr int32_t kNoMedalText = 6208;
  static constexpr int32_t kMedalSuffixText = 6197;
  static constexpr int32_t kCannotChooseText = 6174;
  static constexpr int32_t kMasteryAttribute = 54;
  static constexpr int8_t kChildGeneral = 1;
  // As wide as the icon card's name plate: a longer name shrinks to fit.
  static constexpr int kNameWidth = 124;

  // The general shown; null until one is, or for a candidate the player has no record of.
  Ptr<messages::VTQ_GeneralResponse> General;
  // What a click does with a card that may be chosen; the given and received cards have none.
  Callback<void(Ref<SwapGeneralItem>)> OnClickItem;
  // The icon card in the frame, for every general but a child.
  Ref<ui::VTGeneralIconItem> iconItem;

  // Shows `general`; the general already shown changes nothing. A null general empties the card.
  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  // Why this general cannot be chosen; empty when it can.
  void SetState(const std::string& desc);
  // The card's click: its action when it may be chosen, else the hint that it cannot.
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  bool CanBeChosen();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowIcon();
  void FillTexts();
};

}  // namespace vt::generals
