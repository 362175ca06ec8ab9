/*
 * Edits which generals stand in each hunting team, with one row per team and a grid of free
 * generals. The screen fills the rows from IdleHuntingCtrl, selects one and lists the generals not
 * busy in other teams. A click in the grid changes the selected row's working map, not the record
 * bound to it. That map goes to SaveEmbattle when the player saves, opens the plan or turns to
 * another row. One event rebinds a single row, another refills them all. A row without a
 * selectMenu callback opens this screen when tapped.
 */
#include "features/pve/idle/idle_embattle_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "protocol/general/general_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::HuntingList;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

// Both the generals inside a team row and the grid of free generals pool their icons from this one
// card.
constexpr int32_t kIconCard = 100020000;
// A free general's name under his card: the grid's column less a gap.
constexpr int kCardNameWidth = 140;
// Looked up by the garrison dungeon id of a team.
constexpr int32_t kGarrisonNames = 20401;
// This and the sprite dictionary below share their keys, kManned and kEmpty, so a text and its
// sprite are picked with the same value.
constexpr int32_t kStateTexts = 22501;
constexpr int32_t kStateSprites = 22520;
constexpr int32_t kTeamFullText = 22502;
constexpr int32_t kTeamIncompleteText = 22503;
constexpr int32_t kLevelText = 7009;
// Entries of the state texts and sprites: a team with generals, an empty one.
constexpr int32_t kManned = 1;
constexpr int32_t kEmpty = 2;
// Compared with a team's State() in _OnInit; a team in this state reads as manned.
constexpr int8_t kHuntingState = 1;
// The parts a team's own general icons keep hidden, and those of the free generals.
constexpr int kTeamIconHidden[] = {2, 4, 5, 9, 10, 12, 18};

// Adds up the fighting capacity of the generals in a site map, whatever their sites. A null map
// gives 0, and the sum is 64 bits wide like the attribute it reads. It lets a row show the power
// of an unsaved formation, for which the bound record has no figure.
int64_t PowerOf(const Map<int32_t, int32_t>& generals) {
  int64_t sum = 0;
  if (!generals) return sum;
  auto store = state::GeneralMgr::Instance();
  for (const auto& [site, generalId] : generals) {
    sum += store->GetAttributeI64(
        generalId, static_cast<int32_t>(messages::GeneralAttribute::general_fighting_capacity));
  }
  return sum;
}

}  // namespace

// ---- one team ------------------------------------------------------------------------------

void IdleEmbattleMenuItemView::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::Idle_Update_Embattle,
      Bind(this, &IdleEmbattleMenuItemView::OnUpdateEmbattle));
}

void IdleEmbattleMenuItemView::_OnDestroy() {
  // Only an existing manager is asked, because it can be gone before the row during teardown. The
  // handler is removed before the base class takes the row down.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        app::GameEventConst::Idle_Update_Embattle,
        Bind(this, &IdleEmbattleMenuItemView::OnUpdateEmbattle));
  }
  VTRefThriftBehaviour::_OnDestroy();
}

// False also when no Player is set. Callers that mean "somebody else's team" therefore test Player
// as well, as OnUpdateEmbattle and ShowGenerals do.
bool IdleEmbattleMenuItemView::IsOwnPlayer() const {
  return Player && Player->User_id() == app::VTUserInfo::GameUserId;
}

Ptr<app::OutEventParam> IdleEmbattleMenuItemView::OnUpdateEmbattle(
    const Ptr<app::InputEventParam>& arg) {
  // A row showing another player's team ignores the event, since the controller's copy fetched
  // below would replace that player's record. A row with no Player set still listens.
  if (Player && !IsOwnPlayer()) return nullptr;
  const Ptr<HuntingList>& team = VTThriftData();
  // The event carries a hunting id as argument 0, and every row receives it; only the row holding
  // that id rebinds.
  if (!arg || !team || arg->GetParam<int32_t>(0) != team->Hunting_id()) return nullptr;
  SetVTThriftData(IdleHuntingCtrl::Instance()->GetHuntingList(team->Hunting_id()));
  return nullptr;
}

