#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/vtf_ai_role.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/road/multiplayer_campaign_battle_control.h"
#include "features/campaign/road/multiplayer_campaign_mode_invite_view.h"
#include "features/campaign/road/multiplayer_campaign_road_view.h"
#include "features/recruitment/recruitment.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/combat/campaign_road.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"

namespace vt::campaign {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_HuarongRoadAllResponse;
using messages::VTQ_HuarongRoadRequest;
using ui::VTUITriggerState;
using View = MultiplayerCampaignRoadView;

// The road from its packed template; the stage has no role loader here, so its escorts never
// arrive and every fight's animation ends as soon as its result is in.
class RoadTest : public vt::testing::FeatureTest {
 protected:
  RoadTest() {
    InstallRoad(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(MultiplayerCampaignModeInviteView::kSceneId, [this] {
      invite = RefCast<MultiplayerCampaignModeInviteView>(
          OpenTemplate(MultiplayerCampaignModeInviteView::kSceneId,
                       vt::testing::PackedTemplate(MultiplayerCampaignModeInviteView::kSceneId)));
    });
  }
  ~RoadTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::HuarongRoadAll})));
    return view;
  }
  // Layers `first` to `last`; those up to `passedUpTo` are passed.
  static std::string Layers(int first, int last, int passedUpTo) {
    std::string layers;
    for (int id = first; id <= last; ++id) {
      if (!layers.empty()) layers += ",";
      layers += "{\"Id\":" + std::to_string(id) + ",\"Name\":\"Layer " + std::to_string(id) +
                "\",\"State\":" + (id <= passedUpTo ? "1" : "0") + ",\"NpcFightPower\":\"" +
                std::to_string(1000 * id) + "\",\"NpcMap\":{\"1\":9002}," +
                "\"CurrentAward\":[{\"Type\":3,\"Resource\":\"Ore\",\"Num\":2,\"Icon\":1010}]}";
    }
    return layers;
  }
  static std::string Steps(int num) {
    return "[{\"Num\":" + std::to_string(num) +
           ",\"MaxNum\":3,\"Award\":{\"Type\":3,\"Resource\":\"Ore\",\"Num\":5,\"Icon\":1010}}," +
           "{\"Num\":" + std::to_string(num) + ",\"MaxNum\":0}]";
  }
  void Answer(const std::string& json, int frames = 3) {
    auto answer = MakePtr<VTQ_HuarongRoadAllResponse>();
    protocol::RecordJson::Read(json, *answer);
    Push(ResponseId::HuarongRoadAll, answer);
    StepFrames(frames);
  }
  // A won fight, played to its end: the next enemies take a second to run in.
  void Won(const std::string& json) { Answer(json, kEntryFrames); }
  static constexpr int kEntryFrames = 70;
  void FullState(int last, int passedUpTo, int sweepLimit = 0) {
    Answer("{\"RespType\":0,\"SweepingBoosId\":" + std::to_string(sweepLimit) +
           ",\"FightPower\":\"5000\",\"HuarongRoadList\":[" + Layers(1, last, passedUpTo) +
           "],\"HeapAwardList\":" + Steps(1) + "}");
  }
  // The road's requests of a kind since the last `Mark()`.
  std::vector<Ptr<VTQ_HuarongRoadRequest>> Sent(int reqType) {
    std::vector<Ptr<VTQ_HuarongRoadRequest>> found;
    const auto all = Requests<VTQ_HuarongRoadRequest>(RequestId::HuarongRoad);
    for (size_t k = mark; k < all.size(); ++k)
      if (all[k]->ReqType() == reqType) found.push_back(all[k]);
    return found;
  }
  void Mark() { mark = Requests<VTQ_HuarongRoadRequest>(RequestId::HuarongRoad).size(); }
  VTUITriggerState Button(int id) {
    auto button = view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(id);
    return button ? button->State() : VTUITriggerState::Null;
  }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  int ShownRows() {
    int shown = 0;
    for (const auto& row : view->layerItems) shown += row && row->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
  int CurrentId() {
    return view->current && view->current->Response() ? view->current->Response()->Id() : 0;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  Ref<MultiplayerCampaignModeInviteView> invite;
  size_t mark = 0;
};

// A full state makes the first open layer current, shows its enemy power, asks for more layers
// while nine or fewer are known, and offers the sweep while the limit lies below that layer.
TEST_F(RoadTest, AFullStateMakesTheFirstOpenLayerCurrent) {
  struct Case {
    int layers;
    int passed;
    int sweepLimit;
    int current;
    size_t moreAsked;
    VTUITriggerState sweep;
  };
  for (const Case& c : {Case{10, 2, 1, 3, 0, VTUITriggerState::Normal},
                        Case{9, 0, 1, 1, 1, VTUITriggerState::ShowButDisable},
                        Case{6, 3, 7, 4, 1, VTUITriggerState::ShowButDisable}}) {
    SCOPED_TRACE(c.layers);
    Mark();
    ASSERT_TRUE(Open());
    FullState(c.layers, c.passed, c.sweepLimit);
    EXPECT_EQ(CurrentId(), c.current);
    EXPECT_EQ(Text(View::EnemyPowerLabel), std::to_string(1000 * c.current));
    EXPECT_EQ(Text(View::OwnPowerLabel), "5000");
    EXPECT_EQ(Sent(View::MoreLayersReq).size(), c.moreAsked);
    EXPECT_EQ(Button(View::SweepButton), c.sweep);
    EXPECT_EQ(Button(View::StepsButton), VTUITriggerState::Normal);
    view->OnBack();
    StepFrames(3);
  }
}

// With every layer passed nothing is current: the sweep limit stays, no layers are asked for and
// the fight key sends nothing.
TEST_F(RoadTest, ARoadWithEveryLayerPassedHasNoCurrentLayer) {
  ASSERT_TRUE(Open());
  FullState(10, 2, 1);
  FullState(4, 4, 9);
  EXPECT_FALSE(view->current);
  EXPECT_EQ(view->sweepLayerId, 1);
  EXPECT_TRUE(Sent(View::MoreLayersReq).empty());
  view->OnFunction(View::StartKey);
  EXPECT_TRUE(Sent(View::FightReq).empty());
}

// Winning the fifth layer of a page turns the page: ten layers become five, the rows are bound
// again, more layers are asked for and the next open layer becomes current; the buttons come back
// once the animation is over.
TEST_F(RoadTest, WinningTheLastLayerOfAPageTurnsThePage) {
  ASSERT_TRUE(Open());
  FullState(10, 3);
  ASSERT_EQ(CurrentId(), 4);
  view->OnFunction(View::StartKey);
  Won(R"({"RespType":1,"HuarongId":4,"IsPass":1,"FightPower":"5100"})");
  EXPECT_EQ(CurrentId(), 5);
  EXPECT_EQ(view->passDataList.Count(), 10);
  Mark();

  view->OnFunction(View::StartKey);
  ASSERT_EQ(Sent(View::FightReq).size(), 1u);
  EXPECT_EQ(Sent(View::FightReq)[0]->Id(), 5);
  EXPECT_EQ(Button(View::StartButton), VTUITriggerState::ShowButDisable);
  Won(R"({"RespType":1,"HuarongId":5,"IsPass":1,"FightPower":"5200"})");
  EXPECT_EQ(view->passDataList.Count(), 5);
  EXPECT_EQ(ShownRows(), 5);
  EXPECT_EQ(view->passDataList[0]->Id(), 6);
  EXPECT_EQ(Sent(View::MoreLayersReq).size(), 1u);
  EXPECT_EQ(CurrentId(), 6);
  EXPECT_EQ(view->current->Index(), 0);
  EXPECT_EQ(Text(View::OwnPowerLabel), "5200");
  for (int id : {View::StartButton, View::InviteButton, View::SweepButton})
    EXPECT_EQ(Button(id), VTUITriggerState::Normal) << id;
}

// More layers lengthen the known road without new rows until the page turns.
TEST_F(RoadTest, MoreLayersWaitForTheNextPage) {
  ASSERT_TRUE(Open());
  FullState(5, 0);
  Answer("{\"RespType\":7,\"HuarongRoadList\":[" + Layers(6, 10, 0) + "]}");
  EXPECT_EQ(view->passDataList.Count(), 10);
  EXPECT_EQ(ShownRows(), 5);
  Answer(R"({"RespType":7})");
  EXPECT_EQ(view->passDataList.Count(), 10);
}

// A lost fight leaves the road as it was; the sweep comes back by the limit against the lost
// layer.
TEST_F(RoadTest, ALostFightGivesTheButtonsBack) {
  ASSERT_TRUE(Open());
  FullState(10, 2, 3);
  view->OnFunction(View::StartKey);
  EXPECT_EQ(Button(View::SweepButton), VTUITriggerState::ShowButDisable);
  Answer(R"({"RespType":1,"HuarongId":3,"IsPass":0,"FightPower":"5000"})");
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(view->passDataList[2]->State(), 0);
  EXPECT_EQ(Button(View::StartButton), VTUITriggerState::Normal);
  EXPECT_EQ(Button(View::InviteButton), VTUITriggerState::Normal);
  EXPECT_EQ(Button(View::SweepButton), VTUITriggerState::ShowButDisable);
}

// An accepted ally goes with the next fight only; a reply without the ally's looks keeps none.
TEST_F(RoadTest, AnAcceptedAllyFightsTheNextLayerOnce) {
  ASSERT_TRUE(Open());
  FullState(10, 2);
  Answer(R"({"RespType":3,"AllyUserId":2001,"FightPower":"9000"})");
  EXPECT_EQ(view->_allyUserId, 0);
  Answer(
      R"({"RespType":3,"AllyUserId":2001,"FightPower":"9100","AllyInfo":[{"Attribute_id":106,"Attribute_value":1}]})");
  EXPECT_EQ(Text(View::OwnPowerLabel), "9100");
  view->OnFunction(View::StartKey);
  Answer(R"({"RespType":1,"HuarongId":3,"IsPass":0,"FightPower":"5000"})");
  view->OnFunction(View::StartKey);
  const auto fights = Sent(View::FightReq);
  ASSERT_EQ(fights.size(), 2u);
  EXPECT_EQ(fights[0]->AllyUserId(), 2001);
  EXPECT_EQ(fights[1]->AllyUserId(), 0);
}

// A step whose goal is 0 is hidden; only a step whose progress grew in a won fight flies its
// award to its row.
TEST_F(RoadTest, OnlyAGrownStepFliesItsAward) {
  ASSERT_TRUE(Open());
  FullState(10, 2);
  ASSERT_EQ(view->accumulativeItems.size(), 2u);
  EXPECT_TRUE(view->accumulativeItems[0]->Object().ActiveSelf());
  EXPECT_FALSE(view->accumulativeItems[1]->Object().ActiveSelf());
  engine::Transform* flyParent = view->RefData()->GetEngineElementTransform(View::FlyParent);
  ASSERT_NE(flyParent, nullptr);

  view->OnFunction(View::StartKey);
  Won("{\"RespType\":1,\"HuarongId\":3,\"IsPass\":1,\"HeapAwardList\":" + Steps(1) + "}");
  EXPECT_EQ(flyParent->ChildCount(), 0);
  view->OnFunction(View::StartKey);
  Answer("{\"RespType\":1,\"HuarongId\":4,\"IsPass\":1,\"HeapAwardList\":" + Steps(2) + "}");
  EXPECT_EQ(flyParent->ChildCount(), 1);
  StepFrames(kEntryFrames);
  EXPECT_EQ(flyParent->ChildCount(), 0);
}

// An award step shows its progress with the numbers past 99999 shortened, and keeps one award
// cell, the template's, rebound to each step's award and opening the item's tip.
TEST_F(RoadTest, AnAwardStepShortensLargeProgressAndKeepsOneCell) {
  SetText(ui::AccumulatedAwardStepItem::kProgressFormat, "{0}/{1}");
  ASSERT_TRUE(Open());
  Answer(R"({"RespType":0,"HeapAwardList":[{"Num":150000,"MaxNum":2000000,)"
         R"("Award":{"Type":3,"Resource":"Ore","Num":5,"Icon":1010}}]})");
  ASSERT_FALSE(view->accumulativeItems.empty());
  ui::AccumulatedAwardStepItem& step = *view->accumulativeItems[0];
  const std::string* progress =
      ui::VTRefDataExtension::GetText(*step.RefData(), ui::AccumulatedAwardStepItem::ProgressLabel);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(*progress, app::Utils::GetValString(150000, 99999) + "/" +
                           app::Utils::GetValString(2000000, 99999));
  EXPECT_EQ(progress->find("150000"), std::string::npos);
  Ref<ui::ItemCellView> cell = step.AwardItem;
  ASSERT_TRUE(cell);
  Answer(R"({"RespType":0,"HeapAwardList":[{"Num":99999,"MaxNum":99999,)"
         R"("Award":{"Type":3,"Resource":"Jade","Num":1,"Icon":1011}}]})");
  EXPECT_EQ(step.AwardItem, cell);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*step.RefData(),
                                             ui::AccumulatedAwardStepItem::ProgressLabel),
            "99999/99999");
  ASSERT_TRUE(cell->Response());
}

