/*
 * Builds a board from server records and runs the player's move across it. Sites, lines, chests,
 * buffs and score boxes are cloned from templates in the screen's reference table and kept in
 * lists for later updates. A move goes from a tap to the server, from its answer to the avatar's
 * walk, and from there to the arrival; _sendToServer and _isMoving hold back further taps
 * meanwhile. Buffs gained pass through two queues, one for the flying icons and one for the detail
 * dialogs. Delayed steps are bound to the owning screen and find the map again when they run.
 */
#include "features/campaign/board/board_map.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/board/board_avatar.h"
#include "features/campaign/board/board_buff_item.h"
#include "features/campaign/board/board_event_view.h"
#include "features/campaign/board/board_score_box_item.h"
#include "features/campaign/board/board_site_item.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr float kWhiteTolerance = 1e-10f;

glm::vec3 Vec3(const glm::dvec3& v) {
  return glm::vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Accepts null, so callers can pass on whatever reference they hold.
void DestroyObject(const Ref<engine::SceneObject>& object) {
  if (object) object->Scene().Destroy(object);
}

// Six hexadecimal digits, red, green and blue; anything else reads as black.
glm::vec4 ParseColour(const std::string& text) {
  unsigned value = 0;
  if (text.size() == 6) {
    try {
      value = static_cast<unsigned>(std::stoul(text, nullptr, 16));
    } catch (...) {
      value = 0;
    }
  }
  // Each pair of digits is scaled to the range 0 to 1 and alpha is always 1. FF8000 gives 255, 128
  // and 0, so 1, about 0.502 and 0.
  return glm::vec4(((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                   (value & 0xFF) / 255.0f, 1.0f);
}

// Compares the squared distance over all four channels with the tolerance. A single channel one
// step below full, 254 of 255, already differs by about 0.000015 squared and is not white.
bool IsWhite(const glm::vec4& c) {
  const glm::vec4 d = c - glm::vec4(1.0f);
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < kWhiteTolerance;
}

}  // namespace

// The map is no counted object, so the callback holds the screen and casts from it to the map when
// it runs. If the cast yields nothing, the step is dropped.
Callback<void()> BoardMap::Later(std::function<void(BoardMap&)> step) {
  Ref<core::VTBaseRefBehaviour> owner(&BoardOwner());
  return Bind(&BoardOwner(), [owner, step] {
    if (auto* map = dynamic_cast<BoardMap*>(owner.Get())) step(*map);
  });
}

// Acts once for each time the flag is set. The lottery opens as if its key had been pressed, after
// a delay.
void BoardMap::ReopenOfferedLottery(int lotteryKey) {
  if (!_openLotteryView) return;
  _openLotteryView = false;
  core::VTTickHelper::Waitfor(
      Later([lotteryKey](BoardMap& board) { board.BoardOwner()._OnFunction(lotteryKey); }),
      kLotteryReopenDelay, &BoardOwner());
}

Ref<core::IVTRefData> BoardMap::BoardTable() {
  return BoardOwner().RefData();
}

// Null when the screen has no table or no avatar part, so callers must check the result.
Ref<BoardAvatar> BoardMap::Avatar() {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table || !table->Exist(AvatarPart)) return nullptr;
  return table->GetEngineElement<BoardAvatar>(AvatarPart);
}

Ref<BoardSiteItem> BoardMap::FindSite(int32_t siteId) const {
  for (const Ref<BoardSiteItem>& site : _posItems) {
    if (site && site->Resp.id == siteId) return site;
  }
  return nullptr;
}

// Destroys the objects that the site, line, chest and score box methods made and empties their
// lists. Buff cells, the avatar and the countdown are left alone.
void BoardMap::ClearBoard() {
  for (const Ref<engine::SceneObject>& clone : siteClones) DestroyObject(clone);
  siteClones.clear();
  _posItems.clear();
  // Markers hang under a site's holder, beside the site's clone, so destroying the clones does not
  // remove them.
  for (const auto& [site, marker] : eventStateDict) DestroyObject(marker);
  eventStateDict.clear();
  for (const Ref<engine::SceneObject>& marker : lineMarkers) DestroyObject(marker);
  lineMarkers.clear();
  lineNodes.clear();
  for (const auto& [site, chest] : _siteAwards) {
    if (chest) {
      // The map keeps the sprite inside a chest, not the chest itself. Its parent is the cloned
      // box, and destroying only the sprite would leave that box behind.
      engine::Transform* box = chest->GetTransform().Parent();
      DestroyObject(box ? Ref<engine::SceneObject>(&box->Object()) : chest);
    }
  }
  _siteAwards.clear();
  for (const Ref<BoardScoreBoxItem>& box : childChessGameScoreBoxItems) {
    if (box) DestroyObject(Ref<engine::SceneObject>(&box->Object()));
  }
  childChessGameScoreBoxItems.clear();
  // Without a target, an answer that still comes for the old board starts no walk.
  _moveTarget = nullptr;
}

// Clones one site into each holder, pairing record i with part SiteHolder + i, so the order of the
// records decides where the sites stand. It adds to what is there: a rebuild has to call
// ClearBoard first.
void BoardMap::InitChessboard(const std::vector<BoardSite>& sites) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table) return;
  for (size_t i = 0; i < sites.size(); ++i) {
    const int holder = SiteHolder + static_cast<int>(i);
    // A missing holder skips its record, but later records keep their own holders because the id
    // comes from the index.
    if (!table->Exist(holder) || !table->Exist(SiteTemplate)) continue;
    Ref<BoardSiteItem> site =
        VTRefDataBaseExtension::Instantiate<BoardSiteItem>(*table, holder, SiteTemplate);
    if (!site) continue;
    site->Object().SetActive(true);
    siteClones.push_back(Ref<engine::SceneObject>(&site->Object()));
    site->OnClickItem =
        Bind(&BoardOwner(),
             [owner = Ref<core::VTBaseRefBehaviour>(&BoardOwner())](Ref<BoardSiteItem> tapped) {
               if (auto* map = dynamic_cast<BoardMap*>(owner.Get())) map->TapSite(tapped);
             });
    site->Init(sites[i]);
    _posItems.push_back(site);
    // The marker goes under the holder and is filed by site id, so that UpdateSites can take it
    // away when that site changes.
    if (sites[i].state == kEventSiteState && table->Exist(EventMarkerTemplate)) {
      Ref<engine::SceneObject> marker = VTRefDataBaseExtension::Instantiate(
          *table, table->GetEngineElementTransform(holder), EventMarkerTemplate);
      if (marker) {
        marker->SetActive(true);
        eventStateDict[sites[i].id] = marker;
      }
    }
  }
}

