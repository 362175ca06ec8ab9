/*
 * Turns the server's crusade replies into the screen's rows, award nodes and own panel, and sends
 * the requests its keys ask for. _OnInit dispatches on the reply's type: the first full answer
 * builds everything and sets isInit, later ones update the same objects and add rows for new
 * participants, and the claim answers touch award states or open the reward review. The frame code
 * does nothing until isInit is set, then plays the rows forward and overwrites totalKillNum with
 * their running sum. The own player's row feeds the own panel through the callbacks bound in
 * InitRankItem, so both the replies and the frame reach the same FillMineData methods.
 */
#include "features/allies/crusade/allied_forces_crusade_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/allies/crusade/allied_forces_crusade_items.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::allies {
namespace {

// A place as the title reads it: "1st", "2nd", "3rd", "4th", "11th", "22nd".
std::string PlaceOrdinal(int32_t place) {
  // The last two digits are tested before the last one, because 11 to 13 take "th" in every
  // hundred: 112 gives 12 and stays "112th", while 122 gives 22, passes the test and becomes
  // "122nd".
  const int32_t tens = place % 100;
  const char* suffix = "th";
  if (tens < 11 || tens > 13) {
    switch (place % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(place) + suffix;
}

using core::VTRefDataBaseExtension;
using messages::HunsProgressAward;
using messages::HunsRanking;
using messages::VTQ_HunsResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The reply types this screen acts on, as _OnInit compares them with RespType(). A type not listed
// here falls to the default there and changes nothing.
enum Answer : int8_t {
  FullAnswer = 0,
  SentAnswer = 1,
  ClaimAnswer = 2,
  RankRewardAnswer = 5,
  ClaimAllAnswer = 6
};
constexpr uint32_t kFightEffectColour = 0x373737;
constexpr uint32_t kReadyLabelColour = 0xFFFFFF;
// Lighter than the darker grey first chosen, which vanished on the greyed button.
constexpr uint32_t kWaitingLabelColour = 0xC8C8C8;
constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int kHintPrefab = 0;
// The repeating timer finds its method by this name, so Describe must register RepeatRequest under
// the same constant.
constexpr const char* kRefreshMethod = "RepeatRequest";

// Builds the number digit by digit, shifting by 16 each time: "1A" goes 1, then 1 * 16 + 10 = 26.
// Upper and lower case both work, and an empty text gives 0.
glm::vec4 HexColour(const std::string& text) {
  uint32_t rgb = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    // Reading ends at the first character that is not a hex digit and keeps what was read so far,
    // so a text with a leading '#' gives 0.
    if (digit < 0) break;
    rgb = rgb * 16 + static_cast<uint32_t>(digit);
  }
  return ui::PralMath::HexToColor(rgb);
}

// One claimable award is enough. The list itself is not tested for null here; the callers that
// reach this through UpdateOneKeyButton do that first.
bool AnyClaimable(const List<Ptr<HunsProgressAward>>& awards) {
  for (const Ptr<HunsProgressAward>& award : awards) {
    if (award && award->State() == AlliedForcesCrusadeView::Claimable) return true;
  }
  return false;
}

// An element the table does not hold is passed over, so a layout may leave out optional marks.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

std::string Compact(int64_t value, int64_t from = AlliedForcesCrusadeView::kCompactFrom) {
  return app::Utils::GetValString(value, from);
}

}  // namespace

// Set-up. ----------------------------------------------------------------------------------

void AlliedForcesCrusadeView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The counts, the first segment's id and the bubble rates come from the layout's own table, not
  // from constants. AdvanceProgress adds a segment's index to _stageIndex, and MakeBubbles spreads
  // its figures around the total by the two rates.
  _awardNodeCount = table->GetElement<int32_t>(AwardNodeCountValue);
  _rankTagCount = table->GetElement<int32_t>(RankTagCountValue);
  _stageIndex = table->GetElement<int32_t>(StageIndexValue);
  _minRate = static_cast<float>(table->GetElement<double>(MinRateValue));
  _maxRate = static_cast<float>(table->GetElement<double>(MaxRateValue));
  FindBubblePoints();
  if (table->Exist(RankGrid)) {
    VTRefDataExtension::SetCustomSort(
        *table, RankGrid, Bind(this, [](engine::Transform& a, engine::Transform& b) {
          auto kills = [](engine::Transform& t) -> int64_t {
            Ref<AlliedForcesCrusadeRankItem> row =
                t.Object().GetComponent<AlliedForcesCrusadeRankItem>();
            return row ? row->KillTotalNum() : 0;
          };
          // Most kills first: 900 against 400 returns -1 and puts a before b. This is the same
          // figure, Num_long, that the once-a-second placing sorts by, so the order of the rows
          // follows the places given to them. An entry without a row component counts as 0.
          const int64_t ka = kills(a);
          const int64_t kb = kills(b);
          return ka == kb ? 0 : (ka > kb ? -1 : 1);
        }));
    // The panel around the ranking lets CollectVisibleRows leave out rows scrolled out of view. If
    // none is found, every active row counts as visible.
    if (engine::Transform* grid = table->GetEngineElementTransform(RankGrid))
      panel = grid->Object().GetComponentInParent<ui::UIPanel>();
  }
  KeepFightLabelLooks();
}

