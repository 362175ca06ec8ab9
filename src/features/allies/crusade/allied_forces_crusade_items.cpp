/*
 * Drives the parts of the crusade screen: progress rewards, place tags, the panel that sends the
 * generals, and the ranking rows. Rewards and rows keep the server's record and write to it, so
 * later key presses and ticks read the changed values. A row has two clocks: TickTime takes a
 * second off and adds that second's kills to the record, while CalculateData eases the bar and the
 * number towards the record between ticks. The row reports its rank, kills and time through
 * callbacks. Elements are mostly looked up before use, so a layout may lack some of them.
 */
#include "features/allies/crusade/allied_forces_crusade_items.h"

#include <algorithm>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "net/request_factory.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::HunsProgressAward;
using messages::HunsRanking;
using ui::VTRefDataExtension;

constexpr glm::vec4 kOwnName{0, 1, 0, 1};
constexpr glm::vec4 kOtherName{1, 1, 1, 1};
// The smallest bar movement that counts: below it the bar is not written, and a row whose
// countdown is over stops aligning.
constexpr float kFloatTolerance = 1e-5f;

// Skips an element the layout doesn't have, as Say does for texts.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

}  // namespace

// A progress reward. -----------------------------------------------------------------------

void AlliedForcesCrusadeAwardItem::Init(const Ptr<HunsProgressAward>& award) {
  Resp = award;
  Ref<core::IVTRefData> table = RefData();
  if (!award || !table) return;
  if (table->Exist(Icon)) VTRefDataExtension::SetSpriteName(*table, Icon, award->Icon());
  Say(*table, ThresholdLabel,
      app::Utils::GetValString(award->ProgressNum(), AlliedForcesCrusadeView::kCompactFrom) +
          app::ConstDict::Instance()->Get(AlliedForcesCrusadeView::kKillsUnitText));
  // The state goes through the same method that a later change uses, so marks, light and record
  // agree in both cases.
  SetAwardState(award->State());
}

void AlliedForcesCrusadeAwardItem::SetAwardState(int8_t state) {
  // Written back to the record, because _OnFunction decides by the record's state: after a change
  // to claimed, the next press previews and doesn't claim again.
  if (Resp) Resp->SetState(state);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(ClaimableAnimation)) {
    // The light shows only round a reward that can be claimed, whatever its stopped beat left.
    Visible(*table, ClaimableAnimation, state == AlliedForcesCrusadeView::Claimable);
    if (state == AlliedForcesCrusadeView::Claimable) {
      VTRefDataExtension::StartAnimation(*table, ClaimableAnimation, true, true);
    } else {
      VTRefDataExtension::StopAnimation(*table, ClaimableAnimation);
    }
  }
  // The mark takes the threshold's place: both shown, the two texts lie one on the other.
  const bool claimed = state == AlliedForcesCrusadeView::Claimed;
  Visible(*table, ClaimedMark, claimed);
  Visible(*table, ThresholdLabel, !claimed);
}

void AlliedForcesCrusadeAwardItem::_OnFunction(int) {
  // Any key of the item acts, whatever its number. Without an award list neither the claim nor the
  // preview runs.
  if (!Resp || !Resp->AwardList()) return;
  if (Resp->State() == AlliedForcesCrusadeView::Claimable)
    return net::RequestFactory::SendVTQ_HunsRequest(AlliedForcesCrusadeView::ClaimStage,
                                                    Resp->Id());
  ui::AwardReview::Review(Resp->AwardList(), "");
}

// A place tag. -----------------------------------------------------------------------------

void AlliedForcesCrusadeRankTagItem::Init(int32_t num) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The last medal place is included; the place after it gets its number as text.
  const bool medal = num <= kMedalPlaces;
  Visible(*table, MedalSprite, medal);
  Visible(*table, NumberLabel, !medal);
  if (!medal) return Say(*table, NumberLabel, std::to_string(num));
  if (table->Exist(MedalSprite))
    VTRefDataExtension::SetSpriteName(
        *table, MedalSprite,
        app::ConstDict::Instance()->GetI32DictValue(AlliedForcesCrusadeView::kMedals, num, 0));
}

// The general panel. -----------------------------------------------------------------------

void AlliedForcesCrusadeGeneralPanel::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(kOpenAnimation))
    VTRefDataExtension::StartAnimation(*table, kOpenAnimation, false, true);
  // With a grid in the table the panel fills at once; without one the filling waits for _OnStart.
  // The flag carries that choice, so that one opening doesn't fill the panel twice.
  fillOnStart_ = !table->Exist(GeneralGrid);
  if (!fillOnStart_) ShowGenerals();
}

void AlliedForcesCrusadeGeneralPanel::_OnStart() {
  if (fillOnStart_) ShowGenerals();
  fillOnStart_ = false;
}

