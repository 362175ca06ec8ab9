/*
 * Lets the player build up a donation amount with held buttons, keeping it between zero and a
 * ceiling worked out from the server's figures. Init sets that ceiling and resets the amount. The
 * press handlers merely record which way and when a hold began; Update turns a lasting press into
 * a repeating one, and ProcessLogic makes the steps, clamps them and sets the buttons. StopState
 * ends a hold, whether by release or by reaching a limit. Donating sends the chosen amount without
 * changing it; it goes back to zero at the next Init that brings data.
 */
#include "features/clan/overview/donate_forces_view.h"

#include <algorithm>
#include <sstream>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "features/clan/overview/alliance_rules.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

namespace Events = app::GameEventConst;
using ui::VTRefDataExtension;
using View = DonateForcesView;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A list of numbers written in the template as text, "0.5, 1, 2".
template <class T>
std::vector<T> Numbers(const std::string& text) {
  std::vector<T> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    // A piece that does not parse is dropped and later values move up, so "1,x,3" yields two
    // numbers. Hold times and multiples are paired by index, so a dropped piece shifts the pairs
    // after it.
    if (auto value = TryParseDouble(piece)) out.push_back(static_cast<T>(*value));
  }
  return out;
}

}  // namespace

void DonateForcesView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    times = Numbers<float>(table->GetElement<std::string>(HoldTimes));
    // Read as doubles and saturated, so a multiple too large for 32 bits is capped instead of
    // overflowing.
    for (double scalar : Numbers<double>(table->GetElement<std::string>(HoldScalars))) {
      scalars.push_back(SaturateToInt32(scalar));
    }
  }
  app::GameEventManager::Instance()->Register(resources::RewardAniViewer::kClosedEvent,
                                              Bind(this, &View::CloseRewardView));
}

void DonateForcesView::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  List<protocol::String> tips = app::ConstDict::Instance()->GetStringList(kTipsList);
  Ref<core::IVTRefData> table = RefData();
  if (!tips || tips.Empty() || !table) return;
  // The last tip is held back as the text shown after a reward. With four tips the random pick is
  // asked for between 0 and 2; with a single tip, that one serves both purposes.
  successTip = tips[tips.Count() - 1].Str();
  const int last = tips.Count() - 1;
  const int pick = last > 0 ? app::Utils::GetRand(0, last - 1) : 0;
  if (table->Exist(TipLabel)) VTRefDataExtension::SetText(*table, TipLabel, tips[pick].Str());
  if (table->Exist(TipAnimation)) VTRefDataExtension::StartAnimation(*table, TipAnimation);
}

void DonateForcesView::_OnDestroy() {
  // Undoes the registration made in _OnAwake with the same method binding, and skips it if the
  // event manager no longer exists.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(resources::RewardAniViewer::kClosedEvent,
                                                  Bind(this, &View::CloseRewardView));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void DonateForcesView::Init(const Ptr<messages::DonateForces>& donateForces,
                            const List<Ptr<messages::VTQ_ResourceResponse>>& awards) {
  if (!donateForces) return;
  Ref<core::IVTRefData> table = RefData();
  const messages::DonateForces& d = *donateForces;
  // Compares with the total from the previous call, so it must run before currentDonateForces is
  // overwritten below. The rewards are shown just when the total has changed.
  if (d.Today_donate_forces() != currentDonateForces) {
    if (table && table->Exist(ChangedAnimation)) {
      VTRefDataExtension::StartAnimation(*table, ChangedAnimation);
    }
    if (awards) {
      auto award = MakePtr<messages::VTQ_AwardResponse>();
      award->SetListResponse(awards);
      resources::DialogMgr::Instance()->Response(award);
    }
  }
  currentDonateForces = d.Today_donate_forces();
  maxDonateForces = d.Max_donate_forces();
  troopsConsumeForces = d.Troops_consume_forces();
  pAttribute = state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::military);
  // The room left today. The label below shows this figure before it is cut down to what the
  // player can afford, so the order matters.
  governableV = maxDonateForces - currentDonateForces;
  isLimitMax = currentDonateForces >= maxDonateForces;
  if (table && table->Exist(RemainingLabel)) {
    VTRefDataExtension::SetText(*table, RemainingLabel,
                                app::Utils::GetValString(governableV, kShortenFrom));
  }
  isLack = false;
  // Too little strength for the whole room means rounding down to full units. With room 1000,
  // strength 730 and a unit of 100, that is 7 units and a ceiling of 700; with strength 60 it is 0
  // units, and isLack is set. A unit of zero also ends as a lack, without dividing by it. If
  // strength covers the room, the ceiling stays as it is, even when it is no multiple of the unit.
  if (pAttribute < governableV) {
    const int32_t units = troopsConsumeForces != 0 ? Divide(pAttribute, troopsConsumeForces) : 0;
    governableV = units * troopsConsumeForces;
    isLack = units < 1;
  }
  currentPreDonateV = 0;
  ShowAmount();
  // The amount is back at zero, so there is nothing to take away. The handlers check the limits
  // themselves and answer with a hint, so they do not depend on the grey look.
  ButtonState(MinusButton, false);
  for (int button : {PlusButton, MaxButton, DonateButton}) ButtonState(button, !isLimitMax);
}

