/*
 * Turns the server's lottery answers into a spinning pointer and a rolled number. An opening
 * answer fills the wheel's slots, fixes the angle between them and picks the layout for the
 * current stage. The spin key marks the next draw answer as the wheel's, so DrawAnswer starts the
 * pointer; without that mark the answer's number is shown instead. The pointer runs as a chain,
 * PlayAnimation, SecondTurn and OnSpun, where PointAnimation's finish callback starts the next
 * step. The lap fields hold one turn at a time, and an opening answer must have set _angle before
 * a spin can aim.
 */
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/activity/treasure_chest.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using messages::DrawResourceResponse;
using ui::VTRefDataExtension;

// Stepping by 111 up to 999 gives the nine numbers 111, 222 and so on to 999; zero is not among
// them.
constexpr int32_t kSameDigitsStep = 111;
constexpr int32_t kSameDigitsTop = 999;

// Nearly equal, as the pointer's angles come back from the tween.
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.00036 near 360, while the tiny floor still
  // lets two zeros match: with a tolerance of zero the strict comparison below would fail.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
  return std::fabs(a - b) < tolerance;
}

}  // namespace

void CaptureMengHuoLotteryDrawItem::Init(const Ptr<DrawResourceResponse>& record) {
  Resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (table && record) {
    VTRefDataBaseExtension::SetVisible(*table, PrizeMark, record->State() == kPrizeState);
  }
  if (record && record->__isset.resource && record->Resource()) {
    ShowResource(record->Resource(), kCellScale, true);
  }
  ActiveDragScroll(false);
}

void CaptureMengHuoLotteryDrawView::SendDraw() {
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(Draw, 0, 0, 0, 0, nullptr, 0);
}

void CaptureMengHuoLotteryDrawView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SpinKey:
      if (!_costSatisfied) return HintNoCost();
      ShowParts({}, {CostMount, SpinStage});
      // Must be set before the draw starts, since DrawAnswer uses it to tell a wheel answer from a
      // number answer; the roll key does not set it.
      _serverFromItem = true;
      return StartDraw();
    case RollKey: return Roll();
    case FinishKey: return Finish();
    default: return;
  }
}

void CaptureMengHuoLotteryDrawView::_OnInit() {
  const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer = VTThriftData();
  if (!answer) return;
  if (_sameNumbers.empty()) {
    for (int32_t n = kSameDigitsStep; n <= kSameDigitsTop; n += kSameDigitsStep) {
      _sameNumbers.insert(n);
    }
  }
  const Ptr<messages::CaptureMengHuoDrawInfo> draw = answer->DrawInfo();
  if (!draw) return;
  switch (answer->ReqType()) {
    case OpenLottery: return OpenAnswer(*draw);
    case Draw: return DrawAnswer(*draw);
    default: return;
  }
}

void CaptureMengHuoLotteryDrawView::OpenAnswer(const messages::CaptureMengHuoDrawInfo& draw) {
  _sendRequest = false;
  const auto& slots = draw.ItemResource();
  if (!draw.__isset.itemResource || !slots) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A wheel without slots has no angle to turn by; the pointer keeps the last one.
  if (!slots.Empty()) _angle = -kFullTurn / static_cast<float>(slots.Count());
  for (const Ptr<DrawResourceResponse>& slot : slots) {
    if (!slot || slot->State() != kPrizeState) continue;
    // Slot ids count from 1 and the wheel's places from 0. With 8 slots the step is -45 degrees,
    // so id 3 gives index 2 and the pointer rests at -90.
    _index = slot->Id() - 1;
    if (Ref<engine::SceneObject> pointer = PointerObject()) {
      pointer->GetTransform().SetLocalEulerAngles(
          glm::vec3(0, 0, _angle * static_cast<float>(_index)));
    }
    break;
  }
  if (table->Exist(Pointer)) VTRefDataExtension::SetAlpha(*table, Pointer, 1);
  VTRefDataExtension::UpdateListContinueRef<CaptureMengHuoLotteryDrawItem,
                                            Ptr<DrawResourceResponse>>(
      *this, SlotHolder, SlotTemplate, chessGameLotteryDrawItems, slots,
      [](CaptureMengHuoLotteryDrawItem& item, const Ptr<DrawResourceResponse>& record) {
        // A new slot is a clone of the hidden template.
        item.Object().SetActive(true);
        item.Init(record);
      },
      [self = Ref<CaptureMengHuoLotteryDrawView>(this)] {
        // The layout waits until the slots are filled, because SetLayout looks for the prize in
        // their records. The answer is read again here, as a newer one may have replaced it by
        // then.
        if (!self) return;
        const auto& now = self->VTThriftData();
        if (now && now->DrawInfo()) self->SetLayout(now->DrawInfo()->Draw_type());
      });
  BuildCost(draw.UseResource());
}

