/*
 * Fills the rows and the quest panel of the grotto screen from protocol records and sends a
 * quest's claim when its row gets a key. The rows write into the widgets of their own reference
 * table and do nothing when the table or the record is null. Pass items and quest rows keep their
 * record, because later keys and updates read it, while ranking rows keep none. A pass item that
 * finds itself current reports through its Callback, so filling a page can set the scene in
 * motion. The panel keeps its row list and the child order of the grid in step.
 */
#include "features/pve/grotto/grotto_challenge_items.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/combat/grotto.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using Quest = messages::MagicCaveQuest;
using ui::VTRefDataExtension;

}  // namespace

// The loop finds the largest power of ten not above the id's magnitude, and the remainder drops
// the leading digit: 2107 gives power 1000 and number 107. The magnitude is held in 64 bits
// because the lowest 32-bit value has no positive counterpart. A negative id gives a remainder of
// zero or less.
int32_t GrottoLayerNumber(int32_t layerId) {
  int64_t power = 1;
  for (int64_t rest = layerId < 0 ? -int64_t{layerId} : layerId; rest >= 10; rest /= 10) {
    power *= 10;
  }
  return power == 1 ? 0 : static_cast<int32_t>(layerId % power);
}

// A pass item. --------------------------------------------------------------------------------

void GrottoChallengePassItem::Init(const Ptr<messages::MagicCaveLayer>& layer, int sweepIndex,
                                   GrottoState grottoState) {
  // Index and Callback must be set before this call, since both are read below. In the Nomal state
  // sweepIndex is ignored, which is why callers may pass -1 there.
  Ref<core::IVTRefData> table = RefData();
  if (!layer || !table) return;
  MagicCaveLayer = layer;
  VTRefDataExtension::SetText(*table, NameLabel, layer->Dungeon_general_name().Str());
  // Which layer the general guards, so that the page reads against the rankings' layers.
  const int32_t number = GrottoLayerNumber(layer->Dungeon_general_id());
  if (table->Exist(LayerLabel)) {
    // A number of zero or less hides the label, though its text is written all the same.
    VTRefDataBaseExtension::SetVisibleX(*table, LayerLabel, number > 0);
    VTRefDataExtension::SetTextFormat(*table, LayerLabel,
                                      app::ConstDict::Instance()->Get(kLayerText), number);
  }
  VTRefDataBaseExtension::SetVisibleX(*table, BeatenMark, layer->State() == LayerBeaten);
  VTRefDataBaseExtension::SetVisibleX(*table, SpareMark, false);
  bool current = false;
  // A sweep goes by the place on the page, so sweepIndex 2 makes the third item current whatever
  // its record says. Otherwise the record's own state decides.
  if (grottoState == GrottoState::Sweep) {
    current = sweepIndex == Index;
  } else if (grottoState == GrottoState::Nomal) {
    current = layer->State() == LayerToFight;
  } else {
    // A state that is neither of the two keeps the plate as it was and reports nothing.
    return;
  }
  // The first item of a page has its own pair of plates; the others share the second pair.
  const int plate = Index == 0 ? (current ? kFirstPlateCurrent : kFirstPlate)
                               : (current ? kPlateCurrent : kPlate);
  if (table->Exist(PlateSprite)) VTRefDataExtension::SetSpriteName(*table, PlateSprite, plate);
  // The report comes last, when the record is stored and the widgets are written, because the
  // receiver reads MagicCaveLayer from the item it is handed.
  if (current && Callback) Callback(Ref<GrottoChallengePassItem>(this));
}

// Writes the state into the record itself, so other holders of the same record see it too, then
// redraws by the Nomal rules. LayerToFight therefore also runs Callback, whereas LayerBeaten only
// redraws.
void GrottoChallengePassItem::UpdateState(int8_t state) {
  if (!MagicCaveLayer) return;
  MagicCaveLayer->SetState(state);
  Init(MagicCaveLayer, -1, GrottoState::Nomal);
}