void AlliedForcesCrusadeGeneralPanel::ShowGenerals() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The cells add to this sum as they are filled, so it starts from 0 on every filling; otherwise
  // a second one would add to the first.
  totalPower = 0;
  using General = Ptr<messages::VTQ_GeneralResponse>;
  List<General> generals = state::GeneralMgr::Instance()->GetGenerals();
  engine::Transform* grid =
      table->Exist(GeneralGrid) ? table->GetEngineElementTransform(GeneralGrid) : nullptr;
  // A missing list of generals is passed on as an empty one, so the update below always gets a
  // real list.
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, General>(
      *this, GeneralGrid, kGeneralCell, VTRefDataExtension::kUIComponentResType, cells,
      generals ? generals : List<General>::Make(),
      [this, grid](ui::VTGeneralIconItem& cell, const General& general) {
        // A pooled card arrives unparented; it joins the grid before the grid lays it out.
        if (grid) core::TransformExtension::Default(cell.GetTransform(), grid, true);
        cell.Object().SetActive(true);
        cell.SetGeneral(general, false);
        if (Ref<core::IVTRefData> parts = cell.RefData(); parts && parts->Exist(kCellBadge)) {
          VTRefDataExtension::SetSpriteName(*parts, kCellBadge, kCellBadgeSprite);
          VTRefDataBaseExtension::SetVisible(*parts, kCellBadge, true);
        }
        // The label is written again after each card. With powers 1000 and 2500 the sum is first
        // 1000, then 3500, so the label is right after the last card without a separate final
        // step.
        if (general) totalPower += general->General_fighting_capacity_long();
        if (Ref<core::IVTRefData> own = RefData())
          Say(*own, PowerLabel,
              app::Utils::GetValString(totalPower, AlliedForcesCrusadeView::kCompactFrom));
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData(); own && own->Exist(GeneralGrid))
          VTRefDataExtension::Reposition(*own, GeneralGrid, true, true);
      },
      false);
}

void AlliedForcesCrusadeGeneralPanel::_OnFunction(int keyEvent) {
  if (keyEvent != SendKey) return;
  // The request goes out at once and doesn't wait for the closing animation.
  net::RequestFactory::SendVTQ_HunsRequest(AlliedForcesCrusadeView::SendGenerals, 0);
  auto close =
      Bind(this, [this] { Object().Scene().Destroy(Ref<engine::SceneObject>(&Object())); });
  Ref<core::IVTRefData> table = RefData();
  // Where there is no closing animation, nothing would call close later, so it is called here.
  if (!table || !table->Exist(kCloseAnimation)) return close();
  VTRefDataExtension::StartAnimation(*table, kCloseAnimation, false, true, close);
}

// A ranking row. ---------------------------------------------------------------------------

void AlliedForcesCrusadeRankItem::_OnAwake() {
  // Starts the bar empty, so that the first pull raises it from there and not from the layout's
  // value.
  if (Ref<ui::UIProgressBar> bar = Bar()) bar->SetValue(0.0f);
}

void AlliedForcesCrusadeRankItem::Init(const Ptr<HunsRanking>& record) {
  Resp = record;
  if (!record) return;
  // With time left, the record is moved one second ahead and the row counts towards it: 100 kills
  // and 10 a second show 100 with a target of 110. This changes the record, so a second Init with
  // the same one would add the kills again.
  if (record->Countdown() >= 1) {
    // The next second's kills become the target the row counts towards.
    _currentNum = static_cast<float>(record->Num_long());
    record->SetNum_long(record->Num_long() + record->KillNum_long());
  } else {
    _currentNum = static_cast<float>(record->Num_long());
  }
  // Calls OnRank as well, even without a table; a listener must be set before Init to hear the
  // first rank.
  SetRank(record->Rank());
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Say(*table, NameLabel, record->Name().Str());
  if (table->Exist(NameLabel))
    VTRefDataExtension::SetColor(
        *table, NameLabel,
        record->User_id() == app::VTUserInfo::GameUserId ? kOwnName : kOtherName);
  ShowCount(static_cast<int64_t>(_currentNum));
}

void AlliedForcesCrusadeRankItem::SetRank(int32_t rank) {
  if (Resp) Resp->SetRank(rank);
  if (OnRank) OnRank(rank);
}

// Also lets a row whose countdown is over move its bar again, until it fits the new scale.
void AlliedForcesCrusadeRankItem::SetScale(int64_t scale) {
  _alignScale = true;
  _scaleNum = scale;
}

void AlliedForcesCrusadeRankItem::SetSoldierColor(const glm::vec4& colour) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIProgressBar> bar = table && table->Exist(KillBar)
                                   ? table->GetEngineElement<ui::UIProgressBar>(KillBar)
                                   : nullptr;
  if (bar && bar->mFG) bar->mFG->SetColor(colour);
}

// Keeps the bar once found, as it is asked for every frame; until then each call looks again.
Ref<ui::UIProgressBar> AlliedForcesCrusadeRankItem::Bar() {
  if (bar_) return bar_;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(KillBar)) bar_ = table->GetEngineElement<ui::UIProgressBar>(KillBar);
  return bar_;
}

