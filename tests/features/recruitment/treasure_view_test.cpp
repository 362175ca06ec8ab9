#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/icons/general_icon_services.h"
#include "app/icons/vt_general_icon_loader.h"
#include "core/services/vt_services.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/entertain_view.h"
#include "features/recruitment/treasure/treasure_panels.h"
#include "features/recruitment/treasure/treasure_view.h"
#include "net/request_factory.h"
#include "protocol/activity/treasure_hunt.h"
#include "protocol/config/general_tables.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/loader/icon_services.h"
#include "state/general_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "support/recorded_roles.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::recruitment {
namespace {

using messages::LuckyHeroQuest;
using messages::LuckyHeroResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_TreasureRequest;
using messages::VTQ_TreasureResponse;
using ui::VTUITriggerState;
using View = TreasureView;

// Role models as they are asked for: each arrives at once under its parent, drawn by one
// renderer.
// The treasure draw against its scenario: a ring of sixteen prizes, target awards 1 (claimable),
// 2 and 3, eleven winners' lines and a first free draw. A draw of the first kind lands on cell
// 5, Zhao Yun's soul; one of the second kind on cells 3 and 12. The main prize is his pieces,
// and he is no general of the player's yet.
class TreasureViewTest : public vt::testing::FeatureTest {
 protected:
  static constexpr int32_t kZhaoYun = 190013;

