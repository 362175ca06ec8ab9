/*
 * Shows a general's hexagram slots, or the locked page with its cost, from the server's answers.
 * SetGeneral stores the general and sends a load request; _OnInit then branches on each answer's
 * type, and keys, slot taps and the detail panel send further requests that are answered along the
 * same path. Slots and locks are cloned from templates once and reused, and the element id
 * FirstSlot plus index ties an answer's record to its place. Bag contents are asked for through
 * dispatched events. Flags keep the cost display and the detail panel from being loaded twice at
 * once.
 */
#include "features/gear/hexagram/general_resignation_panel.h"

#include <string>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "features/gear/hexagram/general_resignation_panels.h"
#include "features/generals/finder/find_view.h"
#include "net/request_factory.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/general/general.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/package_start_toggle.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::HexagramInfo;
using ui::VTRefDataExtension;
using ui::components::Consts;
using ui::components::SafeFormat;

constexpr int32_t kEmptyIcon = -1;

}  // namespace

// ---- a slot ----

void GeneralResignationItem::Init(const Info& itemData) {
  // Stored first because CheckIsHaveResignation reads Response rather than the parameter, and the
  // page reads it again when the slot is tapped.
  Response = itemData;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Slots are reused, so both start hidden: the mark returns only through CheckIsHaveResignation,
  // the picture only once a worn hexagram's detail is at hand.
  VTRefDataBaseExtension::SetVisible(*table, CanWearMark, false);
  VTRefDataBaseExtension::SetVisible(*table, IconButton, false);
  // Only an empty slot takes the choosing tap: a worn hexagram's picture opens its detail.
  VTRefDataBaseExtension::SetVisible(*table, TapArea, !itemData || !itemData->HexagramResource());
  // The check deals with an empty slot completely and returns true, so past this line
  // HexagramResource() is set.
  if (!itemData || CheckIsHaveResignation()) return;
  Ptr<messages::VTQ_WuQiDetailResponse> detail = itemData->HexagramResource()->WuqiDetail();
  if (!detail) return;
  VTRefDataExtension::SetSpriteName(*table, IconButton, detail->IconID());
  VTRefDataBaseExtension::SetVisible(*table, IconButton, true);
  VTRefDataExtension::SetText(*table, NameLabel,
                              GearQualityCell::ColouredName(detail->Trait(), detail->Name().Str()));
  VTRefDataExtension::SetText(*table, LevelLabel,
                              SafeFormat(Consts().Get(kLevelText), detail->Level()));
}

bool GeneralResignationItem::CheckIsHaveResignation() {
  Ref<core::IVTRefData> table = RefData();
  // False covers a slot without a record, one with a hexagram worn and a missing element table.
  // Leaving before the texts are cleared keeps a worn slot's name and level when OnForceground
  // calls this for every slot.
  if (!Response || Response->HexagramResource() || !table) return false;
  VTRefDataExtension::SetSpriteName(*table, IconButton, kEmptyIcon);
  VTRefDataExtension::SetText(*table, NameLabel, "");
  VTRefDataExtension::SetText(*table, LevelLabel, "");
  bool held = false;
  // The callback writes to a local by reference, so the answer has to arrive before Dispatch
  // returns. Without an answer held stays false and the mark is hidden.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::HAVE_PART_EQUIP,
      app::MakeInput(static_cast<int32_t>(Response->Index()), kHexagramType),
      Unbound<void(const Ptr<app::OutEventParam>&)>([&held](const Ptr<app::OutEventParam>& result) {
        held = result && result->GetParam<bool>(0);
      }));
  VTRefDataBaseExtension::SetVisible(*table, CanWearMark, held);
  return true;
}

void GeneralResignationItem::UpdateData(const Info& newData) {
  // The record is replaced even when the label can't be, so a later tap hands on the new one.
  // Picture and name stay as they are; only the level text is rewritten.
  Response = newData;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !newData || !newData->HexagramResource() ||
      !newData->HexagramResource()->WuqiDetail()) {
    return;
  }
  VTRefDataExtension::SetText(
      *table, LevelLabel,
      SafeFormat(Consts().Get(kLevelText), newData->HexagramResource()->WuqiDetail()->Level()));
}

