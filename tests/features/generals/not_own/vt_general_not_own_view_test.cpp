/*
 * Tests the screen for a general the player does not own: its tabs, the rows built from
 * '#'-separated text, and the pages for skills, fetters and finding places. Open puts the record
 * in the general store when asked, opens the packed template and offers the record to the view.
 * Tests then press keys, by tap or by direct call, and look at which elements are active, which
 * rows exist and which find requests were sent.
 */
#include <gtest/gtest.h>

#include "features/generals/finder/find_item_list_view.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "features/generals/not_own/vt_general_find_page_comp.h"
#include "features/generals/not_own/vt_general_not_own_view.h"
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"
#include "features/generals/pages/skill/vt_general_skill_page_comp.h"
#include "protocol/general/source_finder.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using Record = Ptr<VTQ_GeneralResponse>;

// Two of the soul lines have four parts and the third has three, so a soul page built from this
// record must show two rows. The second part is the kind: 1 on the first line and 2 on the second.
Record ToRecruit(int32_t id, int32_t potential) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("Xu Huang");
  general->SetPotential(potential);
  general->SetState(1);
  general->SetGeneralSoulText(
      "1008#1#Iron Will#Defence +5%.\n1012#2#Axe Storm#Strikes twice.\n"
      "1013#Broken line#Left out.");
  general->SetGeneralOfficialText("1011#General of the Right#Attack +120.");
  return general;
}

class VTGeneralNotOwnViewTest : public vt::testing::FeatureTest {
 protected:
  VTGeneralNotOwnViewTest() {
    Install(Scene().Registry());
    SetText(VTGeneralNotOwnView::kSoulTypeText, "Passive");
  }
  ~VTGeneralNotOwnViewTest() override { UninstallScreenServices(); }

  // The store is filled before the view opens, so the view can find the general there from the
  // start. With inStore false the view still gets the record through OfferRecord, but Init is not
  // called for it. The result is null when the opened screen is not this view, so callers assert
  // on it before use.
  Ref<VTGeneralNotOwnView> Open(const Record& general, bool inStore) {
    if (inStore) state::GeneralMgr::Instance()->Init(List<Record>{general});
    auto view = RefCast<VTGeneralNotOwnView>(OpenTemplate(
        VTGeneralNotOwnView::kSceneId, vt::testing::PackedTemplate(VTGeneralNotOwnView::kSceneId)));
    if (view) view->OfferRecord(general);
    StepFrames(2);
    return view;
  }
  bool Shown(VTGeneralNotOwnView& view, int element) {
    return view.RefData()->GetEngineElementSceneObject(element)->ActiveSelf();
  }
};

TEST_F(VTGeneralNotOwnViewTest, LinesOfTheTextPagesNeedTheirNumberOfParts) {
  using Lines = std::vector<VTGeneralNotOwnView::DescData>;
  // Of the four lines only the first and last have four parts. The three-part line and the blank
  // one are dropped without leaving a gap, so the line with icon 8 becomes entry 1.
  Lines soul = ParseDescLines("7#1#Name#Text\n7#Name#Text\n\n8#2#Other#More", 4);
  ASSERT_EQ(soul.size(), 2u);
  EXPECT_EQ(soul[0].TypeText, "1");
  EXPECT_EQ(soul[0].NameText, "Name");
  EXPECT_EQ(soul[0].DescText, "Text");
  EXPECT_EQ(soul[1].IconId, "8");
  // With three parts asked for, the same two lines leave one entry, and its name is "Name". Had
  // the four-part line been cut into three fields, its name would have been "1".
  Lines rank = ParseDescLines("7#1#Name#Text\n7#Name#Text", 3);
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0].NameText, "Name");
  EXPECT_TRUE(ParseDescLines("", 2).empty());
}

TEST_F(VTGeneralNotOwnViewTest, ThePotentialInTheStoreDecidesTheAwakeningAndMedalTabs) {
  struct Case {
    int32_t id;
    int32_t potential;
    bool inStore;
    bool awakening;
    bool medal;
  };
  // Potential 9 in the store opens awakening but not the medal, and 11 opens both. The last case
  // also has 11, but its id was never put in the store, so the potential on the offered record
  // alone must open neither tab.
  for (Case c : {Case{190013, 9, true, true, false}, Case{190014, 11, true, true, true},
                 Case{190015, 11, false, false, false}}) {
    Ref<VTGeneralNotOwnView> view = Open(ToRecruit(c.id, c.potential), c.inStore);
    ASSERT_TRUE(view);
    EXPECT_EQ(Shown(*view, VTGeneralNotOwnView::AwakenTab), c.awakening) << c.potential;
    EXPECT_EQ(Shown(*view, VTGeneralNotOwnView::MedalTab), c.medal) << c.potential;
    // Closes the screen before the next case opens the same scene id, and the steps that follow
    // let the removal finish.
    Screens().Remove(VTGeneralNotOwnView::kSceneId, true, false);
    StepFrames(2);
  }
}

