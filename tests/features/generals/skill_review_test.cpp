/*
 * Loads the skill review page of one general under a host screen and feeds it growth lines through
 * the event that the general store uses. SetUp leaves the page waiting, with its general set and
 * no lines known; a test then announces lines and looks at the groups that the page builds from
 * them. The checks cover the request and the waiting state, locked lines, and the layout of the
 * groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "features/generals/pages/pages_install.h"
#include "features/generals/pages/review/vtq_general_skill_review_page.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/skill.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vtq_general_skill_review_skill_item.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::generals {
namespace {

using messages::GrowthLineResponse;
using messages::VTQ_NewGeneralSkillResponse;
using Page = VTQGeneralSkillReviewPage;
using Group = VTQGeneralSkillReviewSkillGroup;

constexpr int kHostScene = 160002;
constexpr int32_t kZhaoYun = 190001;

class HostView : public ui::VTSceneViewerNoneResponse {};

Ptr<GrowthLineResponse> Line(int32_t id, int32_t requiredLevel, int skills, int8_t kind = 1) {
  auto line = MakePtr<GrowthLineResponse>();
  line->SetGrowthLineId(id);
  line->SetName("Path " + std::to_string(id));
  line->SetRequiredLevel(requiredLevel);
  line->SetGoToCmd("60201");
  auto list = List<Ptr<VTQ_NewGeneralSkillResponse>>::Make();
  for (int i = 0; i < skills; ++i) {
    auto skill = MakePtr<VTQ_NewGeneralSkillResponse>();
    skill->SetSkill_id(id * 100 + i);
    skill->SetSkill_name("Skill " + std::to_string(i));
    skill->SetGeneral_skill_type(kind);
    list.Add(skill);
  }
  line->SetGeneralSkillResponseList(list);
  return line;
}

class SkillReviewTest : public vt::testing::FeatureTest {
 protected:
  SkillReviewTest() { InstallPages(Scene().Registry()); }
  // The general goes into the store without growth lines, so handing him to the page at the end
  // makes it ask for them. That request has been sent before a test body starts.
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    SetText(Group::kLockText, "Opens at level {0}");
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(kZhaoYun);
    zhao->SetLevel(30);
    state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{zhao});
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(19); });
    app::LoadUnder<Page>(Page::kComponentId, *host->RefData()->GetEngineElementTransform(19),
                         Bind(&*host, [this](Ref<Page> loaded) { page = loaded; }));
    Step();
    ASSERT_TRUE(page);
    page->SetGeneral(zhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  // Sends the event by itself, with the lines as its argument, and does not write them to the
  // store. The general's id comes first and tells the page whom the lines belong to.
  void Announce(int32_t generalId, List<Ptr<GrowthLineResponse>> lines) {
    app::GameEventManager::Instance()->Dispatch(state::GeneralMgr::kGrowthLinesEvent,
                                                app::MakeInput(generalId, lines));
    Step();
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Page> page;
};

TEST_F(SkillReviewTest, LinesNotYetStoredAreAskedForOnceAndShownWhenTheStoreAnnouncesThem) {
  EXPECT_EQ(Requests<messages::VTQ_GeneralGrowthLineRequest>(messages::RequestId::GeneralGrowthLine)
                .size(),
            1u);
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*page->RefData(), Page::ScrollPanel), 0);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*page->RefData(), Page::TotalLabel), "")
      << "no count is shown before the lines arrive";

  // The page shows another general, so these lines must neither build groups nor count as an
  // update.
  Announce(kZhaoYun + 1, {Line(1, 1, 3)});
  EXPECT_TRUE(page->items.empty()) << "another general's lines";
  EXPECT_FALSE(page->IsUpdate());

  Announce(kZhaoYun, {Line(1, 1, 3), Line(2, 60, 2)});
  ASSERT_EQ(page->items.size(), 2u);
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*page->RefData(), Page::ScrollPanel), 1);
  EXPECT_TRUE(page->IsUpdate());
  EXPECT_TRUE(page->items[0]->IsOpen);
  EXPECT_FALSE(page->items[1]->IsOpen) << "level 60 is above Zhao Yun's 30";
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*page->items[1]->RefData(), Group::LockLabel),
            "Opens at level 60");
  EXPECT_EQ(page->items[1]->items.size(), 2u) << "a locked line still lists its skills";
  page->OnForceground();
  EXPECT_FALSE(page->IsUpdate()) << "the page laid itself out again on coming back";
}

// Five skills fill a row, so 10 take two rows and 11 take three. A line without skills still keeps
// the height of one.
TEST_F(SkillReviewTest, ALinesHeightFollowsItsRowsOfSkills) {
  struct Case {
    int skills;
    int rows;
  };
  for (const Case& c : {Case{5, 1}, Case{10, 2}, Case{11, 3}, Case{0, 1}}) {
    Announce(kZhaoYun, {Line(1, 1, c.skills)});
    Ref<core::IVTRefData> parts = page->items.at(0)->RefData();
    // The height of the first row comes from the group's own template data, and each further row
    // adds 150: 11 skills give that height plus 300.
    const int oneRow = parts->GetElement<int32_t>(Group::OneRowHeight);
    EXPECT_EQ(ui::VTRefDataExtension::GetHeight(*parts, Group::SizedWidget),
              oneRow + 150 * (c.rows - 1))
        << c.skills << " skills";
  }
}

// The icons of a line stand level whether a skill's name takes one line or two.
TEST_F(SkillReviewTest, ASkillsIconStandsLevelWithItsNeighboursWhateverItsNameTakes) {
  using Skill = ui::VTQGeneralSkillReviewSkillItem;
  Announce(kZhaoYun, {Line(1, 1, 2)});
  const auto& skills = page->items.at(0)->items;
  ASSERT_EQ(skills.size(), 2u);
  constexpr int kOneLine = 26;
  // The heights are set by hand to one and two lines of text, 26 and 52, so the result does not
  // depend on how a font breaks a name.
  ui::VTRefDataExtension::SetHeight(*skills[0]->RefData(), Skill::NameLabel, kOneLine);
  ui::VTRefDataExtension::SetHeight(*skills[1]->RefData(), Skill::NameLabel, 2 * kOneLine);
  // Layout needs frames to react to the new heights before the icons are measured.
  StepFrames(2);
  auto iconY = [](const Ref<Skill>& skill) {
    return skill->RefData()->GetEngineElementTransform(Skill::IconTexture)->Position().y;
  };
  EXPECT_FLOAT_EQ(iconY(skills[0]), iconY(skills[1]));
}

// A line's Go button stands in its heading, clear of a full row of skills under it.
TEST_F(SkillReviewTest, ALinesGoButtonCoversNoneOfAFullRowOfSkills) {
  Announce(kZhaoYun, {Line(1, 1, Group::kDefaultPerLine)});
  Ref<Group> line = page->items.at(0);
  ASSERT_EQ(line->items.size(), static_cast<size_t>(Group::kDefaultPerLine));
  StepFrames(2);
  engine::Transform& root = line->GetTransform();
  // The button and the skills are all measured relative to the line's root, so their boxes can be
  // compared directly.
  const ui::Bounds go = ui::PralMath::CalculateRelativeWidgetBounds(
      &root, line->RefData()->GetEngineElementTransform(Group::GotoButton));
  // A button without width could hardly cover a skill, and the test would pass for the wrong
  // reason.
  ASSERT_GT(go.size().x, 0.0f);
  for (const auto& skill : line->items) {
    const ui::Bounds cell =
        ui::PralMath::CalculateRelativeWidgetBounds(&root, &skill->GetTransform());
    // Two boxes are apart when one ends before the other begins on either axis, and touching edges
    // are allowed: a cell from x 200 to 300 is clear of a button from 300 to 400.
    const bool apart = cell.max().x <= go.min().x || cell.min().x >= go.max().x ||
                       cell.max().y <= go.min().y || cell.min().y >= go.max().y;
    EXPECT_TRUE(apart) << "the Go button covers a skill";
  }
}

}  // namespace
}  // namespace vt::generals
