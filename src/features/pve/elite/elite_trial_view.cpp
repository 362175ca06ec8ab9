/*
 * Drives the elite trial screen: a scrolling menu of groups, the passes of the selected group, and
 * the claiming of rewards. _OnInit routes a server reply by its type, and taps on menu and pass
 * items come back through the OnClickItem callbacks that the screen binds. Selecting a group sets
 * current, currentData and _mapId, then asks for its passes, which ShowGroup fills in once the
 * answer arrives. Results of passes are merged into the shown items, at once or after the battle.
 * Finished groups wait in finishMenuItems until the tip closes, then leave one by one before the
 * menu is rebuilt from localCache.
 */
#include "features/pve/elite/elite_trial_view.h"

#include <cmath>
#include <string>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/pve/fight/pve_fight.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_dialogs.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::DungeonEliteGroup;
using messages::EliteTrialInfo;
using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;
// Passed to the panel moves made by the steps of ScrollSearch; the other moves here leave
// MovePanelTo its default strength.
constexpr float kSearchStrength = 30.0f;

// Requests about a whole group leave id at 0; the fight and claim requests for a pass carry that
// pass's id beside the group's map id.
void Send(int8_t reqType, int32_t mapId, int32_t id = 0) {
  net::RequestFactory::SendVTQ_DungeonEliteTrialRequest(reqType, mapId, id);
}

// Greys every picture and label of the item but the ones listed, or gives them their look back.
void GreyAll(core::IVTRefData& table, bool grey, int except) {
  // Runs over the ids of the item's table, so an element added to the template is greyed without a
  // change here. The excepted id is left untouched in both directions.
  for (int id : table.Ids()) {
    if (id == except) continue;
    VTRefDataExtension::SetSpriteGray(table, id, grey);
    VTRefDataExtension::SetTextureGray(table, id, grey);
    // A label gets its template colour back, which the plain ungreying would turn white.
    if (grey) {
      VTRefDataExtension::SetLabelGray(table, id, true);
    } else if (VTRefDataExtension::GetText(table, id)) {
      // Reached only for ids that have a text, since the colour is reset from the label's own
      // default.
      VTRefDataExtension::SetColor(table, id, VTRefDataExtension::GetDefaultColor(table, id));
    }
  }
}

}  // namespace

// A menu item. -----------------------------------------------------------------------------------

void EliteTrialMenuItem::_OnAwake() {
  // Starts unmarked; the mark appears later through UnSelectItem, from a tap or from the menu's
  // refill.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, SelectMark, false);
}

// Resp is stored before the checks, so a null group leaves the item empty and OnSelectItem and
// OnFunction then do nothing. Safe to repeat on the same row, which happens when progress arrives
// or the menu refills.
void EliteTrialMenuItem::Init(const Ptr<DungeonEliteGroup>& group) {
  Resp = group;
  Ref<core::IVTRefData> table = RefData();
  if (!group || !table) return;
  // A finished group's row faded out as it left; the rebuilt menu hands the row to another one.
  if (Ref<ui::UIWidget> row = Object().GetComponent<ui::UIWidget>()) row->SetAlpha(1);
  VTRefDataExtension::SetText(*table, NameLabel, group->Name().Str());
  VTRefDataExtension::SetText(*table, ProgressLabel,
                              Format("({0}/{1})", group->Num(), group->MaxNum()));
  // Called for unlocked groups too: a row that showed a locked group before would otherwise stay
  // grey. The select mark is left out so that it keeps its look on a locked row.
  GreyAll(*table, group->State() == kLocked, SelectMark);
}

bool EliteTrialMenuItem::OnSelectItem() {
  if (!Resp) return false;
  // Read before the click handler runs, so the answer describes the group that was tapped,
  // whatever the handler does to the item.
  const bool locked = Resp->State() == kLocked;
  OnFunction(SelectKey);
  return locked;
}

// Despite the name this sets the mark either way: true shows it, false hides it.
void EliteTrialMenuItem::UnSelectItem(bool selected) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, SelectMark, selected);
}

