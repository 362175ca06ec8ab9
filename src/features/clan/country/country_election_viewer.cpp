/*
 * Draws the election page from the latest vote-list record and sends the player's votes and
 * manifesto to the server. ComponentLoadFinish asks for the record, and _OnInit spreads it over
 * the state texts and one card per candidate, handing each card the total and the voted flag
 * before the candidate itself. Fields the record leaves unset are skipped, so the page keeps what
 * it showed for them. During the count, a one-second tick runs down the remaining time and then
 * asks for the record again. Votes and manifestos only send requests; the cards change when
 * another record comes in.
 */
#include "features/clan/country/country_election_viewer.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/typed_text.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "resources/guide/help_viewer.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanOfficerResponse;
using ui::VTRefDataExtension;
using Candidate = Ptr<ClanOfficerResponse>;

constexpr int16_t kVoteListResponse = static_cast<int16_t>(messages::ResponseId::ClanVoteList);
constexpr float kTickSeconds = 1.0f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

int32_t OwnCountry() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
}

// The second argument goes out in the request's clan id field, but it is not always a country:
// OnVote and OnSubmit pass the candidate's user id there. Only a manifesto fills the notice; the
// other requests leave it null.
void SendClan(int8_t reqType, int32_t clanId, protocol::String notice = nullptr) {
  net::RequestFactory::SendClanRequest(reqType, clanId, nullptr, std::move(notice), 0, 0, 0,
                                       nullptr);
}

// The king's term on one line, as the large layout shows it.
std::string OneLine(const std::string& text) {
  // Line breaks are removed with nothing put in their place, so "3 days\nleft" becomes "3
  // daysleft", while "3 days\n left" keeps its space. Spaces and tabs at both ends are then cut.
  std::string line;
  for (char c : text) {
    if (c != '\n' && c != '\r') line += c;
  }
  const auto first = line.find_first_not_of(" \t");
  // Text made of nothing but blanks has no first character to cut from, and substr would throw on
  // npos.
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

}  // namespace

int32_t VoteShare(int32_t votes, int32_t allVotes) {
  // VoteTotal never returns less than 1, but a caller with its own total may pass 0, which would
  // divide by zero.
  if (allVotes <= 0) return 0;
  // The product is taken in 64 bits because 30,000,000 votes times 100 already exceeds int32. As
  // fractions are dropped, the shares need not add up to 100: votes of 1 and 2 out of 3 give 33
  // and 66.
  return static_cast<int32_t>(static_cast<int64_t>(votes) * 100 / allVotes);
}

int32_t VoteTotal(const List<Candidate>& candidates) {
  int64_t total = 0;
  if (candidates) {
    // A null entry counts as no votes, and a null list leaves the total at 0, which the return
    // turns into 1 so that it can be divided by.
    for (const Candidate& c : candidates) total += c ? c->Vote_num() : 0;
  }
  return total <= 0 ? 1 : static_cast<int32_t>(total);
}

// ---- The page ----

void CountryElectionViewer::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kVoteListResponse);
}

void CountryElectionViewer::_OnDestroy() {
  _OnUnregisterResponseHandler(kVoteListResponse);
  // The cards give their figures back before the base class tears the page down. A card's own
  // _OnDestroy recycles as well, so OfficerFigure::Recycle has to bear being called twice for the
  // same card.
  for (const Ref<CountryElectionPlayer>& card : playerList) {
    if (card) card->PoolPush();
  }
  VTRefThriftComponentView::_OnDestroy();
}

void CountryElectionViewer::ComponentLoadFinish() {
  SendClan(ElectionReq, OwnCountry());
}

void CountryElectionViewer::OnFunction(int code) {
  switch (code) {
    case HelpKey: return resources::HelpViewer::OpenView(helpText, false, "");
    case ActionKey: return SendClan(ElectionActionReq, OwnCountry());
    default: break;
  }
}

void CountryElectionViewer::_OnInit() {
  const Ptr<messages::ClanVoteListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const auto& set = record->__isset;
  // Hidden on every record first; ShowState brings it back only for an announced or reigning king
  // whose term text is set. Were this done after ShowState, the line would never be seen.
  VTRefDataBaseExtension::SetVisible(*table, SecondKingTimeLabel, false);
  // Kept for the help key, which may be pressed long after this record was handled.
  if (set.questionText) helpText = record->QuestionText().Str();
  if (set.kingTimeText)
    VTRefDataExtension::SetText(*table, KingTimeLabel, record->KingTimeText().Str());
  // This has to follow the KingTimeLabel text above, because ShowState blanks that label again
  // when the term moves to the second label.
  if (set.state) ShowState(*record);
  if (set.officerList && record->OfficerList()) {
    const List<Candidate>& candidates = record->OfficerList();
    // The total is worked out once over the whole list, so that every card takes its share of the
    // same number.
    const int32_t total = VoteTotal(candidates);
    const bool voted = record->IsVote();
    int index = 0;
    VTRefDataExtension::UpdateListRef<CountryElectionPlayer, Candidate>(
        *this, CardGrid, CardTemplate, playerList, candidates,
        [&index, total, voted](CountryElectionPlayer& card, const Candidate& candidate) {
          card.Index = index++;
          card.AllVoteNum = total;
          card.SetIsVote(voted);
          // SetResponse comes last because it redraws the card through Init, which reads
          // AllVoteNum and isVote. Set afterwards, they would leave the share computed from the
          // previous record.
          card.SetResponse(candidate);
        });
    VTRefDataExtension::Reposition(*table, CardGrid);
  }
}

