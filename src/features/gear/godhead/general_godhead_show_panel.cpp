/*
 * Shows the artifacts a general wears on his two parts, lets the player replace, remove or work on
 * them, and turns the model. Requests go out from SetGeneral, UnEquip and a cell's tap; the
 * answers come back through _OnInit, which sorts them by kind. Load, equip and unequip answers
 * refill both cells, and a load also rebuilds the model. awaitedAnswers_ ties answers to requests,
 * so it must go up for each request whose answer should reach ShowCells; a cell's loadSerial_ does
 * the same for model loads.
 */
#include "features/gear/godhead/general_godhead_show_panel.h"

#include <string>

#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/outline.h"
#include "engine/scene/scene_object.h"
#include "features/gear/godhead/general_godhead_bag_view.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "features/gear/mounts/mounted_general.h"
#include "net/request_factory.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/general/general.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/package_start_toggle.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ArtifactMakeResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::Consts;

// The scale dictionary holds percentages: the default of 60 becomes a local scale of 60 / 100 =
// 0.6.
constexpr float kPercent = 100.0f;
// The empty part's words sit on the name's parchment plate, where white would not read: ink.
const glm::vec4 kEmptyNameColour(0x1f / 255.0f, 0x1a / 255.0f, 0x17 / 255.0f, 1);

std::string Text(int id) {
  return Consts().Get(id);
}

// A colour text of a dictionary, for the key or, when that is empty, for key 0.
glm::vec4 OutlineColour(int dict, int key) {
  std::string text = Consts().GetStringDictValue(dict, key).Str();
  if (text.empty()) text = Consts().GetStringDictValue(dict, 0).Str();
  return app::Utils::ParseColor(text);
}

}  // namespace

// ---- one body part ----

void GeneralGodheadItem::Init(const Item& data) {
  // Null stands for an empty part. Raising the serial makes the loads and outline delays of an
  // earlier Init stale, and dropping _ho keeps the highlight calls off the model that is cleared
  // away below.
  resp_ = data;
  ++loadSerial_;
  _ho = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The old model goes before the worn check, so a part that has just become empty does not keep
  // it.
  if (engine::Transform* mount = table->GetEngineElementTransform(ModelMount)) {
    core::TransformExtension::ClearChildren(*mount);
  }
  // A record without its detail counts as empty, here and in OnFunction, because the name, the
  // colours and the model id all come from the detail.
  const bool worn = data && data->Detail();
  VTRefDataBaseExtension::SetVisible(*table, ReplaceButton, worn);
  VTRefDataBaseExtension::SetVisible(*table, TakeOffButton, worn);
  VTRefDataBaseExtension::SetVisible(*table, EmptyMark, !worn);
  if (!worn) {
    VTRefDataExtension::SetText(*table, NameLabel, Text(kEmptyText));
    VTRefDataExtension::SetColor(*table, NameLabel, kEmptyNameColour);
    // The empty cell is not greyed: greying it would grey the choose button's words inside it,
    // the one thing here to press. A tap on the empty cell does nothing (OnFunction).
    VTRefDataExtension::SetButtonState(*table, CellButton, VTUITriggerState::Normal);
    return;
  }
  const messages::VTQ_WuQiDetailResponse& detail = *data->Detail();
  VTRefDataExtension::SetButtonState(*table, CellButton, VTUITriggerState::Normal);
  VTRefDataExtension::SetText(*table, NameLabel, detail.Name().Str());
  // The colour is set on each fill, since a cell that was empty before still has the ink colour on
  // its label.
  VTRefDataExtension::SetColor(
      *table, NameLabel,
      app::Utils::ParseColor(Consts().GetStringDictValue(kNameColours, detail.Trait()).Str()));
  engine::Transform* mount = table->GetEngineElementTransform(ModelMount);
  if (mount == nullptr) return;
  const float scale = static_cast<float>(Consts().GetI32DictValue(kModelScales, detail.ModelId(),
                                                                  kDefaultModelScale)) /
                      kPercent;
  mount->SetLocalScale(glm::vec3(scale));
  // Stored before the load starts, because OnHighlightable reads it from the member once the model
  // is there.
  weaponColor = OutlineColour(kOutlineColours, detail.Trait());
  // The serial is copied into the callback. If Init runs twice, say with serials 4 and 5, the
  // model asked for under 4 finds 5 in the member and is destroyed instead of standing beside the
  // newer one.
  const int serial = loadSerial_;
  app::LoadUnder<engine::SceneObject>(detail.ModelId(), *mount,
                                      Bind(this,
                                           [this, serial](Ref<engine::SceneObject> model) {
                                             if (serial != loadSerial_) {
                                               if (model) model->Scene().DestroyImmediate(model);
                                               return;
                                             }
                                             OnModelLoaded(model);
                                           }),
                                      app::VTLResType::PrefabParticle);
}

