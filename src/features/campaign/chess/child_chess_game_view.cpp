/*
 * Runs the children's board as a loop of requests and answers. Send posts an operation, and
 * _OnInit reads the answer from VTThriftData, picks the step by ReqType, then refreshes points,
 * surplus and health. A move is split in two: its answer waits in moveAnswer while the team walks,
 * then OnArrived hands it to OpenEventDialog, which opens a fight, a dialog or a special event.
 * The event dialog is given a callback that sends SettleEvent, whose answer updates cells, lines
 * and chests. Listeners added in _OnAwake and _OnStart are taken back in _OnDestroy.
 */
#include "features/campaign/chess/child_chess_game_view.h"

#include <functional>
#include <optional>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/board/board_screens.h"
#include "features/campaign/chess/child_chess_game_boss_drop_view.h"
#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_fight_view.h"
#include "features/campaign/chess/child_chess_game_lottery_draw_view.h"
#include "features/campaign/chess/child_chess_game_prop_task_view.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/records.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_MilitaryFlagResponse;
using ui::VTRefDataExtension;
using Answer = Ptr<VTQ_MilitaryFlagResponse>;

// Name, icon and state are copied if the answer set them; otherwise BoardSite keeps its own
// defaults. The three ids are copied without that check.
board::BoardSite SiteOf(const messages::MilitaryFlagInfo& info) {
  board::BoardSite site;
  site.id = info.Military_id();
  if (info.__isset.military_name) site.name = info.Military_name().Str();
  if (info.__isset.military_icon) site.icon = info.Military_icon();
  if (info.__isset.military_state) site.state = info.Military_state();
  site.afterId = info.After_military_id();
  site.leftId = info.Left_military_id();
  return site;
}

// An answer without a cell list gives an empty vector, and null entries are dropped: three entries
// with a null in the middle give two sites, in the answer's order.
std::vector<board::BoardSite> SitesOf(const VTQ_MilitaryFlagResponse& answer) {
  std::vector<board::BoardSite> sites;
  if (!answer.MilitaryFlagLines()) return sites;
  for (const auto& info : answer.MilitaryFlagLines()) {
    if (info) sites.push_back(SiteOf(*info));
  }
  return sites;
}

// The result is optional, and ShowFullState tests it before building lines. The two getters tell
// the shared LinesFrom which ids to read from a blocked-line entry.
std::optional<std::vector<board::BoardLine>> LinesOf(const VTQ_MilitaryFlagResponse& answer) {
  return board::LinesFrom(answer.MilitaryBlockedLines(),
                          &messages::MilitaryFlagBlockedInfo::After_military_id,
                          &messages::MilitaryFlagBlockedInfo::Left_military_id);
}

std::vector<board::BoardBuff> BuffsOf(const VTQ_MilitaryFlagResponse& answer) {
  return board::BuffsFrom(answer.BufferList());
}

std::vector<int32_t> BuffKeysOf(const VTQ_MilitaryFlagResponse& answer) {
  return board::BuffKeysFrom(answer.BufferList());
}

std::vector<board::BoardScoreBox> BoxesOf(const VTQ_MilitaryFlagResponse& answer) {
  return board::ScoreBoxesFrom(answer.MilitaryIntegralList());
}

}  // namespace

// Static and free of board state, so dialog callbacks can send without holding the board. The
// third request argument is fixed at 0: SendMove(12) becomes (1, 12, 0, 0, 0), and
// Send(WholeBoard) is all zeros.
void ChildChessGameView::Send(int8_t operation, int32_t cellId, int32_t goodsId, int32_t integral) {
  net::RequestFactory::SendVTQ_MilitaryFlagRequest(operation, cellId, 0, goodsId, integral);
}

void ChildChessGameView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // Hidden at awake, since no answer has yet told the board which cell the team stands on.
  if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->InvisibleThis();
  app::GameEventManager::Instance()->Register(resources::RewardAniViewer::kClosedEvent,
                                              Bind(this, &ChildChessGameView::CloseRewardView));
}

void ChildChessGameView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // The item to watch is configured in the screen's own element table. _OnDestroy reads the same
    // element to unregister, so the value must not change in between.
    state::PlayerBagMgr::Instance()->Register(this, table->GetElement<int32_t>(PropItemValue),
                                              true);
  }
  // The board asks for its own state, whoever opened it.
  Send(WholeBoard);
}