// The points the enemy's losses rise from, once the table knows them.
void AlliedForcesCrusadeView::FindBubblePoints() {
  Ref<core::IVTRefData> table = RefData();
  // Called from both _OnAwake and FirstFill, so a table that lacked the points at first gets a
  // second chance. The control doubles as the "already found" flag, which keeps a second one from
  // being added.
  if (_feedbackControl || !table) return;
  for (int id = FirstBubblePoint; id <= LastBubblePoint; ++id) {
    engine::Transform* point = table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
    if (!point) continue;
    _feedBackPoint[static_cast<size_t>(id - FirstBubblePoint)] = Ref<engine::Transform>(point);
    // Only the first point carries the control that raises the bubbles; the others serve as places
    // to rise from. Without the first point the control stays null and MakeBubbles does nothing.
    if (id != FirstBubblePoint) continue;
    _feedbackControl = point->Object().AddComponent<ui::FeedbackInformationControl>();
    if (table->Exist(BubbleRiseValue))
      _feedbackControl->SetRise(static_cast<float>(table->GetElement<double>(BubbleRiseValue)));
  }
}

// The fight label's two looks, read from the label once it is there.
void AlliedForcesCrusadeView::KeepFightLabelLooks() {
  if (labelLooksKept_) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UILabel> label = table && table->Exist(FightLabel)
                               ? table->GetEngineElement<ui::UILabel>(FightLabel)
                               : nullptr;
  if (!label) return;
  // Index 0 is the ready look and index 1 the waiting one. The ready effect colour is the label's
  // own, so it has to be read before FillMineDataState first recolours the label; read later, it
  // could be the waiting colour. labelLooksKept_ makes sure it is read once only.
  _effectColor = {label->effectColor(), ui::PralMath::HexToColor(kFightEffectColour)};
  _lblColor = {ui::PralMath::HexToColor(kReadyLabelColour),
               ui::PralMath::HexToColor(kWaitingLabelColour)};
  labelLooksKept_ = true;
}

// Keys. ------------------------------------------------------------------------------------

void AlliedForcesCrusadeView::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!VTThriftData() || !table) return;
  switch (keyEvent) {
    case FightKey: {
      Ref<ui::VTUIEventTrigger> fight =
          table->Exist(FightButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(FightButton)
                                    : nullptr;
      // A greyed fight button still receives presses, since FillMineDataState switches it back on.
      // Such a press explains itself with a hint instead of opening the generals panel.
      if (fight && fight->State() == VTUITriggerState::ShowButDisable)
        return resources::DialogMgr::Instance()->AddHint(
            app::ConstDict::Instance()->Get(kFightBusyText), kHintIndex, 0, true, kHintShowType,
            kHintPrefab);
      if (engine::Transform* mount =
              table->Exist(PanelMount) ? table->GetEngineElementTransform(PanelMount) : nullptr)
        app::LoadUnder<AlliedForcesCrusadeGeneralPanel>(kGeneralPanel, *mount, nullptr);
      return;
    }
    case RankRewardKey:
      // The place is kept as it was when asked for. _mineRank may move on while the answer is
      // under way, and the review's title must name the place that was asked about.
      tempRank = _mineRank;
      return net::RequestFactory::SendVTQ_HunsRequest(RankRewards, _mineRank);
    case OneKeyKey: return OnClickOneKey();
    default: return;
  }
}