  TreasureViewTest() {
    View::Describe(Scene().Registry());
    EntertainPreviewPanel::Describe(Scene().Registry());
    core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
    // His portrait, square and round, as the client's preload caches it.
    resources::InstallIconServices();
    for (int32_t atlas : app::VTGeneralIconLoader::AtlasIds) {
      Ref<ui::UIAtlas> made = Scene().CreateObject("portrait")->AddComponent<ui::UIAtlas>();
      portraits.push_back(made);
      app::VTGeneralIconLoader::SaveUIAtlas(atlas, kZhaoYun, Ref<engine::Component>(made.Get()));
    }
    auto info = MakePtr<data::GeneralInfoItem>(kZhaoYun);
    info->SetGeneralName("Zhao Yun");
    tables->Put(
        "GeneralInfoItemList",
        data::GeneralInfoItemList(Map<int32_t, Ptr<data::GeneralInfoItem>>{{kZhaoYun, info}}));
    vt::testing::PackedComponents::Install(components);
    SetText(View::kDrawingText, "Still drawing.");
    SetText(TreasurePointItem::kPrizeText, "Won {0} x{1}");
    SetText(View::kFreeText, "Free");
    SetText(View::kCostText, "Price:");
    UseScenario("treasure_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::Treasure})));
    net::RequestFactory::SendVTQ_TreasureRequest(0, 0, false, 0);
    AnswerSent();
    StepFrames(3);
  }
  ~TreasureViewTest() override {
    core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
    app::VTGeneralIconLoader::Release();
    core::VTServices::Instance()->Register<app::IIconWidgets>(nullptr);
    core::VTServices::Instance()->Register<app::IAssetBundles>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  VTUITriggerState DrawButton() {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::FirstDrawButton)->State();
  }
  std::vector<Ptr<VTQ_TreasureRequest>> Sent() {
    return Requests<VTQ_TreasureRequest>(RequestId::Treasure);
  }
  // Plays the ring out frame by frame: the cells it stood on, and where a prize popped up.
  struct Run {
    std::vector<int> cells;
    std::vector<int> prizes;
    std::vector<int> prizeFrames;
  };
  Run PlayOut(int maxFrames = 400) {
    Run run;
    if (view->CurrentItem()) run.cells.push_back(view->StartIdx());
    size_t seen = hints.size();
    for (int frame = 0; frame < maxFrames && view->IsLotterying(); ++frame) {
      Step();
      if (Ref<TreasurePointItem> at = view->CurrentItem()) {
        if (run.cells.empty() || run.cells.back() != view->StartIdx()) {
          run.cells.push_back(view->StartIdx());
        }
      }
      if (hints.size() > seen) {
        seen = hints.size();
        run.prizes.push_back(view->StartIdx());
        run.prizeFrames.push_back(frame);
      }
    }
    return run;
  }
  static std::string Label(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  static int Passes(const std::vector<int>& cells, int from, int to) {
    int passes = 0;
    for (int i = from; i < to && i < static_cast<int>(cells.size()); ++i) passes += cells[i] == 1;
    return passes;
  }

  // Role models arrive at once under their parent, each drawn by one renderer.
  Ptr<vt::testing::RecordedRoles> roles = MakePtr<vt::testing::RecordedRoles>(Scene(), true);
  std::vector<Ref<ui::UIAtlas>> portraits;
  Ref<View> view;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(TreasureViewTest, TheFirstRunLapsFromCellTwoAndTheNextFinishesItsLapFirst) {
  ASSERT_TRUE(view);
  EXPECT_EQ(TextOf(View::FreeLabel), "Free");
  view->_OnFunction(View::FirstDrawKey);
  EXPECT_EQ(DrawButton(), VTUITriggerState::ShowButDisable);
  AnswerSent();
  Run first = PlayOut();
  ASSERT_EQ(first.prizes, std::vector<int>{5});
  ASSERT_GE(first.cells.size(), 2u);
  EXPECT_EQ(first.cells.front(), 2);
  EXPECT_EQ(first.cells.size(), 15u + 5u) << "2 to 16, then 1 to 5";
  EXPECT_EQ(Passes(first.cells, 0, 20), 1);
  EXPECT_EQ(view->Step(), 12) << "17 less the cell won";
  EXPECT_EQ(DrawButton(), VTUITriggerState::Normal);
  EXPECT_EQ(TextOf(View::FreeLabel), "Price:");

  view->_OnFunction(View::SecondDrawKey);
  AnswerSent();
  Step();
  hints.clear();
  view->_OnFunction(View::FirstDrawKey);  // while the ring runs
  EXPECT_EQ(hints, std::vector<std::string>{"Still drawing."});
  EXPECT_EQ(Sent().size(), 3u) << "the key sends nothing";
  hints.clear();
  Run second = PlayOut();
  ASSERT_EQ(second.prizes, (std::vector<int>{3, 12}));
  // From 5: the lap under way is finished without counting, one full lap, then the walk to 3;
  // from 3 the same again to 12.
  EXPECT_EQ(Passes(second.cells, 0, static_cast<int>(second.cells.size())), 4)
      << "two passes through cell 1 before each prize";
  ASSERT_EQ(second.prizeFrames.size(), 2u);
  EXPECT_GE(second.prizeFrames[1] - second.prizeFrames[0], 48) << "0.8 s apart at the least";
  EXPECT_EQ(DrawButton(), VTUITriggerState::Normal) << "the buttons come back after the last";
}

TEST_F(TreasureViewTest, ASkippedDrawLocksNothingAndIgnoresTheCellsWon) {
  ui::VTRefDataExtension::SetToggleValue(*view->RefData(), View::SkipToggle, true);
  view->OnSkip();
  ASSERT_TRUE(view->IsSkip());
  view->_OnFunction(View::FirstDrawKey);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_TRUE(Sent()[1]->IsSkip());
  EXPECT_FALSE(view->IsLotterying());
  EXPECT_NE(DrawButton(), VTUITriggerState::ShowButDisable);
  AnswerSent();
  StepFrames(5);
  EXPECT_FALSE(view->CurrentItem()) << "no ring run";
  EXPECT_EQ(TextOf(View::SmokeLabel), "Draws today: 4");
  EXPECT_EQ(TextOf(View::FreeLabel), "Price:");
}

// A draw answered by a server question: its closing frees the buttons, but not while the ring
// runs, which would let a second run start beside the first.
TEST_F(TreasureViewTest, AClosedServerQuestionFreesTheButtonsOnlyOutsideARun) {
  auto closed = [] {
    app::GameEventManager::Instance()->Dispatch(resources::DialogViewScript::kAnsweredEvent);
  };
  view->_OnFunction(View::SecondDrawKey);  // answered by a question: no result comes yet
  ASSERT_TRUE(view->IsLotterying());
  closed();
  EXPECT_FALSE(view->IsLotterying());
  EXPECT_EQ(DrawButton(), VTUITriggerState::Normal);

  view->_OnFunction(View::FirstDrawKey);
  AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(view->CurrentItem());
  closed();
  EXPECT_TRUE(view->IsLotterying());
  EXPECT_EQ(DrawButton(), VTUITriggerState::ShowButDisable);
  PlayOut();
  EXPECT_FALSE(view->IsLotterying());
}

TEST_F(TreasureViewTest, ACellOutsideTheRingEndsTheRunAtOnce) {
  view->_OnFunction(View::FirstDrawKey);
  auto answer = MakePtr<VTQ_TreasureResponse>();
  answer->SetRespType(View::FirstDrawAnswer);
  auto cells = List<int32_t>::Make();
  cells.Add(17);
  answer->SetAwardIndexList(cells);
  Push(ResponseId::Treasure, answer);
  StepFrames(2);
  EXPECT_FALSE(view->IsLotterying());
  EXPECT_EQ(DrawButton(), VTUITriggerState::Normal);
}

TEST_F(TreasureViewTest, FreeDrawStatesAndTheCountdown) {
  struct Case {
    int8_t firstFree;
    std::string label;
    bool costShown;
  };
  for (const Case& c : {Case{1, "Free", false}, Case{2, "Price:", true}, Case{0, "", false}}) {
    auto answer = MakePtr<VTQ_TreasureResponse>();
    answer->SetRespType(View::FullAnswer);
    answer->SetFirstFree(c.firstFree);
    Push(ResponseId::Treasure, answer);
    EXPECT_EQ(TextOf(View::FreeLabel), c.label) << int(c.firstFree);
    EXPECT_EQ(view->RefData()->GetEngineElementSceneObject(View::FirstCost)->ActiveSelf(),
              c.costShown)
        << int(c.firstFree);
  }
  StepFrames(70);
  EXPECT_LT(view->ResidueTime(), 200000) << "counted down once a second";
  EXPECT_GT(view->ResidueTime(), 200000 - 4);
  const std::string shown = "2 d";
  ui::VTRefDataExtension::SetText(*view->RefData(), View::CountdownLabel, shown);
  auto ended = MakePtr<VTQ_TreasureResponse>();
  ended->SetRespType(View::FullAnswer);
  ended->SetEndTime(0);
  Push(ResponseId::Treasure, ended);
  StepFrames(70);
  EXPECT_EQ(TextOf(View::CountdownLabel), shown) << "an ended draw leaves the text";
  EXPECT_EQ(view->ResidueTime(), 0);
}

// The targets follow the day's draws: at three draws none is claimable and each says how far it
// has come; ten draws more make "Draw 10 times" claimable, and its claim slides it to the end of
// the list, claimed, while the claim of one not reached sends nothing.
TEST_F(TreasureViewTest, TheTargetsFollowTheDrawsAndAClaimedOneSlidesToTheEnd) {
  Ref<core::IVTRefData> table = view->RefData();
  auto panel = table->GetEngineElement<TreasureTargetAwardPanel>(View::TargetPanel);
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->Items().size(), 3u);
  auto target = [&](size_t at) { return panel->Items()[at]; };
  for (size_t at = 0; at < 3; ++at) {
    EXPECT_EQ(target(at)->Response()->State(), TreasureTargetAwardItem::NotYet) << at;
  }
  EXPECT_EQ(Label(*target(0)->RefData(), TreasureTargetAwardItem::TermLabel),
            "Draw 10 times: 3/10");
  target(0)->OnFunction();
  EXPECT_EQ(Sent().size(), 1u) << "a target not reached claims nothing";

  ui::VTRefDataExtension::SetToggleValue(*table, View::SkipToggle, true);
  view->OnSkip();
  view->_OnFunction(View::SecondDrawKey);
  AnswerSent();
  StepFrames(5);
  EXPECT_EQ(TextOf(View::SmokeLabel), "Draws today: 13");
  EXPECT_EQ(target(0)->Response()->State(), TreasureTargetAwardItem::Claimable);
  EXPECT_EQ(Label(*target(1)->RefData(), TreasureTargetAwardItem::TermLabel),
            "Draw 30 times: 13/30");
  EXPECT_EQ(target(1)->Response()->State(), TreasureTargetAwardItem::NotYet);

  const size_t before = Sent().size();
  target(0)->OnFunction();
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), 3);
  EXPECT_EQ(Sent().back()->AwardId(), 1);
  AnswerSent();
  StepFrames(30);
  ASSERT_EQ(panel->Items().size(), 3u);
  EXPECT_EQ(panel->Items().back()->Response()->AwardId(), 1);
  EXPECT_EQ(panel->Items().back()->Response()->State(), TreasureTargetAwardItem::Claimed);
  EXPECT_EQ(panel->Items().front()->Response()->AwardId(), 2) << "the next target leads";
  EXPECT_EQ(panel->Items().front()->Response()->State(), TreasureTargetAwardItem::NotYet);
}

TEST(TreasureLogBlocks, NineLinesABlock) {
  for (const auto& [lines, sizes] :
       {std::pair{0, std::vector<int>{}}, std::pair{9, std::vector<int>{9}},
        std::pair{10, std::vector<int>{9, 1}}, std::pair{20, std::vector<int>{9, 9, 2}}}) {
    auto log = List<Ptr<LuckyHeroResponse>>::Make();
    for (int i = 0; i < lines; ++i) {
      auto line = MakePtr<LuckyHeroResponse>();
      line->SetWinningDesc("line " + std::to_string(i));
      log.Add(line);
    }
    std::vector<int> got;
    for (const std::string& block : TreasureLogPanel::Blocks(log)) {
      got.push_back(static_cast<int>(std::count(block.begin(), block.end(), '\n')) + 1);
      EXPECT_NE(block.back(), '\n');
    }
    EXPECT_EQ(got, sizes) << lines;
  }
}

TEST_F(TreasureViewTest, TheLogSortsItsQuestsAndAClaimMovesOneBehindTheOpenOnes) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  view->_OnFunction(View::LogKey);
  AnswerSent();
  StepFrames(6);
  Ref<TreasureLogPanel> log = view->LogPanel();
  ASSERT_TRUE(log);
  EXPECT_EQ(Sent().back()->ReqType(), View::LogRequest);
  EXPECT_EQ(log->Labels().size(), 2u) << "eleven lines: nine and two";
  // The log draws over the whole screen: the target awards' list and the board's cells, which have
  // panels of their own, stay beneath it.
  Ref<ui::UIPanel> own = log->Object().GetComponent<ui::UIPanel>();
  ASSERT_TRUE(own) << "the log draws in the screen's panel, beneath its lists";
  for (const Ref<ui::UIPanel>& other : view->Object().GetComponentsInChildren<ui::UIPanel>()) {
    if (other->Object().GetTransform().IsChildOf(log->Object().GetTransform())) continue;
    EXPECT_LT(ui::UIPanel::CompareFunc(other, own), 0) << other->Object().Name() << " over the log";
  }
  auto order = [&] {
    std::vector<int32_t> ids;
    for (const auto& item : log->QuestItems()) {
      if (item && item->Object().ActiveSelf()) ids.push_back(item->Response()->QuestId());
    }
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int32_t>{12, 11, 13})) << "claimable, open, claimed";
  auto name = log->QuestItems()[1]->RefData()->GetEngineElement<ui::UILabel>(
      TreasureLuckyAwardItem::NameLabel);
  EXPECT_EQ(name->text(), "Liu <b>Bei</b>");
  EXPECT_FALSE(name->supportEncoding()) << "another player's name shows as typed";

  log->QuestItems()[0]->OnFunction();
  ASSERT_EQ(Sent().back()->ReqType(), 7);
  EXPECT_EQ(Sent().back()->QuestId(), 12);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(order(), (std::vector<int32_t>{11, 13, 12}));
  const size_t before = Sent().size();
  log->QuestItems()[2]->OnFunction();  // claimed: its button is hidden
  EXPECT_EQ(Sent().size(), before);
}

