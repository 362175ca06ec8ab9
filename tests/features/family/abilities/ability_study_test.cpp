// The ability study screen and its save, played from the shipped templates: where picks go, what
// the save sends, what the picks cost, the refusals, the masters on offer and the save dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/abilities/child_save_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_master_card_item.h"
#include "features/family/family_install.h"
#include "protocol/family/child_growth.h"
#include "protocol/family/children.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::family {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::StudySkill;
using messages::VTQ_ChildrenRequest;
using messages::VTQ_ChildrenResponse;
using messages::VTQ_GeneralResponse;
using messages::VTQ_GeneralSkillResponse;
using messages::VTQ_ResourceResponse;
using View = ChildAbilityStudyView;
using SkillMap = Map<int32_t, List<int32_t>>;

constexpr int32_t kChild = 600001;
constexpr int32_t kOtherChild = 600002;
constexpr int32_t kZhao = 190001;
constexpr int32_t kGuan = 190002;
constexpr int32_t kBook = 1003;
constexpr int32_t kIronWall = 802;  // held by the child in slot 1, taught by Zhao
constexpr int32_t kSwift = 803;
constexpr int32_t kDrums = 804;
constexpr int32_t kShortText = 50030;  // the item cells' shortage text

// Id 0 makes an empty slot, which also gets icon 0. The open flag is separate from the id, so a
// slot can be empty and open or empty and locked.
Ptr<VTQ_GeneralSkillResponse> Slot(int32_t id, int8_t type, bool open, int32_t master = 0) {
  auto slot = MakePtr<VTQ_GeneralSkillResponse>();
  slot->SetSkill_id(id);
  slot->SetSkill_type(type);
  slot->SetIsActivation(open);
  slot->SetGeneral_id(master);
  slot->SetSkill_icon(id == 0 ? 0 : 150);
  slot->SetRequiredLevel(30);
  return slot;
}

// The child: its innate ability, Iron Wall in slot 1, two open battle slots, an open command
// slot and a locked one.
Ptr<VTQ_GeneralResponse> Child() {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(kChild);
  child->SetName("Liu Xin");
  child->SetGeneralType(1);
  // The order matters, since tests name slots by number. The innate ability at the head gets no
  // slot on the screen, so these six entries give five slots: 1 to 3 for battle, with Iron Wall in
  // 1, then 4 for command and 5 locked.
  child->SetListResponse(List<Ptr<VTQ_GeneralSkillResponse>>{
      Slot(801, 0, true), Slot(kIronWall, 0, true, kZhao), Slot(0, 0, true), Slot(0, 0, true),
      Slot(0, 1, true), Slot(0, 1, false)});
  return child;
}

// The type defaults to 0, which the tests use for masters; the two children are made with type 1.
Ptr<VTQ_GeneralResponse> General(int32_t id, const std::string& name, int32_t potential,
                                 int8_t soldiers, int8_t type = 0) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName(name);
  general->SetGeneralType(type);
  general->SetState(0);
  general->SetPotential(potential);
  general->SetSoldiers_type(soldiers);
  return general;
}

// An item cost carries an id and a detail, so it can be measured against the bag. The name matters
// too: the screen's cost totals are looked up by "Jade Disc".
Ptr<VTQ_ResourceResponse> Books(int32_t num) {
  auto cost = MakePtr<VTQ_ResourceResponse>();
  cost->SetType(0);
  cost->SetResource("Jade Disc");
  cost->SetResource_id(kBook);
  cost->SetNum(num);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(kBook);
  detail->SetGoodsName("Jade Disc");
  cost->SetItemDetail(detail);
  return cost;
}

// No item id or detail is set, so the bag has no part in this cost and its amount shows as asked.
Ptr<VTQ_ResourceResponse> Coins(int32_t num) {
  auto cost = MakePtr<VTQ_ResourceResponse>();
  cost->SetType(1);
  cost->SetResource("Coins");
  cost->SetNum(num);
  return cost;
}

// State 0 can be picked, while 1 and 2 are refused with different hints. The child is the one who
// already studied the ability: the child on screen gets it free, another child brings a warning in
// the save dialog, and 0 means nobody.
Ptr<StudySkill> Ability(int32_t id, int32_t master, int8_t type = 0, int8_t state = 0,
                        int32_t child = 0, List<Ptr<VTQ_ResourceResponse>> cost = nullptr) {
  auto skill = MakePtr<StudySkill>();
  skill->SetSkill_id(id);
  skill->SetSkill_type(type);
  skill->SetSkill_name("Ability " + std::to_string(id));
  skill->SetSkill_icon(150 + id % 10);
  skill->SetGeneral_id(master);
  skill->SetState(state);
  skill->SetChildren_id(child);
  // A null cost becomes an empty list, so the screen gets a list even for an ability without a
  // price.
  skill->SetResourceList(cost ? cost : List<Ptr<VTQ_ResourceResponse>>::Make());
  return skill;
}

