#include "features/dungeon_city/dungeon_city_install.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_services.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "features/dungeon_city/supremacy/supremacy_install.h"
#include "features/dungeon_city/trade/trade_install.h"
#include "features/main/main_services.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/message_ids.h"
#include "resources/tips/recruit_general_tip.h"
#include "state/state_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::dungeon_city {

void DungeonCityFunctionItemDescribe(engine::ComponentRegistry& registry);

namespace {

constexpr auto kDungeonCity = static_cast<int16_t>(messages::ResponseId::DungeonAll);
// The owner under which the city's shares of its answers are installed; the HUD's (1, 28), the
// sweep's (2, 4, 5) and the satraps' (19) stand beside them.
constexpr std::string_view kSingleShare = "dungeon_city";
constexpr std::string_view kMultipleShare = "dungeon_city_multiple";
// The answer kinds that are not the multi-city view's: the single city's, the sweep's, the
// satraps' and the HUD's general refresh.
constexpr int kNotMultiple[] = {1, 2, 4, 5, 6, 19, 28};

// Every answer kind a byte holds but those.
std::vector<int> MultipleAnswers() {
  std::vector<int> kinds;
  for (int kind = INT8_MIN; kind <= INT8_MAX; ++kind) {
    if (std::find(std::begin(kNotMultiple), std::end(kNotMultiple), kind) == std::end(kNotMultiple))
      kinds.push_back(kind);
  }
  return kinds;
}

void OfferTo(int32_t sceneId, const net::ResponseWrapperPtr& rw) {
  if (!rw) return;
  if (Ref<DungeonCityView> view = OpenCityView(sceneId)) view->OfferRecord(rw->response);
}

// The single-dungeon view's answers (1, 2 and 6) and the dungeon panel's (1, 2) while it is open.
void OnSingleCity(const net::ResponseWrapperPtr& rw) {
  OfferTo(kSingleCityScene, rw);
  if (!rw) return;
  auto record = PtrCast<messages::VTQ_DungeonAllResponse>(rw->response);
  // The HUD's visit card hears of the city only once the open city holds the record.
  if (record && record->RespType() == DungeonCityView::SingleCity && OpenCityView(kSingleCityScene))
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::INIT_SINGLE_GENERAL_DATA,
                                                app::MakeInput(record));
  if (!record || (record->RespType() != VTQDungeonPanel::DungeonState &&
                  record->RespType() != VTQDungeonPanel::SweepResult)) {
    return;
  }
  if (Ref<VTQDungeonPanel> panel = VTQDungeonPanel::Open()) panel->OfferRecord(record);
}

void OnMultipleCity(const net::ResponseWrapperPtr& rw) {
  OfferTo(kMultipleCityScene, rw);
}

// The views other screens ask for: closing the single city and opening the multi-city one.
class DungeonCityScreens final : public state::IDungeonCityScreens {
 public:
  int32_t CloseSingleDungeonCity() override {
    Ref<DungeonCityView> view = OpenCityView(kSingleCityScene);
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!view || !screens) return -1;
    const int32_t id = view->DungeonId();
    screens->Remove(kSingleCityScene, false, true);
    return id;
  }
  void OpenMultipleCity(int32_t dungeonId) override {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(kMultipleCityScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                               [dungeonId](Ref<ui::IVTSceneViewer> opened) {
                                                 if (auto view = RefCast<DungeonCityView>(opened))
                                                   view->SetDungeonId(dungeonId);
                                               }));
  }
};

// The city the player stands in, for the recruit tip.
class DungeonWard final : public resources::IDungeonWard {
 public:
  int32_t DungeonId() override {
    for (int32_t scene : {kSingleCityScene, kMultipleCityScene}) {
      if (Ref<DungeonCityView> view = OpenCityView(scene); view && view->DungeonId() != 0)
        return view->DungeonId();
    }
    return 0;
  }
};

