/*
 * Shows the mount skins as a grid of cells in two forms, a full screen and a smaller panel, which
 * share one cell type and the helper templates below. A tap travels from the cell through its
 * OnSelectItem callback to the owner's SelectItem, which shows the skin's model and texts and
 * remembers the cell as current. Button keys pass through _OnFunction to OnFunction, which sends a
 * request or opens a dialog for the chosen skin. Answers reach the screen in _OnInit and _OnInit2,
 * while the panel takes changed skins through UpdateData and UpdateMountState. A cell's callback
 * must be set before the cell is filled, because filling can select it at once.
 */
#include "features/army/character/mount_list_data_panel.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/managers/general_info_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "features/army/army_screens.h"
#include "features/army/character/upgrade_driver.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/config/general_tables.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Skin = messages::VTQ_MountsSkinResponse;

// An icon of a skin not yet activated shows faintly under its lock.
constexpr float kLockedAlpha = 0.45f;

using ui::components::Button;
using ui::components::SafeFormat;
using ui::components::Text;
using ui::components::Visible;

// A null model gives an empty list, so a caller can take its size without a check.
std::vector<Ref<engine::Renderer>> Renderers(const Ref<engine::SceneObject>& model) {
  return model ? model->GetComponentsInChildren<engine::Renderer>(true)
               : std::vector<Ref<engine::Renderer>>();
}

// Puts the chosen mark on the tapped skin and shows its model: one loaded before comes back, a
// new one is loaded under the model's place and kept by its picture. Both forms of the skin list
// share the element ids and the kept models.
template <class Panel>
void ShowChosenModel(Panel& panel, core::IVTRefData& table, MountSkinItem& child, int32_t image) {
  // There is one mark for the whole list. It hangs under the chosen cell at local position zero,
  // so it moves along when the list scrolls.
  if (table.Exist(Panel::SelectionMark)) {
    Ref<engine::SceneObject> mark = table.GetEngineElementSceneObject(Panel::SelectionMark);
    mark->GetTransform().SetParent(&child.Object().GetTransform(), false);
    mark->GetTransform().SetLocalPosition(glm::dvec3(0));
  }
  // All kept models are switched off first, so a change of skin never leaves two of them showing.
  for (const auto& [kept, loaded] : panel.mountDict) {
    if (loaded) loaded->SetActive(false);
  }
  // Stays null until a new load ends, and RaiseLateRenderers does nothing in the meantime.
  panel.model = nullptr;
  // The key is the picture and not the skin id, so two skins with the same picture share one
  // model. This branch leaves rendererCount as it was; if the returning model has a different
  // number of renderers, the next Update raises them and corrects the count.
  if (Ref<engine::SceneObject> kept = panel.mountDict.Get(image); kept) {
    kept->SetActive(true);
    panel.model = kept;
  } else if (auto loader = state::FindService<state::IRoleLoader>();
             loader && table.Exist(Panel::ModelParent)) {
    loader->Load(image, table.GetEngineElementSceneObject(Panel::ModelParent),
                 Bind(&panel, [&panel, image](const Ref<engine::SceneObject>& loaded) {
                   if (!loaded) return;
                   panel.model = loaded;
                   // This count is the baseline that RaiseLateRenderers compares with on later
                   // frames.
                   panel.rendererCount = static_cast<int>(Renderers(loaded).size());
                   if (Ref<core::IVTRefData> t = panel.RefData()) {
                     Visible(*t, Panel::SelectionMark, true);
                   }
                   // A picture tapped twice before its first load ends is loaded twice. mountDict
                   // keeps the first to arrive and the later copy is taken out of its scene.
                   if (panel.mountDict.Get(image)) {
                     loaded->Scene().Destroy(loaded);
                     return;
                   }
                   panel.mountDict.Set(image, loaded);
                 }));
  }
}

