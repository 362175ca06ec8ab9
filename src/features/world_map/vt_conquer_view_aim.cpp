// The world map's aim: the ground the HUD leaves open, how far the land may go under the HUD,
// and the glides that bring a city or the player's progress into that ground.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/timing/vt_tick_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/world_map/open_ground.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/dialogs/notice_scene_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/clear_place.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::world_map {

using ui::VTRefDataExtension;

// A move of the map's own has ended where the map's bounds let it; an aim made before the HUD
// showed waits there for it.
void VTConquerView::Arrived() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map =
      table && table->Exist(MapPanel) ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  if (map && aimedAt_) aimedAt_ = glm::vec3(map->GetTransform().LocalPosition());
  RunMoveFinish();
}

void VTConquerView::RunMoveFinish() {
  std::vector<Callback<void()>> waiting;
  waiting.swap(_moveFinish);
  for (Callback<void()>& done : waiting) {
    if (done) done();
  }
}

std::optional<VTConquerView::MapBox> VTConquerView::OpenGround(engine::Transform& map,
                                                               const MapBox* city, bool* clear,
                                                               std::vector<MapBox>* drawnOver) {
  if (clear) *clear = false;
  if (drawnOver) drawnOver->clear();
  Ref<resources::NoticeSceneView> notice = resources::NoticeSceneView::Current();
  Ref<engine::SceneObject> hud = notice ? notice->mainUI() : nullptr;
  // The cameras that draw the map and the HUD, found as input finds them, by their layers.
  Ref<ui::UICamera> mapCamera = ui::UICamera::FindCameraForLayer(map.Object().Layer());
  engine::Camera* view = mapCamera ? mapCamera->cachedCamera() : nullptr;
  if (!view) return std::nullopt;
  std::vector<ScreenBox> covered;
  if (hud && hud->ActiveInHierarchy()) {
    Ref<ui::UICamera> hudCamera = ui::UICamera::FindCameraForLayer(hud->Layer());
    if (engine::Camera* hudView = hudCamera ? hudCamera->cachedCamera() : nullptr)
      AddDrawnBoxes(*hud, *hudView, {}, covered);
  }
  // No HUD, or one faded out under a full screen, covers nothing: the whole view is open, though
  // the map's own buttons are still drawn over the land.
  const bool underHud = !covered.empty();
  // The sea lies under the land and covers nothing of it.
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> sea =
      table && table->Exist(SeaPanel) ? table->GetEngineElementSceneObject(SeaPanel) : nullptr;
  AddDrawnBoxes(Object(), *view, {&map, sea ? &sea->GetTransform() : nullptr}, covered);
  const glm::ivec4 pixels = view->PixelRect();
  const glm::vec2 origin(pixels.x, pixels.y);
  for (ScreenBox& box : covered) {
    box.min -= origin;
    box.max -= origin;
  }
  const ScreenBox open =
      underHud ? LargestOpenBox(glm::vec2(pixels.z, pixels.w), covered) : ScreenBox{};
  const double depth = view->WorldToScreenPoint(map.Position()).z;
  auto onMap = [&](glm::vec2 screen) {
    const glm::dvec3 world =
        view->ScreenToWorldPoint({screen.x + origin.x, screen.y + origin.y, depth});
    return glm::vec2(map.InverseTransformPoint(world));
  };
  if (city && clear) {
    // The city's box as the screen shows it: clear when it lies on the screen and meets no
    // panel drawn over the map.
    auto onScreen = [&](glm::vec2 local) {
      const glm::dvec3 screen =
          view->WorldToScreenPoint(map.TransformPoint(glm::dvec3(local.x, local.y, 0.0)));
      return glm::vec2(screen.x - origin.x, screen.y - origin.y);
    };
    const glm::vec2 p = onScreen(city->first);
    const glm::vec2 q = onScreen(city->second);
    const ScreenBox box{glm::min(p, q), glm::max(p, q)};
    bool met = box.min.x < 0 || box.min.y < 0 || box.max.x > pixels.z || box.max.y > pixels.w;
    for (const ScreenBox& panel : covered) {
      met = met || (box.min.x < panel.max.x && panel.min.x < box.max.x && box.min.y < panel.max.y &&
                    panel.min.y < box.max.y);
    }
    *clear = !met;
  }
  if (drawnOver) {
    auto boxOnMap = [&](glm::vec2 lo, glm::vec2 hi) {
      const glm::vec2 p = onMap(lo);
      const glm::vec2 q = onMap(hi);
      return MapBox{glm::min(p, q), glm::max(p, q)};
    };
    drawnOver->push_back(boxOnMap({0, 0}, {pixels.z, pixels.w}));
    for (const ScreenBox& box : covered) drawnOver->push_back(boxOnMap(box.min, box.max));
  }
  if (open.Empty()) return std::nullopt;
  const glm::vec2 a = onMap(open.min);
  const glm::vec2 b = onMap(open.max);
  return std::pair{glm::min(a, b), glm::max(a, b)};
}

