/*
 * Moves the map's one menu to a point and offers the player's troops there. SetParent is the way
 * in: it places the menu, binds the point's record, has RefreshMenu fill the row and asks the
 * server for the march figures. The row cannot be touched until OnReviewTroopMove hears the
 * answer; from then on a touch reaches StartTroop, which sends the march and hides the menu. Troop
 * events find their items by instance id, while requests name troops by TroopsId. Disabling the
 * menu destroys the row, so each opening builds it again.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_point_menu.h"

#include <string>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "features/clan_fight/map/clan_fight_screen_fit.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::cross_server {
namespace {

namespace Events = app::GameEventConst;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// 25 of 100 gives 0.25; the casts come before the division, which would otherwise give 0. A full
// value of zero or less gives an empty bar. Nothing caps the result, so 120 of 100 gives 1.2.
float Share(int32_t value, int32_t full) {
  return full > 0 && value != 0 ? static_cast<float>(value) / static_cast<float>(full) : 0.0f;
}

}  // namespace

// Starting and stopping share one table of events, so a handler added here is also removed in
// _OnDestroy.
void CrossClanFightPointMenu::Listen(bool listen) {
  clan_fight::ListenToEvents<CrossClanFightPointMenu>(
      *this,
      {{Events::CrossClanFight_Review_Troop_Move, &CrossClanFightPointMenu::OnReviewTroopMove},
       {Events::CROSS_CLAN_FIGHT_TROOP_UPDATE, &CrossClanFightPointMenu::OnTroopUpdate},
       {Events::CROSS_CLAN_FIGHT_TROOP_DEATH, &CrossClanFightPointMenu::OnTroopDeath}},
      listen);
}

void CrossClanFightPointMenu::_OnAwake() {
  Listen(true);
}

void CrossClanFightPointMenu::_OnDestroy() {
  Listen(false);
  StopFollowing();
  VTRefThriftBehaviour::_OnDestroy();
}

void CrossClanFightPointMenu::_OnDisable() {
  if (Ref<core::IVTRefData> layout = layoutPoint) layout->Object().SetActive(false);
  for (const auto& item : troops) {
    // Destroyed at once rather than later: RefreshMenu searches the slots for items, inactive ones
    // included, and could otherwise pick up one that is about to go.
    if (item) Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  }
  troops.clear();
  StopFollowing();
  VTRefThriftBehaviour::_OnDisable();
}

// The order counts. `Parent` and `pointId` come first because RefreshMenu turns away any point but
// `Parent` and leaves out troops standing at `pointId`. The requests come last, as they need the
// `_mineTroops` that RefreshMenu collects. A point without a record leaves the menu where it was.
void CrossClanFightPointMenu::SetParent(CrossClanFightMapItem& point) {
  const Ptr<messages::PointResponse>& record = point.VTThriftData();
  if (!record) return;
  Parent = Ref<CrossClanFightMapItem>(&point);
  pointId = record->Point_id();
  engine::Transform& own = Object().GetTransform();
  own.SetParent(&point.Object().GetTransform(), false);
  // The point's own origin serves when it has no menu root. The menu must have its place before
  // KeepOnScreen, which corrects it.
  own.SetLocalPosition({0, 0, 0});
  if (Ref<engine::Transform> root = point.GetMenuRoot())
    own.SetLocalPosition(root->LocalPosition());
  // A point by the map's edge would carry the menu off the screen.
  clan_fight::KeepOnScreen(own, {own.Find(kPlatePath)});
  Ref<core::IVTRefData> table = RefData();
  // The opening starts from its first frame: a menu moved from another point keeps no scale that
  // an earlier opening left.
  if (Ref<ui::nTweenGroup> opening =
          table ? table->GetEngineElement<ui::nTweenGroup>(OpeningGroup) : nullptr) {
    if (const ui::nTweener* first = opening->GetTweener(ui::nTweenStyle::Scale)) {
      const glm::vec4& start = first->tweener.from;
      opening->Object().GetTransform().SetLocalScale({start.x, start.y, start.z});
    }
  }
  SetVTThriftData(record);
  CrossClanFightCtrl::Instance()->OnOpenPointMenu(pointId);
  FollowPoint();
  if (table) {
    // A table that holds the name lays it out before the menu shows.
    VTRefDataExtension::Reposition(*table, NameLabel, false, true);
    VTRefDataExtension::StartAnimation(*table, OpeningGroup, true, true);
  }
  // Passing no arriving troop marks this as an opening, so the items start with their touch
  // switched off.
  RefreshMenu(Parent, nullptr);
  // Only troops that could go are asked about: what a march there costs them, and its route.
  List<int32_t> asked = List<int32_t>::Make();
  asked.Reserve(kOfferCapacity);
  for (const auto& troop : _mineTroops) {
    // The comparison is strict: a march costing 300 rules out a troop with 300 HP and admits one
    // with 301.
    if (troop->ConsumeFood() < troop->Hp() && troop->State() != TroopMarching &&
        troop->State() != TroopNotSendable) {
      asked.Add(troop->TroopsId());
    }
  }
  // If no troop qualifies nothing is asked, and the row stays closed to touch unless the move
  // event comes for another reason.
  if (!asked.Empty()) SendLuoyang(MarchFiguresReq, pointId, 0, asked);
}

// A record may carry only some of its fields, so labels and bars whose fields are not set keep
// what they show. The two troop counts go together: either one being set writes both.
void CrossClanFightPointMenu::_OnInit() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  if (point->__isset.attack_troops || point->__isset.defend_troops) {
    VTRefDataExtension::SetText(*table, AttackersLabel, std::to_string(point->Attack_troops()));
    VTRefDataExtension::SetText(*table, DefendersLabel, std::to_string(point->Defend_troops()));
  }
  VTRefDataExtension::SetText(*table, NameLabel, point->PointName().Str());
  // The player's side always has the own colour: for an attacker that is the attack bar, for a
  // defender the defend bar. The side is read once, with the first record, and the colours then
  // stay for every point the menu visits.
  if (!isProgressInit) {
    const bool attacker = CrossClanFightCtrl::Instance()->IsAttacker();
    const glm::vec4 mine = app::Utils::GetMineNameColor();
    const glm::vec4 other = app::Utils::GetOtherNameColor();
    SetBarColour(*table, AttackBar, attacker ? mine : other);
    SetBarColour(*table, DefendBar, attacker ? other : mine);
    isProgressInit = true;
  }
  if (point->__isset.attackOccupyValue) {
    VTRefDataExtension::SetSliderValue(*table, AttackBar,
                                       Share(point->AttackOccupyValue(), point->MaxOccupyValue()));
  }
  if (point->__isset.defendOccupyValue) {
    VTRefDataExtension::SetSliderValue(*table, DefendBar,
                                       Share(point->DefendOccupyValue(), point->MaxOccupyValue()));
  }
}

bool CrossClanFightPointMenu::IsOnThisPoint(Ptr<messages::TroopsResponse> troop) {
  return troop && troop->Point_id() == pointId;
}

// The troop is held by value, so it outlives the row's items, which _OnDisable destroys when the
// menu is hidden.
void CrossClanFightPointMenu::StartTroop(Ptr<messages::TroopsResponse> troop) {
  if (!troop) return;
  if (MapView) {
    // Point_id still names the point the troop is leaving, so its portrait is taken away there and
    // not at the destination.
    if (Ref<CrossClanFightMapItem> from = MapView->GetPoint(troop->Point_id())) {
      from->RemoveGeneralPoto(troop);
    }
  }
  SendLuoyang(MarchReq, pointId, troop->TroopsId());
  // The menu gives way to the march, which the player watches walk to the point.
  if (MapView) MapView->HideMenu();
}

// Called on opening and when a troop has arrived; `selfTroop` is that troop, or null on opening. A
// refresh for a point the menu has since left is ignored.
void CrossClanFightPointMenu::RefreshMenu(const Ref<CrossClanFightMapItem>& mapItem,
                                          const Ptr<messages::TroopsResponse>& selfTroop) {
  if (!mapItem || mapItem != Parent) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // This only forgets the items. They remain in their slots, where the search below finds and
  // reuses them.
  troops.clear();
  _mineTroops = List<Ptr<messages::TroopsResponse>>::Make();
  for (const auto& troop : CrossClanFightCtrl::Instance()->GetCanOperationTroops()) {
    // A troop already standing at the point has no march to make.
    if (troop->Point_id() == pointId) continue;
    // An arriving troop may still name the point it left.
    if (selfTroop && troop->InstanceId() == selfTroop->InstanceId()) continue;
    _mineTroops.Add(troop);
  }
  if (layoutPoint) layoutPoint->Object().SetActive(false);
  // Each number of troops has its own layout: three troops use element 53, whose slots are 1 to 3,
  // and none use 50. If the table has no layout for the number, the row stays empty although
  // `_mineTroops` is filled.
  const int layoutId = FirstLayout + _mineTroops.Count();
  layoutPoint =
      table->Exist(layoutId) ? table->GetEngineElement<core::IVTRefData>(layoutId) : nullptr;
  if (!layoutPoint) return;
  layoutPoint->Object().SetActive(true);
  for (int i = 0; i < _mineTroops.Count(); ++i) {
    if (!layoutPoint->Exist(i + 1)) continue;
    engine::Transform* slot = layoutPoint->GetEngineElementTransform(i + 1);
    if (!slot) continue;
    Ref<CrossClanFightTroopItem> item =
        slot->Object().GetComponentInChildren<CrossClanFightTroopItem>(true);
    if (!item) {
      item =
          VTRefDataBaseExtension::Instantiate<CrossClanFightTroopItem>(*table, slot, TroopTemplate);
    }
    if (!item) continue;
    item->Object().SetActive(true);
    // Callbacks and style are set before the record, so the item has them when it comes to show
    // the troop.
    item->OnCheckPoint = Bind(this, &CrossClanFightPointMenu::IsOnThisPoint);
    item->OnStart = Bind(this, &CrossClanFightPointMenu::StartTroop);
    item->Style = CrossClanFightTroopStyle::Point;
    // Until the costs arrive a touch could send a troop that cannot go.
    if (!selfTroop) item->EnableCollider(false);
    item->SetVTThriftData(_mineTroops[i]);
    troops.push_back(item);
  }
}

void CrossClanFightPointMenu::SetClan(int32_t clanId) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetColor(*table, ClanWidget,
                                 app::ColorDict::GetColor(kSideColours, clanId));
  }
}

// The answer opens the whole row, including troops that were not asked about, and has each item
// refresh itself.
Ptr<app::OutEventParam> CrossClanFightPointMenu::OnReviewTroopMove(
    const Ptr<app::InputEventParam>&) {
  for (const auto& item : troops) {
    if (!item) continue;
    item->EnableCollider(true);
    item->RefreshItem();
  }
  return nullptr;
}

// Replaces records only in items already shown. A troop new to the list gets no item here; that
// takes a RefreshMenu.
Ptr<app::OutEventParam> CrossClanFightPointMenu::OnTroopUpdate(
    const Ptr<app::InputEventParam>& param) {
  auto list = param ? param->GetParam<List<Ptr<messages::TroopsResponse>>>(0) : nullptr;
  if (!list) return nullptr;
  for (const auto& troop : list) {
    for (const auto& item : troops) {
      if (item && item->VTThriftData() && troop &&
          item->VTThriftData()->InstanceId() == troop->InstanceId()) {
        item->SetVTThriftData(troop);
      }
    }
  }
  return nullptr;
}

Ptr<app::OutEventParam> CrossClanFightPointMenu::OnTroopDeath(
    const Ptr<app::InputEventParam>& param) {
  auto action = param ? param->GetParam<Ptr<messages::LuoyangTroopsAction>>(0) : nullptr;
  if (!action) return nullptr;
  for (const auto& item : troops) {
    if (item && item->VTThriftData() &&
        item->VTThriftData()->InstanceId() == action->InstanceId()) {
      // The item stays in `troops` after this, until RefreshMenu or _OnDisable empties the row.
      item->DeathProcess();
    }
  }
  return nullptr;
}

void CrossClanFightPointMenu::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightPointMenu>();
}

}  // namespace vt::cross_server