// A null list comes out as an empty vector, so a missing entry fails a comparison instead of
// crashing the test.
std::vector<int32_t> Values(const List<int32_t>& list) {
  std::vector<int32_t> out;
  for (int i = 0; list && i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

class AbilityStudyTest : public vt::testing::FeatureTest {
 protected:
  AbilityStudyTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // Every hint gets a text with its own id in it, so a test can tell exactly which refusal was
    // raised.
    for (int32_t hint :
         {View::EmptySlotHint, View::LockedHint, View::CannotStudyHint, View::PickedHint,
          View::FirstTypeFullHint, View::TypeFullHint, View::NoSlotHint, View::StudiedHint}) {
      SetText(hint, "hint " + std::to_string(hint));
    }
    // Open looks the child up in this manager, so it has to be filled before any test opens the
    // screen.
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{
        Child(), General(kOtherChild, "Liu Mei", 1, 1, 1), General(kZhao, "Zhao Yun", 5, 2),
        General(kGuan, "Guan Yu", 5, 1)});
    // Lets the study screen bring up the save dialog by itself: when it asks for that scene, the
    // packed template is opened.
    Openable(ChildSaveAbilityView::kSceneId, [this] {
      OpenTemplate(ChildSaveAbilityView::kSceneId,
                   vt::testing::PackedTemplate(ChildSaveAbilityView::kSceneId),
                   Row(ChildSaveAbilityView::kSceneId));
    });
  }
  ~AbilityStudyTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Puts a single entry of the cost item in the bag, so the stock that costs are measured against
  // is exactly this number.
  void Bag(int32_t books) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    entry->SetInstanceID(900);
    entry->SetItemId(kBook);
    entry->SetNums(books);
    bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(bag);
  }

  // Opens the screen for the child as its growth page does, with the server's map and limits.
  Ref<View> Open(const List<Ptr<StudySkill>>& abilities, const std::string& limit = "",
                 int32_t teacher = kZhao) {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                 Row(View::kSceneId, {ResponseId::Children}));
    StepFrames(2);
    auto screen = RefCast<View>(TopScreen());
    // The map says what the server holds already: Iron Wall, learnt from this teacher. It and the
    // limits go in before Init, so the screen has them by the time it builds its masters.
    screen->ServerSkillDict = SkillMap{{teacher, List<int32_t>{kIronWall}}};
    screen->StudyLimit = limit;
    screen->Init(state::GeneralMgr::Instance()->GetGeneralResponse(kChild));
    StepFrames(2);
    // The abilities come as the answer to the request for a master's abilities, so they are pushed
    // only after Init. The same list is given whichever master was asked for.
    auto answer = MakePtr<VTQ_ChildrenResponse>();
    answer->SetRespType(View::kMasterAnswer);
    answer->SetStudySkillList(abilities);
    Push(ResponseId::Children, answer);
    StepFrames(2);
    return screen;
  }
  // Finds a card by ability id, so a test must not offer the same id twice. Cards without data are
  // passed over.
  Ref<ChildStudySkillItem> Card(const Ref<View>& screen, int32_t id) {
    for (const auto& card : screen->childStudySkillItems) {
      if (card && card->Resp && card->Resp->Skill_id() == id) return card;
    }
    return nullptr;
  }
  void Pick(const Ref<View>& screen, int32_t id) {
    Ref<ChildStudySkillItem> card = Card(screen, id);
    // A failed assert leaves only this helper; the calling test runs on with the pick not made.
    ASSERT_TRUE(card) << id;
    card->OnFunction(1);
  }
  // Slots are numbered from 1, as in the saved codes, so the number must lie between 1 and 5 for
  // this child.
  static void TakeOut(const Ref<View>& screen, int slotNumber) {
    screen->childSkillItems[static_cast<size_t>(slotNumber - 1)]->OnFunction(1);
  }
  static std::vector<int32_t> SlotIds(const Ref<View>& screen) {
    std::vector<int32_t> out;
    for (const auto& slot : screen->childSkillItems) out.push_back(slot->Resp->Skill_id());
    return out;
  }
  // All requests about children share one id, the one for a master's abilities included, so they
  // are told apart by their request type.
  std::vector<Ptr<VTQ_ChildrenRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ChildrenRequest>> out;
    for (const auto& r : Requests<VTQ_ChildrenRequest>(RequestId::Children)) {
      if (r->ReqType() == reqType) out.push_back(r);
    }
    return out;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(AbilityStudyTest, AMovedAbilityClearsOnlyTheSlotTheServerHadItInAndTheSaveClosesTheScreen) {
  Ref<View> screen = Open({Ability(kIronWall, kZhao, 0, 0, kChild), Ability(kSwift, kGuan)});
  // Six entries in the child's list, but the innate ability takes no slot.
  ASSERT_EQ(screen->childSkillItems.size(), 5u);
  TakeOut(screen, 1);
  // A pick goes to the first free slot of its kind. With slot 1 emptied, Swift takes it and Iron
  // Wall moves on to slot 2.
  Pick(screen, kSwift);
  Pick(screen, kIronWall);
  EXPECT_EQ(SlotIds(screen), (std::vector<int32_t>{kSwift, kIronWall, 0, 0, 0}));
  SkillMap sent = screen->SaveSkillList();
  // Each value is the slot number times 1000000 plus the ability id, filed under the master's id.
  // Key 0 lists slots to clear, with no ability added: 1000000 clears slot 1, 1000803 puts Swift
  // there and 2000802 puts Iron Wall in slot 2.
  EXPECT_EQ(Values(sent.At(0)), (std::vector<int32_t>{1000000}));
  EXPECT_EQ(Values(sent.At(kGuan)), (std::vector<int32_t>{1000000 + kSwift}));
  EXPECT_EQ(Values(sent.At(kZhao)), (std::vector<int32_t>{2000000 + kIronWall}));

  // Taken out of the slot it was moved to, it clears nothing there on the server.
  TakeOut(screen, 2);
  // What is remembered is the place the server knows, 1000802 for slot 1, and not 2000802 for the
  // slot it was just taken from.
  EXPECT_EQ(screen->deleteSkillSite, (std::vector<int32_t>{1000000 + kIronWall}));
  sent = screen->SaveSkillList();
  EXPECT_FALSE(sent.ContainsKey(kZhao));
  EXPECT_EQ(Values(sent.At(0)), (std::vector<int32_t>{1000000}));
  // Back into its own slot: nothing of it is sent at all.
  TakeOut(screen, 1);
  Pick(screen, kIronWall);
  // Back where the server has it, Iron Wall no longer counts as removed: the record is emptied,
  // its entry reads 1000802 again and key 0 goes, as no slot needs clearing.
  EXPECT_TRUE(screen->deleteSkillSite.empty());
  sent = screen->SaveSkillList();
  EXPECT_EQ(Values(sent.At(kZhao)), (std::vector<int32_t>{1000000 + kIronWall}));
  EXPECT_FALSE(sent.ContainsKey(0));

  // Leaving with a change opens the save dialog over the screen; saving sends the changes in
  // their request form and closes the screen without waiting for the answer.
  Pick(screen, kSwift);
  // Slot 1 holds Iron Wall again, so Swift went to slot 2, and that one change is enough to bring
  // up the dialog.
  screen->OnFunction(View::LeaveKey);
  StepFrames(2);
  auto dialog = RefCast<ChildSaveAbilityView>(TopScreen());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(screen && !screen->IsDestroyed());
  dialog->OnFunction(ChildSaveAbilityView::SaveKey);
  ASSERT_EQ(Sent(View::SaveReq).size(), 1u);
  const Ptr<VTQ_ChildrenRequest> save = Sent(View::SaveReq)[0];
  EXPECT_EQ(save->Children_id(), kChild);
  ASSERT_TRUE(save->GeneralSkillList());
  EXPECT_EQ(Values(save->GeneralSkillList().At(kZhao)),
            (std::vector<int32_t>{1000000 + kIronWall}));
  EXPECT_EQ(Values(save->GeneralSkillList().At(kGuan)), (std::vector<int32_t>{2000000 + kSwift}));
  // Nothing was cleared in the end, so the key for cleared slots must not reach the server.
  EXPECT_FALSE(save->GeneralSkillList().ContainsKey(View::kClearedSlotsKey));
  // The working map itself took the request's form.
  EXPECT_EQ(Values(screen->skillDict.At(kGuan)), (std::vector<int32_t>{2000000 + kSwift}));
  StepFrames(30);
  // Closing takes some frames, after which the reference may be empty or point at a destroyed
  // screen. Either counts as closed, and the empty case is tested first because it cannot be asked
  // further.
  EXPECT_TRUE(!screen || screen->IsDestroyed());
}

