#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/ladder/ladder_install.h"
#include "features/cross_server/ladder/legend_ladder_items.h"
#include "features/cross_server/ladder/legend_ladder_panels.h"
#include "features/cross_server/ladder/legend_ladder_result_panel.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "protocol/combat/formation.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/resource.h"
#include "state/embattle_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

// The legend-of-empire ladder: its pages, layers and seats, a challenge's result and the
// defence a first challenge seeds.
namespace vt::cross_server {
namespace {

using messages::PlayerLadderInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CrossServiceLadderRequest;
using messages::VTQ_CrossServiceLadderResponse;
using View = LegendLadderView;
using Reply = VTQ_CrossServiceLadderResponse;

constexpr int32_t kLord = 1001;

Ptr<Reply> Answer(int8_t respType) {
  auto reply = MakePtr<Reply>();
  reply->SetRespType(respType);
  return reply;
}

Ptr<messages::VTQ_GeneralResponse> Fighter(int32_t id, int64_t hp, int64_t maxHp) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  for (auto [attribute, value] : {std::pair<int16_t, int64_t>{47, hp}, {4, maxHp}}) {
    auto entry = MakePtr<messages::UpdateGeneralAttributeResponse>();
    entry->SetGeneral_id(id);
    entry->SetAttribute_id(attribute);
    entry->SetAttribute_value_long(value);
    attributes.Add(entry);
  }
  general->SetAttributeList(attributes);
  return general;
}

class LadderTest : public vt::testing::FeatureTest {
 protected:
  LadderTest() {
    InstallLadder(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kLord;
    SetText(View::kLayerSuffixText, " layer");
    SetText(View::kChallengeSuffixText, " left");
    SetText(View::kRateSuffixText, "hour");
    SetStringDict(LegendLadderResultPanel::kResultTexts,
                  {{3, "A flawless victory."}, {-1, "Beaten back."}});
  }
  ~LadderTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The ladder as the contest opens it: its pages asked for, the scenario answering the rest.
  Ref<View> Open() {
    // The seats' portraits come from atlases that no test loads.
    portraits.emplace("Not found cache generalIcon");
    UseScenario("legend_ladder_view.json");
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::CrossServiceLadder})));
    SendLadderRequest(static_cast<LadderRequest>(13));
    for (int i = 0; i < 6; ++i) AnswerSent();
    return view;
  }
  std::vector<Ptr<VTQ_CrossServiceLadderRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_CrossServiceLadderRequest>> found;
    for (const auto& request :
         Requests<VTQ_CrossServiceLadderRequest>(RequestId::CrossServiceLadder)) {
      if (request->ReqType() == reqType) found.push_back(request);
    }
    return found;
  }
  void Reply(const Ptr<VTQ_CrossServiceLadderResponse>& reply) {
    Push(ResponseId::CrossServiceLadder, reply);
    StepFrames(2);
  }

  std::optional<vt::testing::ExpectLoggedError> portraits;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The road of a first visit: the pages fix the page, its layers come, the own layer is
