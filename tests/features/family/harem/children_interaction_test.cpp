// A concubine's children from the shipped template: the row dims, slides in and centres the
// card nearest the middle; a card's button follows its goto.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/family_install.h"
#include "features/family/harem/concubine_children_interaction_list_view.h"
#include "protocol/family/child_family.h"
#include "protocol/family/family.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "support/feature_test.h"
#include "support/input_injection.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::family {
namespace {

using messages::ChildrenInfo;
using messages::ResponseId;
using messages::VTQ_FamilyResponse;
using View = ConcubineChildrenInteractionListView;
using Card = ConcubineChildrenInteractionItem;

Ptr<ChildrenInfo> Child(int32_t id, const std::optional<std::string>& goTo = std::nullopt) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(600000 + id);
  general->SetIcon(190001);
  general->SetClan(2);
  auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
  skill->SetSkill_name("Young Tiger");
  skill->SetDesc("Strikes first.");
  general->SetListResponse(List<Ptr<messages::VTQ_GeneralSkillResponse>>({skill}));
  auto info = MakePtr<ChildrenInfo>();
  info->SetId(id);
  info->SetRelationship("Her son");
  info->SetChildrenData(general);
  if (goTo) info->SetSkipStr(*goTo);
  return info;
}

Ptr<VTQ_FamilyResponse> Answer(int8_t kind, std::vector<Ptr<ChildrenInfo>> children) {
  auto answer = MakePtr<VTQ_FamilyResponse>();
  answer->SetRespType(kind);
  answer->SetChildrenDataList(List<Ptr<ChildrenInfo>>(std::move(children)));
  return answer;
}

class ChildrenInteractionTest : public vt::testing::FeatureTest {
 protected:
  ChildrenInteractionTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(Card::kFactionText, "Faction: {0}");
    SetText(Card::kSkillNameText, "Skill: {0}");
    SetStringDict(Card::kClanNames, Map<int32_t, protocol::String>({{2, protocol::String("Shu")}}));
  }
  ~ChildrenInteractionTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    return RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::Family})));
  }
  static float Alpha(Card& card) {
    return ui::VTRefDataExtension::GetAlpha(*card.RefData(), Card::Portrait);
  }
  static std::string Text(Card& card, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*card.RefData(), id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The panel's target is whole: a half goes to the even neighbour.
TEST(ChildrenInteractionSnap, RoundsTheTargetHalfToEven) {
  struct Case {
    float panel, offset, target;
  } cases[] = {{0, -12.5f, 12}, {0, -13.5f, 14}, {0, 12.5f, -12}, {100, 20.25f, 80}};
  for (const Case& c : cases) {
    EXPECT_EQ(View::SnapTarget({c.panel, 0, 0}, {c.offset, 0, 0}).x, c.target)
        << c.panel << " " << c.offset;
  }
}

TEST_F(ChildrenInteractionTest, ThreeChildrenDimSlideInAndTheMiddleOneIsCentred) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  Push(ResponseId::Family, Answer(5, {Child(1), Child(2), Child(3)}));
  ASSERT_EQ(view->childrenInteractionItems.size(), 3u);
  Card& first = *view->childrenInteractionItems[0];
  EXPECT_EQ(Text(first, Card::FactionLabel), "Faction: Shu");
  EXPECT_EQ(Text(first, Card::SkillNameLabel), "Skill: Young Tiger");
  EXPECT_EQ(Text(first, Card::SkillDescLabel), "Strikes first.");
  EXPECT_EQ(Text(first, Card::RelationLabel), "Her son");
  for (const auto& card : view->childrenInteractionItems) EXPECT_FLOAT_EQ(Alpha(*card), 0.5f);
  // Five frame ends later the second and third cards start 769.5 to the left of their places.
  const double laid = view->childrenInteractionItems[2]->GetTransform().LocalPosition().x;
  const double firstLaid = view->childrenInteractionItems[0]->GetTransform().LocalPosition().x;
  StepFrames(6);
  // A frame into its 0.3 s tween back.
  EXPECT_LT(view->childrenInteractionItems[2]->GetTransform().LocalPosition().x, laid - 600);
  // The first card stays where the row put it.
  EXPECT_DOUBLE_EQ(view->childrenInteractionItems[0]->GetTransform().LocalPosition().x, firstLaid);
  StepFrames(30);
  EXPECT_NEAR(view->childrenInteractionItems[2]->GetTransform().LocalPosition().x, laid, 0.01);
  // The snap lit one card, the nearest the middle, and springs the row so that it is centred.
  Ref<Card> chosen = view->Current();
  ASSERT_TRUE(chosen);
  int lit = 0;
  for (const auto& card : view->childrenInteractionItems) lit += Alpha(*card) == 1.0f ? 1 : 0;
  EXPECT_EQ(lit, 1);
  EXPECT_FLOAT_EQ(Alpha(*chosen), 1.0f);
  ASSERT_FALSE(view->visibleList.empty());
  for (const auto& seen : view->visibleList) {
    EXPECT_LE(std::abs(view->visibleList.front().Distance.x), std::abs(seen.Distance.x));
  }
  StepFrames(90);
  view->CheckCurrent();
  EXPECT_EQ(view->Current(), chosen);
  EXPECT_LT(std::abs(view->visibleList.front().Distance.x), 1.0f);
  // A new drag dims them all again.
  view->DragStarted();
  for (const auto& card : view->childrenInteractionItems) EXPECT_FLOAT_EQ(Alpha(*card), 0.5f);
}