// Brings the skin's cell up to date and plays the panel's group that marks the change, hidden
// again when it ends.
template <class Panel>
void UpdateCell(Panel& panel, const Ptr<Skin>& skin, int group) {
  if (!skin) return;
  // The first cell with the skin's id ends the search, whether or not the table has the group to
  // play.
  for (const Ref<MountSkinItem>& cell : panel.mountSkins) {
    if (!cell || !cell->MountsSkinResponse ||
        cell->MountsSkinResponse->Mounts_skin_id() != skin->Mounts_skin_id()) {
      continue;
    }
    // The cell's UpdateData also fires its select callback, so the owner's SelectItem runs here
    // and the updated skin becomes the current one before the animation starts.
    cell->UpdateData(skin);
    Ref<core::IVTRefData> table = panel.RefData();
    if (!table || !table->Exist(group)) return;
    Visible(*table, group, true);
    VTRefDataExtension::StartAnimation(*table, group, false, true, Bind(&panel, [&panel, group] {
      if (Ref<core::IVTRefData> t = panel.RefData()) Visible(*t, group, false);
    }));
    return;
  }
}

// A model that gains renderers (its effects come late) draws above the list again.
template <class Panel>
void RaiseLateRenderers(Panel& panel) {
  // Reset on each call, so the flag is true only from the frame in which the number of renderers
  // changed until the next Update.
  panel.isEffectReadyFinish = false;
  if (!panel.model) return;
  const std::vector<Ref<engine::Renderer>> renderers = Renderers(panel.model);
  // A model loaded with 3 renderers that now has 5 gets the order set on all 5 and the baseline
  // moved to 5, so the next frame stops here again. A drop in the number counts as a change too.
  if (static_cast<int>(renderers.size()) == panel.rendererCount) return;
  for (const Ref<engine::Renderer>& renderer : renderers) {
    if (renderer) renderer->SetSortingOrder(MountListDataPanel::kRendererOrder);
  }
  panel.rendererCount = static_cast<int>(renderers.size());
  panel.isEffectReadyFinish = true;
}

// A cell's taming level, written as the game writes every level ("Lv.3").
std::string TameLevel(int32_t level) {
  return SafeFormat(app::ConstDict::Instance()->Get(MountListDataPanel::kTameText), level);
}

}  // namespace

// The screen. -----------------------------------------------------------------------------------

void MountListDataPanel::_OnAwake() {
  VTSceneViewerDoubleResponse::_OnAwake();
  auto events = app::GameEventManager::Instance();
  // Both registrations have their counterpart in _OnDestroy with the same event and method. An
  // event added here needs one there as well, or its handler outlives the screen.
  events->Register(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                   Bind(this, &MountListDataPanel::OnTrained));
  events->Register(app::GameEventConst::REFRESH_GENERAL_MOUNT_NEXT_DATA,
                   Bind(this, &MountListDataPanel::OnTrainingCleared));
}

void MountListDataPanel::_OnDestroy() {
  // Without a manager there is nothing to unregister from, so Instance() is asked for only when
  // one exists.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       Bind(this, &MountListDataPanel::OnTrained));
    events->UnRegister(app::GameEventConst::REFRESH_GENERAL_MOUNT_NEXT_DATA,
                       Bind(this, &MountListDataPanel::OnTrainingCleared));
  }
  VTSceneViewerDoubleResponse::_OnDestroy();
}

void MountListDataPanel::_OnInit() {
  VTSceneViewerDoubleResponse::_OnInit();
  const Ptr<messages::VTQ_PlayerMountsResponse>& answer = VTThriftData();
  if (!answer) return;
  // One response type carries two kinds of answer. The list answer replaces _skinList and rebinds
  // the grid; the ride answer only adjusts what is shown and leaves _skinList alone. A ride answer
  // without skins, or another type, changes nothing here.
  if (answer->RespType() == ListAnswer) {
    _skinList = answer->SkinList();
    return BindList();
  }
  if (answer->RespType() == RideAnswer && answer->SkinList()) RideResult(answer->SkinList());
}

