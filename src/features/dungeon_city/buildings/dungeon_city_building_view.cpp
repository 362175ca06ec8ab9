/*
 * Fills the building window, plays a building's growth and runs the peach tree's panel. The window
 * is drawn from one building record, and its keys are handed to the building item before the
 * window goes back. For a peach tree it mounts the panel and sends the first request; the panel
 * then draws the replies and passes the output type back to the window's title. The growth display
 * compares the old record with a new reply and fills its bar once per level gained. Panels, cells
 * and popups arrive through callbacks, which therefore check for null before using them.
 */
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "net/request_factory.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using Building = DungeonCityBuildingItem;

// Keys into the kButtonTexts dictionary for the main button of a level 0 plot, chosen by whether a
// dungeon general holds it.
constexpr int kUnguardedButton = 2;
constexpr int kGuardedButton = 3;
constexpr int32_t kSecondPrivilege = 2;
// An x scale so small that the group can't be seen, while its object stays active. Setting the
// scale back to 1 shows it again.
constexpr float kCollapsed = 0.001f;
constexpr int kPanelPriority = 50;
// Request kinds for SendBuildFunction: 0 when the tree panel has been mounted, 2 to ask for the
// tree's state after the last shake, 3 for a shake.
constexpr int8_t kTreePanelReq = 0;
constexpr int8_t kTreeStateReq = 2;
constexpr int8_t kShakeReq = 3;
// The pooled reward cell keeps only its picture and count.
const std::vector<int> kHiddenCellParts = {1, 4, 5, 7, 6, 8, 9, 15, 16, 23};

void ShowIds(core::IVTRefData& table, std::initializer_list<int> ids, bool visible) {
  for (int id : ids) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

std::string TypeNameOf(int32_t buildType) {
  return app::ConstDict::Instance()->GetStringDictValue(Building::kTypeNames, buildType).Str();
}

// Changes the width alone and keeps the y and z scale the template has. An id without a transform
// is ignored.
void SetXScale(core::IVTRefData& table, int id, float x) {
  if (engine::Transform* t = table.GetEngineElementTransform(id)) {
    glm::vec3 scale = t->LocalScale();
    t->SetLocalScale({x, scale.y, scale.z});
  }
}

void SendBuildFunction(int8_t reqType, int32_t dungeonId, int32_t buildId, int32_t buildType) {
  net::RequestFactory::SendVTQ_BuildFunctionRequest(reqType, dungeonId, buildId, buildType);
}

}  // namespace

// The building window. -------------------------------------------------------------------------

std::string DungeonCityBuildingView::GetTitle() const {
  // Without a record the title is empty. Just the main city's title carries dungeonName, so that
  // field must be set before _OnInit draws the title.
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return {};
  std::string name = TypeNameOf(record->Build_type());
  if (record->Build_type() != Building::MainCity) return name;
  return ConstFormat(kMainCityTitle, name, dungeonName);
}

