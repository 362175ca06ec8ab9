#include "features/world_map/satrap/satrap_new_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/managers/general_talk_manager.h"
#include "app/utils/utils.h"
#include "base/random.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/load_under.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_contrl.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using Resources = List<Ptr<VTQ_ResourceResponse>>;

constexpr int32_t kGarrisonLevel = 22800;
constexpr int32_t kLevelText = 7017;
constexpr int32_t kNextUpgradeText = 7131;
constexpr int32_t kForcesText = 6019;
constexpr int32_t kCurrentSatrapText = 6020;
constexpr int32_t kOtherGeneralText = 6021;
constexpr int32_t kGarrisonTips = 41004;
constexpr int32_t kNoSatrapGarrisonText = 22793;
constexpr int32_t kNoSatrapHint = 6108;
constexpr int32_t kInactiveKindTenHint = 6109;
constexpr int32_t kInactiveKindTwelveHint = 6110;
constexpr int32_t kBorrowedGenerals = 10011;
constexpr int32_t kConfirmSound = 68007;
constexpr int32_t kDriveEffect = 110200;
constexpr int32_t kMessagePriority = 60;
constexpr int8_t kPveFight = 1;
constexpr int8_t kWorldMapFight = 52;
constexpr int8_t kReturnBorrowed = 0;
constexpr int8_t kDriveOutGuide = 30;
constexpr int8_t kDriveOutAdvance = 5;
constexpr int16_t kSatrapTalk = 1;
constexpr int kCardsPerFrame = 8;
constexpr int kSixSeats = 6;
constexpr float kSixSeatWidth = 63.5f;
constexpr float kSeatWidth = 76;
constexpr float kSixSeatScale = 0.8f;
// Read at a glance: the yields' counts stay legible at this size.
constexpr float kOutputScale = 0.8f;
constexpr float kCostScale = 0.8f;
constexpr float kTalkLinger = 0.6f;
constexpr float kDriveEffectSeconds = 1.5f;
constexpr int kGreyParts[] = {2, 3};
constexpr int kActiveTag = 40;

int32_t PlayerLevel() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel);
}

bool HasGarrisonArea() {
  return PlayerLevel() >= ui::components::Consts().GetI32(kGarrisonLevel, 0);
}

void Hint(int32_t textId) {
  resources::DialogMgr::Instance()->AddHint(ui::components::Consts().Get(textId), 2, 0, true, 2, 0);
}

}  // namespace

// Life. --------------------------------------------------------------------------------------

void SatrapNewView::_OnAwake() {
  VTSceneViewerDoubleResponse::_OnAwake();
  hold = std::make_unique<UpgradeHold>(Bind(this, &SatrapNewView::ProcessLogic));
  hold->ReadTimes();
  countdown = std::make_unique<CountdownLabel>(*this, CountDownLabel, "00:00:00");
  Clear();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TalkText)) {
    if (engine::Transform* talk = table->GetEngineElementTransform(TalkText)) {
      if (talk->Parent()) talk->Parent()->Object().SetActive(false);
    }
  }
  app::GameEventManager::Instance()->Register(kDriveOutEvent,
                                              Bind(this, &SatrapNewView::OnDriveOut));
  frameTick = core::VTTickHelper::Update(Bind(this, &SatrapNewView::OnFrame), this);
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int8_t type = 4; type <= 6; ++type) {
      Ref<ui::GeneralOneVsStrategyItem> slot =
          table->Exist(FirstStrategySlot + type - 4)
              ? table->GetEngineElement<ui::GeneralOneVsStrategyItem>(FirstStrategySlot + type - 4)
              : nullptr;
      if (!slot) continue;
      slot->Show(nullptr);
      slot->select =
          Bind(this, [this, type](Ref<ui::GeneralOneVsStrategyItem>) { OnClickBuyStartegy(type); });
    }
  }
}

void SatrapNewView::_OnInit() {
  if (!Object().ActiveInHierarchy()) {
    // Shown again later: the counts then take their new values without rolling.
    _isWorldViewUpgrader = true;
    return;
  }
  VTSceneViewerDoubleResponse::_OnInit();
  InitView();
}

void SatrapNewView::_OnEable() {
  VTSceneViewerDoubleResponse::_OnEable();
  InitView();
}

void SatrapNewView::_OnDisable() {
  for (const Ref<engine::SceneObject>& effect : driveAnimations) {
    if (effect) effect->Scene().DestroyImmediate(effect);
  }
  driveAnimations.clear();
  VTSceneViewerDoubleResponse::_OnDisable();
}

void SatrapNewView::_OnDestroy() {
  // Only this screen's own handler: the other satrap screens keep theirs.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(kDriveOutEvent,
                                                  Bind(this, &SatrapNewView::OnDriveOut));
  }
  if (isBorrowGeneral && dungeonResponse) {
    if (Map<int32_t, int32_t> borrowed =
            app::ConstDict::Instance()->GetI32Dict(kBorrowedGenerals)) {
      net::RequestFactory::SendVTQ_RechargeGiveGeneralsRequest(
          kReturnBorrowed, borrowed.Get(dungeonResponse->Dungeon_id(), 0));
    }
  }
  VTSceneViewerDoubleResponse::_OnDestroy();
}