void GeneralGodheadItem::OnModelLoaded(Ref<engine::SceneObject> model) {
  if (!model) return;
  _ho = model->GetComponentInChildren<engine::Outline>(true);
  if (!_ho) return;
  // The outline waits kOutlineDelay (0.2) after the load. Init may run in between, so the serial
  // is compared a second time; otherwise the old timer could light a newer model's outline before
  // its own delay is over.
  const int serial = loadSerial_;
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this, serial] {
                                     if (serial == loadSerial_) OnHighlightable();
                                   }),
                              kOutlineDelay, this);
}

void GeneralGodheadItem::PlayerEffect() {
  Ref<core::IVTRefData> table = RefData();
  if (table && resp_) VTRefDataExtension::StartAnimation(*table, EquipEffect, true, true);
}

void GeneralGodheadItem::OnHighlightable() {
  if (_ho) _ho->ConstantOn(weaponColor);
}

void GeneralGodheadItem::OffHighlightable() {
  if (_ho) _ho->ConstantOff();
}

void GeneralGodheadItem::OnFunction(int code) {
  const auto side = static_cast<GodHeadWeaponPart>(part);
  // An empty part answers to ChooseKey alone. It passes null with true as the last argument, which
  // makes the page open the bag at once.
  if (!resp_ || !resp_->Detail()) {
    if (code == ChooseKey && OnClcikItem) OnClcikItem(nullptr, side, true);
    return;
  }
  switch (code) {
    case ReplaceKey:
      if (OnClcikItem) OnClcikItem(resp_, side, true);
      return;
    case TakeOffKey:
      if (OnUnEequip) OnUnEequip(resp_);
      return;
    case OperateKey:
      // The callback comes before the request because the page has to hold this item as _current
      // when answer 21 arrives; _OnInit opens nothing without it. False keeps the bag closed.
      if (OnClcikItem) OnClcikItem(resp_, side, false);
      net::RequestFactory::SendVTQ_ArtifactMakeRequest(OperationDataRequest, 0,
                                                       resp_->Instance_id(), 0, nullptr, 0);
      return;
    default: break;
  }
}

void GeneralGodheadItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralGodheadItem>([](engine::ComponentDescriber<GeneralGodheadItem>& d) {
    d.Field("part", &GeneralGodheadItem::part);
  });
}

// ---- the page ----

void GeneralGodheadShowPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kArtifactResponse);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ModelStage)) {
    if (engine::Transform* stage = table->GetEngineElementTransform(ModelStage))
      _firstDir = stage->LocalRotation();
  }
}

void GeneralGodheadShowPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kArtifactResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

void GeneralGodheadShowPanel::_OnEable() {
  VTRefThriftBehaviour::_OnEable();
  for (int part : {RightCell, LeftCell}) {
    if (Ref<GeneralGodheadItem> cell = Cell(part)) cell->OnHighlightable();
  }
}

void GeneralGodheadShowPanel::_OnDisable() {
  for (int part : {RightCell, LeftCell}) {
    if (Ref<GeneralGodheadItem> cell = Cell(part)) cell->OffHighlightable();
  }
  VTRefThriftBehaviour::_OnDisable();
}

Ref<GeneralGodheadItem> GeneralGodheadShowPanel::Cell(int part) {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<GeneralGodheadItem>(part) : nullptr;
}

void GeneralGodheadShowPanel::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  _general = general;
  // Counted before the send, so that the answer finds the wait already noted. Without this line
  // ShowCells would drop the answer and the cells would stay unfilled.
  ++awaitedAnswers_;
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(LoadRequest, general->General_id(), 0, 0,
                                                   nullptr, 0);
}

void GeneralGodheadShowPanel::_OnInit() {
  Ptr<VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case OperationDataAnswer:
      // The pending recast is overwritten even with null, which is how OperationSettings later
      // tells the plain view from the recast view. An answer that comes while nothing is chosen on
      // the page opens no view.
      _ident = answer->IdentifyResource();
      if (!_current) return;
      return OpenGodheadOperation(OperationSettings());
    // A change touches the cell that wears the same instance id and leaves the awaited count
    // alone. It goes through Init directly, so no equip effect plays.
    case ChangedAnswer: {
      Item changed = answer->OrgResource();
      if (!changed) return;
      for (int part : {RightCell, LeftCell}) {
        Ref<GeneralGodheadItem> cell = Cell(part);
        if (cell && cell->Resp() && cell->Resp()->Instance_id() == changed->Instance_id()) {
          cell->Init(changed);
        }
      }
      return;
    }
    case LoadAnswer:
    case EquipAnswer:
    case UnequipAnswer: return ShowCells(*answer);
    default: break;
  }
}

