/*
 * Runs the capture event's map. Replies of one type reach _OnInit, which applies the general
 * states, acts on the request type and then refreshes the totals. A move is sent by SendMove, its
 * reply is held in moveAnswer during the walk, and OnArrived opens the event found there. The
 * event's other screens read the map through a link registered as a service in _OnAwake and
 * withdrawn in _OnDestroy.
 */
#include "features/campaign/capture/capture_meng_huo_view.h"

#include <functional>
#include <vector>

#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/board/board_screens.h"
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"
#include "features/campaign/capture/capture_meng_huo_event_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_task_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_rank_view.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "net/request_factory.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::campaign {
namespace {

using messages::VTQ_CaptureMengHuoResponse;
using Answer = Ptr<VTQ_CaptureMengHuoResponse>;

// The request has one shape for all operations; the arguments an operation does not use go out as
// 0 or null.
void Send(int8_t operation, int32_t siteId = 0, int32_t integral = 0) {
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(operation, siteId, 0, 0, integral, nullptr, 0);
}

// The name, icon and state are copied only when the server set them and otherwise keep the
// defaults of BoardSite. The id and both neighbour ids are copied regardless.
board::BoardSite SiteOf(const messages::CaptureMengHuoInfo& info) {
  board::BoardSite site;
  site.id = info.Capture_id();
  if (info.__isset.capture_name) site.name = info.Capture_name().Str();
  if (info.__isset.capture_icon) site.icon = info.Capture_icon();
  if (info.__isset.capture_state) site.state = info.Capture_state();
  site.afterId = info.After_capture_id();
  site.leftId = info.Left_capture_id();
  return site;
}

std::vector<board::BoardSite> SitesOf(const VTQ_CaptureMengHuoResponse& answer) {
  std::vector<board::BoardSite> sites;
  if (!answer.CaptureMengHuoLines()) return sites;
  for (const auto& info : answer.CaptureMengHuoLines()) {
    if (info) sites.push_back(SiteOf(*info));
  }
  return sites;
}

// The result is optional: ShowFullState draws no lines when it holds nothing.
std::optional<std::vector<board::BoardLine>> LinesOf(const VTQ_CaptureMengHuoResponse& answer) {
  return board::LinesFrom(answer.CaptureBlockedLines(),
                          &messages::CaptureMengHuoBlockedInfo::After_capture_id,
                          &messages::CaptureMengHuoBlockedInfo::Left_capture_id);
}

std::vector<board::BoardBuff> BuffsOf(const VTQ_CaptureMengHuoResponse& answer) {
  return board::BuffsFrom(answer.BufferList());
}

std::vector<int32_t> BuffKeysOf(const VTQ_CaptureMengHuoResponse& answer) {
  return board::BuffKeysFrom(answer.BufferList());
}

std::vector<board::BoardScoreBox> BoxesOf(const VTQ_CaptureMengHuoResponse& answer) {
  return board::ScoreBoxesFrom(answer.CaptureIntegralList());
}

// The map's service for the event's other screens, standing for the map while it is open.
class CaptureMengHuoParentLink final : public core::IService, public ICaptureMengHuoParent {
 public:
  // With map_ null the numbers answer 0, the lookups null or false, and updates are dropped, so a
  // screen that still holds the link gets an answer.
  explicit CaptureMengHuoParentLink(Ref<CaptureMengHuoView> map) : map_(std::move(map)) {}

  int32_t CurSite() const override { return map_ ? map_->CurSite() : 0; }
  int32_t CanEditorMaxTroop() const override { return map_ ? map_->CanEditorMaxTroop() : 0; }
  Ptr<messages::CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(
      int32_t generalId) const override {
    return map_ ? map_->GetAttributesByGeneralId(generalId) : nullptr;
  }
  bool CheckCanUseGeneral(int32_t generalId) const override {
    return map_ && map_->CheckCanUseGeneral(generalId);
  }
  void UpdateAttributesValue(
      const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& generalMap) override {
    if (map_) map_->UpdateAttributesValue(generalMap);
  }

 private:
  Ref<CaptureMengHuoView> map_;
};

}  // namespace