// A step whose progress has reached its goal says so: of the road's 2/2, 2/6 and 2/10 only the
// first is marked reached, and a step that reaches its goal later gains the mark.
TEST_F(RoadTest, AStepReachedIsMarkedReached) {
  SetText(ui::AccumulatedAwardStepItem::kProgressFormat, "{0}/{1}");
  ASSERT_TRUE(Open());
  const auto steps = [](int num) {
    std::string list;
    for (int goal : {2, 6, 10}) {
      list += std::string(list.empty() ? "" : ",") + "{\"Num\":" + std::to_string(num) +
              ",\"MaxNum\":" + std::to_string(goal) +
              ",\"Award\":{\"Type\":3,\"Resource\":\"Ore\",\"Num\":5,\"Icon\":1010}}";
    }
    return "{\"RespType\":0,\"HeapAwardList\":[" + list + "]}";
  };
  const auto marked = [this] {
    std::vector<bool> reached;
    for (const auto& step : view->accumulativeItems) {
      reached.push_back(core::VTRefDataBaseExtension::GetVisible(
          *step->RefData(), ui::AccumulatedAwardStepItem::ReachedMark, true));
    }
    return reached;
  };
  Answer(steps(2));
  ASSERT_EQ(view->accumulativeItems.size(), 3u);
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
  Answer(steps(6));
  EXPECT_EQ(marked(), (std::vector<bool>{true, true, false}));
}