void GrottoChallengePassItem::_OnFunction(int keyEvent) {
  if (keyEvent != ChestKey || !MagicCaveLayer || !MagicCaveLayer->AwardBoxResource()) return;
  ui::AwardReview::Review(MagicCaveLayer->AwardBoxResource(), "");
}

// A ranking row. ----------------------------------------------------------------------------

void GrottoChallengeItem::ShowBadge(int32_t rank) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RankBadge)) return;
  // A rank without an entry yields 0, which hides the badge; the row may have shown one for an
  // earlier rank.
  const int32_t badge = app::ConstDict::Instance()->GetI32DictValue(kBadgeDict, rank, 0);
  VTRefDataBaseExtension::SetVisible(*table, RankBadge, badge != 0);
  if (badge != 0) VTRefDataExtension::SetSpriteName(*table, RankBadge, badge);
}

void GrottoChallengeItem::ShowName(const std::string& name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Another player's name is shown as typed: no markup.
  if (table->Exist(NameLabel)) {
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(NameLabel)) {
      label->SetSupportEncoding(false);
    }
  }
  VTRefDataExtension::SetText(*table, NameLabel, name);
}

void GrottoChallengeItem::Init(const Ptr<messages::MagicCaveRanking>& ranking) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !ranking) return;
  ShowBadge(ranking->Ranking_id());
  ShowName(ranking->User_name().Str());
  VTRefDataExtension::SetText(*table, ProgressLabel, ranking->Layer_num().Str());
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(ranking->Ranking_id()));
  VTRefDataExtension::SetText(
      *table, ClanLabel,
      app::ConstDict::Instance()->GetStringDictValue(kClanDict, ranking->Clan()).Str());
}

// Here the place goes into ProgressLabel, where the other Init puts the layer reached. RankLabel
// and ClanLabel are not touched.
void GrottoChallengeItem::Init(const Ptr<messages::TopPlayerResponse>& top) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !top) return;
  ShowBadge(top->Top_id());
  ShowName(top->User_name().Str());
  VTRefDataExtension::SetText(*table, ProgressLabel, std::to_string(top->Top_id()));
  // The ranked value, as the server words it: a row without it would rank by nothing seen.
  VTRefDataExtension::SetText(*table, ScoreLabel, top->Top_name().Str());
}

// A quest row. --------------------------------------------------------------------------------

void GrottoChallengeAwardItem::Init(const Ptr<Quest>& quest) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !quest) return;
  // Kept for the claim key, which needs the quest's id, and for the panel, which finds its row by
  // that id.
  MagicCaveQuest = quest;
  VTRefDataExtension::SetText(*table, NameLabel, quest->QuestName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, quest->QuestDesc().Str());
  if (table->Exist(RewardCell) && quest->ResourceList()) {
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(RewardCell)) {
      // The row tells what the quest is: the cell shows its reward by icon and count only.
      cell->AddInvisible({ui::ItemCellView::NameLabel});
      for (const auto& reward : quest->ResourceList()) cell->SetData(reward);
    }
  }
  // Any state other than NotAchieved and Claimable reads as claimed.
  const int text = quest->QuestState() == NotAchieved ? kNotAchievedText
                   : quest->QuestState() == Claimable ? kClaimableText
                                                      : kClaimedText;
  VTRefDataExtension::SetText(*table, StateLabel, app::ConstDict::Instance()->Get(text));
  if (table->Exist(ClaimButton)) {
    // The button stays in view in each state but can be pressed only while the reward is
    // claimable.
    VTRefDataExtension::SetButtonState(*table, ClaimButton,
                                       quest->QuestState() == Claimable
                                           ? ui::VTUITriggerState::Normal
                                           : ui::VTUITriggerState::ShowButDisable);
  }
}

// Any key of the row sends the claim. Nothing changes here at once: the row is redrawn when the
// panel's UpdateData receives the quest again.
void GrottoChallengeAwardItem::_OnFunction(int) {
  if (!MagicCaveQuest) return;
  net::RequestFactory::Send_VTQ_MagicCaveRequest(kClaimRequest, 0, 0, 0, MagicCaveQuest->QuestID());
}

// The quest panel. --------------------------------------------------------------------------

