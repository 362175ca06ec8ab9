// The read-only child window as another player's card opens it: its pages and the names of
// another player's children.
#include <gtest/gtest.h>

#include <string>

#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_detail_info_view.h"
#include "features/family/family_install.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::family {
namespace {

using messages::VTQ_GeneralResponse;

// Icon and type are the same for every skill made here, and the description grows out of the name,
// so a test can tell rows apart only by id or name. An id of 0 with an empty name serves as an
// open slot.
Ptr<messages::VTQ_GeneralSkillResponse> Skill(int32_t id, const std::string& name) {
  auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
  skill->SetSkill_id(id);
  skill->SetSkill_name(name);
  skill->SetSkill_icon(151);
  skill->SetSkill_type(1);
  skill->SetDesc(name + " strikes first.");
  return skill;
}

class ChildDetailInfoViewTest : public vt::testing::FeatureTest {
 protected:
  // The member components is declared at the end of the class but is already built when this body
  // runs, because default member initialisers come first. The registrations have to precede Open,
  // which builds the view from its packed template.
  ChildDetailInfoViewTest() {
    InstallChildren(Scene().Registry());
    generals::GeneralNotOwnDescItem::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(ChildDetailInfoView::kSoulTypeText, "Soul");
  }
  // Uninstall runs in the destructor's body, so the components object it was installed with is
  // still alive; members are released only afterwards.
  ~ChildDetailInfoViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The view gets its child through Init, after the template is open and two frames have passed;
  // the second pair of frames lets the page that Init opens settle before a test reads it. A
  // second call in one test returns the screen then on top, so an earlier reference has to be
  // replaced by the result.
  Ref<ChildDetailInfoView> Open(const Ptr<VTQ_GeneralResponse>& child) {
    OpenTemplate(ChildDetailInfoView::kSceneId,
                 vt::testing::PackedTemplate(ChildDetailInfoView::kSceneId),
                 Row(ChildDetailInfoView::kSceneId, {}));
    StepFrames(2);
    auto view = RefCast<ChildDetailInfoView>(TopScreen());
    view->Init(child);
    StepFrames(2);
    return view;
  }
  // Takes the tab's own element number, not the page's; the page sits PageOffset higher. The
  // frames after the tap come before any reading of the rows.
  void Choose(int tab) {
    Tap(tab);
    StepFrames(2);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The name is given in the label's colour markup. Comparing the text alone would prove little,
// since a label that interprets markup still holds the raw string; the supportEncoding check is
// what shows that the brackets appear as typed.
TEST_F(ChildDetailInfoViewTest, AnotherPlayersChildsNameShowsAsTyped) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(700);
  child->SetGeneralType(1);
  child->SetName("[FF0000]Mine[-]");
  child->SetGeneral_fighting_capacity_long(52000);
  auto view = Open(child);
  // Element 1 of the view's table is itself a table, and HeadName and HeadPower are looked up in
  // that inner one.
  Ref<core::IVTRefData> head = view->RefData()->GetEngineElement<core::IVTRefData>(1);
  auto name = head->GetEngineElement<ui::UILabel>(ChildDetailInfoView::HeadName);
  EXPECT_EQ(name->text(), "[FF0000]Mine[-]");
  EXPECT_FALSE(name->supportEncoding());
  // The power reads as the game writes power everywhere.
  EXPECT_EQ(head->GetEngineElement<ui::UILabel>(ChildDetailInfoView::HeadPower)->text(), "52000");
}

// The bonus page draws the child's category by the sprite the category table names for it.
TEST_F(ChildDetailInfoViewTest, TheBonusPageDrawsTheChildsCategory) {
  constexpr int32_t kFootmen = 1;
  constexpr int32_t kFootmenSprite = 9210;
  // The table gives a number, and the sprite's name is that number in decimal: category 1 leads to
  // 9210 and so to the sprite "9210". It is filled before Open, because the page is drawn while
  // the view opens.
  SetI32Dict(ChildCultivatePanel::kCategorySprites, {{kFootmen, kFootmenSprite}});
  // The atlas of the category pictures, holding the footmen's.
  auto categories = MakePtr<ui::PralAtlas>();
  ui::UISpriteData footmen;
  footmen.name = std::to_string(kFootmenSprite);
  footmen.SetRect(0, 0, 8, 8);
  categories->mSprites.push_back(footmen);
  // The sprite was pushed straight into mSprites, so the atlas has to be told that its list
  // changed before a sprite is looked up by name.
  categories->MarkSpriteListAsChanged();
  ui::UIAssetLibrary::SetAtlas("generals_swap", categories);
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(700);
  child->SetGeneralType(1);
  child->SetCategory_id(kFootmen);
  auto view = Open(child);
  // A tab's page is found at the tab's number plus PageOffset; both enumerators are cast to int so
  // that the sum is a plain element number.
  Ref<core::IVTRefData> page = view->RefData()->GetEngineElement<core::IVTRefData>(
      static_cast<int>(ChildDetailInfoView::BasicTab) +
      static_cast<int>(ChildDetailInfoView::PageOffset));
  ASSERT_TRUE(page);
  Ref<ui::UISprite> sprite =
      page->GetEngineElement<ui::UISprite>(ChildDetailInfoView::PageCategorySprite);
  ASSERT_TRUE(sprite);
  // The three checks build on each other: the right name, the very atlas registered above, and a
  // name that resolves to an entry inside that atlas.
  EXPECT_EQ(sprite->spriteName(), std::to_string(kFootmenSprite));
  EXPECT_EQ(sprite->atlas(), categories.Get()) << "a sprite without an atlas draws nothing";
  EXPECT_TRUE(sprite->GetAtlasSprite());
}

// No tap is made here, so whatever state the tab is in comes from opening the view. A held button,
// a lit toggle and an active page together show that the first page went through the button's own
// path; activating the page directly would leave the trigger enabled.
TEST_F(ChildDetailInfoViewTest, TheFirstPageOpensThroughItsTabsOwnButton) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(700);
  child->SetGeneralType(1);
  auto view = Open(child);
  Ref<ui::VTUIEventTrigger> tab =
      view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(ChildDetailInfoView::BasicTab);
  ASSERT_TRUE(tab);
  // A pressed button holds itself against a second tap for a few frames, as after a tap.
  EXPECT_FALSE(tab->mEnable);
  Ref<ui::UIToggle> lit = tab->Object().GetComponent<ui::UIToggle>();
  ASSERT_TRUE(lit);
  EXPECT_TRUE(lit->value());
  EXPECT_TRUE(
      view->RefData()
          ->GetEngineElement<core::IVTRefData>(static_cast<int>(ChildDetailInfoView::BasicTab) +
                                               static_cast<int>(ChildDetailInfoView::PageOffset))
          ->Object()
          .ActiveSelf());
}

// Three skills give two ability rows, because the innate one at the head of the list is left out.
// Of the two soul lines, the first splits at # into four parts and its third part becomes the
// name; the second has no # and gives no row. The type text comes from the constant set in the
// fixture, not from the line.
TEST_F(ChildDetailInfoViewTest, PagesBuildTheirRowsOnceFromSkillsAndSoulLines) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(700);
  child->SetGeneralType(1);
  child->SetName("Liu An");
  child->SetListResponse({Skill(1, "Innate"), Skill(2, "Swift Step"), Skill(3, "War Cry")});
  child->SetGeneralSoulText("155#1#Tiger soul#Attack rises\nno separators here");
  auto view = Open(child);
  Choose(ChildDetailInfoView::AbilityTab);
  // ASSERT rather than EXPECT, because the next lines index into the rows and must not run on an
  // empty list.
  ASSERT_EQ(view->_abilityRows.size(), 2u);
  Ref<generals::GeneralNotOwnDescItem> first = view->_abilityRows[0];
  EXPECT_EQ(first->nameText, "Swift Step");
  Choose(ChildDetailInfoView::SoulTab);
  ASSERT_EQ(view->_soulRows.size(), 1u);
  EXPECT_EQ(view->_soulRows[0]->typeText, "Soul");
  EXPECT_EQ(view->_soulRows[0]->nameText, "Tiger soul");
  // Back to the abilities: the rows built the first time stay, not a second set.
  Choose(ChildDetailInfoView::AbilityTab);
  EXPECT_EQ(view->_abilityRows.size(), 2u);
  // Equal counts would also result from clearing and rebuilding the rows; comparing the reference
  // shows that the same row object was kept.
  EXPECT_EQ(view->_abilityRows[0], first);
}