void MountListDataPanel::_OnInit2() {
  const Ptr<messages::VTQ_MountsAllResponse>& answer = VTThriftData2();
  if (!answer || !answer->__isset.skinResponse || !answer->SkinResponse()) return;
  UpdateData(answer->SkinResponse());
  // UpdateData reaches LoadMountData only through a cell that shows this skin. The direct call
  // fills the details when no cell matches.
  LoadMountData(answer->SkinResponse());
}

// The player's own id and a general found in the table both give a full rider line. For an unknown
// id the flag decides: BindList passes false and takes the empty result as "leave the cell's
// text", while RideResult passes true and so has a line to show in any case.
std::string MountListDataPanel::RiderText(int32_t generalId, bool playerWhenUnknown) const {
  auto texts = app::ConstDict::Instance();
  if (generalId == kPlayerRider) {
    return SafeFormat(texts->Get(kRiderText), texts->Get(kPlayerNameText));
  }
  Ptr<data::GeneralInfoItem> info = app::GeneralInfoManager::Instance()->GetItem(generalId);
  if (info) return SafeFormat(texts->Get(kRiderText), info->GeneralName().Str());
  return playerWhenUnknown ? SafeFormat(texts->Get(kRiderText), texts->Get(kPlayerNameText))
                           : std::string();
}

void MountListDataPanel::BindList() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The buttons act on a chosen skin, so they stay disabled until SelectItem or LoadMountData
  // turns them on.
  for (int id : {RideButton, TrainButton, SwapButton}) {
    Button(*table, id, VTUITriggerState::ShowButDisable);
  }
  // A missing list is bound as an empty one, so the grid is still brought in line with it.
  auto skins = _skinList ? _skinList : List<Ptr<Skin>>::Make();
  if (!table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  VTRefDataExtension::UpdateListRef<MountSkinItem, Ptr<Skin>>(
      *table, Grid, CellTemplate, mountSkins, skins,
      [this](MountSkinItem& cell, const Ptr<Skin>& skin) {
        // Must come before Init: when the screen was opened from the mounts tab, Init calls this
        // callback for a skin in use, and an unset one would lose that selection.
        cell.OnSelectItem = Bind(this, &MountListDataPanel::SelectItem);
        if (skin && skin->General_id() != kNoRider) {
          // A rider the general table does not know keeps the cell's text.
          const std::string rider = RiderText(skin->General_id(), false);
          if (!rider.empty()) cell.SetRider(rider);
        } else {
          cell.SetRider("");
        }
        cell.Init(skin, openType_);
      });
  VTRefDataExtension::Reposition(*table, Grid, true, true);
  Ref<MountSkinItem> shown;
  for (const Ref<MountSkinItem>& cell : mountSkins) {
    // mountSkins may hold cells that are switched off or have no record; these can be neither
    // selected nor scrolled to.
    if (!cell || !cell->Object().ActiveSelf() || !cell->MountsSkinResponse) continue;
    const Skin& skin = *cell->MountsSkinResponse;
    // LoadMountData overwrites CurrentMountId with the skin on show, so a later list answer
    // selects the last viewed skin again and not the one the screen was opened with. Zero or less
    // means no skin is wanted.
    if (openType_ == FromGeneralPage && CurrentMountId > 0 &&
        skin.Mounts_skin_id() == CurrentMountId) {
      shown = cell;
      SelectItem(cell);
      break;
    }
    // Only the scroll target is taken here. For this way of opening, the selection is made by the
    // cell's Init, which goes by the skin's state and not by its rider.
    if (openType_ == FromMountsTab && skin.General_id() == kPlayerRider) {
      shown = cell;
      break;
    }
  }
  if (!shown || !table->Exist(ScrollPanel)) return;
  // Only a list longer than its view scrolls to the cell.
  std::vector<Ref<engine::SceneObject>> cells;
  for (const Ref<MountSkinItem>& cell : mountSkins) {
    if (cell && cell->Object().ActiveSelf()) cells.emplace_back(&cell->Object());
  }
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(ScrollPanel);
  if (!ui::ViewUtils::ScrollViewDragLimit(cells, Ref<engine::SceneObject>(&shown->Object()),
                                          panel)) {
    return;
  }
  VTRefDataExtension::MovePanelTo(*table, ScrollPanel, &shown->Object().GetTransform(), true,
                                  nullptr, true, kScrollStrength);
}