// The page hears every godhead answer, those that other screens asked for too (the godhead
// screen's groups load, equip and unequip with the same kinds), and the answers name no general:
// only answers to the page's own requests, and its bag's equip, change it.
void GeneralGodheadShowPanel::ShowCells(const VTQ_ArtifactMakeResponse& answer) {
  if (awaitedAnswers_ <= 0) return;
  // The wait is used up before the content is checked, so an answer without artifact info still
  // closes its request. Example: SetGeneral raises the count to 1, its answer lowers it to 0, and
  // a load answer for another screen that follows is ignored.
  --awaitedAnswers_;
  Ptr<messages::GeneralArtifactInfo> info = answer.GeneralArtifactInfo();
  if (!info || !info->ArtifactInfoList()) return;
  const auto worn = info->ArtifactInfoList();
  // Index() is compared with the part number, 1 for right and 2 for left. The first match wins;
  // with no match found stays null and Init draws the empty cell.
  for (int part : {RightCell, LeftCell}) {
    Item found;
    for (int i = 0; i < worn.Count(); ++i) {
      if (worn[i] && worn[i]->Index() == part) {
        found = worn[i];
        break;
      }
    }
    Ref<GeneralGodheadItem> cell = Cell(part);
    if (!cell) continue;
    // Read before Init, which overwrites the cell's record. The effect plays when an equip answer
    // fills a part that was empty; a replaced artifact and a plain load show none.
    const bool wasEmpty = !cell->Resp();
    cell->OnUnEequip = Bind(this, &GeneralGodheadShowPanel::UnEquip);
    cell->OnClcikItem = Bind(this, &GeneralGodheadShowPanel::OperationData);
    cell->Init(found);
    if (answer.RespType() == EquipAnswer && wasEmpty && found) cell->PlayerEffect();
  }
  // A load may bring another general, so the model is built anew. An equip or unequip keeps the
  // standing model and swaps its effect list, provided the stage is active and the answer carries
  // a list.
  if (answer.RespType() == LoadAnswer) return RebuildModel(answer);
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::RoleSurface> stage =
      table ? table->GetEngineElement<ui::RoleSurface>(ModelStage) : nullptr;
  if (stage && stage->Object().ActiveInHierarchy() && info->EffectList()) {
    stage->ChangBufferList(info->EffectList());
  }
}

void GeneralGodheadShowPanel::RebuildModel(const VTQ_ArtifactMakeResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::RoleSurface> stage =
      table ? table->GetEngineElement<ui::RoleSurface>(ModelStage) : nullptr;
  if (!stage) return;
  stage->Recovery();
  // A turned stage faces as it did when the page was made, as the turn key's next half-turn
  // expects.
  stage->Object().GetTransform().SetLocalRotation(_firstDir);
  defaultRotation = GodHeadWeaponPart::Left;
  engine::Transform* mounted = table->GetEngineElementTransform(MountedModelMount);
  if (mounted) core::TransformExtension::ClearChildren(*mounted);
  Ptr<messages::GeneralArtifactInfo> info = answer.GeneralArtifactInfo();
  if (!info || !info->__isset.modelImage || !info->EffectList()) return;
  // Without a general the value is 0, so a value of 1 or more also proves that _general is set for
  // the call below.
  const int32_t mount = _general ? state::GeneralMgr::Instance()->GetAttributeI32(
                                       _general->General_id(), kMountImageAttribute)
                                 : 0;
  if (mount >= 1) {
    // A general on his mount stands as himself on it, without the artifacts' effects.
    if (mounted) LoadMountedGeneral(_general->General_id(), mount, *mounted);
    return;
  }
  // The list is copied into the callback, because the role can arrive after the answer, a
  // reference here, has gone.
  const List<int32_t> effects = info->EffectList();
  stage->LoadRole(info->ModelImage(), Bind(this, [stage, effects](Ref<engine::SceneObject> role) {
                    if (role && stage) stage->ChangBufferList(effects);
                  }));
}

void GeneralGodheadShowPanel::OperationData(Item data, GodHeadWeaponPart part, bool isNoRequest) {
  _current = data;
  _part = part;
  if (isNoRequest) OpenGeneralGodheadBagView(data);
}

