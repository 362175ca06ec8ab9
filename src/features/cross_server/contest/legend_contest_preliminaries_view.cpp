/*
 * Runs the preliminaries screen: the two players' portraits, their paired formation cards, the
 * match results and the keys to swap, edit and play. InitData fills it from a round that is kept
 * in _response. A match goes through several steps: PlayMatch sends the request and loops a
 * waiting animation, UpdateData stores the answer in newData, SwapOpponentAnimation starts the
 * result animation when it finds that answer, and WaitAnimationTime finally merges it into
 * _response and the cards. A swap waits for the server's answer too, then for its animation, and
 * is settled in FinishSwap. The flag isPlayAnimationing spans both sequences.
 */
#include "features/cross_server/contest/legend_contest_preliminaries_view.h"

#include "features/cross_server/contest/contest_formations.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/cross_server/contest.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using Formation = messages::GeneralFormation;
using messages::PlayerAgainstDate;
using messages::PreliminaryRound;
using messages::VTQ_CrossServiceFightResponse;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

constexpr int kFormationsAtStart = 3;
constexpr int kSlots = 6;
// Any other value in the state list is drawn as a lost match.
constexpr int32_t kWonResult = 1;
constexpr int kHintPlace = 0;
constexpr int8_t kFloatingHint = 2;
constexpr const char* kLabelled = "{0}:{1}";
// Exclusive end of the card ids that IsFormation walks.
constexpr int kLastOwnCard = 106;
// The pooled icons are drawn small in a card, without their name and level.
constexpr float kIconScale = 0.62f;
constexpr int kIconName = 2;
constexpr int kIconLevel = 4;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Makes formations numbered from `first`, each with its own slot map holding 0 in slots 0 to 5.
// The constructor asks for first 1 and count 3, which gives formations 1, 2 and 3.
FormationMap EmptyFormations(int first, int count) {
  auto formations = FormationMap::Make();
  for (int index = first; index < first + count; ++index) {
    auto slots = Map<int32_t, int32_t>::Make();
    for (int slot = 0; slot < kSlots; ++slot) slots.Set(slot, 0);
    formations.Set(index, slots);
  }
  return formations;
}

}  // namespace

// A formation card. -----------------------------------------------------------------------------

void LegendContestAgainstItem::Init(const Ptr<Formation>& formation) {
  // Kept even when there is no table to draw on, because GeneralCount, and with it IsFormation,
  // and the trade in FinishSwap read it.
  Response = formation;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (formation) {
    VTRefDataBaseExtension::SetVisible(*table, EmptyMark, GeneralCount() == 0);
  }
  int64_t power = 0;
  if (formation && formation->GeneralList()) {
    // Only icons that have already arrived are in the cache; those still loading are caught by the
    // filling number below.
    for (const Ref<ui::VTGeneralIconItem>& icon : _cache) {
      if (icon) icon->PoolPush();
    }
    _cache.clear();
    // Each call gets a new number, and its icon callbacks carry it. If filling 4 is still loading
    // when Init runs again, filling_ becomes 5, and an icon that arrives with 4 goes back to the
    // pool instead of lying over the new ones.
    const uint64_t filling = ++filling_;
    const List<Ptr<VTQ_GeneralResponse>>& generals = formation->GeneralList();
    for (int i = 0; i < generals.Count(); ++i) {
      const Ptr<VTQ_GeneralResponse> general = generals[i];
      // Summed here and not in the callback, so the power is complete at once, however late the
      // icons come. A null entry adds nothing.
      if (general) power += general->General_fighting_capacity_long();
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
          *table, FirstIcon + i, kIconPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this, filling, general](Ref<ui::VTGeneralIconItem> icon) {
            if (!icon) return;
            // A later filling has its own icons.
            if (filling != filling_) return icon->PoolPush();
            icon->Object().GetTransform().SetLocalScale(glm::vec3(kIconScale, kIconScale, 1));
            icon->SetGeneral(general, false);
            // At this size only the faces read; the power below says the rest.
            if (Ref<core::IVTRefData> parts = icon->RefData()) {
              VTRefDataBaseExtension::SetVisible(*parts, kIconName, false);
              VTRefDataBaseExtension::SetVisible(*parts, kIconLevel, false);
            }
            _cache.push_back(icon);
          }));
    }
  }
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(power));
}