void MountListDataPanel::ShowRideButtons(bool ridden) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The two buttons share one place in the logic: one shows exactly when the other is hidden, and
  // only the visible one is set to its normal state.
  Visible(*table, RideButton, !ridden);
  Visible(*table, RiddenButton, ridden);
  Button(*table, ridden ? RiddenButton : RideButton, VTUITriggerState::Normal);
}

void MountListDataPanel::SelectItem(Ref<MountSkinItem> child) {
  Ref<core::IVTRefData> table = RefData();
  if (!child || !child->MountsSkinResponse || !table) return;
  const Ptr<Skin>& skin = child->MountsSkinResponse;
  Visible(*table, ModelParent, true);
  // Ridden here means ridden by the general this screen works for; a skin under another general
  // still offers the ride button.
  ShowRideButtons(skin->General_id() == generalId_);
  ShowChosenModel(*this, *table, *child, skin->Image());
  Text(*table, AddedLabel, skin->Add_desc().Str());
  if (table->Exist(SkinPicture))
    VTRefDataExtension::SetSpriteName(*table, SkinPicture, skin->Icon());
  // RideResult reads this cell later to tell which skin of the answer is the chosen one.
  current = child;
  // Runs after ShowRideButtons on purpose: for a skin not yet activated it hides both ride buttons
  // again.
  LoadMountData(skin);
}

void MountListDataPanel::LoadMountData(const Ptr<Skin>& skin) {
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  // The keys in OnFunction act on _mountSkin, not on the current cell. This method is also called
  // straight from answers and events, so the skin on show can change without a tap.
  _mountSkin = skin;
  CurrentMountId = skin->Mounts_skin_id();
  Text(*table, AddedLabel, skin->Add_desc().Str());
  const bool activated = skin->State() != NotActivated;
  for (int id : {SkinName, TameLabel, ExpBar, ActivatedPart}) Visible(*table, id, activated);
  Visible(*table, CostMount, !activated);
  Visible(*table, ActivateButton, !activated);
  // A skin not yet activated shows its cost in place of its name, level and experience, so the
  // rest of the method, which fills those, is skipped.
  if (!activated) {
    Button(*table, TrainButton, VTUITriggerState::ShowButDisable);
    Button(*table, SwapButton, VTUITriggerState::ShowButDisable);
    Visible(*table, RideButton, false);
    Visible(*table, RiddenButton, false);
    return ShowCosts(skin->ResourceList());
  }
  Button(*table, TrainButton, VTUITriggerState::Normal);
  Button(*table, SwapButton, VTUITriggerState::Normal);
  Text(*table, SkinName, skin->Name().Str());
  std::string tame =
      SafeFormat(app::ConstDict::Instance()->Get(kTameText), skin->Tame_animals_level());
  // With level 3 and the requirement text "Stage 2" the label reads "Lv.3 (Stage 2)"; with an
  // empty requirement it stays "Lv.3".
  if (!skin->RequiredLevelDesc().Str().empty()) {
    tame += " (" + skin->RequiredLevelDesc().Str() + ")";
  }
  Text(*table, TameLabel, tame);
  // Experience 40 of 100 reads "40/100", and the bar below is set from the same two numbers.
  Text(*table, ExpLabel, std::to_string(skin->Level_exp()) + "/" + std::to_string(skin->Max_exp()));
  if (table->Exist(ExpBar)) {
    VTRefDataExtension::SetSliderValue(*table, ExpBar,
                                       BarShare(skin->Level_exp(), skin->Max_exp()));
  }
  const auto& attributes = skin->MountsAddTemaAtts();
  // A null list and an empty one are treated alike: the whole list is hidden and its rows are left
  // as they were.
  const bool anyAttribute = attributes && !attributes.Empty();
  Visible(*table, AttributeList, anyAttribute);
  if (!anyAttribute || !table->Exist(AttributeTemplate)) return;
  VTRefDataExtension::UpdateListRef<ui::MountAttributeItem, Ptr<messages::MountsAddTemaAtt>>(
      *table, AttributeList, AttributeTemplate, items, attributes,
      [](ui::MountAttributeItem& row, const Ptr<messages::MountsAddTemaAtt>& attribute) {
        row.Init(attribute);
      });
  VTRefDataExtension::Reposition(*table, AttributeList, true, true);
}