void SatrapNewView::Clear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {ListHost, EmptySatrap, SatrapPicture, SelectionFrame, ChangeButton, AppointButton,
                 ConfirmButton, TalkBubble}) {
    BaseExt::SetVisiable(*table, id, false);
  }
}

int32_t SatrapNewView::DungeonId() const {
  return response ? response->Dungeon_id() : 0;
}

// Rendering. ---------------------------------------------------------------------------------

void SatrapNewView::InitView() {
  const Ptr<VTQ_WorldMapResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  RenderCity(reply);
}

void SatrapNewView::RenderCity(const Ptr<VTQ_WorldMapResponse>& reply) {
  embattleCount =
      state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  if (dungeonResponse && dungeonResponse->State() == kRobbersRone && cities && !cities.Empty()) {
    // The freed city joins the map's cities once, in place of any entry it had.
    List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
    bool replaced = false;
    for (int i = 0; i < kept.Count(); ++i) {
      if (kept[i] && kept[i]->Dungeon_id() == cities[0]->Dungeon_id()) {
        kept[i] = cities[0];
        replaced = true;
      }
    }
    if (!replaced) kept.Add(cities[0]);
    dungeonResponse = nullptr;
  }
  switch (reply->RespType()) {
    case AllCities:
      if (IsExpulsion && response) {
        IsExpulsion = false;
        Ptr<WorldMapResponse> city = response;
        OnClose();
        app::GameEventManager::Instance()->Dispatch(kExpelledEvent, app::MakeInput(city));
      }
      return;
    case OneCity: {
      if (!cities || cities.Empty() || !cities[0]) return;
      response = cities[0];
      currentDungeonId = response->Dungeon_id();
      if (response->__isset.state) {
        const int8_t state = response->State();
        Ref<core::IVTRefData> table = RefData();
        if (state >= 0 && state <= 2) {
          RenderOwnCity();
        } else if (state == 3) {
          BaseExt::SetVisiable(*table, OccupiedPanel, true);
          BaseExt::SetVisiable(*table, OwnPanel, false);
          BaseExt::SetVisiable(*table, RobberPanel, false);
          if (Ptr<messages::WorldMapTroops> troops = response->WorldMapTroops()) {
            SetCountDownTime(troops->LossTime());
          }
          if (Ref<SatrapAggressorItem> panel =
                  table->GetEngineElement<SatrapAggressorItem>(OccupantPanel)) {
            panel->Init(response, reply->Slogan().Str());
          }
        } else if (state == 4) {
          BaseExt::SetVisiable(*table, OwnPanel, false);
          BaseExt::SetVisiable(*table, OccupiedPanel, false);
          BaseExt::SetVisiable(*table, RobberPanel, true);
          net::RequestFactory::Send_VTQ_DungeonRequest(kRobbersRecord, DungeonId(), 0, 0, 0, 0, 0,
                                                       0, 0);
          return;
        }
      }
      if (response->__isset.max_forces) {
        Ext::SetText(
            *RefData(), ForcesLabel,
            ui::components::Consts().Get(kForcesText) + std::to_string(response->Max_forces()));
      }
      return;
    }
    case Expelled:
      // The result panel that shows it and closes a won expulsion comes with the expulsion
      // results; until then the next full list closes the screen as that panel's close would.
      IsExpulsion = true;
      return;
    case Upgraded: return RenderUpgrade(reply);
    case SatrapChanged: return RenderSatrapChanged(reply);
    case GarrisonSaved: return RenderGarrisonSaved(reply);
    default: return;
  }
}

