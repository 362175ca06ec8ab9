/*
 * Runs the tab where a group's worn artifacts are viewed, put on and taken off, and the rows of
 * its group list. ComponentLoadFinish asks for the groups, ShowGroups fills the rows and taps the
 * first, SelectGroup asks for that group's data, and ShowGeneral receives it and leads on to
 * SelectPart, SetModelData and ShowWorn. Equip and unequip answers also enter through ShowGeneral
 * but keep the selected part. currentSelectData, currentSelectPart and currentequipDatas hold the
 * choice the later steps read, and modelSerial_ tells a current model load from an overtaken one.
 */
#include "features/gear/godhead/godhead_show_panel.h"

#include <string>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/outline.h"
#include "engine/scene/scene_object.h"
#include "features/gear/gear.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::GeneralArtifactGroup;
using messages::VTQ_ArtifactMakeResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::Consts;
using View = GodheadOperationView;

// Compared with a squared distance, so a scale may be off by about 0.00001 in length. Scale 1
// gives 0 and passes; scale 0 gives 3 and fails.
constexpr double kSameScale = 1e-10;

int32_t DefaultPart() {
  return Consts().GetI32(GodheadShowPanel::kDefaultPartConst, 0);
}

}  // namespace

// ---- a group row ----

void GodheadShowMenuItem::Init(const Ptr<GeneralArtifactGroup>& group) {
  if (!group) return;
  Resp = group;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, NameLabel, group->GroupName().Str());
  }
  ShowPart();
}

// May come before Init, as in ShowGroups: on a new row ShowPart finds no group and returns, and
// Init writes the label once Resp is set.
void GodheadShowMenuItem::SetDefaultPart(int32_t part) {
  defaultPart = part;
  ShowPart();
}

void GodheadShowMenuItem::ShowPart() {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  // A row views one group after another: a part with nothing worn must not keep the name of
  // the group it showed before.
  const auto key = static_cast<int8_t>(defaultPart);
  VTRefDataExtension::SetText(
      *table, PartLabel, Resp->ArtifactMap() ? Resp->ArtifactMap().Get(key).Str() : std::string());
}

void GodheadShowMenuItem::SetButtonState(bool isSelect) {
  if (Ref<ui::UIToggle> toggle = Object().GetComponentInChildren<ui::UIToggle>(true)) {
    toggle->Set(isSelect, false);
  }
}

// Prefers the row's event trigger, so a choice made by code takes the same way as a player's tap;
// a row without one goes straight to OnFunction.
void GodheadShowMenuItem::OnToggleClick() {
  Ref<ui::VTUIEventTrigger> button = Object().GetComponentInChildren<ui::VTUIEventTrigger>(true);
  if (button) return button->OnClick();
  OnFunction(0);
}

void GodheadShowMenuItem::OnFunction(int code) {
  (void)code;
  if (OnClickItem) OnClickItem(Ref<GodheadShowMenuItem>(this));
}

void GodheadShowMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadShowMenuItem>();
}

// ---- the equip tab ----

void GodheadShowPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kArtifactResponse);
  if (Ref<core::IVTRefData> table = RefData()) {
    // Starts in the layout for the group without a general: item area at scale 1, model stage
    // hidden. SetModelData later reads this same scale to choose its animations.
    VTRefDataBaseExtension::SetVisible(*table, ItemArea, true);
    if (engine::Transform* area = table->GetEngineElementTransform(ItemArea)) {
      area->SetLocalScale(glm::vec3(1));
    }
    VTRefDataBaseExtension::SetVisible(*table, ModelStage, false);
  }
}

void GodheadShowPanel::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  if (Ref<core::IVTRefData> table = RefData(); table && !currentequipDatas) {
    // Until a group's worn artifacts come, no part holds one: the tab says so, names nothing and
    // keeps its take-off and look buttons grey, also when the server lists no group at all.
    VTRefDataBaseExtension::SetVisible(*table, EmptyMark, true);
    VTRefDataExtension::SetText(*table, ItemName, "");
    VTRefDataBaseExtension::SetVisible(*table, ItemName, false);
    VTRefDataExtension::SetButtonState(*table, TakeOffButton, VTUITriggerState::ShowButDisable);
    VTRefDataExtension::SetButtonState(*table, OpenButton, VTUITriggerState::ShowButDisable);
  }
}

void GodheadShowPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kArtifactResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

void GodheadShowPanel::_OnEable() {
  VTRefThriftBehaviour::_OnEable();
  app::GameEventManager::Instance()->Register(GodheadBagPanel::kCellTappedEvent,
                                              Bind(this, &GodheadShowPanel::OnCellTapped));
  // Turns the outline back on for a model that stayed loaded while the tab was hidden, since
  // _OnDisable switches it off.
  if (_ho) _ho->ConstantOn(weaponColor);
}

void GodheadShowPanel::_OnDisable() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(GodheadBagPanel::kCellTappedEvent,
                                                  Bind(this, &GodheadShowPanel::OnCellTapped));
  }
  if (_ho) _ho->ConstantOff();
  VTRefThriftBehaviour::_OnDisable();
}

void GodheadShowPanel::ComponentLoadFinish() {
  // SelectGroup sets _isInit, so the groups are asked for until one has been chosen; after that,
  // this call keeps the choice and sends nothing.
  if (_isInit) return;
  currentSelectItem = nullptr;
  currentSelectData = nullptr;
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(GroupsRequest, 0, 0, 0, nullptr, 0);
}

void GodheadShowPanel::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  Ptr<VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case GroupsAnswer: return ShowGroups(*answer);
    case GroupAnswer:
    case EquipAnswer:
    case UnequipAnswer: return ShowGeneral(*answer);
    default: break;
  }
}

void GodheadShowPanel::ShowGroups(const VTQ_ArtifactMakeResponse& answer) {
  List<Ptr<GeneralArtifactGroup>> groups = answer.ArtifactGroupList();
  if (!groups) return;
  const int32_t part = DefaultPart();
  VTRefDataExtension::UpdateWrapListRef<GodheadShowMenuItem, Ptr<GeneralArtifactGroup>>(
      *this, GroupList, RowTemplate, kRowSize, menuItems, groups,
      [this, part](GodheadShowMenuItem& row, const Ptr<GeneralArtifactGroup>& group) {
        // Rows are reused, so the highlight is worked out anew: a row counts as chosen only if it
        // is the selected row and is being given the selected group.
        if (currentSelectItem) {
          row.SetButtonState(currentSelectItem.Get() == &row && currentSelectData == group);
        }
        row.OnClickItem = Bind(this, &GodheadShowPanel::SelectGroup);
        row.SetDefaultPart(part);
        row.Init(group);
      },
      [self = Ref<GodheadShowPanel>(this)] {
        // Tapping the first row makes it the default choice, and the group request follows from
        // there. With no rows nothing is requested and the empty state from _OnStart stays.
        if (!self || self->menuItems.empty() || !self->menuItems.front()) return;
        self->menuItems.front()->OnToggleClick();
      });
}

void GodheadShowPanel::SelectGroup(Ref<GodheadShowMenuItem> row) {
  if (!row || !row->Resp) return;
  currentSelectItem = row;
  currentSelectData = row->Resp;
  for (const Ref<GodheadShowMenuItem>& other : menuItems) {
    if (other) other->SetButtonState(other == row);
  }
  const int32_t groupId = currentSelectData->GroupId();
  GodheadBagPanel::SetCurrentKey(currentSelectData->SoldiersId());
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(GroupRequest, groupId, 0, 0, nullptr, 0);
  GodheadBagPanel::SetGeneralFiltrate(groupId);
  if (Ref<core::IVTRefData> table = RefData()) {
    // kNoGeneralGroup has no role for the stage, so the item area is shown at scale 1 instead; for
    // a general's group the area shrinks to 0. That scale is also what SetModelData tests.
    const bool general = groupId != kNoGeneralGroup;
    VTRefDataBaseExtension::SetVisible(*table, ModelStage, general);
    if (engine::Transform* area = table->GetEngineElementTransform(ItemArea)) {
      area->SetLocalScale(glm::vec3(general ? 0.0f : 1.0f));
    }
  }
  _isInit = true;
}