void MountListDataPanel::ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  ShowCostRow(*this, &MountListDataPanel::control, &MountListDataPanel::loadingCosts_, CostMount,
              costs, [](MountListDataPanel& panel, ui::ConsumablePrefabControl&) {
                // Reads the costs from _mountSkin when the callback runs and not from the list
                // passed in, so a skin chosen in between gets its own costs.
                if (panel._mountSkin) panel.ShowCosts(panel._mountSkin->ResourceList());
              });
}

void MountListDataPanel::RideResult(const List<Ptr<Skin>>& skins) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || skins.Empty()) return;
  // The answer can carry two skins, and either may show that the ride succeeded. If generalId_ is
  // 12, the first skin has no rider and the second names 12, the result is ridden. If the first
  // has no rider and there is no second, the mount was taken off.
  const bool ridden = (skins[0] && skins[0]->General_id() != kNoRider) ||
                      (skins.Count() >= 2 && skins[1] && skins[1]->General_id() == generalId_);
  auto events = app::GameEventManager::Instance();
  if (!ridden) {
    for (int id : {SkinName, TameLabel, ExpBar, ActivatedPart}) Visible(*table, id, false);
    if (current) current->SetRider("");
    ShowRideButtons(false);
    Visible(*table, ModelParent, false);
    events->Dispatch(kTakenOffEvent, app::MakeInput());
    return;
  }
  // Zero stands for no current cell.
  const int32_t chosen =
      current && current->MountsSkinResponse ? current->MountsSkinResponse->Mounts_skin_id() : 0;
  // The unknown-rider flag is true here, so a freshly mounted skin gets a rider line even when the
  // general is not in the table.
  if (current) current->SetRider(RiderText(generalId_, true));
  for (const Ptr<Skin>& skin : skins) {
    if (!skin) continue;
    if (skin->Mounts_skin_id() == chosen) {
      LoadMountData(skin);
      // This event carries the skin, while the taken-off event above carries nothing.
      events->Dispatch(kRiddenEvent, app::MakeInput(skin));
      continue;
    }
    // Another skin in the answer has given up its place to the chosen one, so its cell loses the
    // rider line whatever rider its record names.
    for (const Ref<MountSkinItem>& cell : mountSkins) {
      if (cell && cell->MountsSkinResponse &&
          cell->MountsSkinResponse->Mounts_skin_id() == skin->Mounts_skin_id()) {
        cell->SetRider("");
      }
    }
  }
  // A take-off answer hides the model's place, so it has to be shown again here. The buttons
  // follow the loop because LoadMountData can hide both of them.
  Visible(*table, ModelParent, true);
  Visible(*table, RideButton, false);
  Visible(*table, RiddenButton, true);
}

void MountListDataPanel::UpdateData(const Ptr<Skin>& skin) {
  UpdateCell(*this, skin, ActivateGroup);
}

Ptr<app::OutEventParam> MountListDataPanel::OnTrained(const Ptr<app::InputEventParam>& param) {
  Ptr<Skin> skin = param ? param->GetParam<Ptr<Skin>>(0) : nullptr;
  if (!skin) return nullptr;
  for (const Ref<MountSkinItem>& cell : mountSkins) {
    if (!cell || !cell->MountsSkinResponse ||
        cell->MountsSkinResponse->Mounts_skin_id() != skin->Mounts_skin_id()) {
      continue;
    }
    // The record and the level text are changed directly. The cell's UpdateData would also fire
    // the select callback, which moves the mark and switches the model.
    cell->MountsSkinResponse = skin;
    if (Ref<core::IVTRefData> t = cell->RefData(); t && t->Exist(MountSkinItem::TameLabel)) {
      VTRefDataExtension::SetText(*t, MountSkinItem::TameLabel,
                                  TameLevel(skin->Tame_animals_level()));
    }
  }
  // Runs even when no cell matched, so the trained skin becomes the one on show.
  LoadMountData(skin);
  return nullptr;
}