TEST_F(AbilityStudyTest, LeavingWithoutAChangeClosesAtOnce) {
  Ref<View> screen = Open({Ability(kSwift, kGuan)});
  // Slot 1 is taken by Iron Wall, so Swift lands in slot 2. Taking it out there restores what the
  // server has, and leaving finds no change to save.
  Pick(screen, kSwift);
  TakeOut(screen, 2);
  screen->OnFunction(View::LeaveKey);
  StepFrames(30);
  EXPECT_TRUE(!screen || screen->IsDestroyed());
  EXPECT_TRUE(Sent(View::SaveReq).empty());
}

TEST_F(AbilityStudyTest, PicksAddTheirCostAndCardsShowWhatTheStockStillCovers) {
  Bag(5);
  Ref<View> screen = Open({Ability(kSwift, kGuan, 0, 0, 0, {Books(2)}),
                           Ability(kDrums, kGuan, 1, 0, 0, {Books(4), Coins(100)}),
                           Ability(kIronWall, kZhao, 0, 0, kChild, {Books(9)})});
  auto available = [&](int32_t card, int entry) {
    return Card(screen, card)->Resp->ResourceList()[entry]->Num();
  };
  Pick(screen, kSwift);
  ASSERT_EQ(screen->costList.Count(), 1);
  // The extra number is the total the picks need so far, here Swift's 2.
  EXPECT_EQ(screen->costList[0]->Extra_num(), 2);
  // Five books held less the two for Swift leave 3 of the 4 that Drums asks.
  EXPECT_EQ(available(kDrums, 0), 3);
  EXPECT_EQ(available(kDrums, 1), 100);  // not an item: the amount asked
  Pick(screen, kDrums);
  // Both picks together need 2 + 4 = 6 books, one more than the bag has. Picking is still allowed.
  EXPECT_EQ(screen->costDict.At("Jade Disc"), 6);
  // The stock is overdrawn by one, but the card shows 0 and not -1.
  EXPECT_EQ(available(kSwift, 0), 0);
  // Studied before: placed, free, and said so.
  TakeOut(screen, 1);
  Pick(screen, kIronWall);
  EXPECT_EQ(hints.back(), "hint " + std::to_string(View::StudiedHint));
  // Iron Wall's price of 9 is not added, as this child has studied it before.
  EXPECT_EQ(screen->costDict.At("Jade Disc"), 6);
  // Taking out an ability that was free must not take its 9 books off the total either.
  TakeOut(screen, 1);
  EXPECT_EQ(screen->costDict.At("Jade Disc"), 6);
  // Drums sits in slot 4, the command slot, and Swift in slot 2. With both gone no paid pick is
  // left, so the list empties and the cost area hides.
  TakeOut(screen, 4);
  TakeOut(screen, 2);
  EXPECT_EQ(screen->costList.Count(), 0);
  EXPECT_FALSE(screen->RefData()->GetEngineElementSceneObject(View::CostArea)->ActiveSelf());
}