// Applies an answer to the chosen group. Only a group answer reloads the role and picks the part
// again; equip and unequip answers refresh the rows, the worn item and the bag in place.
void GodheadShowPanel::ShowGeneral(const VTQ_ArtifactMakeResponse& answer) {
  Ptr<messages::GeneralArtifactInfo> info = answer.GeneralArtifactInfo();
  Ref<core::IVTRefData> table = RefData();
  if (!currentSelectData || !info || !table) return;
  const int8_t type = answer.RespType();
  if (type == GroupAnswer) {
    // Another screen's group answer names a group this list has not chosen.
    bool named = false;
    // One group with the chosen id is enough to accept the answer; a late answer for a group left
    // in the meantime is dropped by the same test.
    for (const auto& group : answer.ArtifactGroupList()) {
      if (group && group->GroupId() == currentSelectData->GroupId()) named = true;
    }
    if (!named) return;
  }
  VTRefDataBaseExtension::SetVisible(*table, LoadedPart, true);
  VTRefDataBaseExtension::SetVisible(*table, WaitingPart, false);
  // Fields the answer did not set are skipped, so the name, portrait and fighting value already on
  // screen stay instead of turning blank or 0.
  if (info->__isset.name) VTRefDataExtension::SetText(*table, GroupName, info->Name().Str());
  if (info->__isset.icon) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, info->Icon(), false, false);
  }
  if (info->__isset.fighting) {
    VTRefDataExtension::SetText(*table, FightingLabel,
                                app::Utils::GetValString(info->Fighting(), kFightingThreshold));
  }
  if (info->ArtifactInfoList()) currentequipDatas = info->ArtifactInfoList();
  Ref<ui::RoleSurface> stage = table->GetEngineElement<ui::RoleSurface>(ModelStage);
  if (type == GroupAnswer) {
    if (stage) {
      stage->Recovery();
      if (info->__isset.modelImage && info->EffectList()) {
        const List<int32_t> effects = info->EffectList();
        stage->LoadRole(info->ModelImage(),
                        Bind(this, [stage, effects](Ref<engine::SceneObject> role) {
                          if (role && stage) stage->ChangBufferList(effects);
                        }));
      }
    }
    // The part stays the same from group to group; the configured default serves until one was
    // chosen.
    const int32_t part = currentSelectPart.value_or(DefaultPart());
    Ref<ui::VTUIEventTrigger> toggle =
        table->GetEngineElement<ui::VTUIEventTrigger>(FirstPartToggle + part);
    if (!toggle) return;
    Ref<ui::UIToggle> state = toggle->Object().GetComponent<ui::UIToggle>();
    // When the toggle is already on, the part is chosen directly, so the new group's artifact
    // appears although the part is the same. For part 3 the code is FirstPartKey + 3, which
    // OnFunction turns back into 3.
    if (state && state->value()) return OnFunction(FirstPartKey + part);
    return toggle->OnClick();
  }
  for (const auto& group : answer.ArtifactGroupList()) {
    if (!group) continue;
    for (const Ref<GodheadShowMenuItem>& row : menuItems) {
      if (row && row->Resp && row->Resp->GroupId() == group->GroupId()) row->Init(group);
    }
  }
  // No part animation here, as the part did not change, only what is worn on it.
  SetModelData(false);
  if (type == EquipAnswer)
    VTRefDataExtension::StartAnimation(*table, EquippedAnimation, true, true);
  if (stage && stage->Object().ActiveInHierarchy() && info->EffectList()) {
    stage->ChangBufferList(info->EffectList());
  }
  GodheadBagPanel::RefreshDisplay();
}

// Makes a part the current one for the whole tab: worn item, bag filter and the part name in the
// rows. currentSelectPart is set first because SetModelData looks it up.
void GodheadShowPanel::SelectPart(int32_t part) {
  currentSelectPart = part;
  // A part chosen by the panel itself shows as chosen, as a tap on its toggle would.
  if (Ref<core::IVTRefData> table = RefData()) {
    Ref<ui::UIToggle> toggle = table->GetEngineElement<ui::UIToggle>(FirstPartToggle + part);
    if (toggle && !toggle->value()) toggle->Set(true, false);
  }
  SetModelData(true);
  GodheadBagPanel::SetPartFiltrate(part);
  for (const Ref<GodheadShowMenuItem>& row : menuItems) {
    if (row) row->SetDefaultPart(part);
  }
}