// Counts entries of the list, null ones included; a missing formation or list counts as 0.
int LegendContestAgainstItem::GeneralCount() const {
  return Response && Response->GeneralList() ? Response->GeneralList().Count() : 0;
}

void LegendContestAgainstItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestAgainstItem>();
}

// The screen. -----------------------------------------------------------------------------------

LegendContestPreliminariesView::LegendContestPreliminariesView()
    : generalFormation(EmptyFormations(1, kFormationsAtStart)) {}

void LegendContestPreliminariesView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  // Taken once the cards stand where their anchors put them.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A card that is missing from the scene leaves its home position as it was.
  auto position = [&](int id, glm::dvec3& into) {
    if (engine::Transform* card = table->GetEngineElementTransform(id)) {
      into = card->LocalPosition();
    }
  };
  position(FirstOwnCard, _cardHomes[0]);
  position(SecondOwnCard, _cardHomes[1]);
  position(ThirdOwnCard, _cardHomes[2]);
  // The time SwapOpponentAnimation lets pass before WaitAnimationTime applies the result: the
  // longest tween of the result group plus a pause. A shorter time would change the cards while
  // the animation still runs.
  _dTime = ui::ViewUtils::GetnTweenGroupMaxWaitTime(*table, ResultAnimation) + kResultPause;
  if (engine::Transform* holder = table->GetEngineElementTransform(EffectParent)) {
    // The spark arrives later, or not at all; until `effect` is set, FlyAnimation returns without
    // doing anything.
    app::LoadObjectUnder(kSparkParticle, app::VTLResType::PrefabUIParticle, *holder, kSparkPriority,
                         Bind(this, [this](Ref<engine::SceneObject> loaded) {
                           if (loaded) effect = loaded;
                         }));
  }
}

// Sends one spark from each start place to the target, then lets the emblem there beat once. It
// runs beside the result animation, and nothing waits for it.
void LegendContestPreliminariesView::FlyAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !effect) return;
  engine::Transform* target = table->GetEngineElementTransform(Target);
  for (int i = 0; i < kFlights; ++i) {
    engine::Transform* start = table->GetEngineElementTransform(FirstFlightStart + i);
    Ref<engine::SceneObject>& copy = flights[static_cast<size_t>(i)];
    // Each spark is cloned on its first flight and kept in `flights`; later matches use the same
    // copies again.
    if (!copy && start) copy = effect->Scene().Clone(*effect, start);
    if (!copy || !start) continue;
    // The previous flight ended with the spark hidden and at the target, so it has to be shown and
    // put back at its start before the new tween begins.
    copy->SetActive(true);
    copy->GetTransform().SetPosition(start->Position());
    if (!target) continue;
    Ref<ui::TweenPosition> flight =
        ui::TweenPosition::Begin(*copy, eTime, glm::vec3(target->Position()), /*worldSpace=*/true);
    if (!flight) continue;
    // The callback needs a handle of its own, since `copy` is a reference to the array's element.
    Ref<engine::SceneObject> spark = copy;
    // The sparks start together and fly for the same time, so the last one alone triggers the
    // beat; otherwise the emblem would be scaled once per spark.
    const bool last = i == kFlights - 1;
    // A Ref to the object instead of the bare Transform pointer, so the callbacks can test it
    // before use.
    Ref<engine::SceneObject> emblem(&target->Object());
    flight->SetOnFinished(Bind(this, [this, spark, last, emblem]() {
      if (spark) spark->SetActive(false);
      if (!last || !emblem) return;
      Ref<ui::TweenScale> beat = ui::TweenScale::Begin(
          *emblem, kEmblemBeatSeconds, emblem->GetTransform().LocalScale() * kEmblemBeatScale);
      if (!beat) return;
      beat->SetOnFinished(Bind(this, [emblem]() {
        // Set to exactly 1 and not scaled back, so repeated matches cannot make the emblem grow;
        // its resting scale is therefore taken to be 1.
        if (emblem) emblem->GetTransform().SetLocalScale(glm::vec3(1));
      }));
    }));
  }
}