void GeneralResignationItem::CheckRedDot(int32_t generalId, int idx) {
  (void)generalId;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button =
      table ? table->GetEngineElement<ui::VTUIEventTrigger>(IconButton) : nullptr;
  // Each slot gets its own guide id counted from the anchor: index 0 gives 1600021701 and index 7
  // gives 1600021708.
  if (button) button->SetGuid(kGuideAnchor + idx);
}

void GeneralResignationItem::OnFunction(int code) {
  // The slot passes the code and itself on; the page decides what a tap does in
  // ClickResignationItem.
  if (OnClickItem) OnClickItem(code, Ref<GeneralResignationItem>(this));
}

void GeneralResignationItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralResignationItem>();
}

// ---- the page ----

void GeneralResignationPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kHexagramResponse);
}

void GeneralResignationPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kHexagramResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

void GeneralResignationPanel::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Measured once here for the unlock answer, which waits this long before the locks give way to
  // slots.
  waitTime = ui::ViewUtils::GetnTweenGroupMaxWaitTime(*table, UnlockAnimation);
  // The mount stays hidden until IsResignationUnLock sees the unlocked state. The effect loads
  // under it in the meantime, which is why other uses of effect test it for null.
  VTRefDataBaseExtension::SetVisible(*table, EffectMount, false);
  if (engine::Transform* mount = table->GetEngineElementTransform(EffectMount)) {
    app::LoadUnder<engine::SceneObject>(
        kEffect, *mount, Bind(this, [this](Ref<engine::SceneObject> made) { effect = made; }),
        app::VTLResType::PrefabUIParticle);
  }
}

int32_t GeneralResignationPanel::GeneralId() const {
  // Zero stands for no general, and Send passes it on as it is.
  return currentShowGeneral ? currentShowGeneral->General_id() : 0;
}

void GeneralResignationPanel::Send(int8_t reqType, int8_t type, int32_t instanceId) {
  net::RequestFactory::SendVTQ_GeneralHexagramRequest(reqType, GeneralId(), type, instanceId);
}

void GeneralResignationPanel::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  // Generals are compared by pointer. The same object only asks for a fresh load, while a
  // different one first blanks the page and hides locks and slots, so that the previous general's
  // hexagrams aren't seen until the answer comes.
  if (general != currentShowGeneral) {
    if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetAlpha(*table, FadeIn, 0);
    if (effect) effect->SetActive(false);
    currentShowGeneral = general;
    LockSpriteActive(false);
    ItemsHide();
  }
  // Send takes the id from currentShowGeneral, so it has to follow the assignment above.
  Send(LoadRequest);
}

