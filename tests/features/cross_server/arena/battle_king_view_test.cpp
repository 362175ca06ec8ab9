#include <cmath>

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "core/components/response_parser.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

// The kings-fight arena: its stage tabs, the panel of the viewed stage, the countdown and the
// arrows, the matches that open from a bracket and the match window's backing.
namespace vt::cross_server {
namespace {

using messages::EnterPlayerInfo;
using messages::KingsFightRequest;
using messages::KingsFightResponse;
using messages::RequestId;
using messages::ResponseId;
using View = BattleKingView;

constexpr int32_t kLord = 1001;

Ptr<EnterPlayerInfo> Entry(int32_t user, int32_t against, int8_t state = 0) {
  auto entry = MakePtr<EnterPlayerInfo>();
  entry->SetUser_id(user);
  entry->SetUserName("Lord " + std::to_string(user));
  entry->SetAgainst_id(against);
  entry->SetState(state);
  entry->SetIsBet(1);
  return entry;
}

List<Ptr<EnterPlayerInfo>> Entries(int count) {
  auto list = List<Ptr<EnterPlayerInfo>>::Make();
  for (int i = 0; i < count; ++i) list.Add(Entry(2000 + i, 300 + i / 2));
  return list;
}

// The background sprite under a match's first player.
std::string BackSprite(BattleKingMatchItem& item) {
  Ref<core::IVTRefData> table = item.RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(BattleKingMatchItem::FirstPortrait)
            : nullptr;
  Ref<core::IVTRefData> parts = portrait ? portrait->RefData() : nullptr;
  const std::string* name =
      parts ? ui::VTRefDataExtension::GetSpriteName(*parts, BattleKingMatchItem::PortraitBack)
            : nullptr;
  return name ? *name : std::string();
}

Ptr<KingsFightResponse> Opening(int32_t reached) {
  auto reply = MakePtr<KingsFightResponse>();
  reply->SetResType(View::OpenReply);
  auto stages = List<Ptr<messages::AdvanceGroup>>::Make();
  for (int stage = 1; stage <= 7; ++stage) {
    auto group = MakePtr<messages::AdvanceGroup>();
    group->SetGroupId(stage);
    group->SetGroupName("Stage " + std::to_string(stage));
    stages.Add(group);
  }
  reply->SetAdvanceGroupList(stages);
  reply->SetGroupPropress(reached);
  return reply;
}

Ptr<KingsFightResponse> StageView(int32_t stage, int entries, int32_t countdown = 0) {
  auto reply = MakePtr<KingsFightResponse>();
  reply->SetResType(View::StageReply);
  reply->SetGroupPropress(stage);
  reply->SetContent("Notice of the stage");
  reply->SetFormationState(1);
  reply->SetEnterPlayerInfoList(Entries(entries));
  if (countdown > 0) reply->SetCountdown(countdown);
  return reply;
}

// Role models as they are asked for: each arrives at once under its parent, drawn by one
// renderer; the rider ids asked for are noted.
class Figures final : public state::IRoleLoader {
 public:
  explicit Figures(engine::Scene& scene) : scene_(scene) {}
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& model, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    riders.push_back(
        model && model->Items() && model->Items().Count() >= 3 ? model->Items()[1]->Id() : 0);
    Ref<engine::SceneObject> role =
        scene_.CreateObject("figure", parent ? &parent->GetTransform() : nullptr);
    scene_.CreateObject("body", &role->GetTransform())->AddComponent<engine::MeshRenderer>();
    if (onLoaded) onLoaded(role);
  }
  void Load(int32_t, const Ref<engine::SceneObject>&, const OnLoaded&) override {}
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>& ids, int32_t) override {
    buffs.push_back(ids ? ids.Count() : 0);
  }
  std::vector<int32_t> riders;
  std::vector<int> buffs;

 private:
  engine::Scene& scene_;
};

Ptr<EnterPlayerInfo> WithFigure(Ptr<EnterPlayerInfo> entry, int32_t rider) {
  auto attributes = List<Ptr<messages::UpdatePlayerAttributeResponse>>::Make();
  auto image = MakePtr<messages::UpdatePlayerAttributeResponse>();
  image->SetAttribute_id(static_cast<int32_t>(messages::PlayerAttribute::player_image));
  image->SetAttribute_value(rider);
  attributes.Add(image);
  auto buffs = MakePtr<messages::UpdatePlayerAttributeResponse>();
  buffs->SetAttribute_id(static_cast<int32_t>(messages::PlayerAttribute::equipBuffer));
  buffs->SetAttribute_list(List<int32_t>{7, 8});
  attributes.Add(buffs);
  entry->SetAttributeList(attributes);
  return entry;
}