void SatrapNewView::ShowCityCommon() {
  Ref<core::IVTRefData> table = RefData();
  Ext::SetText(*table, CityLevel, ui::components::ConstFormat(kLevelText, response->Level()));
  const bool canUpgrade = response->IsCanUpgrade();
  Ext::SetButtonState(
      *table, UpgradeButton,
      canUpgrade ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  Ext::SetText(*table, UpgradeHint,
               canUpgrade
                   ? std::string()
                   : ui::components::ConstFormat(kNextUpgradeText, response->NextRelationLevel()));
}

void SatrapNewView::RenderOwnCity() {
  Ref<core::IVTRefData> table = RefData();
  if (HasGarrisonArea()) ShowGarrisonArea();
  if (satrapGeneralItems.empty() && !generalListView && !loadingList) InitSelfGeneral();
  Ext::SetText(*table, CityName, response->Dungeon_name().Str());
  if (Ref<VTConquerView> map = Scene().FindComponent<VTConquerView>()) {
    if (Ptr<engine::Texture> picture = map->GetConquerItemTexture(DungeonId())) {
      if (Ref<ui::UITexture> widget = table->GetEngineElement<ui::UITexture>(CityPicture)) {
        widget->SetMainTexture(picture);
      }
    }
  }
  ShowCityCommon();
  BaseExt::SetVisiable(*table, OwnPanel, true);
  BaseExt::SetVisiable(*table, OccupiedPanel, false);
  BaseExt::SetVisiable(*table, RobberPanel, false);
  const bool listOpen = BaseExt::GetVisiable(*table, ListHost, true);
  if (response->General_id() != 0) {
    btnFlag = ChangeMode;
    BaseExt::SetVisiable(*table, EmptySatrap, false);
    ShowSatrapPicture(response->General_icon());
    BaseExt::SetVisiable(*table, SatrapPicture, true);
    Ptr<VTQ_GeneralResponse> satrap =
        state::GeneralMgr::Instance()->GetGeneralResponse(response->General_id());
    Ext::SetText(*table, SatrapName, satrap ? satrap->Name().Str() : std::string());
    // What the satrap is, until his card tells it or the player picks another.
    if (!currentSelect && satrap) ShowDesc(satrap->General_intro().Str());
    BaseExt::SetVisiable(*table, SatrapNameArea, true);
    BaseExt::SetVisiable(*table, ChangeButton, !listOpen);
    BaseExt::SetVisiable(*table, AppointButton, false);
  } else {
    btnFlag = AppointMode;
    BaseExt::SetVisiable(*table, EmptySatrap, true);
    BaseExt::SetVisiable(*table, SatrapPicture, false);
    BaseExt::SetVisiable(*table, AppointButton, !listOpen);
    // No satrap, nothing to say of him.
    if (!currentSelect) Ext::SetText(*table, GeneralDesc, "");
    for (int id : {ChangeButton, ConfirmButton, SatrapNameArea}) {
      BaseExt::SetVisiable(*table, id, false);
    }
  }
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  if (response->State() == 2) {
    RebuildGeneralList(response);
  } else {
    generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  }
  UpdateDefendTroops(generalList);
  BaseExt::SetVisiable(*table, CostMount, response->IsCanUpgrade());
  if (response->IsCanUpgrade()) BuildCost();
}

void SatrapNewView::ShowGarrisonArea() {
  Ref<core::IVTRefData> table = RefData();
  if (response->General_id() < 1) {
    BaseExt::SetVisiable(*table, GarrisonArea, false);
    return;
  }
  BaseExt::SetVisiable(*table, GarrisonArea, true);
  Ptr<messages::WorldMapTroops> troops = response->WorldMapTroops();
  const bool empty = !troops || !troops->General_site() || troops->General_site().Count() < 1;
  Ext::StartAnimation(*table, GarrisonTipAnimation, false, false,
                      Bind(this, [this, empty] { PlayAnimationOrShowTip(empty ? 1 : 0, empty); }));
}

void SatrapNewView::ShowSatrapPicture(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  Ext::SetTexture(*table, SatrapPicture, icon,
                  static_cast<int>(app::VTLResType::TextureRoleHalfImage),
                  Bind(this, [this, icon] { GeneralTalk(kSatrapTalk, icon); }), 50);
}

void SatrapNewView::RebuildGeneralList(const Ptr<WorldMapResponse>& city) {
  generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  Ptr<messages::WorldMapTroops> troops = city ? city->WorldMapTroops() : nullptr;
  Map<int32_t, int32_t> site = troops ? troops->General_site() : nullptr;
  if (!site) return;
  for (const auto& [seat, id] : site) {
    if (id == 0) continue;
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetIcon(id);
    generalList.Add(general);
  }
}

void SatrapNewView::RenderUpgrade(const Ptr<VTQ_WorldMapResponse>& reply) {
  if (!reply->__isset.worldMapResponseList || !reply->WorldMapResponseList() ||
      reply->WorldMapResponseList().Empty()) {
    return;
  }
  response = reply->WorldMapResponseList()[0];
  if (!response) return;
  ShowCityCommon();
  if (response->__isset.outputResourceList) {
    RollChangedCounts(outputItems, response->OutputResourceList());
  }
  if (response->__isset.specialOutputResourceList) {
    RollChangedCounts(specialOutputItems, response->SpecialOutputResourceList());
  }
  _isWorldViewUpgrader = false;
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  BaseExt::SetVisiable(*RefData(), CostMount, response->IsCanUpgrade());
  if (response->IsCanUpgrade()) BuildCost();
}

void SatrapNewView::RollChangedCounts(std::vector<Ref<ui::ItemData6>>& cells,
                                      const Resources& list) {
  if (!list) return;
  // Only the cells the new list also has are compared.
  const int n = std::min(static_cast<int>(cells.size()), list.Count());
  for (int i = 0; i < n; ++i) {
    Ref<ui::ItemData6> cell = cells[static_cast<size_t>(i)];
    if (!cell || !list[i]) continue;
    const int64_t oldValue = cell->ItemNum();
    const int64_t newValue = list[i]->Num();
    if (oldValue == newValue) continue;
    if (_isWorldViewUpgrader) {
      if (Ref<core::IVTRefData> parts = cell->RefData()) {
        Ext::SetText(*parts, ui::ItemData6::CountLabel, std::to_string(newValue));
      }
    } else {
      TweenUpgradeLabel(*this, *cell, oldValue, newValue);
    }
  }
}

void SatrapNewView::RenderSatrapChanged(const Ptr<VTQ_WorldMapResponse>& reply) {
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  if (!cities || cities.Empty() || !cities[0]) return;
  response = cities[0];
  List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
  for (int i = 0; i < kept.Count(); ++i) {
    if (kept[i] && kept[i]->Dungeon_id() == response->Dungeon_id()) kept[i] = response;
  }
  Ref<core::IVTRefData> table = RefData();
  const int flag = btnFlag;
  if (response->General_icon() > 0) ShowSatrapPicture(response->General_icon());
  if (response->General_id() != 0) {
    // The new satrap stands in his place at once, as the next rendering of the city shows him.
    Ptr<VTQ_GeneralResponse> satrap =
        state::GeneralMgr::Instance()->GetGeneralResponse(response->General_id());
    Ext::SetText(*table, SatrapName, satrap ? satrap->Name().Str() : std::string());
    BaseExt::SetVisiable(*table, EmptySatrap, false);
    BaseExt::SetVisiable(*table, SatrapPicture, true);
    BaseExt::SetVisiable(*table, SatrapNameArea, true);
  }
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  Ext::StartAnimation(*table, SatrapChangedAnimation);
  app::GameEventManager::Instance()->Dispatch(kSatrapsChangedEvent, app::MakeInput(cities));
  if (flag == Dismissed) {
    Ext::ResetAnimation(*table, GarrisonTipAnimation);
    PlayAnimationOrShowTip(0, false);
    Ext::SetText(*table, GarrisonTip, "");
  } else if (flag == AppointMode && HasGarrisonArea()) {
    Ext::StartAnimation(*table, GarrisonTipAnimation, false, false, Bind(this, [this] {
      const bool empty = generalList.Empty();
      PlayAnimationOrShowTip(empty ? 1 : 0, empty);
    }));
  }
}

void SatrapNewView::RenderGarrisonSaved(const Ptr<VTQ_WorldMapResponse>& reply) {
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
  if (cities && !cities.Empty()) kept = cities;
  Ptr<WorldMapResponse> entry;
  for (const auto& city : kept) {
    if (city && city->Dungeon_id() == DungeonId()) entry = city;
  }
  RebuildGeneralList(entry);
  UpdateDefendTroops(generalList);
  const bool empty = generalList.Empty();
  PlayAnimationOrShowTip(empty ? 1 : 0, empty);
  if (entry) {
    app::GameEventManager::Instance()->Dispatch(kGarrisonChangedEvent,
                                                app::MakeInput(entry, generalList));
  }
}

// Yields. ------------------------------------------------------------------------------------

void SatrapNewView::GetOutputResourceList(const Resources& list) {
  Ext::UpdateListRef<ui::ItemData6, Ptr<VTQ_ResourceResponse>>(
      *this, OutputGrid, OutputTemplate, outputItems, list,
      [this](ui::ItemData6& cell, const Ptr<VTQ_ResourceResponse>& record) {
        BindOutputCell(cell, record, false);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, OutputGrid);
      });
}