// A count dialog of the sweeps, standing in for the stage sweep's.
class CountDialog : public ui::VTSceneViewerNoneResponse, public recruitment::ISweepCountDialog {
 public:
  void SetMaxCount(int32_t) override {}
  void SetRecord(const Ptr<messages::VTQ_DungeonGeneralClearResponse>& bound) override {
    record = bound;
  }
  Ptr<messages::VTQ_DungeonGeneralClearResponse> Record() const override { return record; }
  void SetSendCallback(Callback<void(int32_t)> callback) override { send = std::move(callback); }
  Callback<void(int32_t)> send;
  Ptr<messages::VTQ_DungeonGeneralClearResponse> record;
};

// The claim of the scripted road: the reached first step goes from the list and its award comes
// to be shown; a claim with nothing more reached is answered with a word why.
TEST_F(RoadTest, AClaimOfTheScriptedRoadTakesTheReachedStepAndShowsItsAward) {
  std::vector<std::string> awards;
  int warnings = 0;
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(ResponseId::Award), [&awards](const net::ResponseWrapperPtr& rw) {
        auto award = PtrCast<messages::VTQ_AwardResponse>(rw->response);
        if (!award || !award->ListResponse()) return;
        for (const auto& entry : award->ListResponse()) awards.push_back(entry->Resource().Str());
      });
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(ResponseId::Warning),
      [&warnings](const net::ResponseWrapperPtr&) { ++warnings; });
  UseScenario("multiplayer_campaign_road_view.json");
  ASSERT_TRUE(Open());
  net::RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(view->accumulativeItems.size(), 4u);
  EXPECT_TRUE(view->accumulativeItems[0]->Object().ActiveSelf());

  view->OnFunction(View::StepsKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_FALSE(view->accumulativeItems[0]->Object().ActiveSelf()) << "the claimed step stays";
  EXPECT_TRUE(view->accumulativeItems[1]->Object().ActiveSelf());
  EXPECT_EQ(awards, std::vector<std::string>{"Iron Ore"});
  EXPECT_EQ(warnings, 0);

  view->OnFunction(View::StepsKey);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(awards.size(), 1u) << "a step is claimed once";
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(view->accumulativeItems[0]->Object().ActiveSelf());
}

