/*
 * Checks how the kings' screen seats its kings, counts vote shares, loads figures and raises
 * effects, by opening it from its packed template and reading back what it fills. Kings reach the
 * screen either through ForceOpen during opening or later as game events sent by Raise. The figure
 * loader and the buff table are replaced by recording classes, so a test can compare what the
 * screen asked for. They are registered before the screen opens and set back to null at the end,
 * because the service registry is a shared instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/actors_install.h"
#include "actors/vtf_buffer_object.h"
#include "actors/vtf_particle.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan/officials/clan_fight_kings_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/notice.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanOfficerResponse;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using View = ClanFightKingsView;
using Item = ClanFightKingItemView;

// The kings' screen, opened by the map's button or by force.
class ClanFightKingsTest : public vt::testing::FeatureTest {
 protected:
  ClanFightKingsTest() {
    View::Describe(Scene().Registry());
    // The share checks compare finished strings such as "66%", so the format has to be known
    // before a seat is filled.
    SetText(Item::kShareText, "{0}%");
  }
  // The kings are read only when forced is true; with false the list is ignored and the screen has
  // to ask for one itself. ForceOpen goes in through the setup callback, so it belongs to the
  // opening and is not a later call on the finished view.
  Ref<View> Open(bool forced, const KingList& kings = nullptr) {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   nullptr, [&](ui::VTSceneViewerCore& screen) {
                                     if (forced) static_cast<View&>(screen).ForceOpen(kings);
                                   }));
    Step();
    return view;
  }
  // The kind decides the layout: a single king of kind kUnitedKing in the list brings up the
  // united one, the default 1 stands for an ordinary king. A nonzero voted marks the king the
  // player has voted for.
  static Ptr<ClanOfficerResponse> King(int32_t user, int32_t votes, int8_t kind = 1,
                                       int8_t voted = 0) {
    auto king = MakePtr<ClanOfficerResponse>();
    king->SetReqType(kind);
    king->SetUser_id(user);
    king->SetUser_name("Cao [Pi]");
    king->SetVote_num(votes);
    king->SetIsOriginator(voted);
    return king;
  }
  // Tests read the screen straight after this call without stepping a frame, so the screen has to
  // take the event within the dispatch itself.
  static void Raise(int event, const auto& param) {
    app::GameEventManager::Instance()->Dispatch(event, app::MakeInput(param));
  }
  // In the three-king layout a clan's seat is FirstKing + clan - 1, so clan 3 sits at FirstKing +
  // 2. The united layout has its own three seat ids.
  static Ref<Item> Seat(View& view, int id) { return view.RefData()->GetEngineElement<Item>(id); }
  // A label without text gives an empty string, which fails a comparison with "0%" where a null
  // pointer would crash the test.
  static std::string Share(View& view, int id) {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*Seat(view, id)->RefData(), Item::ShareLabel);
    return text ? *text : std::string();
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  static ui::VTUITriggerState Vote(View& view, int id) {
    return Seat(view, id)
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(Item::VoteButton)
        ->State();
  }
  // Several kinds of clan-fight request share one RequestId, so the request type has to be
  // compared as well; each match adds one.
  int KingRequests() {
    int count = 0;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      count += r->ReqType() == View::kKingsReq;
    }
    return count;
  }
};

TEST_F(ClanFightKingsTest, AnEmptyListShowsOnlyTheNoteAndAForcedOpeningAsksNothing) {
  // The list is present but empty, unlike the null default of Open, so the screen has an answer to
  // show and nothing to wait for.
  Ref<View> view = Open(true, KingList::Make());
  ASSERT_TRUE(view);
  EXPECT_TRUE(Shown(*view->RefData(), View::EmptyMark));
  EXPECT_FALSE(Shown(*view->RefData(), View::KingsLayout));
  EXPECT_FALSE(Shown(*view->RefData(), View::UnitedLayout));
  EXPECT_EQ(KingRequests(), 0);
}

TEST_F(ClanFightKingsTest, SharesAreWholePercentsOfTheThreeKingsAndOthersAreIgnored) {
  Ref<View> view = Open(false);
  EXPECT_EQ(KingRequests(), 1);
  // Nobody has voted: the three-king total is raised to one, so every share reads 0.
  Raise(app::GameEventConst::ClanFight_Init_KingList,
        KingList({{1, King(1, 0)}, {2, King(2, 0)}, {3, King(3, 0)}}));
  EXPECT_EQ(Share(*view, View::FirstKing), "0%");
  // A king of no player clan has no seat and no share in the total.
  Raise(app::GameEventConst::ClanFight_Init_KingList,
        KingList({{1, King(1, 2)}, {3, King(3, 1)}, {9, King(9, 5)}}));
  // Clans 1 and 3 give 2 + 1 = 3. Counting the 5 votes of clan 9 would make it 8 and the first
  // share 25%.
  EXPECT_EQ(view->voteAllNum, 3);
  // 2 * 100 / 3 is 66.67 and is cut, not rounded. The shares shown therefore need not add up to
  // 100.
  EXPECT_EQ(Share(*view, View::FirstKing), "66%");
  // Clan 2 had a seat in the list before, so a new list must also clear the seats it no longer
  // names.
  EXPECT_FALSE(Seat(*view, View::FirstKing + 1)->VTThriftData());
  EXPECT_TRUE(Shown(*Seat(*view, View::FirstKing + 1)->RefData(), Item::EmptyMark));
  // An update takes its king's new count and the total is counted again.
  Raise(app::GameEventConst::ClanFight_Update_King, King(3, 4));
  EXPECT_EQ(view->voteAllNum, 6);
  EXPECT_EQ(Share(*view, View::FirstKing), "33%");
  // 4 of 6 is again 66.67 cut to 66.
  EXPECT_EQ(Share(*view, View::FirstKing + 2), "66%");
  EXPECT_EQ(Vote(*view, View::FirstKing), ui::VTUITriggerState::Normal);
  // The player's own vote, once known, closes every vote.
  Raise(app::GameEventConst::ClanFight_Update_King, King(1, 3, 1, 1));
  // The loop includes the middle seat, which has had no king since the second list: closing the
  // votes does not depend on a seat being filled.
  for (int id = View::FirstKing; id < View::FirstKing + 3; ++id) {
    EXPECT_EQ(Vote(*view, id), ui::VTUITriggerState::ShowButDisable) << id;
  }
}

TEST_F(ClanFightKingsTest, TheUnitedKingStandsInTheMiddleAndAloneTakesVotes) {
  struct Case {
    int8_t united;
    int left, middle, right;
  };
  // The two other clans keep ascending order around the middle: with clan 1 united, 2 stands left
  // and 3 right; with clan 3 united, 1 and 2.
  for (const Case& c : {Case{2, 1, 2, 3}, Case{1, 2, 1, 3}, Case{3, 1, 3, 2}}) {
    KingList kings = KingList::Make();
    for (int8_t clan = 1; clan <= 3; ++clan) {
      kings.Set(clan, King(clan, 0, clan == c.united ? View::kUnitedKing : int8_t{1}));
    }
    Ref<View> view = Open(true, kings);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(*view->RefData(), View::UnitedLayout));
    EXPECT_FALSE(Shown(*view->RefData(), View::KingsLayout));
    EXPECT_EQ(Seat(*view, View::UnitedLeft)->ClanId(), c.left);
    EXPECT_EQ(Seat(*view, View::UnitedKing)->ClanId(), c.middle);
    EXPECT_EQ(Seat(*view, View::UnitedRight)->ClanId(), c.right);
    // Nobody has voted: the united total stays 0 and so does every share.
    EXPECT_EQ(Share(*view, View::UnitedKing), "0%");
    EXPECT_TRUE(Shown(*Seat(*view, View::UnitedKing)->RefData(), Item::VoteButton));
    EXPECT_FALSE(Shown(*Seat(*view, View::UnitedLeft)->RefData(), Item::VoteButton));
    // Closing the view and running two frames ends this round before the next case opens the same
    // scene.
    view->OnClose();
    StepFrames(2);
  }
}

// Figures as they are asked for, each arriving at once: full figures by their model items, bodies
// alone by their model id.
class KingFigures final : public state::IRoleLoader {
 public:
  explicit KingFigures(engine::Scene& scene) : scene_(scene) {}
  // Notes the id of the item at index 1, the rider's place between mount and banner, so the figure
  // must carry at least two items.
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& figure,
            const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) override {
    full.push_back(figure->Items()[1]->Id());
    Arrive(parent, onLoaded);
  }
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    bodies.push_back(roleId);
    Arrive(parent, onLoaded);
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>&, int32_t) override {
    ++buffed;
  }
  // Ids are kept in the order asked and with repeats, so a second load of the same king shows up
  // in a comparison.
  std::vector<int32_t> full, bodies;
  int buffed = 0;

 private:
  // The callback runs before Load returns, so the screen must cope with a figure that arrives
  // while it is still asking for it.
  void Arrive(const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) {
    Ref<engine::SceneObject> made =
        scene_.CreateObject("figure", parent ? &parent->GetTransform() : nullptr);
    if (onLoaded) onLoaded(made);
  }
  engine::Scene& scene_;
};

// Beside the united king the two other kings stand as their bodies alone, loaded again at every
// binding; the united king, like the three kings, is built whole once and kept.
TEST_F(ClanFightKingsTest, TheKingsBesideTheUnitedOneStandOnFootAndAreLoadedAtEveryBinding) {
  // A whole figure is built from this template, whose three items start at id 0; the king's image
  // replaces the middle one.
  data::VTFRoleGenerateTemplete look;
  look.SetItems({MakePtr<data::VTFModelItem>(0), MakePtr<data::VTFModelItem>(0),
                 MakePtr<data::VTFModelItem>(0)});
  tables->Put(state::PlayerMgr::kRoleTemplateTable, look);
  auto figures = MakePtr<KingFigures>(Scene());
  core::VTServices::Instance()->Register<state::IRoleLoader>(figures);
  KingList kings = KingList::Make();
  for (int8_t clan = 1; clan <= 3; ++clan) {
    Ptr<ClanOfficerResponse> king = King(100 + clan, 1, clan == 2 ? View::kUnitedKing : int8_t{1});
    king->SetImage(9000 + clan);
    king->SetEquipment_buff({71});
    kings.Set(clan, king);
  }
  Ref<View> view = Open(true, kings);
  ASSERT_TRUE(view);
  // Images are 9000 + clan and clan 2 is united, so 9002 is built whole while 9001 and 9003 go
  // through the overload that takes an id.
  EXPECT_EQ(figures->full, std::vector<int32_t>{9002});
  EXPECT_EQ(figures->bodies, (std::vector<int32_t>{9001, 9003}));
  // One call for each king: bodies loaded by id get their equipment's buffs too.
  EXPECT_EQ(figures->buffed, 3);
  // Handing a seat the data it already holds still counts as a new binding, which is what makes
  // the side bodies load again.
  for (int seat : {View::UnitedLeft, View::UnitedKing, View::UnitedRight})
    Seat(*view, seat)->SetVTThriftData(Seat(*view, seat)->VTThriftData());
  Step();
  EXPECT_EQ(figures->full, std::vector<int32_t>{9002}) << "the united king is kept";
  EXPECT_EQ(figures->bodies, (std::vector<int32_t>{9001, 9003, 9001, 9003}));
  view->OnClose();
  StepFrames(2);
  // The loader holds a reference to this test's scene, so it must not stay registered once the
  // test is over.
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
}

// The battle table's buff of the three kings: motes in the world and a spark that fades.
class KingsBuffTable final : public actors::IBufferTable {
 public:
  static constexpr int kBuff = 2272301;
  int asked = 0;
  // The count goes up before the id is compared, so a lookup that finds nothing is counted too.
  Ptr<actors::VTFBuffer> GetItem(int id) override {
    ++asked;
    if (id != kBuff) return nullptr;
    auto buff = MakePtr<actors::VTFBuffer>();
    buff->Id = id;
    actors::VTFBufferParticle motes;
    motes.ParticlePrefabId = 9104;
    // Even a world effect is expected under the anchor, as the test checks the parent of every
    // loaded particle.
    motes.IsWorld = true;
    actors::VTFBufferParticle spark;
    spark.ParticlePrefabId = 9101;
    spark.Duration = 1500;
    actors::VTFBufferParticle missing;
    missing.ParticlePrefabId = 9999;  // no such effect: skipped
    buff->Prefabs = List<actors::VTFBufferParticle>{motes, spark, missing};
    return buff;
  }
};

class ClanFightKingsEffectsTest : public ClanFightKingsTest {
 protected:
  ClanFightKingsEffectsTest() {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    core::VTServices::Instance()->Register<actors::IBufferTable>(buffs);
    SetI32(View::kKingsBuffer, KingsBuffTable::kBuff);
  }
  // Runs before the members and the base fixture are destroyed, so the shared registrations are
  // withdrawn while the table, the components and the scene still exist.
  ~ClanFightKingsEffectsTest() override {
    core::VTServices::Instance()->Register<actors::IBufferTable>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  // The default 0 matches none of the clans 1 to 3 and so gives three ordinary kings.
  static KingList ThreeKings(int8_t unitedClan = 0) {
    KingList kings = KingList::Make();
    for (int8_t clan = 1; clan <= 3; ++clan)
      kings.Set(clan, King(clan, 1, clan == unitedClan ? View::kUnitedKing : int8_t{1}));
    return kings;
  }
  // Both members are initialized before the constructor's body, which registers them, and after
  // the base fixture, whose Scene() the second one needs.
  Ptr<KingsBuffTable> buffs = MakePtr<KingsBuffTable>();
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ClanFightKingsEffectsTest, TheThreeKingsRaiseTheirEffectsOnceUnderTheirAnchor) {
  Ref<View> view = Open(true, ThreeKings());
  ASSERT_TRUE(view);
  StepFrames(3);
  // The two effects the content has; the missing one is skipped.
  ASSERT_EQ(view->bufferObjs.size(), 2u);
  engine::Transform* anchor = view->RefData()->GetEngineElementTransform(View::EffectAnchor);
  ASSERT_TRUE(anchor);
  for (const Ref<actors::VTFParticle>& particle : view->bufferObjs) {
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->Object().GetTransform().Parent(), anchor);
  }
  // Each new list rebuilds the seats but loads no second set.
  Raise(app::GameEventConst::ClanFight_Init_KingList, ThreeKings());
  Raise(app::GameEventConst::ClanFight_Init_KingList, ThreeKings());
  StepFrames(3);
  EXPECT_EQ(view->bufferObjs.size(), 2u);
  // One lookup over three lists: the repeat is stopped before the table is asked, not merely
  // before the particles load.
  EXPECT_EQ(buffs->asked, 1);
}

TEST_F(ClanFightKingsEffectsTest, TheUnitedLayoutAndAnUnknownBuffLoadNoEffects) {
  Ref<View> united = Open(true, ThreeKings(2));
  ASSERT_TRUE(united);
  StepFrames(3);
  EXPECT_TRUE(united->bufferObjs.empty());
  // With a united king the screen does not even look the buff up.
  EXPECT_EQ(buffs->asked, 0);
  // An id other than kBuff, so the table answers null.
  SetI32(View::kKingsBuffer, 1);
  Ref<View> view = Open(true, ThreeKings());
  ASSERT_TRUE(view);
  StepFrames(3);
  EXPECT_TRUE(view->bufferObjs.empty());
  // The single lookup shows that this screen did reach the table and that the null answer, not the
  // layout, left it without effects.
  EXPECT_EQ(buffs->asked, 1);
}

}  // namespace
}  // namespace vt::clan
