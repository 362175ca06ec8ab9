/*
 * Shows the anecdote chapters as rows of cards and turns key presses on them into requests, either
 * in one plain list or in a screen that switches between a normal and a senior list. Answers
 * arrive in each screen's _OnInit, which picks the work by RespType: fill the cards, pass
 * checkpoints on to the opened pass screen, or update only the count. A card knows its screen
 * through ReqCode and callbacks, and it reports a newly opened pass screen so that the list can
 * keep it in passView. That report must come before the checkpoints are requested, because their
 * answer is delivered through passView. In the two-list screen currentType decides which panel,
 * cards and template an answer goes to, so it is set before the chapters are requested.
 */
#include "features/pve/anecdote/anecdote_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/customs_pass/anecdote_customs_pass_queue_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/fight/pve_fight.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "net/request_factory.h"
#include "protocol/session/ranking.h"
#include "resources/guide/help_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChimenInfo;
using messages::TopPlayerResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The checkpoint state that UpdatePasses counts as passed; any other value keeps the chapter from
// being reported as fully passed.
constexpr int8_t kPassedCheckpoint = 2;

void SetShown(core::IVTRefData& table, int id, bool shown) {
  VTRefDataBaseExtension::SetVisible(table, id, shown);
}

std::string Dict(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

// Scrolls the row of `panel` from its start so that `card` stands whole at its left edge, with
// the margin the first card has there; the row's end never comes in past its right edge.
void ShowCardAtLeft(core::IVTRefData& table, int panel, int list, engine::Transform& card) {
  Ref<ui::UIPanel> clip = table.GetEngineElement<ui::UIPanel>(panel);
  Ref<engine::SceneObject> row = table.GetEngineElementSceneObject(list);
  if (!clip || !row) return;
  engine::Transform& at = clip->GetTransform();
  // Both bounds are measured relative to the panel, so they can be compared directly with its clip
  // region. Example: a view centred on 0 and 600 wide has its left edge at -300; a row from -290
  // to 800 gives a margin of 10; a card starting at 400 asks for 390.
  const ui::Bounds all = ui::PralMath::CalculateRelativeWidgetBounds(&at, &row->GetTransform());
  const ui::Bounds one = ui::PralMath::CalculateRelativeWidgetBounds(&at, &card);
  const glm::vec4 view = clip->finalClipRegion();
  const float left = view.x - view.z * 0.5f;
  // The margin is only right while the row stands at its start. Once the row is scrolled past the
  // left edge the difference turns negative and is cut to 0, so callers reset the scroll first.
  const float margin = std::max(0.0f, all.min().x - left);
  float wantedLeft = one.min().x - margin;
  // The first limit keeps the row's end at the right edge less the margin: in the example 800 + 10
  // - 600 = 210 replaces 390, and the panel moves left by 210 + 300 = 510. The limit to the left
  // edge comes second so that it wins for a row shorter than the view: a row ending at 100 gives
  // -490, which is raised to -300, and nothing moves.
  wantedLeft = std::min(wantedLeft, all.max().x + margin - view.z);
  wantedLeft = std::max(wantedLeft, left);
  glm::vec3 position(at.LocalPosition());
  position.x -= wantedLeft - left;
  VTRefDataExtension::MovePanelTo(table, panel, position, true);
}

}  // namespace

// The one way requests leave this code. The medal type travels as the plain number of an
// AnecdoteType.
void SendAnecdote(int16_t reqCode, AnecdoteReq reqType, int32_t chimenId, int32_t id,
                  int32_t medalType) {
  net::RequestFactory::SendVTQ_ChimenRequest(reqCode, reqType, chimenId, id, medalType);
}

// The count reads as its label, a colon and the number.
void ShowAnecdoteCount(core::IVTRefData& table, int32_t count) {
  VTRefDataExtension::SetText(table, AnecdoteView::CountLabel,
                              Format("{0}:{1}", Dict(AnecdoteView::kCountText), count));
}

// A card. ----------------------------------------------------------------------------------------