void CaptureMengHuoView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->InvisibleThis();
  app::GameEventManager::Instance()->Register(resources::RewardAniViewer::kClosedEvent,
                                              Bind(this, &CaptureMengHuoView::CloseRewardView));
  auto link = MakePtr<CaptureMengHuoParentLink>(Ref<CaptureMengHuoView>(this));
  // Kept so that _OnDestroy can tell this map's registration from that of another map.
  parentLink = link;
  core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(link);
}

void CaptureMengHuoView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // The item id is read from the scene's table, and _OnDestroy reads the same element to
    // unregister.
    state::PlayerBagMgr::Instance()->Register(this, table->GetElement<int32_t>(PropItemValue),
                                              true);
  }
}

void CaptureMengHuoView::_OnDestroy() {
  // Each singleton is used here only if it still exists, so that closing the map does not bring
  // one into being.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(resources::RewardAniViewer::kClosedEvent,
                                                  Bind(this, &CaptureMengHuoView::CloseRewardView));
  }
  if (Ref<core::IVTRefData> table = RefData(); table && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, table->GetElement<int32_t>(PropItemValue));
  }
  // Another map opened since keeps its own registration.
  if (core::VTServices::HasInstance()) {
    Ptr<ICaptureMengHuoParent> registered =
        core::VTServices::Instance()->GetService<ICaptureMengHuoParent>();
    // If map B registered its link before map A is destroyed, the slot holds B's link, the
    // comparison fails and B stays registered.
    if (registered && PtrCast<core::IService>(registered) == parentLink) {
      core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent, CaptureMengHuoParentLink>(
          nullptr);
    }
  }
  parentLink = nullptr;
  VTSceneViewer::_OnDestroy();
}

// A closed map is never kept in the screen cache, whatever its row says; the row stays as it is.
void CaptureMengHuoView::OnUnload() {
  UnloadWithoutCaching();
}

void CaptureMengHuoView::_OnInit() {
  const Answer& answer = VTThriftData();
  if (!answer) return;
  // A reply without the field leaves the earlier limit in force.
  if (answer->__isset.battleMaxSize) canEditorMaxTroop = answer->BattleMaxSize();
  // Comes before the switch, so that whatever a case opens or draws finds the new general states.
  UpdateAttributesValue(answer->GeneralMap());
  switch (answer->ReqType()) {
    case FullState: ShowFullState(*answer); break;
    case WalkSite: {
      _captureMengHuoEventInfo = answer->CaptureMengHuoEventInfo();
      // Set before AnswerMove starts the walk, so that OnArrived finds the reply to open.
      moveAnswer = answer;
      // A false result means no walk takes place. The event is then opened at once, without
      // marking the move target, and the held reply is dropped so that no later arrival opens it
      // again.
      if (!AnswerMove(answer->Capture_id(), kWalkSeconds)) {
        if (_captureMengHuoEventInfo) OpenEventDialog(answer, false);
        moveAnswer = nullptr;
      }
      break;
    }
    case AvatarAndBuffs:
      // The site id decides what the buffs mean: with one the avatar is set there and the listed
      // buffs are removed, without one they are added.
      if (answer->__isset.capture_id) {
        SetAvatar(answer->Capture_id());
        if (answer->BufferList()) RemoveBuffs(BuffKeysOf(*answer));
      } else if (answer->BufferList()) {
        AddBuffs(BuffsOf(*answer));
      }
      break;
    // Changes the sites and lines named in the reply on the board as it stands; the full rebuild
    // belongs to ShowFullState.
    case ConfirmEvent:
      UpdateSites(SitesOf(*answer));
      UpdateBlockLines(LinesOf(*answer));
      SetTreasureBox(answer->ChestMap());
      if (answer->BufferList()) RemoveBuffs(BuffKeysOf(*answer));
      break;
    case ClaimScoreBox: UpdateScoreBoxes(BoxesOf(*answer)); break;
    case LotteryAvailable: OfferLottery(); break;
    case SitesReset: ResetSites(answer->Used_capture_ids()); break;
    case EventOver: TimeOut(); break;
    default: break;
  }
  // These fields can come with any operation, so they are read after the switch, each only if the
  // server set it.
  if (answer->__isset.integral) ShowIntegral(answer->Integral(), kIntegralText);
  if (answer->__isset.surplus) ShowSurplus(answer->Surplus(), kSurplusText);
  if (answer->__isset.captureAddHp) {
    if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->AddHp(answer->CaptureAddHp());
  }
  // Runs for every reply, as the general states taken in above may have changed.
  ShowHp();
}