// Finds the player's entry by user id; null when the round, its list or the entry is missing.
Ptr<PlayerAgainstDate> LegendContestPreliminariesView::OwnEntry(
    const Ptr<PreliminaryRound>& round) const {
  if (!round || !round->PlayerAgainstDateList()) return nullptr;
  for (const Ptr<PlayerAgainstDate>& entry : round->PlayerAgainstDateList()) {
    if (entry && entry->User_id() == app::VTUserInfo::GameUserId) return entry;
  }
  return nullptr;
}

// Returns the first entry that is not the object `own`. The comparison is by pointer, so `own` has
// to come from the same round's list; with a null `own` the first entry present is returned.
Ptr<PlayerAgainstDate> LegendContestPreliminariesView::OpponentEntry(
    const Ptr<PreliminaryRound>& round, const Ptr<PlayerAgainstDate>& own) const {
  if (!round || !round->PlayerAgainstDateList()) return nullptr;
  for (const Ptr<PlayerAgainstDate>& entry : round->PlayerAgainstDateList()) {
    if (entry && entry != own) return entry;
  }
  return nullptr;
}

void LegendContestPreliminariesView::InitData(const Ptr<protocol::TBase>& data) {
  // Null data or a record of another kind gives null here and leaves the screen untouched.
  Ptr<PreliminaryRound> round = PtrCast<PreliminaryRound>(data);
  if (!round) return;
  _response = round;
  FillText(MatchesLeft, kMatchesLeftText, round->LaveNum());
  FillText(MatchesInAll, kMatchesInAllText, round->TotalRounds());
  // Without maps from the server the empty formations of the constructor, or the last known ones,
  // stay in place.
  if (round->GeneralMaps()) generalFormation = round->GeneralMaps();
  if (!round->PlayerAgainstDateList()) return;
  Ptr<PlayerAgainstDate> own = OwnEntry(round);
  if (own) ShowOwn(own);
  Ptr<PlayerAgainstDate> opponent = OpponentEntry(round, own);
  if (opponent) ShowOpponent(opponent);
  // Needs both players: with either one missing it returns early and the cards keep what they had.
  FillGeneralFormation(own, opponent, true);
  if (round->StateList()) ShowResults(round->StateList());
}

void LegendContestPreliminariesView::ShowOwn(const Ptr<PlayerAgainstDate>& own) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(OwnPortrait) : nullptr;
  if (!portrait) return;
  portrait->Init(own->Icon(), "", true, "", "", false);
  if (Ref<core::IVTRefData> parts = portrait->RefData()) {
    // Puts label and value around a colon: a label "X" with 120 points reads "X:120".
    VTRefDataExtension::SetText(*parts, PortraitPoints,
                                Format(kLabelled, Text(kPointsText), own->IntegralNum()));
    VTRefDataExtension::SetText(*parts, PortraitRanking,
                                Format(kLabelled, Text(kRankingText), own->Ranking()));
  }
}

void LegendContestPreliminariesView::ShowOpponent(const Ptr<PlayerAgainstDate>& opponent) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(OpponentPortrait) : nullptr;
  if (!portrait) return;
  // The opponent's name as typed.
  if (Ref<core::IVTRefData> parts = portrait->RefData()) {
    if (Ref<ui::UILabel> name = parts->GetEngineElement<ui::UILabel>(PortraitName)) {
      name->SetSupportEncoding(false);
    }
  }
  portrait->Init(opponent->Icon(), opponent->UserName().Str(), true, "", "", false);
  if (Ref<core::IVTRefData> parts = portrait->RefData()) {
    // The line that holds the points on the player's own portrait shows the opponent's server
    // here.
    VTRefDataExtension::SetText(*parts, PortraitPoints, opponent->ServerIdStr().Str());
  }
  // Copied out so that the click handler holds just the number and not the whole entry.
  const int32_t user = opponent->User_id();
  portrait->BindClick(
      Bind(this, [user](Ref<ui::PlayerPotoItem>) { ui::ViewUtils::OpenPlayerInfoView(user); }));
}

