#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/duel.h"

namespace vt::ui {
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::player {

// One button of a comparison's side: a general or child of that side, or the players themselves.
class PlayerCompareButton : public core::VTRefBehaviour {
 public:
  enum class CompareButtonType { Character = 0, General = 1, Child = 2 };
  enum class CompareButtonDir { None = 0, Left = 1, Right = 2 };
  enum Element {
    Back = 1,
    SelectedFrame = 2,
    PotentialLabel = 3,
    NameLabel = 10,
    NameCopyLabel = 11,
    ChildStars = 100,
    FirstStar = 101,
    LastStar = 105
  };
  // The name before the potential: that of the potential attribute (7) in the attribute names
  // (9, which the button once named, is the attack, and read as the attack's value).
  static constexpr int kPotentialAttribute = 7;

  Ptr<messages::CompareGeneralMsg> Response;
  CompareButtonType ButtonType = CompareButtonType::General;
  Callback<void(Ref<PlayerCompareButton>)> OnCallBack;

  void Init(CompareButtonType buttonType, const Ptr<messages::CompareGeneralMsg>& resp,
            CompareButtonDir dir);
  void ButtonSelect();
  void ButtonUnSelect();
  void ButtonDir(CompareButtonDir dir);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  std::vector<Ref<ui::UISprite>> _list;
};

// One comparison row: its name, both sides' values in colour, the balance slider and the arrow
// of its detail lines.
class PlayerCompareDetailItem : public core::VTRefBehaviour {
 public:
  enum Element { SliderBar = 1, SelfLabel = 2, TargetLabel = 3, NameLabel = 4, Arrow = 5 };
  static constexpr const char* kBetterColour = "[AECCCCFF]";
  static constexpr const char* kWorseColour = "[FF7070FF]";
  static constexpr float kSliderSeconds = 0.6f;

  Ptr<messages::CompareMsg> Response;
  Callback<void(Ref<PlayerCompareDetailItem>)> onCallBack;

  void Init(const Ptr<messages::CompareMsg>& resp);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  void ButtonAnimation(bool open);
  // The own side's share of the two values: 0.5 when equal; values summing to 0 or below, which
  // have no share, also balance.
  static float Balance(int64_t selfValue, int64_t targetValue);
};

// The detail lines under an open comparison row, own and other entries in turn.
class PlayerCompareDetailDataPanel : public core::VTRefBehaviour {
 public:
  enum Element { LineGrid = 1, LineTemplate = 2 };

  std::vector<Ref<ui::UILabel>> labels;

  void FillData(const Ptr<messages::CompareMsg>& resp);
  // The lines in the order they show: own 1, other 1, own 2, other 2, ...
  static std::vector<std::string> Lines(const messages::CompareMsg& resp);
};

}  // namespace vt::player