void EliteTrialMenuItem::OnFunction(int code) {
  if (code != SelectKey || !Resp || !OnClickItem) return;
  // The handler comes first: the screen's Select takes the mark off the previously selected item,
  // then this item marks itself. Without a handler the item is not marked at all.
  OnClickItem(Ref<EliteTrialMenuItem>(this));
  UnSelectItem(true);
}

void EliteTrialMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EliteTrialMenuItem>();
}

// A pass item. -----------------------------------------------------------------------------------

void EliteTrialPassItem::Init(const Ptr<EliteTrialInfo>& pass) {
  Resp = pass;
  Ref<core::IVTRefData> table = RefData();
  if (!pass || !table) return;
  // At most one of the three looks is on. State 0 shows FightLook, 1 ClaimLook and 2 DoneLook; a
  // locked pass (3) shows none of them and is greyed below instead.
  const int8_t state = pass->State();
  VTRefDataBaseExtension::SetVisible(*table, DoneLook, state == Done);
  VTRefDataBaseExtension::SetVisible(*table, ClaimLook, state == Claimable);
  VTRefDataBaseExtension::SetVisible(*table, FightLook, state == Fightable);
  VTRefDataExtension::SetTexture(*table, Picture, pass->Image(),
                                 VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
  // Runs for unlocked passes as well, so an item refilled from a locked pass to an open one loses
  // its grey.
  for (int id : table->Ids()) {
    VTRefDataExtension::SetSpriteGray(*table, id, state == Locked);
    VTRefDataExtension::SetTextureGray(*table, id, state == Locked);
  }
  ShowAwards();
  VTRefDataExtension::SetText(*table, NameLabel, pass->Name().Str());
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(pass->SuggestFighting()));
  const std::string desc = pass->Desc().Str();
  VTRefDataExtension::SetText(*table, DescLabel, desc);
  // An empty description is made transparent rather than hidden, and a later pass with a text gets
  // its alpha back to 1.
  VTRefDataExtension::SetAlpha(*table, DescLabel, desc.empty() ? 0.0f : 1.0f);
}

// Has two phases. Without a control it starts loading one, and the load's callback calls it again;
// with a control it builds or clears at once. Claimable and done passes show no rewards.
void EliteTrialPassItem::ShowAwards() {
  const bool shown = Resp && (Resp->State() == Fightable || Resp->State() == Locked);
  if (control) {
    if (shown) {
      control->Build(Resp->Award());
    } else {
      // A pass that went from fightable to claimable, say, comes through here, so the rewards
      // built for its earlier state are removed.
      control->Clear();
    }
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!shown || !table) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), loadingAwards,
      [self = Ref<EliteTrialPassItem>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        // The load may end later, when the item or the control no longer exists, so both are
        // checked before use.
        if (!self || !loaded) return;
        self->control = loaded;
        loaded->StyleItemScale(kAwardScale);
        loaded->StylePivot(ui::Pivot::Center);
        loaded->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); }));
        // Goes by Resp as it is now, not as it was when loading began: if the pass has been
        // claimed meanwhile, the fresh control is cleared instead of filled. As control is set by
        // now, this call cannot start another load.
        self->ShowAwards();
      });
}

void EliteTrialPassItem::OnFunction(int code) {
  if (code != PassKey || !Resp || !OnClickItem) return;
  OnClickItem(Ref<EliteTrialPassItem>(this));
}

void EliteTrialPassItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EliteTrialPassItem>();
}

// The screen. ------------------------------------------------------------------------------------

void EliteTrialView::_OnStart() {
  VTSceneViewer::_OnStart();
  app::GameEventManager::Instance()->Register(resources::AnimationTip::kClosedEvent,
                                              Bind(this, &EliteTrialView::OnTipClosed));
  // Lets _OnDestroy skip the unregistering when the screen is destroyed without ever having
  // started.
  registered = true;
}