void SatrapNewView::GetSpecialOutputResourceList() {
  Ext::UpdateListRef<ui::ItemData6, Ptr<VTQ_ResourceResponse>>(
      *this, SpecialOutputGrid, OutputTemplate, specialOutputItems,
      response->SpecialOutputResourceList(),
      [this](ui::ItemData6& cell, const Ptr<VTQ_ResourceResponse>& record) {
        BindOutputCell(cell, record, true);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, SpecialOutputGrid);
      });
}

void SatrapNewView::BindOutputCell(ui::ItemData6& cell, const Ptr<VTQ_ResourceResponse>& record,
                                   bool special) {
  cell.SetMode(ui::ItemData6::Mode::Normal);
  cell.SetData(record);
  cell.SetScale(kOutputScale);
  // The kind and flag are the cell's state, not a text for the player.
  cell.ShowExpandStrTag(false);
  const std::string expand = record ? record->ExpandStr().Str() : std::string();
  const size_t colon = expand.find(':');
  if (colon == std::string::npos) return;
  const std::string kind = expand.substr(0, colon);
  const std::string flag = expand.substr(colon + 1);
  if (Ref<core::IVTRefData> parts = cell.RefData()) {
    for (int part : kGreyParts) {
      if (parts->Exist(part)) Ext::SetSpriteGray(*parts, part, flag == "0");
    }
    if (special && flag != "1") BaseExt::SetVisiable(*parts, kActiveTag, false);
  }
  cell.SetClickEvent(Bind(this, [this, kind, flag, special](Ref<ui::ItemData6> tapped) {
    if (!response || response->General_id() < 1) return Hint(kNoSatrapHint);
    if (flag == "1") return app::Utils::ShowItemTip(tapped);
    if (!special || flag != "0") return;
    if (kind == "10") return Hint(kInactiveKindTenHint);
    if (kind == "12") return Hint(kInactiveKindTwelveHint);
  }));
}