// Result i goes to mark and text number i. A list of {1, 0} gives the won sprite with string 0 of
// the text list, then the lost sprite with string 1. Marks past the end of the list are not
// touched.
void LegendContestPreliminariesView::ShowResults(const List<int32_t>& results) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int i = 0; i < results.Count(); ++i) {
    const bool won = results[i] == kWonResult;
    VTRefDataBaseExtension::SetVisible(*table, FirstResultMark + i, true);
    VTRefDataBaseExtension::SetVisible(*table, FirstResultText + i, true);
    VTRefDataExtension::SetSpriteName(*table, FirstResultMark + i,
                                      std::to_string(won ? kWonMark : kLostMark));
    VTRefDataExtension::SetText(
        *table, FirstResultText + i,
        app::ConstDict::Instance()->GetStringListValue(kResultTexts, won ? 0 : 1).Str());
  }
}

void LegendContestPreliminariesView::FillText(int nodeId, int constId, int32_t count) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, nodeId, Format(Text(constId), count));
  }
}

// Pairs formations whose Against_id is equal and lays the pairs on the cards in order. If mine
// have 1, 2 and 3 and the opponent's have 1 and 3, there are two pairs, and the one with 3 takes
// the second pair of cards. With isInit false only the opponent's cards are filled again.
void LegendContestPreliminariesView::FillGeneralFormation(const Ptr<PlayerAgainstDate>& mine,
                                                          const Ptr<PlayerAgainstDate>& other,
                                                          bool isInit) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !mine || !other || !mine->GeneralFormationList() ||
      !other->GeneralFormationList()) {
    return;
  }
  _againstDict.clear();
  for (const Ptr<Formation>& own : mine->GeneralFormationList()) {
    if (!own) continue;
    bool paired = false;
    // A formation object that is listed twice is paired once, at its first place.
    for (const auto& [key, value] : _againstDict) paired = paired || key == own;
    if (paired) continue;
    for (const Ptr<Formation>& theirs : other->GeneralFormationList()) {
      if (theirs && theirs->Against_id() == own->Against_id()) {
        _againstDict.emplace_back(own, theirs);
        // The first match wins when several of the opponent's formations share an Against_id.
        break;
      }
    }
  }
  // Own formations that meet no one are left out: the later pairs move up.
  for (size_t k = 0; k < _againstDict.size(); ++k) {
    // Own and opposing cards alternate in their ids: pair 0 uses FirstOwnCard and the id after it,
    // pair 1 the two ids after those.
    const int ownCard = FirstOwnCard + 2 * static_cast<int>(k);
    if (isInit) {
      if (auto card = table->GetEngineElement<LegendContestAgainstItem>(ownCard)) {
        card->Init(_againstDict[k].first);
      }
    }
    if (auto card = table->GetEngineElement<LegendContestAgainstItem>(ownCard + 1)) {
      card->Init(_againstDict[k].second);
    }
  }
}

// Rebuilds the own cards from slot maps, looking each general up in the player's roster. Cards are
// given out by position in the map and not by formation number, so the first entry takes
// FirstOwnCard and the next the card two ids on.
void LegendContestPreliminariesView::FillFormationData(const FormationMap& formationMap) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !formationMap) return;
  int k = 0;
  for (const auto& [index, slots] : formationMap) {
    auto formation = MakePtr<Formation>();
    formation->SetIndex(static_cast<int8_t>(index));
    auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
    if (slots) {
      for (const auto& [slot, generalId] : slots) {
        // A slot whose general the roster does not return is left out, which lowers the card's
        // GeneralCount and can make IsFormation refuse the match.
        if (Ptr<VTQ_GeneralResponse> general =
                state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) {
          generals.Add(general);
        }
      }
    }
    formation->SetGeneralList(generals);
    if (auto card = table->GetEngineElement<LegendContestAgainstItem>(FirstOwnCard + 2 * k)) {
      card->Init(formation);
    }
    ++k;
  }
}

