/*
 * Drives a one-second countdown display and the small cells that sit beside it: icon bubbles,
 * clickable cells, action and notice cells, and sprite cells with effects. The countdown is
 * started with SetTickTime, after which a repeating timer calls TickTime by name to update the
 * text and bar and run the callbacks. The cells keep their click callbacks and run them from
 * OnFunction, which _OnFunction forwards to without using the key event. Visible parts are reached
 * through each component's reference table, and a missing table makes the write a no-op.
 */
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"

#include <algorithm>

#include "app/utils/utils.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {
using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
constexpr double kTickSeconds = 1.0;
// Compared with a squared distance, so it amounts to a difference of about 0.00001 between two
// colours.
constexpr float kSameColour = 9.9999994e-11f;
constexpr int kTextureUIImage = 33;
}  // namespace

void CountdownUICtrl::SetTickTime(int32_t countdown, float max) {
  remainingTime = countdown;
  maxCountDown = max;
  // Without the cancel, restarting a running countdown would leave two timers, each taking a
  // second off per tick.
  CancelInvoke(kTimerName);
  InvokeRepeating(kTimerName, 0, kTickSeconds);
}

// Zero is still shown as a normal tick and the end comes one tick later: a start at 3 shows 3, 2,
// 1, 0, and the fifth call, at -1, stops the timer and runs OnEndTime.
void CountdownUICtrl::TickTime() {
  if (remainingTime < 0) {
    CancelInvoke(kTimerName);
    if (OnEndTime) OnEndTime();
  } else {
    if (OnTickTime) OnTickTime(remainingTime);
    SetTimeText(remainingTime);
    if (Ref<core::IVTRefData> table = RefData()) {
      // A countdown without a length reads as full rather than dividing by zero.
      float progress = maxCountDown > 0 ? static_cast<float>(remainingTime) / maxCountDown : 1.0f;
      // The value is not clamped here: 30 left of 60 gives 0.5, but a countdown longer than its
      // maximum gives more than 1.
      Ext::SetSliderValue(*table, ProgressBar, progress);
    }
  }
  --remainingTime;
}

void CountdownUICtrl::SetTimeText(int32_t time) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(time, true, 1, false));
  }
}

void CountdownUICtrl::SetProgressColor(const glm::vec4& color) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The difference covers all four channels, so a change of alpha alone still counts as a new
  // colour.
  glm::vec4 d = Ext::GetColor(*table, ProgressWidget) - color;
  if (glm::dot(d, d) < kSameColour) return;
  Ext::SetColor(*table, ProgressWidget, color);
}

void CountdownUICtrl::SetProgressColor(const std::string& color) {
  SetProgressColor(PralText::ParseColor(ToUtf16(color), 0));
}

void CountdownUICtrl::SetIcon(int32_t iconID) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, IconSprite, iconID);
}

void CountdownUICtrl::SetTipText(const std::string& tip) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A label without a text yields null, which counts as different, so the tip is written.
  const std::string* now = Ext::GetText(*table, TipLabel);
  if (now && *now == tip) return;
  Ext::SetText(*table, TipLabel, tip);
}

void CountdownUICtrl::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountdownUICtrl>([](engine::ComponentDescriber<CountdownUICtrl>& d) {
    // The timer finds its method by this name, so it must stay equal to kTimerName.
    d.Method("TickTime", &CountdownUICtrl::TickTime);
  });
}

// The bubble has no element enum: the table must hold the icon at 10 and the background at 11.
void BubbleUICtrl::SetIcon(int32_t icon) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, 10, icon);
}
void BubbleUICtrl::SetIconBg(int32_t iconBg) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, 11, iconBg);
}
void BubbleUICtrl::EnableAnimation(int animID) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::StartAnimation(*table, animID, true, true);
}
void BubbleUICtrl::DisableAnimation(int animID) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::StopAnimation(*table, animID, true, true);
}
void BubbleUICtrl::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BubbleUICtrl>();
}

// Cells. ------------------------------------------------------------------------------------

void EmptyItem::OnFunction() {
  // The four actions are independent slots, not alternatives. Setting one does not clear another,
  // and all that are set run in this order on a single click.
  if (clickAction) clickAction();
  if (clickWithIndex) clickWithIndex(Index);
  if (clickWithItem) clickWithItem(Ref<EmptyItem>(this));
  if (clickWithLongIndex) clickWithLongIndex(LongIndex);
}

void EmptyItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void EmptyItem::OnToggleClick() {
  // The button is looked up on the cell's own object each time; without one, this method and the
  // three button setters below do nothing.
  if (Ref<VTUIEventTrigger> button = GetComponent<VTUIEventTrigger>()) {
    button->HandleTriggers(true, false);
  }
}

void EmptyItem::SetTriggerFunctionID(int id) {
  if (Ref<VTUIEventTrigger> button = GetComponent<VTUIEventTrigger>()) button->SetGuid(id);
}