void GeneralResignationPanel::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  Ptr<messages::VTQ_GeneralHexagramResponse> answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case LoadAnswer:
      // Brings the page back from the alpha of 0 that SetGeneral sets for a new general.
      if (Ref<engine::SceneObject> fade = table->GetEngineElementSceneObject(FadeIn)) {
        ui::TweenAlpha::Begin(*fade, kFadeSeconds, 1.0f);
      }
      if (effect) effect->SetActive(true);
      // Kept for FindKey; an answer without the resource leaves the last one in place.
      if (answer->UnblockResource()) findSource = answer->UnblockResource();
      if (IsResignationUnLock(answer->State())) {
        // The locks of an earlier, locked answer would stay over the slots.
        LockSpriteActive(false);
        return UnLockState(answer->HexagramInfoList());
      }
      LockState();
      return ShowUnlockCost(answer->UnblockResource());
    case UnlockedAnswer:
      if (answer->UnblockResource()) findSource = answer->UnblockResource();
      // The locks stay visible while the animation plays, and WaitAnimationFinish makes the actual
      // change to the unlocked page afterwards.
      VTRefDataExtension::StartAnimation(*table, UnlockAnimation, true, true);
      core::VTTickHelper::Waitfor(Bind(this, &GeneralResignationPanel::WaitAnimationFinish),
                                  waitTime, this, true);
      return;
    case ChangedAnswer:
    case ServerSlotsAnswer:
    case ServerSlotsAltAnswer: {
      UnLockState(answer->HexagramInfoList());
      if (generalResignationItemPanel && generalResignationItemPanel->Response &&
          answer->HexagramInfoList()) {
        // An open detail panel follows its slot. The record is matched by index rather than by
        // hexagram, because a replacement puts a different hexagram in the same slot.
        for (const Ptr<HexagramInfo>& info : answer->HexagramInfoList()) {
          if (info && info->Index() == generalResignationItemPanel->Response->Index()) {
            generalResignationItemPanel->InitData(info, false);
            break;
          }
        }
      }
      // Zero shows no tip. Another value is put in front of the configured text, so 5 gives "5"
      // followed by that text.
      if (answer->UnblockState() != 0) {
        resources::DialogMgr::Instance()->OpenAnimationTip(
            SafeFormat("{0}{1}", answer->UnblockState(), Consts().Get(kUnblockText)));
      }
      return;
    }
    case RaisedAnswer: {
      List<Ptr<HexagramInfo>> infos = answer->HexagramInfoList();
      // Only the first record of this answer is used, both for the open detail panel and for the
      // slot.
      if (!infos || infos.Empty() || !infos[0]) return;
      if (generalResignationItemPanel) generalResignationItemPanel->InitData(infos[0], true);
      // Using find rather than operator[] avoids adding an empty entry for a slot that was never
      // built. Index 3 looks up key 103.
      auto slot = itemsDict.find(infos[0]->Index() + FirstSlot);
      if (slot != itemsDict.end() && slot->second) slot->second->UpdateData(infos[0]);
      return;
    }
    case TotalsAnswer: return OpenTotals(answer->AttributesAll());
    default: break;
  }
}

void GeneralResignationPanel::ShowUnlockCost(const Ptr<messages::VTQ_ResourceResponse>& cost) {
  auto costs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (cost) costs.Add(cost);
  // An existing control is rebuilt even with an empty list, which replaces the earlier costs,
  // whereas the first load goes ahead only when there is a cost to show.
  if (control) return control->Build(costs);
  Ref<core::IVTRefData> table = RefData();
  if (!cost || !table || costLoading_ || !table->Exist(UnlockCostMount)) return;
  costLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(UnlockCostMount)),
      [self = Ref<GeneralResignationPanel>(this),
       costs](const Ref<ui::ConsumablePrefabControl>& made) {
        if (!self) return;
        // Cleared before made is tested, so that after a failed load the next locked answer can
        // try again.
        self->costLoading_ = false;
        if (!made) return;
        self->control = made;
        made->StyleItemScale(0.8f);
        made->Build(costs);
      });
}

bool GeneralResignationPanel::IsResignationUnLock(int8_t state) {
  // State 1 alone counts as unlocked. Besides answering, the method switches the page's groups,
  // and WaitAnimationFinish calls it just for that and ignores the result.
  const bool unlocked = state == 1;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return unlocked;
  if (unlocked) {
    VTRefDataBaseExtension::SetVisible(*table, UnlockedGroup, true);
    VTRefDataBaseExtension::SetVisible(*table, EffectMount, true);
  }
  VTRefDataBaseExtension::SetVisible(*table, LockedGroup, !unlocked);
  for (int id : {LockedCompanion, CostCaption, SourcesButton, BagButton}) {
    VTRefDataBaseExtension::SetVisible(*table, id, !unlocked);
  }
  return unlocked;
}

void GeneralResignationPanel::LockState() {
  // Locks are cloned once, under the slot elements 100 to 107, and later calls only show them
  // again. A missing parent or a failed clone is skipped, so the vector may hold fewer than kSlots
  // and its positions needn't match slot indices.
  if (!lockSprites.empty()) return LockSpriteActive(true);
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> lock =
      table ? table->GetEngineElementSceneObject(LockTemplate) : nullptr;
  if (!lock) return;
  for (int i = 0; i < kSlots; ++i) {
    engine::Transform* parent = table->GetEngineElementTransform(FirstSlot + i);
    if (!parent) continue;
    Ref<engine::SceneObject> made = Scene().Clone(*lock, parent);
    if (!made) continue;
    core::TransformExtension::Default(made->GetTransform(), parent, true);
    made->SetActive(true);
    lockSprites.push_back(made);
  }
}