// Rebuilds the whole board from one reply. The old board is cleared first, and the sites are laid
// out before the lines, passed sites and avatar, which refer to them by id.
void CaptureMengHuoView::ShowFullState(const VTQ_CaptureMengHuoResponse& answer) {
  _questType = answer.QuestType();
  ClearBoard();
  InitChessboard(SitesOf(answer));
  if (auto lines = LinesOf(answer)) InitLogicLinkLine(*lines);
  SetTreasureBox(answer.ChestMap());
  SetPassChessboard(answer.Used_capture_ids());
  SetAvatar(answer.Capture_id());
  if (answer.BufferList()) InitBuff(BuffsOf(answer));
  SetScoreBox(BoxesOf(answer));
  StartCountDown(answer.CountDown());
}

void CaptureMengHuoView::SendMove(int32_t siteId) {
  // Only the request goes out here; the reply comes back to the WalkSite case of _OnInit.
  Send(WalkSite, siteId);
}

void CaptureMengHuoView::SendClaim(int32_t integral) {
  Send(ClaimScoreBox, 0, integral);
}

void CaptureMengHuoView::OnArrived() {
  Answer answer = moveAnswer;
  // Cleared before the dialog opens, so a second arrival does nothing; the local copy keeps the
  // reply alive meanwhile.
  moveAnswer = nullptr;
  if (answer) OpenEventDialog(answer, true);
}

// Chooses the screen by the event's type. The flag is true after a walk and false when the event
// opens without one; it matters only for a boss, whose site is then marked.
void CaptureMengHuoView::OpenEventDialog(const Answer& answer, bool addFightFlag) {
  const Ptr<messages::CaptureMengHuoEventInfo> event = answer->CaptureMengHuoEventInfo();
  if (event) {
    switch (event->Capture_type()) {
      case board::BossEvent: {
        if (addFightFlag) MarkMoveTarget();
        const auto bosses = answer->CaptureBossList();
        // With no boss in the reply no fight opens, but the break still leads to the line update
        // below.
        if (!bosses || bosses.Empty() || !bosses[0]) break;
        board::OpenBossFight<CaptureMengHuoFightView>(*this, FightScene, event, bosses[0]);
        break;
      }
      case board::DialogEvent:
      // The event's type doubles as the button code. Closing this dialog sends ConfirmEvent,
      // unlike the detail scenes of special events.
      case board::OtherDialogEvent: OpenDetail(DialogScene, event->Capture_type(), true); break;
      case board::SpecialEvent: TriggerSpecialEvent(answer); break;
      default: break;
    }
  }
  // Reached for every type and also without an event, because the cases break and do not return.
  UpdateBlockLines(LinesOf(*answer));
}

// Called with an event present, so it is not tested again. Transfers and line changes take effect
// on the board before their detail scene opens; a buff event opens none.
void CaptureMengHuoView::TriggerSpecialEvent(const Answer& answer) {
  const Ptr<messages::CaptureMengHuoEventInfo> event = answer->CaptureMengHuoEventInfo();
  switch (event->Rule_type()) {
    case board::TransferRule:
      if (Ref<board::BoardAvatar> avatar = Avatar()) avatar->TransferPos();
      SetAvatar(answer->Capture_id());
      OpenDetail(DetailScene, board::BoardEventView::kFirstButtonsCode, false);
      return;
    case board::LinesRule:
      UpdateBlockLines(LinesOf(*answer));
      OpenDetail(DetailScene, board::BoardEventView::kFirstButtonsCode, false);
      return;
    case board::BuffsRule:
      if (answer->BufferList()) AddBuffs(BuffsOf(*answer));
      return;
    default: return;
  }
}

