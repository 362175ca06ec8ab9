// The equipment bag and the technique tree, fed through their server answers as the server sends
// them, and asked through the event bus as the screens ask.
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "protocol/item/artifice.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/renown.h"
#include "protocol/item/resource.h"
#include "state/equip_bag_manager.h"
#include "state/technique_manager.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::ResponseId;
using Entry = EquipBagManager::Entry;
using Bag = EquipBagManager;

// The detail id is 1000 plus the instance id, so instance 8 is item 1008. Level and trait get the
// same number, so the sorting tests can't tell which of the two decides. Five pieces make a
// synthesis, which is what the red dot of a chip is measured against.
Entry Item(int32_t instance, int32_t num, int8_t type, int32_t bodyPart = 0, int8_t trait = 0) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(1000 + instance);
  detail->SetType(type);
  detail->SetBodyPart(bodyPart);
  detail->SetTrait(trait);
  detail->SetLevel(trait);
  detail->SetSynthesis_num(5);
  auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
  entry->SetInstance_id(instance);
  entry->SetNum(num);
  entry->SetDetail(detail);
  return entry;
}

// Keeps the order of the list, so comparisons against it check the sorting and the place of each
// entry too.
std::vector<int32_t> Ids(const List<Entry>& list) {
  std::vector<int32_t> ids;
  for (const auto& e : list) ids.push_back(e->Instance_id());
  return ids;
}

class EquipBagTest : public testing::StateTest {
 protected:
  // The listeners are added before Start, so that nothing the start announces is lost. Start also
  // sends the request for the bag, which the tests count.
  EquipBagTest() {
    for (int id : {Bag::kEntryRemovedEvent, Bag::kEntryAddedEvent, Bag::kEntryReplacedEvent,
                   Bag::kCharacterEquipEvent, Bag::kRedDotEvent}) {
      ListenEvent(events, id);
    }
    Bag::Instance()->Start();
  }
  // The manager is a singleton: without this its bag and its query handlers would still be there
  // for the next test.
  ~EquipBagTest() override { Bag::Instance()->Destroy(); }

  // A null list or record leaves that field unset, so one helper can send a list, a single record
  // or both in one answer.
  void Answer(int32_t respType, List<Entry> list, const Entry& one = nullptr) {
    messages::VTQ_WuQiAllResponse answer;
    answer.SetRespType(respType);
    if (list) answer.SetBagList(list);
    if (one) answer.SetBagResponse(one);
    Receive(ResponseId::WuQiAll, answer);
  }
  // Loads the bag and forgets what that announced.
  void Load(List<Entry> list) {
    Answer(Bag::kLoadBagRequest, list);
    journal.lines.clear();
    events.params.clear();
  }
  // The callback writes into a local variable, so the answer has to come before Dispatch returns.
  // If no handler answers, the result stays null.
  Ptr<app::OutEventParam> Ask(int id, Ptr<app::InputEventParam> param) {
    Ptr<app::OutEventParam> answer;
    app::GameEventManager::Instance()->Dispatch(
        id, param,
        Unbound<void(const Ptr<app::OutEventParam>&)>([&](const auto& out) { answer = out; }));
    return answer;
  }
  // Returns -1 for an entry that is not held, since 0 is a count that a held entry can have.
  int32_t HeldNum(int32_t instance) {
    for (const auto& e : Bag::Instance()->GetAllEquipData()) {
      if (e->Instance_id() == instance) return e->Num();
    }
    return -1;
  }

  EventLog events;
};

TEST_F(EquipBagTest, FirstLoadBecomesTheBagWithOnlyRedDots) {
  EXPECT_EQ(requests->Count(messages::RequestId::WuQi), 1);
  EXPECT_EQ(requests->Last<messages::VTQ_WuQiRequest>(messages::RequestId::WuQi)->ReqType(), 7);
  // Null, not an empty list, tells that no bag has come yet.
  EXPECT_TRUE(Bag::Instance()->GetAllTypeEquipData(Bag::Chip).IsNull());
  Answer(Bag::kLoadBagRequest,
         {Item(1, 5, Bag::Chip), Item(2, 4, Bag::Chip), Item(3, 1, Bag::Gem)});
  EXPECT_EQ(Ids(Bag::Instance()->GetAllEquipData()), (std::vector<int32_t>{1, 2, 3}));
  // Once from the merge, once after the answer.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"event 6802311", "event 6802311"}));
  auto dots = events.params.back()->GetParam<Bag::RedDots>(0);
  EXPECT_TRUE(dots == Bag::Instance()->RedDotDict());
  EXPECT_EQ(dots.Count(), 2);  // the gem gets no entry
  EXPECT_TRUE(dots.Get(1));    // 5 of 5 pieces
  EXPECT_FALSE(dots.Get(2));
}