// Nothing changes on screen yet: the award states and the button follow when the ClaimAllAnswer
// arrives.
void AlliedForcesCrusadeView::OnClickOneKey() {
  net::RequestFactory::SendVTQ_HunsRequest(ClaimAll, 0);
}

void AlliedForcesCrusadeView::RepeatRequest() {
  net::RequestFactory::SendVTQ_HunsRequest(Refresh, 0);
}

void AlliedForcesCrusadeView::OnUnload() {
  UnloadWithoutCaching();
}

void AlliedForcesCrusadeView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  // What a cached view shows dates from before it was put away, so it asks anew at once instead of
  // waiting for the next tick of the timer.
  RepeatRequest();
}

// Replies. ---------------------------------------------------------------------------------

void AlliedForcesCrusadeView::_OnInit() {
  const Ptr<VTQ_HunsResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  List<Ptr<HunsRanking>> rankings = reply->HunsRankingList();
  switch (reply->RespType()) {
    case FullAnswer:
      if (!isInit) return FirstFill(*reply);
      // Called for its removal alone; the returned summary is dropped here. After the first fill,
      // the own panel's countdown and fights left come from the own row's OnTime callback.
      TakeOwnSummary(rankings);
      return DataOverride(*reply);
    // The answer to a sending only sets the generals off: the standing it leaves is told by the
    // refresh that follows, so a sending never blanks the ranking.
    case SentAnswer: return ShowGenerals();
    case ClaimAnswer:
      // Only the states of the nodes named in the answer change; their records stay those of the
      // last full answer.
      if (reply->HunsProgressAwardList()) UpdateAwardStates(reply->HunsProgressAwardList());
      return;
    case RankRewardAnswer:
      if (!reply->AwardList()) return;
      return ui::AwardReview::Review(reply->AwardList(),
                                     Format("{0}{1}{2}", PlaceOrdinal(tempRank),
                                            app::ConstDict::Instance()->Get(kRankPlaceSuffix),
                                            app::ConstDict::Instance()->Get(kRankRewardsSuffix)));
    case ClaimAllAnswer:
      if (!reply->HunsProgressAwardList()) return;
      UpdateAwardStates(reply->HunsProgressAwardList());
      // After a claim of everything, the button stays disabled until AdvanceProgress passes
      // another threshold or a full answer brings a claimable award.
      return SetButton(OneKeyButton, VTUITriggerState::ShowButDisable);
    default: return;
  }
}

void AlliedForcesCrusadeView::FirstFill(VTQ_HunsResponse& reply) {
  // Relies on _OnInit having checked that the table exists.
  core::IVTRefData& table = *RefData();
  FindBubblePoints();
  if (const List<Ptr<HunsProgressAward>>& awards = reply.HunsProgressAwardList()) {
    // Element ids start at 1 and the list at 0, so element p holds award p - 1. The loop stops
    // before _awardNodeCount: a value of 6 allows elements 1 to 5, fewer if the reply holds fewer
    // awards.
    for (int p = 1; p < _awardNodeCount && p <= awards.Count(); ++p) {
      if (!table.Exist(p)) continue;
      Ref<AlliedForcesCrusadeAwardItem> node =
          VTRefDataBaseExtension::Instantiate<AlliedForcesCrusadeAwardItem>(table, p,
                                                                            AwardTemplate);
      if (!node) continue;
      node->Object().SetActive(true);
      node->Init(awards[p - 1]);
      crusadeAwardItems.push_back(node);
    }
    UpdateOneKeyButton(awards);
  }
  List<Ptr<HunsRanking>> rankings = reply.HunsRankingList();
  if (rankings) {
    // The summary has to leave the list before the sort and the fill below, or it would become a
    // row of its own.
    if (Ptr<HunsRanking> summary = TakeOwnSummary(rankings)) ShowOwnSummary(*summary);
    // Sorted by the server's rank, so that rows are created in the order of the running numbers
    // InitRankItem gives to the place tags. A null record counts as 0 and goes before the positive
    // ranks.
    std::vector<Ptr<HunsRanking>> sorted(rankings.begin(), rankings.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return (a ? a->Rank() : 0) < (b ? b->Rank() : 0);
    });
    VTRefDataExtension::UpdateListRef<AlliedForcesCrusadeRankItem, Ptr<HunsRanking>>(
        *this, RankGrid, RankRowTemplate, rankItems, sorted,
        [this](AlliedForcesCrusadeRankItem& row, const Ptr<HunsRanking>& record) {
          InitRankItem(row, record);
        },
        [this] {
          // Runs after the rows are filled in, because a row's colour depends on its index in
          // rankItems and the grids can be laid out only around rows that exist.
          ApplyBarColours();
          RepositionGrids();
          if (Ref<core::IVTRefData> t = RefData(); t && t->Exist(RankGrid))
            if (Ref<ui::UIGrid> grid = t->GetEngineElement<ui::UIGrid>(RankGrid))
              grid->springValue = 3;
        });
  }
  SayText(SumPowerLabel, Compact(reply.HunsSumFightingPower()));
  // The flag allows one timer per view. A second InvokeRepeating would send every refresh twice.
  if (!refreshScheduled_) {
    refreshScheduled_ = true;
    InvokeRepeating(kRefreshMethod, kRefreshSeconds, kRefreshSeconds);
  }
  // The opening total is summed from the records, so the label is right before the first frame has
  // counted the rows. From then on Advance replaces it with the rows' own sum.
  for (const Ptr<HunsRanking>& record : rankings) {
    if (record) totalKillNum += record->Num_long();
  }
  ShowTotalKills();
  // Set last, since Update starts to advance the rows and thresholds as soon as this is true.
  isInit = true;
}

