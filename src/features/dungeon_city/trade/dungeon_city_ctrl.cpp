/*
 * Builds a fixed table of directed paths between three city slots, then combines it with map data
 * and the holder of each slot into lists of trade paths per member. Adding or removing a member
 * re-evaluates which paths are open over the whole set, because a path's flag depends on paths
 * that other members hold. The queries read those lists and never change them. Separately, an
 * event handler loads a talk object, plays its words and, once they finish, hands the general to
 * the dialog manager. Start has to run before that event can arrive here; Destroy drops the paths
 * as well as the registration.
 */
#include "features/dungeon_city/trade/dungeon_city_ctrl.h"

#include <string>

#include <glm/vec3.hpp>

#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/logging/x_logger.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::dungeon_city {
namespace {

// The three city slots and the paths that leave each, in the order a member takes them.
struct PathEnds {
  int32_t pathId;
  int32_t start;
  int32_t end;
};
// Each ordered pair of the slots 1 to 3 occurs once, so each path has exactly one way back: 9104
// with 9100, 9105 with 9122, 9102 with 9120. SpecifyPath takes the first reverse it meets and
// relies on there being no second.
constexpr PathEnds kPaths[] = {{9104, 1, 2}, {9105, 1, 3}, {9100, 2, 1},
                               {9102, 2, 3}, {9120, 3, 2}, {9122, 3, 1}};
// A general the player holds (state 0) speaks through the captive dialog, others through the
// visit dialog.
constexpr int32_t kOwnedGeneral = 0;

// Positions of the values inside the event's parameter list. Whoever sends the event has to pass
// them in this order and with the types read in DungeonPassEvent.
enum PassParam { GeneralParam = 0, TalkParam, AnchorParam, PositionParam, VisitParam };

}  // namespace

DungeonCityCtrl::DungeonCityCtrl() {
  for (const PathEnds& path : kPaths) {
    // The first path of a slot creates its list and the next one joins it, which leaves 1 ->
    // {9104, 9105}, 2 -> {9100, 9102} and 3 -> {9120, 9122}.
    if (!indexMapping.ContainsKey(path.start)) indexMapping.Set(path.start, List<int32_t>::Make());
    indexMapping.At(path.start).Add(path.pathId);
    auto mapping = MakePtr<CityMapping>();
    mapping->SetStartCityIndex(path.start);
    mapping->SetEndCityIndex(path.end);
    pathToCiytIndex.Set(path.pathId, mapping);
  }
}

void DungeonCityCtrl::Start() {
  app::GameEventManager::Instance()->Register(DungeonCityBuildingItem::kGuardTalkEvent,
                                              Bind(this, &DungeonCityCtrl::DungeonPassEvent));
}