// Tells whether the cards of one side are all full. The step of 2 skips the other side, so
// `startIdx` 0 checks the player's own cards and 1 the opponent's. Ids without a card are passed
// over, and when no card is found at all the answer is false.
bool LegendContestPreliminariesView::IsFormation(int startIdx) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || startIdx > 5) return false;
  bool any = false;
  for (int id = FirstOwnCard + startIdx; id < kLastOwnCard; id += 2) {
    Ref<LegendContestAgainstItem> card =
        table->Exist(id) ? table->GetEngineElement<LegendContestAgainstItem>(id) : nullptr;
    if (!card) continue;
    // The generals the card was given count, not the icons that have arrived so far.
    if (card->GeneralCount() < kFullFormation) return false;
    any = true;
  }
  return any;
}

void LegendContestPreliminariesView::OnFunction(int key) {
  // Handled before the busy check, so the rankings and the way out also work during a match or
  // swap.
  switch (key) {
    case RankingsKey:
      return ContestRequest{.operation = ContestOperation::Rankings, .rankingType = 1}.Send();
    case CloseKey: return OnBack();
    default: break;
  }
  // Every key outside this range that was not handled above is taken as a formation key, so a new
  // key beyond it needs its own case in the first switch.
  if (key < RankingsKey || key > PlayKey) {
    // Keys 31 to 33 open the formation dialog on formations 1 to 3.
    return OpenPreliminaryFormations(*this, key % kEditorKeyBase);
  }
  // The press is dropped, not queued. A second match or swap started here would overwrite the
  // state that the running one still needs, such as swap_ or newData.
  if (Busy() &&
      (key == RecordsKey || key == SwapFirstKey || key == SwapSecondKey || key == PlayKey)) {
    return;
  }
  switch (key) {
    case RecordsKey: return ContestRequest{.operation = ContestOperation::FightRecords}.Send();
    case SwapFirstKey:
      return ContestRequest{.operation = ContestOperation::SwapFormations, .swapIndex = 1}.Send();
    case SwapSecondKey:
      return ContestRequest{.operation = ContestOperation::SwapFormations, .swapIndex = 2}.Send();
    case PlayKey: return PlayMatch();
    default: break;
  }
}

void LegendContestPreliminariesView::Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), kHintPlace, 0, true, kFloatingHint, 0);
}

// Checks the formations first, then the matches left, and shows one hint for the first check that
// fails; nothing is sent in that case.
void LegendContestPreliminariesView::PlayMatch() {
  if (!IsFormation(0)) return Hint(kIncompleteText);
  if (!_response || _response->LaveNum() <= 0) return Hint(kNoMatchesText);
  ContestRequest{.operation = ContestOperation::PlayMatch}.Send();
  // The two flags end at different times: isServerReqseting falls when the answer comes,
  // isPlayAnimationing only after the result has been shown.
  isPlayAnimationing = true;
  isServerReqseting = true;
  if (Ref<core::IVTRefData> table = RefData()) {
    // The end of the animation calls SwapOpponentAnimation, which decides between another round of
    // waiting and the result.
    VTRefDataExtension::StartAnimation(
        *table, WaitAnimation, false, true,
        Bind(this, &LegendContestPreliminariesView::SwapOpponentAnimation));
  }
}

