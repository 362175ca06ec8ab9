#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "features/chat/new_chat_item.h"
#include "features/chat/new_chat_viewer.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "features/player/card/other_player_info_view.h"
#include "features/player/compare/player_compare_view.h"
#include "features/player/profile/modify_player_icon_view.h"
#include "features/player/profile/modify_player_name_view.h"
#include "features/player/ranking/ranking_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

// Another player as a new user meets one: a name in chat opens the card, the player becomes a
// friend and is compared with; the rankings are worshipped and browsed, and a row opens its card.
namespace vt::player {
namespace {

using testing::HubRoad;
// The rankings' entry among the functions the server lists.
constexpr int32_t kRankingFunction = 100405;
constexpr int32_t kGuanYu = 2002;
// The HUD's portrait, the player page it opens and that page's Portrait button.
constexpr int kHudPortrait = 40;
constexpr int kPlayerPage = 50022;
constexpr int kPortraitButton = 13;
constexpr int kNewNameButton = 12;
constexpr int16_t kPlayerUpdate = 176;
// The renaming seal the renaming screen asks for, one of which the new lord holds.
constexpr int32_t kRenamingSeal = 1063;
constexpr int kRenameButton = 20;
constexpr int32_t kGeneralsFunction = 101001;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

bool Shown(core::IVTRefData& table, int id) {
  return core::VTRefDataBaseExtension::GetVisible(table, id, true);
}

// Every text the player sees under a part: labels shown, none hidden with their card.
std::vector<std::string> TextsShownUnder(const Ref<engine::SceneObject>& part) {
  std::vector<std::string> texts;
  if (!part) return texts;
  for (const Ref<ui::UILabel>& label : part->GetComponentsInChildren<ui::UILabel>()) {
    if (label && label->Object().ActiveInHierarchy()) texts.push_back(label->text());
  }
  return texts;
}

// The last render queue of the batches drawn for a part's panels.
int LastBatch(const Ref<engine::SceneObject>& part) {
  int last = -1;
  Ref<ui::UIPanel> own = part ? part->GetComponentInParent<ui::UIPanel>() : nullptr;
  std::vector<Ref<ui::UIPanel>> panels =
      part ? part->GetComponentsInChildren<ui::UIPanel>() : std::vector<Ref<ui::UIPanel>>{};
  if (own) panels.push_back(own);
  for (const Ref<ui::UIPanel>& panel : panels) {
    for (const Ref<ui::UIDrawCall>& batch : panel->drawCalls) {
      if (batch) last = std::max(last, batch->renderQueue());
    }
  }
  return last;
}

// Whether the clipped list of cards inside a part draws after the panel that holds its well.
bool CardsDrawOverTheirWell(const Ref<engine::SceneObject>& part) {
  Ref<ui::UIPanel> well = part ? part->GetComponentInParent<ui::UIPanel>() : nullptr;
  if (!well) return false;
  int wellLast = -1;
  for (const Ref<ui::UIDrawCall>& batch : well->drawCalls) {
    if (batch) wellLast = std::max(wellLast, batch->renderQueue());
  }
  for (const Ref<ui::UIPanel>& list : part->GetComponentsInChildren<ui::UIPanel>()) {
    if (list == well) continue;
    for (const Ref<ui::UIDrawCall>& batch : list->drawCalls) {
      if (batch && batch->renderQueue() < wellLast) return false;
    }
  }
  return true;
}

bool HasText(const std::vector<std::string>& texts, std::string_view wanted) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    return text.find(wanted) != std::string::npos;
  });
}