// A completed main prize fills its bar, then flies up as one copy of its hidden icon per piece,
// 0.3 s apart, each gone once it has risen and faded.
TEST_F(TreasureViewTest, ACompletedMainPrizeFliesUpOneCopyPerPiece) {
  Ref<ThemeTreasureItem> theme = view->Theme();
  ASSERT_TRUE(theme);
  StepFrames(5);
  Ref<engine::SceneObject> icon = theme->AnimationIcon();
  ASSERT_TRUE(icon) << "the fly-up template is made once the prize's cell is ready";
  EXPECT_FALSE(icon->ActiveSelf());
  ASSERT_TRUE(theme->Response() && theme->Response()->Response());
  theme->Response()->Response()->SetNum(3);
  auto copies = [&] {
    int shown = 0;
    const engine::Transform& at = theme->Object().GetTransform();
    for (int i = 0; i < at.ChildCount(); ++i) {
      const engine::SceneObject& child = at.GetChild(i).Object();
      if (&child != icon.Get() && child.ActiveSelf() && child.Name() == icon->Name()) ++shown;
    }
    return shown;
  };
  auto done = MakePtr<messages::MainItemResponse>();
  done->SetState(ThemeTreasureItem::kWonCompleted);
  theme->UpdateData(done);
  StepFrames(1, 0.05);
  EXPECT_EQ(copies(), 0) << "the bar fills first";
  int most = 0;
  for (int i = 0; i < 40; ++i) {
    StepFrames(1, 0.05);
    most = std::max(most, copies());
  }
  EXPECT_EQ(most, 3) << "three pieces, three copies: each lives 0.8 s and they start 0.3 s apart";
  StepFrames(20, 0.05);
  EXPECT_EQ(copies(), 0) << "every copy is destroyed";
  EXPECT_TRUE(theme->AnimationIcon()) << "the template stays for the next prize";
}