class BattleKingTest : public vt::testing::FeatureTest {
 protected:
  BattleKingTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kLord;
    SetI32Dict(View::kPanelIds, {{1, 6907821}, {2, 6907822}, {3, 6907823}, {6, 6907826}});
    SetText(View::kCountdownText, "Ends in ");
    SetText(View::kCountdownEndedText, "Stage over");
    SetStringDict(View::kStageTitles, {{1, "Entry"}, {3, "Last 16"}});
  }
  ~BattleKingTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::KingsFight})));
    StepFrames(2);
    return view;
  }
  void Reply(const Ptr<KingsFightResponse>& reply) {
    Push(ResponseId::KingsFight, reply);
    StepFrames(2);
  }
  std::vector<Ptr<KingsFightRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<KingsFightRequest>> found;
    for (const auto& request : Requests<KingsFightRequest>(RequestId::KingsFight)) {
      if (request->ReqType() == reqType) found.push_back(request);
    }
    return found;
  }
  std::string Title(const Ref<View>& view) {
    auto plate = view->RefData()->GetEngineElementSceneObject(View::TitlePlate);
    Ref<ui::UILabel> label = plate ? plate->GetComponentInChildren<ui::UILabel>() : nullptr;
    return label ? label->text() : std::string();
  }
  bool Shown(const Ref<View>& view, int id) {
    auto object = view->RefData()->GetEngineElementSceneObject(id);
    return object && object->ActiveSelf();
  }
  Ref<BattleKingBracketPanel> Bracket(const Ref<View>& view, int stage) {
    Ref<IBattleKingPanel> panel = view->panels.Get(stage, nullptr);
    return Ref<BattleKingBracketPanel>(dynamic_cast<BattleKingBracketPanel*>(panel.Get()));
  }

  // Figures load at once; a lord's figure is his mount, rider and banner.
  Ptr<Figures> UseFigures() {
    data::VTFRoleGenerateTemplete figure;
    figure.SetItems({MakePtr<data::VTFModelItem>(0), MakePtr<data::VTFModelItem>(0),
                     MakePtr<data::VTFModelItem>(0)});
    tables->Put(state::PlayerMgr::kRoleTemplateTable, figure);
    auto figures = MakePtr<Figures>(Scene());
    core::VTServices::Instance()->Register<state::IRoleLoader>(figures);
    return figures;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The road of a first visit: the tabs of the stages come, those not reached closed, the current
// stage is asked for and its bracket, notice and countdown show; the arrows and the window's
// title follow the stage.
TEST_F(BattleKingTest, OpeningSelectsTheCurrentStageAndShowsItsBracket) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->panels.Count(), 4) << "every configured stage has its panel";
  EXPECT_TRUE(Sent(0).empty()) << "the opener sends the first request, not the screen";
  Reply(Opening(3));
  ASSERT_EQ(view->buttons.size(), 7u);
  for (const auto& tab : view->buttons) EXPECT_EQ(tab->isClose, tab->Stage() > 3) << tab->Stage();
  ASSERT_EQ(Sent(1).size(), 1u);
  EXPECT_EQ(Sent(1)[0]->GroupId(), 3);

  Reply(StageView(3, 16, 3661));
  Ref<BattleKingBracketPanel> bracket = Bracket(view, 3);
  ASSERT_TRUE(bracket);
  EXPECT_TRUE(bracket->Object().ActiveSelf());
  ASSERT_EQ(bracket->items.size(), 8u);
  EXPECT_EQ(bracket->items[7]->secondPlayer->User_id(), 2015);
  EXPECT_TRUE(Shown(view, View::PreviousArrow));
  EXPECT_FALSE(Shown(view, View::NextArrow)) << "the current stage has no next";
  EXPECT_TRUE(Shown(view, View::CountdownLabel));
  EXPECT_FALSE(Shown(view, View::Notice));
  EXPECT_EQ(TextOf(View::CountdownLabel), "Ends in 01:01:01");
  EXPECT_EQ(Title(view), "Last 16");

  // Back to stage 1: no previous arrow, a next one since the contest moved on.
  view->OnFunction(View::PreviousKey);
  ASSERT_EQ(Sent(1).size(), 2u);
  EXPECT_EQ(Sent(1)[1]->GroupId(), 2);
  Reply(StageView(1, 4));
  EXPECT_FALSE(Bracket(view, 3)->Object().ActiveSelf()) << "the earlier panel is put away";
  EXPECT_FALSE(Shown(view, View::PreviousArrow));
  EXPECT_TRUE(Shown(view, View::NextArrow));
  EXPECT_TRUE(Shown(view, View::Notice)) << "without a countdown the notice stands alone";
  EXPECT_EQ(TextOf(View::Notice), "Notice of the stage");
  EXPECT_EQ(Title(view), "Entry");
}