void VTConquerView::ReachUnderHud(engine::SceneObject& map,
                                  const std::optional<std::pair<glm::vec2, glm::vec2>>& open) {
  Ref<ui::UIScrollView> scroll = map.GetComponent<ui::UIScrollView>();
  Ref<ui::UIPanel> panel = map.GetComponent<ui::UIPanel>();
  if (!scroll || !panel) return;
  scroll->ResetBounds();
  if (!open) return;
  // The view in the map's space, as the scroll view keeps the land over it.
  const glm::vec4 clip = panel->finalClipRegion();
  glm::vec2 viewMin(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f);
  glm::vec2 viewMax(clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f);
  if (panel->softBorderPadding && panel->clipping() == ui::UIPanel::Clipping::SoftClip) {
    viewMin += panel->clipSoftness();
    viewMax -= panel->clipSoftness();
  }
  const glm::vec2 below = glm::max(open->first - viewMin, glm::vec2(0));
  const glm::vec2 above = glm::max(viewMax - open->second, glm::vec2(0));
  ui::Bounds land = scroll->bounds();
  land.SetMinMax(land.min() - glm::vec3(below, 0), land.max() + glm::vec3(above, 0));
  scroll->SetBounds(land);
}

void VTConquerView::OnDragStarted() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map =
      table && table->Exist(MapPanel) ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  if (map) ReachUnderHud(*map, OpenGround(map->GetTransform()));
}

// Where the map goes so that `target` (the middle of what is drawn of it, a city with its name)
// comes to the middle of the open ground, or without a HUD to the middle of the view raised by
// the template's value.
glm::vec3 VTConquerView::FocusGoal(engine::Transform& at, ui::UIPanel& panel,
                                   engine::SceneObject& target, bool& overHud) {
  const glm::dvec3 now = at.LocalPosition();
  const ui::Bounds drawn = ui::PralMath::CalculateRelativeWidgetBounds(&at, &target.GetTransform());
  const glm::vec2 local =
      drawn.size() != glm::vec3(0)
          ? glm::vec2(drawn.center)
          : glm::vec2(at.InverseTransformPoint(target.GetTransform().Position()));
  glm::vec2 aim;
  std::vector<MapBox> drawnOver;
  std::optional<std::pair<glm::vec2, glm::vec2>> open =
      OpenGround(at, nullptr, nullptr, &drawnOver);
  // An aim of the map's own stops at the land's edges, so that the cities beside the current one
  // stay in sight; only the player's drags and taps take the land under the HUD.
  ReachUnderHud(at.Object(), std::nullopt);
  overHud = open.has_value();
  if (open) {
    aim = (open->first + open->second) * 0.5f;
  } else {
    Ref<core::IVTRefData> table = RefData();
    const float rise =
        table && table->Exist(FocusRiseValue) ? table->GetElement<float>(FocusRiseValue) : 0.0f;
    aim = panel.clipOffset() + glm::vec2(panel.baseClipRegion().x, panel.baseClipRegion().y + rise);
  }
  glm::vec3 goal(now.x + aim.x - local.x, now.y + aim.y - local.y, now.z);
  if (open) KeepNextCityInSight(at, target, drawn, *open, goal);
  // With a HUD or without, the cities that show do so whole and clear of what is drawn over them.
  KeepCitiesClear(at, target, drawnOver, goal);
  Ref<ui::UIScrollView> scroll = at.Object().GetComponent<ui::UIScrollView>();
  if (scroll && !scroll->canMoveHorizontally()) goal.x = static_cast<float>(now.x);
  if (scroll && !scroll->canMoveVertically()) goal.y = static_cast<float>(now.y);
  return goal;
}