void IdleEmbattleMenuItemView::SetIsSelf(bool value) {
  mIsSelf = value;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, OwnButton, value);
}

// Turns the whole row into its locked look: facts and generals hidden, the requirement shown, the
// slot and background grey, the body faded and the select button visible but disabled. _OnInit
// reverses these settings piece by piece for an open team, so a widget changed here needs its
// counterpart there when rows are reused.
void IdleEmbattleMenuItemView::ShowLocked(const std::string& requirement) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, "");
  VTRefDataBaseExtension::SetVisible(*table, Facts, false);
  for (int id : {PowerLabel, StateLabel, GarrisonLabel})
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  VTRefDataBaseExtension::SetVisible(*table, RequirementLabel, true);
  VTRefDataExtension::SetText(*table, RequirementLabel, requirement);
  VTRefDataExtension::SetButtonState(*table, SelectButton, ui::VTUITriggerState::ShowButDisable);
  VTRefDataExtension::SetSpriteGray(*table, Background, true);
  VTRefDataBaseExtension::SetVisible(*table, EmptySlot, true);
  VTRefDataExtension::SetSpriteGray(*table, EmptySlot, true, true);
  VTRefDataBaseExtension::SetVisible(*table, GeneralsRow, false);
  VTRefDataExtension::SetAlpha(*table, Body, kLockedAlpha);
}

void IdleEmbattleMenuItemView::SetLockState(bool isLock, int32_t requiredLevel) {
  // Only locks. Passing false changes nothing; the open look comes from _OnInit.
  if (!isLock) return;
  ShowLocked(Format(app::ConstDict::Instance()->Get(kLevelText), requiredLevel));
}

// Fills the row from its bound record in one of three ways: locked when the record carries a
// requirement text, an empty slot when no general is placed, otherwise the row of generals. The
// working map is made anew for the two open cases, so edits not yet saved are dropped when a
// record is bound again.
void IdleEmbattleMenuItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<HuntingList>& team = VTThriftData();
  if (!table || !team) return;
  if (!team->Required_desc().Str().empty()) {
    ShowLocked(team->Required_desc().Str());
    VTRefDataBaseExtension::SetVisible(*table, RevertButton, false, true);
    return;
  }
  auto dict = app::ConstDict::Instance();
  VTRefDataBaseExtension::SetVisible(*table, Facts, true);
  VTRefDataExtension::SetText(*table, NameLabel, team->List_name().Str());
  VTRefDataBaseExtension::SetVisible(*table, RequirementLabel, false);
  VTRefDataBaseExtension::SetVisible(*table, PowerLabel, true);
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(team->Fighting_long()));
  VTRefDataExtension::SetButtonState(*table, SelectButton, ui::VTUITriggerState::Normal);
  VTRefDataExtension::SetSpriteGray(*table, Background, false);
  // A null site map and an empty one both count as an unmanned team.
  const bool manned = team->General_site() && !team->General_site().Empty();
  // The garrison name and the state text exclude each other: a garrisoned team shows where it
  // stands and hides its state.
  if (team->__isset.garrison_dungeon_id && team->Garrison_dungeon_id() > 0) {
    VTRefDataBaseExtension::SetVisible(*table, StateLabel, false);
    VTRefDataBaseExtension::SetVisible(*table, GarrisonLabel, true);
    VTRefDataExtension::SetText(
        *table, GarrisonLabel,
        dict->GetStringDictValue(kGarrisonNames, team->Garrison_dungeon_id()).Str());
  } else {
    VTRefDataBaseExtension::SetVisible(*table, GarrisonLabel, false);
    const int32_t k = manned ? kManned : kEmpty;
    VTRefDataBaseExtension::SetVisible(*table, StateLabel, true);
    VTRefDataExtension::SetText(*table, StateLabel, dict->GetStringDictValue(kStateTexts, k).Str());
    VTRefDataExtension::SetSpriteName(*table, StateSprite,
                                      dict->GetI32DictValue(kStateSprites, k, 0));
  }
  VTRefDataExtension::SetAlpha(*table, Body, 1.0f);
  // Replaced rather than cleared, and filled entry by entry below, so the row edits a map of its
  // own and the record keeps the saved formation. RestoreSaved and the IsEqual checks depend on
  // that difference.
  generals = Map<int32_t, int32_t>::Make();
  if (!manned) {
    VTRefDataBaseExtension::SetVisible(*table, EmptySlot, true);
    VTRefDataExtension::SetSpriteGray(*table, EmptySlot, false, true);
    VTRefDataBaseExtension::SetVisible(*table, GeneralsRow, false);
    VTRefDataBaseExtension::SetVisible(*table, RevertButton, false, true);
    return;
  }
  for (const auto& [site, generalId] : team->General_site()) generals.Set(site, generalId);
  if (team->State() == kHuntingState) {
    VTRefDataExtension::SetText(*table, StateLabel,
                                dict->GetStringDictValue(kStateTexts, kManned).Str());
    VTRefDataExtension::SetSpriteName(*table, StateSprite,
                                      dict->GetI32DictValue(kStateSprites, kManned, 0));
  }
  VTRefDataBaseExtension::SetVisible(*table, EmptySlot, false);
  if (!table->Exist(GeneralsRow)) return;
  VTRefDataBaseExtension::SetVisible(*table, GeneralsRow, true);
  ShowGenerals(team->General_site());
  // The revert button belongs to the player's own teams, and only to manned ones; the locked and
  // empty branches above have already hidden it.
  VTRefDataBaseExtension::SetVisible(*table, RevertButton, IsOwnPlayer(), true);
}