void CountryElectionViewer::ShowState(const messages::ClanVoteListResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  const int8_t state = record.State();
  // Both parts are set from the state each time, so moving from voting to counting hides the one
  // and shows the other, and the remaining states hide both.
  VTRefDataBaseExtension::SetVisible(*table, VotingGroup, state == Voting);
  VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, state == Counting);
  switch (state) {
    case Voting:
      VTRefDataExtension::SetText(*table, VoteTimeLabel, record.VoteTimeText().Str());
      VTRefDataExtension::SetText(*table, ConsumeLabel, record.VoteConsume().Str());
      break;
    case Counting:
      if (record.__isset.voteEndTime) {
        residueTime = record.VoteEndTime();
        StartCountdown();
      } else {
        // Without an end time there is nothing to count down, so the label says at once what Tick
        // says at zero.
        VTRefDataExtension::SetText(*table, CountdownLabel, Text(kCountingEndedText));
      }
      break;
    case Announced:
    case Reigning:
      if (record.__isset.kingTimeText) {
        // The term is shown in one place only: the first label is emptied and the text goes to the
        // second one, joined to a single line.
        VTRefDataExtension::SetText(*table, KingTimeLabel, "");
        VTRefDataExtension::SetText(*table, SecondKingTimeLabel,
                                    OneLine(record.KingTimeText().Str()));
        VTRefDataBaseExtension::SetVisible(*table, SecondKingTimeLabel, true);
      }
      break;
    default: break;
  }
  if (table->Exist(KingTimeLabel)) {
    // The term's place in the laid-out page, taken once the layout stands (not at creation).
    if (!posTaken) {
      pos = VTRefDataBaseExtension::GetPosition(*table, KingTimeLabel, true);
      posTaken = true;
    }
    // The label always moves relative to the saved position, not to where it stands now, since
    // this method itself moves it. With a saved position of (120, -40, 0), the announced state
    // puts it at (120, 0, 0) in the large font, and any other state returns it to (120, -40, 0) in
    // the small one.
    const glm::dvec3 at = state == Announced ? glm::dvec3(pos.x, 0, 0) : pos;
    VTRefDataBaseExtension::SetPosition(*table, KingTimeLabel, at, true);
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(KingTimeLabel))
      label->SetFontSize(state == Announced ? kLargeFont : kSmallFont);
  }
}

// The tick runs at once and then every second until the votes are counted.
void CountryElectionViewer::StartCountdown() {
  // A record that arrives during the count restarts it. If the waiting tick were left running, two
  // chains would lower residueTime and the clock would run twice as fast.
  if (tick_) StopRoutine(tick_);
  Tick();
}

void CountryElectionViewer::Tick() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // With residueTime at 2, the calls show 2, then 1, and the third one shows the ended text and
  // asks for the election again. That call schedules no further tick, so the chain ends there
  // until a record starts a new one.
  if (residueTime < 1) {
    VTRefDataExtension::SetText(*table, CountdownLabel, Text(kCountingEndedText));
    return SendClan(ElectionReq, OwnCountry());
  }
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              app::Utils::GetTimeResidue(residueTime, false));
  --residueTime;
  tick_ = StartCoroutineWaitForSeconds(kTickSeconds, [this] { Tick(); });
}

void CountryElectionViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryElectionViewer>(
      [](engine::ComponentDescriber<CountryElectionViewer>& d) {
        d.Method("ComponentLoadFinish", &CountryElectionViewer::ComponentLoadFinish);
      });
  CountryElectionPlayer::Describe(registry);
}

// ---- A candidate ----

void CountryElectionPlayer::SetResponse(Candidate value) {
  // The votes gained since the last record rise over the card.
  if (response && value) tipNum = value->Vote_num() - response->Vote_num();
  response = std::move(value);
  Init();
}