TEST(PlayerJourney, ACardFromChatAFriendAComparisonAndTheRankings) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();

  // In chat, Guan Yu's name opens his card, a stranger's.
  journey.TapObject(road.HudFunction(HubRoad::kChatFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(chat::NewChatViewer::kSceneId)) << road.TopScene();
  Ref<chat::NewChatItem> line;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto view = Top<chat::NewChatViewer>();
    for (const Ref<chat::NewChatItem>& item :
         view ? view->LineItems() : std::vector<Ref<chat::NewChatItem>>{}) {
      if (item && item->Response() && item->Response()->User_id() == kGuanYu) line = item;
    }
    return static_cast<bool>(line);
  }));
  journey.TapObject(testing::Journey::FindElementIn(Ref<engine::SceneObject>(&line->Object()),
                                                    chat::NewChatItem::NameLabel));
  ASSERT_TRUE(journey.WaitUntilScreen(OtherPlayerInfoView::kSceneId)) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto card = Top<OtherPlayerInfoView>();
    return card && card->VTThriftData() &&
           Shown(*card->RefData(), OtherPlayerInfoView::StrangerGroup);
  }));
  journey.ExpectText(OtherPlayerInfoView::NameLabel, "Guan Yu");

  // Added as a friend, the server answers, the card asks again and offers a friend's actions.
  const int unansweredBefore = journey.GamePeer().Peer().Unanswered();
  journey.Tap(OtherPlayerInfoView::AddFriendButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto card = Top<OtherPlayerInfoView>();
    return card && Shown(*card->RefData(), OtherPlayerInfoView::RelatedGroup) &&
           !Shown(*card->RefData(), OtherPlayerInfoView::StrangerGroup);
  }));
  EXPECT_EQ(journey.GamePeer().Peer().Unanswered(), unansweredBefore);

  // The comparison: both sides' generals, the player's own five of his formation, and the rows
  // flying in, coloured.
  journey.Tap(OtherPlayerInfoView::RelatedCompareButton);
  ASSERT_TRUE(journey.WaitUntilScreen(PlayerCompareView::kSceneId)) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto view = Top<PlayerCompareView>();
    return view && view->detailItems.size() == 6 && view->mineButtons.size() == 5;
  }));
  auto compare = Top<PlayerCompareView>();
  const std::string* power = ui::VTRefDataExtension::GetText(*compare->detailItems[0]->RefData(),
                                                             PlayerCompareDetailItem::SelfLabel);
  ASSERT_TRUE(power);
  // The server's figure stands as sent.
  EXPECT_EQ(*power, std::string(PlayerCompareDetailItem::kWorseColour) + "982000");
  // The comparison stood over the card, which comes back when it closes, over the chat screen.
  journey.Tap(PlayerCompareView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(OtherPlayerInfoView::kSceneId)) << road.TopScene();
  resources::SceneMgr::Instance()->TopScene()->OnBack();
  ASSERT_TRUE(journey.WaitUntilScreen(chat::NewChatViewer::kSceneId)) << road.TopScene();
  resources::SceneMgr::Instance()->TopScene()->OnBack();
  ASSERT_TRUE(journey.WaitUntilScreen(68020)) << road.TopScene();

  // The rankings from the HUD: the worship view comes first; worshipping greys and counts.
  ASSERT_TRUE(road.TapHudFunction(kRankingFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(RankingWorshipView::kSceneId)) << road.TopScene();
  Ref<WorshipItem> leader;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto view = Top<RankingWorshipView>();
    if (view && !view->wItems.empty()) leader = view->wItems[0];
    return static_cast<bool>(leader);
  }));
  // The leader stands on his card: his figure is made and draws after the card's batches.
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(leader->Model()); }))
      << "the leader's figure never came";
  journey.Step(2);
  int cardQueue = -1;
  for (const Ref<ui::UIDrawCall>& batch :
       leader->Object().GetComponentInParent<ui::UIPanel>()->drawCalls) {
    if (batch) cardQueue = std::max(cardQueue, batch->renderQueue());
  }
  const std::vector<Ref<engine::Renderer>> parts =
      leader->Model()->GetComponentsInChildren<engine::Renderer>(true);
  ASSERT_FALSE(parts.empty());
  for (const Ref<engine::Renderer>& part : parts) {
    EXPECT_GT(part->GetMaterials().front()->RenderQueue(), cardQueue);
  }
  journey.TapObject(leader->RefData()->GetEngineElementSceneObject(WorshipItem::WorshipButton));
  journey.Step(2);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*leader->RefData(), WorshipItem::CountLabel),
            "\uFF08"
            "129"
            "\uFF09");
  EXPECT_EQ(leader->RefData()
                ->GetEngineElement<ui::VTUIEventTrigger>(WorshipItem::WorshipButton)
                ->State(),
            ui::VTUITriggerState::ShowButDisable);
  journey.Tap(RankingWorshipView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(RankingView::kSceneId)) << road.TopScene();

  // Another type: its rows come; a row opens that player's card.
  auto rankings = Top<RankingView>();
  ASSERT_GE(rankings->typeItems.size(), 2u);
  journey.TapObject(
      rankings->typeItems[1]->RefData()->GetEngineElementSceneObject(RankingTypeItem::Button));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return rankings->currentItem == rankings->typeItems[1] &&
           rankings->currentItem->Response->Top();
  }));
  journey.ExpectText(RankingView::HeaderLabel, "Lord level");
  // Cao Cao leads the lords by level, as the worship view's Highest level says.
  Ref<ui::RankingItem> firstByLevel =
      rankings->RefData()->GetEngineElement<ui::RankingItem>(RankingView::FirstRow);
  ASSERT_TRUE(firstByLevel && firstByLevel->Response);
  journey.TapObject(Ref<engine::SceneObject>(&firstByLevel->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(OtherPlayerInfoView::kSceneId)) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto card = Top<OtherPlayerInfoView>();
    return card && card->VTThriftData() &&
           card->VTThriftData()->User_id() == firstByLevel->Response->User_id();
  }));
  // That player's own card, a stranger's; added as a friend, the card asked again is still his,
  // now a friend's, and the server answered both.
  journey.ExpectText(OtherPlayerInfoView::NameLabel, "Cao Cao");
  ASSERT_TRUE(Shown(*Top<OtherPlayerInfoView>()->RefData(), OtherPlayerInfoView::StrangerGroup));
  const int unanswered = journey.GamePeer().Peer().Unanswered();
  journey.Tap(OtherPlayerInfoView::AddFriendButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto card = Top<OtherPlayerInfoView>();
    return card && Shown(*card->RefData(), OtherPlayerInfoView::RelatedGroup) &&
           !Shown(*card->RefData(), OtherPlayerInfoView::StrangerGroup);
  }));
  journey.ExpectText(OtherPlayerInfoView::NameLabel, "Cao Cao");
  EXPECT_EQ(journey.GamePeer().Peer().Unanswered(), unanswered);
}