// selected and its seats shown, the own seat marked and the vacant one named so.
TEST_F(LadderTest, OpeningShowsTheOwnLayerAndItsSeats) {
  SetText(LegendLadderCardItem::kPowerText, "Power ");
  SetText(LegendLadderCardItem::kNoPowerText, "none");
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->RefData()->GetEngineElementSceneObject(View::ShownOnWake)->ActiveInHierarchy());
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::PageBar)->ActiveSelf() &&
               view->pageBtns.empty());
  // The page tabs stand in the middle of their plate, which is as wide as the pages need.
  ASSERT_EQ(view->pageBtns.size(), 2u);
  const double first = view->pageBtns[0]->Object().GetTransform().Position().x;
  const double second = view->pageBtns[1]->Object().GetTransform().Position().x;
  const double plate =
      view->RefData()->GetEngineElementTransform(View::PageBarWidget)->Position().x;
  EXPECT_NEAR((first + second) / 2, plate, 0.1 * (second - first));
  EXPECT_EQ(View::CurrentPage, 0);
  EXPECT_EQ(view->GetPageTitle(), "Generals");
  ASSERT_EQ(Sent(0).size(), 1u);
  EXPECT_EQ(Sent(0)[0]->LadderType(), 0);
  ASSERT_EQ(view->legendLadderMenuItems.size(), 6u);
  EXPECT_EQ(view->layerButtons[2]->Name(), "3 layer");
  ASSERT_EQ(Sent(10).size(), 1u) << "the own layer is asked for once";
  EXPECT_EQ(Sent(10)[0]->LayerNum(), 3);
  EXPECT_EQ(TextOf(View::OwnLayerLabel), "3 layer");
  EXPECT_EQ(TextOf(View::ChallengesLabel), "5 left");
  EXPECT_EQ(TextOf(View::FirstOutputRate), "120/hour");
  ASSERT_EQ(view->legendLadderCardItems.size(), 5u);
  for (const auto& card : view->legendLadderCardItems) {
    auto table = card->RefData();
    const bool own = card->Resp->User_id() == kLord;
    EXPECT_EQ(table->GetEngineElementSceneObject(LegendLadderCardItem::TagMark)->ActiveSelf(), own);
    const bool vacant = card->Resp->User_id() == 0;
    EXPECT_EQ(table->GetEngineElementSceneObject(LegendLadderCardItem::EmptyShown)->ActiveSelf(),
              vacant);
    // A vacant seat's power line says it has none; a holder's gives his power.
    const std::string* power =
        ui::VTRefDataExtension::GetText(*table, LegendLadderCardItem::PowerLabel);
    ASSERT_TRUE(power);
    if (vacant) {
      EXPECT_EQ(*power, "Power none");
    } else {
      EXPECT_EQ(*power, "Power " + app::Utils::GetValString(card->Resp->Fighting_long()));
    }
    // The own seat offers no fight against oneself: it says it is the player's.
    EXPECT_EQ(table->GetEngineElementSceneObject(LegendLadderCardItem::HolderShown)->ActiveSelf(),
              !vacant && !own);
    EXPECT_EQ(table->GetEngineElementSceneObject(LegendLadderCardItem::OwnSeatLabel)->ActiveSelf(),
              own);
    if (!vacant && card->Resp->User_id() == 2004) {
      EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, LegendLadderCardItem::NameLabel),
                "Sun Quan\nWar zone 2");
    }
  }
}

// The Lords page shows its own layers and seats, not the Generals page's it was opened over.
TEST_F(LadderTest, TheLordsPageShowsItsOwnLayersAndSeats) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  view->OnPageClick(1);
  for (int i = 0; i < 6; ++i) AnswerSent();
  EXPECT_EQ(View::CurrentPage, 1);
  EXPECT_EQ(view->GetPageTitle(), "Lords");
  EXPECT_EQ(view->layerButtons.size(), 4u);
  EXPECT_EQ(TextOf(View::ChallengesLabel), "3 left");
  std::vector<int32_t> holders;
  for (const auto& card : view->legendLadderCardItems) {
    if (card && card->Resp && card->Object().ActiveSelf()) holders.push_back(card->Resp->User_id());
  }
  EXPECT_EQ(std::count(holders.begin(), holders.end(), 2004), 0) << "a Generals page's seat";
  EXPECT_EQ(std::count(holders.begin(), holders.end(), 2003), 1) << "the Lords page's first seat";
}

// Layers for a page no longer shown change nothing, nor does their challenge count; a reply's
// own layer selected by the view sends no request of its own.
TEST_F(LadderTest, RepliesForOtherPagesAndChosenLayersSendNothing) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  auto other = Answer(View::LayersAnswer);
  other->SetLadderType(1);
  other->SetTatolLayerNum(2);
  other->SetChallengeNum(9);
  Reply(other);
  EXPECT_EQ(view->layerButtons.size(), 6u);
  EXPECT_EQ(TextOf(View::ChallengesLabel), "5 left");

  const std::size_t asked = Sent(10).size();
  auto mine = Answer(View::MyLayerAnswer);
  mine->SetLayerNum(5);
  Reply(mine);
  EXPECT_EQ(Sent(10).size(), asked);
  ASSERT_TRUE(view->currentMenu);
  EXPECT_EQ(view->currentMenu->Resp->Id(), 5);
  EXPECT_FALSE(view->currentMenu->NoSendEvent) << "the swallowed selection clears the flag";

  // The player's own pick of a layer asks for it.
  view->legendLadderMenuItems[1]->OnSelectButton();
  ASSERT_EQ(Sent(10).size(), asked + 1);
  EXPECT_EQ(Sent(10).back()->LayerNum(), 2);
}