float AlliedForcesCrusadeRankItem::BarValue() {
  Ref<ui::UIProgressBar> bar = Bar();
  return bar ? bar->value() : 0;
}

// Moves the bar part of the way to the row's share of the scale and returns how far it went, 0
// when there is no bar or record.
float AlliedForcesCrusadeRankItem::PullBar(float dt) {
  Ref<ui::UIProgressBar> bar = Bar();
  if (!bar || !Resp) return 0;
  const float v = bar->value();
  // With no kills in sight the scale is 0: the bar rests at its floor rather than divide by it.
  const float target = _scaleNum > 0 ? static_cast<float>(static_cast<double>(Resp->Num_long()) /
                                                          static_cast<double>(_scaleNum))
                                     : 0.0f;
  // The share of the way is held between 0 and 1, so a long frame can't overshoot. With 300 kills
  // on a scale of 600 the target is 0.5; from 0.1 and a share of 0.25 the bar goes to 0.2 and 0.1
  // is returned, provided that kBarFloor is lower.
  const float moved = std::max(kBarFloor, v + (target - v) * std::clamp(kBarPull * dt, 0.0f, 1.0f));
  // The step above already eases the bar frame by frame; a tween begun anew every frame would
  // never leave its start. A bar that would not visibly move is left alone.
  if (std::fabs(moved - v) > kFloatTolerance) bar->SetValue(moved);
  return moved - v;
}

void AlliedForcesCrusadeRankItem::CalculateData(float dt) {
  if (!Resp) return;
  // While time is left, both bar and number follow the record in each call. Afterwards only the
  // bar moves, and only as long as it is still aligning.
  if (Resp->Countdown() > 0) {
    PullBar(dt);
    const auto kills = static_cast<float>(Resp->Num_long());
    _currentNum = kills;
    // A shown number of 0 means that counting hasn't begun, and it jumps straight to the kills.
    // After that it covers a share dt of the gap: from 100 towards 200 with dt 0.1 it becomes 110.
    _showCurrentNum = _showCurrentNum == 0 ? kills
                                           : _showCurrentNum + (kills - _showCurrentNum) *
                                                                   std::clamp(dt, 0.0f, 1.0f);
    const auto shown = static_cast<int64_t>(_showCurrentNum);
    ShowCount(shown);
    if (OnKillNum) OnKillNum(shown);
    return;
  }
  if (!_alignScale) return;
  // Read before PullBar changes it. Aligning ends when the step is too small to matter or when the
  // bar was already full.
  const float old = BarValue();
  const float change = PullBar(dt);
  if (std::fabs(change) <= kFloatTolerance || old >= 1) _alignScale = false;
}

void AlliedForcesCrusadeRankItem::TickTime() {
  if (!Resp) return;
  Resp->SetCountdown(Resp->Countdown() - 1);
  // Init has already added one second's kills, so the last tick adds none: from 100 with 10 a
  // second and 2 seconds left, Init makes it 110, the first tick 120, and the second ends the
  // count at 120.
  if (Resp->Countdown() > 0) {
    Resp->SetNum_long(Resp->Num_long() + Resp->KillNum_long());
  } else if (Resp->Countdown() == 0) {
    // Puts the exact total in place of the eased number, which may still lag behind it.
    _currentNum = static_cast<float>(Resp->Num_long());
    ShowCount(Resp->Num_long());
    if (OnKillNum) OnKillNum(Resp->Num_long());
  }
  // Called on every tick, also below 0, where neither branch above changes the kills.
  if (OnTime) OnTime(Resp->Countdown(), Resp->FightNum());
}

void AlliedForcesCrusadeRankItem::ShowCount(int64_t count) {
  // CalculateData comes here on each pass while time is left; the label is written only when the
  // whole number has changed.
  if (count == shownCount_) return;
  shownCount_ = count;
  if (Ref<core::IVTRefData> table = RefData()) Say(*table, KillLabel, std::to_string(count));
}

// Registers the four parts without any method names: none of them starts a repeating call by name
// here.
void DescribeCrusadeItems(engine::ComponentRegistry& registry) {
  registry.Register<AlliedForcesCrusadeAwardItem>(
      [](engine::ComponentDescriber<AlliedForcesCrusadeAwardItem>&) {});
  registry.Register<AlliedForcesCrusadeRankTagItem>(
      [](engine::ComponentDescriber<AlliedForcesCrusadeRankTagItem>&) {});
  registry.Register<AlliedForcesCrusadeGeneralPanel>(
      [](engine::ComponentDescriber<AlliedForcesCrusadeGeneralPanel>&) {});
  registry.Register<AlliedForcesCrusadeRankItem>(
      [](engine::ComponentDescriber<AlliedForcesCrusadeRankItem>&) {});
}

}  // namespace vt::allies