// Two players' details one after another from the rankings: each shows that player's own
// generals and figure, and closing the details goes back to the card they were opened from.
TEST(PlayerJourney, TwoPlayersDetailsEachShowTheirOwnGeneralsAndCloseToTheirCard) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  ASSERT_TRUE(road.TapHudFunction(kRankingFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(RankingWorshipView::kSceneId)) << road.TopScene();
  journey.Tap(RankingWorshipView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(RankingView::kSceneId)) << road.TopScene();
  auto rankings = Top<RankingView>();
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<ui::RankingItem> row =
        rankings->RefData()->GetEngineElement<ui::RankingItem>(RankingView::FirstRow + 3);
    return row && row->Response;
  }));

  struct Visit {
    int row;
    const char* name;
    const char* general;
    const char* othersGeneral;
  };
  // Cao Cao leads Xiahou Dun and Lu Bu; Guan Yu rides with Zhang Fei and four more.
  for (const Visit& visit : {Visit{1, "Cao Cao", "Xiahou Dun", "Zhang Fei"},
                             Visit{3, "Guan Yu", "Zhang Fei", "Xiahou Dun"}}) {
    SCOPED_TRACE(visit.name);
    Ref<ui::RankingItem> row =
        rankings->RefData()->GetEngineElement<ui::RankingItem>(RankingView::FirstRow + visit.row);
    ASSERT_TRUE(row && row->Response);
    const int32_t userId = row->Response->User_id();
    journey.TapObject(Ref<engine::SceneObject>(&row->Object()));
    ASSERT_TRUE(journey.WaitUntil([&] {
      auto card = Top<OtherPlayerInfoView>();
      return card && card->VTThriftData() && card->VTThriftData()->User_id() == userId &&
             Shown(*card->RefData(), OtherPlayerInfoView::StrangerGroup);
    })) << road.TopScene();
    journey.Tap(OtherPlayerInfoView::StrangerGeneralsButton);
    ASSERT_TRUE(journey.WaitUntilScreen(OtherPlayerDetailInfoView::kSceneId)) << road.TopScene();
    Ref<OtherPlayerDetailInfoView> detail = Top<OtherPlayerDetailInfoView>();
    ASSERT_TRUE(journey.WaitUntil(
        [&] {
          return detail && detail->VTThriftData() && detail->VTThriftData()->User_id() == userId &&
                 detail->role && HasText(TextsShownUnder(detail->generalComponent), visit.general);
        },
        15.0))
        << "the details show no generals or no figure";
    const std::vector<std::string> shown = TextsShownUnder(detail->generalComponent);
    EXPECT_FALSE(HasText(shown, visit.othersGeneral)) << "another player's general is shown";
    EXPECT_TRUE(HasText(TextsShownUnder(detail->playerInfoComponent), visit.name));
    EXPECT_TRUE(detail->role->ActiveInHierarchy());
    // Drawn as on the first opening: the figure over the backdrop, the cards over their well.
    journey.Step(2);
    const int backdrop = LastBatch(detail->modelComponent);
    int figure = std::numeric_limits<int>::max();
    for (const Ref<engine::Renderer>& part :
         detail->role->GetComponentsInChildren<engine::Renderer>(true)) {
      figure = std::min(figure, part->GetMaterials().front()->RenderQueue());
    }
    EXPECT_GT(figure, backdrop) << "the figure is hidden behind the backdrop";
    EXPECT_TRUE(CardsDrawOverTheirWell(detail->generalComponent)) << "the cards are hidden";

    journey.Tap(OtherPlayerDetailInfoView::CloseButton);
    ASSERT_TRUE(journey.WaitUntilScreen(OtherPlayerInfoView::kSceneId)) << road.TopScene();
    // The card keeps its own answer: the details' answer, which shares its id, is not its record.
    EXPECT_EQ(Top<OtherPlayerInfoView>()->VTThriftData()->User_id(), userId);
    EXPECT_EQ(Top<OtherPlayerInfoView>()->VTThriftData()->RespType(),
              OtherPlayerInfoView::CardAnswer);
    journey.Tap(OtherPlayerInfoView::CloseButton);
    ASSERT_TRUE(journey.WaitUntilScreen(RankingView::kSceneId)) << road.TopScene();
  }
}