void AnecdoteItem::Init(const Ptr<ChimenInfo>& chapter) {
  // Stored before the checks, so a null chapter still replaces the old one; OnFunction then
  // ignores the card's keys, while its labels and State stay as they were.
  Response = chapter;
  Ref<core::IVTRefData> table = RefData();
  if (!chapter || !table) return;
  State = chapter->State();
  // Init runs again on the same card when a fight or claim answer updates it. The state switch
  // below only turns these marks on, so they have to be hidden first.
  SetShown(*table, RewardMark, false);
  SetShown(*table, OpenMark, false);
  // Fields the answer did not set are skipped, so an update that carries only part of a chapter
  // keeps the name, pictures and description already shown.
  const auto& set = chapter->__isset;
  if (set.name) VTRefDataExtension::SetText(*table, NameLabel, chapter->Name().Str());
  if (set.image) VTRefDataExtension::SetTexture(*table, Picture, chapter->Image());
  if (set.bgImage) VTRefDataExtension::SetTexture(*table, Background, chapter->BgImage());
  if (set.desc) VTRefDataExtension::SetText(*table, DescLabel, chapter->Desc().Str());
  const std::string unlock = chapter->UnlockDesc().Str();
  // The unlock text doubles as a signal: when it equals kCompleted it is never shown as text, and
  // instead forces the finished look at the end of this method.
  const bool completed = unlock == kCompleted;
  VTRefDataExtension::SetText(*table, UnlockLabel, unlock);
  SetShown(*table, UnlockLabel, !unlock.empty() && !completed);
  // Without a state the button, the elite parts and the finished label keep their earlier look,
  // and the completed case at the end is not reached either.
  if (!set.state) return;

  const bool passed = State == Passed;
  // Elite progress only counts once the chapter is passed. Passed with 2 of 5 shows the elite part
  // and "2/5"; with 5 of 5, or with a maximum of 0, the comparison fails and the finished text
  // appears instead.
  const bool eliteOpen = passed && chapter->Elite_progress() < chapter->Elite_max_progress();
  SetShown(*table, PassedPart, passed);
  SetShown(*table, ElitePart, eliteOpen);
  VTRefDataExtension::SetText(
      *table, EliteLabel,
      Format("{0}/{1}", chapter->Elite_progress(), chapter->Elite_max_progress()));
  SetShown(*table, EliteLabel, eliteOpen);
  const bool finished = passed && !eliteOpen;
  VTRefDataExtension::SetText(*table, FinishedLabel, finished ? Dict(kFinishedText) : "");
  SetShown(*table, FinishedLabel, finished);

  switch (State) {
    case Locked:
      VTRefDataExtension::SetButtonState(*table, MainButton, VTUITriggerState::ShowButDisable);
      break;
    case Open:
      VTRefDataExtension::SetButtonState(*table, MainButton, VTUITriggerState::Normal);
      SetShown(*table, OpenMark, true);
      break;
    default:
      // Every other state starts with the main button hidden; only a direct fight and the senior
      // entry bring it back, each with its own text. A passed chapter therefore ends up without
      // it.
      SetShown(*table, MainButton, false);
      if (State == RewardWaiting) {
        SetShown(*table, RewardMark, true);
      } else if (State == DirectFight) {
        VTRefDataExtension::SetButtonText(*table, MainButton, Dict(kFightText));
        SetShown(*table, RewardMark, true);
        SetShown(*table, MainButton, true);
        VTRefDataExtension::SetFunctionId(*table, MainButton, kFightGuide);
        // A non-empty unlock text means the fight is not available yet, so the button is shown but
        // disabled beside that text.
        VTRefDataExtension::SetButtonState(
            *table, MainButton,
            unlock.empty() ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
      } else if (State == Senior) {
        // A list too short for the senior entry keeps the button's own text.
        protocol::String text = app::ConstDict::Instance()->GetStringListValue(kSeniorTexts, 1);
        if (text && !text.Str().empty())
          VTRefDataExtension::SetButtonText(*table, MainButton, text.Str());
        SetShown(*table, MainButton, true);
      }
  }
  // Must stay after the switch, since it hides a button that the direct fight or senior case may
  // just have shown.
  if (completed) {
    SetShown(*table, MainButton, false);
    SetShown(*table, PassedPart, false);
    SetShown(*table, ElitePart, false);
    VTRefDataExtension::SetText(*table, FinishedLabel, Dict(kFinishedText));
    SetShown(*table, FinishedLabel, true);
  }
}

// Reads Response without a check, so it may only be called once OnFunction has found one. The
// elite key selects the elite chapter's id; any other code selects the chapter's own.
int32_t AnecdoteItem::PassKey(int code) const {
  return code == EliteKey ? Response->Elite_id() : Response->ChimenId();
}

void AnecdoteItem::OnFunction(int code) {
  if (!Response) return;
  const int32_t type = static_cast<int32_t>(CurrentType);
  switch (code) {
    case EnterKey:
    case EliteKey: return Enter(code);
    case SweepKey: return SendAnecdote(ReqCode, SweepReq, Response->ChimenId(), 0, type);
    case ClaimKey:
      // The same key claims a waiting reward or, in any other state, only opens a preview of the
      // reward items.
      if (Response->State() == RewardWaiting)
        return SendAnecdote(ReqCode, ClaimReq, Response->ChimenId());
      return ui::AwardReview::Review(Response->ItemResources(), "");
    default: return;
  }
}

void AnecdoteItem::Enter(int code) {
  // Taken into locals because the callbacks below run later and capture these values instead of
  // the card, which may be gone or hold another chapter by then.
  const int16_t reqCode = ReqCode;
  const int32_t passKey = PassKey(code);
  const int32_t type = static_cast<int32_t>(CurrentType);
  // The request code tells which screen the card belongs to. Only cards of the two-list screen
  // treat waiting rewards, direct fights and the senior entry specially; for the others each of
  // those states goes on to load the pass screen.
  const bool medal = reqCode == AnecdoteSeniorListView::REQCODE;
  if (medal && Response->State() == RewardWaiting) return SendAnecdote(reqCode, ClaimReq);
  if (medal && Response->State() == DirectFight) {
    PveFightSettings fight;
    fight.embattleType = static_cast<int32_t>(PveFightKind::SeniorChapter);
    // The fight request is not sent here but when the fight setup calls onSend.
    fight.onSend =
        Unbound<void()>([reqCode, passKey] { SendAnecdote(reqCode, FightReq, passKey); });
    return OpenPveFight(std::move(fight));
  }
  if (medal && Response->State() == Senior) {
    // The callback switches the list's currentType and panels to senior before the request goes
    // out, so that the chapters in the answer land in the senior list.
    if (OnEnterPass) OnEnterPass(AnecdoteType::AnecdoteSenior);
    return SendAnecdote(reqCode, ChaptersReq, 0, 0,
                        static_cast<int32_t>(AnecdoteType::AnecdoteSenior));
  }
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  const std::string title = Response->Name().Str();
  screens->LoadAsync(
      medal ? AnecdoteCustomsPassQueueView::kSceneId : AnecdoteCustomsPassView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([reqCode, passKey, type, medal, title,
                                              onOpen = OnPassOpen](Ref<ui::IVTSceneViewer> pass) {
        // A screen that failed to load sends no request. Otherwise the list is told of the screen
        // first, then the screen gets its ReqCode and title, and only then are checkpoints
        // requested, so the answer finds everything in place.
        if (!pass) return;
        if (onOpen) onOpen(pass);
        if (Ref<AnecdoteCustomsPassQueueView> senior =
                RefCast<AnecdoteCustomsPassQueueView>(pass)) {
          senior->ReqCode = reqCode;
          senior->SetTitle(title);
        } else if (Ref<AnecdoteCustomsPassView> plain = RefCast<AnecdoteCustomsPassView>(pass)) {
          plain->ReqCode = reqCode;
          plain->SetTitle(title);
        }
        // The plain screen's request always carries 0 as its type; only the two-list screen tells
        // normal from senior.
        SendAnecdote(reqCode, CheckpointsReq, passKey, 0, medal ? type : 0);
      }));
}

void AnecdoteItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteItem>();
}