void LegendContestPreliminariesView::UpdateData(int code, const Ptr<protocol::TBase>& data) {
  Ptr<VTQ_CrossServiceFightResponse> answer = PtrCast<VTQ_CrossServiceFightResponse>(data);
  if (!answer) return;
  const Ptr<PreliminaryRound>& round = answer->PreliminaryRound();
  switch (static_cast<ContestOperation>(code)) {
    case ContestOperation::SavePreliminaryFormations:
      // The own cards are drawn from the maps the server returns, not from what the dialog sent.
      if (round && round->GeneralMaps()) {
        generalFormation = round->GeneralMaps();
        FillFormationData(generalFormation);
      }
      return;
    case ContestOperation::FightRecords: return OpenRecords(answer);
    case ContestOperation::Rankings: return OpenRankings(answer);
    case ContestOperation::SwapFormations: {
      // The number of the swap the server carried out; below 1 nothing has changed. A 1 trades
      // formations 1 and 2 on the first two cards, a 2 trades formations 2 and 3 on the second and
      // third.
      const int s = answer->SuccessIndex();
      if (s < 1) return;
      if (s == 1)
        return SwapFormation(SwapFirstAnimation, 1, 2, FirstOwnCard, SecondOwnCard, _cardHomes[0],
                             _cardHomes[1]);
      return SwapFormation(SwapSecondAnimation, s, s + 1, SecondOwnCard, ThirdOwnCard,
                           _cardHomes[1], _cardHomes[2]);
    }
    case ContestOperation::PlayMatch:
      // Cleared on both paths below, since SwapOpponentAnimation restarts the waiting animation
      // for as long as it is set.
      isServerReqseting = false;
      if (!round) {
        // No result to show: the waiting ends here, and the keys work again.
        isPlayAnimationing = false;
        if (Ref<core::IVTRefData> table = RefData()) {
          // Should the stopped animation still report its end, SwapOpponentAnimation finds neither
          // a result nor an open request and does nothing.
          VTRefDataExtension::StopAnimation(*table, WaitAnimation);
        }
        return;
      }
      // Only stored here. The waiting animation picks it up when its current round ends, and
      // _response keeps the old round until WaitAnimationTime, which needs the old points to work
      // out the change.
      newData = round;
      if (round->StateList()) ShowResults(round->StateList());
      return;
    default: return;
  }
}

// Starts the cards' move and notes in swap_ what to trade, because FinishSwap is called from a
// timer without arguments.
void LegendContestPreliminariesView::SwapFormation(int animationId, int earlierIndex,
                                                   int laterIndex, int earlierCard, int laterCard,
                                                   glm::dvec3 earlierHome, glm::dvec3 laterHome) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Has to be set before any call to FinishSwap, which returns at once when the flag is down.
  isPlayAnimationing = true;
  swap_ = PendingSwap{animationId, earlierIndex, laterIndex, earlierCard,
                      laterCard,   earlierHome,  laterHome};
  if (!table->Exist(animationId)) return FinishSwap();
  // Each card's move reports its end, and the last may still put its card at the end of its
  // move in that frame: the swap settles a frame after the animation has stopped.
  VTRefDataExtension::StartAnimation(*table, animationId, true, true, Bind(this, [this] {
    core::VTTickHelper::Waitfor(Bind(this, &LegendContestPreliminariesView::FinishSwap), 1,
                                core::FrameCountType::Update, this);
  }));
}