// Garrison. ----------------------------------------------------------------------------------

void SatrapNewView::UpdateDefendTroops(const List<Ptr<VTQ_GeneralResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SeatGrid)) return;
  const int seats = std::max(0, embattleCount);
  List<Ptr<VTQ_GeneralResponse>> data = List<Ptr<VTQ_GeneralResponse>>::Make();
  if (list) {
    for (const auto& general : list) data.Add(general);
  }
  while (data.Count() < seats) data.Add(nullptr);
  const bool six = seats == kSixSeats;
  if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(SeatGrid)) {
    grid->cellWidth = six ? kSixSeatWidth : kSeatWidth;
  }
  int index = 0;
  Ext::UpdateListRef<DefendTroopsItem, Ptr<VTQ_GeneralResponse>>(
      *table, SeatGrid, SeatTemplate, troopItems, data,
      [this, &index, six](DefendTroopsItem& seat, const Ptr<VTQ_GeneralResponse>& general) {
        seat.Index = ++index;
        seat.onAdd = Bind(this, &SatrapNewView::OnAddTroop);
        seat.GetTransform().SetLocalScale(glm::vec3(six ? kSixSeatScale : 1.0f));
        seat.Show(general);
      });
  Ext::Reposition(*table, SeatGrid);
}

void SatrapNewView::PlayAnimationOrShowTip(int key, bool show) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, GarrisonTip,
               ui::components::Consts().GetStringDictValue(kGarrisonTips, key).Str());
  if (Ref<engine::SceneObject> tip = table->GetEngineElementSceneObject(GarrisonTip)) {
    if (Ref<ui::UITweener> tween = tip->GetComponent<ui::UITweener>()) tween->SetEnabled(show);
  }
}

void SatrapNewView::OnAddTroop(Ref<DefendTroopsItem>) {
  if (!response || response->General_id() == 0) {
    resources::DialogMgr::Instance()->OpenMessage(
        ui::components::Consts().Get(kNoSatrapGarrisonText), true,
        resources::DialogMgr::kMessageDialog, kMessagePriority);
    return;
  }
  GarrisonOpener opener;
  opener.selectedCity = DungeonId();
  opener.seatLimit = embattleCount;
  opener.closeAfterSave = true;
  if (!garrison) garrison = MakePtr<GarrisonFormation>();
  garrison->Open(opener);
}

// The general list. --------------------------------------------------------------------------

void SatrapNewView::InitSelfGeneral() {
  ownGenerals = state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General);
  std::erase_if(ownGenerals, [](const auto& g) { return !g || !g->Data(); });
  allGeneralCount = static_cast<int>(ownGenerals.size());
  std::sort(ownGenerals.begin(), ownGenerals.end(), [](const auto& a, const auto& b) {
    return a->Data()->Potential() > b->Data()->Potential();
  });
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ListHost)) return;
  loadingList = true;
  resources::LoadUnder<SatrapNewList>(SatrapNewList::kComponentId,
                                      *table->GetEngineElementTransform(ListHost),
                                      Bind(this, &SatrapNewView::OnListLoaded));
}

void SatrapNewView::OnListLoaded(Ref<SatrapNewList> list) {
  loadingList = false;
  if (!list) return;
  generalListView = list;
  list->satrapNewView = Ref<SatrapNewView>(this);
  PlaceNextCards();
}

void SatrapNewView::PlaceNextCards() {
  Ref<core::IVTRefData> list = generalListView ? generalListView->RefData() : nullptr;
  if (!list) return;
  int placed = 0;
  while (!ownGenerals.empty()) {
    Ref<SatrapGeneralItem> card = BaseExt::Instantiate<SatrapGeneralItem>(
        *list, list->GetEngineElementTransform(SatrapNewList::CardGrid),
        SatrapNewList::CardTemplate);
    if (!card) break;
    card->Object().SetName(std::to_string(ownGenerals.size()));
    card->Object().SetActive(true);
    card->OnShowDesc = Bind(this, &SatrapNewView::ShowDesc);
    card->OnClickCard = Bind(this, &SatrapNewView::OnClickCard);
    card->SetCurrent(response);
    card->SetVTGeneralItem(ownGenerals.front());
    ownGenerals.erase(ownGenerals.begin());
    satrapGeneralItems.push_back(card);
    if (++placed % kCardsPerFrame == 0 && !ownGenerals.empty()) {
      core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::PlaceNextCards), 1,
                                  core::FrameCountType::Update, this);
      return;
    }
  }
  Ext::Reposition(*list, SatrapNewList::CardGrid);
  if (static_cast<int>(satrapGeneralItems.size()) == allGeneralCount && onFunction) {
    std::function<void()> pending = std::move(onFunction);
    onFunction = nullptr;
    pending();
  }
}

