/*
 * Checks the two functions that keep concubine records in shape, without a scene or a view.
 * SortConcubines is run on each permutation of six records and must give one fixed order, with the
 * player's holdings supplied through a callback. MergeBelleData is run twice on the same record,
 * so the second merge starts from what the first one left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "features/family/harem/belle_data.h"
#include "protocol/family/concubine.h"
#include "protocol/item/resource.h"

namespace vt::family {
namespace {

using messages::BelleData;
using messages::BelleEvent;
using messages::VTQ_ResourceResponse;

// A firstCost of 0 means no cost: the resource list is then left unset, not filled with an entry
// of id 0.
Ptr<BelleData> Concubine(int32_t id, int8_t state, int32_t firstCost) {
  auto belle = MakePtr<BelleData>();
  belle->SetId(id);
  belle->SetState(state);
  if (firstCost != 0) {
    auto cost = MakePtr<VTQ_ResourceResponse>();
    cost->SetResource_id(firstCost);
    cost->SetNum(10);
    belle->SetResourceList(List<Ptr<VTQ_ResourceResponse>>({cost}));
  }
  return belle;
}

std::vector<int32_t> Ids(const List<Ptr<BelleData>>& list) {
  std::vector<int32_t> ids;
  for (const auto& belle : list) ids.push_back(belle->Id());
  return ids;
}

// Won ones first; then the one whose first cost the player holds more of, a concubine without a
// cost counting as holding none; ties by id. Every order the server may send gives the same list.
TEST(ConcubineOrder, DoesNotDependOnTheOrderTheServerSent) {
  // 503 is held zero times, so concubine 5 ties with concubine 4, who has no cost at all.
  const std::map<int32_t, int64_t> owned = {{501, 5}, {502, 9}, {503, 0}};
  const OwnedCount count = [&](const Ptr<VTQ_ResourceResponse>& resource) {
    auto found = owned.find(resource->Resource_id());
    return found == owned.end() ? int64_t{0} : found->second;
  };
  std::vector<Ptr<BelleData>> sent = {Concubine(1, 1, 0),   Concubine(2, 0, 501),
                                      Concubine(3, 0, 502), Concubine(4, 0, 0),
                                      Concubine(5, 0, 503), Concubine(6, 1, 502)};
  // next_permutation stops after the last order in sequence, so the start must be sorted by the
  // same comparison or some orders would be skipped.
  std::sort(sent.begin(), sent.end(), [](auto& a, auto& b) { return a->Id() < b->Id(); });
  // 1 and 6 are won and go by id, although 6 costs 502, of which nine are held. Then 3 (holding
  // 9), 2 (holding 5), and 4 and 5, both at 0, by id.
  const std::vector<int32_t> expected = {1, 6, 3, 2, 4, 5};
  int orders = 0;
  do {
    // Sorts a copy, because reordering sent itself would break the permutation sequence.
    List<Ptr<BelleData>> list{std::vector<Ptr<BelleData>>(sent)};
    SortConcubines(list, count);
    ASSERT_EQ(Ids(list), expected) << "after " << orders << " orders";
    ++orders;
  } while (std::next_permutation(sent.begin(), sent.end(),
                                 [](auto& a, auto& b) { return a->Id() < b->Id(); }));
  // Six distinct ids give 6! = 720 orders, which proves the loop ran through them all.
  EXPECT_EQ(orders, 720);
}

// An update changes only what it carries, but never the id nor the children's texts; its events
// merge by id, their rewards kept, and a new one is appended. What an update leaves out stays.
TEST(ConcubineMerge, CopiesOnlyWhatTheUpdateCarries) {
  auto record = Concubine(7, 1, 501);
  record->SetName("Diao Chan");
  record->SetFavorDegree(40);
  record->SetRelationLevel(150);
  auto first = MakePtr<BelleEvent>();
  first->SetId(101);
  first->SetName("Moonlit song");
  first->SetState(0);
  auto firstCost = MakePtr<VTQ_ResourceResponse>();
  firstCost->SetResource_id(601);
  first->SetResourceList(List<Ptr<VTQ_ResourceResponse>>({firstCost}));
  record->SetBelleEventList(List<Ptr<BelleEvent>>({first}));
  auto children = Map<int32_t, protocol::String>::Make();
  children.Set(1, protocol::String("Zhao Rong"));
  record->SetChildrenStr(children);

  BelleData update;
  // Differs from the record's 7 to show that a merge does not take over the id.
  update.SetId(99);
  update.SetFavorDegree(100);
  auto otherChildren = Map<int32_t, protocol::String>::Make();
  otherChildren.Set(2, protocol::String("Zhao Ling"));
  update.SetChildrenStr(otherChildren);
  auto finished = MakePtr<BelleEvent>();
  finished->SetId(101);
  finished->SetState(1);
  // Carries one blank reward, so a merge that replaced the rewards would show up below.
  finished->SetResourceList(List<Ptr<VTQ_ResourceResponse>>({MakePtr<VTQ_ResourceResponse>()}));
  auto added = MakePtr<BelleEvent>();
  added->SetId(102);
  added->SetName("Spring outing");
  update.SetBelleEventList(List<Ptr<BelleEvent>>({finished, added}));
  MergeBelleData(*record, update);

  EXPECT_EQ(record->Id(), 7);
  EXPECT_EQ(record->FavorDegree(), 100);
  EXPECT_EQ(record->RelationLevel(), 150);
  EXPECT_EQ(record->Name().Str(), "Diao Chan");
  ASSERT_EQ(record->ChildrenStr().Count(), 1) << "the full record's children's texts";
  EXPECT_TRUE(record->ChildrenStr().ContainsKey(1));
  ASSERT_EQ(record->BelleEventList().Count(), 2);
  // Compares pointers: the event already in the record is updated in place, not swapped for the
  // one in the update.
  EXPECT_EQ(record->BelleEventList()[0], first);
  EXPECT_EQ(first->State(), 1);
  EXPECT_EQ(first->Name().Str(), "Moonlit song");
  ASSERT_EQ(first->ResourceList().Count(), 1);
  EXPECT_EQ(first->ResourceList()[0], firstCost) << "the full record's rewards";
  EXPECT_EQ(record->BelleEventList()[1]->Name().Str(), "Spring outing");

  // An update that carries them empty wipes neither.
  BelleData emptied;
  // Set but empty, which is not the same as left out; the merge must keep the old texts in both
  // cases.
  emptied.SetChildrenStr(Map<int32_t, protocol::String>::Make());
  auto bare = MakePtr<BelleEvent>();
  bare->SetId(101);
  bare->SetResourceList(List<Ptr<VTQ_ResourceResponse>>::Make());
  emptied.SetBelleEventList(List<Ptr<BelleEvent>>({bare}));
  MergeBelleData(*record, emptied);
  EXPECT_TRUE(record->ChildrenStr().ContainsKey(1));
  ASSERT_EQ(first->ResourceList().Count(), 1);
  EXPECT_EQ(first->ResourceList()[0], firstCost);
}

}  // namespace
}  // namespace vt::family