TEST_F(VTGeneralNotOwnViewTest, ASoulPageIsBuiltOnceWithThePassiveTypeOnItsFirstKind) {
  Ref<VTGeneralNotOwnView> view = Open(ToRecruit(190017, 11), true);
  ASSERT_TRUE(view);
  // The tab is pressed twice on purpose: if each press added rows, the count below would be 4, not
  // 2.
  view->_OnFunction(VTGeneralNotOwnView::SoulTab);
  view->_OnFunction(VTGeneralNotOwnView::SoulTab);
  ASSERT_EQ(view->_soulRows.size(), 2u);
  EXPECT_EQ(view->_soulRows[0]->typeText, "Passive");
  // Kind 2 gets no type text; only the row of kind 1 carries "Passive".
  EXPECT_EQ(view->_soulRows[1]->typeText, "");
  EXPECT_EQ(view->_soulRows[1]->nameText, "Axe Storm");
  EXPECT_TRUE(Shown(*view, VTGeneralNotOwnView::FirstPanel + 2));
  EXPECT_FALSE(Shown(*view, VTGeneralNotOwnView::FirstPanel));
}

TEST_F(VTGeneralNotOwnViewTest, AnAwakeningRowStandsOnItsGroundWithItsOwnIconAndText) {
  Record general = ToRecruit(190018, 11);
  // An awakening line has two parts, the icon and the text, and the text may hold spaces and signs
  // such as '+'.
  general->SetGeneralAwakenText("9310#Soldiers +800 once awakened.\n9320#A second skill.");
  Ref<VTGeneralNotOwnView> view = Open(general, true);
  ASSERT_TRUE(view);
  Ref<core::IVTRefData> table = view->RefData();
  auto ground = table->GetEngineElement<ui::UISprite>(VTGeneralNotOwnView::AwakenTemplate);
  ASSERT_TRUE(ground);
  // Read from the template before the tab is pressed, so the rows are compared with the ground as
  // it was before they were built.
  const std::string groundSprite = ground->spriteName();
  view->_OnFunction(VTGeneralNotOwnView::AwakenTab);
  engine::Transform* rows = table->GetEngineElementTransform(VTGeneralNotOwnView::AwakenRows);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->ChildCount(), 2);
  const char* icons[] = {"9310", "9320"};
  const char* texts[] = {"Soldiers +800 once awakened.", "A second skill."};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& row = rows->GetChild(i).Object();
    ASSERT_TRUE(row.GetComponent<ui::UISprite>());
    EXPECT_EQ(row.GetComponent<ui::UISprite>()->spriteName(), groundSprite) << i;
    // The row itself carries the ground's sprite, so the icon is the second sprite found, at index
    // 1. A new sprite placed before the icon in the row would shift this index.
    std::vector<Ref<ui::UISprite>> sprites = row.GetComponentsInChildren<ui::UISprite>(true);
    ASSERT_GE(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->spriteName(), icons[i]) << i;
    Ref<ui::UILabel> label = row.GetComponentInChildren<ui::UILabel>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), texts[i]) << i;
  }
}

TEST_F(VTGeneralNotOwnViewTest, TheFindPageAsksOnceForTheShardsItemAndAnswersReplaceItsPlaces) {
  // The find request carries the general's id less 90000, so this id must ask for item 17. The
  // answers below use the same 17.
  Record general = ToRecruit(90000 + 17, 11);
  Ref<VTGeneralNotOwnView> view = Open(general, true);
  ASSERT_TRUE(view);
  auto page =
      view->RefData()->GetEngineElement<VTGeneralFindPageComp>(VTGeneralNotOwnView::FindPage);
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  auto asked = Requests<messages::VTQ_FindRequest>(messages::RequestId::Find);
  // Opening the view sends no find request of its own; the single one seen here comes with the
  // general handed to the page.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->Id(), 17);

  auto answer = [&](std::initializer_list<int16_t> kinds) {
    auto all = MakePtr<messages::VTQ_FindAllResponse>();
    all->SetId(17);
    auto finds = List<Ptr<messages::VTQ_FindResponse>>::Make();
    for (int16_t kind : kinds) {
      auto source = MakePtr<messages::VTQ_FindResponse>();
      source->SetType(kind);
      source->SetFindName("Place");
      finds.Add(source);
    }
    all->SetFinds(finds);
    Push(messages::ResponseId::FindAll, all);
    StepFrames(2);
  };
  // Counts only rows that exist and are active, so rows kept hidden for later use do not matter to
  // the test.
  auto activeRows = [&] {
    int n = 0;
    for (const auto& row : page->rows) n += row && row->Object().ActiveSelf() ? 1 : 0;
    return n;
  };
  // Four sources with kind 3 given twice must leave three rows, one for each different kind.
  answer({3, 1, 3, 2});
  EXPECT_EQ(activeRows(), 3);
  // The same answer again must still leave three active rows; adding to the old ones would give
  // six.
  answer({3, 1, 3, 2});
  EXPECT_EQ(activeRows(), 3);
}