TEST_F(AbilityStudyTest, RefusedPicksSayWhy) {
  struct Case {
    Ptr<StudySkill> ability;
    int32_t hint;
  };
  Ref<View> screen =
      Open({Ability(kSwift, kGuan), Ability(900, kGuan, 0, 2), Ability(901, kGuan, 0, 1),
            Ability(902, kGuan, 2), Ability(903, kGuan), Ability(904, kGuan)});
  // These two picks fill slots 2 and 3. With Iron Wall in slot 1 every battle slot is then taken,
  // which the refusal of 904 needs.
  Pick(screen, kSwift);
  Pick(screen, 903);
  const std::vector<Case> cases = {
      {Card(screen, 900)->Resp, View::LockedHint},
      {Card(screen, 901)->Resp, View::CannotStudyHint},
      {Card(screen, 902)->Resp, View::NoSlotHint},         // no slot of that kind at all
      {Card(screen, 904)->Resp, View::FirstTypeFullHint},  // every battle slot taken
      {Card(screen, kSwift)->Resp, View::PickedHint},
  };
  // Swift is refused as already picked although the battle slots are full as well, so that check
  // wins over the one for space.
  for (const Case& c : cases) {
    // Cleared before each pick, so the single hint counted below belongs to that pick alone.
    hints.clear();
    Pick(screen, c.ability->Skill_id());
    ASSERT_EQ(hints.size(), 1u) << c.ability->Skill_id();
    EXPECT_EQ(hints[0], "hint " + std::to_string(c.hint)) << c.ability->Skill_id();
  }
  // Besides the hint, the refusal for lack of room plays an animation on the slots that are in the
  // way.
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(*screen->childSkillItems[0]->RefData(),
                                                         View::kFullSlotAnimation));
  hints.clear();
  // No command ability was picked in this test, so slot 4 is still open and empty.
  TakeOut(screen, 4);  // an empty slot
  EXPECT_EQ(hints, (std::vector<std::string>{"hint " + std::to_string(View::EmptySlotHint)}));
}