void EmptyItem::SetButtonText(const std::string& btnName) {
  if (Ref<VTUIEventTrigger> button = GetComponent<VTUIEventTrigger>()) {
    button->SetButtonText(btnName);
  }
}

void EmptyItem::SetButtonSprite(int32_t sId) {
  if (Ref<VTUIEventTrigger> button = GetComponent<VTUIEventTrigger>()) button->SetButtonSprite(sId);
}

void EmptyItem::ResetToggleTween(bool state) {
  Ref<UIToggle> toggle = GetComponent<UIToggle>();
  if (!toggle) return;
  // Switched on before Set so that this change already sees it; it is not switched back
  // afterwards.
  toggle->instantTween = true;
  toggle->Set(state, false);
}

void EmptyItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmptyItem>([](engine::ComponentDescriber<EmptyItem>& d) {
    d.Method("OnFunction", &EmptyItem::OnFunction);
  });
}

void ActionItem::SetSprite(const std::string& sid) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, IconSprite, sid);
}

// Splits at the first dot: "7.30.5" puts "7" in the head label and "30" in the main one. Text
// without a dot goes to the main label and leaves the head label as it was.
void ActionItem::SetText(const std::string& content) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  size_t dot = content.find('.');
  if (dot == std::string::npos) {
    Ext::SetText(*table, MainLabel, content);
    return;
  }
  std::string head = content.substr(0, dot);
  std::string rest = content.substr(dot + 1);
  // Pieces past the second are dropped.
  Ext::SetText(*table, HeadLabel, head);
  Ext::SetText(*table, MainLabel, rest.substr(0, rest.find('.')));
}

void ActionItem::RespondState(bool isEnable) {
  if (Ref<core::IVTRefData> table = RefData())
    Ext::SetBoxColliderEnable(*table, Collider, isEnable);
}

void ActionItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<ActionItem>(this));
}

void ActionItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void ActionItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ActionItem>([](engine::ComponentDescriber<ActionItem>& d) {
    d.Method("OnFunction", &ActionItem::OnFunction);
  });
}

void ActionGotoItem::Init(const Ptr<messages::VTQ_playerUpdateNotify>& d) {
  // Stored before the checks, so a tap works even when the cell has no table. A null notice makes
  // taps do nothing but leaves the old picture and text showing.
  response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  Ext::SetTexture(*table, IconTexture, d->Icon(), kTextureUIImage);
  Ext::SetText(*table, DescLabel, d->Describe().Str());
}

void ActionGotoItem::OnFunction() {
  if (!response) return;
  // The listener runs before the goto, and it runs even when no screen manager is installed.
  if (OnClickItem) OnClickItem(Ref<ActionGotoItem>(this));
  if (auto screens = core::VTServices::Find<IScreenManager>()) {
    screens->Goto(response->QuestTarget().Str(), nullptr);
  }
}

void ActionGotoItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void ActionGotoItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ActionGotoItem>([](engine::ComponentDescriber<ActionGotoItem>& d) {
    d.Method("OnFunction", &ActionGotoItem::OnFunction);
  });
}

// Stays 0 when the table supplies no value, which makes CalculateDelay give every step the same
// start. With 0.05 in the table, a count of 3 starts after about 0.15.
float AnimationGlueItem::DelayPerStep_() {
  float delay = 0;
  if (Ref<core::IVTRefData> table = RefData()) {
    table->VTRefSet<float>(DelayPerStep, [&delay](const float& v) { delay = v; });
  }
  return delay;
}

void AnimationGlueItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnimationGlueItem>();
}

void SpriteItem::Init(const std::string& imgId) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, SpriteElement, imgId);
}

void SpriteItem::EffectLoad(int effectId, Callback<void(Ref<engine::SceneObject>)> loadFinish) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<SpriteItem> self(this);
  BaseExt::InstantiatePoolUnit<engine::Transform>(
      *table, &GetTransform(), effectId, kUIParticle,
      Unbound<void(Ref<engine::Transform>)>([self, loadFinish](Ref<engine::Transform> effect) {
        // Both are tested on arrival; if either is gone, nothing is placed and loadFinish is not
        // called.
        if (!effect || !self) return;
        // Done before loadFinish, so the callback receives an effect already set up against the
        // cell's transform.
        core::TransformExtension::Default(*effect, &self->GetTransform(), true);
        if (loadFinish) loadFinish(Ref<engine::SceneObject>(&effect->Object()));
      }));
}

void SpriteItem::EffectClear() {
  // Works on the cell's transform rather than on a record of loaded effects, so other children
  // placed there are not told apart from them.
  core::TransformExtension::ClearChildren(GetTransform());
}

void SpriteItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SpriteItem>();
}

}  // namespace vt::ui
