/*
 * Runs the star-up page inside the packed general screen, with a counter in place of the shared
 * screens. A test fills the bag where shards matter, opens the hub with one general, switches to
 * the page by its key, and then presses keys or pushes server answers. What counts is the text of
 * the labels, the requests sent and the number of tips asked for. The service registry, the
 * managers and the event manager are reached through global instances, so the fixture and the
 * tests take their own registrations out again.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/star_level_up/vt_general_upgrade_star_page_comp.h"
#include "protocol/general/star_record.h"
#include "protocol/general/star_up.h"
#include "protocol/item/bag.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "protocol/message_ids.h"
#include "resources/tips/general_up_star_tip.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralAdvanceInfoResponse;
using messages::VTQ_GeneralResponse;
using Record = Ptr<VTQ_GeneralResponse>;

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kShards = 1016;

// The trait doubles as the advance level, and the next step is one trait and 50 attack higher.
// Advance(kZhaoYun, 3, 400) describes trait 3 going to 4 and attack 400 going to 450, at a price
// of 30 shards.
Ptr<VTQ_GeneralAdvanceInfoResponse> Advance(int32_t general, int32_t trait, double attack) {
  auto advance = MakePtr<VTQ_GeneralAdvanceInfoResponse>();
  advance->SetGeneral_id(general);
  advance->SetAdvance_level(trait);
  advance->SetTrait(trait);
  advance->SetNext_trait(trait + 1);
  advance->SetPhysicsAttack(attack);
  advance->SetNext_physicsAttack(attack + 50);
  auto shards = MakePtr<messages::VTQ_ResourceResponse>();
  shards->SetResource_id(kShards);
  shards->SetNum(30);
  advance->SetItemConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{shards});
  return advance;
}

// The shared screens as far as a star-up reaches them: the tips it asks for are counted.
struct TipCounter final : state::IStateScreens {
  void RunGotoCmd(const std::string&) override {}
  // The queries answer no, so whoever asks finds no scene open or configured.
  bool IsSceneOpen(int32_t) override { return false; }
  bool HasSceneConfig(int32_t) override { return false; }
  void OpenScene(int32_t) override {}
  void ShowTip(int32_t) override {}
  void WorldMapGoToDungeon(int32_t) override {}
  void ShowAcquireChild(const Ptr<VTQ_GeneralResponse>&) override {}
  void OpenGeneralUpStarTip(const Ptr<VTQ_GeneralAdvanceInfoResponse>&,
                            const Ptr<VTQ_GeneralAdvanceInfoResponse>&) override {
    // The call alone is counted; the two records handed over are not looked at.
    ++tips;
  }
  void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>&) override {}
  int tips = 0;
};

class VTGeneralUpgradeStarPageCompTest : public vt::testing::FeatureTest {
 protected:
  VTGeneralUpgradeStarPageCompTest() {
    Install(Scene().Registry());
    // The counter is a member with its own initialiser, so it exists before this body runs. It has
    // to be in place before a test opens the hub, or the tips of a star-up would not be counted.
    core::VTServices::Instance()->Register<state::IStateScreens>(tipCounter);
    SetText(VTGeneralUpgradeStarPageComp::kHaveNeedText, "{0}/{1}");
  }
  ~VTGeneralUpgradeStarPageCompTest() override {
    UninstallScreenServices();
    // Empties the slot so that a later test does not find this fixture's counter.
    core::VTServices::Instance()->Register<state::IStateScreens>(nullptr);
  }

  // Takes pairs of item id and count. Instance ids run up from 800, so two entries differ even
  // when they hold the same item.
  void Bag(std::initializer_list<std::pair<int32_t, int32_t>> counts) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    int32_t instance = 800;
    for (auto [item, count] : counts) {
      auto entry = MakePtr<messages::VTQ_BagResponse>();
      entry->SetInstanceID(instance++);
      entry->SetItemId(item);
      entry->SetNums(count);
      list.Add(entry);
    }
    bag->SetPlayerBag(list);
    state::PlayerBagMgr::Instance()->Update(bag);
  }
  // Opens the hub on a single general of the given potential and returns its star-up page, or an
  // empty reference if the screen cannot be opened. The general is handed to the manager first,
  // because the hub is initialised from the manager's list.
  Ref<VTGeneralUpgradeStarPageComp> Open(int32_t potential) {
    general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(kZhaoYun);
    general->SetName("Zhao Yun");
    general->SetPotential(potential);
    // Trait 3 with 400 attack is the starting point from which Answer works out its figures.
    general->SetGeneralAdvanceInfoResponse(Advance(kZhaoYun, 3, 400));
    state::GeneralMgr::Instance()->Init(List<Record>{general});
    hub = RefCast<GeneralInformationView>(
        OpenTemplate(GeneralInformationView::kSceneId,
                     vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
    if (!hub) return nullptr;
    hub->Init(state::GeneralMgr::Instance()->GetGenerals(), general, false);
    // 112 serves twice: as the key that switches the hub to the star-up page and as the element id
    // under which the page is fetched below.
    hub->OnFunction(112);
    StepFrames(2);
    return hub->RefData()->GetEngineElement<VTGeneralUpgradeStarPageComp>(112);
  }
  // A missing text comes back as an empty string, so only a comparison with a non-empty value
  // proves that the label exists.
  std::string Text(VTGeneralUpgradeStarPageComp& page, int element) {
    const std::string* text = ui::VTRefDataExtension::GetText(*page.RefData(), element);
    return text ? *text : std::string();
  }
  // Sends what the server would after a star-up. The attack follows the same steps of 50 as
  // Advance: trait 4 gives 400 + 50 * 1 = 450, trait 5 gives 500. Two frames then let the page
  // take the answer in.
  void Answer(int32_t generalId, int32_t trait) {
    auto answer = MakePtr<messages::VTQ_GeneralAdvanceAllResponse>();
    answer->SetGeneralAdvance(Advance(generalId, trait, 400 + 50 * (trait - 3)));
    Push(messages::ResponseId::GeneralAdvanceAll, answer);
    StepFrames(2);
  }
  int StarTipsQueued() { return tipCounter->tips; }

  Record general;
  Ref<GeneralInformationView> hub;
  Ptr<TipCounter> tipCounter = MakePtr<TipCounter>();
};

// The star-up page shares the tip's closing with the combined page and the tip: going, it takes
// its own handler away only.
TEST_F(VTGeneralUpgradeStarPageCompTest, ThePageGoingLeavesOtherHandlersOfTheTipsClosing) {
  // Gives Bind an owner that has nothing to do with the page, so the handler does not depend on
  // the page's life.
  struct Listener : Trackable {};
  Listener listener;
  int heard = 0;
  auto events = app::GameEventManager::Instance();
  events->Register(resources::GeneralUpStarTip::kClosedEvent,
                   Bind(&listener, [&heard](const Ptr<app::InputEventParam>&) {
                     ++heard;
                     return Ptr<app::OutEventParam>();
                   }));
  // The listener is registered before the page opens, so the event already has a foreign handler
  // when the page comes and goes.
  Ref<VTGeneralUpgradeStarPageComp> page = Open(9);
  ASSERT_TRUE(page);
  Scene().Destroy(Ref<engine::SceneObject>(&page->Object()));
  StepFrames(2);
  // The reference reads as empty once its object is destroyed. Without this check the dispatch
  // below could run with the page still there and prove nothing.
  ASSERT_FALSE(page);
  events->Dispatch(resources::GeneralUpStarTip::kClosedEvent);
  EXPECT_EQ(heard, 1);
  // The event manager outlives this test while the listener is a local, so the handler has to be
  // taken out here.
  events->UnAllRegister(resources::GeneralUpStarTip::kClosedEvent);
}

TEST_F(VTGeneralUpgradeStarPageCompTest, ShardsCountTheStandInsThatThePotentialAllows) {
  struct Case {
    int32_t potential;
    const char* shown;
  };
  // 20 shards of his own, 5, 3 and 2 of the items 997, 998 and 999.
  Bag({{kShards, 20}, {997, 5}, {998, 3}, {999, 2}});
  // Potential 9 counts everything, 20 + 5 + 3 + 2 = 30. Potential 10 reaches 25, five beyond his
  // own shards, and potential 11 adds only the two of item 999, making 22.
  Ref<VTGeneralUpgradeStarPageComp> page = Open(9);
  ASSERT_TRUE(page);
  for (Case c : {Case{9, "30/30"}, Case{10, "25/30"}, Case{11, "22/30"}}) {
    // The potential is changed on the manager's record while the page stays open, so each round
    // checks that the count is worked out afresh.
    state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun)->SetPotential(c.potential);
    page->UpdatePackageNum(20, kShards, nullptr);
    EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::ShardLabel), c.shown)
        << "potential " << c.potential;
  }
}

TEST_F(VTGeneralUpgradeStarPageCompTest, AStarLevelUpAsksOnceShowsTheNewStarAndQueuesOneTip) {
  // The page's figures stand alone, whatever the general block's "Attack {0}" says.
  SetText(7029, "Attack {0}");
  // 40 shards cover the price of 30, so a lack of shards cannot hold the request back.
  Bag({{kShards, 40}});
  Ref<VTGeneralUpgradeStarPageComp> page = Open(12);
  ASSERT_TRUE(page);
  EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::CurrentAttack), "400.00");

  page->OnFunction(VTGeneralUpgradeStarPageComp::StarLevelUpKey);
  auto sent = Requests<messages::VTQ_GeneralAdvanceRequest>(messages::RequestId::GeneralAdvance);
  // An assertion rather than an expectation, because sent[0] is read next and needs an entry.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), VTGeneralUpgradeStarPageComp::kStarLevelUp);
  EXPECT_EQ(sent[0]->General_id(), kZhaoYun);
  EXPECT_EQ(sent[0]->IsUse(), 0);

  // Another general's answer leaves the page as it is.
  Answer(190002, 5);
  EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::CurrentAttack), "400.00");

  // Trait 4 brings 450 attack. The single tip counted below also shows that the other general's
  // answer queued none.
  Answer(kZhaoYun, 4);
  EXPECT_EQ(page->cacheStarLevel, 4);
  EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::CurrentAttack), "450.00");
  EXPECT_EQ(StarTipsQueued(), 1);
}

}  // namespace
}  // namespace vt::generals

namespace vt::generals {
namespace {

TEST_F(VTGeneralUpgradeStarPageCompTest, AGeneralWithoutAdvanceRecordShowsNoEarlierGeneralsValues) {
  Bag({{kShards, 40}});
  Ref<VTGeneralUpgradeStarPageComp> page = Open(12);
  ASSERT_TRUE(page);
  // Makes sure the page really holds a value first; otherwise an empty label later would not show
  // that anything was cleared.
  ASSERT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::CurrentAttack), "400.00");
  // This record gets an id and a name but no advance information, so there is no star price or
  // attack to show.
  auto plain = MakePtr<VTQ_GeneralResponse>();
  plain->SetGeneral_id(kZhaoYun + 2);
  plain->SetName("Zhang Fei");
  page->SetGeneral(plain);
  StepFrames(2);
  EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::CurrentAttack), "");
  EXPECT_EQ(Text(*page, VTGeneralUpgradeStarPageComp::ShardLabel), "");
  // Without an advance record the key must send nothing, although the bag still holds 40 shards.
  page->OnFunction(VTGeneralUpgradeStarPageComp::StarLevelUpKey);
  EXPECT_TRUE(
      Requests<messages::VTQ_GeneralAdvanceRequest>(messages::RequestId::GeneralAdvance).empty());
  // The captions and the empty bar are hidden; a general with a record brings them back.
  auto shown = [&](int element) {
    return page->RefData()->GetEngineElementSceneObject(element)->ActiveSelf();
  };
  EXPECT_FALSE(shown(VTGeneralUpgradeStarPageComp::ShardRow));
  EXPECT_FALSE(shown(VTGeneralUpgradeStarPageComp::PowerRow));
  page->SetGeneral(general);
  StepFrames(2);
  EXPECT_TRUE(shown(VTGeneralUpgradeStarPageComp::ShardRow));
  EXPECT_TRUE(shown(VTGeneralUpgradeStarPageComp::PowerRow));
}

}  // namespace
}  // namespace vt::generals