void DungeonCityCtrl::Destroy() {
  ClearTradePath();
  // The event manager may already be gone during teardown, so it is reached only while it exists.
  if (app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnAllRegister(DungeonCityBuildingItem::kGuardTalkEvent);
}

void DungeonCityCtrl::AddTradePathData(const Ptr<data::VTMap>& newMapData,
                                       const Buildings& buildings) {
  if (newMapData && buildings) {
    const auto paths = newMapData->Paths();
    for (const auto& [cityIndex, list] : buildings) {
      const List<int32_t>* pathIds = indexMapping.Find(cityIndex);
      if (!pathIds || !list || list.Empty() || !list[0]) continue;
      // The first building stands for the whole city: its user id names the member. A city with an
      // empty list, or with null in first place, adds no paths.
      const int32_t member = list[0]->User_id();
      for (int32_t pathId : *pathIds) {
        // A map without one of the paths still trades along the others (a mended rule).
        const Ptr<data::VTMapPath>* mapPath = paths ? paths.Find(pathId) : nullptr;
        if (!mapPath || !*mapPath) {
          core::XLogger::LogError("Map " + std::to_string(newMapData->Id()) +
                                  " has no trade path " + std::to_string(pathId));
          continue;
        }
        auto trade = MakePtr<TradePath>();
        trade->SetCityIndex(cityIndex);
        trade->SetUserId(member);
        trade->SetPathId(pathId);
        trade->SetMapPath(*mapPath);
        trade->SetCityMapping(pathToCiytIndex.Get(pathId));
        if (PathList* held = tradePaths.Find(member)) {
          // A path id is kept once per member. Adding the same map again leaves the earlier
          // TradePath in place, and a member holding two slots collects the paths of both in one
          // list.
          bool present = false;
          for (const Ptr<TradePath>& path : *held) present = present || path->PathId() == pathId;
          if (!present) held->Add(trade);
        } else {
          tradePaths.Set(member, PathList{trade});
        }
      }
    }
  }
  UpdateTradeState();
}

// Opens a path when its reverse is held by anyone. With slots 1 and 2 taken the set is 9104, 9105,
// 9100 and 9102: 9104 and 9100 open each other, while 9105 and 9102 stay closed until slot 3 is
// taken.
void DungeonCityCtrl::UpdateTradeState() {
  PathList all = PathList::Make();
  for (const auto& [member, paths] : tradePaths) {
    if (!paths) continue;
    for (const Ptr<TradePath>& path : paths) {
      // Flags start from false on each run, since a removed member may have taken the way back
      // along.
      path->SetIsThrough(false);
      all.Add(path);
    }
  }
  for (const Ptr<TradePath>& v : all) {
    const Ptr<CityMapping>& ends = v->CityMapping();
    if (!ends) continue;
    for (const Ptr<TradePath>& p : all) {
      const Ptr<CityMapping>& back = p->CityMapping();
      if (back && back->EndCityIndex() == ends->StartCityIndex() &&
          back->StartCityIndex() == ends->EndCityIndex())
        p->SetIsThrough(true);
    }
  }
}

int32_t DungeonCityCtrl::RandomUser() const {
  // Nobody trading gives nobody (a mended rule: the draw needs a member).
  if (tradePaths.Empty()) return kNoUser;
  return tradePaths.EntryAt(app::Utils::GetRand(0, tradePaths.Count() - 1)).first;
}

Ptr<DungeonCityCtrl::TradePath> DungeonCityCtrl::RandomPath(const PathList& mapPaths) {
  if (!mapPaths || mapPaths.Empty()) return nullptr;
  return mapPaths[app::Utils::GetRand(0, mapPaths.Count() - 1)];
}

Ptr<DungeonCityCtrl::TradePath> DungeonCityCtrl::SpecifyPath(const PathList& mapPaths,
                                                             int32_t start, int32_t end) const {
  // For the leg 1 -> 2 this finds the mapping 2 -> 1 and so path 9100, then looks for that id in
  // the list. A leg outside the table leaves 0, an id that no table path uses.
  int32_t back = 0;
  for (const auto& [pathId, ends] : pathToCiytIndex) {
    if (ends->StartCityIndex() == end && ends->EndCityIndex() == start) {
      back = pathId;
      break;
    }
  }
  if (!mapPaths) return nullptr;
  for (const Ptr<TradePath>& path : mapPaths) {
    if (path && path->PathId() == back) return path;
  }
  return nullptr;
}

DungeonCityCtrl::PathList DungeonCityCtrl::GetPathByUserId(int32_t userId) const {
  return tradePaths.Get(userId);
}

int32_t DungeonCityCtrl::GetCityIndexByUserId(int32_t userId) const {
  const PathList* paths = tradePaths.Find(userId);
  if (!paths || !*paths || paths->Empty()) return kNoCity;
  // The first path decides, so a member with two slots is reported at the one whose paths were
  // added first.
  return (*paths)[0]->CityIndex();
}

// Finds a city through the stored paths only; a held city whose paths were all absent from the map
// gives kNoUser.
int32_t DungeonCityCtrl::GetUserIdByCityIndex(int32_t cityIndex) const {
  for (const auto& [member, paths] : tradePaths) {
    if (!paths) continue;
    for (const Ptr<TradePath>& path : paths) {
      if (path->CityIndex() == cityIndex) return path->UserId();
    }
  }
  return kNoUser;
}

void DungeonCityCtrl::RemoveTradePathData(int32_t uid) {
  tradePaths.Remove(uid);
  // The remaining members' paths towards the removed one's city have lost their way back and must
  // close.
  UpdateTradeState();
}

Ptr<app::OutEventParam> DungeonCityCtrl::DungeonPassEvent(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int32_t generalId = param->GetParam<int32_t>(GeneralParam);
  const std::string talk = param->GetParam<std::string>(TalkParam);
  Ref<engine::Transform> anchor = param->GetParam<Ref<engine::Transform>>(AnchorParam);
  const glm::dvec3 at = param->GetParam<glm::dvec3>(PositionParam);
  const int8_t visit = param->GetParam<int8_t>(VisitParam);
  if (!anchor || generalId <= 0) return nullptr;
  app::LoadObjectUnder(
      kBossTalkComponent, app::VTLResType::PrefabUIComponent, *anchor, kBossTalkPriority,
      Unbound<void(Ref<engine::SceneObject>)>(
          [generalId, talk, at, visit](Ref<engine::SceneObject> talkObject) {
            if (!talkObject) return;
            talkObject->GetTransform().SetPosition(at);
            Ref<ui::nTweenGroup> words = talkObject->GetComponent<ui::nTweenGroup>();
            if (!words) return;
            // The finish step is set before OnStart so that the end of the words cannot be missed.
            // It destroys the talk object first, which removes it even when no general is found.
            words->SetFinish(Unbound<void()>([talkObject, generalId, talk, visit] {
              if (talkObject) talkObject->Scene().DestroyImmediate(talkObject);
              // The general is looked up when the words end, not when the event comes, so the
              // dialog follows the state at that moment: 0 picks 79994, anything else 79996.
              Ptr<messages::VTQ_GeneralResponse> general =
                  state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
              if (!general) return;
              const int32_t dialog =
                  general->State() == kOwnedGeneral ? kOwnGeneralDialog : kOtherGeneralDialog;
              resources::DialogMgr::Instance()->SetData(general, dialog, talk, visit);
            }));
            words->OnStart(false, 1);
          }));
  return nullptr;
}

}  // namespace vt::dungeon_city