// The player's own portrait: the HUD's portrait opens the player page, its Portrait button the
// portrait screen, where the own generals' faces are offered and a click on another asks for it.
TEST(PlayerJourney, TheHudsPortraitLeadsToThePortraitsAndAnotherIsAskedFor) {
  // A player whose generals the server sends on entering the game.
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kGeneralsFunction); }, 30.0));
  journey.TapObject(road.HudElement(kHudPortrait));
  ASSERT_TRUE(journey.WaitUntilScreen(kPlayerPage)) << road.TopScene();
  journey.Tap(kPortraitButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ModifyPlayerIconView::kSceneId)) << road.TopScene();
  Ref<ModifyPlayerIconView> view;
  ASSERT_TRUE(journey.WaitUntil([&] {
    view = Top<ModifyPlayerIconView>();
    return view && view->cells.size() >= 3;
  })) << "the portraits did not come";
  Ref<ui::VTGeneralIconItem> other;
  for (const Ref<ui::VTGeneralIconItem>& cell : view->cells) {
    if (cell && cell->Icon() != view->currentIconId) other = cell;
  }
  ASSERT_TRUE(other);
  const int32_t wanted = other->Icon();
  const int before = journey.RequestCount(journey.GamePeer(), kPlayerUpdate);
  journey.Step(10);
  journey.TapPart(testing::Journey::FindElementIn(Ref<engine::SceneObject>(&other->Object()),
                                                  ui::VTGeneralAbstractItem::ClickArea));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kPlayerUpdate) > before; }));
  EXPECT_TRUE(
      road.GamePeerSaw(kPlayerUpdate, R"({"ReqType": 2, "Icon": )" + std::to_string(wanted) + "}"));
  EXPECT_EQ(journey.TopSceneId(), ModifyPlayerIconView::kSceneId) << "the screen stays open";
}