TEST_F(EquipBagTest, LaterListsMergeEntryByEntry) {
  Load({Item(1, 3, Bag::Equipment), Item(2, 3, Bag::Equipment), Item(3, 1, Bag::Gem)});
  // One record for each case: 1 is held and comes with count 0, so it leaves; 2 is held with a new
  // count, so it is replaced; 7 and 8 are unknown, so they join. In the journal that reads as
  // 6802303, then 6802305, then 6802304 with 6802309 twice, and the red dots twice at the end.
  Answer(4, {Item(1, 0, Bag::Equipment), Item(2, 9, Bag::Equipment), Item(7, 2, Bag::Gem),
             Item(8, 0, Bag::Gem)});
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"event 6802303", "event 6802305", "event 6802304",
                                      "event 6802309", "event 6802304", "event 6802309",
                                      "event 6802311", "event 6802311"}));
  // The leaving entry is announced as the server sent it, with its count of nothing.
  EXPECT_EQ(events.params[0]->GetParam<Entry>(0)->Num(), 0);
  EXPECT_EQ(events.params[3]->GetParam<CharacterEquipOperation>(1), CharacterEquipOperation::Add);
  // The replaced entry moves to the end; an unknown one joins whatever its count, as the first
  // load keeps it.
  EXPECT_EQ(Ids(Bag::Instance()->GetAllEquipData()), (std::vector<int32_t>{3, 2, 7, 8}));
  EXPECT_EQ(HeldNum(2), 9);
}

TEST_F(EquipBagTest, OneAnswerAddsBeforeItMergesItsList) {
  Load({Item(1, 1, Bag::Gem)});
  // Both fields carry instance 5, the single record with count 1 and the list with count 2. The
  // count of 2 at the end shows that the list had the last word.
  Answer(4, {Item(5, 2, Bag::Gem)}, Item(5, 1, Bag::Gem));
  // The single record joins first, so the list's record of the same item replaces it.
  EXPECT_EQ(journal.IndexOf("event 6802304"), 0);
  EXPECT_TRUE(journal.Has("event 6802305"));
  EXPECT_EQ(HeldNum(5), 2);
}

TEST_F(EquipBagTest, WornItemsLeaveAndComeBack) {
  Load({Item(1, 1, Bag::Equipment), Item(2, 1, Bag::Equipment)});
  messages::VTQ_WuQiAllResponse adorned;
  // Type 1 puts an item on. It leaves the bag without the removal event, so only the red dots are
  // announced.
  adorned.SetRespType(1);
  adorned.SetBagResponse(Item(1, 1, Bag::Equipment));
  Receive(ResponseId::WuQiAll, adorned);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"event 6802311"}));
  EXPECT_EQ(Ids(Bag::Instance()->GetAllEquipData()), (std::vector<int32_t>{2}));

  journal.lines.clear();
  messages::VTQ_WuQiAllResponse taken;
  // Type 2 takes an item off. The same message is sent twice with another record in it: instance 2
  // is still in the bag and is replaced, while 9 is not and joins at the end.
  taken.SetRespType(2);
  taken.SetBagResponse(Item(2, 1, Bag::Equipment, 4));
  Receive(ResponseId::WuQiAll, taken);  // held: replaced silently
  taken.SetBagResponse(Item(9, 1, Bag::Equipment));
  Receive(ResponseId::WuQiAll, taken);  // not held: only the character views hear
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"event 6802311", "event 6802309", "event 6802311"}));
  EXPECT_EQ(Ids(Bag::Instance()->GetAllEquipData()), (std::vector<int32_t>{2, 9}));

  journal.lines.clear();
  messages::VTQ_WuQiAllResponse removal;
  removal.SetRespType(3);
  Receive(ResponseId::WuQiAll, removal);  // no list: nothing but the dots
  // Instance 9 is held and gives one removal event. Instance 44 is not held and is passed over
  // without an event.
  removal.SetDeleteList({9, 44});
  Receive(ResponseId::WuQiAll, removal);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"event 6802311", "event 6802303", "event 6802311"}));
  EXPECT_EQ(Ids(Bag::Instance()->GetAllEquipData()), (std::vector<int32_t>{2}));
}