// A won general's soul pops up as his round portrait; a prize that comes to the same cell later
// as an item shows its icon again, in the atlas the pop-up's picture first had.
TEST_F(TreasureViewTest, AWonSoulPopsUpAsHisPortraitAndAnItemAfterItAsItsIcon) {
  Ref<TreasurePointItem> cell = view->Cell(5);
  ASSERT_TRUE(cell);
  auto popUp = [&]() -> Ref<ui::UISprite> {
    for (const Ref<ui::nTweenGroup>& group :
         cell->Object().GetComponentsInChildren<ui::nTweenGroup>(true)) {
      std::vector<Ref<ui::UISprite>> sprites =
          group->Object().GetComponentsInChildren<ui::UISprite>(true);
      if (!sprites.empty()) return sprites.front();
    }
    return nullptr;
  };
  ASSERT_TRUE(popUp()) << "the cell's pop-up has a picture";
  ui::IPralAtlas* itemAtlas = popUp()->atlas();
  view->_OnFunction(View::FirstDrawKey);
  AnswerSent();
  Run run = PlayOut();
  ASSERT_EQ(run.prizes, std::vector<int>{5});
  EXPECT_EQ(hints.back(), "Won Zhao Yun's Soul x2");
  EXPECT_TRUE(popUp()->Object().GetTransform().Parent()->Object().ActiveSelf())
      << "the pop-up plays";
  EXPECT_EQ(popUp()->atlas(), static_cast<ui::IPralAtlas*>(portraits[1].Get()))
      << "his round portrait";
  EXPECT_EQ(popUp()->spriteName(), app::VTGeneralIconLoader::GENERAL_ICON_SPRITE_NAME);
  EXPECT_EQ(popUp()->depth(), TreasurePointItem::kPopUpDepth);

  auto gem = MakePtr<messages::LatticeItemResponse>();
  gem->SetGridId(5);
  auto prize = MakePtr<messages::VTQ_ResourceResponse>();
  prize->SetResource("Red Gem");
  prize->SetNum(2);
  prize->SetIcon(1004);
  gem->SetResponse(prize);
  cell->Init(gem);
  cell->ShowPrizesAnimation();
  EXPECT_EQ(popUp()->atlas(), itemAtlas) << "the item's atlas is back";
  EXPECT_EQ(popUp()->spriteName(), "1004");
}