void EliteTrialView::_OnDestroy() {
  // Only this screen's handler goes: other screens hear the same tip.
  if (registered && app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnRegister(resources::AnimationTip::kClosedEvent,
                                                  Bind(this, &EliteTrialView::OnTipClosed));
  VTSceneViewer::_OnDestroy();
}

// Each case handles one kind of answer to the requests of this screen. A reply of an unknown type
// changes nothing.
void EliteTrialView::_OnInit() {
  const Ptr<messages::VTQ_DungeonEliteTrialResponse>& reply = VTThriftData();
  if (!reply) return;
  switch (reply->RespType()) {
    case GroupsAnswer:
      // An answer without a list keeps the cached groups and the menu as they are.
      if (!reply->DungeonEliteGroupList()) return;
      localCache = reply->DungeonEliteGroupList();
      return BuildMenu();
    case GroupAnswer: return ShowGroup(*reply);
    case PassAnswer:
      // A fight's result is put aside in eliteTrialInfos, and _OnCachePop applies it when the
      // screen returns; any other pass answer updates the items right away.
      if (reply->IsFight() != 0) {
        eliteTrialInfos = reply->EliteTrialInfoList();
        return;
      }
      return UpdatePasses(reply->EliteTrialInfoList());
    case AwardAnswer:
      if (Ref<core::IVTRefData> table = RefData())
        VTRefDataExtension::StopAnimation(*table, GotoPart);
      return UpdateProgress(*reply);
    case ClaimAnswer: return UpdateProgress(*reply);
    default: return;
  }
}

void EliteTrialView::BuildMenu() {
  if (!localCache) return;
  // ItemOf finds items by the group they hold, so old groups are dropped before the refill; an
  // item that is not filled again must not be found by its former group.
  for (const Ref<EliteTrialMenuItem>& item : eliteTrialMenuItems) {
    if (item) item->Clear();
  }
  VTRefDataExtension::UpdateWrapListRef<EliteTrialMenuItem, Ptr<DungeonEliteGroup>>(
      *this, MenuList, MenuTemplate, kMenuViewItems, eliteTrialMenuItems, localCache,
      [this](EliteTrialMenuItem& item, const Ptr<DungeonEliteGroup>& group) {
        item.OnClickItem = Bind(this, &EliteTrialView::Select);
        item.Init(group);
        // Restores the mark while rows are reused for other groups: the row that takes the
        // selected group is marked and the others are unmarked. Before the first selection there
        // is nothing to compare with.
        if (currentData) item.UnSelectItem(group && group->Map_id() == currentData->Map_id());
      },
      [this] {
        Ref<core::IVTRefData> table = RefData();
        if (!table) return;
        VTRefDataExtension::Reposition(*table, MenuList);
        // Chooses what to select once the rows exist. A wanted group among the items is selected
        // directly; one that is in the reply but has no item yet is searched for by scrolling;
        // otherwise the first row is taken.
        if (_mapId != 0) {
          if (Ref<EliteTrialMenuItem> item = ItemOf(_mapId)) return SelectAndLock(*item);
          const Ptr<messages::VTQ_DungeonEliteTrialResponse>& reply = VTThriftData();
          if (reply && reply->DungeonEliteGroupList()) {
            for (const Ptr<DungeonEliteGroup>& group : reply->DungeonEliteGroupList()) {
              if (group && group->Map_id() == _mapId) return ScrollSearch(0);
            }
          }
        }
        if (!eliteTrialMenuItems.empty() && eliteTrialMenuItems[0] && eliteTrialMenuItems[0]->Resp)
          SelectAndLock(*eliteTrialMenuItems[0]);
      });
}

Ref<EliteTrialMenuItem> EliteTrialView::ItemOf(int32_t mapId) {
  for (const Ref<EliteTrialMenuItem>& item : eliteTrialMenuItems) {
    // Inactive items are passed over because they can still hold a group from earlier. Null
    // therefore means that no active row shows the group, not that the group does not exist.
    if (item && item->Object().ActiveSelf() && item->Resp && item->Resp->Map_id() == mapId)
      return item;
  }
  return nullptr;
}

void EliteTrialView::SelectAndLock(EliteTrialMenuItem& item) {
  // OnSelectItem runs Select through the click callback, so the request is already sent when the
  // lock parts are set here. Callers check that the item has a group, since an empty one would
  // answer false and show the open part.
  IsLock(item.OnSelectItem());
}

void EliteTrialView::Select(Ref<EliteTrialMenuItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Resp || !table) return;
  // The comparison keeps the mark when the selected row is tapped again.
  if (current && current != item) current->UnSelectItem(false);
  current = item;
  currentData = item->Resp;
  _mapId = currentData->Map_id();
  // Must be set before the group's answer arrives: ShowGroup reads the visibility of OpenPart to
  // decide whether to fill the passes or show the locked text.
  IsLock(currentData->State() == EliteTrialMenuItem::kLocked);
  VTRefDataExtension::SetText(*table, GroupNameLabel, currentData->Name().Str());
  Send(GroupReq, _mapId);
  std::vector<Ref<engine::SceneObject>> shown;
  for (const Ref<EliteTrialMenuItem>& each : eliteTrialMenuItems) {
    if (each && each->Object().ActiveSelf()) shown.emplace_back(&each->Object());
  }
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(MenuPanel);
  const int rowHeight = VTRefDataExtension::GetHeight(*table, MenuRowHeight);
  if (!panel || ui::ViewUtils::ScrollViewDragCountLimit(
                    shown, Ref<engine::SceneObject>(&item->Object()), panel, rowHeight))
    return;
  VTRefDataExtension::MovePanelTo(*table, MenuPanel, &item->Object().GetTransform(), true);
}