// Puts an event marker on the site the player tapped last. It does nothing if the site already has
// one, so eventStateDict never loses track of a marker by overwriting it.
void BoardMap::MarkMoveTarget() {
  Ref<core::IVTRefData> table = BoardTable();
  if (!_moveTarget || !table || !table->Exist(EventMarkerTemplate)) return;
  if (eventStateDict.count(_moveTarget->Resp.id)) return;
  Ref<engine::SceneObject> marker = VTRefDataBaseExtension::Instantiate(
      *table, _moveTarget->Object().GetTransform().Parent(), EventMarkerTemplate);
  if (!marker) return;
  marker->SetActive(true);
  eventStateDict[_moveTarget->Resp.id] = marker;
}

// Pairs line i with the sprite part LineSprite + i, which already stands in the screen. The part
// id is kept with the record, since later updates find a line by its id and not by its place in
// the list.
void BoardMap::InitLogicLinkLine(const std::vector<BoardLine>& lines) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int element = LineSprite + static_cast<int>(i);
    if (!table->Exist(element)) continue;
    VTRefDataExtension::SetSpriteName(*table, element, lines[i].icon.value_or(0));
    lineNodes.push_back({lines[i], element});
    SetLogicLineColor(element, lines[i].state.value_or(0));
  }
}

// Looks the colour up in the table under LineColour + state. A state of 0 also sets a marker at
// the line's position.
void BoardMap::SetLogicLineColor(int element, int8_t state) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table || !table->Exist(element)) return;
  const glm::vec4 colour = ParseColour(table->GetElement<std::string>(LineColour + state));
  VTRefDataExtension::SetColor(*table, element, colour);
  // White stands for a line that is not drawn. The parsed colour has an alpha of 1, so the 0 must
  // be set after it.
  if (IsWhite(colour)) VTRefDataExtension::SetAlpha(*table, element, 0);
  if (state != 0 || !table->Exist(LineMarkerTemplate)) return;
  engine::Transform* line = table->GetEngineElementTransform(element);
  if (!line) return;
  Ref<engine::SceneObject> marker =
      VTRefDataBaseExtension::Instantiate(*table, line->Parent(), LineMarkerTemplate);
  if (!marker) return;
  marker->SetActive(true);
  // The marker shares the line's parent, so the local position can be copied as it is.
  marker->GetTransform().SetLocalPosition(line->LocalPosition());
  lineMarkers.push_back(marker);
}