// The one-list chapters. -------------------------------------------------------------------------

void AnecdoteView::_OnInit() {
  const Ptr<messages::VTQ_ChimenResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  switch (reply->RespType()) {
    case ChaptersReq:
      FillDrops(*reply);
      ShowAnecdoteCount(*table, reply->SweepNum());
      return FillChapters(*reply);
    case CheckpointsReq: return ShowPasses(*reply);
    case SweepReq:
    case CountReq: return ShowAnecdoteCount(*table, reply->SweepNum());
    case FightReq:
      // A fight answer may carry changed chapters, changed checkpoints or both. Chapters are
      // matched to existing cards by ChimenId and redrawn in place; one without a card is ignored.
      if (reply->ChimenInfoList()) {
        for (const Ptr<ChimenInfo>& chapter : reply->ChimenInfoList()) {
          for (const Ref<AnecdoteItem>& card : items) {
            if (chapter && card && card->Response &&
                card->Response->ChimenId() == chapter->ChimenId())
              card->Init(chapter);
          }
        }
      }
      return UpdatePasses(*reply);
    default: return;
  }
}

void AnecdoteView::ShowPasses(const messages::VTQ_ChimenResponse& reply) {
  Ref<AnecdoteCustomsPassView> pass = passView;
  // Empty when no pass screen has been reported or the reported one was of another kind; the
  // answer is then dropped.
  if (!pass) return;
  pass->SetBackGroundImge(reply.ChimenCheckpointBgImage());
  pass->SetTip(reply.ChimenCheckpointDesc().Str());
  pass->Init(reply.ChimenCheckpointInfoList());
}