void DonateForcesView::Hint(const std::string& text) {
  resources::DialogMgr::Instance()->AddHint(text, 0, 0, false, 0, 0);
}

void DonateForcesView::LimitHint() {
  Hint(Format(Text(kLimitText), app::Utils::GetValString(maxDonateForces, kShortenFrom)));
}

void DonateForcesView::ShowAmount() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AmountLabel)) {
    VTRefDataExtension::SetText(*table, AmountLabel, std::to_string(currentPreDonateV));
  }
}

float DonateForcesView::Now() {
  return static_cast<float>(Scene().GetTime().ScaledTime());
}

void DonateForcesView::ButtonState(int rId, bool isNomal) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(rId)) return;
  VTRefDataExtension::SetSpriteGray(*table, rId, !isNomal, true);
  // Its text greys with it, from its own ink, and takes that ink back.
  engine::Transform* button = table->GetEngineElementTransform(rId);
  if (button == nullptr) return;
  for (const Ref<ui::UILabel>& label :
       button->Object().GetComponentsInChildren<ui::UILabel>(true)) {
    auto kept = std::find_if(labelInks_.begin(), labelInks_.end(),
                             [&](const LabelInk& ink) { return ink.label == label; });
    if (!isNomal) {
      // The ink is saved the first time a label is greyed and the entry is kept afterwards.
      // Greying twice therefore cannot save the grey as the label's own colour.
      if (kept == labelInks_.end()) {
        labelInks_.push_back({label, label->color(), label->applyGradient()});
        // Adding to the vector can invalidate iterators, so the entry is looked up again from the
        // end.
        kept = labelInks_.end() - 1;
      }
      label->SetApplyGradient(false);
      label->SetColor(ui::VTPralUtils::GrayOf(kept->color));
    } else if (kept != labelInks_.end()) {
      label->SetApplyGradient(kept->gradient);
      label->SetColor(kept->color);
    }
  }
}

void DonateForcesView::OnButtonOnPress() {
  if (isLimitMax) return LimitHint();
  if (isLack) return Hint(Text(kLackText));
  if (currentPreDonateV == governableV) return Hint(Text(kAtMostText));
  // While one button is held, a press on another is ignored, so the start time and direction stay
  // those of the first. The direction needs no setting here, because StopState leaves isNegative
  // false.
  if (isPress) return;
  clickTime = Now();
  isPress = true;
  incrementalValue = 1;
}

void DonateForcesView::OnButtonOnPressNegative() {
  if (isLimitMax) return LimitHint();
  if (currentPreDonateV <= 0) return Hint(Text(kNothingChosenText));
  if (isPress) return;
  clickTime = Now();
  isPress = true;
  isNegative = true;
  incrementalValue = 1;
}

