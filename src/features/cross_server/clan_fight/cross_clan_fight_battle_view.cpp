/*
 * Shows one contested point and keeps it moving between server updates. SetData enters the point,
 * and OnUpdatePoint takes later snapshots of the same point; _OnInit then copies the occupation
 * values, derives the gain per second and redraws troops and monster. OnUpdate, called by the
 * second updater, advances those copies until the next snapshot replaces them. What _OnAwake
 * registers or holds is given back in _OnDestroy.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

namespace Events = app::GameEventConst;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Troops = List<Ptr<messages::TroopsResponse>>;

// A share of 0.256 becomes "25.60%". Zero, negative and not-a-number shares all fail the
// comparison and print as "0.00%".
std::string Percent(float share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", share > 0 ? static_cast<double>(share) * 100.0 : 0.0);
  return text;
}

// The sum is divided once at the end, so fractions of single troops are not lost: values 7 and 8
// give 15 / 5 = 3, where dividing each first would give 2. A null list or null troop adds nothing.
int32_t GainOf(const Troops& troops) {
  int32_t sum = 0;
  if (troops) {
    for (const auto& troop : troops) sum += troop ? troop->OccupyValue() : 0;
  }
  return sum / CrossClanFightBattleView::kGainDivisor;
}

// Compares by the attack or the defence value, lower first. Values are compared and not
// subtracted, so large ones cannot overflow. A row without a troop item counts as equal to its
// neighbour.
int SortBy(engine::Transform& a, engine::Transform& b, bool attack) {
  auto left = a.Object().GetComponent<CrossClanFightTroopItem>();
  auto right = b.Object().GetComponent<CrossClanFightTroopItem>();
  if (!left || !right) return 0;
  const int32_t l = attack ? left->GetAttackSortValue() : left->GetDefendSortValue();
  const int32_t r = attack ? right->GetAttackSortValue() : right->GetDefendSortValue();
  return l == r ? 0 : (l < r ? -1 : 1);
}

}  // namespace

// Starting and stopping share one event table, so an event added here is also dropped again on
// destroy.
void CrossClanFightBattleView::Listen(bool listen) {
  clan_fight::ListenToEvents<CrossClanFightBattleView>(
      *this, {{Events::CrossClanFight_Update_Point, &CrossClanFightBattleView::OnUpdatePoint}},
      listen);
}

void CrossClanFightBattleView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The updater, the chat and the events are set up before the table is checked, since _OnDestroy
  // undoes them whether or not a table was there.
  app::SecondUpdater::Register(Bind(this, &CrossClanFightBattleView::OnUpdate));
  Ref<core::IVTRefData> table = RefData();
  HoldMiniChat();
  Listen(true);
  if (!table) return;
  VTRefDataExtension::SetCustomSort(
      *table, AttackTable,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) { return SortBy(a, b, true); }),
      false);
  VTRefDataExtension::SetCustomSort(
      *table, DefendTable,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) { return SortBy(a, b, false); }),
      false);
  if (table->Exist(SeparatorItem)) {
    if (auto separator = table->GetEngineElement<CrossClanFightTroopItem>(SeparatorItem)) {
      separator->Style = CrossClanFightTroopStyle::Separator;
    }
  }
}

// The id is stored before the point is entered, because OnUpdatePoint compares incoming points
// with it. A point the controller already holds is shown at once; otherwise the view waits for the
// first update event.
void CrossClanFightBattleView::SetData(int32_t pid) {
  pointId = pid;
  auto ctrl = CrossClanFightCtrl::Instance();
  ctrl->OnEnterBattle(pid);
  if (Ptr<messages::PointResponse> point = ctrl->GetPoint(pid)) SetVTThriftData(point);
}

Ptr<app::OutEventParam> CrossClanFightBattleView::OnUpdatePoint(
    const Ptr<app::InputEventParam>& param) {
  auto point = param ? param->GetParam<Ptr<messages::PointResponse>>(0) : nullptr;
  // Updates for other points are ignored. Id 0 is ruled out separately, as pointId is also 0 until
  // SetData has run.
  if (point && point->Point_id() != 0 && point->Point_id() == pointId) SetVTThriftData(point);
  return nullptr;
}

void CrossClanFightBattleView::_OnInit() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, OccupationPart, point->PointType() != MonsterPoint);
  // The point's texts are the server's, shown as they are.
  VTRefDataExtension::SetText(*table, NameLabel, point->PointName().Str());
  VTRefDataExtension::SetText(*table, DescriptionLabel, point->Description().Str());
  VTRefDataExtension::SetSpriteName(*table, KindIcon,
                                    app::ConstDict::Instance()->GetI32DictValue(
                                        kKindIcons, point->PointType(), kDefaultKindIcon));
  // The server's figures overwrite whatever the view has estimated since the last snapshot, so
  // estimating errors do not pile up.
  attackOccupyValue = point->AttackOccupyValue();
  defendOccupyValue = point->DefendOccupyValue();
  maxOccupyValue = point->MaxOccupyValue();
  // The gains are worked out once per snapshot and reused by each tick until the next one.
  attackAddOccupyValue = GainOf(point->AttackTroopsList());
  defendAddOccupyValue = GainOf(point->DefendTroopsList());
  UpdateOccupyValue();
  UpdateTroopList();
  if (point->PointType() == MonsterPoint) UpdateMonster();
  for (auto* items :
       {&attackerMyItems, &attackerOtherItems, &defenderMyItems, &defenderOtherItems}) {
    // Runs after the troop lists are filled so that new rows are included. It also reaches rows of
    // a group that is now empty, which UpdateTroopList hides without refreshing.
    for (const auto& item : *items) {
      if (item && item->RefData()) {
        VTRefDataBaseExtension::SetVisible(*item->RefData(), CrossClanFightTroopItem::FireMark,
                                           point->FireEffect());
      }
    }
  }
}

void CrossClanFightBattleView::UpdateOccupyValue() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Also keeps the divisions below from dividing by zero.
  if (maxOccupyValue < 1) {
    // A point without a full value shows nothing taken and never moves.
    VTRefDataExtension::SetText(*table, AttackShare, Percent(0));
    VTRefDataExtension::SetText(*table, DefendShare, Percent(0));
    VTRefDataExtension::SetSliderValue(*table, AttackBar, 0);
    VTRefDataExtension::SetSliderValue(*table, DefendBar, 0);
    return;
  }
  // The colours are set once, at the first snapshot with a usable full value: the player's own
  // side gets the own-name colour and the opposing bar the other one.
  if (!isProgressInit) {
    const bool attacker = CrossClanFightCtrl::Instance()->IsAttacker();
    const glm::vec4 mine = app::Utils::GetMineNameColor();
    const glm::vec4 other = app::Utils::GetOtherNameColor();
    SetBarColour(*table, AttackBar, attacker ? mine : other);
    SetBarColour(*table, DefendBar, attacker ? other : mine);
    isProgressInit = true;
  }
  // Both operands become floats first; as integers 30 / 120 would be 0 and not 0.25.
  const float a = static_cast<float>(attackOccupyValue) / static_cast<float>(maxOccupyValue);
  const float d = static_cast<float>(defendOccupyValue) / static_cast<float>(maxOccupyValue);
  VTRefDataExtension::SetText(*table, AttackShare, Percent(a));
  VTRefDataExtension::SetText(*table, DefendShare, Percent(d));
  VTRefDataExtension::SetSliderValue(*table, AttackBar, a);
  VTRefDataExtension::SetSliderValue(*table, DefendBar, d);
}

// With 60 and 36 held, gains of 10 and 4 and a full value of 100, the sides reach 70 and 40; the
// excess of 10 costs each 5 and leaves 65 and 35. The full value must not be negative, or the
// clamps would have no valid range; OnUpdate calls this only with at least 1.
void CrossClanFightBattleView::Advance(int32_t& attack, int32_t& defend, int32_t attackGain,
                                       int32_t defendGain, int32_t full) {
  // Added in 64 bits, so large values and gains cannot overflow before they are cut back.
  int64_t a = static_cast<int64_t>(attack) + attackGain;
  int64_t d = static_cast<int64_t>(defend) + defendGain;
  if (a + d > full) {
    const int64_t half = (a + d - full) / 2;
    int64_t fromA = half;
    int64_t fromD = half;
    // At 2 against 118 with 100 full, each side should give 10 but the attacker has only 2. The
    // defender takes over the missing 8 and gives 18, which leaves 0 and 100.
    if (a - fromA < 0) {
      fromD += fromA - a;
      fromA = a;
    }
    // The same shift the other way round. It does not follow the first one in the same call: a
    // defender who has taken over the attacker's rest can still pay it, because the total is above
    // the full value.
    if (d - fromD < 0) {
      fromA += fromD - d;
      fromD = d;
    }
    a -= fromA;
    d -= fromD;
  }
  attack = static_cast<int32_t>(std::clamp<int64_t>(a, 0, full));
  defend = static_cast<int32_t>(std::clamp<int64_t>(d, 0, full));
}

void CrossClanFightBattleView::OnUpdate() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  if (!point) return;
  // The countdown comes before the early return below, so it runs on even at a point where the
  // occupation stands still.
  if (point->PointType() == MonsterPoint) UpdateMonsterTime();
  if (maxOccupyValue < 1 || attackAddOccupyValue + defendAddOccupyValue == 0) return;
  // Worked on copies, so the old values are still there to measure the change that floats up. This
  // is the net change and not the gain: a side that goes from 36 to 35 despite a gain of 4 shows
  // -1.
  int32_t a = attackOccupyValue;
  int32_t d = defendOccupyValue;
  Advance(a, d, attackAddOccupyValue, defendAddOccupyValue, maxOccupyValue);
  if (a != attackOccupyValue) FloatChange(AttackGains, a - attackOccupyValue);
  if (d != defendOccupyValue) FloatChange(DefendGains, d - defendOccupyValue);
  attackOccupyValue = a;
  defendOccupyValue = d;
  UpdateOccupyValue();
}

void CrossClanFightBattleView::FloatChange(int parentId, int32_t change) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(parentId)) return;
  // Callers leave out a change of 0, so anything below 1 is a loss. A negative number brings its
  // own minus sign; only the plus has to be added.
  const int templateId = change >= 1 ? GainTemplate : LossTemplate;
  if (!table->Exist(templateId)) return;
  const std::string text = change >= 1 ? Format("+{0}", change) : Format("{0}", change);
  Ref<engine::SceneObject> number = VTRefDataBaseExtension::Instantiate(
      *table, table->GetEngineElementTransform(parentId), templateId);
  if (!number) return;
  number->SetActive(true);
  if (auto label = number->GetComponentInChildren<ui::UILabel>(true)) label->SetText(text);
  // The number floats away and is gone a moment later.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [number] {
                                     // The number may already be gone when the second is over, so
                                     // the reference is tested first.
                                     if (number) number->Scene().Destroy(number);
                                   }),
                              1.0f, this);
}

void CrossClanFightBattleView::UpdateTroopList() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // Null lists become empty ones, so BattleCheck and the counts can use both members without a
  // null test. The view keeps its own copies, apart from the lists in the message.
  attackers = point->AttackTroopsList() ? point->AttackTroopsList().Copy() : Troops::Make();
  defenders = point->DefendTroopsList() ? point->DefendTroopsList().Copy() : Troops::Make();
  // The isPlaying test keeps one check timer running however many snapshots arrive during the same
  // battle. Monster points never show the effect.
  if (!attackers.Empty() && !defenders.Empty() && !isPlaying &&
      point->PointType() != MonsterPoint) {
    isPlaying = true;
    VTRefDataBaseExtension::SetVisible(*table, BattleEffectA, true);
    VTRefDataBaseExtension::SetVisible(*table, BattleEffectB, true);
    // The repeat ends itself through its stop condition once BattleCheck clears isPlaying.
    battleRepeat_ = core::VTTickHelper::Repeat(
        Bind(this, &CrossClanFightBattleView::BattleCheck), 0.0f, kBattleCheckSeconds,
        Bind(this, [this] { return !isPlaying; }), this, nullptr);
  }
  const std::string counts = app::ConstDict::Instance()->Get(kTroopCountText);
  VTRefDataExtension::SetText(*table, AttackersLabel, Format(counts, attackers.Count()));
  VTRefDataExtension::SetText(*table, DefendersLabel, Format(counts, defenders.Count()));
  auto split = [&](const Troops& troops, int own, int separator, int other,
                   std::vector<Ref<CrossClanFightTroopItem>>& ownItems,
                   std::vector<Ref<CrossClanFightTroopItem>>& otherItems) {
    Troops mine = Troops::Make();
    Troops others = Troops::Make();
    // Each side is parted into the player's own troops and the rest, in the order of the server's
    // list.
    for (const auto& troop : troops) {
      if (!troop) continue;
      (CrossClanFightCtrl::IsOwn(*troop) ? mine : others).Add(troop);
    }
    // The separator needs troops above and below it: three own troops and no others show only the
    // own group.
    VTRefDataBaseExtension::SetVisible(*table, separator, !mine.Empty() && !others.Empty());
    VTRefDataBaseExtension::SetVisible(*table, own, !mine.Empty());
    VTRefDataBaseExtension::SetVisible(*table, other, !others.Empty());
    // An empty group is only hidden; its item vector keeps the rows from before.
    if (!mine.Empty()) UpdateTroopItems(own, TroopTemplate, ownItems, mine);
    if (!others.Empty()) UpdateTroopItems(other, TroopTemplate, otherItems, others);
  };
  split(attackers, OwnAttackers, AttackSeparator, OtherAttackers, attackerMyItems,
        attackerOtherItems);
  split(defenders, OwnDefenders, DefendSeparator, OtherDefenders, defenderMyItems,
        defenderOtherItems);
}

// The effect is ended here and not when the list changes, so it lasts until the next check after a
// side has run empty. A side that is refilled before then keeps the effect going without a break.
// Clearing isPlaying also lets UpdateTroopList start a new battle later.
void CrossClanFightBattleView::BattleCheck() {
  if (!attackers.Empty() && !defenders.Empty()) return;
  isPlaying = false;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, BattleEffectA, false);
    VTRefDataBaseExtension::SetVisible(*table, BattleEffectB, false);
  }
}

void CrossClanFightBattleView::UpdateTroopItems(
    int parentId, int childId, std::vector<Ref<CrossClanFightTroopItem>>& fightTroopItems,
    const Troops& responses) {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  // Read once and captured by value, so each row of this filling gets the same fire state.
  const bool burning = point && point->FireEffect();
  VTRefDataExtension::UpdateListRef<CrossClanFightTroopItem, Ptr<messages::TroopsResponse>>(
      *this, parentId, childId, fightTroopItems, responses,
      [burning](CrossClanFightTroopItem& item, const Ptr<messages::TroopsResponse>& troop) {
        // The style is set before the data, so it is already in place when the item receives its
        // troop.
        item.Style = CrossClanFightTroopStyle::Battle;
        item.SetVTThriftData(troop);
        if (item.RefData()) {
          VTRefDataBaseExtension::SetVisible(*item.RefData(), CrossClanFightTroopItem::FireMark,
                                             burning);
        }
      },
      [this] {
        // Called when the list reports that it is done. Both tables are laid out again after a
        // short delay, whichever group was filled, and the view's table is fetched anew because
        // this runs later.
        core::VTTickHelper::Waitfor(
            Bind(this,
                 [this] {
                   if (Ref<core::IVTRefData> t = RefData()) {
                     VTRefDataExtension::Reposition(*t, AttackTable, false, true);
                     VTRefDataExtension::Reposition(*t, DefendTable, false, true);
                   }
                 }),
            kRepositionDelay, this);
      });
}

void CrossClanFightBattleView::UpdateMonster() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, MonsterBlock, true);
  VTRefDataExtension::SetTexture(*table, MonsterPicture, point->ImageId(), kHalfPictureType);
  VTRefDataExtension::SetText(*table, MonsterAwards, point->AwardsDesc().Str());
  // A monster without a maximum gets an empty bar and no division by zero; 300 of 1200 HP fills a
  // quarter.
  VTRefDataExtension::SetSliderValue(
      *table, MonsterHp,
      point->MaxHp() > 0 ? static_cast<float>(point->Hp()) / static_cast<float>(point->MaxHp())
                         : 0.0f);
  VTRefDataExtension::SetText(
      *table, MonsterHpLabel,
      Format(app::ConstDict::Instance()->Get(kHpText), point->Hp(), point->MaxHp()));
  // -1 means that no HP has been seen yet, so opening the view on a wounded monster plays no hit.
  // After that any difference between two snapshots plays the animation once, and an unchanged
  // value plays none.
  if (_hp == -1) {
    _hp = point->Hp();
  } else if (point->Hp() != _hp) {
    VTRefDataExtension::StartAnimation(*table, MonsterHit, false, true);
    _hp = point->Hp();
  }
  UpdateMonsterTime();
}

// Called for each snapshot and again each second, so the text runs down without new data from the
// server.
void CrossClanFightBattleView::UpdateMonsterTime() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // The countdown is a moment on the server's clock in milliseconds, so the rest is measured
  // against the server's time and not the device's. It rounds down: 1999 ms left count as 1
  // second, 999 ms as 0.
  const auto seconds = static_cast<int32_t>(
      (point->MonsterCountDown() - CrossClanFightCtrl::Instance()->ServerTime()) / 1000);
  // Covers a moment already past as well, where the rest is negative. The button opens up here and
  // stays disabled as long as at least one whole second is left.
  if (seconds < 1) {
    VTRefDataBaseExtension::SetVisible(*table, MonsterCountdown, false);
    VTRefDataExtension::SetButtonState(*table, MonsterButton, ui::VTUITriggerState::Normal);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, MonsterCountdown, true);
  VTRefDataExtension::SetText(*table, MonsterCountdown, app::Utils::GetTimeMMSS(seconds));
  VTRefDataExtension::SetButtonState(*table, MonsterButton, ui::VTUITriggerState::ShowButDisable);
}

void CrossClanFightBattleView::_OnDestroy() {
  if (app::SecondUpdater::HasInstance()) {
    // Names the same object and method as the registration in _OnAwake, so that the updater can
    // find the entry to remove.
    app::SecondUpdater::Unregister(Bind(this, &CrossClanFightBattleView::OnUpdate));
  }
  PutMiniChatBack();
  // A pointId of 0 means that SetData never entered a point, so there is none to leave. The
  // controller is asked for first, as it may already be gone when the view closes.
  if (pointId != 0 && CrossClanFightCtrl::HasInstance()) {
    CrossClanFightCtrl::Instance()->OnExitPoint(pointId, 0);
  }
  Listen(false);
  VTSceneViewer::_OnDestroy();
}

void CrossClanFightBattleView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void CrossClanFightBattleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightBattleView>(ui::DescribeScreen<CrossClanFightBattleView>);
}

}  // namespace vt::cross_server