// Merges partial records into the lines already shown. A missing icon or state keeps its former
// value, while afterId and leftId are taken over in any case. Lines with an unknown id are
// skipped.
void BoardMap::UpdateBlockLines(const std::optional<std::vector<BoardLine>>& lines) {
  if (!lines) return;
  for (const BoardLine& received : *lines) {
    auto known = std::find_if(lineNodes.begin(), lineNodes.end(),
                              [&](const ShownLine& line) { return line.record.id == received.id; });
    if (known == lineNodes.end()) continue;
    if (received.icon) known->record.icon = received.icon;
    if (received.state) known->record.state = received.state;
    known->record.afterId = received.afterId;
    known->record.leftId = received.leftId;
    SetLogicLineColor(known->element, known->record.state.value_or(0));
  }
}

// Updates the chest of a site that has one and clones a chest for a site that has none. A sprite
// number of 0 means that no chest is to be seen.
void BoardMap::SetTreasureBox(const Map<int32_t, int32_t>& chests) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!chests || !table) return;
  for (const auto& [siteId, boxSprite] : chests) {
    auto shown = _siteAwards.find(siteId);
    if (shown != _siteAwards.end() && shown->second) {
      if (auto widget = shown->second->GetComponent<ui::UISprite>()) {
        widget->SetSpriteName(std::to_string(boxSprite));
      }
      if (boxSprite == 0) {
        if (engine::Transform* box = shown->second->GetTransform().Parent()) {
          box->Object().SetActive(false);
        }
      }
      continue;
    }
    // The chest hangs under the site's holder, so the sites must have been built before their
    // chests.
    Ref<BoardSiteItem> site = FindSite(siteId);
    if (!site || !table->Exist(ChestTemplate)) continue;
    Ref<engine::SceneObject> box = VTRefDataBaseExtension::Instantiate(
        *table, site->Object().GetTransform().Parent(), ChestTemplate);
    if (!box) continue;
    box->SetActive(true);
    Ref<core::IVTRefData> parts = box->GetComponent<core::IVTRefData>();
    if (!parts || !parts->Exist(ChestSprite)) continue;
    VTRefDataExtension::SetSpriteName(*parts, ChestSprite, boxSprite);
    Ref<engine::SceneObject> sprite = parts->GetEngineElementSceneObject(ChestSprite);
    // The inner sprite is stored rather than the box. Both the update above and ClearBoard count
    // on the box being its parent.
    _siteAwards[siteId] = sprite;
    if (boxSprite == 0 && sprite) sprite->SetActive(false);
  }
}

// Passes false to AvatarTap for the listed sites, where an arrival passes true.
void BoardMap::SetPassChessboard(const List<int32_t>& siteIds) {
  if (!siteIds) return;
  for (const Ref<BoardSiteItem>& site : _posItems) {
    if (site && siteIds.Contains(site->Resp.id)) site->AvatarTap(false);
  }
}

void BoardMap::ResetSites(const List<int32_t>& siteIds) {
  if (!siteIds) return;
  for (const Ref<BoardSiteItem>& site : _posItems) {
    if (site && siteIds.Contains(site->Resp.id)) site->ResetToInit();
  }
}

// Refreshes the sites named in the records and leaves the others as they are.
void BoardMap::UpdateSites(const std::vector<BoardSite>& sites) {
  for (const BoardSite& received : sites) {
    if (Ref<BoardSiteItem> site = FindSite(received.id)) site->UpdateData(received);
    // The marker goes whatever state the record brings; this method does not put a new one up.
    auto marker = eventStateDict.find(received.id);
    if (marker != eventStateDict.end()) {
      DestroyObject(marker->second);
      eventStateDict.erase(marker);
    }
  }
}