void GeneralResignationPanel::UnLockState(const List<Ptr<HexagramInfo>>& infos) {
  Ref<core::IVTRefData> table = RefData();
  if (!infos || !table) return;
  for (const Ptr<HexagramInfo>& info : infos) {
    if (!info) continue;
    const int parentId = info->Index() + FirstSlot;
    // This is a reference into the map, so assigning slot below stores the clone. If building
    // fails the entry stays null: the next answer tries again, and loops over itemsDict have to
    // test for it.
    Ref<GeneralResignationItem>& slot = itemsDict[parentId];
    if (!slot) {
      Ref<GeneralResignationItem> made =
          table->GetEngineElement<GeneralResignationItem>(SlotTemplate);
      engine::Transform* parent = table->GetEngineElementTransform(parentId);
      if (!made || !parent) continue;
      Ref<engine::SceneObject> clone = Scene().Clone(made->Object(), parent);
      if (!clone) continue;
      core::TransformExtension::Default(clone->GetTransform(), parent, true);
      slot = clone->GetComponent<GeneralResignationItem>();
      if (!slot) continue;
      // Bound once when the slot is made; a reused slot keeps its callback.
      slot->OnClickItem = Bind(this, &GeneralResignationPanel::ClickResignationItem);
    }
    // Reused slots need this too, because ItemsHide switches them off when the general changes.
    // Slots that infos doesn't name are left as they were.
    slot->Object().SetActive(true);
    slot->Init(info);
    slot->CheckRedDot(GeneralId(), info->Index());
  }
}

void GeneralResignationPanel::WaitAnimationFinish() {
  Ptr<messages::VTQ_GeneralHexagramResponse> answer = VTThriftData();
  // The answer is read anew after the wait instead of being captured before it, so nothing is
  // unlocked if the data by then holds another state.
  if (!answer || answer->State() != 1) return;
  LockSpriteActive(false);
  IsResignationUnLock(1);
  // The slots appear without another request: the records carry just the indices 0 to 7, which the
  // slot's Init shows as empty, each marked if the bag holds something for it.
  auto empty = List<Ptr<HexagramInfo>>::Make();
  for (int i = 0; i < kSlots; ++i) {
    auto info = MakePtr<HexagramInfo>();
    info->SetIndex(static_cast<int8_t>(i));
    empty.Add(info);
  }
  UnLockState(empty);
}

void GeneralResignationPanel::LockSpriteActive(bool active) {
  for (const Ref<engine::SceneObject>& lock : lockSprites) {
    if (lock) lock->SetActive(active);
  }
}

void GeneralResignationPanel::ItemsHide() {
  for (auto& [id, slot] : itemsDict) {
    if (slot) slot->Object().SetActive(false);
  }
}

void GeneralResignationPanel::OnForceground() {
  for (auto& [id, slot] : itemsDict) {
    // Asks the bag again for the empty slots, whose marks may be out of date; a worn slot returns
    // at once and keeps its display.
    if (slot) slot->CheckIsHaveResignation();
  }
}

void GeneralResignationPanel::OnFunction(int code) {
  // Keys are ignored only while both the answer and the general are missing; either one is enough
  // to go on.
  if (!VTThriftData() && !currentShowGeneral) return;
  switch (code) {
    case UnlockKey: return Send(UnlockRequest);
    case FindKey:
      if (findSource) generals::FindView::OpenFindView(findSource, 0);
      return;
    case BagKey:
      state::PackageStartToggle::PassStartToggle();
      return equipment::EquipmentRules::Goto(kBagGotoText);
    case ServerSlotsKey: return Send(ServerSlotsRequest);
    case ServerSlotsAltKey: return Send(ServerSlotsAltRequest);
    case TotalsKey: return Send(TotalsRequest);
    default: break;
  }
}