// The rows are matched to the reply's participants by player; a new participant gets a row.
void AlliedForcesCrusadeView::DataOverride(const VTQ_HunsResponse& reply) {
  core::IVTRefData& table = *RefData();
  const List<Ptr<HunsProgressAward>>& awards = reply.HunsProgressAwardList();
  if (awards) {
    for (const Ptr<HunsProgressAward>& award : awards) {
      // Awards are matched by id, not by position, and one without a node is skipped. Init hands
      // the node the whole new record, unlike SetAwardState, which changes only the state.
      if (Ref<AlliedForcesCrusadeAwardItem> node = award ? AwardNode(award->Id()) : nullptr)
        node->Init(award);
    }
    UpdateOneKeyButton(awards);
  }
  if (const List<Ptr<HunsRanking>>& rankings = reply.HunsRankingList()) {
    for (const Ptr<HunsRanking>& record : rankings) {
      if (!record) continue;
      // A linear search per record keeps each player's row object alive, and with it the own row's
      // callbacks. An existing row gets only its own Init, not InitRankItem, which would add
      // another place tag.
      auto row = std::find_if(rankItems.begin(), rankItems.end(), [&](const auto& item) {
        return item && item->Resp && item->Resp->User_id() == record->User_id();
      });
      if (row != rankItems.end()) {
        (*row)->Object().SetActive(true);
        (*row)->Init(record);
        continue;
      }
      Ref<AlliedForcesCrusadeRankItem> added =
          VTRefDataBaseExtension::Instantiate<AlliedForcesCrusadeRankItem>(table, RankGrid,
                                                                           RankRowTemplate);
      if (!added) continue;
      added->Object().SetActive(true);
      InitRankItem(*added, record);
      rankItems.push_back(added);
    }
    // New rows go to the end of rankItems, so this gives them their colours and leaves the earlier
    // indices with theirs.
    ApplyBarColours();
  } else {
    // The rows are hidden but stay in rankItems, so a later reply that names the same player shows
    // the old row again instead of making a new one.
    for (const auto& row : rankItems) {
      if (row) row->Object().SetActive(false);
    }
  }
  RepositionGrids();
  if (awards) UpdateOneKeyButton(awards);
}