std::vector<Ptr<Quest>> GrottoChallengeAwardPanel::Sorted(const List<Ptr<Quest>>& quests) {
  // Claimed quests are split off first because their state has the highest value and would lead
  // the descending sort below. Quests 5 (not achieved), 3 (claimed), 9 (claimable) and 2 (not
  // achieved) come out as 9, 2, 5, 3.
  std::vector<Ptr<Quest>> open;
  std::vector<Ptr<Quest>> claimed;
  if (quests) {
    for (const Ptr<Quest>& quest : quests) {
      // Null entries must go here, since the comparisons below dereference both sides.
      if (!quest) continue;
      (quest->QuestState() == GrottoChallengeAwardItem::Claimed ? claimed : open).push_back(quest);
    }
  }
  auto byId = [](const Ptr<Quest>& a, const Ptr<Quest>& b) { return a->QuestID() < b->QuestID(); };
  std::sort(open.begin(), open.end(), [&byId](const auto& a, const auto& b) {
    if (a->QuestState() != b->QuestState()) return a->QuestState() > b->QuestState();
    return byId(a, b);
  });
  std::sort(claimed.begin(), claimed.end(), byId);
  open.insert(open.end(), claimed.begin(), claimed.end());
  return open;
}

void GrottoChallengeAwardPanel::Init(const List<Ptr<Quest>>& quests) {
  List<Ptr<Quest>> shown = List<Ptr<Quest>>::Make();
  for (const Ptr<Quest>& quest : Sorted(quests)) shown.Add(quest);
  VTRefDataExtension::UpdateListRef<GrottoChallengeAwardItem, Ptr<Quest>>(
      *this, QuestGrid, QuestTemplate, challengeAwardItems, shown,
      [](GrottoChallengeAwardItem& row, const Ptr<Quest>& quest) { row.Init(quest); },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, QuestGrid, true, true);
        }
      });
}

// Refreshes one row in place. A quest the panel does not show is ignored, and a state other than
// Claimed leaves the row where it stands.
void GrottoChallengeAwardPanel::UpdateData(const Ptr<Quest>& quest) {
  if (!quest) return;
  auto found = std::find_if(challengeAwardItems.begin(), challengeAwardItems.end(),
                            [&quest](const Ref<GrottoChallengeAwardItem>& row) {
                              return row && row->MagicCaveQuest &&
                                     row->MagicCaveQuest->QuestID() == quest->QuestID();
                            });
  if (found == challengeAwardItems.end()) return;
  // This reference is taken before the erase, which invalidates the iterator and drops the list's
  // own hold on the row.
  Ref<GrottoChallengeAwardItem> row = *found;
  row->Init(quest);
  if (quest->QuestState() != GrottoChallengeAwardItem::Claimed) return;
  challengeAwardItems.erase(found);
  // The row joins the end, behind quests claimed earlier whatever their ids; the next Init sorts
  // by id again.
  challengeAwardItems.push_back(row);
  // The child order has to follow the list before the grid is laid out anew.
  row->Object().GetTransform().SetAsLastSibling();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, QuestGrid, true, true);
  }
}

// The opening animation starts again each time the panel is enabled.
void GrottoChallengeAwardPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation);
  }
}

void GrottoChallengeAwardPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  // Without a closing animation no callback would come, so the panel is switched off directly.
  if (!table || !table->Exist(HideAnimation)) {
    Object().SetActive(false);
    return;
  }
  // The panel goes once its closing animation has played.
  VTRefDataExtension::StartAnimation(*table, HideAnimation, false, false,
                                     Bind(this, [this] { Object().SetActive(false); }));
}

void DescribeGrottoItems(engine::ComponentRegistry& registry) {
  registry.Register<GrottoChallengePassItem>();
  registry.Register<GrottoChallengeItem>();
  registry.Register<GrottoChallengeAwardItem>();
  registry.Register<GrottoChallengeAwardPanel>(
      [](engine::ComponentDescriber<GrottoChallengeAwardPanel>& d) {
        d.Method("Hide", &GrottoChallengeAwardPanel::Hide);
      });
}

}  // namespace vt::pve