void SatrapNewView::OpenList() {
  for (const Ref<SatrapGeneralItem>& card : satrapGeneralItems) {
    if (card) card->SetVTGeneralItem(card->VTGeneralItem());
  }
  Ref<core::IVTRefData> table = RefData();
  if (Ref<core::IVTRefData> list = generalListView ? generalListView->RefData() : nullptr) {
    Ext::Reposition(*list, SatrapNewList::CardGrid);
  }
  Ext::StartAnimation(*table, ListOpensAnimation, false, true);
  BaseExt::SetVisiable(*table, ListHost, true);
  BaseExt::SetVisiable(*table, ClosedListMark, false);
}

void SatrapNewView::OnAppoint() {
  OpenList();
  BaseExt::SetVisiable(*RefData(), AppointButton, false);
  btnFlag = AppointMode;
}

void SatrapNewView::OnChange() {
  OpenList();
  BaseExt::SetVisiable(*RefData(), ChangeButton, false);
  btnFlag = ChangeMode;
}

void SatrapNewView::CloseListStep() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisiable(*table, ListHost, false);
  BaseExt::SetVisiable(*table, ClosedListMark, true);
  BaseExt::SetVisiable(*table, ConfirmButton, false);
  if (btnFlag == ChangeMode) BaseExt::SetVisiable(*table, ChangeButton, true);
  if (btnFlag == AppointMode) BaseExt::SetVisiable(*table, AppointButton, true);
}

void SatrapNewView::OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect,
                                engine::Transform* parent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!isSelect) initGeneralItem = general;
  BaseExt::SetVisiable(*table, ConfirmButton, isSelect);
  BaseExt::SetVisiable(*table, SelectionFrame, isSelect);
  if (parent) {
    if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
      frame->SetParent(parent, false);
      frame->SetLocalPosition({0, 0, 0});
      frame->Object().SetActive(false);
      frame->Object().SetActive(true);
    }
  }
  isCurrentSatrap = isSelect && general && general == initGeneralItem;
  Ext::SetText(
      *table, ConfirmLabel,
      ui::components::Consts().Get(isCurrentSatrap ? kCurrentSatrapText : kOtherGeneralText));
  if (general != currentSelect) {
    currentSelect = general;
    LocalChange(general, 0);
  }
}

void SatrapNewView::LocalChange(const Ptr<state::VTGeneralItem>& general, int flag) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (general && general->Data()) {
    const Ptr<VTQ_GeneralResponse>& record = general->Data();
    Ext::SetTexture(*table, SatrapPicture, record->General_id(),
                    static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr, 50);
    Ext::SetText(*table, SatrapName, record->Name().Str());
    ShowDesc(record->General_intro().Str());
    BaseExt::SetVisiable(*table, EmptySatrap, false);
    BaseExt::SetVisiable(*table, SatrapPicture, true);
    return;
  }
  if (flag == AppointMode || flag == Dismissed) {
    BaseExt::SetVisiable(*table, EmptySatrap, true);
    BaseExt::SetVisiable(*table, SatrapPicture, false);
  } else if (flag == ChangeMode) {
    BaseExt::SetVisiable(*table, SatrapPicture, true);
    BaseExt::SetVisiable(*table, EmptySatrap, false);
  }
}

void SatrapNewView::ShowDesc(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisiable(*table, GeneralDesc, true);
  Ext::SetText(*table, GeneralDesc, text);
}

void SatrapNewView::ResetSelectState() {
  initGeneralItem = nullptr;
  currentSelect = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
    frame->SetParent(&cachedTransform(), false);
  }
  ShowDesc("");
  BaseExt::SetVisiable(*table, SelectionFrame, false);
}

void SatrapNewView::OnConfirm() {
  int32_t generalId = 0;
  if (!isCurrentSatrap) {
    generalId = currentSelect && currentSelect->Data() ? currentSelect->Data()->General_id() : 0;
    if (auto sound = ui::Service<ui::IAudioCtrl>()) {
      sound->Play(kConfirmSound, ui::IAudioCtrl::kSound, false, false);
    }
  }
  net::RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(AppointRequest, DungeonId(), generalId);
  const bool dismissing = isCurrentSatrap;
  ResetSelectState();
  if (dismissing) btnFlag = Dismissed;
  Ref<core::IVTRefData> table = RefData();
  Ext::StartAnimation(*table, ListClosesAnimation, false, false, Bind(this, [this] {
    Ref<core::IVTRefData> t = RefData();
    if (!t) return;
    BaseExt::SetVisiable(*t, ListHost, false);
    BaseExt::SetVisiable(*t, ClosedListMark, true);
    BaseExt::SetVisiable(*t, ConfirmButton, false);
    const bool v = btnFlag != Dismissed;
    BaseExt::SetVisiable(*t, ChangeButton, v);
    BaseExt::SetVisiable(*t, AppointButton, !v);
    BaseExt::SetVisiable(*t, SatrapNameArea, v);
    BaseExt::SetVisiable(*t, GarrisonArea, v);
  }));
  LocalChange(nullptr, btnFlag);
}

// Keys. --------------------------------------------------------------------------------------

