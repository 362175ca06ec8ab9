/*
 * Shows how a battle ended, as seen by the player who watches it, and leads on to the log, the
 * statistics, a replay or a comparison. Binding a report runs `_OnInit`, which lays out the seats
 * once, works out the viewer's outcome, fills the cards and then starts either the stars or the
 * advice for a lost battle. A report may arrive again through `TakeResult`, so the steps of the
 * set-up reset what an earlier one left. `EmbattleCount` has to be known before cards are filled,
 * and `generalType`, found while filling them, steers the title, the advice and the comparison.
 * `Exit` closes the battle's screens and then reports the result to the guide and the story.
 */
#include "features/battle/vtf_fight_result_panel.h"

#include <algorithm>
#include <optional>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "app/story/story_mgr.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/battle_ids.h"
#include "features/battle/battle_services.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_fight_result_pages.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/award.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/result_seat_layout.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;
using General = messages::VTQ_GeneralResponse;

constexpr int kHpText = 1005;
constexpr int kLostTitle = 6006;
constexpr int kWonTitle = 6007;
constexpr int kResultTexts = 10806;
// The client's choice: the result text of a defender who held.
constexpr int kHeldText = 10840;
constexpr int kGeneralExpAward = 23;
constexpr int kFragmentGoods = 8;
constexpr int kFragmentGeneralBase = 90000;
constexpr int kChildGeneral = 1;
constexpr int kPayScenes = 10009;
constexpr int kPayExtras = 10004;
constexpr int kPayGuides = 10010;
constexpr int kAdvicePrefab = 6800601;
constexpr float kStarDelay = 0.6f;
constexpr float kFollowUpDelay = 1.0f;
constexpr float kCardEnter = 0.2f;
constexpr float kCardSpacing = 0.1f;
constexpr int kStoryBattleCondition = 4;
constexpr int kGuideBattleCondition = 4;

// Looked up at each use and may be null, so callers test it.
Ptr<IFightLoader> Loader() {
  return core::VTServices::Find<IFightLoader>();
}

// The guide's point as the player leaves the result: lost, drawn or won.
int8_t LeaveGuideValue(int8_t fightState) {
  // Takes the report's own state, which is the attacker's, not the outcome turned round for a
  // defender. Any state other than the two named counts as won.
  switch (fightState) {
    case kFightLost: return 5;
    case kFightOther: return 7;
    default: return 4;
  }
}

// A defender counts as a player when his record carries a user id; otherwise the opponent is the
// computer. This picks the animation group and decides whether the compare button shows.
bool AgainstPlayer(const messages::RpgFightResponse& report) {
  return report.TargetData() && report.TargetData()->__isset.player_userId;
}

}  // namespace

// The general card. ---------------------------------------------------------------------------

void VTFightResultGeneralItem::SetData(const Ptr<General>& general, bool isAttacker) {
  (void)isAttacker;
  // Stored before the table is checked, because `AddExp` reads it later.
  data = general;
  auto table = RefData();
  if (!table || !general) return;
  // A child general's card takes precedence over the seat count; only the others become narrow or
  // wide by it. `EmbattleCount` must therefore be set on the card before this call.
  int card = general->GeneralType() == kChildGeneral ? kChildCard
             : EmbattleCount == 6                    ? kWideCard
                                                     : kCard;
  // The card arrives later, so the callback keeps the general it was asked for. The same strength
  // share feeds the card and the bar of this item.
  LoadCard(card, Bind(this, [this, general](Ref<ui::VTGeneralHalfImageItem> item) {
             halfImageItem = item;
             if (!item) return;
             float share = StrengthShare(*general);
             ShowOnCard(*item, general, share);
             if (Ref<core::IVTRefData> own = RefData()) {
               X::SetSliderValue(*own, StrengthBar, share, true);
             }
           }));
  // Clears a level-up text left from an earlier result; `AddExp` puts it back if it is due.
  X::SetText(*table, LevelUpLabel, "");
}