void GodheadShowPanel::SetModelData(bool playAnim) {
  Ref<core::IVTRefData> table = RefData();
  if (!currentequipDatas || !table) return;
  Item found;
  // Looks for the worn item whose Index is the chosen part. Without a match found stays null,
  // which greys the take-off and look buttons and makes ShowWorn show the empty mark.
  for (const Item& item : currentequipDatas) {
    if (item && currentSelectPart && item->Index() == *currentSelectPart) {
      found = item;
      break;
    }
  }
  const VTUITriggerState state =
      found ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable;
  VTRefDataExtension::SetButtonState(*table, TakeOffButton, state);
  VTRefDataExtension::SetButtonState(*table, OpenButton, state);
  if (table->Exist(ItemModelMount)) {
    Ptr<VTQ_ArtifactMakeResponse> answer = VTThriftData();
    if (answer && answer->RespType() == UnequipAnswer) {
      // The new serial overtakes model loads and take-off animations still under way. If this one
      // gets 5 and ShowWorn raises it to 6 before the animation ends, the callback still holds 5
      // and leaves the newer model alone.
      ++modelSerial_;
      const int serial = modelSerial_;
      VTRefDataExtension::StartAnimation(
          *table, TakenOffAnimation, true, true, Bind(this, [this, serial] {
            Ref<core::IVTRefData> t = RefData();
            if (!t || serial != modelSerial_) return;
            core::TransformExtension::ClearChildren(*t->GetEngineElementTransform(ItemModelMount));
            _ho = nullptr;
            core::VTTickHelper::Waitfor(
                Bind(this,
                     [this] {
                       Ref<core::IVTRefData> later = RefData();
                       if (!later) return;
                       VTRefDataBaseExtension::SetVisible(*later, EmptyMark, true);
                       VTRefDataExtension::SetText(*later, ItemName, "");
                       VTRefDataBaseExtension::SetVisible(*later, ItemName, false);
                     }),
                kEmptyMarkDelay, this);
          }));
    } else {
      ShowWorn(found);
    }
  }
  const engine::Transform* area = table->GetEngineElementTransform(ItemArea);
  const glm::vec3 scale = area ? area->LocalScale() : glm::vec3(0);
  const glm::vec3 diff = scale - glm::vec3(1);
  int base = 0;
  // The animation set follows the layout SelectGroup chose: the item area at full scale or the
  // model stage. With neither on screen base stays 0 and nothing plays.
  if (area && static_cast<double>(glm::dot(diff, diff)) < kSameScale) {
    base = AreaPartAnimations;
  } else if (VTRefDataBaseExtension::GetVisible(*table, ModelStage, false)) {
    base = GeneralPartAnimations;
  }
  if (base != 0 && playAnim && currentSelectPart) {
    // Parts count from 1 while the animations start at base, so part 3 plays base + 2.
    VTRefDataExtension::StartAnimation(*table, base + *currentSelectPart - 1, true, true);
  }
}

// Switches the name, empty mark and model to the given item; null leaves the mount empty. The
// serial goes up before the load starts, so an earlier load still running is recognised as stale.
void GodheadShowPanel::ShowWorn(const Item& found) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ItemModelMount) : nullptr;
  if (!mount) return;
  ++modelSerial_;
  core::TransformExtension::ClearChildren(*mount);
  _ho = nullptr;
  VTRefDataBaseExtension::SetVisible(*table, EmptyMark, !found);
  // An item without details gets neither name text nor model, yet it does not raise the empty
  // mark, because the part is still taken.
  const bool named = found && found->Detail();
  VTRefDataExtension::SetText(*table, ItemName, named ? found->Detail()->Name().Str() : "");
  VTRefDataBaseExtension::SetVisible(*table, ItemName, static_cast<bool>(found));
  if (!named) return;
  const messages::VTQ_WuQiDetailResponse& detail = *found->Detail();
  std::string colour = Consts().GetStringDictValue(kOutlineColours, detail.Trait()).Str();
  // A trait without a colour of its own falls back to the entry for 0. The result is kept in
  // weaponColor, as the outline is lit later and again on enable.
  if (colour.empty()) colour = Consts().GetStringDictValue(kOutlineColours, 0).Str();
  weaponColor = app::Utils::ParseColor(colour);
  const int serial = modelSerial_;
  app::LoadUnder<engine::SceneObject>(detail.ModelId(), *mount,
                                      Bind(this,
                                           [this, serial](Ref<engine::SceneObject> model) {
                                             // The model was loaded under the mount, where a newer
                                             // one may already be; a stale one is destroyed so
                                             // that the two do not stand there together.
                                             if (serial != modelSerial_) {
                                               if (model) model->Scene().DestroyImmediate(model);
                                               return;
                                             }
                                             OnModelLoaded(model);
                                           }),
                                      app::VTLResType::PrefabParticle);
}