void AlliedForcesCrusadeView::InitRankItem(AlliedForcesCrusadeRankItem& row,
                                           const Ptr<HunsRanking>& record) {
  row.Init(record);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(RankTagGrid) && table->Exist(RankTagTemplate)) {
    if (Ref<AlliedForcesCrusadeRankTagItem> tag =
            VTRefDataBaseExtension::Instantiate<AlliedForcesCrusadeRankTagItem>(*table, RankTagGrid,
                                                                                RankTagTemplate)) {
      tag->Object().SetActive(true);
      // The tag takes the running count, not the record's rank. Tags sit in a grid of their own
      // and keep their numbers while the rows are re-sorted beside them, so a change of place
      // never renumbers a tag.
      tag->Init(_rankCount);
      rankTags.push_back(Ref<engine::SceneObject>(&tag->Object()));
    }
  }
  // Counted even when no tag could be made, so the next tag's number still matches its row.
  ++_rankCount;
  // Everything below is for the player's own row only. A null record ends here too, after taking
  // its row and tag.
  if (!record || record->User_id() != app::VTUserInfo::GameUserId) return;
  FillMineDataRank(record->Rank());
  if (table) {
    SayText(OwnNameLabel, record->Name().Str());
    Visible(*table, OwnRowMark, true);
  }
  FillMineDataKillNumber(row.GetCurrentKillNum());
  // The panel was filled directly above; from here on the row reports its changes itself. Each
  // callback is bound only while empty, so an existing binding is never replaced.
  if (!row.OnTime) row.OnTime = Bind(this, &AlliedForcesCrusadeView::FillMineDataState);
  if (!row.OnRank) row.OnRank = Bind(this, &AlliedForcesCrusadeView::FillMineDataRank);
  if (!row.OnKillNum) row.OnKillNum = Bind(this, &AlliedForcesCrusadeView::FillMineDataKillNumber);
}

// The own player can appear twice in a reply: as a ranked participant, and as a summary marked by
// a negative rank that carries the countdown and the fights left. This takes the summary out of
// the list and returns it, or returns null if there is none.
Ptr<HunsRanking> AlliedForcesCrusadeView::TakeOwnSummary(List<Ptr<HunsRanking>>& rankings) const {
  if (!rankings) return nullptr;
  for (int i = 0; i < rankings.Count(); ++i) {
    const Ptr<HunsRanking>& record = rankings[i];
    if (record && record->Rank() < 0 && record->User_id() == app::VTUserInfo::GameUserId) {
      // Copied before the removal, because record refers to the list's own element and would no
      // longer be valid after RemoveAt. Returning at once also means the loop never goes on over a
      // shortened list.
      Ptr<HunsRanking> summary = record;
      rankings.RemoveAt(i);
      return summary;
    }
  }
  return nullptr;
}