// Settles a swap exactly once, although it can be called for each card's move: the first call that
// gets through lowers isPlayAnimationing, and later ones return here. Without that test a second
// call would trade the formations back.
void LegendContestPreliminariesView::FinishSwap() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !isPlayAnimationing) return;
  // Still moving: look again in the next frame, since a running tween would overwrite the
  // positions set below.
  if (table->Exist(swap_.animationId) &&
      VTRefDataExtension::IsPlayingAnimation(*table, swap_.animationId)) {
    core::VTTickHelper::Waitfor(Bind(this, &LegendContestPreliminariesView::FinishSwap), 1,
                                core::FrameCountType::Update, this);
    return;
  }
  isPlayAnimationing = false;
  if (generalFormation) {
    // Both are read before either is written: {1: A, 2: B} becomes {1: B, 2: A}.
    Map<int32_t, int32_t> first = generalFormation.Get(swap_.earlierIndex);
    Map<int32_t, int32_t> second = generalFormation.Get(swap_.laterIndex);
    generalFormation.Set(swap_.earlierIndex, second);
    generalFormation.Set(swap_.laterIndex, first);
  }
  // The two cards trade the formations the server gave, with their generals' contest power; the
  // roster's own power would make the cards jump.
  auto earlierItem = table->GetEngineElement<LegendContestAgainstItem>(swap_.earlierCard);
  auto laterItem = table->GetEngineElement<LegendContestAgainstItem>(swap_.laterCard);
  if (earlierItem && laterItem && (earlierItem->Response || laterItem->Response)) {
    // A card without a formation stands for an empty one.
    auto copyOf = [](const Ptr<Formation>& formation, int index) {
      // A copy, because the formation object may also belong to the round in _response, whose
      // index must not change with the card.
      auto copy = formation ? MakePtr<Formation>(*formation) : MakePtr<Formation>();
      if (!copy->GeneralList()) copy->SetGeneralList(List<Ptr<VTQ_GeneralResponse>>::Make());
      copy->SetIndex(static_cast<int8_t>(index));
      return copy;
    };
    // Both copies are made before the first Init, which replaces the Response that the second copy
    // is taken from. The contents change places while each card keeps its own formation number.
    auto one = copyOf(laterItem->Response, swap_.earlierIndex);
    auto two = copyOf(earlierItem->Response, swap_.laterIndex);
    earlierItem->Init(one);
    laterItem->Init(two);
  } else {
    // Neither card had a formation, so the cards are built from generalFormation, in which the
    // trade has already been made.
    FillFormationData(generalFormation);
  }
  // The animation moved the card objects themselves. Since their contents have been traded, the
  // cards go back to the homes taken in _OnStart; left where they are, they would show the old
  // order.
  if (engine::Transform* card = table->GetEngineElementTransform(swap_.earlierCard)) {
    card->SetLocalPosition(swap_.earlierHome);
  }
  if (engine::Transform* card = table->GetEngineElementTransform(swap_.laterCard)) {
    card->SetLocalPosition(swap_.laterHome);
  }
}

// Runs at the end of each waiting animation. With a result it starts the result animation, with a
// request still open it waits another round, and with neither it lets the waiting end.
void LegendContestPreliminariesView::SwapOpponentAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (newData) {
    VTRefDataExtension::StartAnimation(*table, ResultAnimation, false, true);
    FlyAnimation();
    // Timed by _dTime and not by the end of the animation, so the pause after it is included.
    core::VTTickHelper::Waitfor(Bind(this, &LegendContestPreliminariesView::WaitAnimationTime),
                                _dTime, this);
    return;
  }
  if (isServerReqseting) {
    VTRefDataExtension::StartAnimation(
        *table, WaitAnimation, false, true,
        Bind(this, &LegendContestPreliminariesView::SwapOpponentAnimation));
  }
}