TEST_F(EquipBagTest, QueriesAnswerInsideTheDispatch) {
  const int8_t trait3 = 3;
  Entry worn = Item(50, 1, Bag::Equipment, 1, trait3);
  Entry empty = Item(6, 1, 4);
  Entry spear = Item(7, 1, 4);
  spear->Detail()->SetNeedSoldiersIdList("2;31;5");
  // Each entry is there to be picked or left out by some query below: 1 to 3 share body part 1, 4
  // is the only equipment for part 2, 5 and 8 are gems, and the last two are of type 4, one with a
  // list of soldier ids and one without.
  Load({Item(1, 1, Bag::Equipment, 1, 3), Item(2, 1, Bag::Equipment, 1, 5),
        Item(3, 1, Bag::Equipment, 1, 2), Item(4, 1, Bag::Equipment, 2, 9),
        Item(5, 1, Bag::Gem, 1, 1), Item(8, 1, Bag::Gem, 1, 4), empty, spear});

  // The candidates for part 1 have traits 3, 5 and 2 and come back highest first, as 2, 1, 3. The
  // number beside them counts those better than the worn item: with trait 3 worn only instance 2
  // counts, as the tie of instance 1 does not.
  auto select = Ask(app::GameEventConst::OPEN_SELECT_EQUIP, app::MakeInput(int32_t{1}, worn));
  EXPECT_EQ(Ids(select->GetParam<List<Entry>>(0)), (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(select->GetParam<int32_t>(1), 1);
  // With nothing worn, all three candidates count as better.
  select = Ask(app::GameEventConst::OPEN_SELECT_EQUIP, app::MakeInput(int32_t{1}, Entry()));
  EXPECT_EQ(select->GetParam<int32_t>(1), 3);

  // The gems carry body part 1 as well, but they are missing from the equipment answer above and
  // appear only here, again with the higher trait first.
  auto gems = Ask(app::GameEventConst::OPEN_SELECT_GEM, app::MakeInput(int32_t{1}));
  EXPECT_EQ(Ids(gems->GetParam<List<Entry>>(0)), (std::vector<int32_t>{8, 5}));

  // Asks whether the bag holds something better than this trait for body part 2. The only
  // candidate is instance 4 with trait 9, so 8 is beaten and 9 is not.
  auto advance = [&](int8_t trait) {
    return Ask(app::GameEventConst::HAVE_PART_ADVANCE_EQUIP,
               app::MakeInput(trait, int32_t{2}, int32_t{0}))
        ->GetParam<bool>(0);
  };
  EXPECT_TRUE(advance(8));
  EXPECT_FALSE(advance(9));  // the same trait is no advance

  auto soldiers = [&](int32_t key) {
    return Ids(
        Ask(app::GameEventConst::GET_GODHEAD_WEAPON_ALL_TYPE_KEY, app::MakeInput(int32_t{4}, key))
            ->GetParam<List<Entry>>(0));
  };
  EXPECT_EQ(soldiers(Bag::kAnySoldierKind), (std::vector<int32_t>{6, 7}));
  EXPECT_EQ(soldiers(31), (std::vector<int32_t>{7}));
  // The spear's list holds 31 but not 3, so ids are compared whole and not as pieces of the text.
  // The entry without a list matches only the key for any kind.
  EXPECT_EQ(soldiers(3), (std::vector<int32_t>{}));

  auto bag =
      Ask(app::GameEventConst::OPEN_EQUIP_BAG, app::MakeInput(ToggleItem::Product, int32_t{0}));
  EXPECT_EQ(Ids(bag->GetParam<List<Entry>>(1)), (std::vector<int32_t>{1, 2, 3, 4}));
  // A tab without a kind of its own gets a null list, not an empty one.
  bag = Ask(app::GameEventConst::OPEN_EQUIP_BAG, app::MakeInput(ToggleItem::None, int32_t{0}));
  EXPECT_TRUE(bag->GetParam<List<Entry>>(1).IsNull());
  auto found =
      Ask(app::GameEventConst::GET_EQUIP_ITEM_NUMBER, app::MakeInput(int8_t{2}, int32_t{1008}));
  EXPECT_EQ(found->GetParam<Entry>(0)->Instance_id(), 8);
}

TEST_F(EquipBagTest, DestroyForgetsTheBagAndItsQueries) {
  Load({Item(1, 1, Bag::Gem)});
  // The handlers have to go along with the data, or a query sent after this would still reach the
  // manager.
  Bag::Instance()->Destroy();
  EXPECT_TRUE(Bag::Instance()->GetAllEquipData().IsNull());
  EXPECT_EQ(app::GameEventManager::Instance()->HandlerCount(app::GameEventConst::OPEN_COMPSE_GEM),
            0);
  // Started again, the queries answer as for an empty bag until the new bag comes.
  Bag::Instance()->Start();
  auto gems = Ask(app::GameEventConst::OPEN_COMPSE_GEM, nullptr)->GetParam<List<Entry>>(0);
  EXPECT_EQ(gems.Count(), 0);
  // Each Start sends its own request: the first came from the fixture, the second from the restart
  // above.
  EXPECT_EQ(requests->Count(messages::RequestId::WuQi), 2);
}

// Techniques. ----------------------------------------------------------------------------------

using messages::Artifice;
using messages::ArtificeChild;
using messages::ArtificePart;
using Tree = TechniqueManager;

// The item id sits two levels down, in the detail of the part's resource, and it is what a merge
// matches parts by. State 1 is active and 0 is not.
Ptr<ArtificePart> Part(int32_t itemId, int8_t state) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(itemId);
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetWuqiDetail(detail);
  auto part = MakePtr<ArtificePart>();
  part->SetResourceResponse(resource);
  part->SetPartState(state);
  return part;
}

Ptr<ArtificeChild> Child(int32_t id, List<Ptr<ArtificePart>> parts) {
  auto child = MakePtr<ArtificeChild>();
  child->SetChildId(id);
  child->SetArtificePartList(parts);
  return child;
}

Ptr<Artifice> Technique(int32_t id, List<Ptr<ArtificeChild>> children) {
  auto technique = MakePtr<Artifice>();
  technique->SetId(id);
  technique->SetName("Tiger Formation");
  technique->SetArtificeChildList(children);
  return technique;
}

class TechniqueTest : public testing::StateTest {
 protected:
  // Listens only to the merge event. A full answer raises none, so the list of merges holds just
  // what came after the tree.
  TechniqueTest() {
    ListenEvent(merges, Tree::kMergedEvent);
    Tree::Instance()->Start();
  }
  ~TechniqueTest() override { Tree::Instance()->Destroy(); }

  // Type 0 brings the full tree, and the tests send 3 and 4 as merges. Each answer carries renown
  // of level 4, so a test can see that it is passed on even when no part was merged.
  void Answer(int8_t respType, List<Ptr<Artifice>> list) {
    messages::VTQ_ArtificeResponse answer;
    answer.SetRespType(respType);
    answer.SetArtificeList(list);
    auto renown = MakePtr<messages::RenownInfo>();
    renown->SetLevel(4);
    answer.SetRenownInfo(renown);
    Receive(ResponseId::Artifice, answer);
  }
  Ptr<app::OutEventParam> Ask(int id) {
    Ptr<app::OutEventParam> answer;
    app::GameEventManager::Instance()->Dispatch(
        id, nullptr,
        Unbound<void(const Ptr<app::OutEventParam>&)>([&](const auto& out) { answer = out; }));
    return answer;
  }

  EventLog merges;
};

TEST_F(TechniqueTest, NothingMergesBeforeTheTree) {
  EXPECT_EQ(requests->Last<messages::VTQ_ArtificeRequest>(messages::RequestId::Artifice)->ReqType(),
            0);
  // Before the tree comes, the two queries differ: the techniques are null, while the parts are a
  // list that can be counted and has none.
  EXPECT_TRUE(
      Ask(app::GameEventConst::GET_TECHNIQUE_ALL_DATA)->GetParam<Tree::Techniques>(0).IsNull());
  EXPECT_EQ(Ask(app::GameEventConst::GET_TECHNIQUE_ALL_PART_DATA)->GetParam<Tree::Parts>(0).Count(),
            0);
  // With no tree to merge into, the answer is dropped without an event. It does not become the
  // tree itself.
  Answer(3, {Technique(1, {Child(10, {Part(100, 1)})})});
  EXPECT_TRUE(merges.params.empty());
}

TEST_F(TechniqueTest, MergesWritePartStatesIntoTheHeldTree) {
  Answer(0, {Technique(1, {Child(10, {Part(100, 0), Part(101, 0)}), Child(20, {Part(200, 1)})})});
  // The records as the store holds them.
  auto held = Tree::Instance()->LocalData()[0]->ArtificeChildList();
  auto child = held[0];
  auto complete = held[1];
  auto a = child->ArtificePartList()[0];
  EXPECT_EQ(Ask(app::GameEventConst::GET_TECHNIQUE_ALL_PART_DATA)->GetParam<Tree::Parts>(0).Count(),
            3);

  // Both parts of child 10 in one answer: only the second write completes it. Child 20 was
  // complete already, so each write of its part lists it again.
  Answer(4, {Technique(1, {Child(10, {Part(100, 1), Part(101, 1)}),
                           Child(20, {Part(200, 1), Part(200, 1)}), Child(99, {Part(1, 1)})}),
             Technique(77, {})});
  ASSERT_EQ(merges.params.size(), 1u);
  auto event = merges.params[0];
  auto parts = event->GetParam<Tree::PartsByChild>(0);
  // The map is keyed by the held child, not by the child record of the answer, so a listener can
  // look it up with what the store gave it.
  ASSERT_NE(parts.Find(child), nullptr);
  EXPECT_TRUE(parts.Get(child)[0] == a);
  EXPECT_EQ(parts.Get(child).Count(), 2);
  EXPECT_EQ(a->PartState(), 1);
  auto completed = event->GetParam<Tree::Children>(0 + 1);
  EXPECT_EQ(completed.Count(), 3);
  EXPECT_TRUE(completed[0] == child);
  EXPECT_TRUE(completed[1] == complete);
  EXPECT_EQ(event->GetParam<Tree::Techniques>(2).Count(), 1);
  EXPECT_EQ(event->GetParam<Ptr<messages::RenownInfo>>(3)->Level(), 4);
  EXPECT_EQ(event->GetParam<int8_t>(4), 4);

  // A part set back to inactive is recorded; its child is not complete.
  Answer(3, {Technique(1, {Child(10, {Part(101, 0)})})});
  EXPECT_EQ(merges.params[1]->GetParam<Tree::Children>(1).Count(), 0);
  EXPECT_EQ(merges.params[1]->GetParam<Tree::PartsByChild>(0).Count(), 1);
}

TEST_F(TechniqueTest, UnknownTechniquesStillAnnounceAnEmptyMerge) {
  Answer(0, {Technique(1, {Child(10, {Part(100, 0)})})});
  // Child 10 and part 100 exist, but under technique 1. The search starts from the technique, so
  // nothing below the unknown id 5 is matched. The event still goes out, because the renown in it
  // is news of its own.
  Answer(3, {Technique(5, {Child(10, {Part(100, 1)})})});
  ASSERT_EQ(merges.params.size(), 1u);
  EXPECT_EQ(merges.params[0]->GetParam<Tree::PartsByChild>(0).Count(), 0);
  EXPECT_EQ(merges.params[0]->GetParam<Tree::Techniques>(2).Count(), 0);
  EXPECT_TRUE(merges.params[0]->GetParam<Ptr<messages::RenownInfo>>(3));
}

TEST_F(TechniqueTest, AFullAnswerReplacesTheTree) {
  Answer(0, {Technique(1, {Child(10, {Part(100, 0)})})});
  auto held = Ask(app::GameEventConst::GET_TECHNIQUE_ALL_DATA)->GetParam<Tree::Techniques>(0);
  // Held on to across the replacement, to see whether later merges still reach a record of the old
  // tree.
  auto old = held[0]->ArtificeChildList()[0]->ArtificePartList()[0];
  Answer(0, {Technique(1, {Child(10, {Part(100, 0)})})});
  EXPECT_FALSE(Ask(app::GameEventConst::GET_TECHNIQUE_ALL_DATA)->GetParam<Tree::Techniques>(0) ==
               held);
  Answer(3, {Technique(1, {Child(10, {Part(100, 1)})})});
  EXPECT_EQ(old->PartState(), 0);  // handed out earlier, no longer merged into
}

}  // namespace
}  // namespace vt::state