void VTFightResultGeneralItem::AddExp(int addExp) {
  auto table = RefData();
  if (!table || !data || addExp < 0) return;
  // Only the label changes, not the general's data. With 80 experience, 100 needed and 20 added,
  // the sum just reaches the mark and the text shows.
  if (data->Exp() + addExp >= data->UpgradeNeedExp())
    X::SetConstText(*table, LevelUpLabel, kLevelUpText);
}

// Advice. ---------------------------------------------------------------------------------------

void AdvanceItem::Init(const Ptr<messages::PlayerFightScoreResponse>& record) {
  // Kept even when there is no table, since a click reads it.
  Response = record;
  auto table = RefData();
  if (!table || !record) return;
  X::SetText(*table, NameLabel, record->__isset.name ? record->Name().Str() : std::string());
  // The same flag shows the mark, starts its animation and, in `OnFunction`, makes the item answer
  // clicks.
  B::SetVisible(*table, PromoteMark, record->Pormote());
  if (record->Pormote()) X::StartAnimation(*table, PromoteMark, true);
  X::SetTexture(*table, IconTexture, record->Icon(),
                static_cast<int>(app::VTLResType::TextureUIImage));
}

void AdvanceItem::OnFunction() {
  // The handler reads `Response` without a check of its own, so this test must stay in front of
  // it.
  if (OnClickItem && Response && Response->Pormote()) OnClickItem(*this);
}

// The panel. ------------------------------------------------------------------------------------

void VTFightResultPanel::_OnStart() {
  ui::VTSceneViewer<messages::RpgFightResponse>::_OnStart();
  if (auto table = RefData()) {
    // The three stars have consecutive ids. They stay hidden until `StarAnimation` shows them one
    // by one.
    for (int star = 0; star < 3; ++star) B::SetVisible(*table, FirstStar + star, false);
  }
}

void VTFightResultPanel::Layout() {
  auto table = RefData();
  // Replaces the unset mark that `_OnInit` tests, so the layout runs once. Running it again would
  // add a second set of slot markers, because they are instantiated and not reused.
  EmbattleCount = ui::LargestFormationSeats();
  const ui::ResultSeatLayout layout = ui::ResultSeatLayoutFor(EmbattleCount);
  // A formation size the table has no row for keeps the template's places and cells: the empty
  // row would lay every card of both sides on one cell in the panel's middle.
  if (layout.cellWidth > 0) {
    X::SetWidth(*table, SlotRow, layout.rowWidth);
    X::SetHeight(*table, SlotRow, layout.rowHeight);
    for (int grid : {AttackerSlots, DefenderSlots, AttackerCards, DefenderCards}) {
      if (auto found = table->GetEngineElement<ui::UIGrid>(grid)) {
        found->cellWidth = static_cast<float>(layout.cellWidth);
      }
    }
    B::SetPosition(*table, AttackerCards, layout.attackerRow, true);
    B::SetPosition(*table, DefenderCards, layout.defenderRow, true);
  }
  // Slot markers, one per formation slot on each side; a count from data is bounded.
  int slots = std::clamp(EmbattleCount, 0, ui::kMostResultSeats);
  for (int i = 0; i < slots; ++i) {
    B::Instantiate(*table, table->GetEngineElementTransform(AttackerSlots), SlotChild);
    B::Instantiate(*table, table->GetEngineElementTransform(DefenderSlots), SlotChild);
  }
  X::Reposition(*table, AttackerSlots, true, false);
  X::Reposition(*table, DefenderSlots, true, false);
}