// Draws the whole window from the bound record, in the order common texts, owner, output, then
// upgrade costs. Without a record or a table nothing is touched and the template stays as it is.
void DungeonCityBuildingView::_OnInit() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t type = record->Build_type();
  VTRefDataExtension::SetSpriteName(*table, Picture, record->Image());
  VTRefDataExtension::SetText(*table, TitleLabel, GetTitle());
  VTRefDataExtension::SetText(*table, NameLabel,
                              ConstFormat(kTypeLevelText, TypeNameOf(type), record->Level()));
  VTRefDataExtension::SetText(*table, DescLabel, record->Desc().Str());
  const int32_t privilege =
      state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerPrivilege);
  ShowIds(*table, {PrivilegeMark},
          privilege > 0 && (type == Building::Market || type == Building::Barracks));
  ShowIds(*table, {SecondPrivilegeMark}, privilege == kSecondPrivilege);
  const bool guarded = record->Dungeon_general_id() != 0;
  // The button text is replaced just for an unbuilt plot; from level 1 on this code leaves the
  // button's text alone.
  if (record->Level() == 0) {
    VTRefDataExtension::SetButtonText(
        *table, MainButton,
        app::ConstDict::Instance()
            ->GetStringDictValue(kButtonTexts, guarded ? kGuardedButton : kUnguardedButton)
            .Str());
  }
  const bool self = isSelf.value_or(record->Id() == app::VTUserInfo::GameUserId);
  // The owner block is also shown on a guarded plot, even when the plot counts as the player's
  // own.
  if (!self || guarded) {
    SetXScale(*table, OwnerGroup, 1);
    // Another player's name, shown as typed.
    VTRefDataExtension::SetText(*table, OwnerName, record->User_name().Str());
    VTRefDataExtension::SetGeneralSpriteIcon(*table, OwnerPortrait, record->User_icon(), true);
  } else {
    SetXScale(*table, OwnerGroup, kCollapsed);
  }
  Ref<ui::ItemCellView> cell =
      table->Exist(OutputCell) ? table->GetEngineElement<ui::ItemCellView>(OutputCell) : nullptr;
  const auto& maximum = record->MaxOutputList();
  const auto& hourly = record->HourOutputList();
  // A building without output lists claims no output: the template's sample line goes.
  VTRefDataExtension::SetText(*table, OutputLabel, "");
  // A farm or mine needs both lists, since its line shows the hourly output beside the maximum. A
  // market or barracks shows the maximum alone. The emptiness checks must stay ahead of the [0]
  // accesses.
  if ((type == Building::Farm || type == Building::Mine) && maximum && !maximum.Empty() && hourly &&
      !hourly.Empty()) {
    if (cell) cell->SetData(maximum[0]);
    VTRefDataExtension::SetText(*table, OutputLabel,
                                ConstFormat(kOutputText, hourly[0]->Num(), maximum[0]->Num()));
  } else if ((type == Building::Market || type == Building::Barracks) && maximum &&
             !maximum.Empty()) {
    if (cell) cell->SetData(maximum[0]);
    VTRefDataExtension::SetText(*table, OutputLabel,
                                ConstFormat(kMaxOutputText, maximum[0]->Num()));
  } else if (type == Building::PeachTree) {
    // The panel is loaded through a callback, so the window is captured as a Ref, which tests
    // false once the window is gone. A raw this could not be checked there.
    Ref<DungeonCityBuildingView> window(this);
    VTRefDataBaseExtension::InstantiatePoolUnit<TreeBuildingComponent>(
        *table, TreeMount, kTreePanel, static_cast<int>(app::VTLResType::PrefabUIComponent),
        Unbound<void(Ref<TreeBuildingComponent>)>([window](Ref<TreeBuildingComponent> panel) {
          if (!panel) return;
          // A panel that arrives after its window has closed would stand alone on the scene.
          if (!window) {
            Ref<engine::SceneObject> orphan(&panel->Object());
            return orphan->Scene().DestroyImmediate(orphan);
          }
          window->OnTreePanel(panel);
        }));
  }
  ShowIds(*table, {OutputCell}, false);
  VTRefDataExtension::SetText(*table, SecondDescLabel, record->Desc().Str());
  // The block's second description repeats the one under the name: shown once, the block closes
  // up over it.
  ShowIds(*table, {SecondDescLabel}, !VTRefDataBaseExtension::GetVisible(*table, DescLabel, false));
  VTRefDataExtension::Reposition(*table, InfoTable, false);
  // The construction window is in upgrade mode whoever opened it.
  const bool upgrade = isUpgrade || SceneId() == kUpgradeScene;
  // The code below is for upgrading. Outside upgrade mode, or with no conditions listed, it
  // returns before choosing between the cost and requirement groups, and both keep their current
  // visibility.
  if (!upgrade || !record->UpgradeConditionList() || record->UpgradeConditionList().Empty()) return;
  // No other building may rise above the main city. With the main city at level 5, a farm at level
  // 5 shows the requirement for main city level 6 instead of its costs, while a farm at level 4
  // shows its costs. The main city itself is exempt.
  if (type != Building::MainCity && record->Level() >= mainCityLevel) {
    ShowIds(*table, {CostGroup}, false);
    ShowIds(*table, {RequirementGroup}, true);
    VTRefDataExtension::SetText(*table, RequirementLabel,
                                app::ConstDict::Instance()->Get(kAtMainCityLevelText));
    VTRefDataExtension::SetText(*table, RequiredLevelLabel,
                                ConstFormat(kNeedsMainCityText, mainCityLevel + 1));
    return;
  }
  ShowIds(*table, {CostGroup}, true);
  ShowIds(*table, {RequirementGroup}, false);
  VTRefDataExtension::SetText(*table, DurationLabel,
                              app::Utils::GetTimeHHMMSS(record->Max_cd_time(), false, 1));
  ShowCosts(*record);
}

