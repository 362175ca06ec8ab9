/*
 * Runs a prize wheel: it builds slots from the server's awards, turns a pointer to the result and
 * offers the next spin. A full state goes to Build, which places everything at once; a spin result
 * goes to ShowResult, which turns the pointer in two stages, SecondStage and OnTurned being the
 * steps that follow each turn. SetState then writes the result text, the highlight and the spins
 * left, and decides whether the spin button works again. Because Spin locks that button and
 * SetState releases it, a path that ends a spin has to reach SetState. The stages share target_,
 * turnsLeft_ and afterTurn_, so one turn can run at a time.
 */
#include "features/welfare/gifts/turntable_view.h"

#include <cmath>
#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::ConstFormat;
constexpr float kFullTurn = 360.0f;
// Tolerance in degrees. Angles read back from a transform are rarely exact, so comparisons with 0
// and 360 go through it.
constexpr float kAngleEpsilon = 1e-3f;

bool Approximately(float a, float b) {
  return std::fabs(a - b) < kAngleEpsilon;
}

// An angle as the wheel reads it back: 0 up to 360.
float Wrapped(float degrees) {
  // fmod keeps the sign of its input, hence the correction below: -90 stays -90 and becomes 270,
  // while 450 becomes 90. A value such as 359.9995 lies within the tolerance of a full turn and
  // comes back as 0.
  float wrapped = std::fmod(degrees, kFullTurn);
  if (wrapped < 0) wrapped += kFullTurn;
  // Just under a full turn is a pointer at rest at the top.
  return Approximately(wrapped, kFullTurn) ? 0.0f : wrapped;
}

}  // namespace

// A rate of 0 is a slot without a rate, shown by its own part instead of the number. Idx is what
// SlotOf searches for, so it is set even when there is no layout to draw on.
void TurntableItem::Init(int index, int rate) {
  Idx = index;
  Rate = rate;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, RateLabel, std::to_string(rate));
  VTRefDataBaseExtension::SetVisible(*table, RateLabel, rate != 0);
  VTRefDataBaseExtension::SetVisible(*table, NoRatePart, rate == 0);
}

void TurntableView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id :
       {static_cast<int>(Pointer), static_cast<int>(RatePart), static_cast<int>(SpinButton)}) {
    // Build and ShowResult bring the pointer back when there is a result to point at, and SetState
    // shows the rate part once the result has a rate.
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
}

void TurntableView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::TurntableResponse>& reply = VTThriftData();
  // Build and ShowResult use the layout without checking it again, so this test has to come first.
  // Answers of any other type are ignored.
  if (!reply || !RefData()) return;
  if (reply->RespType() == FullState) return Build(*reply);
  if (reply->RespType() == SpinResult) return ShowResult(*reply);
}

void TurntableView::Build(const messages::TurntableResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  VTRefDataExtension::SetText(*table, DescLabel, reply.Desc().Str());
  indexs.clear();
  // A later full state replaces the wheel rather than adding a second set of slots.
  for (const Ref<TurntableItem>& item : items) {
    // Destroyed at once so that the old slots are gone before new ones are created in the same
    // places.
    if (item) Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  }
  items.clear();
  if (reply.AwardList()) {
    int n = 0;
    for (const auto& [index, rate] : reply.AwardList()) {
      // Recorded before the checks below, so Spin knows the rate of an award even when the layout
      // has no place for it.
      indexs[index] = rate;
      // The place number advances for each award, including skipped ones, so a missing place does
      // not shift the rest: the third award goes to FirstSlotPlace + 2 either way.
      const int place = FirstSlotPlace + n++;
      if (!table->Exist(place)) continue;
      Ref<TurntableItem> slot =
          VTRefDataBaseExtension::Instantiate<TurntableItem>(*table, place, SlotTemplate);
      if (!slot) continue;
      slot->Object().SetActive(true);
      slot->Init(index, rate);
      items.push_back(slot);
    }
  }
  // Must follow the loop, since SetState finds the result among the new items. The pointer jumps
  // straight to its slot here; the animation belongs to a spin result.
  if (Ref<TurntableItem> result = SetState()) {
    if (Ref<engine::SceneObject> pointer = PointerObject()) {
      pointer->GetTransform().SetLocalEulerAngles({0, 0, SlotAngle(result->Idx)});
      pointer->SetActive(true);
    }
  }
}