// Draws icons for the given site map, which is either the saved formation or the one being edited.
// The player's own generals come from the local store. Those of another player are translated from
// the attributes sent along with the team, because their ids do not refer to the local store. A
// general without a record is left out, so the row can show fewer icons than the map has entries.
void IdleEmbattleMenuItemView::ShowGenerals(const Map<int32_t, int32_t>& sites) {
  const Ptr<HuntingList>& team = VTThriftData();
  if (!team || !sites) return;
  auto records = List<Ptr<VTQ_GeneralResponse>>::Make();
  auto store = state::GeneralMgr::Instance();
  const bool otherPlayer = Player && !IsOwnPlayer();
  for (const auto& [site, generalId] : sites) {
    Ptr<VTQ_GeneralResponse> record;
    if (otherPlayer) {
      if (team->General_map()) {
        if (const auto* attributes = team->General_map().Find(generalId))
          record = store->Translate(generalId, *attributes);
      }
    } else {
      record = store->GetGeneralResponse(generalId);
    }
    if (record) records.Add(record);
  }
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, Ptr<VTQ_GeneralResponse>>(
      *this, GeneralsRow, kIconCard, VTRefDataExtension::kUIComponentResType, generalItems, records,
      [](ui::VTGeneralIconItem& icon, const Ptr<VTQ_GeneralResponse>& general) {
        for (int part : kTeamIconHidden) icon.SetVisible(part, false);
        icon.GetTransform().SetLocalScale(glm::vec3(kIconScale));
        icon.SetGeneral(general, false);
        // Icons inside a team take no clicks of their own; generals are added and removed through
        // the grid.
        icon.SetClickEvent(nullptr);
      },
      nullptr, true);
}

// Serves two places. On the formation screen selectMenu is set and the tap only changes the
// selected row. Elsewhere the tap loads that screen and hands over this row's building and team.
void IdleEmbattleMenuItemView::OnSelection() {
  if (selectMenu) return selectMenu(Ref<IdleEmbattleMenuItemView>(this));
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // Copied into locals because the screen arrives later, when this row may be gone or bound to
  // another team.
  Ptr<messages::HuntingBuild> target = Target;
  Ptr<HuntingList> team = VTThriftData();
  screens->LoadAsync(
      IdleEmbattleView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([target, team](Ref<ui::IVTSceneViewer> opened) {
        auto view = RefCast<IdleEmbattleView>(opened);
        if (!view) return;
        // Target and mCurrent must be set before InitMenus, which copies the one to each row and
        // uses the other to pick the selected row.
        view->Target = target;
        view->mCurrent = team;
        view->InitMenus();
      }));
}