void CountryElectionPlayer::SetIsVote(bool value) {
  // The flag is stored even when the card has no table yet, because Init and OnVote read it later.
  // The share itself is redrawn only by Init.
  isVote = value;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(
        *table, VoteButton,
        value ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

bool CountryElectionPlayer::IsOwn() const {
  return response && response->User_id() == app::VTUserInfo::GameUserId;
}

void CountryElectionPlayer::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  // The share stays hidden until the player has voted, although its text is filled in either way.
  VTRefDataBaseExtension::SetVisible(*table, ShareLabel, isVote);
  VTRefDataExtension::SetText(
      *table, ShareLabel, Format(Text(kShareText), VoteShare(response->Vote_num(), AllVoteNum)));
  SetTypedText(*table, NameLabel, response->User_name().Str());
  VTRefDataExtension::SetText(*table, ContributeLabel,
                              Format(Text(kContributeText), response->Vote_contribute()));
  VTRefDataExtension::SetText(*table, TitleLabel, response->Officer_name().Str());
  VTRefDataBaseExtension::SetVisible(*table, OriginatorMark, response->IsOriginator() == 1);
  if (table->Exist(ModelParent))
    order.Show(*response, table->GetEngineElementSceneObject(ModelParent));
  VTRefDataExtension::SetAlpha(*table, OwnMark, IsOwn() ? 1.0f : 0.0f);
  const bool own = IsOwn();
  if (table->Exist(ManifestoInput)) {
    // A manifesto is the candidate's own words: its label reads no markup.
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(ManifestoInput))
      label->SetSupportEncoding(false);
    VTRefDataExtension::SetInputValue(*table, ManifestoInput, response->Manifesto().Str());
    // The collider is what lets the field be pressed, so on a template without ManifestoLabel the
    // other candidates' words stay visible in the input but cannot be edited.
    VTRefDataExtension::SetBoxColliderEnable(*table, ManifestoInput, own);
  }
  // Only the own manifesto is edited; the others' read as plain words on the card.
  if (table->Exist(ManifestoLabel)) {
    if (table->Exist(ManifestoInput))
      VTRefDataBaseExtension::SetVisible(*table, ManifestoInput, own);
    VTRefDataBaseExtension::SetVisible(*table, ManifestoLabel, !own);
    SetTypedText(*table, ManifestoLabel, response->Manifesto().Str());
  }
  // The first tip waits addTipTime too, and ShowTip then schedules the rest itself: at 0.2
  // seconds, 3 gained votes rise at about 0.2, 0.4 and 0.6 seconds.
  if (tipNum > 0) StartCoroutineWaitForSeconds(addTipTime, [this] { ShowTip(); });
}

void CountryElectionPlayer::ShowTip() {
  Ref<core::IVTRefData> table = RefData();
  // Checked again here because a newer record may have lowered tipNum while this call was waiting.
  if (!table || tipNum < 1) return;
  if (table->Exist(TipTemplate)) {
    if (Ref<engine::SceneObject> tip =
            VTRefDataBaseExtension::Instantiate(*table, &cachedTransform(), TipTemplate)) {
      tip->SetActive(true);
      // The tip rises and fades, then goes.
      if (Ref<ui::nTweenGroup> rise = tip->GetComponent<ui::nTweenGroup>()) {
        rise->SetFinish(Unbound<void()>([tip] {
          if (tip) tip->Scene().Destroy(tip);
        }));
        rise->OnStart(false, 1.0f);
      }
    }
  }
  // Counted down even when the card has no tip template, so the chain ends in every case.
  --tipNum;
  if (tipNum >= 1) StartCoroutineWaitForSeconds(addTipTime, [this] { ShowTip(); });
}

void CountryElectionPlayer::OnVote() {
  // isVote is not set here: the button stays as it is until _OnInit passes on the flag of the next
  // record.
  if (!response || isVote) return;
  SendClan(VoteReq, response->User_id());
}

// An emptied manifesto is put back; an unchanged one is not sent.
void CountryElectionPlayer::OnSubmit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response || !IsOwn()) return;
  const std::string* typed = VTRefDataExtension::GetInputValue(*table, ManifestoInput);
  // A missing input value is treated like an emptied one, so the stored manifesto is written back.
  const std::string text = typed ? *typed : std::string();
  if (text.empty()) {
    VTRefDataExtension::SetInputValue(*table, ManifestoInput, response->Manifesto().Str());
    return;
  }
  if (text == response->Manifesto().Str()) return;
  SendClan(ManifestoReq, response->User_id(), protocol::String(text));
}

void CountryElectionPlayer::_OnFunction(int keyEvent) {
  if (keyEvent == VoteKey) OnVote();
}

void CountryElectionPlayer::PoolPush() {
  order.Recycle();
}

void CountryElectionPlayer::Update() {
  VTRefBehaviour::Update();
  // The card's own sprites would otherwise draw over the figure.
  order.Render();
}

void CountryElectionPlayer::_OnDestroy() {
  order.Recycle();
  VTRefBehaviour::_OnDestroy();
}

void CountryElectionPlayer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryElectionPlayer>(
      [](engine::ComponentDescriber<CountryElectionPlayer>& d) {
        d.Method("OnSubmit", &CountryElectionPlayer::OnSubmit);
        d.Method("OnVote", &CountryElectionPlayer::OnVote);
      });
}

}  // namespace vt::clan