TEST(PlayerJourney, TheRenamingDiceRollsANameTheScreenAccepts) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  journey.TapObject(road.HudElement(kHudPortrait));
  ASSERT_TRUE(journey.WaitUntilScreen(kPlayerPage)) << road.TopScene();
  journey.Tap(kNewNameButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ModifyPlayerNameView::kSceneId)) << road.TopScene();
  Ref<ModifyPlayerNameView> view = Top<ModifyPlayerNameView>();
  ASSERT_TRUE(view);
  Ref<ui::UIInput> input =
      view->RefData()->GetEngineElement<ui::UIInput>(ModifyPlayerNameView::NameInput);
  ASSERT_TRUE(input);
  journey.Step(10);
  for (int roll = 0; roll < 3; ++roll) {
    input->SetValue("");
    journey.Tap(ModifyPlayerNameView::RollAnimation);
    ASSERT_TRUE(journey.WaitUntil([&] { return !input->value().empty(); }, 3.0))
        << "the dice gave no name";
    EXPECT_EQ(ModifyPlayerNameView::CheckedName(input->value()), input->value());
    journey.Step(10);
  }
}

TEST(PlayerJourney, ARenameIsAnsweredWithTheNewNameAndSpendsTheSeal) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_EQ(state::PlayerBagMgr::Instance()->GetItemNumByK2(kRenamingSeal), 1);
  journey.TapObject(road.HudElement(kHudPortrait));
  ASSERT_TRUE(journey.WaitUntilScreen(kPlayerPage)) << road.TopScene();
  journey.Tap(kNewNameButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ModifyPlayerNameView::kSceneId)) << road.TopScene();
  Ref<ModifyPlayerNameView> view = Top<ModifyPlayerNameView>();
  ASSERT_TRUE(view);
  Ref<ui::UIInput> input =
      view->RefData()->GetEngineElement<ui::UIInput>(ModifyPlayerNameView::NameInput);
  ASSERT_TRUE(input);
  input->SetValue("Sun Ce");
  const int unanswered = journey.GamePeer().Peer().Unanswered();
  journey.Tap(kRenameButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return journey.TopSceneId() != ModifyPlayerNameView::kSceneId;
  })) << "the renaming screen stayed open";
  EXPECT_TRUE(road.GamePeerSaw(kPlayerUpdate, R"({"ReqType": 1, "UserName": "Sun Ce"})"));
  EXPECT_EQ(app::VTUserInfo::GameRoleName, "Sun Ce");
  EXPECT_EQ(
      state::PlayerMgr::Instance()->GetAttributeString(messages::PlayerAttribute::userName).Str(),
      "Sun Ce");
  // The seal's count comes in the name's packet, whose messages the socket's worker hands over
  // one by one: a drain between the two takes the name a frame before the count.
  EXPECT_TRUE(journey.WaitUntil([] {
    return state::PlayerBagMgr::Instance()->GetItemNumByK2(kRenamingSeal) == 0;
  })) << "the seal is still in the bag";
  EXPECT_EQ(journey.GamePeer().Peer().Unanswered(), unanswered);
}

}  // namespace
}  // namespace vt::player