void AnecdoteView::UpdatePasses(const messages::VTQ_ChimenResponse& reply) {
  const auto& checkpoints = reply.ChimenCheckpointInfoList();
  Ref<AnecdoteCustomsPassView> pass = passView;
  if (!checkpoints || !pass) return;
  // One null entry or one state other than 2 is enough to clear this: states 2, 2, 1 give false. A
  // list without entries would leave it true.
  bool allPassed = true;
  for (const Ptr<messages::ChimenCheckpointInfo>& checkpoint : checkpoints) {
    if (!checkpoint || checkpoint->State() != kPassedCheckpoint) allPassed = false;
  }
  pass->UpdateData(checkpoints, allPassed);
}

void AnecdoteView::FillDrops(const messages::VTQ_ChimenResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The list update takes a single value per cell, so the map is split into two lists kept in the
  // same order. A map of 3 to 71 and 5 to 80 gives kinds 3, 5 and sprites 71, 80, and the first
  // cell pairs sprite 71 with the name for 3.
  List<int32_t> kinds = List<int32_t>::Make();
  List<int32_t> sprites = List<int32_t>::Make();
  if (reply.DropResourceMap()) {
    for (const auto& [kind, sprite] : reply.DropResourceMap()) {
      kinds.Add(kind);
      sprites.Add(sprite);
    }
  }
  // Position in kinds, advanced once per filled cell, which relies on cells being filled in list
  // order. It is shared so that copies of the callback advance the same counter and it outlives
  // this call.
  auto kind = std::make_shared<int>(0);
  VTRefDataExtension::UpdateListRef<ui::VTRefData, int32_t>(
      *table, DropList, DropTemplate, dropItems, sprites,
      [kinds, kind](ui::VTRefData& cell, const int32_t& sprite) {
        VTRefDataExtension::SetSpriteName(cell, DropSprite, sprite);
        // Falls back to key 0 if more cells are filled than there are kinds, so the list is never
        // read past its end.
        const int32_t key = *kind < kinds.Count() ? kinds[(*kind)++] : 0;
        VTRefDataExtension::SetText(
            cell, DropLabel, app::ConstDict::Instance()->GetStringDictValue(kDropNames, key).Str());
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, DropList);
      });
}