// Puts the avatar on a site without a walk. The result is false when the site or the avatar is
// missing.
bool BoardMap::SetAvatar(int32_t siteId) {
  // Set before the checks, so the current site is known to AnswerMove even when the avatar could
  // not be placed.
  _curSite = siteId;
  Ref<BoardSiteItem> site = FindSite(siteId);
  Ref<BoardAvatar> avatar = Avatar();
  if (!site || !avatar) return false;
  engine::Transform* holder = site->Object().GetTransform().Parent();
  // The site's clone sits inside a holder, and the holder has the place on the map. Its local
  // position suits the avatar only while both share the same parent space.
  if (holder) avatar->SetPosition(holder->LocalPosition());
  // Comes after SetPosition, because the spring reads its target from the avatar's position.
  SpringToAvatar();
  avatar->VisibleThis();
  return true;
}

void BoardMap::SpringToAvatar() {
  Ref<core::IVTRefData> table = BoardTable();
  Ref<BoardAvatar> avatar = Avatar();
  if (!table || !avatar || !table->Exist(MapPanel)) return;
  Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(MapPanel);
  if (!panel) return;
  // The panel moves against the avatar to bring it to the middle: an avatar at (300, -120) gives a
  // panel target of (-300, 120).
  ui::SpringPanel::Begin(*panel, -Vec3(avatar->Object().GetTransform().LocalPosition()),
                         kSpringStrength, true);
}

void BoardMap::TapSite(Ref<BoardSiteItem> item) {
  // One move at a time: the answer and the walk come first.
  if (!item || _isMoving || _sendToServer) return;
  // Flags and target are set before the request goes out, so that the answer finds them ready.
  // _sendToServer lasts until the answer, _isMoving until the end of the walk.
  _isMoving = true;
  _sendToServer = true;
  _moveTarget = item;
  SendMove(item->Resp.id);
  // A move the server never answers gives the taps back, with a word why.
  moveAnswerWait =
      core::VTTickHelper::Waitfor(Later([](BoardMap& map) {
                                    // The answer clears this flag, so a wait that runs out after
                                    // it does not disturb the walk.
                                    if (!map._sendToServer) return;
                                    map._sendToServer = false;
                                    map._isMoving = false;
                                    resources::DialogMgr::Instance()->AddHint(
                                        app::ConstDict::Instance()->Get(kNoMoveAnswerText),
                                        kHintIndex, 0, true, kHintShowType, 0);
                                  }),
                                  kMoveAnswerSeconds, &BoardOwner());
}

// Ends the wait for the server and starts the walk to the tapped site. The result is true only if
// a walk was started; on the other paths _isMoving is cleared so that the player can tap again.
bool BoardMap::AnswerMove(int32_t siteId, float walkSeconds, std::optional<char>* direction) {
  _sendToServer = false;
  if (moveAnswerWait) {
    moveAnswerWait->Dispose();
    moveAnswerWait = nullptr;
  }
  // An answer naming the current site means that the avatar stays where it is. In this case
  // `direction` is not written.
  if (siteId == _curSite || !_moveTarget) {
    _isMoving = false;
    return false;
  }
  // The way the figure faces, from the site it leaves toward the answered one.
  Ref<BoardSiteItem> from = FindSite(_curSite);
  // Has to be read before _curSite changes below, as it asks the site being left which neighbour
  // lies that way. Without that site there is no direction.
  const std::optional<char> facing =
      from ? from->GetNeighBorByNodeId(siteId + BoardSiteItem::kNodeOffset) : std::nullopt;
  if (direction) *direction = facing;
  _curSite = siteId;
  Ref<BoardAvatar> avatar = Avatar();
  // The walk keeps its own reference, since ClearBoard can empty _moveTarget before the avatar
  // arrives.
  Ref<BoardSiteItem> target = _moveTarget;
  engine::Transform* holder = target->Object().GetTransform().Parent();
  if (!avatar || !holder) {
    _isMoving = false;
    return false;
  }
  avatar->VisibleThis();
  // The arrival runs a frame after the walk's end, outside the tween's own finishing step.
  auto arrive = Later([target](BoardMap& map) {
    if (target) target->AvatarTap(true);
    map.OnArrived();
    map.SpringToAvatar();
    // Comes last, so taps stay blocked during OnArrived, and FollowWalk ends once this is cleared.
    map._isMoving = false;
  });
  auto owner = &BoardOwner();
  avatar->MoveTo(
      holder->LocalPosition(), walkSeconds,
      [arrive, owner = Ref<core::VTBaseRefBehaviour>(owner)] {
        if (owner) core::VTTickHelper::Waitfor(arrive, 0.0f, owner.Get());
      },
      facing);
  // Needs _isMoving to be set still. Even when the avatar jumps without a tween, the arrival is
  // put off by the wait, so the flag holds here.
  FollowWalk();
  return true;
}