void GeneralResignationPanel::ClickResignationItem(int code, Ref<GeneralResignationItem> item) {
  if (!item || !item->Response) return;
  Ref<core::IVTRefData> table = RefData();
  switch (code) {
    case GeneralResignationItem::DetailsCode: {
      engine::Transform* mount = table ? table->GetEngineElementTransform(DetailMount) : nullptr;
      if (!mount || detailLoading_) return;
      // Set before the load so that a second tap can't start another panel while this one is on
      // its way. The callback clears it even when no panel was made.
      detailLoading_ = true;
      // Captured at the tap, so the panel opens with the record that was tapped even if the slot
      // is given another one during the load.
      const Ptr<HexagramInfo> info = item->Response;
      app::LoadUnder<GeneralResignationItemPanel>(
          kDetailComponent, *mount,
          Bind(this, [this, info](Ref<GeneralResignationItemPanel> panel) {
            detailLoading_ = false;
            if (!panel) return;
            generalResignationItemPanel = panel;
            panel->ItemOperation = Bind(this, &GeneralResignationPanel::ItemOperation);
            // Dropping the reference on close keeps later answers from being passed to a closed
            // panel.
            panel->OnCloseCallBack = Bind(this, [this] { generalResignationItemPanel = nullptr; });
            panel->InitData(info, false);
          }));
      return;
    }
    case GeneralResignationItem::ChooseCode:
      return OpenResignationBagPanel(item->Response->Index(), WearEntry);
    default: break;
  }
}

void GeneralResignationPanel::ItemOperation(int operation, Ptr<HexagramInfo> entry) {
  if (!entry) return;
  switch (operation) {
    case ReplaceOperation: return OpenResignationBagPanel(entry->Index(), ReplaceEntry);
    case TakeOffOperation:
      // Taking off travels as a wear request with change type 3 and names the hexagram by its
      // instance id, not by its slot.
      Send(WearRequest, TakeOffChange, entry->Instance_id());
      if (generalResignationItemPanel) generalResignationItemPanel->OnClose();
      return;
    case RaiseOperation: return Send(RaiseRequest, 0, entry->Instance_id());
    default: break;
  }
}

void GeneralResignationPanel::OpenResignationBagPanel(int32_t partId, int entryType) {
  List<Ptr<messages::VTQ_WuQiBagResponse>> hexagrams;
  // As with the mark on an empty slot, the list is filled through a reference to a local, so the
  // bag has to answer before Dispatch returns.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_EQUIP_ALL_TYPE_PART,
      app::MakeInput(GeneralResignationItem::kHexagramType, partId),
      Unbound<void(const Ptr<app::OutEventParam>&)>(
          [&hexagrams](const Ptr<app::OutEventParam>& result) {
            if (result) hexagrams = result->GetParam<List<Ptr<messages::VTQ_WuQiBagResponse>>>(0);
          }));
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ListMount) : nullptr;
  if (!mount) return;
  // The id is copied now because the list panel loads later, when the page may already show
  // another general.
  const int32_t generalId = GeneralId();
  app::LoadUnder<GeneralResignationListPanel>(
      kListComponent, *mount,
      Unbound<void(Ref<GeneralResignationListPanel>)>(
          [entryType, generalId, partId, hexagrams](Ref<GeneralResignationListPanel> list) {
            if (!list) return;
            // Both fields are set ahead of Init so that they are in place when it runs. If the bag
            // gave no list, Init receives an empty one instead of null.
            list->EntryType = entryType;
            list->GeneralId = generalId;
            list->Init(partId,
                       hexagrams ? hexagrams : List<Ptr<messages::VTQ_WuQiBagResponse>>::Make());
          }));
}

void GeneralResignationPanel::OpenTotals(const Ptr<messages::HexagramAttributesAll>& totals) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ListMount) : nullptr;
  if (!mount) return;
  // The totals open on the same mount as the bag's hexagram list. The record is passed on as it
  // came, so Init may receive null.
  app::LoadUnder<GeneralResignationAllAttributePanel>(
      kTotalsComponent, *mount,
      Unbound<void(Ref<GeneralResignationAllAttributePanel>)>(
          [totals](Ref<GeneralResignationAllAttributePanel> panel) {
            if (panel) panel->Init(totals);
          }));
}

void GeneralResignationPanel::Describe(engine::ComponentRegistry& registry) {
  // The slot type is registered with the page because UnLockState looks for that component on the
  // template and on each clone.
  GeneralResignationItem::Describe(registry);
  registry.Register<GeneralResignationPanel>();
}

}  // namespace vt::gear