// The road settles only the count dialog bound to its own sweep offer, though the tip has closed
// before that dialog opens; another screen's sweep opened while the road is up keeps its own
// sending.
TEST_F(RoadTest, TheRoadClaimsOnlyTheCountDialogOfItsOwnSweepOffer) {
  Ref<ui::VTSceneViewerCore> tip;
  Openable(app::SceneIds::kCampaignSweepTip, [this, &tip] {
    tip = OpenScreen<ui::VTSceneViewerNoneResponse>(app::SceneIds::kCampaignSweepTip, nullptr);
  });
  ASSERT_TRUE(Open());
  FullState(10, 2);
  auto countDialog = [this](const Ptr<messages::VTQ_DungeonGeneralClearResponse>& record) {
    Ref<CountDialog> dialog = OpenScreen<CountDialog>(app::SceneIds::kSweepCount, nullptr);
    if (dialog) dialog->SetRecord(record);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SUPPRESS_SEND_TIP);
    return dialog;
  };
  Ref<CountDialog> other = countDialog(MakePtr<messages::VTQ_DungeonGeneralClearResponse>());
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->send) << "a stage's sweep opened before the road's tip";
  other->OnBack();
  StepFrames(3);

  view->OnFunction(View::SweepKey);
  StepFrames(3);
  ASSERT_TRUE(tip);
  auto answer = MakePtr<VTQ_HuarongRoadAllResponse>();
  protocol::RecordJson::Read(
      R"({"RespType":4,"OpenSweepingResponse":{"Dungeon_general_name":"Layer 2","Food":6}})",
      *answer);
  Push(ResponseId::HuarongRoadAll, answer);
  StepFrames(3);
  // The tip's sweep button closes the tip, which then opens the count dialog with its offer.
  tip->OnBack();
  StepFrames(3);
  Ref<CountDialog> stranger = countDialog(MakePtr<messages::VTQ_DungeonGeneralClearResponse>());
  ASSERT_TRUE(stranger);
  EXPECT_FALSE(stranger->send) << "a stage's sweep opened after the road's tip";
  stranger->OnBack();
  StepFrames(3);
  Ref<CountDialog> own = countDialog(answer->OpenSweepingResponse());
  ASSERT_TRUE(own);
  ASSERT_TRUE(own->send);
  Mark();
  own->send(3);
  ASSERT_EQ(Sent(View::SweepReq).size(), 1u);
  EXPECT_EQ(Sent(View::SweepReq)[0]->Id(), 3);
}