// The wanted group lies beyond the items the wrap list shows: scroll to the farthest one until
// an item takes the group, at most `kMaxSearchSteps` times.
void EliteTrialView::ScrollSearch(int step) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Steps 0 to 39 may each move the panel; step 40 gives up and falls back to the first row, so
  // the screen still ends with a selection.
  if (step >= kMaxSearchSteps) {
    if (!eliteTrialMenuItems.empty() && eliteTrialMenuItems[0] && eliteTrialMenuItems[0]->Resp)
      SelectAndLock(*eliteTrialMenuItems[0]);
    return;
  }
  Ref<EliteTrialMenuItem> farthest;
  // Starts below zero so that a row at y = 0 can win. Distance is taken without its sign: of rows
  // at 0, -80 and -160, the last is the farthest.
  double far = -1;
  for (const Ref<EliteTrialMenuItem>& item : eliteTrialMenuItems) {
    if (!item || !item->Object().ActiveSelf()) continue;
    const double y = std::abs(item->Object().GetTransform().LocalPosition().y);
    if (y > far) {
      far = y;
      farthest = item;
    }
  }
  if (!farthest && !eliteTrialMenuItems.empty()) farthest = eliteTrialMenuItems[0];
  if (!farthest) return;
  // The search is a chain of callbacks: wait, move to the farthest row, then look again for the
  // wanted group, since moving lets the list refill its items. A miss starts the next step from
  // the new rows; a hit selects the item and moves the panel to it.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this, farthest, step] {
                                     Ref<core::IVTRefData> own = RefData();
                                     if (!own || !farthest) return;
                                     VTRefDataExtension::MovePanelTo(
                                         *own, MenuPanel, &farthest->Object().GetTransform(), true,
                                         Bind(this,
                                              [this, step] {
                                                Ref<EliteTrialMenuItem> found = ItemOf(_mapId);
                                                if (!found) return ScrollSearch(step + 1);
                                                SelectAndLock(*found);
                                                if (Ref<core::IVTRefData> again = RefData())
                                                  VTRefDataExtension::MovePanelTo(
                                                      *again, MenuPanel,
                                                      &found->Object().GetTransform(), true);
                                              }),
                                         true, kSearchStrength);
                                   }),
                              kSearchDelay, this);
}

void EliteTrialView::IsLock(bool locked) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, OpenPart, !locked);
    VTRefDataBaseExtension::SetVisible(*table, LockedPart, locked);
  }
}