// Every skill after the innate one is a row of the ability page, an open slot (id 0) too; a child
// with the innate skill alone has an empty page, and no bonuses leave the basic page without rows.
TEST_F(ChildDetailInfoViewTest, EverySkillAfterTheFirstIsARowAndFewerLeaveThePageEmpty) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(700);
  child->SetGeneralType(1);
  child->SetName("Liu An");
  child->SetListResponse({Skill(1, "Innate")});
  auto view = Open(child);
  EXPECT_TRUE(view->labelItems.empty());
  Choose(ChildDetailInfoView::AbilityTab);
  EXPECT_TRUE(view->_abilityRows.empty());

  // The second child opens a new view instead of going into the first, so its rows cannot be left
  // over from the empty page.
  auto full = MakePtr<VTQ_GeneralResponse>();
  full->SetGeneral_id(701);
  full->SetGeneralType(1);
  // The open slot stands between two named skills, so the checks below also show that it keeps its
  // place: row 0 is empty and row 1 is Swift Step.
  full->SetListResponse({Skill(1, "Innate"), Skill(0, ""), Skill(2, "Swift Step")});
  view = Open(full);
  Choose(ChildDetailInfoView::AbilityTab);
  ASSERT_EQ(view->_abilityRows.size(), 2u);
  EXPECT_EQ(view->_abilityRows[0]->nameText, "");
  EXPECT_EQ(view->_abilityRows[1]->nameText, "Swift Step");
}

// SoulEntries is static and is called without opening a view. Three parts are too few, and five
// are dropped whole rather than cut to four. In the last case two lines of four parts each give
// two entries, and the line break at the end adds no third.
TEST_F(ChildDetailInfoViewTest, SoulLinesOfOtherThanFourPartsAreSkipped) {
  struct Case {
    std::string text;
    size_t rows;
  };
  for (const Case& c : std::vector<Case>{
           {"", 0}, {"1#2#3#4", 1}, {"1#2#3", 0}, {"1#2#3#4#5", 0}, {"1#0#a#b\n2#1#c#d\n", 2}}) {
    EXPECT_EQ(ChildDetailInfoView::SoulEntries(c.text).size(), c.rows) << c.text;
  }
}

}  // namespace
}  // namespace vt::family