// The scripted road's sweep brings, sweep by sweep, what its offer promised, and costs its food.
TEST_F(RoadTest, TheScriptedSweepBringsWhatItsOfferPromised) {
  std::vector<Ptr<VTQ_HuarongRoadAllResponse>> answers;
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(ResponseId::HuarongRoadAll),
      [&answers](const net::ResponseWrapperPtr& rw) {
        if (auto answer = PtrCast<VTQ_HuarongRoadAllResponse>(rw->response))
          answers.push_back(answer);
      });
  UseScenario("multiplayer_campaign_road_view.json");
  net::RequestFactory::SendVTQ_HuarongRoadRequest(View::SweepTipReq, 0, 0);
  net::RequestFactory::SendVTQ_HuarongRoadRequest(View::SweepReq, 3, 0);
  AnswerSent();
  ASSERT_EQ(answers.size(), 2u);
  const auto& offer = answers[0]->OpenSweepingResponse();
  const auto& results = answers[1]->SweepingListResponse();
  ASSERT_TRUE(offer && results);
  EXPECT_GT(offer->Food(), 0) << "a sweep costs food";
  ASSERT_EQ(results.Count(), 3) << "one result a sweep";
  auto drops = [](const auto& list) {
    std::vector<std::string> named;
    for (const auto& drop : list)
      named.push_back(drop->Resource().Str() + " x" + std::to_string(drop->Num()));
    return named;
  };
  for (const auto& result : results) {
    EXPECT_EQ(result->Dungeon_general_name().Str(), offer->Dungeon_general_name().Str());
    EXPECT_EQ(drops(result->OutputList()), drops(offer->OutputList()));
  }
}