// Removes a WholeBoard request from the goto before the base class handles it, because _OnStart
// already sends one. A command that carries another operation, such as MoveSite, or another
// request type passes through untouched.
void ChildChessGameView::HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data,
                                       int index, Callback<void()> onFinish) {
  if (cmd && cmd->__isset.request && !cmd->Request().Empty()) {
    net::RequestWrapperPtr ask =
        net::RequestProtocolManager::Instance()->Json2Request(cmd->Request().Str());
    auto board = ask && ask->requestType == static_cast<int16_t>(messages::RequestId::MilitaryFlag)
                     ? PtrCast<messages::VTQ_MilitaryFlagRequest>(ask->request)
                     : nullptr;
    if (board && board->ReqType() == WholeBoard) {
      // A copy: the command belongs to whoever opened the board and may open it again.
      auto rest = PtrCast<data::VTGotoCmd>(protocol::Records::Clone(*cmd));
      // Clearing the set flag is enough to drop the request; the rest of the cloned command still
      // reaches the base class.
      rest->__isset.request = false;
      cmd = rest;
    }
  }
  VTSceneViewer::HandleGotoCmd(std::move(cmd), std::move(data), index, std::move(onFinish));
}

void ChildChessGameView::_OnRevert() {
  VTSceneViewer::_OnRevert();
  // The fight has changed the board: what the screen held before it is out of date.
  Send(WholeBoard);
}

void ChildChessGameView::_OnDestroy() {
  // HasInstance is asked first so that teardown uses a manager only while it exists. The binding
  // repeats the target and method given in _OnAwake, and the base _OnDestroy runs last because
  // RefData is still needed below.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(resources::RewardAniViewer::kClosedEvent,
                                                  Bind(this, &ChildChessGameView::CloseRewardView));
  }
  if (Ref<core::IVTRefData> table = RefData(); table && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, table->GetElement<int32_t>(PropItemValue));
  }
  VTSceneViewer::_OnDestroy();
}

// A closed board is never kept in the screen cache, whatever its row says; the row stays.
void ChildChessGameView::OnUnload() {
  UnloadWithoutCaching();
}

// Handles one answer in two stages: the switch does what belongs to its operation, then the
// optional counters below it are applied whatever the operation was.
void ChildChessGameView::_OnInit() {
  const Answer& answer = VTThriftData();
  if (!answer) return;
  switch (answer->ReqType()) {
    case WholeBoard: ShowFullState(*answer); break;
    case MoveSite:
      _militaryFlagEventInfo = answer->MilitaryFlagEventInfo();
      // Stored before AnswerMove starts the walk, so OnArrived finds it however soon the walk
      // ends. If AnswerMove returns false, it is cleared again and the event, if there is one,
      // opens at once with fightFlag false.
      moveAnswer = answer;
      if (!AnswerMove(answer->Military_id(), kWalkSeconds)) {
        moveAnswer = nullptr;
        if (_militaryFlagEventInfo) OpenEventDialog(answer, false);
      }
      break;
    case UseProp:
      // The cell id decides what the buff list means. With military_id set, the team is put on
      // that cell and the listed buffs are removed; without it, the same list is added.
      if (answer->__isset.military_id) {
        SetAvatar(answer->Military_id());
        if (answer->BufferList()) RemoveBuffs(BuffKeysOf(*answer));
      } else if (answer->BufferList()) {
        AddBuffs(BuffsOf(*answer));
      }
      SetUseProps(*answer);
      break;
    case SettleEvent:
      UpdateSites(SitesOf(*answer));
      UpdateBlockLines(LinesOf(*answer));
      SetTreasureBox(answer->ChestMap());
      if (answer->BufferList()) RemoveBuffs(BuffKeysOf(*answer));
      SetUseProps(*answer);
      break;
    case ClaimScoreBox: UpdateScoreBoxes(BoxesOf(*answer)); break;
    case LotteryChance: OfferLottery(); break;
    case TimeUp: TimeOut(); break;
    default: break;
  }
  // These fields are sent selectively, so an unset one keeps what is shown. An answer that sets
  // militaryHp to 30 but no maximum changes _curHp and leaves _maxHp alone.
  if (answer->__isset.integral) ShowIntegral(answer->Integral(), kIntegralText);
  if (answer->__isset.surplus) ShowSurplus(answer->Surplus(), kSurplusText);
  if (answer->__isset.militaryHp) _curHp = answer->MilitaryHp();
  if (answer->__isset.militaryMaxHp) _maxHp = answer->MilitaryMaxHp();
  if (answer->__isset.militaryAddHp) {
    if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->AddHp(answer->MilitaryAddHp());
  }
  // Comes after both health fields are stored, so a new value is not drawn against an old maximum.
  ShowHp();
}