void GeneralGodheadShowPanel::OpenGeneralGodheadBagView(Item data) {
  (void)data;
  // The bag is filled from _current and _part, not from the argument, so OperationData must have
  // stored them first. This also holds when the operation view calls in through onChange.
  if (!_general) return;
  GeneralGodheadBagSettings settings;
  settings.generalId = _general->General_id();
  settings.generalLv = _general->Level();
  settings.generalSoldier = _general->Soldiers_type();
  settings.generalSex = _general->Sex();
  settings.part = _part;
  settings.current = _current;
  // The bag sends the equip request itself, so it reports back here to raise the count; without
  // that its EquipAnswer would be ignored.
  settings.onEquipSent = Bind(this, [this] { ++awaitedAnswers_; });
  GeneralGodheadBagView::Open(settings);
}

void GeneralGodheadShowPanel::UnEquip(Item data) {
  if (!data || !_general) return;
  ++awaitedAnswers_;
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(UnequipRequest, _general->General_id(), 0, 0,
                                                   nullptr, static_cast<int8_t>(data->Index()));
}

GodheadOperationSettings GeneralGodheadShowPanel::OperationSettings() {
  GodheadOperationSettings settings;
  settings.item = _current;
  settings.onChange = Bind(this, &GeneralGodheadShowPanel::OpenGeneralGodheadBagView);
  const Costs costs = _current && _current->Resource() ? Costs({_current->Resource()}) : Costs();
  // A pending result takes precedence: the view then gets the item and the recast result under two
  // titles, hides the main node and offers the two choice keys.
  if (_ident) {
    settings.firstTitle = Text(GodheadOperationView::kRecastTitle);
    settings.secondTitle = Text(GodheadOperationView::kRecastNewVersionTitle);
    settings.recastItem = _ident;
    settings.showSecondNode = true;
    settings.showRecastNode = true;
    settings.showMainNode = false;
    settings.buttons = {{GodheadOperationView::FirstChoiceKey, true},
                        {GodheadOperationView::SecondChoiceKey, true},
                        {GodheadOperationView::RecastKey, true},
                        {GodheadOperationView::DetailsKey, false},
                        {GodheadOperationView::FittingKey, false}};
    settings.bottomConsume = costs;
    settings.bottomConsumeParent = GodheadOperationView::ConsumeParent;
    settings.openDetails = true;
    return settings;
  }
  settings.firstTitle = Text(kOperationTitle);
  settings.buttons = {{GodheadOperationView::OperateKey, true},
                      {GodheadOperationView::ChangeKey, true},
                      {GodheadOperationView::DetailsTitleKey, true}};
  // State 1 gives the recast hint its Normal state; another state, or an item without detail,
  // gives GrayButEnable.
  const bool identified =
      _current && _current->Detail() && _current->Detail()->IdentifyState() == 1;
  settings.buttonStates = {
      {GodheadOperationView::RecastHintKey,
       identified ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable}};
  if (costs) {
    settings.bottomConsume = costs;
    settings.bottomConsumeParent = GodheadOperationView::SecondConsumeParent;
  }
  return settings;
}

void GeneralGodheadShowPanel::OnFunction(int code) {
  switch (code) {
    case TurnKey: {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      // After a load defaultRotation is Left, so the first tap plays TurnLeftAnimation and stores
      // Right; the second plays TurnRightAnimation and stores Left. The flip must follow the
      // choice of animation.
      VTRefDataExtension::StartAnimation(
          *table,
          defaultRotation == GodHeadWeaponPart::Right ? TurnRightAnimation : TurnLeftAnimation,
          true, true);
      defaultRotation = defaultRotation == GodHeadWeaponPart::Right ? GodHeadWeaponPart::Left
                                                                    : GodHeadWeaponPart::Right;
      return;
    }
    case SmithyKey: {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      // The shop request waits for the scene's callback. The lambda captures nothing from the
      // page, so it does not need the page to outlive the scene change.
      screens->LoadAsync(app::SceneIds::kSmithy,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer>) {
                           net::RequestFactory::SendVTQ_ShopRequest(kShopRequestType,
                                                                    kSmithyShopType, 0, 0);
                         }));
      return;
    }
    case BagKey:
      // The bag opens on the category that the goto names, not on the one it last showed.
      state::PackageStartToggle::PassStartToggle();
      return resources::SceneMgr::Instance()->Goto(Text(kBagGotoText));
    default: break;
  }
}

void GeneralGodheadShowPanel::Describe(engine::ComponentRegistry& registry) {
  GeneralGodheadItem::Describe(registry);
  registry.Register<GeneralGodheadShowPanel>();
}

}  // namespace vt::gear