// The invitation lists the offered players; inviting one tells the road and closes the list.
TEST_F(RoadTest, InvitingAPlayerSendsTheInvitationAndClosesTheList) {
  ASSERT_TRUE(Open());
  FullState(10, 2);
  view->OnFunction(View::InviteKey);
  StepFrames(3);
  ASSERT_TRUE(invite);
  EXPECT_EQ(Sent(View::AllyListReq).size(), 1u);
  Answer(
      R"({"RespType":2,"AllyList":[{"User_id":2001,"UserName":"<b>Ma Chao</b>","FightNum":41200,"DungeonName":"Xiapi","State":1},{"User_id":2002,"UserName":"Lu Bu","FightNum":9,"State":0}]})");
  Ref<MultiplayerCampaignModeInviteItem> first, second;
  for (const auto& item : invite->items) {
    if (item && item->Object().ActiveSelf() && item->userId == 2001) first = item;
    if (item && item->Object().ActiveSelf() && item->userId == 2002) second = item;
  }
  ASSERT_TRUE(first && second);
  Ref<core::IVTRefData> row = first->RefData();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*row, MultiplayerCampaignModeInviteItem::NameLabel),
            "<b>Ma Chao</b>");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*row, MultiplayerCampaignModeInviteItem::PowerLabel),
            "41200");
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(
      *second->RefData(), MultiplayerCampaignModeInviteItem::BusyMark, true));
  first->OnFunction(MultiplayerCampaignModeInviteItem::InviteKey);
  StepFrames(5);
  const auto invited = Sent(View::InviteReq);
  ASSERT_EQ(invited.size(), 1u);
  EXPECT_EQ(invited[0]->AllyUserId(), 2001);
  EXPECT_FALSE(invite);
}

// Records the roles the stage asks for, by the slot they go to; the models are bare objects.
class SlotRoles final : public state::IRoleLoader {
 public:
  explicit SlotRoles(engine::Scene& scene) : scene_(scene) {}
  // A lord's figure: its mount, rider and banner images, and a role the stage can play.
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& figure,
            const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) override {
    std::vector<int32_t> images;
    for (const auto& item : figure->Items()) images.push_back(item->Id());
    figures.push_back(images);
    Ref<engine::SceneObject> role =
        scene_.CreateObject("lord", parent ? &parent->GetTransform() : nullptr);
    role->AddComponent<actors::VTFAIRole>();
    if (onLoaded) onLoaded(role);
  }
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    asked.push_back(roleId);
    Ref<engine::SceneObject> role =
        scene_.CreateObject("role", parent ? &parent->GetTransform() : nullptr);
    if (battleRoles) {
      role->AddComponent<ui::VTRefData>();
      made.push_back(role->AddComponent<actors::VTFAIRole>());
    }
    if (onLoaded) onLoaded(role);
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>&, int32_t) override {}
  std::vector<int32_t> asked;
  std::vector<std::vector<int32_t>> figures;
  // With it set, the roles asked for by id are battle roles, kept in the order they came.
  bool battleRoles = false;
  std::vector<Ref<actors::VTFAIRole>> made;

 private:
  engine::Scene& scene_;
};

class RoadStageTest : public RoadTest {
 protected:
  RoadStageTest() {
    SetI32Dict(MultiplayerCampaignBattleControl::kEscortDict, Map<int32_t, int32_t>{{3, 9007}});
    // A lord's figure: mount, rider and banner.
    data::VTFRoleGenerateTemplete figure;
    figure.SetItems({MakePtr<data::VTFModelItem>(0), MakePtr<data::VTFModelItem>(0),
                     MakePtr<data::VTFModelItem>(0)});
    tables->Put(state::PlayerMgr::kRoleTemplateTable, figure);
    SetLook(messages::PlayerAttribute::player_image, kRider);
    SetLook(messages::PlayerAttribute::player_mounts_image, kMount);
    core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
  }
  ~RoadStageTest() override { core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr); }
  static void SetLook(messages::PlayerAttribute attribute, int32_t value) {
    state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), Look(attribute, value));
  }
  static Ptr<messages::UpdatePlayerAttributeResponse> Look(messages::PlayerAttribute attribute,
                                                           int32_t value) {
    auto look = MakePtr<messages::UpdatePlayerAttributeResponse>();
    look->SetAttribute_id(static_cast<int16_t>(attribute));
    look->SetAttribute_value(value);
    return look;
  }
  static constexpr int32_t kRider = 9001;
  static constexpr int32_t kMount = 9003;
  Ptr<SlotRoles> roles = MakePtr<SlotRoles>(Scene());
};