// Rebuilds the board from nothing. It can run again on the same screen, as _OnRevert asks for the
// whole board once more, so ClearBoard has to come before the Init calls. _questType is kept for
// the prop task key.
void ChildChessGameView::ShowFullState(const VTQ_MilitaryFlagResponse& answer) {
  _questType = answer.QuestType();
  ClearBoard();
  InitChessboard(SitesOf(answer));
  if (auto lines = LinesOf(answer)) InitLogicLinkLine(*lines);
  SetTreasureBox(answer.ChestMap());
  SetPassChessboard(answer.Used_military_ids());
  SetAvatar(answer.Military_id());
  if (answer.BufferList()) InitBuff(BuffsOf(answer));
  SetUseProps(answer);
  SetScoreBox(BoxesOf(answer));
  StartCountDown(answer.CountDown());
}

// Takes the stored answer and clears the member before opening anything, so a second arrival
// without a new move opens nothing.
void ChildChessGameView::OnArrived() {
  Answer answer = moveAnswer;
  moveAnswer = nullptr;
  if (answer) OpenEventDialog(answer, true);
}

// Opens what the team met on its cell, then updates the lines even when there is no event.
// fightFlag is true after a walk and false when AnswerMove refused one; it affects boss events
// alone.
void ChildChessGameView::OpenEventDialog(const Answer& answer, bool fightFlag) {
  const Ptr<messages::MilitaryFlagEventInfo> event = answer->MilitaryFlagEventInfo();
  if (event) {
    switch (event->Military_type()) {
      case board::BossEvent: {
        if (fightFlag) MarkMoveTarget();
        const auto bosses = answer->MilitaryBossList();
        // Without a first boss no fight opens, but this break leaves just the switch, so the lines
        // below are still updated.
        if (!bosses || bosses.Empty() || !bosses[0]) break;
        board::OpenBossFight<ChildChessGameFightView>(*this, FightScene, event, bosses[0]);
        break;
      }
      case board::DialogEvent:
      case board::OtherDialogEvent: OpenEvent(EventScene, event->Military_type(), true); break;
      case board::SpecialEvent: TriggerSpecialEvent(answer); break;
      default: break;
    }
  }
  UpdateBlockLines(LinesOf(*answer));
}

// The caller must have checked that the answer has an event, since it is dereferenced here at
// once. Rules outside the three cases do nothing.
void ChildChessGameView::TriggerSpecialEvent(const Answer& answer) {
  switch (answer->MilitaryFlagEventInfo()->Rule_type()) {
    case board::TransferRule:
      // Only starts the transfer; the team is put on its new cell by OnTransfer, which is
      // registered by name in Describe.
      if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->TransferPos();
      return;
    case board::LinesRule:
      UpdateBlockLines(LinesOf(*answer));
      OpenEvent(DetailScene, board::BoardEventView::kFirstButtonsCode, false);
      return;
    case board::BuffsRule:
      if (answer->BufferList()) AddBuffs(BuffsOf(*answer));
      return;
    default: return;
  }
}

// moveAnswer was already cleared in OnArrived, so the cell comes from the answer the screen holds
// now. The detail dialog opens even if there is none.
void ChildChessGameView::OnTransfer() {
  if (const Answer& answer = VTThriftData()) SetAvatar(answer->Military_id());
  OpenEvent(DetailScene, board::BoardEventView::kFirstButtonsCode, false);
}

// The dialog shows the event stored by the last MoveSite answer. With settleOnClose it gets a
// callback that sends SettleEvent; otherwise it gets an empty one, as for the detail scene.
void ChildChessGameView::OpenEvent(int32_t sceneId, int32_t buttonCode, bool settleOnClose) {
  board::OpenEventDialog<ChildChessGameEventView>(
      *this, sceneId, _militaryFlagEventInfo, buttonCode,
      settleOnClose ? std::function<void()>([] { Send(SettleEvent); }) : nullptr);
}

// A missing prop list means no change, so the row stays as it was. Otherwise the shared list
// helper binds each prop through Init, and the second callback lays the row out again.
void ChildChessGameView::SetUseProps(const VTQ_MilitaryFlagResponse& answer) {
  if (!answer.ReserveResource()) return;
  VTRefDataExtension::UpdateListRef<ChildChessGameMedicamentItem,
                                    Ptr<messages::VTQ_ResourceResponse>>(
      *this, PropList, PropTemplate, childChessGameMedicamentItems, answer.ReserveResource(),
      [](ChildChessGameMedicamentItem& cell, const Ptr<messages::VTQ_ResourceResponse>& prop) {
        cell.Init(prop);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, PropList, true, true);
        }
      });
}