void GodheadShowPanel::OnModelLoaded(Ref<engine::SceneObject> model) {
  if (!model) return;
  _ho = model->GetComponentInChildren<engine::Outline>(true);
  if (!_ho) return;
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     // _ho is tested again because a change of part during
                                     // kOutlineDelay clears it together with its model.
                                     if (_ho) _ho->ConstantOn(weaponColor);
                                   }),
                              kOutlineDelay, this);
}

// Opens the dialog for the item worn on the chosen part. The first match ends the search, and
// without a match no dialog opens.
void GodheadShowPanel::OpenWorn() {
  if (!currentequipDatas || !currentSelectPart) return;
  for (const Item& item : currentequipDatas) {
    if (!item || item->Index() != *currentSelectPart) continue;
    GodheadOperationSettings settings;
    settings.firstTitle = Consts().Get(kArtifactTitle);
    settings.buttons = {{View::CloseButtonKey, true}, {View::OperateKey, true}};
    settings.item = item;
    return OpenGodheadOperation(std::move(settings));
  }
}

Ptr<app::OutEventParam> GodheadShowPanel::OnCellTapped(const Ptr<app::InputEventParam>& param) {
  Ref<ui::ItemCellView> cell = param ? param->GetParam<Ref<ui::ItemCellView>>(0) : nullptr;
  Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
  if (!item) return nullptr;
  GodheadOperationSettings settings;
  settings.firstTitle = Consts().Get(kArtifactTitle);
  settings.buttons = {
      {View::IdentifyGotoKey, true}, {View::EquipKey, true}, {View::OperateKey, true}};
  settings.item = item;
  // Runs when equip is chosen in the dialog, not at the tap, so it reads the group and part that
  // are current then; with no part chosen it sends 0.
  settings.onEquip = Bind(this, [this](Item chosen) {
    if (!chosen || !currentSelectData) return;
    net::RequestFactory::SendVTQ_ArtifactMakeRequest(
        EquipRequest, currentSelectData->GroupId(), chosen->Instance_id(),
        app::VTUserInfo::GameUserId, nullptr, static_cast<int8_t>(currentSelectPart.value_or(0)));
  });
  OpenGodheadOperation(std::move(settings));
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(BagItemRequest, 0, item->Instance_id(), 0,
                                                   nullptr, 0);
  return nullptr;
}

void GodheadShowPanel::OnFunction(int code) {
  // Part codes lie above FirstPartKey and are tested first, so another key has to stay at or below
  // it to reach the switch.
  if (code > FirstPartKey) return SelectPart(code - FirstPartKey);
  switch (code) {
    case TakeOffKey:
      if (!currentSelectData) return;
      return net::RequestFactory::SendVTQ_ArtifactMakeRequest(
          UnequipRequest, currentSelectData->GroupId(), 0, 0, nullptr,
          static_cast<int8_t>(currentSelectPart.value_or(0)));
    case OpenKey: return OpenWorn();
    default: break;
  }
}

void GodheadShowPanel::Describe(engine::ComponentRegistry& registry) {
  GodheadShowMenuItem::Describe(registry);
  registry.Register<GodheadShowPanel>([](engine::ComponentDescriber<GodheadShowPanel>& d) {
    d.Method("ComponentLoadFinish", &GodheadShowPanel::ComponentLoadFinish);
  });
}

}  // namespace vt::gear