void AnecdoteView::FillChapters(const messages::VTQ_ChimenResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !reply.ChimenInfoList()) return;
  VTRefDataExtension::UpdateListRef<AnecdoteItem, Ptr<ChimenInfo>>(
      *table, CardList, CardTemplate, items, reply.ChimenInfoList(),
      [this](AnecdoteItem& card, const Ptr<ChimenInfo>& chapter) {
        card.ReqCode = REQCODE;
        // The cast yields nothing for a screen of another type, which makes ShowPasses and
        // UpdatePasses skip their work.
        card.OnPassOpen = Bind(this, [this](Ref<ui::IVTSceneViewer> pass) {
          passView = RefCast<AnecdoteCustomsPassView>(pass);
        });
        card.Init(chapter);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, CardList);
      });
  // The scroll looks at the cards' states and transforms, so it is put off until after they have
  // been filled and repositioned.
  core::VTTickHelper::Waitfor(Bind(this, &AnecdoteView::ScrollToOpen), kScrollDelay, this);
}

void AnecdoteView::ScrollToOpen() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The first active open card wins and the search stops there; with none the panel stays where it
  // is.
  for (const Ref<AnecdoteItem>& card : items) {
    if (!card || card->State != AnecdoteItem::Open || !card->Object().ActiveSelf()) continue;
    VTRefDataExtension::MovePanelTo(*table, ScrollPanel, &card->Object().GetTransform(), true);
    return;
  }
}

void AnecdoteView::OnFunction() {
  // Asks again only for the count, whose answer leaves the cards untouched; before the first
  // answer there is nothing to refresh.
  if (VTThriftData()) SendAnecdote(REQCODE, CountReq);
}

void AnecdoteView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteView>(ui::DescribeScreen<AnecdoteView>);
}

// The chapters with a senior list. ---------------------------------------------------------------

void AnecdoteSeniorListView::_OnInit() {
  const Ptr<messages::VTQ_MedalResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  switch (reply->RespType()) {
    case ChaptersReq:
      // Uses currentType as it stands when the answer arrives, so panel, help text and card list
      // all follow the same choice.
      ShowPanels(Senior());
      if (Senior()) helpTxt = reply->ChimenCheckpointDesc().Str();
      ShowAnecdoteCount(*table, reply->SweepNum());
      FillChapters(*reply);
      return FillRanking(*reply);
    case CheckpointsReq:
      if (Ref<AnecdoteCustomsPassQueueView> pass = passView)
        pass->Init(reply->ChimenCheckpointInfoList(), currentType);
      return;
    case SweepReq:
    case CountReq: return ShowAnecdoteCount(*table, reply->SweepNum());
    case FightReq:
    case kFightAtOnce:
      // Cards are refreshed even when no checkpoints came. New chapters are allowed here because a
      // won fight may bring a chapter the list has no card for.
      Refresh(*reply, currentType, true);
      if (!reply->ChimenCheckpointInfoList()) return;
      if (Ref<AnecdoteCustomsPassQueueView> pass = passView) {
        pass->UpdateData(reply->ChimenCheckpointInfoList());
        // The at-once fight differs from the ordinary one only in this extra step, which follows
        // UpdateData so that the pass screen already holds the new checkpoints.
        if (reply->RespType() == kFightAtOnce) pass->PassLevel();
      }
      return;
    // A claim answer always updates the normal cards, whatever list is current, and creates none.
    case ClaimReq: return Refresh(*reply, AnecdoteType::AnecdoteNomal, false);
    case RankingReq:
      if (auto panel = table->GetEngineElement<ui::LegendLadderRankPanel>(RankPanel)) {
        panel->Init(reply->Top());
        SetShown(*table, RankPanel, true);
      }
      return;
    default: return;
  }
}

void AnecdoteSeniorListView::ShowPanels(bool senior) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  SetShown(*table, NormalPanel, !senior);
  SetShown(*table, SeniorPanel, senior);
}