void IdleEmbattleMenuItemView::OnToggleActive() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SelectToggle))
    VTRefDataExtension::SetToggleValue(*table, SelectToggle, true, false);
}

// Toggles one general in the working map: a placed general is taken out, any other goes to the
// first free site in the order of Embattles. Returns false only when the team is full and the
// general is not in it, in which case nothing changes. True covers both adding and removing, so
// the caller has to look at Generals() to learn which it was.
bool IdleEmbattleMenuItemView::OnSelectionGeneral(int32_t generalId) {
  // Zero stands for "not placed", which relies on real sites being non-zero.
  int32_t placedSite = 0;
  for (const auto& [site, id] : generals) {
    if (id == generalId) placedSite = site;
  }
  // Checked before the size limit, so that a general can still be taken out of a full team.
  if (placedSite != 0) {
    generals.Remove(placedSite);
  } else if (generals.Count() >= kMaxGenerals) {
    resources::DialogMgr::Instance()->OpenMessage(kTeamFullText, true);
    return false;
  } else {
    for (int site : Embattles) {
      if (!generals.ContainsKey(site)) {
        generals.Set(site, generalId);
        break;
      }
    }
  }
  // Marks the map as differing from what was last saved, which makes OnBeforeToggleOther decide
  // about it when the player leaves this row.
  IsEditing = true;
  updateFightOp();
  ShowEdited();
  return true;
}

void IdleEmbattleMenuItemView::ShowEdited() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(GeneralsRow)) return;
  // The team shows the generals chosen so far, so that the player sees what he is saving.
  const bool any = !generals.Empty();
  VTRefDataBaseExtension::SetVisible(*table, EmptySlot, !any);
  VTRefDataBaseExtension::SetVisible(*table, GeneralsRow, any);
  if (any) ShowGenerals(generals);
  // A full team reads as placed before it is saved; so does the saved team brought back. A
  // garrisoned team shows its garrison instead.
  const Ptr<HuntingList>& team = VTThriftData();
  if (team && team->__isset.garrison_dungeon_id && team->Garrison_dungeon_id() > 0) return;
  const bool saved = any && team && IdleHuntingCtrl::IsEqual(team->General_site(), generals);
  // The condition is (full or saved) ? kManned : kEmpty. A partly filled team reads as empty
  // unless it equals the saved one, and a team with no generals reads as empty too.
  const int32_t state = generals.Count() >= kMaxGenerals || saved ? kManned : kEmpty;
  auto dict = app::ConstDict::Instance();
  VTRefDataExtension::SetText(*table, StateLabel,
                              dict->GetStringDictValue(kStateTexts, state).Str());
  VTRefDataExtension::SetSpriteName(*table, StateSprite,
                                    dict->GetI32DictValue(kStateSprites, state, 0));
}

// Rebuilds the working map from the bound record, then redraws power and icons. With no record or
// no saved sites the team ends up empty. IsEditing is left alone, so callers clear it themselves.
void IdleEmbattleMenuItemView::RestoreSaved() {
  const Ptr<HuntingList>& team = VTThriftData();
  generals = Map<int32_t, int32_t>::Make();
  if (team && team->General_site()) {
    for (const auto& [site, generalId] : team->General_site()) generals.Set(site, generalId);
  }
  updateFightOp();
  ShowEdited();
}