void VTFightResultPanel::ShowHitPoints(const messages::RpgFightResponse& report) {
  auto table = RefData();
  // All four figures are needed. If one is missing, both sides' bars are hidden, not just the side
  // it belongs to.
  const bool known = report.__isset.attacker_hp_long && report.__isset.attacker_max_hp_long &&
                     report.__isset.target_hp_long && report.__isset.target_max_hp_long;
  // Without the figures the bars and their texts give their place up, rather than tell of a
  // side with nothing left.
  for (int id :
       {int{AttackerHpBar}, int{AttackerHpLabel}, int{DefenderHpBar}, int{DefenderHpLabel}}) {
    B::SetVisible(*table, id, known);
  }
  if (!known) return;
  auto side = [&](int bar, int label, int64_t hp, int64_t most) {
    // A side with no maximum gets an empty bar instead of a division by zero. The cast comes
    // before the division: 750 of 1000 gives 0.75, where whole numbers would give 0.
    X::SetSliderValue(*table, bar,
                      most == 0 ? 0 : static_cast<float>(static_cast<double>(hp) / most));
    X::SetText(*table, label, Format(app::ConstDict::Instance()->Get(kHpText), hp, most));
  };
  side(AttackerHpBar, AttackerHpLabel, report.Attacker_hp_long(), report.Attacker_max_hp_long());
  side(DefenderHpBar, DefenderHpLabel, report.Target_hp_long(), report.Target_max_hp_long());
}

// True only when the viewer is the defender and not the attacker as well. For user 7, a target 7
// with attacker 9 is true, while 7 on both sides is false and reads as the attacker's battle.
bool VTFightResultPanel::WatchedAsDefender(const messages::RpgFightResponse& report,
                                           int32_t userId) {
  // An unset id becomes an empty optional, which equals no number. An attacker without a user id
  // is thus different from the viewer, and a user id of 0 is ruled out below.
  auto id = [](const Ptr<messages::FightPlayerData>& side) -> std::optional<int64_t> {
    if (!side || !side->__isset.player_userId) return std::nullopt;
    return side->Player_userId();
  };
  return userId != 0 && id(report.TargetData()) == userId && id(report.AttackerData()) != userId;
}

// The report tells the attacker's outcome; for a defender won and lost change places and any other
// state stays. Someone who took no part sees the attacker's view.
int8_t VTFightResultPanel::OutcomeFor(const messages::RpgFightResponse& report, int32_t userId) {
  const int8_t state = report.Fight_state();
  if (!WatchedAsDefender(report, userId)) return state;
  switch (state) {
    case kFightLost: return kFightWon;
    case kFightWon: return kFightLost;
    default: return state;
  }
}

