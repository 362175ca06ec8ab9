/*
 * Builds the sample data and scene openings that put the dungeon city's screens, rows and panels
 * on show, handed out together as one FeatureSamples. An opening is picked by scene id and
 * returned as a closure; when run, it asks for the screen manager, starts an asynchronous load and
 * finishes the view in the load's callback. A building's record takes one of two routes: the
 * construction window's opening passes it to the view itself, while the information window's goes
 * out through the screen record hook. Parts shown on their own are recognised by the components
 * they carry and filled directly.
 */
#include "feature_samples.h"

#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/screens/framework_services.h"

// The dungeon city as the world map opens it: Xuchang's dungeon for the single city, the allied
// cities of Wancheng for the multi-city map; the city information as its button opens it.
namespace vt::screenshot {
namespace {

constexpr int32_t kXuchang = 1;
constexpr int32_t kWancheng = 3;

// The dungeon panel as a special position of Xuchang's map opens it.
std::function<void()> PanelOpening() {
  // The screen manager is looked up when the closure runs, not when it is built, and without one
  // the closure does nothing.
  return [] {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(dungeon_city::VTQDungeonPanel::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                         // The load hands over the base viewer type, so a view of another class
                         // casts to null and no request is sent.
                         auto panel = dynamic_cast<dungeon_city::VTQDungeonPanel*>(view.Get());
                         if (!panel) return;
                         // Sent from the load's callback, so the panel already exists when the
                         // request goes out.
                         net::RequestFactory::Send_VTQ_DungeonRequest(1, kXuchang, 0, 0, 0, 0, 0, 0,
                                                                      0);
                         panel->SetTitle("Xuchang");
                       }));
  };
}

// An empty function means that the scene has no opening here. The panel's id is tested first
// because the filter after it would turn that id away.
std::function<void()> Opening(int sceneId) {
  using dungeon_city::DungeonCityView;
  if (sceneId == dungeon_city::VTQDungeonPanel::kSceneId) return PanelOpening();
  if (sceneId != DungeonCityView::kSingleScene && sceneId != DungeonCityView::kMultipleScene &&
      sceneId != dungeon_city::DungeonCityInfoView::kSceneId) {
    return nullptr;
  }
  return [sceneId] {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(
        sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([sceneId](Ref<ui::IVTSceneViewer> view) {
          // The single scene gets city 1 and the multiple scene city 3. The information view is
          // handled by its own cast below, so one callback serves all three scenes.
          if (auto city = dynamic_cast<DungeonCityView*>(view.Get()))
            city->SetDungeonId(sceneId == DungeonCityView::kSingleScene ? kXuchang : kWancheng);
          if (auto info = dynamic_cast<dungeon_city::DungeonCityInfoView*>(view.Get())) {
            net::RequestFactory::SendVTQ_DungeonInfoRequest(0, kWancheng);
            info->ShowTitle(kWancheng);
          }
        }));
  };
}

// One shape serves yields, building costs and the tree's peaches alike; the type is 1 for each of
// them.
Ptr<messages::VTQ_ResourceResponse> Output(const char* name, int32_t num, int32_t icon) {
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetType(1);
  entry->SetResource(name);
  entry->SetNum(num);
  entry->SetIcon(icon);
  return entry;
}

// An ally's farm for the information window; the player's own empty farm plot, with what its
// first level costs, for the construction window.
Ptr<protocol::TBase> BuildingRecord(int sceneId) {
  using dungeon_city::DungeonCityBuildingView;
  if (sceneId != DungeonCityBuildingView::kInfoScene &&
      sceneId != DungeonCityBuildingView::kUpgradeScene) {
    return nullptr;
  }
  // This one flag switches owner, face and level together: the upgrade scene gives user 1001 at
  // level 0, the empty plot, and the information scene user 2002 at level 2. The remaining fields
  // are the same for both.
  const bool own = sceneId == DungeonCityBuildingView::kUpgradeScene;
  auto record = MakePtr<messages::VTQ_DungeonBuildResponse>();
  record->SetId(own ? 1001 : 2002);
  record->SetUser_id(own ? 1001 : 2002);
  record->SetUser_name(own ? "Liu Xuan" : "Cao Ren");
  record->SetUser_icon(own ? 190006 : 190007);
  record->SetDungeon_id(kWancheng);
  record->SetBuild_id(2);
  record->SetBuild_type(1);
  record->SetImage(6804102);
  record->SetLevel(own ? 0 : 2);
  record->SetMax_cd_time(300);
  record->SetDesc("Fields that feed the city's soldiers.");
  // The two yields agree with each other: at 120 grain an hour, the maximum of 2400 is twenty
  // hours' worth.
  record->SetHourOutputList(List<Ptr<messages::VTQ_ResourceResponse>>{Output("grain", 120, 10)});
  record->SetMaxOutputList(List<Ptr<messages::VTQ_ResourceResponse>>{Output("grain", 2400, 10)});
  record->SetUpgradeConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{
      Output("silver", 300, 2002), Output("grain", 500, 10)});
  return record;
}

}  // namespace