// Settles unsaved edits before another row is selected. A changed team is saved if it is full or
// has been emptied completely; a partial or unchanged one falls back to the saved formation. With
// a limit of 5, for instance, 3 generals are discarded while 0 or 5 are saved. onFinish runs in
// every case, so the switch itself is never refused.
void IdleEmbattleMenuItemView::OnBeforeToggleOther(Callback<void()> onFinish) {
  if (IsEditing) {
    // Cleared first, so the same edit is not handled again if this row is asked once more.
    IsEditing = false;
    const Ptr<HuntingList>& team = VTThriftData();
    const int count = generals.Count();
    const bool unchanged = team && IdleHuntingCtrl::IsEqual(team->General_site(), generals);
    if ((count > 0 && count < kMaxGenerals) || unchanged || !team) {
      RestoreSaved();
    } else {
      IdleHuntingCtrl::Instance()->SaveEmbattle(team->Hunting_id(), generals);
    }
  }
  if (onFinish) onFinish();
}

void IdleEmbattleMenuItemView::OnRevertEdit() {
  IsEditing = false;
  RestoreSaved();
}

void IdleEmbattleMenuItemView::updateFightOp() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(PowerOf(generals)));
}

void IdleEmbattleMenuItemView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelectKey: return OnSelection();
    case RevertKey: {
      const Ptr<HuntingList>& team = VTThriftData();
      if (!Target || !team) return;
      IdleHuntingCtrl::OnRevertTeam(*Target, team->Hunting_id());
      const bool ownBuilding = Target->User_id() == app::VTUserInfo::GameUserId;
      // At another player's building, pulling back while a single own team is counted there also
      // closes the main hunting screen. At the player's own building it stays open.
      if (!ownBuilding && IdleHuntingCtrl::GetSelfTeamSum(*Target) == 1) {
        if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
          screens->Remove(IdleMainView::kSceneId, false, true);
      }
      return;
    }
    default: break;
  }
}

void IdleEmbattleMenuItemView::Describe(engine::ComponentRegistry& registry) {
  // OnSelection is registered by name in addition to being reached through SelectKey.
  registry.Register<IdleEmbattleMenuItemView>(
      [](engine::ComponentDescriber<IdleEmbattleMenuItemView>& d) {
        d.Method("OnSelection", &IdleEmbattleMenuItemView::OnSelection);
      });
}

// ---- the formation screen ------------------------------------------------------------------

void IdleEmbattleView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  app::GameEventManager::Instance()->Register(app::GameEventConst::Idle_Init_Embattles,
                                              Bind(this, &IdleEmbattleView::OnUpdateEmbattles));
}

void IdleEmbattleView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::Idle_Init_Embattles,
                                                  Bind(this, &IdleEmbattleView::OnUpdateEmbattles));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

Ptr<app::OutEventParam> IdleEmbattleView::OnUpdateEmbattles(const Ptr<app::InputEventParam>&) {
  InitMenus();
  return nullptr;
}

// Changes the preferred team and refills the rows at once, so the selection follows.
void IdleEmbattleView::SetCurrent(Ptr<HuntingList> value) {
  mCurrent = std::move(value);
  InitMenus();
}

// Built on the first call and reused afterwards, so a change in a general's state does not show in
// an existing map. It admits only generals whose State and GeneralType are both 0, keyed by
// general id.
const Map<int32_t, Ptr<VTQ_GeneralResponse>>& IdleEmbattleView::ValidGenerals() {
  if (validGenerals) return validGenerals;
  validGenerals = Map<int32_t, Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& general : state::GeneralMgr::Instance()->GetGenerals()) {
    if (general && general->State() == 0 && general->GeneralType() == 0)
      validGenerals.Set(general->General_id(), general);
  }
  return validGenerals;
}