// The request is handed to OpenThenSend as a callback instead of being sent here. It captures the
// operation by value, so it doesn't depend on this call's locals.
void ChildChessGameView::OpenSubView(int32_t sceneId, Operation operation) {
  board::OpenThenSend(*this, sceneId, [operation] { Send(operation); });
}

void ChildChessGameView::_OnFunction(int keyEvent) {
  // Keys are ignored until an answer has arrived; before that _questType would still be 0 for the
  // prop tasks.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case TeamKey: return OpenSubView(ChildChessGameTeamView::kSceneId, ShowTeam);
    case BossDropKey: return OpenSubView(ChildChessGameBossDropView::kSceneId, ShowBossDrops);
    case LotteryKey: return OpenSubView(ChildChessGameLotteryDrawView::kSceneId, OpenLottery);
    case PropTaskKey:
      return board::OpenPropTasks(*this, ChildChessGamePropTaskView::kSceneId, _questType);
    default: return;
  }
}

// Runs when the reward window reports that it closed. LotteryKey is the key that _OnFunction turns
// into the lottery screen.
Ptr<app::OutEventParam> ChildChessGameView::CloseRewardView(const Ptr<app::InputEventParam>&) {
  ReopenOfferedLottery(LotteryKey);
  return nullptr;
}

void ChildChessGameView::UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                                          const Ptr<messages::VTQ_BagResponse>& item) {
  (void)instanceId;
  UpdatePackageNum(itemNum, itemId, item);
}

void ChildChessGameView::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                          const Ptr<messages::VTQ_BagResponse>&) {
  ShowPropCount(itemId, itemNum, PropCountLabel, kPropCountText);
}

// A prop cell. ------------------------------------------------------------------------------

void ChildChessGameMedicamentItem::Init(const Ptr<messages::VTQ_ResourceResponse>& prop) {
  // Stored before the early returns so the newest prop wins. If Init(A) starts the load and
  // Init(B) comes before it ends, B returns at the loading check, and the callback then shows B
  // from this member.
  record = prop;
  if (_item) return _item->SetData(prop);
  Ref<core::IVTRefData> table = RefData();
  if (!table || loading || !table->Exist(CellMount)) return;
  loading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        // Reset before the null check, so after a failed load the next Init can try again.
        loading = false;
        if (!cell) return;
        _item = cell;
        cell->SetMode(ui::ItemCellView::Mode::Package);
        // The cell's own tap offers the prop, as the row's does.
        cell->SetClickEvent(Bind(this, [this](Ref<ui::ItemCellView>) { _OnFunction(0); }));
        cell->SetData(record);
      }));
}

void ChildChessGameMedicamentItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  // A tap does nothing until the item view has loaded and a prop is bound.
  if (!_item || !record || !screens) return;
  // The prop is captured at the tap, so a later Init of this row doesn't change what the dialog
  // offers. The use callback holds no reference to the row and is set before the dialog's Init.
  screens->LoadAsync(
      ui::UseItemView::kSceneId, Bind(this, [prop = record](Ref<ui::IVTSceneViewer> opened) {
        Ref<engine::SceneObject> object = opened ? opened->GetSceneObject() : nullptr;
        auto dialog = object ? object->GetComponent<ui::UseItemView>() : nullptr;
        if (!dialog) return;
        dialog->OnUseCallBack = Unbound<void(int32_t)>(
            [](int32_t goodsId) { ChildChessGameView::Send(kUseProp, 0, goodsId); });
        dialog->Init(prop);
      }));
}

void ChildChessGameView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGamePositionItem>();
  registry.Register<ChildChessGameAvatar>();
  registry.Register<ChildChessGameScoreBoxItem>();
  registry.Register<ChildChessGameBuffItem>();
  registry.Register<ChildChessGameMedicamentItem>();
  registry.Register<ChildChessGameView>([](engine::ComponentDescriber<ChildChessGameView>& d) {
    ui::DescribeScreen(d);
    // Registered under its name so that a template can call it when the transfer ends.
    d.Method("OnTransfer", &ChildChessGameView::OnTransfer);
  });
}

}  // namespace vt::campaign