// The construction window as the player's own plot opens it, the main city at level 1.
std::function<void()> ConstructionOpening() {
  return [] {
    using dungeon_city::DungeonCityBuildingView;
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(DungeonCityBuildingView::kUpgradeScene,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> opened) {
                         auto view = dynamic_cast<DungeonCityBuildingView*>(opened.Get());
                         if (!view) return;
                         view->SetIsSelf(true);
                         view->SetMainCityLevel(1);
                         view->SetDungeonName("Wancheng");
                         view->SetIsUpgrade(true);
                         // The record goes in last, when the owner flag, city level, name and
                         // upgrade flag are already set on the view. The cast back from the base
                         // type relies on BuildingRecord making this record type, and on the
                         // upgrade scene being one of the two ids for which it doesn't return
                         // null.
                         view->SetVTThriftData(PtrCast<messages::VTQ_DungeonBuildResponse>(
                             BuildingRecord(DungeonCityBuildingView::kUpgradeScene)));
                       }));
  };
}

// A contender of the supremacy contest as the contest's answer lists him: face, clan and power;
// another player, never the lord himself.
static Ptr<messages::PlayerRankingPVPResponse> Contender(int32_t rank, int32_t icon,
                                                         const std::string& name, int64_t power) {
  auto record = MakePtr<messages::PlayerRankingPVPResponse>();
  // The user id follows from the rank, so rank 2 becomes user 2002. The name is pasted in
  // unescaped and must therefore hold no quote or backslash.
  const std::string json =
      "{\"Ranking\": " + std::to_string(rank) + ", \"User_id\": " + std::to_string(2000 + rank) +
      ", \"Icon\": " + std::to_string(icon) + ", \"User_name\": \"" + name +
      "\", \"Level\": 38, \"Clan_name\": \"Wu\", \"Fighting_long\": " + std::to_string(power) +
      ", \"Leader\": true, \"Ally_num\": 2}";
  protocol::RecordJson::Read(json, *record);
  TellOfPart(*record);
  return record;
}

// The contest's rows on their own, fed as the contest's tab feeds them.
static void SupremacyRows(const Ref<engine::SceneObject>& part) {
  // The three checks are independent, so a part carrying several of these rows has each one
  // filled, and a contender is only made for a row that was found.
  if (auto row = part->GetComponent<dungeon_city::DungeonCitySupremacyRankingItem>())
    row->Init(Contender(2, 1, "Sun Ce", 251200));
  if (auto row = part->GetComponent<dungeon_city::DungeonCityPlayerSupremacyItem>())
    row->Init(Contender(3, 190004, "Ma Chao", 64000));
  if (auto row = part->GetComponent<dungeon_city::DungeonCitySupremacyAllRankingItem>())
    row->Init(Contender(1, 1, "Sun Ce", 251200), false, [](const auto&) { return false; });
}

// The peach tree's panel and growth display on their own, as the tree's answer fills them.
static void TreeParts(const Ref<engine::SceneObject>& part) {
  // Both components below are given this same record, so the panel and the growth display agree on
  // level 3, two shakes of three and 40 of 100 experience.
  auto tree = MakePtr<messages::VTQ_BuildFunctionResponse>();
  tree->SetRespType(0);
  tree->SetType(0);
  tree->SetDungeon_id(kWancheng);
  tree->SetBuild_id(4);
  tree->SetBuild_type(13);
  tree->SetLevel(3);
  tree->SetShakeNum(2);
  tree->SetMaxShakeNum(3);
  tree->SetPeach_exp(40);
  tree->SetMax_peach_exp(100);
  tree->SetGoldNum(120);
  tree->SetResponse(Output("peach", 5, 10));
  if (auto panel = part->GetComponent<dungeon_city::TreeBuildingComponent>())
    panel->SetVTThriftData(tree);
  if (auto growth = part->GetComponent<dungeon_city::DungeonCityBuildUpgradItem>()) {
    // The earlier building record carries only a level, equal to the tree's own 3, so the two
    // records show no level gained.
    auto before = MakePtr<messages::VTQ_DungeonBuildResponse>();
    before->SetLevel(3);
    growth->Init(31010130, before, tree, nullptr, nullptr);
  }
}

FeatureSamples DungeonCitySamples() {
  FeatureSamples samples;
  samples.opening = [](int sceneId) -> std::function<void()> {
    // The construction window has to be caught before Opening, which returns an empty function for
    // its id.
    if (sceneId == dungeon_city::DungeonCityBuildingView::kUpgradeScene)
      return ConstructionOpening();
    return Opening(sceneId);
  };
  // Only the information window gets its record this way; the upgrade scene yields null because
  // its opening already hands the record to the view.
  samples.screenRecord = [](int sceneId) -> Ptr<protocol::TBase> {
    return sceneId == dungeon_city::DungeonCityBuildingView::kInfoScene ? BuildingRecord(sceneId)
                                                                        : nullptr;
  };
  samples.part = [](const Ref<engine::SceneObject>& part) {
    // Both fillers see every part and pass over one that lacks their components.
    SupremacyRows(part);
    TreeParts(part);
  };
  return samples;
}

}  // namespace vt::screenshot