// The map springs after the walking avatar each frame of the walk, so that it keeps the figure in
// view rather than running ahead to the site.
void BoardMap::FollowWalk() {
  // This check ends the chain; each pass otherwise books the next one.
  if (!_isMoving) return;
  SpringToAvatar();
  core::VTTickHelper::Waitfor(Later([](BoardMap& map) { map.FollowWalk(); }), 0.0f, &BoardOwner());
}

// Replaces the whole strip with the given buffs, without flights or dialogs. The queues of
// AddBuffs are not touched.
void BoardMap::InitBuff(const std::vector<BoardBuff>& all) {
  _list = all;
  for (const Ref<BoardBuffItem>& cell : _uList) {
    if (cell) DestroyObject(Ref<engine::SceneObject>(&cell->Object()));
  }
  _uList.clear();
  Ref<core::IVTRefData> table = BoardTable();
  if (!table || !table->Exist(BuffGrid) || !table->Exist(BuffTemplate)) return;
  for (const BoardBuff& buff : all) {
    Ref<BoardBuffItem> cell =
        VTRefDataBaseExtension::Instantiate<BoardBuffItem>(*table, BuffGrid, BuffTemplate);
    if (!cell) continue;
    cell->Show();
    cell->Init(buff.bufferIcon, buff.bufferDesc);
    _uList.push_back(cell);
  }
  // One layout after the loop is enough, as the cells are cloned at once and not loaded.
  VTRefDataExtension::Reposition(*table, BuffGrid, true, true);
}

// Puts each buff in both queues: `buffs` feeds the flights and _buffQueue the detail dialogs,
// which move on at their own pace.
void BoardMap::AddBuffs(const std::vector<BoardBuff>& arrived) {
  for (const BoardBuff& buff : arrived) {
    buffs.push_back(buff);
    _buffQueue.push_back(buff);
  }
  // Only one chain of GetBuff runs at a time. While it runs, it picks up the new entries by
  // itself.
  if (!flying) {
    flying = true;
    GetBuff();
  }
}

// Handles one buff and books itself again after kBuffWait. With two buffs queued it runs three
// times: two flights, then a pass that finds the queue empty and clears `flying`.
void BoardMap::GetBuff() {
  if (buffs.empty()) {
    flying = false;
    return;
  }
  // A copy, because the erase below destroys the entry in the queue.
  const BoardBuff buff = buffs.front();
  buffs.erase(buffs.begin());
  AddBuff(buff);
  Ref<core::IVTRefData> table = BoardTable();
  Ref<engine::SceneObject> icon;
  if (table && table->Exist(FlyingIconTemplate) && table->Exist(FlyingIconHolder) &&
      table->Exist(BuffGrid)) {
    icon = VTRefDataBaseExtension::Instantiate(
        *table, table->GetEngineElementTransform(FlyingIconHolder), FlyingIconTemplate);
  }
  // Runs at the end of the flight and also when there was no icon to fly. It opens the next detail
  // only if no dialog is shown or on its way; otherwise the entry waits for the open dialog's
  // callback.
  auto landed = Later([icon](BoardMap& map) {
    DestroyObject(icon);
    if (!map._buffQueue.empty() && !map._buffDetailView && !map.detailOpening) {
      const BoardBuff next = map._buffQueue.front();
      map._buffQueue.pop_front();
      map.ShowBuffDetailView(next);
    }
  });
  Ref<ui::TweenPosition> flight;
  if (icon) {
    icon->SetActive(true);
    if (Ref<core::IVTRefData> parts = icon->GetComponent<core::IVTRefData>()) {
      if (parts->Exist(FlyingIconTexture)) {
        VTRefDataExtension::SetTexture(*parts, FlyingIconTexture, buff.bufferIcon);
      }
    }
    // The table needs no check here, since an icon exists only if the table did.
    if (engine::Transform* grid = table->GetEngineElementTransform(BuffGrid)) {
      // Takes the grid's Position and not its LocalPosition, as icon and grid belong to different
      // holders.
      flight = ui::TweenPosition::Begin(*icon, flyTime, Vec3(grid->Position()), true);
    }
  }
  if (flight) {
    flight->SetOnFinished(landed);
  } else {
    // Without a tween the same time is waited, so the detail dialog still follows.
    core::VTTickHelper::Waitfor(landed, flyTime, &BoardOwner());
  }
  // Counted from the start of this flight and not from its landing, so the next icon may leave
  // before this one has arrived.
  core::VTTickHelper::Waitfor(Later([](BoardMap& map) { map.GetBuff(); }), kBuffWait,
                              &BoardOwner());
}

