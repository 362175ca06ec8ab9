/*
 * Checks how a player's troop formations are compacted, filled, stored and edited. One group of
 * tests calls CompactTroops, FillFormations and ClearFormations directly on hand-built maps. The
 * other pushes troop lists as world map replies, lets SatrapCtrl store them, and drives the
 * formation dialog by its keys, stepping frames between a key and the assertions on what it
 * redraws. The controller, the general store and the dialog list are singletons, so the fixture
 * seeds the generals before each test and resets the controller after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/events/game_event_manager.h"
#include "features/army/formation/formation_install.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "features/world_map/satrap/formation_filler.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/world_map_install.h"
#include "protocol/general/general.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GeneralResponse;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapTroops;

// Positions count from 0 in argument order and a 0 is an empty seat: {0, 12} seats general 12 at
// position 1. An empty list gives a map without positions, which differs from the null Slots that
// Troop accepts.
Slots SlotsOf(std::initializer_list<int32_t> generals) {
  auto slots = Slots::Make();
  int32_t p = 0;
  for (int32_t g : generals) slots.Set(p++, g);
  return slots;
}

// Keeps the generals in the order the map is walked and drops the position keys, so a wrong key
// alone would not fail a comparison.
std::vector<int32_t> Values(const Slots& slots) {
  std::vector<int32_t> out;
  for (const auto& [p, g] : slots) out.push_back(g);
  return out;
}

GeneralRecord General(int32_t id, int8_t soldiers, int64_t power) {
  auto g = MakePtr<VTQ_GeneralResponse>();
  g->SetGeneral_id(id);
  g->SetName("General " + std::to_string(id));
  g->SetSoldiers_type(soldiers);
  g->SetGeneral_fighting_capacity_long(power);
  g->SetState(0);
  return g;
}

// A null site leaves the field unset instead of storing an empty map.
Ptr<WorldMapTroops> Troop(int32_t id, int8_t state, Slots site) {
  auto troop = MakePtr<WorldMapTroops>();
  troop->SetTroopsId(id);
  troop->SetState(state);
  if (site) troop->SetGeneral_site(site);
  return troop;
}

// Order and repeated ids are kept, since one test sends two records with id 1.
Ptr<VTQ_WorldMapResponse> TroopList(std::initializer_list<Ptr<WorldMapTroops>> troops) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(SatrapCtrl::TroopList);
  auto list = List<Ptr<WorldMapTroops>>::Make();
  for (const auto& t : troops) list.Add(t);
  reply->SetWorldMapTroopsList(list);
  return reply;
}

TEST(FormationFillerTest, SavingMovesEmptyTroopsLastAndRenumbers) {
  auto given = Troops::Make();
  given.Set(1, SlotsOf({0, 0, 0, 0, 0, 0}));
  given.Set(2, SlotsOf({11, 0, 0}));
  given.Set(3, Slots::Make());
  given.Set(4, SlotsOf({0, 12}));
  Troops saved = CompactTroops(given);
  ASSERT_EQ(saved.Count(), 4);
  EXPECT_EQ(saved.Get(1), given.Get(2));
  EXPECT_EQ(saved.Get(2), given.Get(4));
  // Both trailing troops come out with six zero seats, although one was given without any
  // position.
  EXPECT_EQ(Values(saved.Get(3)), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Values(saved.Get(4)), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));

  // The numbers 7 and 3 leave a gap and are out of order, so a renumbering to 1 and 2 would show.
  auto full = Troops::Make();
  full.Set(7, SlotsOf({11}));
  full.Set(3, SlotsOf({12}));
  EXPECT_EQ(CompactTroops(full), full) << "no empty troop: sent as given, numbering included";

  // A troop holding a city keeps its number; the others close up around it.
  Troops withCity = CompactTroops(given, {4});
  // With 4 taken, the numbers 1 to 3 go to the others: the troop holding general 11 becomes 1 and
  // the two empty ones 2 and 3.
  ASSERT_EQ(withCity.Count(), 4);
  EXPECT_EQ(withCity.Get(4), given.Get(4));
  EXPECT_EQ(withCity.Get(1), given.Get(2));
  EXPECT_EQ(Values(withCity.Get(2)), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Values(withCity.Get(3)), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST(FormationFillerTest, OneKeyPrefersEachPositionsSoldierTypeAndSkipsExcludedGenerals) {
  auto generals = Map<int32_t, GeneralRecord>::Make();
  generals.Set(11, General(11, 1, 500));
  generals.Set(12, General(12, 1, 900));  // the strongest infantry serves an occupying troop
  generals.Set(13, General(13, 1, 700));
  generals.Set(21, General(21, 2, 300));
  generals.Set(41, General(41, 4, 100));
  generals.Set(42, General(42, 4, 800));
  auto troops = Troops::Make();
  troops.Set(1, SlotsOf({12, 0}));
  // No record exists for 99; all four seats must be emptied and filled anew, not merely topped up.
  troops.Set(2, SlotsOf({99, 99, 99, 99}));
  troops.Set(3, SlotsOf({0, 0, 0, 0}));
  FormationFill fill;
  fill.lockedTroops = {1};
  // Locking troop 1 protects only its seats. General 12 must also be excluded, or the fill would
  // seat him a second time.
  fill.excludedGenerals = {12};
  fill.generals = generals;
  FillFormations(troops, fill);

  EXPECT_EQ(Values(troops.Get(1)), (std::vector<int32_t>{12, 0})) << "locked troop untouched";
  // Position 0 takes infantry (type 1), 1 cavalry (type 2), 2 has no type-3 group so takes the
  // first left overall (lowest type, strongest), 3 takes type 4.
  EXPECT_EQ(Values(troops.Get(2)), (std::vector<int32_t>{13, 21, 11, 42}));
  // Infantry and cavalry are used up: those positions stay empty although type 4 remains.
  EXPECT_EQ(Values(troops.Get(3)), (std::vector<int32_t>{0, 0, 41, 0}));

  // Clearing works in place and leaves the seats there as zeros; the second argument lists the
  // troops to spare.
  ClearFormations(troops, {1});
  EXPECT_EQ(Values(troops.Get(1)), (std::vector<int32_t>{12, 0}));
  EXPECT_EQ(Values(troops.Get(2)), (std::vector<int32_t>{0, 0, 0, 0}));
}

// One-key fills a troop up to the seat limit only: six seats and five places take five generals,
// the strongest of each seat's soldier type first, and the sixth seat stays empty.
TEST(FormationFillerTest, OneKeyPlacesNoMoreGeneralsThanTheSeatLimit) {
  auto generals = Map<int32_t, GeneralRecord>::Make();
  // Ids 1 to 7 get the soldier types 2, 3, 1, 2, 3, 1, 2, so no general has type 4 and that
  // position must draw on another type.
  for (int32_t id = 1; id <= 7; ++id)
    generals.Set(id, General(id, static_cast<int8_t>(1 + (id % 3)), int64_t{100} * id));
  for (const int limit : {0, 5, 2}) {
    SCOPED_TRACE(limit);
    // A fill writes into this map, so each limit starts from empty seats, while the seven generals
    // are shared by all three rounds.
    auto troops = Troops::Make();
    troops.Set(1, SlotsOf({0, 0, 0, 0, 0, 0}));
    troops.Set(2, SlotsOf({0, 0, 0, 0, 0, 0}));
    FormationFill fill;
    fill.generals = generals;
    fill.seatLimit = limit;
    FillFormations(troops, fill);
    for (const int32_t troop : {1, 2}) {
      const std::vector<int32_t> seats = Values(troops.Get(troop));
      const auto placed = std::count_if(seats.begin(), seats.end(), [](int32_t g) { return g; });
      // Troop 2 has only an upper bound: at limit 5 the first troop takes five of the seven
      // generals and leaves two.
      if (limit > 0) EXPECT_LE(placed, limit) << "troop " << troop;
    }
    const std::vector<int32_t> first = Values(troops.Get(1));
    const auto placed = std::count_if(first.begin(), first.end(), [](int32_t g) { return g; });
    // A limit of 0 means no limit, so all six seats are taken. Troop 1 is served first and finds
    // enough generals to reach 5 or 2 exactly.
    EXPECT_EQ(placed, limit == 0 ? 6 : limit);
  }
}

class SatrapCtrlTest : public vt::testing::FeatureTest {
 protected:
  SatrapCtrlTest() {
    InstallResponseCases();
    army::InstallFormation(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // Keys are player levels, values the troop limit from that level on: level 35 lies between 30
    // and 50 and gives 2.
    SetI32Dict(22784, {{1, 1}, {30, 2}, {50, 3}});
    SetText(22708, "A further troop at Lv.{0}");
    SetText(22709, "No further troops");
    SetText(7055, "Generals {0}/{1}");
    SetStringDict(22707, {{1, "First troop"}, {2, "Second troop"}, {3, "Third troop"}});
    SetAttribute(PlayerAttribute::max_embattle_count, 5);
    auto generals = List<GeneralRecord>::Make();
    // Generals 11 and 12 share a soldier type and 12 is the stronger, so a fill that seats 11
    // shows that 12 was passed over.
    generals.Add(General(11, 1, 500));
    generals.Add(General(12, 1, 900));
    generals.Add(General(21, 2, 300));
    state::GeneralMgr::Instance()->Init(generals);
    Openable(army::MultiEmbattleSatrapView::kSceneId, [this] {
      OpenTemplate(army::MultiEmbattleSatrapView::kSceneId,
                   vt::testing::PackedTemplate(army::MultiEmbattleSatrapView::kSceneId));
    });
  }
  ~SatrapCtrlTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    SatrapCtrl::Instance()->OnSingletonReset();
  }
  Ref<army::MultiEmbattleSatrapView> Dialog() {
    return RefCast<army::MultiEmbattleSatrapView>(Screens().TopScene());
  }
  std::vector<std::string> Messages() {
    // The leading empty string keeps back() valid when no warning is queued; the comparison then
    // fails instead of reading an empty vector.
    std::vector<std::string> out{""};
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (auto warning = PtrCast<messages::WarningResponse>(item->data)) {
        out.push_back(warning->WarningContent().Str());
      }
    }
    return out;
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(SatrapCtrlTest, TheTroopLimitFollowsTheLevelAndTheRefusalNamesTheGrantingLevel) {
  auto ctrl = SatrapCtrl::Instance();
  SetAttribute(PlayerAttribute::playerLevel, 0);
  EXPECT_EQ(ctrl->MaxTroops(), 1) << "below every threshold";
  SetAttribute(PlayerAttribute::playerLevel, 35);
  EXPECT_EQ(ctrl->MaxTroops(), 2);
  EXPECT_TRUE(ctrl->IsCanAddEmbattle()) << "no troop yet";
  // Two troops reach the limit of 2 at level 35, so the refusal names 50, the next key of the
  // level table.
  Push(ResponseId::WorldMap, TroopList({Troop(1, 0, nullptr), Troop(2, 0, nullptr)}));
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages().back(), "A further troop at Lv.50");
  SetAttribute(PlayerAttribute::playerLevel, 50);
  EXPECT_EQ(ctrl->MaxTroops(), 3) << "a rise of level counts at once";
  EXPECT_TRUE(ctrl->IsCanAddEmbattle());
  SetAttribute(PlayerAttribute::playerLevel, 60);
  Push(ResponseId::WorldMap,
       TroopList({Troop(1, 0, nullptr), Troop(2, 0, nullptr), Troop(3, 0, nullptr)}));
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages().back(), "No further troops");
}

TEST_F(SatrapCtrlTest, ATroopListReplaysTheStoreBeforeItsEventAndAReplyWithoutOneChangesNothing) {
  auto ctrl = SatrapCtrl::Instance();
  int seenCount = -1;
  int events = 0;
  struct Owner : Trackable {
  } owner;
  app::GameEventManager::Instance()->Register(
      SatrapCtrl::kTroopsChangedEvent, Bind(&owner, [&](const Ptr<app::InputEventParam>&) {
        ++events;
        // Reading the count inside the handler is what proves the order; after the push the store
        // would be full either way.
        seenCount = SatrapCtrl::Instance()->SelfTroops().Count();
        return Ptr<app::OutEventParam>();
      }));
  Push(ResponseId::WorldMap,
       TroopList({Troop(1, 0, SlotsOf({11})), Troop(2, 0, nullptr), Troop(1, 1, SlotsOf({12}))}));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(seenCount, 2) << "the store is filled before the event";
  EXPECT_EQ(ctrl->SelfTroops().Get(1)->State(), 1) << "the later record of one id wins";

  auto bare = MakePtr<VTQ_WorldMapResponse>();
  bare->SetRespType(SatrapCtrl::Withdrawn);
  Push(ResponseId::WorldMap, bare);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(ctrl->SelfTroops().Count(), 2);

  // A list replaces the store rather than merging into it: two troops become the single troop 4.
  Push(ResponseId::WorldMap, TroopList({Troop(4, 0, nullptr)}));
  EXPECT_EQ(ctrl->SelfTroops().Count(), 1) << "troops missing from a list are gone";
  ctrl->OnSingletonReset();
  EXPECT_TRUE(ctrl->SelfTroops().Empty()) << "a return to login forgets the troops";
}

TEST_F(SatrapCtrlTest, TheDialogLocksOccupyingTroopsFillsByOneKeyAndSavesCompacted) {
  SetAttribute(PlayerAttribute::playerLevel, 60);
  Push(ResponseId::WorldMap,
       TroopList({Troop(1, 0, SlotsOf({0, 0})), Troop(2, SatrapCtrl::kOccupying, SlotsOf({12}))}));
  SatrapCtrl::Instance()->OnEmbattle(2, false);
  StepFrames(3);
  Ref<army::MultiEmbattleSatrapView> dialog = Dialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->Current());
  EXPECT_EQ(dialog->Current()->id, 2);
  EXPECT_TRUE(dialog->IsLock()) << "an occupying troop cannot be edited";
  EXPECT_EQ(TextOf(army::MultiEmbattleView::SizeLabel), "Generals 1/5");
  EXPECT_EQ(TextOf(army::MultiEmbattleView::PowerLabel), "900");

  dialog->_OnFunction(army::MultiEmbattleView::OneKeyKey);
  StepFrames(2);
  ASSERT_EQ(dialog->Embattles().size(), 2u);
  // The row is found by its id, so the test does not depend on the order of the rows; without a
  // match this stays null.
  Slots first;
  for (const auto& row : dialog->Embattles()) {
    if (row->id == 1) first = row->embattle;
  }
  ASSERT_TRUE(first);
  // General 12 stays with the occupying troop; 11 takes infantry's position, 21 cavalry's.
  EXPECT_EQ(Values(first), (std::vector<int32_t>{11, 21, 0, 0, 0}));

  dialog->_OnFunction(army::MultiEmbattleView::DismissKey);
  StepFrames(2);
  dialog->_OnFunction(army::MultiEmbattleView::SaveKey);
  auto sent = Requests<VTQ_WorldMapRequest>(RequestId::WorldMap);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), SatrapCtrl::kSaveFormations);
  Troops site = sent[0]->General_site();
  ASSERT_EQ(site.Count(), 2);
  // The troop was pushed with one seat; the four added zeros bring it to the five seats of the
  // attribute.
  EXPECT_EQ(Values(site.Get(2)), (std::vector<int32_t>{12, 0, 0, 0, 0}))
      << "the troop holding a city keeps its number";
  // The dialog showed this troop with five seats, but compaction writes a dismissed troop anew
  // with six.
  EXPECT_EQ(Values(site.Get(1)), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST_F(SatrapCtrlTest, WithoutTroopsTheDialogOpensOnTroopOneAndAddsNone) {
  // No troop list has been pushed, so the dialog has to make up its single empty row, with as many
  // seats as the attribute allows.
  SatrapCtrl::Instance()->OnEmbattle(1, true);
  StepFrames(3);
  Ref<army::MultiEmbattleSatrapView> dialog = Dialog();
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Embattles().size(), 1u);
  EXPECT_EQ(dialog->Embattles()[0]->id, 1);
  EXPECT_EQ(Values(dialog->Embattles()[0]->embattle), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace vt::world_map