void CaptureMengHuoLotteryDrawView::DrawAnswer(const messages::CaptureMengHuoDrawInfo& draw) {
  _sendRequest = false;
  if (_serverFromItem) {
    // The mark serves one answer: it is cleared before the checks below, so an answer without a
    // prize can't leave the next number draw taken for a spin.
    _serverFromItem = false;
    if (!draw.__isset.itemResource || !draw.ItemResource()) return;
    for (const Ptr<DrawResourceResponse>& slot : draw.ItemResource()) {
      if (!slot || slot->State() != kPrizeState) continue;
      // The prize part is filled before the pointer moves; OnSpun brings it into view once the
      // turn has ended.
      ShowPrize(slot->Resource());
      PlayAnimation(slot->Id());
      return;
    }
    return;
  }
  if (draw.__isset.num) SetLotteryNum(draw.Num(), true);
}

Ptr<DrawResourceResponse> CaptureMengHuoLotteryDrawView::FirstPrize() const {
  for (const Ref<CaptureMengHuoLotteryDrawItem>& slot : chessGameLotteryDrawItems) {
    // A switched-off slot may still hold an older record, so only active ones count.
    if (slot && slot->Object().ActiveSelf() && slot->Resp && slot->Resp->State() == kPrizeState) {
      return slot->Resp;
    }
  }
  return nullptr;
}

void CaptureMengHuoLotteryDrawView::ShowPrizeOfWheel() {
  if (Ptr<DrawResourceResponse> prize = FirstPrize()) ShowPrize(prize->Resource());
}

void CaptureMengHuoLotteryDrawView::SetLayout(int32_t drawType) {
  switch (drawType) {
    case SpinDraw: return ShowParts({CostMount, SpinStage}, {PrizePart, PickStage});
    case PrizeDrawn:
      ShowParts({PrizePart, RollStage}, {CostMount, SpinStage, PickStage, FinishStage});
      return ShowPrizeOfWheel();
    case NumberDrawn: {
      ShowParts({PrizePart, FinishStage}, {CostMount, SpinStage, PickStage, RollStage});
      const auto& answer = VTThriftData();
      if (answer && answer->DrawInfo()) SetLotteryNum(answer->DrawInfo()->Num(), false);
      return ShowPrizeOfWheel();
    }
    default:
      // Any other draw type means picking, unless the wheel already shows a prize; then the parts
      // and colliders stay as they are.
      if (FirstPrize()) return;
      ShowParts({PickStage}, {PrizePart, CostMount, SpinStage});
      for (const Ref<CaptureMengHuoLotteryDrawItem>& slot : chessGameLotteryDrawItems) {
        if (slot) slot->ActiveCollider(true);
      }
      return;
  }
}

Ref<engine::SceneObject> CaptureMengHuoLotteryDrawView::PointerObject() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Pointer)) return nullptr;
  return Ref<engine::SceneObject>(table->GetEngineElementSceneObject(Pointer));
}

void CaptureMengHuoLotteryDrawView::PlayAnimation(int32_t prizeId) {
  Ref<engine::SceneObject> pointer = PointerObject();
  if (!pointer) return;
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetAlpha(*table, Pointer, 1);
  const float z = pointer->GetTransform().LocalEulerAngles().z;
  spinning = true;
  // The opening lap goes to the negated angle, for instance from 90 to -90. From zero that would
  // be no movement at all, so a full turn is made instead.
  PointAnimation(Approximately(z, 0) ? -kFullTurn : -z, 1,
                 Bind(this, [this, prizeId] { SecondTurn(prizeId); }));
}