void VTFightResultPanel::_OnInit() {
  auto table = RefData();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!table || !report) return;
  // Comes before the cards are filled, since their kind, cell and row position depend on the seat
  // count.
  if (EmbattleCount == kUnsetEmbattle) Layout();
  X::SetText(*table, AttackerName, report->AttackerName().Str());
  X::SetText(*table, DefenderName, report->TargetName().Str());
  ShowHitPoints(*report);
  const bool defender = WatchedAsDefender(*report, app::VTUserInfo::GameUserId);
  const int8_t state = OutcomeFor(*report, app::VTUserInfo::GameUserId);
  // Set up again when the result comes: the banner of the outcome shown before goes.
  for (int8_t outcome : {kFightLost, kFightWon, kFightOther}) {
    // The state is used as an offset from `LostBanner`, so the banners' ids must follow the values
    // of the fight states.
    B::SetVisible(*table, LostBanner + outcome, outcome == state);
  }
  if (state == kFightLost) X::SetTextureGray(*table, LostBanner, true);
  // The rewards and the experience are the attacker's: a defender who held wins none of them.
  if (state == kFightWon && !defender) {
    // Counted afresh: the panel is set up again when the result comes after it opened.
    addExp = 0;
    for (const auto& award : report->ListAward()) {
      // Experience awards are summed: 30 and 20 make 50, which `CardAnimation` later adds to each
      // of the attacker's cards in full.
      if (award && award->Type() == kGeneralExpAward) addExp += award->Num();
    }
    ShowRewards(report);
  }
  int cardChild = EmbattleCount == 6 ? WideCardChild : CardChild;
  (void)cardChild;
  // Without a list in the report the cards already standing are left as they are.
  if (report->__isset.attacker_generalList) {
    FillCards(AttackerCards, report->Attacker_generalList(), playerGenerals, true);
  }
  if (report->__isset.target_generalList) {
    FillCards(DefenderCards, report->Target_generalList(), enemyGenerals, false);
  }
  bool player = AgainstPlayer(*report);
  // The stars and the texts by them rate the attacker's battle: a defender who lost reads how
  // badly (the texts of an attack beaten back), one who held reads that he held.
  int text = static_cast<int>(report->Result_type());
  // The texts of a beaten attack are kept under negative keys: a result type of 3 reads entry -3.
  // A defender who held does not use the key, as he gets a fixed text below.
  if (defender) text = -text;
  auto dict = app::ConstDict::Instance();
  int group = 0;
  if (state == kFightWon) {
    X::SetConstText(*table, TitleLabel, kWonTitle);
    X::SetText(
        *table, WonText,
        defender ? dict->Get(kHeldText) : dict->GetStringDictValue(kResultTexts, text).Str());
    int stars = defender ? 0 : report->Result_type();
    // A defender has 0 stars, so the delayed call returns without showing one.
    StartCoroutineWaitForSeconds(kStarDelay, [this, stars] { StarAnimation(stars, 0); });
    group = player ? WonAgainstPlayer : WonAgainstComputer;
    X::StartAnimation(*table, group, true, true);
  } else {
    X::SetConstText(*table, TitleLabel, kLostTitle);
    X::SetText(*table, LostText, dict->GetStringDictValue(kResultTexts, text).Str());
    group = player ? LostToPlayer : LostToComputer;
    // Has to be cleared before the group is started, because without a group the callback runs
    // inside the call. The flag then lets the advice through once if the end is reported more than
    // once.
    adviceShown_ = false;
    PlayGroupThen(*table, group, true, Bind(this, [this] {
      if (adviceShown_) return;
      adviceShown_ = true;
      ShowAdvice();
    }));
  }
  B::SetVisible(*table, CompareButton, player);
  // Gives the result time to arrive with the loader. If `TakeResult` has handled one by then,
  // `mProcessedTempResponse` is set and this check does nothing.
  StartCoroutineWaitForSeconds(kFollowUpDelay, [this] {
    auto loader = Loader();
    if (mProcessedTempResponse || !loader) return;
    auto temp = loader->TempResponse();
    if (temp && temp->RespType() == kResultData) DungeonTypeLogicProess(temp);
  });
  // Must follow `FillCards`, which sets `generalType`. The title's parent is hidden, so what
  // stands beside the title goes with it.
  if (generalType == kChildGeneral) {
    if (engine::Transform* title = table->GetEngineElementTransform(TitleLabel)) {
      if (engine::Transform* parent = title->Parent()) parent->Object().SetActive(false);
    }
  }
}

void VTFightResultPanel::FillCards(int gridId, const List<Ptr<General>>& generals,
                                   std::vector<Ref<VTFightResultGeneralItem>>& cards,
                                   bool attacker) {
  auto table = RefData();
  int child = EmbattleCount == 6 ? WideCardChild : CardChild;
  int index = 0;
  X::UpdateListRef<VTFightResultGeneralItem, Ptr<General>>(
      *table, gridId, child, cards, generals,
      [&](VTFightResultGeneralItem& card, const Ptr<General>& general) {
        if (!general) return;
        // A type of 0 never overwrites an earlier one. The last non-zero type wins, and the
        // defender's cards are filled after the attacker's.
        if (general->GeneralType() != 0) generalType = general->GeneralType();
        // Both sides' cards stand in cells of the same width: a defender's card is as narrow as
        // an attacker's, or a six-seat row's cards would overlap.
        card.EmbattleCount = EmbattleCount;
        // Needs the seat count set just above, as the card's width is chosen in this call.
        card.SetData(general, false);
        // Only attackers are numbered, starting from 1; null generals use up no number.
        if (attacker) card.SetIndex(++index);
      });
  X::Reposition(*table, gridId);
  // The layout's row starts where a full formation's first card stands; a side with fewer cards
  // (a duel's single general) has its row moved on by half the empty seats, so its cards stand in
  // the middle of its frame rather than in the frame's corner.
  const ui::ResultSeatLayout layout = ui::ResultSeatLayoutFor(EmbattleCount);
  // Without a row in the layout table the grid keeps the template's position.
  if (layout.cellWidth <= 0) return;
  const auto shown = static_cast<int>(
      std::count_if(generals.begin(), generals.end(), [](const auto& g) { return g != nullptr; }));
  // More generals than seats would give a negative number, which becomes 0 and leaves the row
  // unmoved.
  const int empty = std::clamp(EmbattleCount - shown, 0, EmbattleCount);
  // Starts from the layout's position and not the grid's present one, so setting up again does not
  // move the row further each time. With five seats, one card and cells 100 wide, four are empty
  // and the row moves by 200.
  glm::dvec3 row = attacker ? layout.attackerRow : layout.defenderRow;
  row.x += empty * layout.cellWidth / 2.0;
  B::SetPosition(*table, gridId, row, true);
}