Ptr<app::OutEventParam> MountListDataPanel::OnTrainingCleared(const Ptr<app::InputEventParam>&) {
  // Changes the record itself, so whoever else holds this skin sees its next attributes gone too.
  if (_mountSkin) _mountSkin->SetNextMountsAddTemaAtts(nullptr);
  return nullptr;
}

void MountListDataPanel::Update() {
  VTSceneViewerDoubleResponse::Update();
  RaiseLateRenderers(*this);
}

void MountListDataPanel::OnFunction(int code) {
  auto screens = ui::Service<ui::IScreenManager>();
  switch (code) {
    case TrainKey: {
      if (!screens || !_mountSkin) return;
      // The screen opens later, so the skin is held in a local copy: the dialog gets the one
      // chosen at the press even if the selection moves on meanwhile.
      Ptr<Skin> skin = _mountSkin;
      return screens->LoadAsync(
          IMountTrainingView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([skin](Ref<ui::IVTSceneViewer> opened) {
            // If nothing was opened, or the opened screen is of another kind, the cast gives null
            // and the skin is not handed over.
            if (auto* view = dynamic_cast<IMountTrainingView*>(opened.Get())) view->Init(skin);
          }));
    }
    case RideKey:
      if (!_mountSkin) return;
      // Nothing on the screen changes at the press; RideResult does that once an answer comes.
      return net::RequestFactory::SendVTQ_PlayerMountsOperRequest(kRideRequest, generalId_,
                                                                  _mountSkin->Mounts_skin_id());
    case SwapKey: {
      if (!screens || !_mountSkin) return;
      Ptr<Skin> skin = _mountSkin;
      // The list is held the same way, so a list answer that replaces _skinList does not change
      // what the swap dialog receives.
      auto skins = _skinList;
      return screens->LoadAsync(
          app::SceneIds::kMountSwap,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([skin, skins](Ref<ui::IVTSceneViewer> opened) {
            if (auto* view = dynamic_cast<IMountSwapView*>(opened.Get())) {
              view->SetSkins(skins, skin);
            }
          }));
    }
    case ActivateKey:
      if (!_mountSkin) return;
      return net::RequestFactory::Send_Mount_Request(kActivateRequest, _mountSkin->Mounts_skin_id(),
                                                     0);
    default: break;
  }
}

void MountListDataPanel::_OnFunction(int keyEvent) {
  // The screen's own keys end here and others go on to the base class. A new key has to be added
  // both here and in OnFunction.
  switch (keyEvent) {
    case TrainKey:
    case RideKey:
    case SwapKey:
    case ActivateKey: return OnFunction(keyEvent);
    default: break;
  }
  VTSceneViewerDoubleResponse::_OnFunction(keyEvent);
}

void MountListDataPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountListDataPanel>(ui::DescribeScreen<MountListDataPanel>);
  // One call to the screen's Describe also registers the cell and the panel form.
  MountSkinItem::Describe(registry);
  MountListPanel::Describe(registry);
}

// A skin cell. ----------------------------------------------------------------------------------

