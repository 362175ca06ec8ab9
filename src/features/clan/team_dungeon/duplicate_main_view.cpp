/*
 * Runs the team-dungeon hall: it keeps the room list fresh by polling and routes team-dungeon
 * answers to the screens they concern. Waking sends the first request; answers arrive in _OnInit,
 * which branches on the answer's kind. A room list goes to ShowRooms, which fills the rows and
 * arms the poll again. Other kinds open or update the copies, rewards and room screens, or start a
 * fight. Events that may alter the list call Repeat(0) to ask again at once.
 */
#include "features/clan/team_dungeon/duplicate_main_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/team_dungeon/duplicate_award_view.h"
#include "features/clan/team_dungeon/duplicate_room_view.h"
#include "features/clan/team_dungeon/duplicate_team_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightCopyInstance;
using ui::VTRefDataExtension;
using View = DuplicateMainView;
using Rooms = List<Ptr<ClanFightCopyInstance>>;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// The result is the bare colour code; the caller puts the square brackets of the colour tag around
// it.
std::string KindColour(int8_t trait) {
  return app::ConstDict::Instance()
      ->GetStringDictValue(DuplicateMainItem::kKindColours, trait)
      .Str();
}

}  // namespace

// ---- A room row ----

void DuplicateMainItem::Init(const Ptr<ClanFightCopyInstance>& room) {
  // Stored before the checks, so a null room also clears the previous one and OnFunction then
  // sends nothing.
  Response = room;
  Ref<core::IVTRefData> table = RefData();
  if (!room || !table) return;
  const ClanFightCopyInstance& r = *room;
  if (table->Exist(AllyMark)) VTRefDataBaseExtension::SetVisible(*table, AllyMark, r.Ally());
  if (table->Exist(Portrait))
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, r.Icon(), false, false);
  if (table->Exist(KindSprite)) {
    VTRefDataExtension::SetSpriteName(
        *table, KindSprite,
        app::ConstDict::Instance()->GetI32DictValue(kKindSprites, r.Trait(), 0));
  }
  VTRefDataExtension::SetText(*table, CopyName,
                              "[" + KindColour(r.Trait()) + "]" + r.CopyName().Str());
  VTRefDataExtension::SetText(*table, LeaderName, r.LeaderName().Str());
  // The colour tells whether places are left, and its tag ends before the slash: 2 of 3 gives
  // "[FF6F6D]2[-]/3", 3 of 3 gives "[00FF00]3[-]/3".
  VTRefDataExtension::SetText(
      *table, Members,
      Format("{0}{1}[-]/{2}", r.Num() < r.Max_num() ? "[FF6F6D]" : "[00FF00]", r.Num(),
             r.Max_num()));
  // Every state other than Fighting reads as open, a preparing room included. The joined text
  // comes after the closing tag, so it does not take the state's colour.
  const bool fighting = r.State() == Fighting;
  VTRefDataExtension::SetText(*table, StateLabel,
                              std::string(fighting ? "[FF6F6D]" : "[00FF00]") +
                                  Text(fighting ? kFightingText : kOpenText) + "[-]" +
                                  (r.Jion() ? Text(kJoinedText) : std::string()));
}

void DuplicateMainItem::OnFunction() {
  if (Response) SendCopy(RoomReq, Response->InstanceId());
}

// ---- The hall ----

void DuplicateMainView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  SendCopy(RoomsReq);
  if (Ref<core::IVTRefData> table = RefData()) {
    // These stay hidden until ShowRooms knows which group has rooms, so no empty section shows
    // while the first answer is awaited.
    for (int id : {JoinedBack, JoinedSection, OtherSection}) {
      if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, false);
    }
  }
}

// Restarts the poll: `seconds` until the next request, then kPollSeconds between requests.
// Cancelling first keeps a single timer; without it every room list received would add another.
// After Repeat(0) the answer comes back through ShowRooms, which sets the ten-second delay again.
void DuplicateMainView::Repeat(float seconds) {
  CancelInvoke(kPollMethod);
  InvokeRepeating(kPollMethod, seconds, kPollSeconds);
}

void DuplicateMainView::TickRequest() {
  SendCopy(RoomsReq);
}

// Rows are rounded up, and the base already holds the first one. With base 100, row height 80 and
// spacing 10, three rooms give 1 row and 100, while four give (4 + 2) / 3 = 2 rows and 190. Zero
// rooms would fall one row below the base, so the caller asks only for a non-empty list.
int32_t DuplicateMainView::BackgroundHeight(int32_t base, int32_t rowHeight, float spacing,
                                            int joined) {
  const int rows = (joined + kRoomsPerRow - 1) / kRoomsPerRow;
  // Halves go to the even neighbour: a spacing of 2.5 counts as 2, one of 3.5 as 4.
  const int32_t gap = RoundToInt32(RoundHalfEven(spacing));
  return base + (rows - 1) * (rowHeight + gap);
}