// The pieces of a general the player has not got stand as his model under part 8, named after
// him with the pieces' description; the model is drawn over the window from 3 s on, and a new
// prize takes the old model away before it loads its own.
TEST_F(TreasureViewTest, ThePiecesOfAGeneralNotOwnedShowHisModel) {
  Ref<ThemeTreasureItem> theme = view->Theme();
  ASSERT_TRUE(theme);
  StepFrames(3);
  EXPECT_EQ(roles->asked, std::vector<int32_t>{kZhaoYun});
  ASSERT_TRUE(theme->Model());
  Ref<core::IVTRefData> table = theme->RefData();
  EXPECT_EQ(&theme->Model()->GetTransform().Parent()->Object(),
            table->GetEngineElementSceneObject(ThemeTreasureItem::ModelMount).Get());
  EXPECT_EQ(Label(*table, ThemeTreasureItem::NameLabel), "Zhao Yun");
  EXPECT_EQ(Label(*table, ThemeTreasureItem::ItemDesc), "His souls call Zhao Yun to you.");
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(*table, ThemeTreasureItem::GeneralPart, true));
  EXPECT_FALSE(theme->IsGeneral());
  Ref<engine::MeshRenderer> body =
      theme->Model()->GetComponentsInChildren<engine::MeshRenderer>(true).front();
  EXPECT_NE(body->SortingOrder(), ThemeTreasureItem::kModelSortingOrder);
  StepFrames(40, 0.1);
  EXPECT_EQ(body->SortingOrder(), ThemeTreasureItem::kModelSortingOrder);

  theme->Init(theme->Response(), nullptr);
  StepFrames(2);
  EXPECT_EQ(roles->asked.size(), 2u);
  const engine::Transform* stage = table->GetEngineElementTransform(ThemeTreasureItem::ModelMount);
  int models = 0;
  for (int i = 0; i < stage->ChildCount(); ++i)
    models += stage->GetChild(i).Object().Name() == "role";
  EXPECT_EQ(models, 1) << "one model stands there, not two";
}