void MountSkinItem::Init(const Ptr<Skin>& skin, int openType) {
  // Stored before the check, so a cell without a table still knows its skin. A null skin clears
  // the record but leaves the old texts and picture in place.
  MountsSkinResponse = skin;
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  const bool locked = skin->State() == MountListDataPanel::NotActivated;
  // Skin icons are pictures of their own, not general portraits: sprites named by their id.
  if (table->Exist(IconSprite)) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, skin->Icon());
    // The full value is written as well, because a cell that was locked is filled again after its
    // skin is activated and would otherwise stay faint.
    VTRefDataExtension::SetAlpha(*table, IconSprite, locked ? kLockedAlpha : 1.0f);
  }
  Visible(*table, LockedMark, locked);
  Visible(*table, TameLabel, !locked);
  Text(*table, TameLabel, TameLevel(skin->Tame_animals_level()));
  Text(*table, NameLabel, skin->Name().Str());
  // This runs the owner's SelectItem while the list is still being filled. With several skins in
  // use, the last one filled stays selected.
  if (openType == MountListDataPanel::FromMountsTab && skin->State() == MountListDataPanel::InUse) {
    OnFunction();
  }
}

void MountSkinItem::UpdateData(const Ptr<Skin>& skin) {
  // The record has to be in place first, because the owner's SelectItem reads it from the cell.
  Init(skin, 0);
  OnFunction();
}

void MountSkinItem::SetRider(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, RiderLabel, text);
}

void MountSkinItem::OnFunction() {
  // A press, an update and the selection inside Init all come through here; without a callback
  // they have no effect.
  if (OnSelectItem) OnSelectItem(Ref<MountSkinItem>(this));
}

void MountSkinItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void MountSkinItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountSkinItem>();
}

// The panel form. -------------------------------------------------------------------------------

void MountListPanel::Init(const List<Ptr<Skin>>& mountsSkinResponses) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  auto skins = mountsSkinResponses ? mountsSkinResponses : List<Ptr<Skin>>::Make();
  VTRefDataExtension::UpdateListRef<MountSkinItem, Ptr<Skin>>(
      *table, Grid, CellTemplate, mountSkins, skins,
      [this](MountSkinItem& cell, const Ptr<Skin>& skin) {
        cell.OnSelectItem = Bind(this, &MountListPanel::SelectItem);
        cell.Init(skin, 0);
        // Comes after Init because it decides by the record that Init has just stored.
        ShowRider(cell);
      });
  VTRefDataExtension::Reposition(*table, Grid, false, true);
}

void MountListPanel::SelectItem(Ref<MountSkinItem> child) {
  Ref<core::IVTRefData> table = RefData();
  if (!child || !child->MountsSkinResponse || !table) return;
  const Ptr<Skin>& skin = child->MountsSkinResponse;
  ShowChosenModel(*this, *table, *child, skin->Image());
  Text(*table, AddedLabel, skin->Add_desc().Str());
  // ShowCosts and ShowButtons take the skin from current, so it must be set before them.
  current = child;
  ShowCosts();
  ShowButtons();
}

void MountListPanel::ShowButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // State -1 stands for no selection. Otherwise the state picks what shows: cost and activate
  // button before activation, the ride button once activated, and the take-off button while in
  // use.
  const int state =
      current && current->MountsSkinResponse ? current->MountsSkinResponse->State() : -1;
  Visible(*table, CostMount, state == MountListDataPanel::NotActivated);
  Visible(*table, ActivateButton, state == MountListDataPanel::NotActivated);
  Visible(*table, RideButton, state == MountListDataPanel::Activated);
  Visible(*table, TakeOffButton, state == MountListDataPanel::InUse);
}

void MountListPanel::ShowCosts() {
  if (!current || !current->MountsSkinResponse) return;
  // The callback comes back to this method, which reads the current cell anew, so a choice made in
  // between shows its own costs.
  ShowCostRow(*this, &MountListPanel::control, &MountListPanel::loadingCosts_, CostMount,
              current->MountsSkinResponse->ResourceList(),
              [](MountListPanel& panel, ui::ConsumablePrefabControl&) { panel.ShowCosts(); });
}

void MountListPanel::UpdateData(const Ptr<Skin>& skin) {
  UpdateCell(*this, skin, UpdateGroup);
}