// Applies the match's result to the kept round and the screen once the animation has had its time.
void LegendContestPreliminariesView::WaitAnimationTime() {
  // Lowered before the test below, so the keys are freed even if there is no result to apply.
  isPlayAnimationing = false;
  if (!newData) return;
  Ref<core::IVTRefData> table = RefData();
  if (_response) {
    // The counts go into _response and not just on the labels, because PlayMatch reads the matches
    // left from there.
    _response->SetLaveNum(newData->LaveNum());
    _response->SetTotalRounds(newData->TotalRounds());
    FillText(MatchesLeft, kMatchesLeftText, _response->LaveNum());
    FillText(MatchesInAll, kMatchesInAllText, _response->TotalRounds());
  }
  // The same player twice: `fresh` with the values after the match, `kept` with those before it.
  Ptr<PlayerAgainstDate> fresh = OwnEntry(newData);
  Ptr<PlayerAgainstDate> kept = OwnEntry(_response);
  if (fresh && kept && table) {
    if (Ref<ui::PlayerPotoItem> portrait =
            table->GetEngineElement<ui::PlayerPotoItem>(OwnPortrait)) {
      Ref<ui::FeedbackInformationControl> bubble =
          portrait->Object().GetComponent<ui::FeedbackInformationControl>();
      if (!bubble) bubble = portrait->Object().AddComponent<ui::FeedbackInformationControl>();
      bubble->SetDuration(kPointsBubbleSeconds);
      Ref<core::IVTRefData> parts = portrait->RefData();
      // The change has to be taken before `kept` is updated below: 120 points before and 145 after
      // give "+25", while the other order would give "+0".
      bubble->AddInfo(PointsBubble(fresh->IntegralNum() - kept->IntegralNum()),
                      parts ? parts->GetEngineElementTransform(PortraitPoints) : nullptr, "");
    }
    kept->SetIntegralNum(fresh->IntegralNum());
    kept->SetRanking(fresh->Ranking());
    ShowOwn(kept);
  }
  // Looked up with `fresh`, which belongs to newData. `kept` comes from the other round, so no
  // entry would equal it and the player could be returned as his own opponent.
  Ptr<PlayerAgainstDate> opponent = OpponentEntry(newData, fresh);
  if (opponent) {
    if (_response) {
      // The kept round goes on with the player's old entry, now updated, and the new opponent, so
      // later calls to OwnEntry on _response still find the player.
      auto entries = List<Ptr<PlayerAgainstDate>>::Make();
      if (kept) entries.Add(kept);
      entries.Add(opponent);
      _response->SetPlayerAgainstDateList(entries);
    }
    ShowOpponent(opponent);
  }
  // Pairs the player's kept formations with the new opponent's; false leaves the own cards, which
  // may have been swapped since, as they are.
  FillGeneralFormation(kept, opponent, false);
  // Without this the next match would find the old result at the end of its first waiting round
  // and show it before the server has answered.
  newData = nullptr;
}

void LegendContestPreliminariesView::OpenRecords(const Ptr<VTQ_CrossServiceFightResponse>& answer) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      LegendContestRecordView::kSceneId, Bind(this, [answer](Ref<ui::IVTSceneViewer> viewer) {
        Ref<LegendContestRecordView> window = RefCast<LegendContestRecordView>(viewer);
        if (!window) return;
        window->SetTitle(Text(kRecordsTitleText));
        window->Init(answer->PlayerBattleReportList());
      }));
}

void LegendContestPreliminariesView::OpenRankings(
    const Ptr<VTQ_CrossServiceFightResponse>& answer) {
  // Without a ranking list no window opens.
  if (!answer->PlayerCrossServiceRankingList()) return;
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(LegendContestRankView::kPreliminariesScene,
                     Bind(this, [this, answer](Ref<ui::IVTSceneViewer> viewer) {
                       Ref<LegendContestRankView> window = RefCast<LegendContestRankView>(viewer);
                       if (!window) return;
                       // Read when the window arrives and not when the key was pressed, so a
                       // result applied in the meantime counts. An entry found here also means
                       // that _response is not null.
                       if (Ptr<PlayerAgainstDate> own = OwnEntry(_response)) {
                         window->AdditionData(own->Ranking(), _response->TotalRounds(),
                                              own->IntegralNum());
                       }
                       window->Init(answer->PlayerCrossServiceRankingList(), answer->WarZone(),
                                    answer->Countdown(), answer->SurplusLikeNum());
                     }));
}

// A negative number brings its own sign, the others get a plus: 25 gives "+25", -10 gives "-10"
// and 0 gives "+0".
std::string LegendContestPreliminariesView::PointsBubble(int32_t change) {
  return change < 0 ? std::to_string(change) : "+" + std::to_string(change);
}

void LegendContestPreliminariesView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestPreliminariesView>(
      ui::DescribeScreen<LegendContestPreliminariesView>);
  // The cards are components of their own, so they are registered along with the screen that looks
  // them up by type.
  LegendContestAgainstItem::Describe(registry);
}

}  // namespace vt::cross_server