void DuplicateMainView::ShowAttempts(int32_t times) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AttemptsLabel)) {
    VTRefDataExtension::SetText(*table, AttemptsLabel, Format(Text(kAttemptsText), times));
  }
}

// Rebuilds the hall from one answer. Both ways out past the table check arm the poll again; a new
// early return has to do the same, or the refresh keeps whatever timing it had.
void DuplicateMainView::ShowRooms(const messages::VTQ_ClanFightCopyResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowAttempts(answer.Times());
  // A description the answer leaves unset keeps its earlier text instead of being blanked.
  if (answer.__isset.timeDesc && table->Exist(TimeDescLabel)) {
    VTRefDataExtension::SetText(*table, TimeDescLabel, answer.TimeDesc().Str());
  }
  if (answer.__isset.outPutDesc && table->Exist(OutputDescLabel)) {
    VTRefDataExtension::SetText(*table, OutputDescLabel, answer.OutPutDesc().Str());
  }
  auto show = [&table](int id, bool visible) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, visible);
  };
  // A null list is handled apart from an empty one. This branch returns before the list updates
  // below, so the rows left from an earlier answer have to be hidden here.
  if (!answer.ClanFightCopyInstanceList()) {
    show(JoinedSection, false);
    show(OtherSection, false);
    show(JoinedBack, false);
    for (auto* rows : {&list, &otherList}) {
      for (const Ref<DuplicateMainItem>& row : *rows) {
        if (row) row->Object().SetActive(false);
      }
    }
    return Repeat(kPollSeconds);
  }
  Rooms joined = Rooms::Make();
  Rooms others = Rooms::Make();
  for (const Ptr<ClanFightCopyInstance>& room : answer.ClanFightCopyInstanceList()) {
    // Null entries are dropped; the rest keep the answer's order within their group.
    if (room) (room->Jion() ? joined : others).Add(room);
  }
  show(JoinedSection, !joined.Empty());
  show(OtherSection, !others.Empty());
  show(JoinedBack, !joined.Empty());
  if (!joined.Empty() && table->Exist(JoinedBack) && table->Exist(JoinedList)) {
    Ref<ui::UISprite> back = table->GetEngineElement<ui::UISprite>(JoinedBack);
    Ref<ui::UITable> grid = table->GetEngineElement<ui::UITable>(JoinedList);
    if (back && grid) {
      // The height starts from the stored base, not from the sprite's present height, so repeated
      // answers do not make the background grow.
      back->SetHeight(BackgroundHeight(table->GetElement<int32_t>(BackHeight),
                                       table->GetElement<int32_t>(RowHeight), grid->padding.y,
                                       joined.Count()));
    }
  }
  auto fill = [](DuplicateMainItem& row, const Ptr<ClanFightCopyInstance>& room) {
    row.Init(room);
  };
  // The other rooms are filled from the callback given to the joined rooms' update. It fetches the
  // table again and holds its own copies of `others` and `fill`, because this method's locals may
  // be gone when it runs.
  VTRefDataExtension::UpdateListRef<DuplicateMainItem, Ptr<ClanFightCopyInstance>>(
      *table, JoinedList, RoomTemplate, list, joined, fill, [this, others, fill] {
        Ref<core::IVTRefData> rows = RefData();
        if (!rows) return;
        VTRefDataExtension::UpdateListRef<DuplicateMainItem, Ptr<ClanFightCopyInstance>>(
            *rows, OtherList, RoomTemplate, otherList, others, fill);
      });
  // The tables settle over a few frames, the outer one last.
  for (auto [id, frames, now] :
       {std::tuple{int{JoinedList}, 2, true}, std::tuple{int{OtherList}, 3, true},
        std::tuple{int{OuterTable}, 5, false}}) {
    // The waits are 2, 3 and 5 frames. `id` and `now` are captured with initialisers because C++17
    // does not let a lambda capture structured bindings by plain name.
    core::VTTickHelper::Waitfor(Bind(this,
                                     [this, id = id, now = now] {
                                       Ref<core::IVTRefData> rows = RefData();
                                       if (rows && rows->Exist(id)) {
                                         VTRefDataExtension::Reposition(*rows, id, false, now,
                                                                        true);
                                       }
                                     }),
                                frames, core::FrameCountType::Update, this);
  }
  Repeat(kPollSeconds);
}