void MountListPanel::UpdateMountState(const List<Ptr<Skin>>& mountsSkinResponses) {
  if (!mountsSkinResponses) return;
  // If the list holds one skin that is now merely activated and another now in use, the first cell
  // loses its rider line and the second gains it. No cell is selected by this.
  for (const Ptr<Skin>& skin : mountsSkinResponses) {
    if (!skin) continue;
    for (const Ref<MountSkinItem>& cell : mountSkins) {
      if (cell && cell->MountsSkinResponse &&
          cell->MountsSkinResponse->Mounts_skin_id() == skin->Mounts_skin_id()) {
        cell->Init(skin, 0);
        ShowRider(*cell);
      }
    }
  }
  // The current cell may have received a new record above, and its state decides which buttons
  // show.
  ShowButtons();
}

void MountListPanel::ShowRider(MountSkinItem& cell) {
  // Only the skin in use is ridden by the player; the others carry no rider line.
  const bool ridden =
      cell.MountsSkinResponse && cell.MountsSkinResponse->State() == MountListDataPanel::InUse;
  if (!ridden) return cell.SetRider(std::string());
  auto texts = app::ConstDict::Instance();
  cell.SetRider(SafeFormat(texts->Get(MountListDataPanel::kRiderText),
                           texts->Get(MountListDataPanel::kPlayerNameText)));
}

void MountListPanel::OnEnable() {
  ui::VTRefComponentView::OnEnable();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(ShowGroup)) VTRefDataExtension::StartAnimation(*table, ShowGroup);
  // These elements depend on a choice or an update, so they start hidden each time the panel
  // opens. ShowButtons brings back the cost and the fitting button at the next selection.
  for (int id : {static_cast<int>(CostMount), static_cast<int>(ActivateButton),
                 static_cast<int>(RideButton), static_cast<int>(TakeOffButton),
                 static_cast<int>(SelectionMark), static_cast<int>(UpdateGroup)}) {
    Visible(*table, id, false);
  }
  Text(*table, AddedLabel, "");
}

void MountListPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  Ref<MountListPanel> self(this);
  auto finish = [self] {
    // The step may run only after an animation, so it checks that the panel is still there.
    if (!self) return;
    if (Ref<core::IVTRefData> t = self->RefData(); t && t->Exist(SelectionMark)) {
      Ref<engine::SceneObject> mark = t->GetEngineElementSceneObject(SelectionMark);
      // ShowChosenModel left the mark under a cell. Back under the panel, it no longer depends on
      // what happens to that cell.
      mark->GetTransform().SetParent(&self->Object().GetTransform(), false);
      mark->SetActive(false);
    }
    self->Object().SetActive(false);
  };
  // The panel closes either way: at once when there is no closing group to play, otherwise when
  // that animation ends.
  if (!table || !table->Exist(HideGroup)) return finish();
  VTRefDataExtension::StartAnimation(*table, HideGroup, false, true, Bind(this, finish));
}

void MountListPanel::Update() {
  ui::VTRefComponentView::Update();
  RaiseLateRenderers(*this);
}

void MountListPanel::OnFunction(int code) {
  const Ptr<Skin> skin = current ? current->MountsSkinResponse : nullptr;
  switch (code) {
    case ActivateKey:
      if (skin)
        net::RequestFactory::Send_Mount_Request(kActivateRequest, skin->Mounts_skin_id(), 0);
      return;
    case RideKey:
      if (!skin) return;
      // Riding also closes the panel, while activating and taking off leave it open.
      net::RequestFactory::Send_Mount_Request(kUseRequest, skin->Mounts_skin_id(), 0);
      return Hide();
    // Taking off is a use request for skin id 0, so it needs no current cell.
    case TakeOffKey: return net::RequestFactory::Send_Mount_Request(kUseRequest, 0, 0);
    default: break;
  }
}

void MountListPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActivateKey:
    case RideKey:
    case TakeOffKey: return OnFunction(keyEvent);
    default: break;
  }
  ui::VTRefComponentView::_OnFunction(keyEvent);
}

void MountListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountListPanel>();
}

}  // namespace vt::army