// One cell per cost under the grid, the cells already there reused and the surplus hidden.
void DungeonCityBuildingView::ShowCosts(const messages::VTQ_DungeonBuildResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* grid = table ? table->GetEngineElementTransform(CostGrid) : nullptr;
  if (!grid) return;
  const auto& costs = record.UpgradeConditionList();
  std::vector<Ref<ui::ItemCellView>> cells;
  // Gathers the cells left by an earlier drawing. The template is left out even when it sits in
  // the grid, because it is the source for new cells and must not be filled or hidden as one of
  // them.
  for (int i = 0; i < grid->ChildCount(); ++i) {
    engine::SceneObject& child = grid->GetChild(i).Object();
    if (!table->Exist(CostTemplate) ||
        &child != table->GetEngineElementSceneObject(CostTemplate).Get())
      if (Ref<ui::ItemCellView> cell = child.GetComponent<ui::ItemCellView>())
        cells.push_back(cell);
  }
  for (int i = 0; i < costs.Count(); ++i) {
    Ref<ui::ItemCellView> cell =
        i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)] : nullptr;
    if (!cell)
      cell = VTRefDataBaseExtension::Instantiate<ui::ItemCellView>(*table, CostGrid, CostTemplate);
    if (!cell) continue;
    // A reused cell may have been hidden by an earlier record with fewer costs, so it is switched
    // on before it gets its data.
    cell->Object().SetActive(true);
    cell->SetData(costs[i]);
  }
  // Hides the cells past the last cost. With 3 cells and 2 costs, the cell at index 2 is switched
  // off and stays available for reuse. When there are more costs than cells the loop does not run.
  for (size_t i = static_cast<size_t>(costs.Count()); i < cells.size(); ++i) {
    if (cells[i]) cells[i]->Object().SetActive(false);
  }
  // Runs last, after cells were added, shown and hidden, so that the grid is laid out with the
  // final set.
  VTRefDataExtension::Reposition(*table, CostGrid);
}

void DungeonCityBuildingView::OnTreePanel(Ref<TreeBuildingComponent> panel) {
  if (!panel) return;
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  // The tree's state is requested just for the player's own tree. On another player's tree the
  // panel is mounted but gets neither a request nor a callback from here.
  if (!record || record->User_id() != app::VTUserInfo::GameUserId) return;
  SendBuildFunction(kTreePanelReq, record->Dungeon_id(), record->Build_id(), record->Build_type());
  panel->NetDataCallBack = Bind(this, &DungeonCityBuildingView::AddOutputType);
}

void DungeonCityBuildingView::AddOutputType(Ptr<messages::VTQ_BuildFunctionResponse> reply) {
  Ref<core::IVTRefData> table = RefData();
  // The output type is appended to the text already in the label, and the panel calls this for
  // each reply that carries the type. Without the titleExtended flag the suffix would be added
  // again with each of them.
  if (!reply || !table || titleExtended) return;
  titleExtended = true;
  const std::string* title = VTRefDataExtension::GetText(*table, TitleLabel);
  auto constants = app::ConstDict::Instance();
  const std::string kind =
      constants->GetStringDictValue(kOutputTypeNames, reply->OutPutType()).Str();
  VTRefDataExtension::SetText(
      *table, TitleLabel, (title ? *title : std::string()) + ConstFormat(kOutputTypeText, kind));
}