// Back from the screen cache (where it waits while a watched fight plays) the screen shows the
// stage it showed and asks for nothing: its panels and state are as the fight found them.
TEST_F(BattleKingTest, BackFromTheCacheKeepsTheStageShownAndAsksNothing) {
  Ref<View> view = Open();
  Reply(Opening(3));
  view->OnFunction(View::PreviousKey);
  ASSERT_EQ(Sent(1).size(), 2u);
  Reply(StageView(2, 4));
  Ref<IBattleKingPanel> shown = view->currentShow;
  ASSERT_TRUE(shown);

  ui::VTSceneViewerCore& core = *view;
  core._OnCachePush();
  core._OnCachePop();
  StepFrames(2);
  EXPECT_EQ(Sent(0).size(), 0u);
  EXPECT_EQ(Sent(1).size(), 2u);
  EXPECT_EQ(view->currentShow, shown);
}

// The countdown ends on its text and stops.
TEST_F(BattleKingTest, CountdownEndsOnItsText) {
  Ref<View> view = Open();
  Reply(Opening(3));
  Reply(StageView(3, 2, 1));
  view->TickTime();
  EXPECT_EQ(TextOf(View::CountdownLabel), "Stage over");
  view->TickTime();
  EXPECT_EQ(TextOf(View::CountdownLabel), "Stage over");
}

// A bracket fills two entries per match in list order; an odd count leaves the last match with
// one player; the lower half of a large bracket takes the half-bracket background, the final
// never does.
TEST_F(BattleKingTest, BracketPairsEntriesAndMarksTheLowerHalf) {
  Ref<View> view = Open();
  Ref<BattleKingBracketPanel> panel = Bracket(view, 2);
  ASSERT_TRUE(panel);
  panel->GenerateItem(Entries(5), EBattleKingType::KingsFight);
  ASSERT_EQ(panel->items.size(), 16u);
  EXPECT_EQ(panel->items[2]->firstPlayer->User_id(), 2004);
  EXPECT_FALSE(panel->items[2]->secondPlayer) << "no read past the list";
  EXPECT_FALSE(panel->items[3]->firstPlayer) << "surplus matches stay as they were";

  ASSERT_EQ(panel->items[1]->BackGroundSpriteId, BattleKingBracketPanel::kLowerHalfBackground);
  const std::string lowerHalf = BackSprite(*panel->items[1]);
  const std::string templateBack = BackSprite(*panel->items[0]);
  ASSERT_NE(lowerHalf, templateBack);

  panel->GenerateItem(Entries(32), EBattleKingType::KingsFight);
  // Every fill sets the backgrounds afresh: the matches below the bound that the fill of five
  // had marked go back to the template's background.
  EXPECT_EQ(panel->items[0]->BackGroundSpriteId, 0);
  EXPECT_EQ(panel->items[1]->BackGroundSpriteId, 0);
  EXPECT_EQ(BackSprite(*panel->items[1]), templateBack);
  EXPECT_EQ(BackSprite(*panel->items[8]), lowerHalf);
  for (int k = 8; k < 16; ++k) {
    EXPECT_EQ(panel->items[k]->BackGroundSpriteId, BattleKingBracketPanel::kLowerHalfBackground)
        << k;
  }
  panel->GenerateItem(List<Ptr<EnterPlayerInfo>>::Make(), EBattleKingType::KingsFight);
  EXPECT_EQ(panel->items[0]->firstPlayer->User_id(), 2000) << "an empty list changes nothing";

  Ref<BattleKingBracketPanel> final = Bracket(view, 6);
  ASSERT_TRUE(final);
  final->GenerateItem(Entries(2), EBattleKingType::KingsFight);
  EXPECT_EQ(final->items[0]->BackGroundSpriteId, 0);
}