// After the slide-in's snap: two children, whose row fits the view, stand about its middle
// with no card's width left empty beside them; four, which overflow it, centre the lit card.
TEST_F(ChildrenInteractionTest, ARowThatFitsIsCentredWholeAndAWiderOneOnTheLitCard) {
  struct Case {
    int children;
    bool rowCentred;
  } cases[] = {{2, true}, {4, false}};
  for (const Case& c : cases) {
    Ref<View> view = Open();
    ASSERT_TRUE(view);
    std::vector<Ptr<ChildrenInfo>> children;
    for (int k = 1; k <= c.children; ++k) children.push_back(Child(k));
    Push(ResponseId::Family, Answer(5, children));
    StepFrames(150);
    view->CheckCurrent();
    ASSERT_GE(view->visibleList.size(), 2u) << c.children;
    float nearest = 1e9f;
    float left = 1e9f;
    float right = -1e9f;
    for (const auto& seen : view->visibleList) {
      nearest = std::min(nearest, std::abs(seen.Distance.x));
      left = std::min(left, seen.Distance.x);
      right = std::max(right, seen.Distance.x);
    }
    if (c.rowCentred) {
      EXPECT_LT(std::abs(left + right), 1.0f) << "the row's ends lie as far either side";
      EXPECT_GT(nearest, 100.0f) << "no card stands alone in the middle";
    } else {
      EXPECT_LT(nearest, 1.0f) << "the lit card is centred";
      EXPECT_EQ(std::abs(view->visibleList.front().Distance.x), nearest);
    }
    ASSERT_TRUE(view->Current());
    EXPECT_FLOAT_EQ(Alpha(*view->Current()), 1.0f);
    if (c.rowCentred) {
      // A finger that drags the row aside and lifts: it comes back about the middle, not
      // against the edge the drag took it to.
      Ref<ui::UIWidget> ground =
          view->childrenInteractionItems[1]->Object().GetComponentInChildren<ui::UIWidget>();
      ASSERT_TRUE(ground);
      const glm::vec2 from = vt::testing::ScreenMiddle(Camera(), *ground);
      Player().Drag(from, from - glm::vec2(250, 0), 8);
      StepFrames(240);
      // Where the cards rest, from the middle of the view.
      Ref<ui::UIPanel> panel =
          view->RefData()->GetEngineElementSceneObject(View::Scroll)->GetComponent<ui::UIPanel>();
      ASSERT_TRUE(panel);
      const std::array<glm::vec3, 4>& clip = panel->worldCorners();
      const double middle = (clip[0].x + clip[2].x) / 2;
      float l = 1e9f, r = -1e9f;
      for (const auto& card : view->childrenInteractionItems) {
        const float x = static_cast<float>(card->GetTransform().Position().x - middle);
        l = std::min(l, x);
        r = std::max(r, x);
      }
      // World units here: a pixel is a small fraction of one.
      const float pixel = (clip[2].x - clip[0].x) / 1000;
      EXPECT_LT(std::abs(l + r), pixel) << "after a drag, from " << l << " to " << r;
    }
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&view->Object()));
  }
}

TEST_F(ChildrenInteractionTest, OneChildIsNeitherDimmedNorSnappedUntilADrag) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  Push(ResponseId::Family, Answer(5, {Child(1)}));
  ASSERT_EQ(view->childrenInteractionItems.size(), 1u);
  EXPECT_FLOAT_EQ(Alpha(*view->childrenInteractionItems[0]), 1.0f);
  StepFrames(40);
  EXPECT_FALSE(view->Current());
}

// A mother without a child shows no card; a child brings one.
TEST_F(ChildrenInteractionTest, NoChildShowsNoCard) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  auto cards = [&] {
    int shown = 0;
    for (const auto& item : view->childrenInteractionItems) shown += item->Object().ActiveSelf();
    return shown;
  };
  Push(ResponseId::Family, Answer(5, {}));
  EXPECT_EQ(cards(), 0);
  Push(ResponseId::Family, Answer(5, {Child(1)}));
  EXPECT_EQ(cards(), 1);
}

TEST_F(ChildrenInteractionTest, AnotherKindOfAnswerChangesNothing) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  Push(ResponseId::Family, Answer(1, {Child(1), Child(2)}));
  EXPECT_TRUE(view->childrenInteractionItems.empty());
}

TEST_F(ChildrenInteractionTest, ACardButtonRunsItsChildsGotoOnly) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  const std::string goTo = R"({"Items":[{"Sid":60912,"Msg":"600001"}]})";
  // A child whose command is set but empty shows its go-to part, which leads nowhere.
  Push(ResponseId::Family, Answer(5, {Child(1, goTo), Child(2), Child(3, "")}));
  ASSERT_EQ(view->childrenInteractionItems.size(), 3u);
  Card& leads = *view->childrenInteractionItems[0];
  Card& stays = *view->childrenInteractionItems[1];
  Card& empty = *view->childrenInteractionItems[2];
  EXPECT_TRUE(leads.RefData()->GetEngineElementSceneObject(Card::GotoMark)->ActiveSelf());
  EXPECT_FALSE(stays.RefData()->GetEngineElementSceneObject(Card::GotoMark)->ActiveSelf());
  EXPECT_TRUE(empty.RefData()->GetEngineElementSceneObject(Card::GotoMark)->ActiveSelf());
  stays.OnFunction(Card::GotoKey);
  empty.OnFunction(Card::GotoKey);
  EXPECT_TRUE(Screens().GotoTexts().empty());
  leads.OnFunction(Card::GotoKey);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_EQ(Screens().GotoTexts()[0], goTo);
}

}  // namespace
}  // namespace vt::family