// Whatever the key, unknown ones included, the call ends in OnBack. A request to the building item
// therefore has to be started before that.
void DungeonCityBuildingView::OnFunction(int keyCode) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  switch (keyCode) {
    case BuildKey:
      if (BuildingItem && record) {
        // An unbuilt plot held by a general has to be opened through OnOpen; a free plot or a
        // standing building goes to OnUpgrade without gold.
        if (record->Level() == 0 && record->Dungeon_general_id() != 0) {
          BuildingItem->OnOpen();
        } else {
          BuildingItem->OnUpgrade(false);
        }
      }
      break;
    case GoldKey:
      if (BuildingItem) BuildingItem->OnUpgrade(true);
      break;
    case MainCityKey:
      if (Ref<DungeonCityView> city = resources::SceneMgr::Instance()->Get<DungeonCityView>(
              DungeonCityView::kMultipleScene))
        city->MoveToMainCity(true);
      break;
    default: break;
  }
  OnBack();
}

void DungeonCityBuildingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildingView>(ui::DescribeScreen<DungeonCityBuildingView>);
  DungeonCityBuildUpgradItem::Describe(registry);
  TreeBuildingComponent::Describe(registry);
}

// The growth display. --------------------------------------------------------------------------

void DungeonCityBuildUpgradItem::Init(int32_t iconId,
                                      const Ptr<messages::VTQ_DungeonBuildResponse>& oldResp,
                                      const Ptr<messages::VTQ_BuildFunctionResponse>& newResp,
                                      Callback<void()> callBack,
                                      Callback<void(int32_t)> upgradCallback) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetSpriteName(*table, Icon, iconId);
    VTRefDataExtension::SetSliderValue(*table, ProgressBar, 0);
  }
  // Both callbacks are stored before Additional, because Additional starts the animation that
  // calls them.
  onCallBack = std::move(callBack);
  onUpgradCallback = std::move(upgradCallback);
  Additional(oldResp, newResp);
}

// Adds one reply to the display, and can be called again for a later one. Its images join the end
// of the queue instead of replacing it, so pictures still waiting are not lost.
void DungeonCityBuildUpgradItem::Additional(
    const Ptr<messages::VTQ_DungeonBuildResponse>& oldResp,
    const Ptr<messages::VTQ_BuildFunctionResponse>& newResp) {
  if (!newResp) return;
  for (int32_t image : newResp->Images()) imgs.push_back(image);
  ShowExp(newResp->Not_peach_exp());
  if (Ref<core::IVTRefData> table = RefData()) ShowIds(*table, {ProgressLabel}, false);
  // The difference in levels is the number of full bars to play. A missing old record counts as
  // level 0.
  Progress(newResp->Level() - (oldResp ? oldResp->Level() : 0), newResp->Peach_exp(),
           newResp->Max_peach_exp());
}

// Plays one full bar per level by calling itself from the end of each animation, then fills to the
// remaining share. From level 3 to 5 with 30 of 120 experience the bar fills and empties twice,
// then stops at 0.25. With levels at zero or below it goes straight to the last step.
void DungeonCityBuildUpgradItem::Progress(int32_t levels, int32_t current, int32_t maximum) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (levels > 0) {
    VTRefDataExtension::SetSliderValue(*table, ProgressBar, 1.0f, true, kFillSeconds,
                                       Bind(this, [this, levels, current, maximum] {
                                         if (Ref<core::IVTRefData> own = RefData())
                                           VTRefDataExtension::SetSliderValue(*own, ProgressBar, 0);
                                         // One queued picture is used per level. The id is copied
                                         // before the erase, which would invalidate the front
                                         // element, and the queue is already updated when the
                                         // callback runs. With the queue empty the picture stays
                                         // as it is.
                                         if (onUpgradCallback && !imgs.empty()) {
                                           const int32_t next = imgs.front();
                                           imgs.erase(imgs.begin());
                                           onUpgradCallback(next);
                                         }
                                         Progress(levels - 1, current, maximum);
                                       }));
    return;
  }
  VTRefDataExtension::SetSliderValue(*table, ProgressBar, Ratio(current, maximum), true,
                                     kFillSeconds, Bind(this, [this] {
                                       // Reached after the last, partial bar, so the owner hears
                                       // of the end once the level steps have played.
                                       if (onCallBack) onCallBack();
                                     }));
  ShowIds(*table, {ProgressLabel}, true);
  VTRefDataExtension::SetText(*table, ProgressLabel, ConstFormat(kProgressText, current, maximum));
}