void VTFightResultPanel::StarAnimation(int count, int idNum) {
  auto table = RefData();
  // `count` is the number of stars left and `idNum` the place of the next. A count of 2 shows
  // places 0 and 1 and ends when the count reaches 0; a count above 3 ends after place 2.
  if (count < 1 || idNum > 2 || !table) return;
  int id = FirstStar + idNum;
  Ref<ui::UITweener> tween = table->GetEngineElement<ui::UITweener>(id);
  B::SetVisible(*table, id, true);
  // A star without a tween has no end to wait for, so the next one follows at once.
  if (!tween) return StarAnimation(count - 1, idNum + 1);
  tween->AddOnFinished(Bind(this, [this, count, idNum] { StarAnimation(count - 1, idNum + 1); }),
                       true);
}

void VTFightResultPanel::_OnFunction(int keyEvent) {
  auto table = RefData();
  switch (keyEvent) {
    case ExitKey: return Exit();
    case ReplayKey: {
      auto loader = Loader();
      // Fetched before `OnBack` and held here, because the replay starts only after the panel has
      // been told to go back.
      auto controller = loader ? loader->Controller() : nullptr;
      OnBack();
      if (controller) controller->Replay();
      return;
    }
    case LogKey:
      if (auto page = table ? table->GetEngineElement<VTFightResultLogPage>(LogPage) : nullptr) {
        // Binding fills the log on the first visit; on later ones it only scrolls back to the top
        // and replays the opening.
        page->SetVTThriftData(VTThriftData());
        page->Object().SetActive(true);
      }
      return;
    case StatisticsKey:
      if (auto page =
              table ? table->GetEngineElement<VTFightResultCountPage>(CountPage) : nullptr) {
        page->Object().SetActive(true);
        page->SetVTThriftData(VTThriftData());
      }
      return;
    case CompareKey: return Compare();
    default: break;
  }
}

void VTFightResultPanel::_OnProcessBackKey() {
  if (auto table = RefData()) {
    // One press closes one open page, the log first, and skips its closing animation. Only with
    // both closed does the key leave the result.
    for (int page : {int{LogPage}, int{CountPage}}) {
      Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(page);
      if (object && object->ActiveSelf()) return object->SetActive(false);
    }
  }
  Exit();
}