void SatrapNewView::_OnFunction(int keyEvent) {
  VTSceneViewerDoubleResponse::_OnFunction(keyEvent);
  switch (keyEvent) {
    case DriveOutKey: {
      if (!dungeonResponse) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kPveFight;
      const int32_t robbers = dungeonResponse->Dungeon_id();
      settings.onSend = Unbound<void()>([robbers] {
        net::RequestFactory::Send_VTQ_DungeonRequest(kDriveOutRequest, robbers, 0, 0, 0, 0, 0, 0,
                                                     0);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
    case AppointKey:
      if (allGeneralCount == static_cast<int>(satrapGeneralItems.size())) return OnAppoint();
      onFunction = [this] { OnAppoint(); };
      return;
    case ChangeKey:
      if (allGeneralCount == static_cast<int>(satrapGeneralItems.size())) return OnChange();
      onFunction = [this] { OnChange(); };
      return;
    case DungeonKey: {
      const int32_t city = DungeonId();
      OnBack();
      return VTConquerView::OpenDungeonCity(kDungeonCityScene, city);
    }
    case CancelKey: {
      Ext::StartAnimation(*RefData(), ListClosesAnimation, false, true,
                          Bind(this, &SatrapNewView::CloseListStep));
      LocalChange(initGeneralItem, btnFlag);
      return ResetSelectState();
    }
    case ConfirmKey: return OnConfirm();
    case ExpelKey: {
      if (!response) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kWorldMapFight;
      const int32_t city = DungeonId();
      Ptr<messages::WorldMapOwner> owner = response->WorldMapOwner();
      const int32_t holder = owner ? owner->User_id() : 0;
      settings.onSend = Bind(this, [this, city, holder] {
        net::RequestFactory::SendVTQ_WorldMapExpulsionRequest(ExpelRequest, city, GetStrategyList(),
                                                              holder);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
  }
}

// Upgrade. -----------------------------------------------------------------------------------

void SatrapNewView::BuildCost() {
  Resources costs = response ? response->NextResourceList() : nullptr;
  if (!costs || costs.Empty()) return;
  if (contrl) return contrl->Build(costs);
  Ref<core::IVTRefData> table = RefData();
  if (loadingCost || !table || !table->Exist(CostMount)) return;
  loadingCost = true;
  app::Utils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<SatrapNewView>(this)](const Ref<ui::ConsumablePrefabContrl>& cells) {
        if (!self) return;
        self->loadingCost = false;
        if (!cells) return;
        self->contrl = cells;
        cells->StylePivot(ui::Pivot::TopRight);
        cells->StyleItemScale(kCostScale);
        cells->AttchCheckCallBack(Bind(self.Get(), &SatrapNewView::OnCostChecked));
        if (self->response) cells->Build(self->response->NextResourceList());
      });
}

void SatrapNewView::OnCostChecked(bool owned) {
  hold->OnCostChecked(owned);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool canUpgrade = owned && response && response->IsCanUpgrade();
  Ext::SetButtonState(
      *table, UpgradeButton,
      canUpgrade ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void SatrapNewView::OnClickUpgrade() {
  hold->Press(static_cast<float>(Scene().GetTime().ScaledTime()));
}

void SatrapNewView::OnReleaseUpgrade() {
  hold->Release();
}

void SatrapNewView::StopState() {
  hold->Stop();
}

void SatrapNewView::ProcessLogic(bool isFull) {
  net::RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(UpgradeRequest, DungeonId(), isFull);
}

void SatrapNewView::OnFrame(float deltaTime) {
  hold->Update(deltaTime, static_cast<float>(Scene().GetTime().ScaledTime()));
}

// Strategies. --------------------------------------------------------------------------------

void SatrapNewView::OnClickBuyStartegy(int keyEvent) {
  if (keyEvent >= 4 && keyEvent <= 6) OnBuyStartegy(static_cast<int8_t>(keyEvent));
}

void SatrapNewView::OnBuyStartegy(int8_t type) {
  ui::StrategyPickerSettings settings;
  settings.strategyType = type;
  settings.select = Bind(this, &SatrapNewView::OnSelectStrategy);
  ui::GeneralOneVsStrategyListView::Open(std::move(settings));
}

void SatrapNewView::OnSelectStrategy(Ptr<messages::Strategy> strategy, int8_t type) {
  if (strategy) {
    strategys.Set(type, strategy);
  } else {
    strategys.Remove(type);
  }
  Ref<core::IVTRefData> table = RefData();
  const int slot = type + 196;
  if (table && table->Exist(slot)) {
    if (auto item = table->GetEngineElement<ui::GeneralOneVsStrategyItem>(slot))
      item->Show(strategy);
  }
}

List<int32_t> SatrapNewView::GetStrategyList() const {
  if (strategys.Empty()) return nullptr;
  auto ids = List<int32_t>::Make();
  for (const auto& [type, strategy] : strategys) {
    if (strategy) ids.Add(strategy->Strategy_id());
  }
  return ids;
}

// Robbers and talk. --------------------------------------------------------------------------

void SatrapNewView::_OnInit2() {
  const Ptr<messages::VTQ_DungeonAllResponse>& second = VTThriftData2();
  if (!second || !second->__isset.dungeonResponse || second->RespType() != kRobbersRecord ||
      !response) {
    return;
  }
  dungeonResponse = second->DungeonResponse();
  if (!dungeonResponse) return;
  if (!driveSuccess.ContainsKey(dungeonResponse->Dungeon_id())) {
    driveSuccess.Set(dungeonResponse->Dungeon_id(), dungeonResponse->State());
  }
  GeneralRobberTalk(kSatrapTalk, dungeonResponse->General_icon());
  if (Ref<SatrapAggressorItem> panel =
          RefData()->GetEngineElement<SatrapAggressorItem>(RobberOccupant)) {
    panel->InitSecond(response, dungeonResponse);
  }
}

Ptr<app::OutEventParam> SatrapNewView::OnDriveOut(const Ptr<app::InputEventParam>& param) {
  auto d = param ? param->GetParam<Ptr<messages::VTQ_DungeonResponse>>(0) : nullptr;
  if (!d) return nullptr;
  const int8_t* known = driveSuccess.Find(d->Dungeon_id());
  if (!known || *known == d->State()) return nullptr;
  isBorrowGeneral = d->Prosperity() > 0;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(DriveEffectMount)) {
    const int32_t guideCity = dungeonResponse ? dungeonResponse->Dungeon_id() : d->Dungeon_id();
    resources::LoadUnder<engine::SceneObject>(
        kDriveEffect, *table->GetEngineElementTransform(DriveEffectMount),
        Bind(this,
             [this, guideCity](Ref<engine::SceneObject> effect) {
               if (!effect) return;
               driveAnimations.push_back(effect);
               if (auto guide = ui::Service<ui::IGuideService>()) {
                 guide->UpdateGuideCondition(kDriveOutGuide, guideCity, kDriveOutAdvance, 0, 0,
                                             false, false);
               }
               core::VTTickHelper::Waitfor(Bind(this,
                                                [this, effect] {
                                                  std::erase(driveAnimations, effect);
                                                  if (effect) effect->Scene().Destroy(effect);
                                                }),
                                           kDriveEffectSeconds, this);
             }),
        app::VTLResType::PrefabUIParticle, 50);
  }
  driveSuccess.Set(d->Dungeon_id(), d->State());
  return nullptr;
}

void SatrapNewView::Talk(int16_t eventId, int32_t flagId, int bubble, const char* hideMethod) {
  Ref<core::IVTRefData> table = RefData();
  Ptr<data::GeneralTalkItem> row = app::GeneralTalkManager::Instance()->GetItem(eventId);
  if (!table || !row) return;
  if (List<protocol::String> lines =
          app::GeneralTalkManager::Instance()->GetTalkDicByEventId(eventId, flagId);
      lines && !lines.Empty() && bubble == TalkBubble) {
    Ext::SetText(*table, TalkText, lines[talkRandom.Next(lines.Count())].Str());
  }
  const float seconds = static_cast<float>(row->Duration()) / 1000.0f + kTalkLinger;
  DisposablePtr& hide = bubble == TalkBubble ? talkHide : robberTalkHide;
  if (hide) hide->Dispose();
  if (bubble == TalkBubble) {
    DealyTalk();
    hide = core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::TalkHiden), seconds, this);
  } else {
    BaseExt::SetVisiable(*table, RobberBubble, true);
    hide = core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::TalkRobberHiden), seconds, this);
  }
  (void)hideMethod;
}

void SatrapNewView::GeneralTalk(int16_t eventId, int32_t flagId) {
  Talk(eventId, flagId, TalkBubble, "TalkHiden");
}

void SatrapNewView::GeneralRobberTalk(int16_t eventId, int32_t flagId) {
  Talk(eventId, flagId, RobberBubble, "TalkRobberHiden");
}

void SatrapNewView::DealyTalk() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (engine::Transform* talk = table->GetEngineElementTransform(TalkText)) {
    if (talk->Parent()) talk->Parent()->Object().SetActive(true);
  }
  BaseExt::SetVisiable(*table, TalkBubble, true);
  Ext::StartAnimation(*table, TalkBubble, false, true);
}

void SatrapNewView::TalkHiden() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisiable(*table, TalkBubble, false);
}

void SatrapNewView::DealyRobberTalk() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisiable(*table, RobberBubble, true);
}

void SatrapNewView::TalkRobberHiden() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisiable(*table, RobberBubble, false);
}

void SatrapNewView::SetCountDownTime(int32_t seconds) {
  countdown->SetCountDownTime(seconds);
}

void SatrapNewView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapNewView>([](engine::ComponentDescriber<SatrapNewView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnClickUpgrade", &SatrapNewView::OnClickUpgrade)
        .Method("OnReleaseUpgrade", &SatrapNewView::OnReleaseUpgrade);
  });
  SatrapNewList::Describe(registry);
  SatrapGeneralItem::Describe(registry);
  SatrapAggressorItem::Describe(registry);
  DefendTroopsItem::Describe(registry);
}

}  // namespace vt::world_map