// A player who comes with his attributes stands as a figure in his side of the match, with his
// buffs, drawn over the bracket; the next fill takes the earlier figures away.
TEST_F(BattleKingTest, MatchPlayersWithAttributesStandAsFiguresInTheirPortraits) {
  auto figures = UseFigures();
  Ref<View> view = Open();
  Ref<BattleKingBracketPanel> panel = Bracket(view, 6);
  ASSERT_TRUE(panel);
  auto entries = Entries(2);
  WithFigure(entries[0], 4101);
  panel->Active(true);
  panel->GenerateItem(entries, EBattleKingType::KingsFight);
  StepFrames(1);
  Ref<BattleKingMatchItem> match = panel->items[0];
  EXPECT_EQ(figures->riders, std::vector<int32_t>{4101});
  EXPECT_EQ(figures->buffs, std::vector<int>{2});
  Ref<engine::SceneObject> figure = match->firstFigure.Model();
  ASSERT_TRUE(figure);
  EXPECT_FALSE(match->secondFigure.Model()) << "a player without attributes has no figure";
  auto portrait = match->RefData()->GetEngineElement<ui::PlayerPotoItem>(1);
  EXPECT_EQ(figure->GetTransform().Parent(),
            portrait->RefData()->GetEngineElementTransform(BattleKingMatchItem::ModelParent));
  for (const auto& renderer : figure->GetComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_EQ(renderer->SortingOrder(), 1);
  }

  panel->GenerateItem(Entries(2), EBattleKingType::KingsFight);
  StepFrames(1);
  EXPECT_FALSE(match->firstFigure.Model());
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
}

// The champion stands as a figure beside his portrait when his entry carries his attributes.
TEST_F(BattleKingTest, TheChampionStandsAsAFigureWhenHisEntryCarriesHisAttributes) {
  auto figures = UseFigures();
  SetI32Dict(View::kPanelIds, {{7, 6907827}});
  Ref<View> view = Open();
  Reply(Opening(7));
  Reply(StageView(7, 1));
  Ref<IBattleKingPanel> panel = view->panels.Get(7, nullptr);
  auto champion = Ref<BattleKingChampionPanel>(dynamic_cast<BattleKingChampionPanel*>(panel.Get()));
  ASSERT_TRUE(champion);
  EXPECT_FALSE(champion->host.Model()) << "an entry without attributes shows only the portrait";
  auto reply = StageView(7, 1);
  WithFigure(reply->EnterPlayerInfoList()[0], 4102);
  champion->Init(reply);
  StepFrames(1);
  EXPECT_EQ(figures->riders, std::vector<int32_t>{4102});
  EXPECT_TRUE(champion->host.Model());
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
}

// The entry stage ranks many lords in a recycling list, which makes only the rows in view; the
// player's own entry is repeated in the own row, without its background.
TEST_F(BattleKingTest, TheEntryRankingMakesOnlyTheRowsInViewAndRepeatsTheOwnEntry) {
  Ref<View> view = Open();
  Reply(Opening(1));
  auto stage = StageView(1, 40);
  stage->EnterPlayerInfoList()[25]->SetUser_id(kLord);
  stage->EnterPlayerInfoList()[25]->SetUserName("Liu Xuan");
  Reply(stage);
  Ref<IBattleKingPanel> shown = view->panels.Get(1, nullptr);
  auto ranking = Ref<BattleKingEntryPanel>(dynamic_cast<BattleKingEntryPanel*>(shown.Get()));
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->items.size(), static_cast<size_t>(BattleKingEntryPanel::kRowsInView));
  ASSERT_TRUE(ranking->items[0]->Response);
  EXPECT_EQ(ranking->items[0]->Response->User_id(), 2000);
  auto own = ranking->RefData()->GetEngineElement<BattleKingItem>(BattleKingEntryPanel::OwnRow);
  ASSERT_TRUE(own && own->Response);
  EXPECT_EQ(own->Response->User_id(), kLord);
  EXPECT_FALSE(
      own->RefData()->GetEngineElementSceneObject(BattleKingItem::Background)->ActiveSelf());
  // The own row says whose it is; the other lords' rows do not.
  auto marked = [](BattleKingItem& row) {
    return row.RefData()->GetEngineElementSceneObject(BattleKingItem::OwnMark)->ActiveSelf();
  };
  EXPECT_TRUE(marked(*own));
  EXPECT_FALSE(marked(*ranking->items[0]));

  // A stage of fewer lords than rows shows no rows beyond them.
  Reply(StageView(1, 3));
  StepFrames(2);
  int shownRows = 0;
  for (const auto& row : ranking->items) shownRows += row && row->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownRows, 3);
}