void VTFightResultPanel::Exit() {
  // Holds its own pointer to the report, since the report is still read after `OnBack`.
  const Ptr<messages::RpgFightResponse> report = VTThriftData();
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->Remove(kFightViewScene, false, true);
    screens->Remove(kChildFightViewScene, false, true);
  }
  if (auto loader = Loader()) loader->ClearAll(false);
  OnBack();
  // The screens and the loader are cleared even without a report; only the follow-ups below need
  // one.
  if (!report) return;
  for (const auto& award : report->ListAward()) {
    auto detail = award ? award->ItemDetail() : nullptr;
    if (!detail || detail->SingleGoodsType() != kFragmentGoods) continue;
    // A fragment's item id leads to its general by a fixed offset: item 12 belongs to general
    // 90012.
    auto item = state::GeneralMgr::Instance()->Get(detail->ItemId() + kFragmentGeneralBase);
    auto general = item ? item->Data() : nullptr;
    if (!general || general->State() == 0 || !general->ItemResource()) continue;
    int held = state::PlayerBagMgr::Instance()->GetItemNumByK2(detail->ItemId());
    // Collects fragments of which the bag now holds enough for the general: with 30 needed, 30
    // held is enough and 29 is not.
    if (held >= general->ItemResource()->Num()) GeneralClipList.push_back(award);
  }
  // Guide and story both get the report's own state, not the outcome as the defender sees it.
  int8_t state = report->Fight_state();
  int8_t guideValue = LeaveGuideValue(state);
  if (auto guide = core::VTServices::Find<IBattleGuide>()) {
    guide->UpdateGuideCondition(kGuideBattleCondition, report->General_id(), guideValue, 0, 0,
                                false, false);
  }
  app::StoryMgr::Instance()->UpdateCondition(kStoryBattleCondition, report->General_id(),
                                             state == kFightLost ? 3 : 2);
  // Raised last, after the panel has gone back and the conditions are updated. No dialog is opened
  // for an empty list.
  if (!GeneralClipList.empty()) {
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    award->SetListResponse(List<Ptr<messages::VTQ_ResourceResponse>>(GeneralClipList));
    resources::DialogMgr::Instance()->Response(award);
  }
}

void VTFightResultPanel::DungeonTypeLogicProess(const Ptr<messages::RpgFightResponse>& resp) {
  // Set before any early return, so even a result that leads to nothing stops the delayed check in
  // `_OnInit`.
  mProcessedTempResponse = true;
  // Goes on only for a battle the attacker lost, whichever side the viewer was on.
  if (!resp || resp->Fight_state() != kFightLost) return;
  auto dict = app::ConstDict::Instance();
  // All three tables must be there. A battle missing from one of them goes on with 0 for that
  // value.
  if (!dict->GetI32Dict(kPayExtras) || !dict->GetI32Dict(kPayScenes) ||
      !dict->GetI32Dict(kPayGuides)) {
    return;
  }
  int32_t battle = resp->General_id();
  int32_t guideId = dict->GetI32DictValue(kPayGuides, battle, 0);
  int32_t scene = dict->GetI32DictValue(kPayScenes, battle, 0);
  int32_t extra = dict->GetI32DictValue(kPayExtras, battle, 0);
  auto guide = core::VTServices::Find<IBattleGuide>();
  if (!guide) return;
  // The panel leaves only when the guide runs the callback. Scene and extra value are captured by
  // value, so they do not depend on the report then shown.
  guide->ActiveGuide(
      guideId, Bind(this, [this, scene, extra] {
        Exit();
        // The purchase offer belongs to the shop feature, which opens as a
        // screen of its own.
        auto screens = ui::Service<ui::IScreenManager>();
        if (!screens) return;
        // `Exit` has run by the time the screen opens, so this callback is not bound to the panel
        // and carries only `extra`.
        screens->LoadAsync(
            scene, Unbound<void(Ref<ui::IVTSceneViewer>)>([extra](Ref<ui::IVTSceneViewer> opened) {
              if (auto offer = RefCast<ui::IPayGainGeneralView>(opened)) {
                offer->SetExtraData(extra);
                offer->SetNoRecord();
              }
            }));
      }));
}

// Compares neighbours and keeps the lower one: 50, 30, 40 gives 30. On a tie the later general is
// taken, and a single general is returned without any comparison.
Ptr<General> VTFightResultPanel::WeakestGeneral(const List<Ptr<General>>& generals) {
  if (!generals || generals.Empty()) return nullptr;
  Ptr<General> chosen = generals[0];
  for (int i = 0; i + 1 < generals.Count(); ++i) {
    const Ptr<General>& a = generals[i];
    const Ptr<General>& b = generals[i + 1];
    if (!a || !b) continue;
    Ptr<General> lower =
        a->General_fighting_capacity_long() < b->General_fighting_capacity_long() ? a : b;
    if (!chosen ||
        !(chosen->General_fighting_capacity_long() < lower->General_fighting_capacity_long())) {
      chosen = lower;
    }
  }
  return chosen;
}