// Adds the cell hidden and shows it after flyTime, the moment the flying icon lands on the strip.
void BoardMap::AddBuff(const BoardBuff& buff) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table || !table->Exist(BuffGrid) || !table->Exist(BuffTemplate)) return;
  Ref<BoardBuffItem> cell =
      VTRefDataBaseExtension::Instantiate<BoardBuffItem>(*table, BuffGrid, BuffTemplate);
  if (!cell) return;
  cell->Init(buff.bufferIcon, buff.bufferDesc);
  cell->Hide();
  // Listed while still hidden, so that RemoveBuff and ClearBuff reach it during the flight too.
  _uList.push_back(cell);
  core::VTTickHelper::Waitfor(Later([cell](BoardMap& map) {
                                // The cell may have been removed while the icon flew.
                                if (!cell) return;
                                cell->Show();
                                if (Ref<core::IVTRefData> parts = map.BoardTable()) {
                                  VTRefDataExtension::Reposition(*parts, BuffGrid, true, true);
                                }
                              }),
                              flyTime, &BoardOwner());
}

// Goes on at once while a dialog is remembered. The first dialog waits for the delay set in the
// screen's table, or 0 seconds without a table.
void BoardMap::ShowBuffDetailView(const BoardBuff& buff) {
  if (_buffDetailView) return OpenBuffDetailView(buff);
  Ref<core::IVTRefData> table = BoardTable();
  const float delay = table ? table->GetElement<float>(BuffDetailDelayValue) : 0.0f;
  // Set before the wait, so that an icon landing in the meantime leaves its detail in the queue
  // and does not open a second dialog.
  detailOpening = true;
  core::VTTickHelper::Waitfor(Later([buff](BoardMap& map) { map.OpenBuffDetailView(buff); }), delay,
                              &BoardOwner());
}

void BoardMap::OpenBuffDetailView(const BoardBuff& buff) {
  detailOpening = true;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) {
    // Taken back, or no later landing could open a dialog.
    detailOpening = false;
    return;
  }
  Ref<core::VTBaseRefBehaviour> owner(&BoardOwner());
  screens->LoadAsync(
      BuffDetailScene(), Bind(&BoardOwner(), [owner, buff](Ref<ui::IVTSceneViewer> opened) {
        auto* map = dynamic_cast<BoardMap*>(owner.Get());
        if (!map) return;
        // Cleared as soon as the load has answered, before the view is checked, so a failed load
        // does not hold up later buffs.
        map->detailOpening = false;
        Ref<engine::SceneObject> object = opened ? opened->GetSceneObject() : nullptr;
        Ref<BoardEventView> view = object ? object->GetComponent<BoardEventView>() : nullptr;
        if (!view) return;
        map->_buffDetailView = view;
        view->FillBuffData(buff);
        view->ShowButton(BoardEventView::kFirstButtonsCode);
        // Runs after a button closed the dialog. After a short wait it shows the next queued buff,
        // so several gained together are read one by one.
        view->OnCallback = map->Later([](BoardMap& board) {
          core::VTTickHelper::Waitfor(board.Later([](BoardMap& next) {
            if (next._buffQueue.empty()) {
              // With nothing left to show, the view is forgotten, and the next buff opens its
              // dialog from a landing again.
              next._buffDetailView = nullptr;
              return;
            }
            const BoardBuff queued = next._buffQueue.front();
            next._buffQueue.pop_front();
            next.ShowBuffDetailView(queued);
          }),
                                      kNextDetailDelay, &board.BoardOwner());
        });
      }));
}

// An empty list of keys means all buffs, not none. The strip is laid out once at the end in either
// case.
void BoardMap::RemoveBuffs(const std::vector<int32_t>& keys) {
  if (keys.empty()) {
    ClearBuff();
  } else {
    for (int32_t key : keys) RemoveBuff(key);
  }
  SortOutBuffList();
}