// The abilities' list shows whole rows: two lie wholly inside the view, clear of its soft edges,
// and the rest wholly past its foot.
TEST_F(AbilityStudyTest, TheAbilitiesShowTwoWholeRows) {
  Ref<View> screen = Open({Ability(kSwift, kGuan), Ability(900, kGuan), Ability(901, kGuan)});
  std::vector<engine::Transform*> rows;
  for (const auto& card : screen->childStudySkillItems) rows.push_back(&card->GetTransform());
  ASSERT_EQ(rows.size(), 3u);
  // The panel around the list is what cuts the rows off, so they are measured against it and not
  // against their direct parent.
  Ref<ui::UIPanel> view = screen->RefData()
                              ->GetEngineElementSceneObject(View::StudyParent)
                              ->GetComponentInParent<ui::UIPanel>();
  ASSERT_TRUE(view);
  EXPECT_EQ(vt::testing::WholeRows(*view, rows), 2);
}

TEST_F(AbilityStudyTest, TeachersComeFirstAndExcludedKindsAreLocked) {
  // Zhao Yun (cavalry) is left out by the kind; the one who taught the child comes first.
  constexpr int32_t kTeacher = 5;
  // A and B tie with Guan Yu on potential 5, so their order shows how ties are settled. C is of
  // the excluded kind, and D has a low potential but taught the child.
  for (const auto& general : {General(3, "A", 5, 1), General(2, "B", 5, 1), General(4, "C", 3, 2),
                              General(kTeacher, "D", 1, 1)}) {
    state::GeneralMgr::Instance()->Update(general);
  }
  // Only the entry under 504 takes effect: it drops soldiers type 2. The entry under 999 names
  // type 1, yet generals of type 1 stay on offer.
  Ref<View> screen =
      Open({}, R"({"Items":[{"Key":504,"Values":[2]},{"Key":999,"Values":[1]}]})", kTeacher);
  std::vector<int32_t> order;
  // Cards that are not in use stay in the list but inactive, so only active ones count.
  for (const auto& card : screen->childMasterCardItems) {
    if (card->Object().ActiveSelf()) order.push_back(card->Resp->General_id());
  }
  // The teacher leads in spite of potential 1. The others all have potential 5 and follow by
  // rising id: 2, 3, then Guan Yu.
  EXPECT_EQ(order, (std::vector<int32_t>{kTeacher, 2, 3, kGuan}));
  auto table = screen->RefData();
  // The mark's id is the base plus the soldiers type, so type 2 shows its lock and type 1 does
  // not.
  EXPECT_TRUE(table->GetEngineElementSceneObject(View::ExcludedTypeMark + 2)->ActiveSelf());
  EXPECT_FALSE(table->GetEngineElementSceneObject(View::ExcludedTypeMark + 1)->ActiveSelf());
  // The screen asks for the first master's abilities by itself, without a click.
  ASSERT_EQ(Sent(View::MasterReq).size(), 1u);
  EXPECT_EQ(Sent(View::MasterReq)[0]->General_id(), kTeacher);
  // This master's abilities are the ones already asked for, so clicking the card again sends
  // nothing.
  screen->ClickCardRequest(screen->childMasterCardItems[0]->Resp);
  EXPECT_EQ(Sent(View::MasterReq).size(), 1u);
  // A tab rebuilds the masters and asks for the first one again; cavalry has none to ask for.
  screen->OnFunction(1);
  screen->OnFunction(2);
  // The first tab adds one request, for its first master. The second has no master left and adds
  // none.
  EXPECT_EQ(Sent(View::MasterReq).size(), 2u);
  for (const auto& card : screen->childMasterCardItems) EXPECT_FALSE(card->Object().ActiveSelf());
}