void CaptureMengHuoView::OpenDetail(int32_t sceneId, int32_t buttonCode, bool confirmOnClose) {
  // The dialog shows the event stored by the WalkSite case, so that has to be set first. A null
  // callback means closing the dialog sends nothing.
  board::OpenEventDialog<CaptureMengHuoEventView>(
      *this, sceneId, _captureMengHuoEventInfo, buttonCode,
      confirmOnClose ? std::function<void()>([] { Send(ConfirmEvent); }) : nullptr);
}

void CaptureMengHuoView::OpenSubView(int32_t sceneId, Operation operation) {
  // The operation is captured by value, so the callback stays valid after this function has
  // returned.
  board::OpenThenSend(*this, sceneId, [operation] { Send(operation); });
}

void CaptureMengHuoView::_OnFunction(int keyEvent) {
  // Before the first reply the keys do nothing; _questType, needed for the prop tasks, also comes
  // from a reply.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case TeamKey: return OpenSubView(CaptureMengHuoTeamView::kSceneId, ListTroops);
    case BossDropKey: return OpenSubView(CaptureMengHuoBossDropView::kSceneId, ListBosses);
    case LotteryKey: return OpenSubView(CaptureMengHuoLotteryDrawView::kSceneId, OpenLottery);
    case WarReportKey: return OpenSubView(CaptureMengHuoWarReport::kSceneId, ListWarReport);
    case MedicamentKey: return OpenSubView(CaptureMengHuoPropView::kSceneId, ListMedicaments);
    case RankKey: return OpenSubView(CaptureMengHuoRankView::kSceneId, ListRanking);
    // The prop tasks are opened with the quest type and have no capture operation of their own to
    // send here.
    case PropTaskKey:
      return board::OpenPropTasks(*this, CaptureMengHuoPropTaskView::kSceneId, _questType);
    default: return;
  }
}

// Bound to the reward animation's closed event, so an offered lottery can open once the rewards
// are out of the way. LotteryKey is the key that _OnFunction maps to the lottery scene.
Ptr<app::OutEventParam> CaptureMengHuoView::CloseRewardView(const Ptr<app::InputEventParam>&) {
  ReopenOfferedLottery(LotteryKey);
  return nullptr;
}

// Null covers both no states yet and an unknown general. CheckCanUseGeneral and the troop editor
// treat that as unable to fight.
Ptr<messages::CaptureMengHuoGeneralInfo> CaptureMengHuoView::GetAttributesByGeneralId(
    int32_t generalId) const {
  if (!_generalAttributes) return nullptr;
  const Ptr<messages::CaptureMengHuoGeneralInfo>* found = _generalAttributes.Find(generalId);
  return found ? *found : nullptr;
}

bool CaptureMengHuoView::CheckCanUseGeneral(int32_t generalId) const {
  Ptr<messages::CaptureMengHuoGeneralInfo> general = GetAttributesByGeneralId(generalId);
  return general && general->Hp() > 0;
}

// True as soon as one known general has health left; with no states received it is false.
bool CaptureMengHuoView::CheckCanUseGeneral() const {
  if (!_generalAttributes) return false;
  for (const auto& [generalId, general] : _generalAttributes) {
    if (general && general->Hp() > 0) return true;
  }
  return false;
}

// Shared by this map's own replies and, through the link, by the event's other screens, so all of
// them feed the one table that GetAttributesByGeneralId reads.
void CaptureMengHuoView::UpdateAttributesValue(
    const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& generalMap) {
  MergeGeneralStates(_generalAttributes, generalMap);
}

void CaptureMengHuoView::UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                                          const Ptr<messages::VTQ_BagResponse>& item) {
  (void)instanceId;
  // The count is shown by item id, so the instance id is dropped and both overloads end in the
  // same place.
  UpdatePackageNum(itemNum, itemId, item);
}

void CaptureMengHuoView::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                          const Ptr<messages::VTQ_BagResponse>&) {
  ShowPropCount(itemId, itemNum, PropCountLabel, 0);
}

void CaptureMengHuoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoPositionItem>();
  registry.Register<CaptureMengHuoAvatar>();
  registry.Register<CaptureMengHuoScoreBoxItem>();
  registry.Register<CaptureMengHuoBuffItem>();
  registry.Register<CaptureMengHuoView>(ui::DescribeScreen<CaptureMengHuoView>);
}

}  // namespace vt::campaign