void EliteTrialView::ShowGroup(const messages::VTQ_DungeonEliteTrialResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  _gotoStr = reply.CmdGoTo().Str();
  VTRefDataBaseExtension::SetVisible(*table, GotoPart, true);
  // Award data comes from the selected group's record, not from this reply, so it needs a
  // selection made beforehand.
  if (current && currentData) {
    if (currentData->AwardState() == AwardClaimable) {
      VTRefDataExtension::StartAnimation(*table, AwardAnimation);
    } else {
      VTRefDataExtension::StopAnimation(*table, AwardAnimation);
    }
    if (currentData->Award()) {
      std::string awards;
      for (const Ptr<messages::VTQ_ResourceResponse>& award : currentData->Award()) {
        if (!award) continue;
        // "Iron Ore x20, Bamboo Scroll x5": the names read apart from their counts.
        if (!awards.empty()) awards += ", ";
        awards += award->Resource().Str() + " x" +
                  app::Utils::GetValString(award->Num(), kPlainCountUpTo);
      }
      VTRefDataExtension::SetText(*table, AwardLabel,
                                  Format(app::ConstDict::Instance()->Get(kAwardText), awards));
    }
  }
  // The lock state is read back from the screen, where IsLock put it during selection.
  const bool open = VTRefDataBaseExtension::GetVisible(*table, OpenPart, true);
  if (open) {
    // A reply that carries no description leaves the text already shown in place.
    if (reply.__isset.desc) VTRefDataExtension::SetText(*table, OpenPart, reply.Desc().Str());
    if (!reply.EliteTrialInfoList()) return;
    VTRefDataExtension::UpdateListRef<EliteTrialPassItem, Ptr<EliteTrialInfo>>(
        *table, PassList, PassTemplate, eliteTrialPassItems, reply.EliteTrialInfoList(),
        [this](EliteTrialPassItem& item, const Ptr<EliteTrialInfo>& pass) {
          item.OnClickItem = Bind(this, &EliteTrialView::OnPass);
          item.Init(pass);
        },
        [this] {
          if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, PassList);
          ScrollPassesTo(true);
        });
    return;
  }
  if (reply.__isset.desc) VTRefDataExtension::SetText(*table, LockedPart, reply.Desc().Str());
  // A locked group lists no passes. Deactivated items are also skipped by the checks in
  // ScrollPassesTo and UpdatePasses, which look at active ones.
  for (const Ref<EliteTrialPassItem>& item : eliteTrialPassItems) {
    if (item) item->Object().SetActive(false);
  }
}

// Scrolls the pass list to its first pass still to fight (or, with `openOrClaimable`, to claim)
// when the list is longer than its view.
void EliteTrialView::ScrollPassesTo(bool openOrClaimable) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(PassPanel);
  std::vector<Ref<engine::SceneObject>> shown;
  Ref<EliteTrialPassItem> first;
  for (const Ref<EliteTrialPassItem>& item : eliteTrialPassItems) {
    if (!item || !item->Object().ActiveSelf()) continue;
    shown.emplace_back(&item->Object());
    // An item without a pass gets -1, which matches no state and so is never a target.
    const int8_t state = item->Resp ? item->Resp->State() : int8_t{-1};
    const bool wanted = state == EliteTrialPassItem::Fightable ||
                        (openOrClaimable && state == EliteTrialPassItem::Claimable);
    // Keeps the first match in list order. With states 2, 1, 0 the target is the second pass when
    // claimable ones count, and the third when they do not.
    if (!first && wanted) first = item;
  }
  if (!panel || !first ||
      !ui::ViewUtils::ScrollViewDragLimit(shown, Ref<engine::SceneObject>(&first->Object()), panel))
    return;
  VTRefDataExtension::MovePanelTo(*table, PassPanel, &first->Object().GetTransform(), true);
}