// Shared by the first fill and by cards added in Refresh, so both kinds behave alike. The ReqCode
// set here is what makes Enter take its two-list branches.
void AnecdoteSeniorListView::SetUp(AnecdoteItem& card, AnecdoteType type) {
  card.ReqCode = REQCODE;
  card.CurrentType = type;
  card.OnPassOpen = Bind(this, [this](Ref<ui::IVTSceneViewer> pass) {
    passView = RefCast<AnecdoteCustomsPassQueueView>(pass);
  });
  card.OnEnterPass = Bind(this, [this](AnecdoteType entered) {
    currentType = entered;
    ShowPanels(true);
  });
}

void AnecdoteSeniorListView::FillChapters(const messages::VTQ_MedalResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !reply.ChimenInfoList()) return;
  // Captured by value, so cards filled by the callback keep the type this answer was meant for
  // even if currentType changes meanwhile.
  const AnecdoteType type = currentType;
  const bool senior = Senior();
  VTRefDataExtension::UpdateListRef<AnecdoteItem, Ptr<ChimenInfo>>(
      *table, senior ? SeniorList : NormalList, senior ? SeniorTemplate : NormalTemplate,
      Cards(type), reply.ChimenInfoList(),
      [this, type](AnecdoteItem& card, const Ptr<ChimenInfo>& chapter) {
        SetUp(card, type);
        card.Init(chapter);
      },
      [this, senior] {
        if (Ref<core::IVTRefData> own = RefData())
          VTRefDataExtension::Reposition(*own, senior ? SeniorList : NormalList);
        // The scroll measures widget bounds, so it waits longer than the plain list does. It reads
        // currentType afresh when it runs, not the value captured here.
        core::VTTickHelper::Waitfor(Bind(this, &AnecdoteSeniorListView::ScrollToLastPassed),
                                    kBoundsDelay + kScrollDelay, this);
      });
}

void AnecdoteSeniorListView::ScrollToLastPassed() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int panel = Senior() ? SeniorScroll : NormalScroll;
  // Back to the start first, because ShowCardAtLeft takes its margin from the row's starting
  // position.
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(panel))
    scroll->ResetPosition();
  Ref<AnecdoteItem> last;
  // No early exit: each passed card overwrites the one before, leaving the furthest. With none
  // passed the row stays at its start.
  for (const Ref<AnecdoteItem>& card : Cards(currentType)) {
    if (card && card->IsPass() && card->Object().ActiveSelf()) last = card;
  }
  if (last)
    ShowCardAtLeft(*table, panel, Senior() ? SeniorList : NormalList,
                   last->Object().GetTransform());
}

void AnecdoteSeniorListView::FillRanking(const messages::VTQ_MedalResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::VTRefData> own =
      table->Exist(OwnRank) ? table->GetEngineElement<ui::VTRefData>(OwnRank) : nullptr;
  // Emptied before the ranking is examined, so a player missing from the new ranking does not keep
  // an old rank and score.
  if (own) {
    VTRefDataExtension::SetSpriteName(*own, OwnBadge, 0);
    VTRefDataExtension::SetText(*own, OwnName, "");
    VTRefDataExtension::SetText(*own, OwnRankLabel, "");
    VTRefDataExtension::SetText(*own, OwnScore, "");
  }
  List<Ptr<TopPlayerResponse>> top = reply.Top();
  // An empty ranking, or a table without the own-rank cell, leaves the listed rows unchanged.
  if (!top || top.Empty() || !own) return;
  Ptr<TopPlayerResponse> mine;
  for (const Ptr<TopPlayerResponse>& entry : top) {
    if (entry && entry->User_id() == app::VTUserInfo::GameUserId) {
      mine = entry;
      break;
    }
  }
  if (mine) {
    // An unranked player's own entry is no row of the list.
    if (mine->Top_id() == 0) top.Remove(mine);
    VTRefDataExtension::SetSpriteName(
        *own, OwnBadge, app::ConstDict::Instance()->GetI32DictValue(kOwnBadges, mine->Top_id(), 0));
    VTRefDataExtension::SetText(*own, OwnName, mine->User_name().Str());
    // Ranks count from 1: a Top_id of 3 shows "3", while 0 shows the unranked text.
    VTRefDataExtension::SetText(
        *own, OwnRankLabel,
        mine->Top_id() >= 1 ? std::to_string(mine->Top_id()) : Dict(kUnrankedText));
    VTRefDataExtension::SetText(*own, OwnScore, mine->Top_name().Str());
  }
  VTRefDataExtension::UpdateListRef<GrottoChallengeItem, Ptr<TopPlayerResponse>>(
      *table, RankList, RankTemplate, rankList, top,
      [](GrottoChallengeItem& row, const Ptr<TopPlayerResponse>& entry) { row.Init(entry); },
      nullptr, nullptr, true);
}