// The layer list marks a full layer in pure red, set off from its tab by an ink outline; the
// other layers keep their label's own colour.
TEST_F(LadderTest, AFullLayerReadsInRedOnItsTab) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  view->OnFunction(View::LayersKey);
  StepFrames(2);
  AnswerSent();
  StepFrames(2);
  ASSERT_TRUE(view->legendLadderPanel);
  int full = 0;
  for (const auto& item : view->legendLadderPanel->legendLadderMenuItems) {
    if (!item || !item->Resp) continue;
    core::IVTRefData& table = *item->RefData();
    const glm::vec4 colour =
        ui::VTRefDataExtension::GetColor(table, LegendLadderMenuItem::LayerLabel);
    if (!item->Resp->IsFull()) {
      EXPECT_EQ(colour,
                ui::VTRefDataExtension::GetDefaultColor(table, LegendLadderMenuItem::LayerLabel))
          << item->Resp->Name();
      continue;
    }
    ++full;
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 1)) << item->Resp->Name();
    Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(LegendLadderMenuItem::LayerLabel);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->effectStyle(), ui::UILabel::Effect::Outline);
  }
  EXPECT_EQ(full, 2) << "layers 1 and 2 hold five of five";
}

// A won challenge: the result panel with the fallen general first and the others by the share
// of strength kept; one preset message goes, once per result.
TEST_F(LadderTest, AWonChallengeShowsTheFallenFirstAndTakesOneMessage) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  auto result = Answer(View::ChallengeAnswer);
  result->SetState(13);
  result->SetFight_id(77);
  auto opponent = MakePtr<PlayerLadderInfo>();
  opponent->SetUser_id(2002);
  opponent->SetUserName("Sun Quan");
  result->SetPlayerLadderInfo(opponent);
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  generals.Add(Fighter(1, 50, 100));
  generals.Add(Fighter(2, 0, 100));
  generals.Add(Fighter(3, 90, 100));
  generals.Add(Fighter(4, 10, 0));
  result->SetGeneralList(generals);
  Reply(result);
  Ref<LegendLadderResultPanel> panel = view->legendLadderResultPanel;
  ASSERT_TRUE(panel);
  auto table = panel->RefData();
  EXPECT_TRUE(table->GetEngineElementSceneObject(LegendLadderResultPanel::WonSide)->ActiveSelf());
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, LegendLadderResultPanel::WonNameHead),
            "Sun Quan")
      << "a name without '#' shows whole";
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*table, LegendLadderResultPanel::WonResultText),
            "A flawless victory.");
  std::vector<int32_t> order;
  for (const auto& card : panel->gradingGeneralItems) order.push_back(card->Shown()->General_id());
  // A general without most hit points keeps no share, so it stands last, never at a NaN place.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 1, 4}));

  panel->OnFunction(12);
  panel->OnFunction(13);
  // The chosen message's mark sits on its button's corner, not adrift above it.
  {
    auto button = table->GetEngineElement<ui::UIWidget>(112);
    auto own = button ? button->Object().GetComponent<ui::VTRefData>() : nullptr;
    ASSERT_TRUE(own);
    auto mark = own->GetEngineElement<ui::UIWidget>(LegendLadderResultPanel::ChosenMark);
    ASSERT_TRUE(mark && mark->Object().ActiveSelf());
    const auto& box = button->worldCorners();
    const auto& on = mark->worldCorners();
    const glm::vec3 centre = (on[0] + on[2]) * 0.5f;
    EXPECT_LT(centre.y, box[1].y) << "below the button's top";
    EXPECT_GT(on[2].y, box[1].y) << "reaching past its top";
    EXPECT_GT(centre.x, (box[0].x + box[2].x) * 0.5f) << "at its right";
  }
  auto messages = Sent(9);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->User_id(), 2002);
  EXPECT_EQ(messages[0]->Fight_id(), 77);
  EXPECT_EQ(messages[0]->LeavingMsg().Str(), *ui::VTRefDataExtension::GetText(*table, 12));

  // A state that is no challenge result opens nothing new but still refreshes the yield.
  panel->Object().SetActive(false);
  auto other = Answer(View::ChallengeAnswer);
  other->SetState(20);
  auto yield = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetNum(300);
  yield.Add(entry);
  other->SetResourceList(yield);
  Reply(other);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  EXPECT_EQ(TextOf(View::FirstOutputRate), "300/hour");
}