void VTFightResultPanel::ShowRewards(const Ptr<messages::RpgFightResponse>& report) {
  // Three cases: a list already there is rebuilt with the new awards, a load under way is left to
  // finish, and otherwise one is started.
  if (rewards_) return rewards_->Build(report->ListAward());
  if (!report->__isset.listAward || rewardsLoading_) return;
  auto table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (mount == nullptr) return;
  // The list arrives later, so the callback checks through this reference that the panel is still
  // there before touching it.
  Ref<VTFightResultPanel> self(this);
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount), rewardsLoading_,
                            [self](const Ref<ui::ResourcePrefabControl>& list) {
                              if (!self || !list) return;
                              self->rewards_ = list;
                              list->StyleItemScale(1);
                              list->StylePivot(ui::Pivot::Top);
                              list->StyleCellAlignment(ui::Pivot::Center);
                              // The record of the moment: a result that came meanwhile has replaced
                              // the first.
                              if (const auto& shown = self->VTThriftData())
                                list->Build(shown->ListAward());
                            });
}

// The comparison is by pointer: a report already on show is not bound again, which would restart
// the stars and texts.
void VTFightResultPanel::TakeResult(const Ptr<messages::RpgFightResponse>& result) {
  // The loader merges the result into a report of its own, so the panel opened before it came
  // shows the figures, cards and statistics of the report before it; it takes the merged one.
  if (result && result != VTThriftData()) SetVTThriftData(result);
  // Runs for a null result too, which then only marks the follow-up as done.
  DungeonTypeLogicProess(result);
}

void VTFightResultPanel::ShowAdvice() {
  // A panel set up again shows its advice once, not once per set-up.
  for (const auto& item : advanceItems) {
    if (item) item->Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
  }
  // Old items go before the checks below, so a new report that calls for no advice leaves none of
  // the earlier ones standing.
  advanceItems.clear();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!report || !report->__isset.attacker_generalList) return;
  // The advice is for the attacker's generals: a defender who lost is not told how they grow.
  if (WatchedAsDefender(*report, app::VTUserInfo::GameUserId)) return;
  // The weakest of the attacker's generals is the one the advice commands are filled in for.
  Ptr<General> weakest = WeakestGeneral(report->Attacker_generalList());
  if (!weakest || !report->__isset.defeat_score || !report->Defeat_score()) return;
  auto table = RefData();
  int32_t generalId = weakest->General_id();
  for (const auto& advice : report->Defeat_score()) {
    // Each item arrives on its own, so its callback keeps its own advice record and the general's
    // id.
    B::InstantiatePoolUnit<AdvanceItem>(
        *table, AdviceList, kAdvicePrefab, static_cast<int>(app::VTLResType::PrefabUIComponent),
        Bind(this, [this, advice, generalId](Ref<AdvanceItem> item) {
          if (!item) return;
          advanceItems.push_back(item);
          item->OnClickItem = [this, generalId](AdvanceItem& clicked) {
            const Ptr<messages::RpgFightResponse>& report = VTThriftData();
            auto attacker = report ? report->AttackerData() : nullptr;
            // Only the attacker himself can follow the advice; for another viewer the click does
            // nothing.
            if (!attacker || attacker->Player_userId() != app::VTUserInfo::GameUserId) return;
            std::string command = clicked.Response->GotoCmd().Str();
            std::string id = std::to_string(generalId);
            // Puts the general's id in place of each "{0}": with id 42, "a/{0}/{0}" becomes
            // "a/42/42". The search goes on behind the inserted id, so replaced text is not
            // scanned again.
            for (std::size_t at = command.find("{0}"); at != std::string::npos;
                 at = command.find("{0}", at + id.size())) {
              command.replace(at, 3, id);
            }
            if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
            Exit();
          };
          item->Init(advice);
          // For child generals the items are still created and listed, so the next set-up removes
          // them like the others, but they stay hidden.
          if (generalType == kChildGeneral) item->Object().SetActive(false);
        }));
  }
}