void AnecdoteSeniorListView::Refresh(const messages::VTQ_MedalResponse& reply, AnecdoteType type,
                                     bool addNew) {
  Ref<core::IVTRefData> table = RefData();
  // Updates cards in place rather than refilling the list, so the scroll position and the order of
  // existing cards are kept.
  if (!table || !reply.ChimenInfoList()) return;
  const bool senior = type == AnecdoteType::AnecdoteSenior;
  const int parent = senior ? SeniorList : NormalList;
  bool added = false;
  for (const Ptr<ChimenInfo>& chapter : reply.ChimenInfoList()) {
    if (!chapter) continue;
    bool found = false;
    for (const Ref<AnecdoteItem>& card : Cards(type)) {
      if (card && card->Response && card->Response->ChimenId() == chapter->ChimenId()) {
        card->Init(chapter);
        found = true;
      }
    }
    if (found || !addNew) continue;
    auto card = VTRefDataBaseExtension::Instantiate<AnecdoteItem>(
        *table, parent, senior ? SeniorTemplate : NormalTemplate);
    if (!card) continue;
    // ScrollToLastPassed passes over inactive cards, so the new card has to be switched on to be
    // seen and to be found there.
    card->Object().SetActive(true);
    SetUp(*card, type);
    card->Init(chapter);
    // Added only after the loop over the same cards has ended, since growing a vector can
    // invalidate its iterators. A chapter repeated in the answer then finds this card instead of
    // getting a second one.
    Cards(type).push_back(card);
    added = true;
  }
  // Laying out again is needed only when a card was added; redrawn cards keep their places.
  if (added) VTRefDataExtension::Reposition(*table, parent, true, false);
}

void AnecdoteSeniorListView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case NormalKey:
      // Set before the request so that its answer fills the normal list; the panel switches at
      // once without waiting for it.
      currentType = AnecdoteType::AnecdoteNomal;
      SendAnecdote(REQCODE, ChaptersReq);
      return ShowPanels(false);
    case HelpKey: return resources::HelpViewer::OpenView(helpTxt, false, "");
    case RankingKey:
      return SendAnecdote(REQCODE, RankingReq, 0, 0, static_cast<int32_t>(currentType));
    default: return;
  }
}

void AnecdoteSeniorListView::OnFunction() {
  if (VTThriftData()) SendAnecdote(REQCODE, CountReq);
}

void AnecdoteSeniorListView::HandleGotoExtraEvent(int extraId) {
  // Only chooses the list; nothing is requested or shown until a chapters answer reads
  // currentType, so it has to be set before that answer arrives.
  currentType = static_cast<AnecdoteType>(extraId);
}

void AnecdoteSeniorListView::OnClose() {
  // If the same screen object is opened again, it starts from the normal list and not from the
  // last one viewed.
  currentType = AnecdoteType::AnecdoteNomal;
  VTSceneViewer::OnClose();
}

void AnecdoteSeniorListView::PlayAnimOff(Callback<void()> callback) {
  // Both panels are hidden before the closing animation starts; the next ShowPanels call brings
  // one of them back.
  if (Ref<core::IVTRefData> table = RefData()) {
    SetShown(*table, NormalPanel, false);
    SetShown(*table, SeniorPanel, false);
  }
  VTSceneViewer::PlayAnimOff(std::move(callback));
}

void AnecdoteSeniorListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteSeniorListView>(ui::DescribeScreen<AnecdoteSeniorListView>);
}

}  // namespace vt::pve