// The first challenge seeds an empty defence from the attack team of the page fought on only;
// the other pages keep their defence. A defence with someone on the page is left alone.
TEST_F(LadderTest, SeedingTheDefenceCopiesOnlyThePageFoughtOn) {
  auto site = [](std::initializer_list<std::pair<int32_t, int32_t>> places) {
    auto map = Map<int32_t, int32_t>::Make();
    for (auto [place, general] : places) map.Set(place, general);
    return map;
  };
  auto formations = state::EmbattleMgr::Instance();
  formations->UpdateEmbattleTemp(messages::EmbattleType::LadderAttack, site({{0, 11}}),
                                 site({{0, 21}, {1, 22}}), site({{0, 31}}), nullptr);
  formations->UpdateEmbattleTemp(messages::EmbattleType::LadderDefense, site({{0, 91}}),
                                 site({{0, 0}, {1, 0}}), nullptr, nullptr);
  TakeRequests();
  SeedLadderDefence(1);
  auto sent = Requests<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Embattle_type(), static_cast<int32_t>(messages::EmbattleType::LadderDefense));
  EXPECT_EQ(sent[0]->General_site().Get(0), 91) << "another page keeps its own defence";
  EXPECT_EQ(sent[0]->General_site2().Get(1), 22);
  EXPECT_EQ(sent[0]->General_site3().Count(), 0) << "not copied from the attack";

  SeedLadderDefence(1);
  EXPECT_EQ(Requests<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle).size(), 1u);
}

// A record row: a lost fight's words, no message button without a message, and the age of a
// fight a month old read in 64 bits.
TEST_F(LadderTest, ARecordRowShowsItsFightWhateverItsAge) {
  SetText(LegendLadderRecordItem::kLostText, "Defeat");
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  view->OnFunction(View::RecordsKey);
  AnswerSent();
  StepFrames(2);
  Ref<LegendLadderRecordPanel> panel = view->legendLadderRecordPanel;
  ASSERT_TRUE(panel);
  // The window's title names the page before its own words.
  Ref<engine::SceneObject> plate =
      panel->RefData()->GetEngineElementSceneObject(LegendLadderRecordPanel::TitleLabel);
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->GetComponentInChildren<ui::UILabel>()->text(),
            view->GetPageTitle() + " fight records");
  ASSERT_EQ(panel->recordItems.size(), 2u);
  auto lost = panel->recordItems[1]->RefData();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*lost, LegendLadderRecordItem::ResultLabel), "Defeat");
  EXPECT_TRUE(
      lost->GetEngineElementSceneObject(LegendLadderRecordItem::MessageButton)->ActiveSelf());
  auto won = panel->recordItems[0]->RefData();
  EXPECT_FALSE(
      won->GetEngineElementSceneObject(LegendLadderRecordItem::MessageButton)->ActiveSelf());
  EXPECT_EQ(LegendLadderRecordItem::AgeMilliseconds(2592000), int64_t{2592000000});

  panel->recordItems[1]->OnFunction(LegendLadderRecordItem::CounterKey);
  ASSERT_EQ(Sent(8).size(), 1u);
  EXPECT_EQ(Sent(8)[0]->User_id(), 2004) << "Sun Quan, the lord of the record";

  // The back key closes the panel, not the ladder.
  panel->Object().SetActive(true);
  view->OnBack();
  StepFrames(30);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  EXPECT_TRUE(view);
}

}  // namespace
}  // namespace vt::cross_server
