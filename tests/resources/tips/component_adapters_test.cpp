/*
 * Checks the services that InstallComponentServices registers by calling them through their
 * interfaces and reading the scene they change; one test drives the feedback control directly. The
 * fixture installs them, opens a screen with one general card and withdraws them at the end. Where
 * a prefab is loaded, a test first gives the loader a recipe that builds it and keeps a reference.
 * It then makes the call, steps frames, and judges by bounds, hits, texts and whether the kept
 * reference still holds.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "resources/guide/guide_general_view.h"
#include "resources/tips/component_adapters.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/player_prestige_tip.h"
#include "state/general_mgr.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/core/loaded_part_ranking.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources::testing {
namespace {

using Card = ui::VTGeneralIconItem;

// Node 1 of the host screen, kept in holder, is both the general card that the card service fills
// and the parent under which tests put their cells, marks and feedback places.
class ComponentAdaptersTest : public ui::testing::ComponentTest {
 protected:
  void SetUp() override {
    InstallComponentServices();
    OpenScreen<ui::testing::HostView>(
        ui::testing::kHostScene, [this](vt::testing::ScreenBuilder& b) {
          holder = b.Node(1);
          vt::testing::ScreenBuilder parts(Scene(), *holder, kUILayer);
          parts.Label(Card::NameLabel);
          parts.Label(Card::LevelLabel);
          parts.Node(Card::ScaleRoot);
          holder->AddComponent<ui::VTGeneralIconItem>();
        });
  }
  // The services outlive the test in the registry: take them away, so that the tests after
  // these in one process meet the registry they expect.
  void TearDown() override {
    Ptr<core::VTServices> services = core::VTServices::Instance();
    services->Register<ui::IItemTips>(nullptr);
    services->Register<resources::IFeedbackTexts>(nullptr);
    services->Register<resources::IGeneralCards>(nullptr);
    services->Register<resources::IAttributeNames>(nullptr);
    ui::testing::ComponentTest::TearDown();
  }
  Ref<engine::SceneObject> holder;
};

// Both taps come before a single step. The recipe keeps a reference to each panel it builds, and a
// reference turns false once its object is destroyed, so a dead front and a live back mean that
// the second tap built a new tip and removed the old one.
TEST_F(ComponentAdaptersTest, ATappedCellOpensOneItemTipOnTheTopScreen) {
  std::vector<Ref<ui::ItemDescription>> tips;
  loader->recipes[ui::ItemDescription::kPlainPanel] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> node = Scene().CreateObject("tip", parent);
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    b.Label(ui::ItemDescription::NameLabel);
    b.Node(ui::ItemDescription::CellParent);
    b.Label(ui::ItemDescription::OwnedLabel);
    b.Label(ui::ItemDescription::DescLabel);
    tips.push_back(node->AddComponent<ui::ItemDescription>());
    return node;
  };
  loader->recipes[ui::ItemCellView::kCellPrefab] = [&](engine::Transform* parent) {
    return MakeItemCell(Scene(), parent);
  };
  Ref<ui::ItemCellView> cell =
      MakeItemCell(Scene(), &holder->GetTransform())->GetComponent<ui::ItemCellView>();
  cell->SetResponse(ui::testing::ItemCost(1007, 1, "Rice Pouch"));
  auto itemTips = core::VTServices::Find<ui::IItemTips>();
  itemTips->ShowItemTip(*cell);
  itemTips->ShowItemTip(*cell);
  Step();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_FALSE(tips.front()) << "the second tap closes the first tip";
  ASSERT_TRUE(tips.back());
  EXPECT_EQ(LabelText(*tips.back()->RefData(), ui::ItemDescription::NameLabel), "Rice Pouch");
  EXPECT_EQ(tips.back()->GetTransform().LocalPosition().z, -750) << "in front of the screen";

  // A general's own cell, which no general's weapon needs, opens the general and no tip.
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  // The cell still holds item 1007, so the general id has to win over the item. The manager is
  // given a general with the same id first, so that it can be found.
  general->SetGeneral_id(9001);
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  generals.Add(general);
  state::GeneralMgr::Instance()->Init(generals);
  cell->SetGeneralId(9001);
  itemTips->ShowItemTip(*cell);
  Step();
  EXPECT_EQ(tips.size(), 2u);
  EXPECT_TRUE(tips.back()) << "the open tip stays";
}

// The spending cards' claim marks lie in panels of their own over the cards, and their reward
// lists are loaded and ranked after the screen opens: the tip is hit (and drawn) above them all,
// stays on a press on itself and closes on a press anywhere else.
TEST_F(ComponentAdaptersTest, AnItemTipLiesAboveTheScreensMarksAndClosesOnAPressOutsideIt) {
  Ref<ui::ItemDescription> tip;
  Ref<engine::SceneObject> ground;
  loader->recipes[ui::ItemDescription::kPlainPanel] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> node = Scene().CreateObject("tip", parent);
    node->SetLayer(kUILayer);
    Ref<ui::UISprite> bubble = node->AddComponent<ui::UISprite>();
    bubble->SetDimensions(300, 200);
    // The bubble's depth of 1 is far below the marks' 40, so its own depth cannot be what puts it
    // above them.
    bubble->SetDepth(1);
    ground = node;
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    b.Label(ui::ItemDescription::NameLabel);
    b.Node(ui::ItemDescription::CellParent);
    b.Label(ui::ItemDescription::OwnedLabel);
    b.Label(ui::ItemDescription::DescLabel);
    tip = node->AddComponent<ui::ItemDescription>();
    return node;
  };
  // Builds a 96 by 32 mark in a panel of its own. The size is set before the collider is added, so
  // that the collider can cover the sprite.
  auto markAt = [&](const char* name, glm::vec3 at, int depth) {
    Ref<engine::SceneObject> mark = Scene().CreateObject(name, &holder->GetTransform());
    mark->SetLayer(kUILayer);
    mark->GetTransform().SetLocalPosition(at);
    mark->AddComponent<ui::UIPanel>()->SetDepth(depth);
    Ref<ui::UISprite> sprite = mark->AddComponent<ui::UISprite>();
    sprite->SetDimensions(96, 32);
    sprite->SetDepth(40);
    ui::PralTools::AddWidgetCollider(*mark);
    return mark;
  };
  // A 200 high tip centred on the cell at y 0 spans -100 to 100. That covers claim, at -16 to 16,
  // and hidden, at 24 to 56, while elsewhere stays clear of it.
  Ref<engine::SceneObject> claim = markAt("claim", {0, 0, 0}, 20);
  Ref<engine::SceneObject> hidden = markAt("claimed", {0, 40, 0}, 30);
  // Shown again at depth 30 after the tip has opened, so the tip must lie above a panel that was
  // inactive when it was placed.
  hidden->SetActive(false);
  Ref<engine::SceneObject> elsewhere = markAt("elsewhere", {500, 300, 0}, 0);
  // The tip opens to the right of the cell, over the marks.
  Ref<engine::SceneObject> cellNode = MakeItemCell(Scene(), &holder->GetTransform());
  cellNode->GetTransform().SetLocalPosition({-200, 0, 0});
  Ref<ui::ItemCellView> cell = cellNode->GetComponent<ui::ItemCellView>();
  cell->SetResponse(ui::testing::ItemCost(1007, 1, "Rice Pouch"));
  core::VTServices::Find<ui::IItemTips>()->ShowItemTip(*cell);
  Step();
  ASSERT_TRUE(tip);

  // A reward list loaded afterwards, and the mark shown once its entry is claimed.
  Ref<engine::SceneObject> rewards = Scene().CreateObject("rewards", &holder->GetTransform());
  rewards->SetLayer(kUILayer);
  Ref<ui::UISprite> cellFrame = rewards->AddComponent<ui::UISprite>();
  cellFrame->SetDimensions(72, 72);
  ui::PralTools::AddWidgetCollider(*rewards);
  ui::LoadedPartRanking::Rank(*rewards, holder->GetTransform());
  hidden->SetActive(true);
  Step();
  // A tap returns what was really hit, which may be any part of the tip, so the hit's ancestry is
  // checked and not its identity.
  for (const Ref<engine::SceneObject>& below : {claim, hidden, rewards}) {
    Ref<engine::SceneObject> hit = TapOver(*below);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->GetTransform().IsChildOf(ground->GetTransform()))
        << below->Name() << " lies beneath the tip, not " << hit->Name();
  }
  Step();
  EXPECT_TRUE(tip) << "a press on the tip keeps it open";

  // The area around the tip takes this tap. After the step the same tap reaches the mark, so that
  // area does not outlive the tip.
  Ref<engine::SceneObject> hit = TapOver(*elsewhere);
  EXPECT_NE(hit, elsewhere) << "the press that closes the tip reaches nothing below";
  Step();
  EXPECT_FALSE(tip) << "a press outside the tip closes it";
  EXPECT_EQ(TapOver(*elsewhere), elsewhere);
}

// The tip opens beside the cell that was tapped, to its right where there is room, to its left
// near the right edge, and within the screen near its top and bottom.
TEST_F(ComponentAdaptersTest, AnItemTipOpensBesideTheTappedCellAndStaysOnTheScreen) {
  Ref<ui::ItemDescription> tip;
  loader->recipes[ui::ItemDescription::kPlainPanel] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> node = Scene().CreateObject("tip", parent);
    node->SetLayer(kUILayer);
    node->AddComponent<ui::UISprite>()->SetDimensions(300, 200);
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    b.Label(ui::ItemDescription::NameLabel);
    b.Node(ui::ItemDescription::CellParent);
    b.Label(ui::ItemDescription::OwnedLabel);
    b.Label(ui::ItemDescription::DescLabel);
    tip = node->AddComponent<ui::ItemDescription>();
    return node;
  };
  Ref<engine::SceneObject> cellNode = MakeItemCell(Scene(), &holder->GetTransform());
  Ref<ui::ItemCellView> cell = cellNode->GetComponent<ui::ItemCellView>();
  cell->SetResponse(ui::testing::ItemCost(1007, 1, "Rice Pouch"));
  // The screen's middle is the origin, so its edges lie at plus and minus half: a 1000 by 600
  // screen gives 500 and 300, and the cell near the top stands at y 240.
  const glm::vec2 half = glm::vec2(ui::UIRoot::list().front()->activeSize()) * 0.5f;
  struct Case {
    const char* where;
    glm::vec2 cellAt;
    bool toTheRight;
  };
  // A cell 80 from the right edge leaves no room for a width of 300, so the tip goes left. A cell
  // 60 below the top would put a centred tip, which reaches 100 above its middle, 40 past the
  // edge, so the tip has to move down.
  for (const Case& c : {Case{"left of the middle", {-300, 0}, true},
                        Case{"near the right edge", {half.x - 80, 0}, false},
                        Case{"near the top", {100, half.y - 60}, true},
                        Case{"near the bottom", {-100, 60 - half.y}, true}}) {
    SCOPED_TRACE(c.where);
    cellNode->GetTransform().SetLocalPosition({c.cellAt.x, c.cellAt.y, 0});
    core::VTServices::Find<ui::IItemTips>()->ShowItemTip(*cell);
    Step();
    ASSERT_TRUE(tip);
    engine::Transform* screen = tip->GetTransform().Parent();
    ASSERT_NE(screen, nullptr);
    const ui::Bounds item =
        ui::PralMath::CalculateRelativeWidgetBounds(screen, &cellNode->GetTransform());
    // The tip's own bubble, not the area around it that a press outside meets.
    const ui::Bounds own =
        ui::PralMath::CalculateRelativeWidgetBounds(screen, &tip->GetTransform(), false, false);
    // The full 300 and no more shows that the bubble alone was measured; with the surrounding area
    // included, the checks below would say nothing about where the bubble stands.
    EXPECT_FLOAT_EQ(own.size().x, 300);
    if (c.toTheRight) {
      EXPECT_GT(own.min().x, item.max().x);
      EXPECT_LT(own.min().x, item.max().x + 20) << "next to the cell";
    } else {
      EXPECT_LT(own.max().x, item.min().x);
      EXPECT_GT(own.max().x, item.min().x - 20) << "next to the cell";
    }
    EXPECT_GE(own.min().y, -half.y);
    EXPECT_LE(own.max().y, half.y);
    EXPECT_GE(own.min().x, -half.x);
    EXPECT_LE(own.max().x, half.x);
    // The first two cells, at y 0, expect the tip at their own height; near the top and bottom it
    // is shifted to fit the screen.
    if (std::abs(c.cellAt.y) < 100) EXPECT_NEAR(own.center.y, item.center.y, 1);
    EXPECT_EQ(tip->GetTransform().LocalPosition().z, -750);
  }
}

// The place starts without a feedback control, so finding one afterwards shows that the service
// added it. The bubbles come in the order of the texts, so the last label reads the second text.
TEST_F(ComponentAdaptersTest, AFeedbackPlaceWithoutItsComponentGetsOneAndTheTextsRise) {
  std::vector<Ref<ui::UILabel>> bubbles;
  loader->recipes[ui::FeedbackInformationControl::kBubblePrefab] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> bubble = Scene().CreateObject("bubble", parent);
    bubble->AddComponent<ui::nTweenGroup>();
    Ref<engine::SceneObject> text = Scene().CreateObject("text", &bubble->GetTransform());
    bubbles.push_back(text->AddComponent<ui::UILabel>());
    return bubble;
  };
  Ref<engine::SceneObject> place = Scene().CreateObject("place", &holder->GetTransform());
  core::VTServices::Find<resources::IFeedbackTexts>()->Show(place, {"Speed +5", "Charm +2"});
  StepFrames(40);
  EXPECT_TRUE(place->GetComponent<ui::FeedbackInformationControl>());
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(bubbles.back()->text(), "Charm +2");
}

// Bubbles rise 80 px at one speed and fade over the end of their rise, as the bubble template
// does. Five quick texts at one place: no two playing bubbles cover one another, none is moved
// past the top of its rise (out of the screen it rises in), and all of them play.
TEST_F(ComponentAdaptersTest, RisingBubblesAtOnePlaceNeverCoverOneAnother) {
  // The label's height is also the least distance two bubbles may have. At 80 px in 0.9 s a bubble
  // climbs 30 px in about 0.34 s, so the next can start while it still rises.
  constexpr float kTextHeight = 30;
  constexpr double kRise = 80;
  std::vector<Ref<ui::UILabel>> bubbles;
  loader->recipes[ui::FeedbackInformationControl::kBubblePrefab] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> bubble = Scene().CreateObject("bubble", parent);
    bubble->AddComponent<ui::UIPanel>();
    Ref<ui::nTweenGroup> group = bubble->AddComponent<ui::nTweenGroup>();
    ui::nTweener rise;
    rise.target = bubble;
    rise.nStyle = ui::nTweenStyle::Position;
    rise.tweener.duration = 0.9f;
    rise.tweener.to = {0, kRise, 0, 0};
    ui::nTweener fade;
    fade.target = bubble;
    fade.nStyle = ui::nTweenStyle::Alpha;
    // 0.5 s of delay and 0.4 s of fading end together with the 0.9 s rise.
    fade.tweener.delay = 0.5f;
    fade.tweener.duration = 0.4f;
    fade.tweener.from = {1, 0, 0, 0};
    group->tweens = {rise, fade};
    Ref<engine::SceneObject> text = Scene().CreateObject("text", &bubble->GetTransform());
    Ref<ui::UILabel> label = text->AddComponent<ui::UILabel>();
    label->SetFontSize(static_cast<int>(kTextHeight));
    label->SetDimensions(120, static_cast<int>(kTextHeight));
    bubbles.push_back(label);
    return bubble;
  };
  Ref<engine::SceneObject> place = Scene().CreateObject("place", &holder->GetTransform());
  Ref<ui::FeedbackInformationControl> feedback =
      place->AddComponent<ui::FeedbackInformationControl>();
  feedback->AddInfo(std::vector<std::string>{"-3510", "-3620", "-3480", "-3555", "-3601"},
                    &place->GetTransform(), "");
  // If no two bubbles ever played together, closest would stay at 1e9 and pass its check, so
  // mostAtOnce has to reach 2 for that check to mean anything.
  double closest = 1e9;
  double highest = 0;
  int mostAtOnce = 0;
  std::set<std::string> shown;
  for (int frame = 0; frame < 300; ++frame) {
    StepFrames(1);
    std::vector<double> heights;
    for (const Ref<ui::UILabel>& label : bubbles) {
      // A label whose bubble is gone or whose group has stopped playing is no longer on show and
      // does not count.
      if (!label || !label->Object().GetComponentInParent<ui::nTweenGroup>()->isPlaying()) continue;
      heights.push_back(
          place->GetTransform().InverseTransformPoint(label->GetTransform().Position()).y);
      // The five texts differ, so the set reaches 5 when each has been seen playing.
      shown.insert(label->text());
    }
    // In sorted order the closest pair is a pair of neighbours, so one pass finds it: 70, 10 and
    // 40 become 10, 40 and 70, with gaps of 30.
    std::ranges::sort(heights);
    for (size_t i = 1; i < heights.size(); ++i)
      closest = std::min(closest, heights[i] - heights[i - 1]);
    if (!heights.empty()) highest = std::max(highest, heights.back());
    mostAtOnce = std::max(mostAtOnce, static_cast<int>(heights.size()));
  }
  EXPECT_GE(mostAtOnce, 2) << "the bubbles overlap in time";
  EXPECT_GE(closest, kTextHeight - 0.5) << "two playing bubbles cover one another";
  EXPECT_LE(highest, kRise + 0.5) << "a bubble is moved past the top of its rise";
  EXPECT_EQ(shown.size(), 5u) << "every text has played";
  EXPECT_EQ(feedback->Queued(), 0);

  // Fresh figures take the place of those still waiting, so a screen that speaks every second
  // never falls behind.
  feedback->AddInfo(std::vector<std::string>{"-1", "-2", "-3"}, &place->GetTransform(), "");
  // Were these appended, older texts would be in the count too; 2 means that -7 and -8 are all
  // that waits.
  feedback->ReplaceInfo({"-7", "-8"}, &place->GetTransform(), "");
  EXPECT_EQ(feedback->Queued(), 2);
}

// The card from the setup is filled in place. Show gets the id of a list of parts to hide, and as
// the record has level 50, the empty level label shows that list at work.
TEST_F(ComponentAdaptersTest, AGuideCardShowsTheGivenRecordWithoutItsHiddenPartsAndScaled) {
  constexpr int32_t kHidden = 21802;
  SetI32List(kHidden, {Card::LevelLabel});
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  general->SetLevel(50);
  core::VTServices::Find<resources::IGeneralCards>()->Show(holder, general, kHidden, 0.86f);
  Ref<Card> card = holder->GetComponent<Card>();
  EXPECT_EQ(card->GeneralId(), 190001);
  EXPECT_EQ(LabelText(*card->RefData(), Card::LevelLabel), "") << "the level is a hidden part";
  EXPECT_FLOAT_EQ(card->Scale(), 0.86f);
}

// The attribute's number is the key in the dictionary, so 3 gives Force.
TEST_F(ComponentAdaptersTest, AttributeNamesComeFromTheSharedAttributeNameTable) {
  SetStringDict(100011, {{3, "Force"}});
  auto names = core::VTServices::Find<resources::IAttributeNames>();
  EXPECT_EQ(names->AttributeName(3), "Force");
}

}  // namespace
}  // namespace vt::resources::testing