// Each prize of the ring carries a copy of its cell's small mark at its own size, named after
// the mark; a new prize replaces the copy instead of adding one.
TEST_F(TreasureViewTest, ARingCellCarriesItsPrizesSmallMark) {
  Ref<TreasurePointItem> corner = view->Cell(1);
  ASSERT_TRUE(corner && corner->Cell());
  Ref<engine::SceneObject> mark = corner->TinyIconCopy();
  ASSERT_TRUE(mark);
  EXPECT_EQ(&mark->GetTransform().Parent()->Object(), &corner->Object());
  EXPECT_EQ(mark->GetTransform().LocalScale(), glm::vec3(1));
  const std::string name = mark->Name();
  EXPECT_EQ(name, std::to_string(corner->Cell()->ItemTinyIcon()));
  corner->Init(corner->Response());
  StepFrames(2);
  int marks = 0;
  const engine::Transform& at = corner->Object().GetTransform();
  for (int i = 0; i < at.ChildCount(); ++i) marks += at.GetChild(i).Object().Name() == name;
  EXPECT_EQ(marks, 1);
}

// Once Zhao Yun serves the player, the main prize is he himself: his half-length portrait
// shows, and the generals' key opens the treasure's own preview under his name and asks for it.
TEST_F(TreasureViewTest, AKnownGeneralAsMainPrizeShowsHisPortraitAndHisPreview) {
  auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
  zhao->SetGeneral_id(kZhaoYun);
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{zhao});
  Ref<ThemeTreasureItem> theme = view->Theme();
  ASSERT_TRUE(theme);
  theme->Init(theme->Response(), nullptr);
  StepFrames(5);
  ASSERT_TRUE(theme->IsGeneral());
  Ref<core::IVTRefData> table = theme->RefData();
  EXPECT_TRUE(
      core::VTRefDataBaseExtension::GetVisible(*table, ThemeTreasureItem::GeneralPart, true));
  EXPECT_TRUE(table->GetEngineElement<ui::UITexture>(ThemeTreasureItem::GeneralPortrait))
      << "his portrait is a picture of its own";
  TakeRequests();
  view->_OnFunction(View::PreviewKey);
  StepFrames(3);
  Ref<EntertainPreviewPanel> preview = view->PreviewPanel();
  ASSERT_TRUE(preview);
  EXPECT_EQ(Label(*preview->RefData(), EntertainPreviewPanel::TitleLabel),
            "Zhao Yun can be one of these");
  const std::vector<Ptr<VTQ_TreasureRequest>> sent = Sent();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const auto& r) { return r->ReqType() == View::PreviewRequest; }),
            1);
  // The preview dims the whole screen and takes the presses around its dialog: none of the
  // screen's own buttons, those beside and below the dialog among them, is reached through it.
  auto under = [](engine::SceneObject& object, engine::SceneObject& root) {
    for (engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
      if (&at->Object() == &root) return true;
    }
    return false;
  };
  int covered = 0;
  for (const Ref<ui::VTUIEventTrigger>& button :
       view->Object().GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    if (!button || !button->Object().ActiveInHierarchy() ||
        under(button->Object(), preview->Object())) {
      continue;
    }
    ++covered;
    Ref<engine::SceneObject> hit = TapOver(button->Object());
    ASSERT_TRUE(hit) << "a tap over " << button->Object().Name() << " lands on nothing";
    EXPECT_TRUE(under(*hit, preview->Object()))
        << "a tap over " << button->Object().Name() << " reached " << hit->Name();
  }
  EXPECT_GT(covered, 3);
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>::Make());
}

}  // namespace
}  // namespace vt::recruitment