// The city that unlocks next shows what it waits for under it: an aim at the current city also
// brings that city and its condition into the open ground when both fit there, rather than leave
// them under the HUD's rows at the land's edge. The goal moves no more than that takes.
void VTConquerView::KeepNextCityInSight(engine::Transform& at, engine::SceneObject& target,
                                        const ui::Bounds& drawn, const MapBox& open,
                                        glm::vec3& goal) {
  Ref<VTConquerItem> current = GetConquerItem(-1);
  Ref<VTConquerItem> next = currentDungeonId >= 0 ? GetConquerItem(currentDungeonId + 1) : nullptr;
  if (!current || !next || &current->GetFocusRoot() != &target) return;
  if (!next->Object().ActiveInHierarchy() || next->State() != VTConquerProgress::Lock) return;
  const ui::Bounds beside = ui::PralMath::CalculateRelativeWidgetBounds(&at, &next->GetTransform());
  if (beside.size() == glm::vec3(0) || drawn.size() == glm::vec3(0)) return;
  // Both boxes where the goal puts them, in the open ground's terms.
  const glm::dvec3 now = at.LocalPosition();
  const glm::vec2 moved(goal.x - now.x, goal.y - now.y);
  const glm::vec2 lo = glm::min(glm::vec2(drawn.min()), glm::vec2(beside.min())) + moved;
  const glm::vec2 hi = glm::max(glm::vec2(drawn.max()), glm::vec2(beside.max())) + moved;
  const glm::vec2 margin(kOpenGroundMargin);
  const glm::vec2 areaLo = open.first + margin;
  const glm::vec2 areaHi = open.second - margin;
  // Two cities wider or taller than the open ground: the current one alone stays in the middle.
  if (hi.x - lo.x > areaHi.x - areaLo.x || hi.y - lo.y > areaHi.y - areaLo.y) return;
  const glm::vec2 shift = ui::PralMath::ConstrainRect(lo, hi, areaLo, areaHi);
  goal.x += shift.x;
  goal.y += shift.y;
}

void VTConquerView::KeepCitiesClear(engine::Transform& at, engine::SceneObject& target,
                                    const std::vector<MapBox>& drawnOver, glm::vec3& goal) {
  if (drawnOver.empty()) return;
  // The cities where the goal puts them; the view and what is drawn over it stay with the screen.
  const glm::dvec3 now = at.LocalPosition();
  const glm::vec2 moved(goal.x - now.x, goal.y - now.y);
  const glm::vec2 margin(kOpenGroundMargin);
  // The target first, keeping a margin of ground about it, as a glide into the open ground gives
  // it. Then, in rank, the current city (where the map opens, so that a tap elsewhere does not
  // carry it under the HUD), the next city that waits to be unlocked (where the guide and the
  // quests send the lord), the lord's other cities, then the rest.
  std::vector<ui::PlaceBox> places;
  auto add = [&](engine::Transform& city, glm::vec2 around) {
    const ui::Bounds drawn = ui::PralMath::CalculateRelativeWidgetBounds(&at, &city);
    if (drawn.size() == glm::vec3(0)) return;
    places.push_back(
        {glm::vec2(drawn.min()) + moved - around, glm::vec2(drawn.max()) + moved + around});
  };
  add(target.GetTransform(), margin);
  if (places.empty()) return;
  Ref<VTConquerItem> next = currentDungeonId >= 0 ? GetConquerItem(currentDungeonId + 1) : nullptr;
  std::vector<Ref<VTConquerItem>> current, lords, waiting, rest;
  for (int id = 1; id <= CityCount(); ++id) {
    Ref<VTConquerItem> city = GetConquerItem(id);
    if (!city || !city->Object().ActiveInHierarchy() || &city->GetFocusRoot() == &target ||
        &city->Object() == &target) {
      continue;
    }
    const VTConquerProgress state = city->State();
    if (state == VTConquerProgress::Current) {
      current.push_back(city);
    } else if (state == VTConquerProgress::Unlock) {
      lords.push_back(city);
    } else if (city == next && state == VTConquerProgress::Lock) {
      waiting.push_back(city);
    } else {
      rest.push_back(city);
    }
  }
  size_t rankedEnd = places.size();
  for (const auto* group : {&current, &waiting, &lords, &rest}) {
    for (const Ref<VTConquerItem>& city : *group) add(city->GetTransform(), glm::vec2(0));
    if (group == &lords) rankedEnd = places.size();
  }
  const ui::PlaceBox view{drawnOver.front().first, drawnOver.front().second};
  std::vector<ui::PlaceBox> covers;
  covers.reserve(drawnOver.size() - 1);
  for (size_t i = 1; i < drawnOver.size(); ++i) {
    covers.push_back({drawnOver[i].first, drawnOver[i].second});
  }
  const glm::vec2 size = view.max - view.min;
  const float reach = std::min(size.x, size.y) * 0.5f;
  // The target clear, and the ranked cities as clear as they can be in their order; a city that
  // cannot show clear beside those before it gives way to them.
  const std::optional<glm::vec2> shift =
      ui::ClearingShift(places, 1, view, covers, reach, kClearStep, std::nullopt, rankedEnd - 1);
  if (!shift) return;
  goal.x += shift->x;
  goal.y += shift->y;
}