void DungeonCityBuildUpgradItem::ShowExp(int32_t exp) {
  app::LoadObjectUnder(
      kExpPopup, app::VTLResType::PrefabUIComponent, GetTransform(), kPanelPriority,
      Unbound<void(Ref<engine::SceneObject>)>([exp](Ref<engine::SceneObject> popup) {
        if (!popup) return;
        Ref<ui::nTweenGroup> group = popup->GetComponentInChildren<ui::nTweenGroup>(true);
        if (!group) return;
        if (Ref<ui::UILabel> label = group->Object().GetComponentInChildren<ui::UILabel>(true))
          label->SetText(ConstFormat(kExpText, exp));
        // The popup removes itself when its tween ends. The handler is set before OnStart, so it
        // is in place whenever the tween finishes, and it checks the popup again because it may be
        // gone by then.
        group->SetFinish(Unbound<void()>([popup] {
          if (popup) popup->Scene().Destroy(popup);
        }));
        group->OnStart(true, 1);
      }));
}

void DungeonCityBuildUpgradItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildUpgradItem>(
      [](engine::ComponentDescriber<DungeonCityBuildUpgradItem>&) {});
}

// The tree panel. ------------------------------------------------------------------------------

void TreeBuildingComponent::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(static_cast<int16_t>(messages::ResponseId::BuildFunction));
}

void TreeBuildingComponent::_OnDestroy() {
  _OnUnregisterResponseHandler(static_cast<int16_t>(messages::ResponseId::BuildFunction));
  VTRefThriftBehaviour::_OnDestroy();
}

void TreeBuildingComponent::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  // The template's figures go before the first reply; a reply bound before the first frame keeps
  // what it showed.
  if (VTThriftData()) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetSliderValue(*table, GrowthSlider, 0);
    VTRefDataExtension::SetText(*table, ShakeLabel, "");
    VTRefDataExtension::SetText(*table, GrowthLabel, "");
  }
}

// Type 0 shows the shakes together with their maximum, type 1 the number alone. For other types
// the label keeps its text.
void TreeBuildingComponent::ShowShakes(const messages::VTQ_BuildFunctionResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (reply.Type() == 0) {
    VTRefDataExtension::SetText(*table, ShakeLabel,
                                ConstFormat(kShakesOfMax, reply.ShakeNum(), reply.MaxShakeNum()));
  } else if (reply.Type() == 1) {
    VTRefDataExtension::SetText(*table, ShakeLabel, ConstFormat(kShakesText, reply.ShakeNum()));
  }
}

void TreeBuildingComponent::ShowEffect(int32_t shakeNum) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(EffectMount) : nullptr;
  if (!mount) return;
  // The loop tests ChildCount again after each removal, so the child has to leave at once. With a
  // deferred destroy the count would not drop and the loop would not end.
  while (mount->ChildCount() > 0) {
    Ref<engine::SceneObject> child(&mount->GetChild(0).Object());
    child->Scene().DestroyImmediate(child);
  }
  app::LoadObjectUnder(shakeNum >= 1 ? Building::kTreeEffect : Building::kBareTreeEffect,
                       app::VTLResType::PrefabUIParticle, *mount, kPanelPriority, nullptr);
}