// The key is compared with the icon id. Where two cells share an icon, one key removes the first
// of them only; an unknown key changes nothing.
void BoardMap::RemoveBuff(int32_t key) {
  auto found = std::find_if(_uList.begin(), _uList.end(),
                            [key](const Ref<BoardBuffItem>& c) { return c && c->IconId == key; });
  if (found == _uList.end()) return;
  // Destroyed before the erase, which makes the iterator invalid.
  DestroyObject(Ref<engine::SceneObject>(&(*found)->Object()));
  _uList.erase(found);
}

void BoardMap::ClearBuff() {
  for (const Ref<BoardBuffItem>& cell : _uList) {
    if (cell) DestroyObject(Ref<engine::SceneObject>(&cell->Object()));
  }
  _uList.clear();
}

void BoardMap::SortOutBuffList() {
  if (Ref<core::IVTRefData> table = BoardTable(); table && table->Exist(BuffGrid)) {
    VTRefDataExtension::Reposition(*table, BuffGrid, true, true);
  }
}

void BoardMap::SetScoreBox(const std::vector<BoardScoreBox>& boxes) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table || boxes.empty()) return;
  // The last threshold counts as the full bar, so the boxes must come in rising order. Thresholds
  // of 50, 100 and 200 stand at 0.25, 0.5 and 1.
  const int32_t most = boxes.back().integral;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int holder = ScoreBoxHolder + static_cast<int>(i);
    if (!table->Exist(holder) || !table->Exist(ScoreBoxTemplate)) continue;
    // Each box stands over the bar where the fill ends at its threshold.
    PlaceAlongBar(
        *table, holder,
        most == 0 ? 0.0f : static_cast<float>(boxes[i].integral) / static_cast<float>(most));
    Ref<BoardScoreBoxItem> box =
        VTRefDataBaseExtension::Instantiate<BoardScoreBoxItem>(*table, holder, ScoreBoxTemplate);
    if (!box) continue;
    box->Object().SetActive(true);
    box->OnClaim = Bind(&BoardOwner(),
                        [owner = Ref<core::VTBaseRefBehaviour>(&BoardOwner())](int32_t integral) {
                          if (auto* map = dynamic_cast<BoardMap*>(owner.Get()))
                            map->SendClaim(integral);
                        });
    box->Init(boxes[i]);
    childChessGameScoreBoxItems.push_back(box);
  }
}

// Sets only the x of a holder, so its height stays as laid out in the screen. A ratio of 0 is the
// left end of the bar and 1 the right end.
void BoardMap::PlaceAlongBar(core::IVTRefData& table, int holder, float ratio) {
  if (!table.Exist(IntegralBar)) return;
  engine::Transform* bar = table.GetEngineElementTransform(IntegralBar);
  engine::Transform* at = table.GetEngineElementTransform(holder);
  if (!bar || !at) return;
  if (at->Parent() == bar->Parent()) {
    // A holder beside the bar: from the bar's left end, along its width.
    // The bar itself draws nothing: its back is as wide as the bar.
    Ref<ui::UIWidget> back = bar->Object().GetComponentInChildren<ui::UIWidget>(true);
    const double width = back ? back->width() : 0;
    glm::dvec3 position = at->LocalPosition();
    // The bar's position is its middle, so half the width leads to the left end. With the bar at
    // 10, a width of 400 and a ratio of 0.25, x is 10 - 200 + 100 = -90.
    position.x = bar->LocalPosition().x - width / 2 + width * ratio;
    return at->SetLocalPosition(position);
  }
  // Elsewhere the fill's end marker, with the bar set to the threshold, gives the place.
  if (!table.Exist(BarFillEnd)) return;
  // Leaves the bar at this threshold, so ShowIntegral has to follow to bring back the player's
  // points.
  VTRefDataExtension::SetSliderValue(table, IntegralBar, ratio);
  if (engine::Transform* end = table.GetEngineElementTransform(BarFillEnd)) {
    glm::dvec3 position = at->Position();
    // Uses Position on both sides, because holder and marker have different parents and their
    // local values cannot be compared.
    position.x = end->Position().x;
    at->SetPosition(position);
  }
}