// A null point changes nothing: no fight starts and the flag in GameCache keeps its value.
void DuplicateMainView::StartFight(const Ptr<messages::ClanFightPointResponse>& point) {
  if (!point) return;
  StartDungeonFight(point);
  app::GameCache::CloseDuplicateMainViewOpen = true;
}

void DuplicateMainView::_OnInit() {
  const Ptr<messages::VTQ_ClanFightCopyResponse>& record = VTThriftData();
  if (!record) return;
  const messages::VTQ_ClanFightCopyResponse& answer = *record;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  switch (answer.RespType()) {
    case RoomsAnswer: return ShowRooms(answer);
    case CopiesAnswer:
      if (screens) {
        // The list and the count are copied into the callback, which runs once the screen is
        // loaded and must not lean on `answer` still being the current record.
        screens->LoadAsync(CopyListScene,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [copies = answer.ClanFightCopyList(),
                                times = answer.Times()](Ref<ui::IVTSceneViewer> screen) {
                                 if (auto view = RefCast<DuplicateTeamView>(screen)) {
                                   view->Init(copies, times);
                                 }
                               }));
      }
      return;
    case AwardsAnswer:
      if (screens) {
        screens->LoadAsync(
            AwardScene,
            Unbound<void(Ref<ui::IVTSceneViewer>)>(
                [awards = answer.ClanFightCopyAwardList()](Ref<ui::IVTSceneViewer> screen) {
                  if (auto view = RefCast<DuplicateAwardView>(screen)) {
                    view->Init(awards);
                  }
                }));
      }
      return;
    case AwardAnswer:
      // This only refreshes a rewards screen that can be found; it does not open one.
      if (auto view = FindTeamDungeonScreen<DuplicateAwardView>(AwardScene)) {
        view->UpdateData(answer.ClanFightCopyAward());
      }
      return;
    case StartAnswer:
      if (answer.ClanFightCopyInstance()) {
        StartFight(answer.ClanFightCopyInstance()->ClanFightPointResponse());
      }
      return;
    case ClosedAnswer:
    // Both kinds first adjust the open room, then ask for the list at once, since the hall's rows
    // may now be out of date.
    case LeftAnswer: RoomMemberOut(answer); return Repeat(0);
    case RoomAnswer: {
      const Ptr<ClanFightCopyInstance>& room = answer.ClanFightCopyInstance();
      if (!room) return;
      // An open room accepts only answers with its own instance id; with none open, the answer
      // must be for the player. With room 7 open, an answer about room 9 only refreshes the hall,
      // even if it names the player.
      Ref<DuplicateRoomView> open = FindTeamDungeonScreen<DuplicateRoomView>(RoomScene);
      const bool applies =
          open ? open->Response && open->Response->InstanceId() == room->InstanceId()
               : IsOwnUser(answer.User_id());
      if (!applies) return Repeat(0);
      // This has to come before ApplyRoomAnswer, which accepts a fighting room but does nothing
      // with it.
      if (room->State() == Fighting) return StartFight(room->ClanFightPointResponse());
      ApplyRoomAnswer(answer);
      if (room->State() == Waiting) Repeat(0);
      return;
    }
    case RefillAnswer:
      if (auto view = FindTeamDungeonScreen<DuplicateTeamView>(CopyListScene)) {
        view->Init(answer.ClanFightCopyList(), answer.Times());
      }
      return;
    case AttemptsAnswer:
      // Without this check an answer lacking the count would put the field's default into both
      // displays.
      if (!answer.__isset.times) return;
      ShowAttempts(answer.Times());
      if (auto view = FindTeamDungeonScreen<DuplicateTeamView>(CopyListScene)) {
        view->UpdateCount(answer.Times());
      }
      return;
    default: break;
  }
}

void DuplicateMainView::OnFunction(int code) {
  // The buttons wait for the hall's first answer.
  if (!VTThriftData()) return;
  switch (code) {
    case AwardsCode: return SendCopy(AwardsReq);
    case CopiesCode: return SendCopy(CopiesReq);
    case AttemptsCode: return SendCopy(AttemptsReq);
    default: break;
  }
}

void DuplicateMainView::_OnFunction(int keyEvent) {
  // Closing is handled ahead of OnFunction, whose guard drops codes until an answer has come, so
  // the player can leave the hall before that.
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void DuplicateMainView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DuplicateMainItem>();
  registry.Register<DuplicateMainView>([](engine::ComponentDescriber<DuplicateMainView>& d) {
    ui::DescribeScreen<DuplicateMainView>(d);
    // The timer is given only the name in kPollMethod, so this registration ties that name to
    // TickRequest.
    d.Method(kPollMethod, &DuplicateMainView::TickRequest);
  });
}

}  // namespace vt::clan