Ref<TurntableItem> TurntableView::SlotOf(int index) const {
  for (const Ref<TurntableItem>& item : items) {
    if (item && item->Idx == index) return item;
  }
  return nullptr;
}

Ref<engine::SceneObject> TurntableView::PointerObject() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(Pointer) ? table->GetEngineElementSceneObject(Pointer) : nullptr;
}

void TurntableView::Rest(engine::Transform& highlight, engine::Transform* place) {
  if (place) core::TransformExtension::Default(highlight, place, true);
}

// Draws the latest answer and returns the slot it names, or null when no slot has that index;
// callers use the null to tell that there is nothing to point at. A slot with rate 0 is still
// returned and highlighted, but gets the no-rate text and a hidden rate part.
Ref<TurntableItem> TurntableView::SetState() {
  const Ptr<messages::TurntableResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return nullptr;
  Ref<TurntableItem> result = SlotOf(reply->Resualt());
  const bool rated = result && result->Rate > 0;
  VTRefDataExtension::SetText(*table, ResultLabel,
                              rated ? ConstFormat(kRateFormat, result->Rate)
                                    : app::ConstDict::Instance()->Get(kNoRateText));
  if (result && table->Exist(Highlight)) {
    // The slot's parent is the place it was created under, so the highlight moves to the place and
    // not into the slot, which Build may destroy.
    Rest(*table->GetEngineElementTransform(Highlight), result->Object().GetTransform().Parent());
  }
  VTRefDataBaseExtension::SetVisible(*table, RatePart, rated);
  VTRefDataExtension::SetText(*table, SpinsLabel,
                              app::ConstDict::Instance()->Get(kSpinsPrefix) +
                                  ConstFormat(kSpinsFormat, reply->Times(), reply->MaxTimes()));
  // This also lifts the lock that Spin put on the button, provided at least one spin is left.
  VTRefDataExtension::SetEventTrigger(
      *table, SpinButton,
      reply->Times() < 1 ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  return result;
}

void TurntableView::ShowResult(const messages::TurntableResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> pointer = PointerObject();
  // A result below 1 means no turn. If no slot carries that index either, the pointer is hidden
  // and turned to the top, and the highlight goes to its resting place.
  if (reply.Resualt() < 1) {
    if (SetState()) return;
    if (pointer) {
      pointer->SetActive(false);
      pointer->GetTransform().SetLocalEulerAngles({0, 0, 0});
    }
    if (table->Exist(Highlight) && table->Exist(HighlightRest)) {
      Rest(*table->GetEngineElementTransform(Highlight),
           table->GetEngineElementTransform(HighlightRest));
    }
    return;
  }
  if (!pointer) return;
  // SetState is not called on this path until the turning ends, so the texts do not give the
  // result away early.
  pointer->SetActive(true);
  const glm::vec3 now = pointer->GetTransform().LocalEulerAngles();
  const float x = Wrapped(now.x), y = Wrapped(now.y), z = Wrapped(now.z);
  // At rest at the top the first stage is a whole turn; elsewhere it goes back to the top.
  const float z1 = Approximately(z, 0) ? -kFullTurn : -z;
  PointAnimation(*pointer, x, y, z1, 1, kTurnSeconds, Bind(this, &TurntableView::SecondStage));
}

void TurntableView::SecondStage() {
  const Ptr<messages::TurntableResponse>& reply = VTThriftData();
  Ref<engine::SceneObject> pointer = PointerObject();
  Ref<TurntableItem> result = reply ? SlotOf(reply->Resualt()) : nullptr;
  // A result the wheel has no slot for ends the turn here; the spin button comes back as the
  // spins left allow.
  if (!result || !pointer) {
    SetState();
    return;
  }
  // The result was looked up afresh above, so an answer that arrived during the first stage is the
  // one aimed at.
  const glm::vec3 now = pointer->GetTransform().LocalEulerAngles();
  const float angle = SlotAngle(result->Idx);
  // A target at the top would be no movement for a pointer already there, so it is written as
  // -360, a whole turn that ends in the same position.
  const float z2 = Approximately(angle, 0) ? -kFullTurn : angle;
  PointAnimation(*pointer, Wrapped(now.x), Wrapped(now.y), z2, 1, kTurnSeconds,
                 Bind(this, &TurntableView::OnTurned));
}

void TurntableView::OnTurned() {
  SetState();
}

// Turns the pointer to the given angles and then calls onFinish. With turns above 1 the end
// handler starts the same turn again with the reduced count; both stages pass 1, so the count
// drops to 0 and onFinish follows directly.
void TurntableView::PointAnimation(engine::SceneObject& pointer, float x, float y, float z,
                                   int turns, float duration, Callback<void()> onFinish) {
  target_ = {x, y, z};
  turnsLeft_ = turns;
  afterTurn_ = std::move(onFinish);
  Ref<ui::TweenRotation> tween = ui::UITweener::Begin<ui::TweenRotation>(pointer, duration);
  if (!tween) return;
  // A turn starts from the angles as the wheel reads them, 0 up to 360, so a pointer resting
  // past the top goes the long way round.
  const glm::vec3 now = pointer.GetTransform().LocalEulerAngles();
  tween->from = {Wrapped(now.x), Wrapped(now.y), Wrapped(now.z)};
  tween->to = target_;
  tween->style = ui::UITweener::Style::Once;
  // If Begin hands back the tween of the stage before, its old end handler must not run again with
  // this one.
  tween->RemoveAllOnFinished();
  Ref<engine::SceneObject> moved(&pointer);
  tween->AddOnFinished(Bind(this, [this, moved, duration] {
    if (!moved) return;
    glm::vec3 end = target_;
    // A whole turn ends at -360; storing 0 leaves a plain angle for the next stage to read.
    if (Approximately(end.z, -kFullTurn)) end.z = 0;
    // Set before the next step is called, because SecondStage starts from the angles it reads off
    // the pointer.
    moved->GetTransform().SetLocalEulerAngles(end);
    if (--turnsLeft_ > 0) {
      return PointAnimation(*moved, target_.x, target_.y, target_.z, turnsLeft_, duration,
                            afterTurn_);
    }
    // Called through a copy, since SecondStage starts another turn and that replaces afterTurn_
    // while the call is still running.
    if (Callback<void()> next = afterTurn_) next();
  }));
  tween->ResetToBeginning();
  tween->PlayForward();
}

void TurntableView::OnFunction(int key) {
  switch (key) {
    case SpinKey: return Spin();
    case GotoKey: {
      const std::string command = app::ConstDict::Instance()->Get(kGotoCommand);
      if (auto screens = ui::Service<ui::IScreenManager>(); screens && !command.empty()) {
        screens->Goto(command, nullptr);
      }
      return;
    }
    default: break;
  }
}

void TurntableView::Spin() {
  const Ptr<messages::TurntableResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  // The rate of the result now held decides. With a rate of 1 or more the player is asked first
  // and shown that rate; with 0, or an index that is not in the map, the spin is sent straight
  // away.
  auto found = indexs.find(reply->Resualt());
  const int rate = found != indexs.end() ? found->second : 0;
  if (rate < 1) {
    net::RequestFactory::SendTurntableRequest(kSpin);
  } else {
    auto question = MakePtr<messages::ConfirmmationResponse>();
    question->SetContent(ConstFormat(kConfirmFormat, rate));
    question->SetIschecked(false);
    resources::DialogMgr::Instance()->OpenConfirmmationDialog(
        question, Bind(this, &TurntableView::OnSpinAnswered));
  }
  // No second spin while this one is on its way.
  VTRefDataExtension::SetEventTrigger(*table, SpinButton, VTUITriggerState::ShowButDisable);
}

// Declining has to release the button here, because no answer will come to do it. After a yes it
// stays locked until SetState runs for the server's answer.
void TurntableView::OnSpinAnswered(bool yes) {
  if (yes) return net::RequestFactory::SendTurntableRequest(kSpin);
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetEventTrigger(*table, SpinButton, VTUITriggerState::Normal);
  }
}

void TurntableView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TurntableItem>();
  registry.Register<TurntableView>(ui::DescribeScreen<TurntableView>);
}

}  // namespace vt::welfare