void VTFightResultPanel::Compare() {
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!report || !report->AttackerData() || !report->TargetData()) return;
  // Both sides must carry a user id; a battle against the computer has nobody to compare with.
  if (!report->AttackerData()->__isset.player_userId ||
      !report->TargetData()->__isset.player_userId) {
    return;
  }
  // Copies id, name and icon into a value, so the window that opens later does not depend on the
  // report.
  auto side = [](const Ptr<messages::FightPlayerData>& unit) {
    return ui::PlayerDetail{unit->Player_userId(), unit->Player_name().Str(), unit->Player_icon()};
  };
  // The player who watches is the comparison's own side, the defender too.
  const bool defender = WatchedAsDefender(*report, app::VTUserInfo::GameUserId);
  std::map<ui::PlayerCompareType, ui::PlayerDetail> players{
      {ui::PlayerCompareType::Self, side(defender ? report->TargetData() : report->AttackerData())},
      {ui::PlayerCompareType::Other,
       side(defender ? report->AttackerData() : report->TargetData())}};
  // The compare window belongs to the player-information feature.
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // Copied to a local because the callback below does not capture the panel.
  int8_t type = generalType;
  screens->LoadAsync(
      app::SceneIds::kPlayerCompare,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([players, type](Ref<ui::IVTSceneViewer> opened) {
        if (auto compare = RefCast<ui::IPlayerCompareView>(opened)) {
          compare->SetCompareGeneralType(type);
          compare->Init(players);
        }
      }));
}

// The cards passed in only set the waiting time; experience always goes to the attacker's cards.
void VTFightResultPanel::CardAnimation(std::vector<Ref<VTFightResultGeneralItem>>& cards,
                                       bool addExperience) {
  auto table = RefData();
  if (!table) return;
  // Both sides' buttons stay off until the cards have come in, and the delayed step turns them on
  // again.
  X::SetBoxColliderEnable(*table, AttackerButton, false);
  X::SetBoxColliderEnable(*table, DefenderButton, false);
  // Five cards take 5 × 0.1 + 0.2 = 0.7 seconds.
  float wait = static_cast<float>(cards.size()) * kCardSpacing + kCardEnter;
  StartCoroutineWaitForSeconds(wait, [this, addExperience] {
    auto table = RefData();
    mInst = true;
    X::SetBoxColliderEnable(*table, AttackerButton, true);
    X::SetBoxColliderEnable(*table, DefenderButton, true);
    if (addExperience) {
      for (const auto& card : playerGenerals) {
        // Uses the sum made in `_OnInit`, so the report must have been bound before this animation
        // is played.
        if (card) card->AddExp(addExp);
      }
    }
    X::Reposition(*table, AttackerCards);
  });
}

void VTFightResultPanel::PlayWinCardAnimation() {
  CardAnimation(playerGenerals, true);
}

void VTFightResultPanel::PlayFailCardAnimation() {
  CardAnimation(enemyGenerals, false);
}

void VTFightResultPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFightResultPanel>([](engine::ComponentDescriber<VTFightResultPanel>& d) {
    ui::DescribeScreen<VTFightResultPanel>(d);
    // These two are registered by name, so the strings must stay the same for whatever calls them
    // by it.
    d.Method("PlayWinCardAnimation", &VTFightResultPanel::PlayWinCardAnimation)
        .Method("PlayFailCardAnimation", &VTFightResultPanel::PlayFailCardAnimation);
  });
  registry.Register<VTFightResultGeneralItem>();
  registry.Register<AdvanceItem>([](engine::ComponentDescriber<AdvanceItem>& d) {
    d.Method("OnFunction", &AdvanceItem::OnFunction);
  });
  // Brings in the log and the statistics page with their row types, which the panel looks up by
  // type when their keys are pressed.
  VTFightResultLogPage::Describe(registry);
}

}  // namespace vt::battle