// The view opens on its skills; the first tab holds the fetters and, chosen at first, the places
// where the shards are found, each page handed the general.
TEST_F(VTGeneralNotOwnViewTest, TheViewOpensOnItsSkillsAndItsFirstTabOnThePlacesBesideTheFetters) {
  Record general = ToRecruit(190018, 11);
  Ref<VTGeneralNotOwnView> view = Open(general, true);
  ASSERT_TRUE(view);
  using V = VTGeneralNotOwnView;
  EXPECT_TRUE(Shown(*view, V::FirstPanel + 1));
  auto skills = view->RefData()->GetEngineElement<VTGeneralSkillPageComp>(V::SkillPageSecond);
  ASSERT_TRUE(skills);
  EXPECT_EQ(skills->General(), general);
  // The places are not asked for while their tab is closed; the request comes only after the tap
  // below.
  EXPECT_TRUE(Requests<messages::VTQ_FindRequest>(messages::RequestId::Find).empty());

  Tap(V::FindTab);
  EXPECT_TRUE(Shown(*view, V::FirstPanel));
  EXPECT_FALSE(Shown(*view, V::FirstPanel + 1));
  EXPECT_TRUE(Shown(*view, V::FindPage));
  EXPECT_FALSE(Shown(*view, V::FetterPage));
  auto asked = Requests<messages::VTQ_FindRequest>(messages::RequestId::Find);
  ASSERT_EQ(asked.size(), 1u);
  // Here the subtraction gives 100018, so the id sent is not cut down to a small number.
  EXPECT_EQ(asked[0]->Id(), 190018 - 90000);

  // Both pages lie within the first tab, so this key swaps them while the tab itself stays chosen.
  Tap(V::FetterKey);
  EXPECT_TRUE(Shown(*view, V::FetterPage));
  EXPECT_FALSE(Shown(*view, V::FindPage));
  auto fetters = view->RefData()->GetEngineElement<VTGeneralFetterPageComp>(V::FetterPage);
  ASSERT_TRUE(fetters);
  EXPECT_EQ(fetters->GeneralId(), 190018);
}

TEST_F(VTGeneralNotOwnViewTest, PageKeysShowTheirPageAndHideItsNeighbours) {
  Ref<VTGeneralNotOwnView> view = Open(ToRecruit(190018, 11), true);
  ASSERT_TRUE(view);
  using V = VTGeneralNotOwnView;
  // Layouts may carry pages the packed template leaves out; bare parts stand in for them.
  for (int id : {int{V::SkillPage}, int{V::FetterPageFirst}, int{V::FindPageFirst},
                 int{V::FetterPage}, int{V::FirstPanel} + 1}) {
    // A part the template does have is kept, so the test works on the real page wherever there is
    // one.
    if (view->RefData()->Exist(id)) continue;
    Ref<engine::SceneObject> part = Scene().CreateObject("page", &view->Object().GetTransform());
    view->RefData()->SetElement(id, engine::Value(part));
  }
  struct Case {
    int key;
    std::vector<int> shown;
    std::vector<int> hidden;
  };
  // All cases run on the same view, so each starts from what the one before it left. FindKey, for
  // instance, must undo the FetterKey before it, which shows that the keys switch both ways.
  for (const Case& c : {
           Case{V::SkillKey, {V::SkillPage}, {V::FetterPageFirst, V::FindPageFirst}},
           Case{V::FetterFirstKey, {V::FetterPageFirst}, {V::SkillPage, V::FindPageFirst}},
           Case{V::FindFirstKey, {V::FindPageFirst}, {V::SkillPage, V::FetterPageFirst}},
           Case{V::FetterKey, {V::FetterPage}, {V::FindPage}},
           Case{V::FindKey, {V::FindPage}, {V::FetterPage}},
           Case{V::SkillTab, {V::FirstPanel + 1}, {V::FirstPanel, V::FirstPanel + 2}},
       }) {
    view->_OnFunction(c.key);
    // The key and the element id are printed on failure, since the loop would not otherwise tell
    // which case went wrong.
    for (int id : c.shown) EXPECT_TRUE(Shown(*view, id)) << c.key << " " << id;
    for (int id : c.hidden) EXPECT_FALSE(Shown(*view, id)) << c.key << " " << id;
  }
}

}  // namespace
}  // namespace vt::generals