TEST_F(AbilityStudyTest, SaveRowsShareTheStockAndAShortCostKeepsTheDialogOpen) {
  Bag(4);
  SetText(7096, "{0} knows {1}");
  SetText(kShortText, "Not enough {0}");
  Ref<View> screen = Open({Ability(kSwift, kGuan, 0, 0, kOtherChild, {Books(3)}),
                           Ability(kDrums, kGuan, 1, 0, 0, {Books(3)})});
  // Frees slot 1 so that Swift takes it. Drums goes to slot 4, and the dialog lists the two in
  // slot order.
  TakeOut(screen, 1);
  Pick(screen, kSwift);
  Pick(screen, kDrums);
  // True means there is a change to settle, and the call has then also asked for the save dialog.
  ASSERT_TRUE(screen->CheckSkillChange(true));
  StepFrames(2);
  auto dialog = RefCast<ChildSaveAbilityView>(TopScreen());
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->childSaveAbilityItems.size(), 2u);
  // A row without cost cells gives -1, which keeps it apart from a row showing that 0 is left.
  auto shown = [&](size_t row) {
    auto& cells = dialog->childSaveAbilityItems[row]->itemDatas;
    return cells.empty() ? -1 : cells[0]->ItemNum();
  };
  // Rows draw on one stock from the top down: of the 4 books the first row takes its full 3, which
  // leaves 1 for the second.
  EXPECT_EQ(shown(0), 3);
  EXPECT_EQ(shown(1), 1);
  auto first = dialog->childSaveAbilityItems[0]->RefData();
  // The name is that of the other child who studied Swift, found by its id among the generals.
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*first, ChildSaveAbilityItem::WarningLabel),
            "Liu Mei knows Ability 803");
  // Six are needed and four held: save says so and sends nothing.
  EXPECT_FALSE(dialog->_costTip.empty());
  dialog->OnFunction(ChildSaveAbilityView::SaveKey);
  StepFrames(2);
  EXPECT_TRUE(Sent(View::SaveReq).empty());
  // The very same dialog must still be on top, not a new one opened in its place.
  EXPECT_EQ(RefCast<ChildSaveAbilityView>(TopScreen()), dialog);
  // Abandon from the back check leaves the study screen too.
  dialog->OnFunction(ChildSaveAbilityView::AbandonKey);
  StepFrames(30);
  EXPECT_TRUE(!screen || screen->IsDestroyed());
}

TEST_F(AbilityStudyTest, TheSlotOverviewNumbersTheSlotsAndShowsWhatEachHolds) {
  Ref<View> screen = Open({});
  OpenTemplate(ChildAllAbilityView::kSceneId,
               vt::testing::PackedTemplate(ChildAllAbilityView::kSceneId),
               Row(ChildAllAbilityView::kSceneId));
  StepFrames(2);
  auto overview = RefCast<ChildAllAbilityView>(TopScreen());
  // The overview is built from the study screen's own slots, so it shows their present state.
  overview->Init(screen->childSkillItems);
  ASSERT_EQ(overview->childSkillPreviewItems.size(), 5u);
  // Each row has three parts, one for each state of a slot, and exactly one of them may be
  // showing.
  auto shows = [&](size_t row, int id) {
    return overview->childSkillPreviewItems[row]
        ->RefData()
        ->GetEngineElementSceneObject(id)
        ->ActiveSelf();
  };
  using Row = ChildSkillPreviewItem;
  // The index counts from 1, so the third row carries 3, the number the slot has elsewhere.
  EXPECT_EQ(overview->childSkillPreviewItems[2]->Index, 3);
  EXPECT_TRUE(shows(0, Row::AbilityGroup));
  EXPECT_FALSE(shows(0, Row::EmptyLabel) || shows(0, Row::LockedLabel));
  EXPECT_TRUE(shows(1, Row::EmptyLabel));
  EXPECT_FALSE(shows(1, Row::AbilityGroup) || shows(1, Row::LockedLabel));
  // The fifth slot is empty too, but being locked takes precedence and the empty label stays
  // hidden.
  EXPECT_TRUE(shows(4, Row::LockedLabel));
  EXPECT_FALSE(shows(4, Row::AbilityGroup) || shows(4, Row::EmptyLabel));
}

}  // namespace
}  // namespace vt::family