void AlliedForcesCrusadeView::ShowOwnSummary(const HunsRanking& summary) {
  SayText(FightCountdownLabel, app::Utils::GetTimeHHMMSS(summary.Countdown(), true, 1, true));
  SayText(FightsLeftLabel,
          Format("{0}{1}", app::ConstDict::Instance()->Get(kFightsLeftText), summary.FightNum()));
  SetButton(FightButton,
            summary.FightNum() < 1 ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
}

void AlliedForcesCrusadeView::UpdateOneKeyButton(const List<Ptr<HunsProgressAward>>& awards) {
  SetButton(OneKeyButton,
            AnyClaimable(awards) ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

void AlliedForcesCrusadeView::UpdateAwardStates(const List<Ptr<HunsProgressAward>>& awards) {
  for (const Ptr<HunsProgressAward>& award : awards) {
    if (Ref<AlliedForcesCrusadeAwardItem> node = award ? AwardNode(award->Id()) : nullptr)
      node->SetAwardState(award->State());
  }
}

// Returns null for an id without a node, which the callers test. Nodes that have no record yet are
// passed over.
Ref<AlliedForcesCrusadeAwardItem> AlliedForcesCrusadeView::AwardNode(int32_t id) const {
  for (const auto& node : crusadeAwardItems) {
    if (node && node->Resp && node->Resp->Id() == id) return node;
  }
  return nullptr;
}

void AlliedForcesCrusadeView::ApplyBarColours() {
  List<protocol::String> colours = app::ConstDict::Instance()->GetStringList(kBarColours);
  // The check for an empty list also protects the remainder below from dividing by zero.
  if (!colours || colours.Empty()) return;
  // The colours repeat when there are more rows than colours: with 4 colours, the row at index 5
  // takes colour 5 % 4 = 1.
  for (size_t i = 0; i < rankItems.size(); ++i) {
    if (rankItems[i])
      rankItems[i]->SetSoldierColor(
          HexColour(colours[static_cast<int>(i % static_cast<size_t>(colours.Count()))].Str()));
  }
}

void AlliedForcesCrusadeView::RepositionGrids() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int grid : {RankGrid, RankTagGrid}) {
    if (table->Exist(grid)) VTRefDataExtension::Reposition(*table, grid, true, true);
  }
}

// The generals that set out: their faces one after another.
void AlliedForcesCrusadeView::ShowGenerals() {
  List<state::GeneralMgr::Record> generals = state::GeneralMgr::Instance()->GetGenerals();
  if (!generals) return;
  const int shown = std::min(kShownGenerals, generals.Count());
  // The faces of an earlier fight give their places up to this one's.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(GeneralFaceParent)) {
    engine::Transform* parent = table->GetEngineElementTransform(GeneralFaceParent);
    // Walks from the last child down, so a child that leaves the parent does not shift the ones
    // still to be visited.
    for (int child = parent ? parent->ChildCount() - 1 : -1; child >= 0; --child) {
      engine::SceneObject& old = parent->GetChild(child).Object();
      old.SetActive(false);
      Object().Scene().Destroy(Ref<engine::SceneObject>(&old));
    }
  }
  for (int i = 0; i < shown; ++i) {
    const state::GeneralMgr::Record& general = generals[i];
    // The delay grows with the index, so the first face waits zero seconds and the third twice the
    // gap. The general is captured by value because the list is gone by the time this runs, and
    // the table and its elements are looked up again because they may have changed meanwhile.
    StartCoroutineWaitForSeconds(kGeneralGapSeconds * static_cast<float>(i), [this, general] {
      Ref<core::IVTRefData> table = RefData();
      if (!table || !general || !table->Exist(GeneralFaceParent) ||
          !table->Exist(GeneralFaceTemplate))
        return;
      Ref<engine::SceneObject> face = VTRefDataBaseExtension::Instantiate(
          *table, table->GetEngineElementTransform(GeneralFaceParent), GeneralFaceTemplate);
      if (!face) return;
      if (Ref<core::IVTRefData> parts = face->GetComponent<core::IVTRefData>();
          parts && parts->Exist(1))
        VTRefDataExtension::SetGeneralSpriteIcon(*parts, 1, general->Image());
      face->SetActive(true);
      VTRefDataExtension::Reposition(*table, GeneralFaceParent);
      if (Ref<ui::nTweenGroup> group = face->GetComponent<ui::nTweenGroup>())
        group->OnStart(false, 1);
    });
  }
}

// The own panel. ---------------------------------------------------------------------------

void AlliedForcesCrusadeView::FillMineDataRank(int32_t rank) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The label's own text serves as the memory of the previous place, so the comparison must come
  // before SayText overwrites it. A smaller number is the better place: from 5 to 3 shows the up
  // mark, from 3 to 5 the down mark, and an equal place hides both. With an empty label the marks
  // are left as they are.
  if (const std::string* old = VTRefDataExtension::GetText(*table, OwnRankLabel);
      old && !old->empty()) {
    const int32_t before = std::atoi(old->c_str());
    const bool differs = before != rank;
    for (const auto& [mark, show] : {std::pair{RankDownMark, differs && before < rank},
                                     std::pair{RankUpMark, differs && rank < before}}) {
      Visible(*table, mark, show);
      if (show && table->Exist(mark)) VTRefDataExtension::StartAnimation(*table, mark, false, true);
    }
  }
  SayText(OwnRankLabel, std::to_string(rank));
  if (table->Exist(OwnMedal))
    VTRefDataExtension::SetSpriteName(
        *table, OwnMedal, app::ConstDict::Instance()->GetI32DictValue(kMedals, rank, 0));
  if (table->Exist(OwnBadge)) VTRefDataExtension::SetSpriteName(*table, OwnBadge, BadgeOf(rank));
  // Kept for RankRewardKey, which sends it with the request.
  _mineRank = rank;
}