// The commander rides the lord's own figure; an accepted ally's figure, from the answer's
// images, stands at its place on the stage until an answer without one takes it away.
TEST_F(RoadStageTest, TheCommanderAndTheAllyStandOnTheStage) {
  ASSERT_TRUE(Open());
  StepFrames(2);
  ASSERT_EQ(roles->figures.size(), 1u);
  EXPECT_EQ(roles->figures[0], (std::vector<int32_t>{kMount, kRider, 0}));
  auto stage = view->RefData()->GetEngineElement<MultiplayerCampaignBattleControl>(View::Stage);
  ASSERT_TRUE(stage);
  auto commander = stage->RefData()->GetEngineElement<ui::PlayerSurface>(
      MultiplayerCampaignBattleControl::CommanderSlot);
  ASSERT_TRUE(commander);
  EXPECT_TRUE(commander->GetModel());

  FullState(10, 2);
  auto ally = List<Ptr<messages::UpdatePlayerAttributeResponse>>::Make();
  ally.Add(Look(messages::PlayerAttribute::player_image, 9005));
  ally.Add(Look(messages::PlayerAttribute::player_mounts_image, kMount));
  auto answer = MakePtr<VTQ_HuarongRoadAllResponse>();
  protocol::RecordJson::Read(R"({"RespType":3,"AllyUserId":2001,"FightPower":"9100"})", *answer);
  answer->SetAllyInfo(ally);
  Push(ResponseId::HuarongRoadAll, answer);
  StepFrames(3);
  ASSERT_EQ(roles->figures.size(), 2u);
  EXPECT_EQ(roles->figures[1], (std::vector<int32_t>{kMount, 9005, 0}));
  ASSERT_TRUE(stage->allyRole);
  EXPECT_EQ(
      stage->allyRole->GetTransform().Parent(),
      stage->RefData()->GetEngineElementTransform(MultiplayerCampaignBattleControl::AllyParent));
  stage->CallAllyUser(nullptr);
  EXPECT_FALSE(stage->allyRole);
}

// The eight escorts take the dictionary's role; enemies of role 0 or less leave their slot as it
// was; a won fight over slots without motions still brings the next enemies in and ends.
TEST_F(RoadStageTest, EnemiesOfNoRoleLeaveTheirSlot) {
  ASSERT_TRUE(Open());
  StepFrames(2);
  EXPECT_EQ(roles->asked, std::vector<int32_t>(8, 9007));
  auto stage = view->RefData()->GetEngineElement<MultiplayerCampaignBattleControl>(View::Stage);
  ASSERT_TRUE(stage);
  roles->asked.clear();
  stage->InitEnemy(Map<int32_t, int32_t>{{1, 9002}, {2, 0}, {3, -1}, {42, 9003}});
  EXPECT_EQ(roles->asked, std::vector<int32_t>{9002});
  stage->InitEnemy(nullptr);
  int ended = 0;
  struct Owner : Trackable {
  } owner;
  stage->StartFight(Bind(&owner, [&ended] { ++ended; }), Map<int32_t, int32_t>{{5, 9004}}, nullptr);
  EXPECT_TRUE(stage->Fighting());
  StepFrames(kEntryFrames);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(stage->Fighting());
}

// The escorts stand on the player's side and the layer's enemies on the other, so that their
// figures wear two colours.
TEST_F(RoadStageTest, TheEscortsAndTheEnemiesStandOnTwoSides) {
  roles->battleRoles = true;
  ASSERT_TRUE(Open());
  StepFrames(2);
  ASSERT_EQ(roles->made.size(), 8u);
  for (const auto& escort : roles->made) EXPECT_EQ(escort->TeamId(), 1);
  auto stage = view->RefData()->GetEngineElement<MultiplayerCampaignBattleControl>(View::Stage);
  ASSERT_TRUE(stage);
  stage->InitEnemy(Map<int32_t, int32_t>{{1, 9002}, {2, 9002}});
  ASSERT_EQ(roles->made.size(), 10u);
  EXPECT_EQ(roles->made[8]->TeamId(), 2);
  EXPECT_EQ(roles->made[9]->TeamId(), 2);
}

}  // namespace
}  // namespace vt::campaign