void EliteTrialView::OnPass(Ref<EliteTrialPassItem> item) {
  if (!item || !item->Resp) return;
  // Both ids are copied now because the send happens later, from the formation editor; by then the
  // selection or the pass in this item may have changed.
  const int32_t mapId = _mapId;
  const int32_t id = item->Resp->Id();
  switch (item->Resp->State()) {
    case EliteTrialPassItem::Claimable: return Send(PassClaimReq, mapId, id);
    case EliteTrialPassItem::Fightable: {
      PveFightSettings settings;
      settings.embattleType = static_cast<int32_t>(PveFightKind::EliteTrial);
      settings.conditionJson = item->Resp->ConditionStr().Str();
      settings.onSend = Unbound<void()>([mapId, id] { Send(PassFightReq, mapId, id); });
      return OpenPveFight(std::move(settings));
    }
    // Done and locked passes ignore the tap.
    default: return;
  }
}

void EliteTrialView::UpdatePasses(const List<Ptr<EliteTrialInfo>>& passes) {
  if (!passes) return;
  // The list may hold just the changed passes: they are matched by id, and items without a
  // counterpart keep their state.
  for (const Ptr<EliteTrialInfo>& pass : passes) {
    for (const Ref<EliteTrialPassItem>& item : eliteTrialPassItems) {
      if (pass && item && item->Resp && item->Resp->Id() == pass->Id()) item->Init(pass);
    }
  }
  if (!currentData) return;
  // Judges the shown items rather than the incoming list, which may be partial. States 2, 2, 2 go
  // on to the award, while 2, 2, 1 stop here because one reward is still unclaimed.
  for (const Ref<EliteTrialPassItem>& item : eliteTrialPassItems) {
    if (!item || !item->Resp || !item->Object().ActiveSelf()) continue;
    const int8_t state = item->Resp->State();
    if (state != EliteTrialPassItem::Done) return;
  }
  // Every pass is done: the group's award can be claimed at once, before the server says so.
  currentData->SetAwardState(AwardClaimable);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, AwardAnimation);
}

void EliteTrialView::UpdateProgress(const messages::VTQ_DungeonEliteTrialResponse& reply) {
  if (reply.DungeonEliteGroupList()) {
    for (const Ptr<DungeonEliteGroup>& incoming : reply.DungeonEliteGroupList()) {
      if (!incoming) continue;
      Ref<EliteTrialMenuItem> item = ItemOf(incoming->Map_id());
      if (!item) continue;
      // The cached entry is found by being the same record as the item's Resp, so this must come
      // before item->Init, which replaces Resp. Otherwise a later rebuild would bring back the old
      // progress.
      for (int k = 0; k < localCache.Count(); ++k) {
        if (localCache[k] == item->Resp) localCache[k] = incoming;
      }
      // The selected group is the server's record from now on, so a claim it reports holds.
      if (currentData && currentData->Map_id() == incoming->Map_id()) currentData = incoming;
      item->Init(incoming);
      // Both conditions are needed: a group at 10/10 with its award still claimable (1) stays in
      // the menu, and it is queued once the award is claimed (2).
      if (incoming->Num() >= incoming->MaxNum() && incoming->AwardState() == AwardClaimed)
        finishMenuItems.push_back({item, incoming->Map_id()});
    }
  }
  UpdatePasses(reply.EliteTrialInfoList());
  ScrollPassesTo(false);
  // The tip is what starts the leaving: its closing event reaches OnTipClosed, which begins
  // LeaveStep.
  if (!finishMenuItems.empty())
    resources::DialogMgr::Instance()->OpenAnimationTip(
        app::ConstDict::Instance()->Get(kFinishedText));
}

Ptr<app::OutEventParam> EliteTrialView::OnTipClosed(const Ptr<app::InputEventParam>&) {
  // leaveRoutine keeps a second closing tip from starting another chain of LeaveStep timers beside
  // the running one.
  if (!IsShow() || leaveRoutine) return nullptr;
  leaveRoutine = true;
  LeaveStep();
  return nullptr;
}