// A place with no badge of its own takes the one under the dictionary's largest key. With keys 1,
// 2, 3 and 10, place 50 finds 0 and falls back to the badge of key 10.
int32_t AlliedForcesCrusadeView::BadgeOf(int32_t rank) {
  auto dict = app::ConstDict::Instance();
  const int32_t badge = dict->GetI32DictValue(kBadges, rank, 0);
  if (badge != 0) return badge;
  // The largest key is searched for once and kept for the life of the view; an empty or absent
  // dictionary leaves it at 0.
  if (!lastKey) {
    int32_t largest = 0;
    if (Map<int32_t, int32_t> badges = dict->GetI32Dict(kBadges)) {
      for (const auto& [key, value] : badges) largest = std::max(largest, key);
    }
    lastKey = largest;
  }
  return dict->GetI32DictValue(kBadges, *lastKey, 0);
}

void AlliedForcesCrusadeView::FillMineDataKillNumber(int64_t count) {
  SayText(OwnKillsLabel, std::to_string(count));
}

void AlliedForcesCrusadeView::FillMineDataState(int32_t countDown, int32_t fightCount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A countdown above 0 means that the player's generals are fighting. A negative one marks no
  // fight and leaves the countdown text as it was.
  Visible(*table, OwnFightingMark, countDown > 0);
  if (countDown >= 0)
    SayText(FightCountdownLabel, app::Utils::GetTimeHHMMSS(countDown, true, 1, true));
  SayText(FightsLeftLabel,
          Format("{0}{1}", app::ConstDict::Instance()->Get(kFightsLeftText), fightCount));
  // Sending needs both no fight running and a fight left: (0, 2) enables the button, while (30, 2)
  // and (0, 0) grey it.
  SetButton(FightButton, countDown < 1 && fightCount > 0 ? VTUITriggerState::Normal
                                                         : VTUITriggerState::ShowButDisable);
  // The disabled look still takes the press, which then says why nothing opens.
  if (Ref<ui::VTUIEventTrigger> fight =
          table->Exist(FightButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(FightButton)
                                    : nullptr)
    fight->mEnable = true;
  const bool ready = fightCount >= 1 && countDown <= 0;
  // Tried again here in case the label was not there at _OnAwake, and always before the colours
  // below are set, so the label's own effect colour is the one kept.
  KeepFightLabelLooks();
  if (Ref<ui::UILabel> label = !labelLooksKept_ ? nullptr
                               : table->Exist(FightLabel)
                                   ? table->GetEngineElement<ui::UILabel>(FightLabel)
                                   : nullptr) {
    const size_t look = ready ? 0 : 1;
    label->SetApplyGradient(ready);
    label->SetEffectColor(_effectColor[look]);
    label->SetColor(_lblColor[look]);
  }
  for (int sprite = FirstFightSprite; sprite <= LastFightSprite; ++sprite) {
    if (table->Exist(sprite)) VTRefDataExtension::SetSpriteGray(*table, sprite, !ready);
  }
  if (!table->Exist(ReadyAnimation)) return;
  // Stricter than ready: the animation needs a countdown of exactly 0, so -1 with fights left
  // enables the button but stops the animation.
  if (countDown == 0 && fightCount >= 1) {
    VTRefDataExtension::StartAnimation(*table, ReadyAnimation);
  } else {
    VTRefDataExtension::StopAnimation(*table, ReadyAnimation);
  }
}

void AlliedForcesCrusadeView::ShowTotalKills() {
  SayText(TotalKillsLabel,
          Format(app::ConstDict::Instance()->Get(kTotalKillsText), Compact(totalKillNum)));
}

// Like SayText, passes over an element the table lacks, so callers need not check for it
// themselves.
void AlliedForcesCrusadeView::SetButton(int id, VTUITriggerState state) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataExtension::SetButtonState(*table, id, state);
}

void AlliedForcesCrusadeView::SayText(int id, const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataExtension::SetText(*table, id, text);
}

void AlliedForcesCrusadeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AlliedForcesCrusadeView>(
      [](engine::ComponentDescriber<AlliedForcesCrusadeView>& d) {
        ui::DescribeScreen<AlliedForcesCrusadeView>(d);
        // Registered under the constant that FirstFill passes to InvokeRepeating; the two must
        // stay the same for the refresh to run.
        d.Method(kRefreshMethod, &AlliedForcesCrusadeView::RepeatRequest)
            .Method("OnClickOneKey", &AlliedForcesCrusadeView::OnClickOneKey);
      });
  DescribeCrusadeItems(registry);
}

}  // namespace vt::allies
