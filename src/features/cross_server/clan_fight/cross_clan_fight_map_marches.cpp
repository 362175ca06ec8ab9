/*
 * Draws what moves on the map and sends troops off. March records wait in a queue that Update
 * empties one a frame into avatars, each filed under its troop's instance id until it arrives or
 * its lines are cleared. BuildPaths lays one bent road per pair of linked points, and both the
 * route strips and the zoomed-out network are drawn along those roads, so the points must hold
 * their roads before a line can appear. Route strips are kept per troop record in linesDict. The
 * selector's callbacks note the toggled troops, queue the confirmed ones and send them one after
 * another on a timer.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/pools/collection_pools.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_player_avatar.h"
#include "features/cross_server/clan_fight/cross_clan_fight_point_menu.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_path_strip.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

// The moving side of the map: marching avatars, the routes of own marches, the connected ways of
// the zoomed-out map and the sending of troops through the troop selector.

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using TroopList = List<Ptr<messages::TroopsResponse>>;

constexpr int kHintPlace = 2;
// The plain colour that UpdateSmallMapItemPoint swaps for grey on the mini-map.
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Avatars, roads and strips all hang under this one transform, so their local positions share the
// same units and can be compared directly. Null when the table has no such entry; callers then
// draw nothing.
engine::Transform* Container(core::IVTRefData& table) {
  return table.Exist(CrossClanFightMapView::AvatarParent)
             ? table.GetEngineElementTransform(CrossClanFightMapView::AvatarParent)
             : nullptr;
}

// An upright rectangle. For a fixed part it is a place in the container's units; for a mover it
// holds offsets from the moving place. The default, all zero, is a mover without size, which
// ClearEnds uses for the feet.
struct Box {
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// The share of the straight way from `a` to `b` (0 to 1) over which `mover`, a box about the
// moving place, overlaps `fixed`; lo > hi when it never does.
std::pair<float, float> OverlapSpan(glm::vec2 a, glm::vec2 b, const Box& mover, const Box& fixed) {
  // The span starts as the whole way and each axis cuts it down. With a = (0, 0), b = (100, 0), a
  // mover without size and a fixed box from (-20, -20) to (20, 20), the x axis gives -0.2 to 0.2,
  // clipped to 0 to 0.2; on y the way does not move and stays inside the box, so the result is {0,
  // 0.2}.
  float lo = 0.0f;
  float hi = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // The mover overlaps on this axis while fixed.min - mover.max < place < fixed.max - mover.min.
    const float from = fixed.min[axis] - mover.max[axis];
    const float to = fixed.max[axis] - mover.min[axis];
    const float d = b[axis] - a[axis];
    // On an axis where the way hardly moves, the division below would blow up. The place is then
    // inside or outside the box's range for the whole way: outside means no overlap at all, inside
    // means this axis sets no limit.
    if (std::abs(d) < 1e-4f) {
      if (a[axis] <= from || a[axis] >= to) return {1.0f, 0.0f};
      continue;
    }
    float t0 = (from - a[axis]) / d;
    float t1 = (to - a[axis]) / d;
    // A way that runs towards smaller coordinates meets the far edge first, so the two shares come
    // out in reverse order.
    if (t0 > t1) std::swap(t0, t1);
    // Boxes overlap where they do so on both axes at once, hence the latest entry and the earliest
    // exit. When the axes' spans do not meet, lo ends above hi, which callers read as no overlap.
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
  }
  return {lo, hi};
}

// A point's picture and its name plate, in the container's units.
std::vector<Box> PointParts(CrossClanFightMapItem& point, engine::Transform& container) {
  std::vector<Box> parts;
  // A point whose node has no binding table gives no parts, and ClearEnds then leaves that end of
  // the way at the point's centre.
  Ref<core::IVTRefData> node = point.Node();
  if (!node) return parts;
  // The picture is listed before the name because ClearEnds tests the feet against the first entry
  // alone. Keep this order when adding parts.
  for (int element : {CrossClanFightMapItem::PointSprite, CrossClanFightMapItem::NameLabel}) {
    engine::Transform* part =
        node->Exist(element) ? node->GetEngineElementTransform(element) : nullptr;
    if (!part) continue;
    // The widget itself, shown or not yet: the roads are laid while the points are built.
    const ui::Bounds bounds =
        ui::PralMath::CalculateRelativeWidgetBounds(&container, part, true, false);
    // A widget without size would still count as an obstacle once the marcher's own plate is added
    // to it, so it is left out.
    if (bounds.size() == glm::vec3(0)) continue;
    parts.push_back({glm::vec2(bounds.min()), glm::vec2(bounds.max())});
  }
  return parts;
}

// The marcher's name plate about the place it stands on, as its template draws it.
Box MarcherPlate(core::IVTRefData& table) {
  // The result is measured from the avatar's body, so it serves as the mover's offsets in
  // OverlapSpan. If the template, the body or the plate is missing, the zero box is returned and
  // the plate is tested as a bare point, as the feet are.
  if (!table.Exist(CrossClanFightMapView::AvatarTemplate)) return {};
  engine::Transform* avatar =
      table.GetEngineElementTransform(CrossClanFightMapView::AvatarTemplate);
  engine::Transform* body = avatar ? avatar->Find("body") : nullptr;
  engine::Transform* plate = body ? body->Find("figure/name_plate") : nullptr;
  if (!plate) return {};
  const ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(body, plate, true, true);
  return {glm::vec2(bounds.min()), glm::vec2(bounds.max())};
}

// Where a march between two points leaves the first and reaches the second, as shares of the
// straight way between their centres: the marcher's feet stand off each point's picture, and its
// plate off each point's picture and name.
std::pair<float, float> ClearEnds(glm::vec2 a, glm::vec2 b, const std::vector<Box>& from,
                                  const std::vector<Box>& to, const Box& plate) {
  // Take points 200 apart on a level line, each with a picture 40 wide, and a plate 60 wide that
  // meets the pictures in height. The feet clear the first picture at 20 / 200 = 0.1 and the plate
  // at 50 / 200 = 0.25, so the start is 0.25. The far end gives 0.75 in the same way, and the road
  // covers the middle half.
  float start = 0.0f;
  float end = 1.0f;
  const Box feet{};
  // The first part is the point's picture, which the feet leave too; the name may lie anywhere
  // beside it, so every overlap in the way's first half counts for the start, in its second half
  // for the end.
  for (size_t i = 0; i < from.size(); ++i) {
    for (const Box* mover : {&plate, &feet}) {
      if (mover == &feet && i > 0) continue;
      const auto [lo, hi] = OverlapSpan(a, b, *mover, from[i]);
      // The start moves to the end of the furthest overlap, even when the way is clear before it:
      // a name crossed from 0.2 to 0.3 puts the start at 0.3, so the march sets out beyond the
      // name instead of passing through it. The lo <= hi test drops parts that are never met.
      if (lo <= hi && lo < 0.5f) start = std::max(start, hi);
    }
  }
  for (size_t i = 0; i < to.size(); ++i) {
    for (const Box* mover : {&plate, &feet}) {
      if (mover == &feet && i > 0) continue;
      const auto [lo, hi] = OverlapSpan(a, b, *mover, to[i]);
      // The mirror of the start: the way ends where the earliest overlap of its second half
      // begins. An overlap that spans the middle counts for both ends.
      if (lo <= hi && hi > 0.5f) end = std::min(end, lo);
    }
  }
  // Points too near for both to clear: the march keeps the stretch between its two middles.
  if (start >= end) return {0.0f, 1.0f};
  // Here start is below end, so the road built from these shares has a length above zero and runs
  // from the first point towards the second.
  return {start, end};
}

}  // namespace

// ---- Marching avatars ----

Ptr<app::OutEventParam> CrossClanFightMapView::OnUpdateMovingTroopList(
    const Ptr<app::InputEventParam>& param) {
  // The event's first parameter is the list of marches. Each troop ends up either with a live
  // avatar or with one waiting record, since both are matched by instance id, so repeated events
  // for one march do not make a second avatar.
  auto list = param ? param->GetParam<TroopList>(0) : nullptr;
  if (!list) return nullptr;
  for (const auto& troop : list) {
    if (!troop) continue;
    // A changed route reaches the march: the live avatar takes the new record, a waiting troop
    // has its waiting record replaced, and only a troop that is neither is queued.
    if (Ref<CrossClanFightPlayerAvatar> live = avatars.Get(troop->InstanceId())) {
      live->SetVTThriftData(troop);
      continue;
    }
    bool queued = false;
    for (int i = 0; i < _addAvatarList.Count(); ++i) {
      if (_addAvatarList[i]->InstanceId() == troop->InstanceId()) {
        // The record is replaced in its place, so a troop whose route changes while it waits keeps
        // its turn and sets out with the newest route.
        _addAvatarList[i] = troop;
        queued = true;
      }
    }
    // Queued rather than created here: Update takes one record a frame, which spreads the cost of
    // cloning when a long list arrives.
    if (!queued) _addAvatarList.Add(troop);
  }
  return nullptr;
}

// Turns one queued record into a walking avatar. The record is checked again here because it may
// have waited for many frames: the troop must be marching, have ways to walk and have no avatar
// yet. A record that fails is dropped, as the caller has already taken it off the queue.
void CrossClanFightMapView::AddMovingAvatar(const Ptr<messages::TroopsResponse>& troop) {
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table || troop->State() != TroopMarching || !troop->MoveWayIdList() ||
      troop->MoveWayIdList().Empty() || avatars.ContainsKey(troop->InstanceId())) {
    return;
  }
  engine::Transform* parent = Container(*table);
  if (!parent || !table->Exist(AvatarTemplate)) return;
  auto avatar = VTRefDataBaseExtension::Instantiate<CrossClanFightPlayerAvatar>(*table, parent,
                                                                                AvatarTemplate);
  if (!avatar) return;
  avatar->Object().SetActive(true);
  avatar->GetTransform().SetLocalPosition({0, 0, 0});
  // The callbacks are set and the avatar is filed under its instance id before it gets its record,
  // so that whatever it does on taking the record can already look up points, report an arrival or
  // ask for its lines to be cleared.
  avatar->OnAvatarDestroy = Bind(this, [this](Ptr<messages::TroopsResponse> t) { ClearLineGo(t); });
  avatar->OnEnterPoint = Bind(this, &CrossClanFightMapView::OnEndMoveAvatar);
  avatar->OnGetPoint = Bind(this, &CrossClanFightMapView::GetPoint);
  avatars.Set(troop->InstanceId(), avatar);
  avatar->SetVTThriftData(troop);
}

// Called through the avatar's OnEnterPoint when it reaches a point. The avatar leaves the table
// first, so a later march of the same troop is not turned away as already live. The rest swaps the
// walking figure for a portrait at the way's PointB and refreshes the menu if there is one.
void CrossClanFightMapView::OnEndMoveAvatar(int32_t instanceId,
                                            Ptr<messages::FightWayResponse> way) {
  avatars.Remove(instanceId);
  if (!way) return;
  Ref<CrossClanFightMapItem> point = GetPoint(way->PointB());
  if (!point) return;
  // The portrait takes the controller's record for this id, not one held by the avatar. When the
  // controller no longer knows the troop, no portrait is added.
  Ptr<messages::TroopsResponse> troop =
      CrossClanFightCtrl::Instance()->GetTroopByInstance(instanceId);
  if (!troop) return;
  point->AddGeneralPoto(troop);
  ClearLineGo(troop);
  if (Ref<CrossClanFightPointMenu> menu = GetMenu()) menu->RefreshMenu(point, troop);
}

// ---- Paths and ribbons ----

void CrossClanFightMapView::BuildPaths() {
  // May run more than once, since InitPoints calls it each time. A pair of points gets a single
  // road whichever way round it is named, because both ids are looked up before anything is made.
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* container = table ? Container(*table) : nullptr;
  if (!container) return;
  auto has = [&](int32_t id) {
    return std::any_of(paths_.begin(), paths_.end(),
                       [id](const auto& path) { return path && path->pathId == id; });
  };
  for (const auto& [id, way] : CrossClanFightCtrl::Instance()->Ways()) {
    if (!way) continue;
    // From point 3 to point 12 the id is (3 + 100) * 1000 + (12 + 100) = 103112, and the other way
    // round it is 112103. The road is stored under the forward id; those who need the reverse
    // direction walk its nodes backwards.
    const int32_t forward = CrossClanFightMapItem::PathId(way->PointA(), way->PointB());
    const int32_t backward = CrossClanFightMapItem::PathId(way->PointB(), way->PointA());
    if (has(forward) || has(backward)) continue;
    Ref<CrossClanFightMapItem> a = GetPoint(way->PointA());
    Ref<CrossClanFightMapItem> b = GetPoint(way->PointB());
    // Roads run between the points' menu roots. A way with an end that has no point or no root is
    // skipped, and may be laid by a later call once both are there.
    Ref<engine::Transform> from = a ? a->GetMenuRoot() : nullptr;
    Ref<engine::Transform> to = b ? b->GetMenuRoot() : nullptr;
    if (!from || !to) continue;
    // The road bends a little aside between its points, as roads over land do. It starts where
    // a troop setting out stands clear of its point: its feet off the point's picture, its name
    // plate off the picture and the point's name; and it ends as clear of the point it reaches.
    const glm::vec3 first(container->InverseTransformPoint(from->Position()));
    const glm::vec3 last(container->InverseTransformPoint(to->Position()));
    const auto [leave, reach] =
        ClearEnds(glm::vec2(first), glm::vec2(last), PointParts(*a, *container),
                  PointParts(*b, *container), MarcherPlate(*table));
    const glm::vec3 start = first + (last - first) * leave;
    const glm::vec3 end = first + (last - first) * reach;
    const glm::vec3 along = end - start;
    // This is the road's direction turned by a quarter and scaled by kPathBend, so the bend grows
    // with the length: for along = (100, 0) the middle node moves by 100 * kPathBend upwards. A
    // road laid from the other end would bend to the opposite side.
    const glm::vec3 aside(-along.y * kPathBend, along.x * kPathBend, 0);
    Ref<engine::SceneObject> object =
        Object().Scene().CreateObject("path" + std::to_string(forward), container);
    object->SetLayer(container->Object().Layer());
    Ref<ui::nTweenNodeList> path = object->AddComponent<ui::nTweenNodeList>();
    path->pathId = forward;
    path->isLocal = true;
    // Three nodes are enough, as the curve between them is worked out when a strip is drawn.
    path->positionList = {start, start + along * 0.5f + aside, end};
    // Adding the road at once lets the check at the top of the loop see it, so a second way
    // between the same two points in this very pass is skipped as well.
    paths_.push_back(path);
  }
}

// Fills a list that the caller owns and reuses from line to line, so it is emptied first and stays
// empty when there is no path. The depth of each node is dropped. IsReverse lists the nodes from
// last to first, so that a strip laid on a road stored the other way round still runs from the
// way's PointA to its PointB.
void CrossClanFightMapView::LinePathMesh::GetPathPoints(std::vector<glm::vec2>& points) const {
  points.clear();
  if (!Path) return;
  const std::vector<glm::vec3>& nodes = Path->positionList;
  points.reserve(nodes.size());
  if (IsReverse) {
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) points.emplace_back(*node);
  } else {
    for (const glm::vec3& node : nodes) points.emplace_back(node);
  }
}

// Builds one ribbon as a new object under the container and returns it to the caller, who must
// keep it in order to hide or destroy it. Null when there is no container, fewer than two nodes or
// no template to take the look from. The template itself is read and not cloned.
Ref<engine::SceneObject> CrossClanFightMapView::DrawStrip(const std::string& name,
                                                          const std::vector<glm::vec2>& flat,
                                                          const StripStyle& style,
                                                          const glm::vec4* colour) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* container = table ? Container(*table) : nullptr;
  if (!container || flat.size() < 2 || !table->Exist(style.templateId)) return nullptr;
  // The template gives the strip its atlas and depth; the path's curve is sampled into short
  // straight pieces.
  Ref<ui::UISprite> look = table->GetEngineElement<ui::UISprite>(style.templateId);
  if (!look) return nullptr;
  std::vector<glm::vec3> nodes;
  nodes.reserve(flat.size());
  for (const glm::vec2& point : flat) nodes.emplace_back(point, 0.0f);
  const std::vector<glm::vec3> controls = ui::nTween::PathControlPointGenerator(nodes);
  const float length = ui::nTween::PathLength(nodes);
  // The division is cut to a whole number and raised to at least one, so a very short road still
  // gives a strip. With a length of 95 and a step of 10 there would be 9 pieces and 10 points.
  const int pieces = std::max(1, static_cast<int>(length / kStripStep));
  std::vector<glm::vec2> points;
  points.reserve(static_cast<size_t>(pieces) + 1);
  // The loop includes the last index, so t runs from exactly 0 to exactly 1 and the strip touches
  // both ends of the road.
  for (int i = 0; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces);
    points.emplace_back(ui::nTween::Interp(controls, t));
  }
  Ref<engine::SceneObject> line = Object().Scene().CreateObject(name, container);
  line->SetLayer(container->Object().Layer());
  Ref<ui::UIPathStrip> strip = line->AddComponent<ui::UIPathStrip>();
  // The template's atlas is a shared asset, which the strip keeps by its name.
  strip->SetAtlas(ui::UIAssetLibrary::Atlas(ui::UIAssetLibrary::NameOf(look->atlas())));
  strip->SetSpriteName(style.sprite);
  strip->SetDepth(look->depth());
  // Route strips pass no colour and keep the strip's own; the zoomed-out map's lines pass the
  // side's colour.
  if (colour) strip->SetColor(*colour);
  strip->SetPath(points, style.thickness, style.tileLength);
  return line;
}

// Either id is enough for a match, so a troop counts as drawn even when a new record for it shares
// just one of them with the record that is the key.
bool CrossClanFightMapView::IsContainRole(int32_t instanceId, int32_t troopsId) const {
  for (const auto& [troop, lines] : linesDict) {
    if (troop && (troop->InstanceId() == instanceId || troop->TroopsId() == troopsId)) return true;
  }
  return false;
}

// Lays the route of one troop, strip by strip, and files the strips under its record. A troop
// whose lines are still up is left alone, so a new route is drawn after the former lines have been
// cleared.
Ptr<app::OutEventParam> CrossClanFightMapView::OnDrawLine(const Ptr<app::InputEventParam>& param) {
  auto troop = param ? param->GetParam<Ptr<messages::TroopsResponse>>(0) : nullptr;
  if (!troop || IsContainRole(troop->InstanceId(), troop->TroopsId())) return nullptr;
  auto ctrl = CrossClanFightCtrl::Instance();
  // Borrowed from the controller and handed back by ReleaseWays at the end, as the point list is
  // to its pool. The early return stands above both loans; any exit added below must give both
  // back.
  Ptr<CrossClanFightCtrl::WayList> ways = ctrl->GetWays(troop->FightWayIdList());
  std::vector<Ref<engine::SceneObject>> drawn;
  Ptr<std::vector<glm::vec2>> points = core::ListPool<glm::vec2>::Get();
  for (const auto& way : *ways) {
    Ref<CrossClanFightMapItem> a = GetPoint(way->PointA());
    Ref<CrossClanFightMapItem> b = GetPoint(way->PointB());
    int32_t lineId = 0;
    LinePathMesh mesh;
    mesh.Path = a ? a->GetLinePath(way->PointB(), lineId) : nullptr;
    // Each road is kept by the point it starts from. If the way's first point has none to the
    // second, the second is asked for the road back, and the mesh is marked reversed so that the
    // strip follows the march.
    if (!mesh.Path && b) {
      mesh.Path = b->GetLinePath(way->PointA(), lineId);
      mesh.IsReverse = static_cast<bool>(mesh.Path);
    }
    if (!mesh.Path) continue;
    if (a && b) {
      mesh.Distance = static_cast<float>(glm::distance(a->Object().GetTransform().Position(),
                                                       b->Object().GetTransform().Position()));
    }
    mesh.GetPathPoints(*points);
    Ref<engine::SceneObject> line =
        DrawStrip("path" + std::to_string(lineId), *points, kRouteStrip, nullptr);
    // DrawStrip may return null, so one way without a strip does not stop the rest of the route
    // from being drawn.
    if (line) drawn.push_back(line);
  }
  core::ListPool<glm::vec2>::Release(std::move(points));
  CrossClanFightCtrl::ReleaseWays(ways);
  // Nothing is filed when no strip came out, so IsContainRole does not count the troop as drawn
  // and a later event can try again.
  if (!drawn.empty()) linesDict.Set(troop, std::move(drawn));
  return nullptr;
}

// An event without a troop passes null on, which clears the lines of all troops.
Ptr<app::OutEventParam> CrossClanFightMapView::OnUnDrawLine(
    const Ptr<app::InputEventParam>& param) {
  ClearLineGo(param ? param->GetParam<Ptr<messages::TroopsResponse>>(0) : nullptr);
  return nullptr;
}

// Takes away a troop's avatar together with its strips; null means every troop that has lines. The
// record is passed by value, so it stays alive here even if linesDict held the last other
// reference to it.
void CrossClanFightMapView::ClearLineGo(Ptr<messages::TroopsResponse> troop) {
  if (!troop) return ClearAllLines();
  avatars.Remove(troop->InstanceId());
  if (const auto* lines = linesDict.Find(troop)) {
    for (const auto& line : *lines) {
      if (line) Object().Scene().Destroy(line);
    }
    // The entry goes after its strips, since lines points into it and would dangle once the entry
    // is removed.
    linesDict.Remove(troop);
  }
}

// For callers that hold a troops id and not the record. The match is remembered and cleared after
// the loop, because clearing removes an entry from the very table being walked.
void CrossClanFightMapView::ClearLineGo(int32_t troopsId) {
  Ptr<messages::TroopsResponse> last;
  for (const auto& [troop, lines] : linesDict) {
    if (troop && troop->TroopsId() == troopsId) last = troop;
  }
  if (last) ClearLineGo(last);
}

// Walks the troops that have lines, so an avatar whose troop has none is not removed here. Entries
// stay in place during the walk and are dropped together at the end.
void CrossClanFightMapView::ClearAllLines() {
  for (const auto& troop : linesDict.Keys()) {
    avatars.Remove(troop->InstanceId());
    if (const auto* lines = linesDict.Find(troop)) {
      for (const auto& line : *lines) {
        if (line) Object().Scene().Destroy(line);
      }
    }
  }
  linesDict.Clear();
}

// ---- The zoomed-out map's lines and the mini-map ----

void CrossClanFightMapView::DrawSmallMapLine() {
  auto ctrl = CrossClanFightCtrl::Instance();
  const auto& network = ctrl->GetConnetPathIds();
  if (network.empty()) return;
  // The first pass finds each connection's road and the point that holds it, trying both
  // directions as OnDrawLine does; the second pass shows or draws the strips. With an empty
  // network the method returns before touching either list.
  paths.clear();
  for (const auto& way : network) {
    Ref<CrossClanFightMapItem> holder = GetPoint(way->PointA());
    Ref<ui::nTweenNodeList> path = holder ? holder->GetPath(way->PointB()) : nullptr;
    if (!path) {
      holder = GetPoint(way->PointB());
      path = holder ? holder->GetPath(way->PointA()) : nullptr;
    }
    if (path && holder) paths.push_back({holder, path});
  }
  Ptr<std::vector<glm::vec2>> points = core::ListPool<glm::vec2>::Get();
  for (const LineNode& node : paths) {
    const Ref<CrossClanFightMapItem>& holder = node.FightMapItem;
    const Ref<ui::nTweenNodeList>& path = node.TweenNodeList;
    const std::string name = std::to_string(path->pathId);
    // Strips are named by path id and kept when hidden, so a road that was drawn once is found by
    // its name and shown again instead of being built anew.
    auto existing = std::find_if(smallLines.begin(), smallLines.end(),
                                 [&](const auto& line) { return line && line->Name() == name; });
    if (existing != smallLines.end()) {
      (*existing)->SetActive(true);
      continue;
    }
    // The road takes the colour of the side that holds the point it starts from; a point that has
    // no record yet counts as the other side's.
    const bool own =
        holder->VTThriftData() && holder->VTThriftData()->Clan_id() == ctrl->SelfClanId();
    const glm::vec4 colour = own ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor();
    LinePathMesh{.Path = path}.GetPathPoints(*points);
    if (Ref<engine::SceneObject> line = DrawStrip(name, *points, kLineStrip, &colour)) {
      smallLines.push_back(line);
    }
  }
  core::ListPool<glm::vec2>::Release(std::move(points));
}

void CrossClanFightMapView::UpdateSmallMapLine() {
  const auto frame = static_cast<int>(Object().Scene().GetTime().FrameCount());
  // Many points may change in one frame, and the lines are refreshed for the first call alone. The
  // frame is noted after the visibility test, so a call made while the map is zoomed in does not
  // use up the frame.
  if (frame == frameCount) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !VTRefDataBaseExtension::GetVisible(*table, ZoomInButton, true)) return;
  frameCount = frame;
  // Hide first, then let DrawSmallMapLine show what the network still contains; a road that has
  // dropped out of it simply stays hidden.
  for (const auto& line : smallLines) {
    if (line) line->SetActive(false);
  }
  DrawSmallMapLine();
}

void CrossClanFightMapView::UpdateSmallMapItemPoint(const Ptr<messages::PointResponse>& point,
                                                    const glm::vec4& colour) {
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table || !table->Exist(MiniMap)) return;
  auto mini = table->GetEngineElement<core::IVTRefData>(MiniMap);
  // The mini-map's own table numbers its dots as the map numbers its points, so point 5 is
  // FirstPoint + 5 in both.
  const int dot = FirstPoint + point->Point_id();
  if (!mini || !mini->Exist(dot)) return;
  const glm::vec4 d = colour - kWhite;
  // Compares squared distance over all four channels, which forgives rounding below about 0.00001.
  // White itself gives 0 and turns grey; red (1, 0, 0, 1) gives 2 and is kept.
  const bool white = glm::dot(d, d) < 1e-10f;
  VTRefDataExtension::SetColor(*mini, dot, white ? app::Utils::GetGrayColor() : colour);
}

// ---- Sending troops through the selector ----

void CrossClanFightMapView::OnTogglePoint(int32_t pointId) {
  // Kept for OnSelectorToggle, whose callback brings a troop but no point. The map's scale is
  // noted here as well, for OnSelectorClose to return to.
  CurrentTogglePointId = pointId;
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    VTRefDataExtension::StartAnimation(*table, SelectorOpenGroup, false, true);
    if (auto map = table->GetEngineElementSceneObject(MapObject)) {
      selectorScale_ = map->GetTransform().LocalScale();
    }
  }
  selectorOpen_ = true;
  CrossClanFightTroopSelectorSettings settings;
  settings.onToggle = Bind(this, &CrossClanFightMapView::OnSelectorToggle);
  settings.onToggles = Bind(this, &CrossClanFightMapView::OnSelectorConfirm);
  settings.onClose = Bind(this, &CrossClanFightMapView::OnSelectorClose);
  settings.scrollView =
      table && table->Exist(ScrollView) ? table->GetEngineElementSceneObject(ScrollView) : nullptr;
  settings.isMulti = true;
  settings.currentClickPointId = pointId;
  CrossClanFightCtrl::Instance()->OnOpenTroopSelector(std::move(settings));
}

void CrossClanFightMapView::OnSelectorToggle(Ptr<messages::TroopsResponse> troop) {
  if (!troop) return;
  // The id is noted once however often the troop is toggled, so that closing the selector can
  // clear the lines of troops that were not sent. The request goes out on each toggle.
  if (std::find(clickTroopList.begin(), clickTroopList.end(), troop->TroopsId()) ==
      clickTroopList.end()) {
    clickTroopList.push_back(troop->TroopsId());
  }
  SendLuoyang(MarchFiguresReq, CurrentTogglePointId, 0, List<int32_t>{troop->TroopsId()});
}

// Splits the chosen troops: those without a route get a hint and lose their lines, the others join
// the send queue.
void CrossClanFightMapView::OnSelectorConfirm(TroopList chosen, int32_t pointId) {
  if (!chosen || chosen.Empty()) return;
  TroopList sendable = TroopList::Make();
  for (const auto& troop : chosen) {
    if (!troop) continue;
    if (!troop->MoveWayIdList() || troop->MoveWayIdList().Empty()) {
      clan_fight::FloatingHint(
          app::ConstDict::Instance()->Get(kNoRouteText) + "----[" + troop->TroopsName().Str() + "]",
          kHintPlace);
      ClearLineGo(troop);
      continue;
    }
    sendable.Add(troop);
  }
  if (sendable.Empty()) return;
  // The troops being sent keep the routes they now walk when the selector closes.
  for (const auto& troop : sendable) {
    // Taking the id off this list is what keeps the route on the map, because OnSelectorClose
    // clears the lines of every id still on it.
    clickTroopList.erase(
        std::remove(clickTroopList.begin(), clickTroopList.end(), troop->TroopsId()),
        clickTroopList.end());
    sendQueue_.Add(troop);
  }
  sendPoint_ = pointId;
  // With no timer running the first troop goes at once; otherwise the running timer will reach the
  // added troops in their turn.
  if (!sendTimer_ || sendTimer_->IsDisposed()) DelaySend();
}

// Sends the head of the queue and calls itself again after kSendInterval. Three troops go at 0, 1
// and 2 intervals; the fourth call finds the queue empty and leaves sendTimer_ null, which tells
// OnSelectorConfirm to start afresh next time.
void CrossClanFightMapView::DelaySend() {
  sendTimer_ = nullptr;
  if (sendQueue_.Empty()) return;
  Ptr<messages::TroopsResponse> troop = sendQueue_[0];
  sendQueue_.RemoveAt(0);
  SendLuoyang(MarchReq, sendPoint_, troop->TroopsId());
  AddMovingAvatar(troop);
  sendTimer_ = core::VTTickHelper::Waitfor(Bind(this, &CrossClanFightMapView::DelaySend),
                                           kSendInterval, this);
}

void CrossClanFightMapView::OnSelectorClose() {
  Ref<core::IVTRefData> table = RefData();
  if (table) VTRefDataExtension::StartAnimation(*table, SelectorCloseGroup, false, true);
  for (int32_t troopsId : clickTroopList) ClearLineGo(troopsId);
  clickTroopList.clear();
  // The flag lets the scale be restored once for each opening, so a second close does not pull the
  // map back after the player has zoomed it.
  if (!selectorOpen_ || !table) return;
  selectorOpen_ = false;
  // Back to the scale the map had when the selector opened.
  if (auto map = table->GetEngineElementSceneObject(MapObject)) {
    float seconds = table->GetElement<float>(ZoomSeconds);
    if (seconds <= 0) seconds = 0.3f;
    ui::TweenScale::Begin(*map, seconds, selectorScale_);
  }
}

}  // namespace vt::cross_server