// Draws one reply, either the result of a shake or the state of the tree. The output type is
// passed to the window first, whatever the kind of reply, since other kinds return before the gold
// is drawn.
void TreeBuildingComponent::_OnInit() {
  const Ptr<messages::VTQ_BuildFunctionResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  if (NetDataCallBack && reply->__isset.outPutType) NetDataCallBack(reply);
  const auto buttonState =
      reply->ShakeNum() < 1 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal;
  if (reply->RespType() == Shake) {
    if (reply->AwardResponse() && reply->AwardResponse()->ListResponse()) {
      // The control that shows the rewards is added with the first one and kept in the field, so
      // later shakes reuse it instead of adding another component.
      if (!feedbackInformationControl)
        feedbackInformationControl = Object().AddComponent<ui::FeedbackInformationControl>();
      feedbackInformationControl->AddInfo(reply->AwardResponse()->ListResponse(),
                                          table->GetEngineElementTransform(FeedbackMount),
                                          reply->Color().Str());
    }
    ShowShakes(*reply);
    if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(ShakeButton))
      button->SetState(buttonState);
    // The last shake swaps the effect for the bare tree and asks for the tree's new state. The
    // state branch sends no request itself; otherwise a tree without shakes would keep asking with
    // each answer.
    if (reply->ShakeNum() < 1) {
      ShowEffect(reply->ShakeNum());
      SendBuildFunction(kTreeStateReq, reply->Dungeon_id(), reply->Build_id(), reply->Build_type());
    }
  } else if (reply->RespType() == TreeState) {
    ShowShakes(*reply);
    if (reply->Response()) {
      if (engine::Transform* mount = table->GetEngineElementTransform(RewardMount)) {
        // The old reward cell is cleared before the new one is requested, so repeated state
        // replies don't stack cells on the mount.
        while (mount->ChildCount() > 0) {
          Ref<engine::SceneObject> child(&mount->GetChild(0).Object());
          child->Scene().DestroyImmediate(child);
        }
      }
      // The product gets its own pointer in the callback, because another reply may be bound to
      // the panel before the pooled cell arrives.
      Ptr<messages::VTQ_ResourceResponse> product = reply->Response();
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, RewardMount, kRewardCell, static_cast<int>(app::VTLResType::PrefabUIComponent),
          Unbound<void(Ref<ui::ItemCellView>)>([product](Ref<ui::ItemCellView> cell) {
            if (!cell) return;
            cell->AddInvisible(kHiddenCellParts);
            cell->SetData(product);
          }));
    }
    VTRefDataExtension::SetText(
        *table, GrowthLabel, ConstFormat(kShakesOfMax, reply->Peach_exp(), reply->Max_peach_exp()));
    VTRefDataExtension::SetSliderValue(*table, GrowthSlider,
                                       Ratio(reply->Peach_exp(), reply->Max_peach_exp()), true,
                                       DungeonCityBuildUpgradItem::kFillSeconds);
    if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(ShakeButton))
      button->SetState(buttonState);
    ShowEffect(reply->ShakeNum());
  } else {
    return;
  }
  VTRefDataExtension::SetText(*table, GoldLabel, std::to_string(reply->GoldNum()));
  // The gold group is shown just when the reply really carried the field, which tells a sent zero
  // from a number that was left out.
  ShowIds(*table, {GoldGroup}, reply->__isset.goldNum);
}

void TreeBuildingComponent::OnFunction(int code) {
  const Ptr<messages::VTQ_BuildFunctionResponse>& reply = VTThriftData();
  // The ids for the shake request come from the last reply, so a tap before the first reply has
  // arrived does nothing.
  if (code != ShakeKey || !reply) return;
  SendBuildFunction(kShakeReq, reply->Dungeon_id(), reply->Build_id(), reply->Build_type());
}

void TreeBuildingComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TreeBuildingComponent>(
      [](engine::ComponentDescriber<TreeBuildingComponent>&) {});
}

}  // namespace vt::dungeon_city