void EliteTrialView::LeaveStep() {
  if (finishMenuItems.empty()) {
    leaveRoutine = false;
    core::VTTickHelper::Waitfor(Bind(this,
                                     [this] {
                                       // Drops the wanted group, which may be one that just left,
                                       // so the rebuilt menu selects its first row.
                                       _mapId = 0;
                                       BuildMenu();
                                     }),
                                kRebuildDelay, this);
    return;
  }
  // Copied, not referenced, because the erase on the next line destroys the front element.
  const Finished finished = finishMenuItems.front();
  finishMenuItems.erase(finishMenuItems.begin());
  // An item refilled with another group since then stays where it is.
  if (finished.item && finished.item->Resp && finished.item->Resp->Map_id() == finished.mapId) {
    if (Ref<core::IVTRefData> table = finished.item->RefData())
      VTRefDataExtension::StartAnimation(*table, EliteTrialMenuItem::LeaveAnimation);
  }
  // Walks backwards so that removing an entry does not shift those still to be checked; a null
  // cache starts at -1 and skips the loop.
  for (int k = localCache ? localCache.Count() - 1 : -1; k >= 0; --k) {
    if (localCache[k] && localCache[k]->Map_id() == finished.mapId) localCache.RemoveAt(k);
  }
  core::VTTickHelper::Waitfor(Bind(this, &EliteTrialView::LeaveStep), kLeaveStep, this);
}

void EliteTrialView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  if (!eliteTrialInfos) return;
  UpdatePasses(eliteTrialInfos);
  // Cleared after use, so the result of a fight is applied once and not again on a later return.
  eliteTrialInfos = nullptr;
}

void EliteTrialView::OnFunction(int code) {
  switch (code) {
    case GotoKey:
      if (_gotoStr.empty()) return;
      if (auto screens = core::VTServices::Find<ui::IScreenManager>())
        screens->Goto(_gotoStr, nullptr);
      return;
    case LeaveAndGotoKey: {
      if (_gotoStr.empty()) return;
      // The command and the screen manager are fetched before OnBack, so nothing has to be read
      // from this screen after it has closed.
      const std::string command = _gotoStr;
      auto screens = core::VTServices::Find<ui::IScreenManager>();
      OnBack();
      if (!screens) return;
      screens->Remove(app::SceneIds::kActivityHub, false, true);
      return screens->Goto(command, nullptr);
    }
    case GroupAwardKey:
      if (!current || !currentData) return;
      // A claimable award is requested from the server; in any other state the button just
      // previews the rewards, if there are any.
      if (currentData->AwardState() == AwardClaimable) return Send(GroupAwardReq, _mapId);
      if (currentData->Award()) ui::AwardReview::Review(currentData->Award(), "");
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

void EliteTrialView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewer::HandleGotoExtraEvent(extraId);
  // Stores the group to open with; the choice is made in BuildMenu once the rows are filled, so
  // this must be set before then.
  _mapId = extraId;
}

void EliteTrialView::OnBack() {
  for (const Ref<EliteTrialMenuItem>& item : eliteTrialMenuItems) {
    if (item) item->UnSelectItem(false);
  }
  for (const Ref<EliteTrialPassItem>& item : eliteTrialPassItems) {
    if (item) item->Object().SetActive(false);
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GroupNameLabel, "");
    VTRefDataBaseExtension::SetVisible(*table, OpenPart, false);
    VTRefDataBaseExtension::SetVisible(*table, GotoPart, false);
  }
  // With the selection forgotten, the next menu starts at its first row unless
  // HandleGotoExtraEvent names a group.
  _mapId = 0;
  current = nullptr;
  currentData = nullptr;
  VTSceneViewer::OnBack();
}

void EliteTrialView::Describe(engine::ComponentRegistry& registry) {
  // Registers the two item types along with the screen, so a caller needs to call only this one.
  EliteTrialMenuItem::Describe(registry);
  EliteTrialPassItem::Describe(registry);
  registry.Register<EliteTrialView>(ui::DescribeScreen<EliteTrialView>);
}

}  // namespace vt::pve