void VTConquerView::MoveTo(engine::SceneObject& target, bool isSpring, Callback<void()> onFinish,
                           float speed) {
  if (onFinish) _moveFinish.push_back(std::move(onFinish));
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map =
      table && table->Exist(MapPanel) ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  Ref<ui::UIPanel> panel = map ? map->GetComponent<ui::UIPanel>() : nullptr;
  // A map that does not clip cannot scroll; the callbacks wait for a move that can.
  if (!panel || panel->clipping() == ui::UIPanel::Clipping::None) return;
  engine::Transform& at = map->GetTransform();
  if (!isSpring) {
    const glm::dvec3 now = at.LocalPosition();
    bool overHud = false;
    const glm::vec3 goal = FocusGoal(at, *panel, target, overHud);
    at.SetLocalPosition(goal);
    panel->SetClipOffset(panel->clipOffset() + glm::vec2(now.x - goal.x, now.y - goal.y));
    aimedAt_ = overHud ? std::nullopt : std::optional<glm::vec3>(goal);
    return RunMoveFinish();
  }
  // The goal is taken when the move starts, once a HUD that shows meanwhile has faded in.
  Ref<engine::SceneObject> focus(&target);
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this, map, panel, focus, speed] {
             if (!map || !panel || !focus) return;
             bool overHud = false;
             const glm::vec3 goal = FocusGoal(map->GetTransform(), *panel, *focus, overHud);
             aimedAt_ = overHud ? std::nullopt : std::optional<glm::vec3>(goal);
             ui::SpringPanel::Begin(*map, goal, speed, true, Bind(this, &VTConquerView::Arrived));
           }),
      kSpringDelay, this);
}

void VTConquerView::GlideIntoOpenGround(VTConquerItem& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(MapPanel)) return;
  Ref<engine::SceneObject> map = table->GetEngineElementSceneObject(MapPanel);
  if (!map) return;
  engine::Transform& at = map->GetTransform();
  // A city that already shows whole and clear stays, as the opening view places the lord's
  // cities: a tap on one does not carry the others away. A glide gives the city a margin of
  // ground, so that its name does not touch a panel's edge.
  const glm::vec2 margin(kOpenGroundMargin);
  const ui::Bounds drawn = ui::PralMath::CalculateRelativeWidgetBounds(&at, &item.GetTransform());
  const MapBox city{glm::vec2(drawn.min()), glm::vec2(drawn.max())};
  bool clear = false;
  std::vector<MapBox> drawnOver;
  std::optional<MapBox> open = OpenGround(at, &city, &clear, &drawnOver);
  ReachUnderHud(*map, open);
  if (open && clear) return;
  if (!open) {
    VTRefDataExtension::MovePanelToHotArea(*table, MapPanel, &item.GetTransform(), true, nullptr,
                                           true, kFirstMoveSpeed);
    return;
  }
  // The least move that clears the tapped city, ranking the others as the opening view does (the
  // current city, the next one, then the lord's others), so that it does not carry them under the
  // HUD's panels; into the open ground when no such move is found.
  const glm::dvec3 now = at.LocalPosition();
  glm::vec3 cleared(now);
  KeepCitiesClear(at, item.Object(), drawnOver, cleared);
  glm::vec2 shift(cleared.x - now.x, cleared.y - now.y);
  if (shift == glm::vec2(0)) {
    const glm::vec2 lo = open->first + margin;
    const glm::vec2 hi = glm::max(open->second - margin, lo);
    shift = ui::PralMath::ConstrainRect(glm::vec2(drawn.min()), glm::vec2(drawn.max()), lo, hi);
  }
  Ref<ui::UIScrollView> scroll = map->GetComponent<ui::UIScrollView>();
  if (scroll && !scroll->canMoveHorizontally()) shift.x = 0;
  if (scroll && !scroll->canMoveVertically()) shift.y = 0;
  if (std::abs(shift.x) < 0.5f && std::abs(shift.y) < 0.5f) return;
  const glm::vec3 goal(std::round(now.x + shift.x), std::round(now.y + shift.y), now.z);
  // The player has chosen where the map stands: a HUD that shows again leaves it there.
  aimedAt_ = std::nullopt;
  ui::SpringPanel::Begin(*map, goal, kFirstMoveSpeed, true);
}

}  // namespace vt::world_map