// Finds a box by its threshold, which serves as its key. A record with no matching box is ignored.
void BoardMap::UpdateScoreBoxes(const std::vector<BoardScoreBox>& boxes) {
  for (const BoardScoreBox& record : boxes) {
    for (const Ref<BoardScoreBoxItem>& box : childChessGameScoreBoxItems) {
      if (box && box->Resp.integral == record.integral) {
        box->Init(record);
        break;
      }
    }
  }
}

// Writes the points, lets the score boxes adjust their state and then moves the bar. The bar needs
// SetScoreBox to have run, as its full length comes from the last box.
void BoardMap::ShowIntegral(int32_t integral, int32_t textId) {
  Ref<core::IVTRefData> table = BoardTable();
  if (!table) return;
  VTRefDataExtension::SetText(*table, IntegralLabel,
                              Format(app::ConstDict::Instance()->Get(textId), integral));
  for (const Ref<BoardScoreBoxItem>& box : childChessGameScoreBoxItems) {
    if (box) box->UpdateState(integral);
  }
  // Without a score box the bar has nothing to measure against and stays as it is.
  if (childChessGameScoreBoxItems.empty() || !childChessGameScoreBoxItems.back()) return;
  const int32_t most = childChessGameScoreBoxItems.back()->Resp.integral;
  if (most == 0 || !table->Exist(IntegralBar)) return;
  // With 150 points and a last threshold of 200 the bar springs to 0.75.
  VTRefDataExtension::SetSliderValue(*table, IntegralBar,
                                     static_cast<float>(integral) / static_cast<float>(most), true,
                                     VTRefDataExtension::kSliderSpringSeconds);
}

void BoardMap::ShowSurplus(int32_t surplus, int32_t textId) {
  if (Ref<core::IVTRefData> table = BoardTable()) {
    VTRefDataExtension::SetText(*table, SurplusLabel,
                                Format(app::ConstDict::Instance()->Get(textId), surplus));
  }
}

void BoardMap::ShowHp() {
  if (Ref<BoardAvatar> avatar = Avatar()) avatar->SetHp(_curHp, _maxHp);
}

// While a timer runs, only the remaining time is replaced, so no second timer starts. With less
// than one second and no timer, nothing starts and TimeOut is not called.
void BoardMap::StartCountDown(int32_t seconds) {
  _residueTime = seconds;
  if (seconds < 1 || _timer) return;
  _timer = core::VTTickHelper::Repeat(Later([](BoardMap& map) { map.Tick(); }), 0.0f, 1.0f,
                                      &BoardOwner());
}

void BoardMap::Tick() {
  if (Ref<core::IVTRefData> table = BoardTable()) {
    VTRefDataExtension::SetText(*table, CountDownLabel,
                                app::Utils::GetTimeHHMMSS(_residueTime, true, 1, true));
  }
  // The old value is tested after the label is written, so the 0 is shown too. Starting from 2,
  // the ticks show 2, 1 and 0, and the third ends the countdown.
  const int32_t before = _residueTime--;
  if (before >= 1) return;
  if (_timer) _timer->Dispose();
  // Emptied before TimeOut, so that StartCountDown can begin a new timer from then on.
  _timer = nullptr;
  TimeOut();
}

// Asks through a dialog instead of closing the board outright. The board closes when the answer is
// a confirmation.
void BoardMap::TimeOut() {
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(app::ConstDict::Instance()->Get(kTimeOutText));
  question->SetIschecked(false);
  question->SetIsNoCancel(true);
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(
      question,
      Bind(&BoardOwner(), [owner = Ref<core::VTBaseRefBehaviour>(&BoardOwner())](bool confirmed) {
        auto* map = dynamic_cast<BoardMap*>(owner.Get());
        if (confirmed && map) map->CloseBoard();
      }));
}

void BoardMap::ShowPropCount(int32_t itemId, int32_t count, int32_t countLabel, int32_t textId) {
  Ref<core::IVTRefData> table = BoardTable();
  // The screen follows one item, named in its table. Counts of other items are ignored.
  if (!table || itemId != table->GetElement<int32_t>(PropItemValue)) return;
  VTRefDataExtension::SetSpriteName(*table, PropIconSprite,
                                    table->GetElement<int32_t>(PropIconValue));
  VTRefDataExtension::SetText(*table, countLabel,
                              textId == 0 ? app::Utils::GetValString(count)
                                          : Format(app::ConstDict::Instance()->Get(textId), count));
}

}  // namespace vt::campaign::board