// The HUD's special buttons line up beside the free-number button of the multi-city bar.
class MultipleCityAnchor final : public main::IMultipleCityAnchor {
 public:
  Ref<engine::SceneObject> SpecialButtonAnchor(engine::SceneObject& holder) override {
    Ref<MultipleCityActionsBar> bar = holder.GetComponentInChildren<MultipleCityActionsBar>(true);
    Ref<core::IVTRefData> table = bar ? bar->RefData() : nullptr;
    return table ? table->GetEngineElementSceneObject(MultipleCityActionsBar::FreeNumberButton)
                 : nullptr;
  }
};

// The barbarians' replies as the multi-city map hears them: the camp and the invasion (0), a
// defence award taken (5), and the fights at a building and at the camp (20).
enum BarbarianAnswer : int8_t { BarbarianState = 0, DefenceAwardTaken = 5, BarbarianFights = 20 };
constexpr int8_t kBuildingFallen = 3;

void OnBarbarians(const net::ResponseWrapperPtr& rw) {
  auto reply = rw ? PtrCast<messages::VTQ_ClanFightBarbariansResponse>(rw->response) : nullptr;
  if (!reply) return;
  auto events = app::GameEventManager::Instance();
  switch (reply->RespType()) {
    case BarbarianState:
      events->Dispatch(app::GameEventConst::BARBARIAN_INIT, app::MakeInput(reply));
      return;
    case DefenceAwardTaken:
      events->Dispatch(app::GameEventConst::COLLECTED_DEFEND_BARBARIAN_AWARD,
                       app::MakeInput(reply->Dungeon_build_id()));
      return;
    case BarbarianFights:
      // One place raises all three, camp first, so that a defence result arriving with a
      // destroyed camp hides the next-invasion tip that the camp has just started.
      if (reply->AttackInfo()) {
        events->Dispatch(app::GameEventConst::UPDATE_BARARIAN_PROGRESS,
                         app::MakeInput(reply->AttackInfo()));
        if (reply->AttackInfo()->State() == kBuildingFallen) {
          events->Dispatch(app::GameEventConst::VISIBLE_BARARIAN_INVADE_TIME,
                           app::MakeInput(reply->Countdown()));
        }
      }
      if (reply->DefensiveInfo()) {
        events->Dispatch(app::GameEventConst::UPDATE_BARARIAN_PROGRESS_OUR,
                         app::MakeInput(reply->Dungeon_build_id(), reply->DefensiveInfo()));
      }
      return;
    default: return;
  }
}

}  // namespace

void InstallResponseCases() {
  auto cases = net::ResponseCaseRegistry::Instance();
  cases->Install(
      kDungeonCity, kSingleShare,
      {DungeonCityView::SingleCity, DungeonCityView::SingleFight, DungeonCityView::SingleQuiet},
      OnSingleCity);
  cases->Install(kDungeonCity, kMultipleShare, MultipleAnswers(), OnMultipleCity);
  cases->Install(static_cast<int16_t>(messages::ResponseId::ClanFightBarbarians), kMultipleShare,
                 {BarbarianState, DefenceAwardTaken, BarbarianFights}, OnBarbarians);
}

void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  auto services = core::VTServices::Instance();
  services->RegisterSlot<state::IDungeonCityScreens>(MakePtr<DungeonCityScreens>());
  services->RegisterSlot<resources::IDungeonWard>(MakePtr<DungeonWard>());
  services->RegisterSlot<main::IMultipleCityAnchor>(MakePtr<MultipleCityAnchor>());
  DungeonCityView::Describe(registry);
  DungeonCityDungeonItem::Describe(registry);
  DungeonCityLevelItem::Describe(registry);
  DungeonCityFunctionItemDescribe(registry);
  DungeonCityPosition::Describe(registry);
  DungeonCitySpPosition::Describe(registry);
  MultipleCityTitleBar::Describe(registry);
  MultipleCityActionsBar::Describe(registry);
  SingleCityBar::Describe(registry);
  DungeonCityInfoView::Describe(registry);
  VTQDungeonPanel::Describe(registry);
  DungeonCityBuildingItem::Describe(registry);
  DungeonCityBuildingView::Describe(registry);
  InstallTrade(registry);
  InstallSupremacy(registry);
}

}  // namespace vt::dungeon_city