void CaptureMengHuoLotteryDrawView::SecondTurn(int32_t prizeId) {
  Ref<CaptureMengHuoLotteryDrawItem> prize;
  for (const Ref<CaptureMengHuoLotteryDrawItem>& slot : chessGameLotteryDrawItems) {
    if (slot && slot->Resp && slot->Resp->Id() == prizeId) {
      prize = slot;
      break;
    }
  }
  if (!prize) {
    // Without a slot for the drawn id the spin ends here, so Spinning doesn't stay true.
    spinning = false;
    return;
  }
  const int laps = app::Utils::GetRand(kMinLaps, kMaxLaps);
  _index = prizeId - 1;
  const float target = _angle * static_cast<float>(_index);
  // The first slot has index 0 and so a target of zero; -360 makes the pointer travel before it
  // stops there. With 8 slots, id 4 gives 3 * -45 = -135.
  PointAnimation(target == 0 ? -kFullTurn : target, laps,
                 Bind(this, [this, prizeId] { OnSpun(prizeId); }));
}

void CaptureMengHuoLotteryDrawView::OnSpun(int32_t prizeId) {
  spinning = false;
  for (const Ref<CaptureMengHuoLotteryDrawItem>& slot : chessGameLotteryDrawItems) {
    if (slot && slot->Resp && slot->Resp->Id() == prizeId) {
      slot->EnableAniComp(board::BoardLotteryItem::PrizeMark, true);
      break;
    }
  }
  StartCoroutineWaitForSeconds(kPrizeRevealDelay,
                               [this] { ShowParts({PrizePart}, {FinishStage, PickStage}); });
}

void CaptureMengHuoLotteryDrawView::PointAnimation(float targetZ, int laps,
                                                   Callback<void()> onFinish) {
  Ref<engine::SceneObject> pointer = PointerObject();
  if (!pointer) return;
  lapTarget = targetZ;
  lapsLeft = laps;
  afterLaps = std::move(onFinish);
  const glm::vec3 from = pointer->GetTransform().LocalEulerAngles();
  Ref<ui::TweenRotation> tween = ui::UITweener::Begin<ui::TweenRotation>(*pointer, kLapSeconds);
  if (!tween) return;
  tween->from = from;
  tween->to = glm::vec3(from.x, from.y, targetZ);
  tween->style = ui::UITweener::Style::Once;
  // Drops earlier finish callbacks, so that a lap reports only its own end if the tween has been
  // used before.
  tween->RemoveAllOnFinished();
  tween->AddOnFinished(Bind(this, [this, pointer] {
    if (!pointer) return;
    glm::vec3 end = pointer->GetTransform().LocalEulerAngles();
    // A full turn is stored as 0, the same direction as -360, so that a further lap again has the
    // whole way to go.
    end.z = Approximately(lapTarget, -kFullTurn) ? 0 : lapTarget;
    pointer->GetTransform().SetLocalEulerAngles(end);
    if (--lapsLeft > 0) return PointAnimation(lapTarget, lapsLeft, afterLaps);
    // Called through a copy: SecondTurn runs from here and starts PointAnimation, which overwrites
    // afterLaps while the old callback is still running.
    if (Callback<void()> next = afterLaps) next();
  }));
  tween->ResetToBeginning();
  tween->PlayForward();
}

void CaptureMengHuoLotteryDrawView::OnNumberRolled() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UITweener> tween = table->GetEngineElement<ui::UITweener>(NumberScaleTween)) {
    tween->SetEnabled(true);
  }
  const auto& answer = VTThriftData();
  const int32_t num = answer && answer->DrawInfo() ? answer->DrawInfo()->Num() : 0;
  if (_sameNumbers.count(num) != 0 && table->Exist(SameNumberEffect)) {
    VTRefDataExtension::StartAnimation(*table, SameNumberEffect, true, true);
  }
}

void CaptureMengHuoLotteryDrawView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoLotteryDrawItem>();
  registry.Register<CaptureMengHuoLotteryDrawView>(
      ui::DescribeScreen<CaptureMengHuoLotteryDrawView>);
}

}  // namespace vt::campaign