// The entry ranking's list shows whole rows: each row in it lies wholly inside its clip or wholly
// past its foot, none cut above the lord's own row.
TEST_F(BattleKingTest, TheEntryRankingShowsItsRowsWhole) {
  Ref<View> view = Open();
  Reply(Opening(1));
  Reply(StageView(1, 8));
  StepFrames(2);
  auto ranking = Ref<BattleKingEntryPanel>(
      dynamic_cast<BattleKingEntryPanel*>(view->panels.Get(1, nullptr).Get()));
  ASSERT_TRUE(ranking);
  Ref<engine::SceneObject> rows =
      ranking->RefData()->GetEngineElementSceneObject(BattleKingEntryPanel::RowList);
  ASSERT_TRUE(rows && rows->GetTransform().Parent());
  Ref<ui::UIPanel> list = rows->GetTransform().Parent()->Object().GetComponent<ui::UIPanel>();
  ASSERT_TRUE(list);
  const glm::vec4 clip = list->finalClipRegion();
  const float top = clip.y + clip.w / 2 + 0.5f;
  const float foot = clip.y - clip.w / 2 - 0.5f;
  int whole = 0;
  for (const auto& row : ranking->items) {
    if (!row || !row->Object().ActiveSelf()) continue;
    const ui::Bounds box =
        ui::PralMath::CalculateRelativeWidgetBounds(&list->GetTransform(), &row->GetTransform());
    const bool inside = box.max().y <= top && box.min().y >= foot;
    EXPECT_TRUE(inside || box.max().y <= foot + 1.0f)
        << "a row from " << box.min().y << " to " << box.max().y << " cut by the list's foot at "
        << foot;
    whole += inside ? 1 : 0;
  }
  EXPECT_GE(whole, 3);
}