// Binds the controller's teams to the rows, then selects one: the row whose hunting id matches
// mCurrent, or else the first active row. Id 0 means no preference. The selection goes through the
// row's OnSelection and so takes the same path as a tap, including the settling of edits in the
// current row.
void IdleEmbattleView::InitMenus() {
  const IdleHuntingCtrl::Teams& teams = IdleHuntingCtrl::Instance()->HuntingList();
  if (!teams) return;
  const int32_t wanted = mCurrent ? mCurrent->Hunting_id() : 0;
  Ref<IdleEmbattleMenuItemView> chosen;
  VTRefDataExtension::UpdateListRef<IdleEmbattleMenuItemView, Ptr<HuntingList>>(
      *this, MenuList, MenuTemplate, menus, teams,
      [this, wanted, &chosen](IdleEmbattleMenuItemView& item, const Ptr<HuntingList>& team) {
        // Set before the record is bound, and it is what keeps a tap inside this screen instead of
        // loading the screen again.
        item.selectMenu = Bind(this, &IdleEmbattleView::OnSelectMenu);
        item.Target = Target;
        item.SetVTThriftData(team);
        if (!chosen && wanted != 0 && team && team->Hunting_id() == wanted)
          chosen = Ref<IdleEmbattleMenuItemView>(&item);
      },
      nullptr, nullptr, true);
  if (!chosen) {
    for (const auto& item : menus) {
      // The list can hold rows that are switched off, and those must not be chosen.
      if (item && item->Object().ActiveSelf()) {
        chosen = item;
        break;
      }
    }
  }
  if (chosen) chosen->OnSelection();
}

void IdleEmbattleView::OnSelectMenu(Ref<IdleEmbattleMenuItemView> item) {
  if (!item) return;
  // The current row settles its edits first, and the switch follows in its callback. Tapping the
  // row already selected goes the same way, so it also saves or drops that row's edits.
  if (currentMenu) {
    Ref<IdleEmbattleMenuItemView> next = item;
    currentMenu->OnBeforeToggleOther(Unbound<void()>([this, next] { onSelectMenuHandle(next); }));
    return;
  }
  onSelectMenuHandle(item);
}

void IdleEmbattleView::onSelectMenuHandle(Ref<IdleEmbattleMenuItemView> item) {
  if (!item) return;
  item->OnToggleActive();
  // Must precede UpdateRightGenerals, which reads the placed generals from currentMenu to set the
  // marks.
  currentMenu = item;
  const Ptr<HuntingList>& team = item->VTThriftData();
  UpdateRightGenerals(team ? team->Hunting_id() : 0);
}

// Refills the grid for the given team. Generals busy in other teams are left out, while those of
// this team stay in the list with a mark, so that a click can take them out again.
void IdleEmbattleView::UpdateRightGenerals(int32_t huntingId) {
  auto ctrl = IdleHuntingCtrl::Instance();
  List<int32_t> busy = ctrl->GetOtherEmbattles(huntingId);
  std::vector<Ptr<VTQ_GeneralResponse>> free;
  for (const auto& [id, general] : ValidGenerals()) {
    if (busy && busy.Contains(id)) continue;
    free.push_back(general);
  }
  std::sort(free.begin(), free.end(),
            [](const auto& a, const auto& b) { return state::GeneralMgr::Sort(a, b) < 0; });
  const IdleHuntingCtrl::Formation placed = currentMenu ? currentMenu->Generals() : nullptr;
  auto placedIds = List<int32_t>::Make();
  if (placed) {
    for (const auto& [site, id] : placed) placedIds.Add(id);
  }
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, Ptr<VTQ_GeneralResponse>>(
      *this, GeneralList, kIconCard, VTRefDataExtension::kUIComponentResType, generals,
      List<Ptr<VTQ_GeneralResponse>>(std::move(free)),
      [this, placedIds](ui::VTGeneralIconItem& icon, const Ptr<VTQ_GeneralResponse>& general) {
        icon.SetVisible(HiddenPart, false);
        // The grid's rows leave room under each card for a second line of its name, which keeps
        // to the card's own column, clear of its neighbours'.
        icon.SetNameBox(kCardNameWidth, 1);
        icon.SetAdvanceOnOwnLine(true);
        icon.SetGeneral(general, false);
        icon.SetStateSprite(kStateSprite);
        icon.SetVisible(NamePart, true, true);
        icon.SetVisible(PlacedMark, general && placedIds.Contains(general->General_id()), true);
        icon.SetClickEvent(Bind(this, &IdleEmbattleView::onClickRightGeneral));
      },
      nullptr, true);
}