void DonateForcesView::OnButtonOnRelease() {
  // A short tap moves by one unit.
  if (isPress && !isLongPress) ProcessLogic();
  // Also clears the flags after a hold. If the hold had already stopped at a limit, isPress is
  // false by now and the release adds no extra step.
  StopState();
}

void DonateForcesView::StopState() {
  longPressTime = 0;
  clickTime = 0;
  isLongPress = isPress = isNegative = false;
}

void DonateForcesView::Update() {
  if (isLongPress) {
    longPressTime += static_cast<float>(Scene().GetTime().DeltaTime());
    // The last time reached picks the multiple, which relies on the times being in ascending
    // order. With times 0, 1, 2 and multiples 1, 5, 20, a count of 1.2 seconds selects 5. The
    // count starts when the long press begins, not at the touch. A missing multiple falls back to
    // 1.
    size_t reached = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      if (times[i] <= longPressTime) reached = i;
    }
    incrementalValue = reached < scalars.size() ? scalars[reached] : 1;
    return ProcessLogic();
  }
  // A press becomes a hold after kLongPressAfter, 0.35 seconds; the stepping starts with the next
  // Update.
  if (isPress && Now() - clickTime > kLongPressAfter) isLongPress = true;
}

void DonateForcesView::ProcessLogic() {
  const int32_t step = troopsConsumeForces * incrementalValue;
  currentPreDonateV += isNegative ? -step : step;
  // With a unit of 100, a multiple of 5 and a ceiling of 700, an amount of 400 would become 900
  // and is cut to 700. Stopping here ends the hold, so the player must press again to go on.
  if (currentPreDonateV >= governableV) {
    currentPreDonateV = governableV;
    ButtonState(PlusButton, false);
    ButtonState(MinusButton, true);
    StopState();
  } else if (currentPreDonateV < 1) {
    // A step below zero lands on zero and ends the hold in the same way.
    currentPreDonateV = 0;
    ButtonState(MinusButton, false);
    ButtonState(PlusButton, true);
    StopState();
  } else {
    ButtonState(PlusButton, true);
    ButtonState(MinusButton, true);
  }
  ShowAmount();
}

void DonateForcesView::OnFunction(int code) {
  switch (code) {
    case MaxCode:
      if (isLimitMax) return LimitHint();
      if (isLack) return Hint(Text(kLackText));
      if (currentPreDonateV == governableV) return Hint(Text(kNothingChosenText));
      // Jumps to the ceiling and leaves the buttons as ProcessLogic does there: plus grey, minus
      // usable.
      currentPreDonateV = governableV;
      ShowAmount();
      ButtonState(PlusButton, false);
      ButtonState(MinusButton, true);
      return;
    case DonateCode:
      if (isLimitMax) return LimitHint();
      if (currentPreDonateV < 1) return Hint(Text(kNothingChosenText));
      if (currentPreDonateV > pAttribute) return Hint(Text(kLackText));
      // The request carries the amount of strength itself, not the number of units.
      return alliance::SendClanFight(kDonateReq, 0, currentPreDonateV);
    default: break;
  }
}

void DonateForcesView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

Ptr<app::OutEventParam> DonateForcesView::CloseRewardView(const Ptr<app::InputEventParam>&) {
  // Once the reward window closes, the tip held back in _OnEable replaces the random one.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  if (table->Exist(TipLabel)) VTRefDataExtension::SetText(*table, TipLabel, successTip);
  if (table->Exist(TipAnimation)) VTRefDataExtension::StartAnimation(*table, TipAnimation);
  return nullptr;
}

void DonateForcesView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DonateForcesView>([](engine::ComponentDescriber<DonateForcesView>& d) {
    ui::DescribeScreen<DonateForcesView>(d);
    // The press and release handlers are exposed under these names, as they do not come through
    // _OnFunction; a renamed string must be changed wherever it is referred to.
    d.Method("OnButtonOnPress", &DonateForcesView::OnButtonOnPress);
    d.Method("OnButtonOnPressNegative", &DonateForcesView::OnButtonOnPressNegative);
    d.Method("OnButtonOnRelease", &DonateForcesView::OnButtonOnRelease);
  });
}

}  // namespace vt::clan