// The names of the entry ranking lie on the rows' dark ground: even the foot of their shading
// stands out from it at the 4.5:1 a text needs, the lord's own pale green and the others' alike.
TEST_F(BattleKingTest, EntryNamesReadOnTheirDarkRows) {
  Ref<View> view = Open();
  Reply(Opening(1));
  auto stage = StageView(1, 4);
  stage->EnterPlayerInfoList()[0]->SetUser_id(kLord);
  Reply(stage);
  auto ranking = Ref<BattleKingEntryPanel>(
      dynamic_cast<BattleKingEntryPanel*>(view->panels.Get(1, nullptr).Get()));
  ASSERT_TRUE(ranking);
  auto luminance = [](const glm::vec4& c) {
    auto channel = [](float v) {
      return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  // The row's ground: the theme's item_back (#3c3229) under the row's faint light.
  const glm::vec4 ground{0x5a / 255.0f, 0x4c / 255.0f, 0x3c / 255.0f, 1};
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    Ref<ui::UILabel> name =
        ranking->items[row]->RefData()->GetEngineElement<ui::UILabel>(BattleKingItem::NameLabel);
    ASSERT_TRUE(name && name->applyGradient());
    const float ratio = (luminance(name->gradientBottom()) + 0.05f) / (luminance(ground) + 0.05f);
    EXPECT_GE(ratio, 4.5f);
  }
}

// A bet result: the side of its user takes the new mark, an update for nobody changes nothing,
// and one without `isBet` leaves the marks.
TEST_F(BattleKingTest, MatchItemAppliesOnlyItsPlayersUpdates) {
  Ref<View> view = Open();
  Ref<BattleKingBracketPanel> panel = Bracket(view, 6);
  ASSERT_TRUE(panel);
  panel->GenerateItem(Entries(2), EBattleKingType::KingsFight);
  auto backed = MakePtr<EnterPlayerInfo>();
  backed->SetUser_id(2001);
  backed->SetIsBet(2);
  backed->SetSupportNum(9);
  panel->UpdateData(backed);
  EXPECT_EQ(panel->items[0]->secondPlayer->IsBet(), 2);
  EXPECT_EQ(panel->items[0]->secondPlayer->SupportNum(), 9);
  auto stranger = MakePtr<EnterPlayerInfo>();
  stranger->SetUser_id(4242);
  stranger->SetIsBet(2);
  panel->UpdateData(stranger);
  EXPECT_EQ(panel->items[0]->firstPlayer->IsBet(), 1);
  auto supportOnly = MakePtr<EnterPlayerInfo>();
  supportOnly->SetUser_id(2001);
  supportOnly->SetSupportNum(10);
  panel->UpdateData(supportOnly);
  EXPECT_EQ(panel->items[0]->secondPlayer->IsBet(), 2);
  EXPECT_EQ(panel->items[0]->secondPlayer->SupportNum(), 10);
}

// A finals name carries its server before the '.': the portrait shows the rest.
TEST_F(BattleKingTest, FinalsNamesSplitAtTheirFirstDot) {
  struct Case {
    const char* name;
    EBattleKingType type;
    const char* shown;
    const char* server;
  } cases[] = {
      {"S12.Sun Quan", EBattleKingType::LegendContest, "Sun Quan", "S12"},
      {"Sun Quan", EBattleKingType::LegendContest, "Sun Quan", "Sun Quan"},
      {"S12.Mr.X", EBattleKingType::LegendContest, "Mr.X", "S12"},
      {"S12.Sun Quan", EBattleKingType::KingsFight, "S12.Sun Quan", "S12"},
      {"S1.\xe5\xad\x99\xe6\x9d\x83", EBattleKingType::LegendContest, "\xe5\xad\x99\xe6\x9d\x83",
       "S1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownPlayerName(c.name, c.type), c.shown) << c.name;
    EXPECT_EQ(ServerPartOfName(c.name), c.server) << c.name;
  }
}

// A touched match is answered by the screen it lies in, with the selected tab's stage; a touch
// raised elsewhere is not, and closing the screen leaves other screens' handlers alone.
TEST_F(BattleKingTest, MatchTouchesAnswerOnlyTheirOwnScreen) {
  Ref<View> view = Open();
  Reply(Opening(3));
  Reply(StageView(3, 4));
  Ref<BattleKingBracketPanel> bracket = Bracket(view, 3);
  ASSERT_TRUE(bracket);
  bracket->items[1]->OnFunction();
  ASSERT_EQ(Sent(2).size(), 1u);
  EXPECT_EQ(Sent(2)[0]->GroupId(), 3);
  EXPECT_EQ(Sent(2)[0]->Against_id(), 301);

  auto stray = Scene().CreateObject("elsewhere");
  app::GameEventManager::Instance()->Dispatch(kMatchTouchedEvent,
                                              app::MakeInput(int32_t{77}, stray));
  EXPECT_EQ(Sent(2).size(), 1u);

  int others = 0;
  app::GameEventManager::Handler other =
      Unbound<Ptr<app::OutEventParam>(const Ptr<app::InputEventParam>&)>(
          [&others](const Ptr<app::InputEventParam>&) {
            ++others;
            return Ptr<app::OutEventParam>();
          });
  app::GameEventManager::Instance()->Register(kMatchTouchedEvent, other);
  Tap(View::CloseButton);
  StepFrames(2);
  EXPECT_FALSE(view);
  app::GameEventManager::Instance()->Dispatch(kMatchTouchedEvent,
                                              app::MakeInput(int32_t{77}, stray));
  EXPECT_EQ(others, 1);
  app::GameEventManager::Instance()->UnRegister(kMatchTouchedEvent, other);
}

// The match window: the first player mirrored, a bet's result moves the mark and greys the
// other's button; keys without their needs do nothing.
TEST_F(BattleKingTest, MatchWindowShowsTheBetOfItsPlayers) {
  auto window = RefCast<BattleKingVsDetailView>(
      OpenTemplate(BattleKingVsDetailView::kSceneId,
                   vt::testing::PackedTemplate(BattleKingVsDetailView::kSceneId)));
  ASSERT_TRUE(window);
  StepFrames(1);
  window->OnFunction(BattleKingVsDetailView::WatchKey);  // no action yet: nothing
  auto entries = Entries(2);
  entries[1]->SetState(2);
  for (const auto& entry : entries) {
    auto award = MakePtr<messages::VTQ_ResourceResponse>();
    award->SetType(1);
    award->SetResource_id(51001);
    award->SetResource("Silver");
    award->SetNum(3000);
    award->SetIcon(1001);
    entry->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{award});
  }
  window->Init(entries);
  StepFrames(2);
  ASSERT_EQ(window->vsItems.size(), 2u);
  for (const Ref<BattleKingVsItem>& item : window->vsItems) {
    // The award cells stand larger than the general icons, not at the cost cells' own size, and
    // say how much a backer wins rather than what the bag holds against a need.
    ASSERT_TRUE(item->ctrl);
    EXPECT_FLOAT_EQ(item->ctrl->ItemScale(), 0.9f);
    ASSERT_EQ(item->ctrl->Cells().size(), 1u);
    core::IVTRefData& cell = *item->ctrl->Cells()[0]->RefData();
    const std::string* amount = ui::VTRefDataExtension::GetText(cell, ui::ItemCellView::CountLabel);
    EXPECT_TRUE(amount && amount->find("3000") != std::string::npos) << (amount ? *amount : "");
    EXPECT_TRUE(
        core::VTRefDataBaseExtension::GetVisible(cell, ui::ItemCellView::CountLabel, false));
  }
  EXPECT_TRUE(window->vsItems[0]->Flip);
  EXPECT_FALSE(window->vsItems[1]->Flip);
  EXPECT_TRUE(window->RefData()
                  ->GetEngineElementSceneObject(BattleKingVsDetailView::DecidedMark)
                  ->ActiveSelf());

  auto backed = MakePtr<EnterPlayerInfo>();
  backed->SetUser_id(2000);
  backed->SetIsBet(2);
  window->UpdateData(backed);
  auto first = window->vsItems[0]->RefData();
  auto second = window->vsItems[1]->RefData();
  EXPECT_TRUE(first->GetEngineElementSceneObject(BattleKingVsItem::BackedMark)->ActiveSelf());
  EXPECT_FALSE(first->GetEngineElementSceneObject(BattleKingVsItem::BackButton)->ActiveSelf());
  EXPECT_EQ(window->vsItems[1]->Response->IsBet(), 0);
  EXPECT_TRUE(second->GetEngineElementSceneObject(BattleKingVsItem::BackButton)->ActiveSelf())
      << "a button that may no longer back shows greyed";

  int32_t watched = 0;
  window->OnClickButton =
      Unbound<void(int32_t)>([&watched](int32_t against) { watched = against; });
  window->OnFunction(BattleKingVsDetailView::WatchKey);
  EXPECT_EQ(watched, 300);
}

// The fights the scripted server sends, as the battle screen would take them.
class FightsHeard final : public core::IResponseParser, public Trackable {
 public:
  void OnParseResponse(const core::ResponseWrapper&) override { ++count; }
  int count = 0;
};

// Watching a match asks the server for its fight, which the scripted server plays back.
TEST_F(BattleKingTest, WatchingAMatchBringsItsFightFromTheScriptedServer) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  UseScenario("battle_king_view.json");
  Openable(BattleKingVsDetailView::kSceneId, [this] {
    OpenTemplate(BattleKingVsDetailView::kSceneId,
                 vt::testing::PackedTemplate(BattleKingVsDetailView::kSceneId));
  });
  FightsHeard fights;
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  constexpr auto kFight = static_cast<int16_t>(ResponseId::RpgFight);
  handlers->Register(kFight, fights);
  Ref<View> view = Open();
  AnswerSent();
  StepFrames(2);
  SendKingsFight(KingsFightOp::Match, 2, 300);
  AnswerSent();
  StepFrames(3);
  auto window = RefCast<BattleKingVsDetailView>(TopScreen());
  ASSERT_TRUE(window);
  window->OnFunction(BattleKingVsDetailView::WatchKey);
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(Sent(static_cast<int8_t>(KingsFightOp::Watch)).size(), 1u);
  EXPECT_EQ(fights.count, 1);
  handlers->Unregister(kFight, fights);
}

}  // namespace
}  // namespace vt::cross_server