void IdleEmbattleView::onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> cell) {
  if (!cell || !currentMenu || !cell->VTThriftData()) return;
  const int32_t generalId = cell->VTThriftData()->General_id();
  // A refused click leaves the mark as it was. After an accepted one the mark is worked out from
  // the map, since the click may have added or removed the general.
  if (!currentMenu->OnSelectionGeneral(generalId)) return;
  bool placed = false;
  for (const auto& [site, id] : currentMenu->Generals()) placed = placed || id == generalId;
  cell->SetVisible(PlacedMark, placed, true);
}

// Saves the selected team only when it is exactly full and otherwise shows a message. Clearing a
// team is therefore not done here but by emptying it and turning to another row. The result tells
// PlanKey whether it may go on.
bool IdleEmbattleView::saveEmbattle() {
  if (!currentMenu || !currentMenu->VTThriftData()) return false;
  if (currentMenu->Generals().Count() != IdleEmbattleMenuItemView::kMaxGenerals) {
    resources::DialogMgr::Instance()->OpenMessage(kTeamIncompleteText, true);
    return false;
  }
  // Without this, turning to another row would treat the formation just sent as an open edit.
  currentMenu->IsEditing = false;
  IdleHuntingCtrl::Instance()->SaveEmbattle(currentMenu->VTThriftData()->Hunting_id(),
                                            currentMenu->Generals());
  return true;
}

// Opens the plan screen for the selected team. If the opener of this screen set onEmbattle, the
// chosen hours go back to it together with the team id and this screen closes; otherwise onPlan
// stays unset here.
void IdleEmbattleView::OpenPlan() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !currentMenu || !currentMenu->VTThriftData()) return;
  const int32_t listIndex = mCurrent ? mCurrent->List_index() : 0;
  const int32_t huntingId = currentMenu->VTThriftData()->Hunting_id();
  // Counts the team about to be sent along with the player's teams already there: 2 present give
  // 3, capped at kMaxPlanTeams. Without a target the sum is 1.
  const int32_t teamSum = std::min(Target ? IdleHuntingCtrl::GetSelfTeamSum(*Target) + 1 : 1,
                                   IdleHuntingCtrl::kMaxPlanTeams);
  Ptr<messages::HuntingBuild> target = Target;
  // The callbacks below outlive this call, so they hold a Ref and test it before use; the screen
  // may have closed while the plan was loading or open.
  Ref<IdleEmbattleView> self(this);
  screens->LoadAsync(IdlePlanView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([=](Ref<ui::IVTSceneViewer> opened) {
                       auto plan = RefCast<IdlePlanView>(opened);
                       if (!plan) return;
                       plan->ListIndex = listIndex;
                       plan->HuntingId = huntingId;
                       plan->TeamSum = teamSum;
                       if (self && self->onEmbattle) {
                         plan->onPlan = Unbound<void(int32_t)>([self, huntingId](int32_t hours) {
                           if (!self) return;
                           if (self->onEmbattle) self->onEmbattle(huntingId, hours);
                           self->OnBack();
                         });
                       }
                       // Bound last, so that the plan's fields and callback are already in place
                       // when its record arrives.
                       plan->SetVTThriftData(target);
                     }));
}

void IdleEmbattleView::_OnFunction(int keyEvent) {
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
  switch (keyEvent) {
    case PlanKey:
      // The plan opens only after a successful save, so it does not start from an incomplete team.
      if (saveEmbattle()) OpenPlan();
      return;
    case SaveKey: saveEmbattle(); return;
    case SpareKey: return IdleHuntingCtrl::Send(LineUpSpareKeyOp);
    default: break;
  }
}

void IdleEmbattleView::Describe(engine::ComponentRegistry& registry) {
  IdleEmbattleMenuItemView::Describe(registry);
  registry.Register<IdleEmbattleView>(ui::DescribeScreen<IdleEmbattleView>);
}

}  // namespace vt::pve
