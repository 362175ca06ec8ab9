/*
 * Checks how the godhead bag panel groups artifacts into rows, which ones it keeps and what it
 * puts on screen. Two tests call the panel's static functions on hand-built items and need no
 * scene. The fixture tests hand a bag to the equip bag manager, load the panel under a stage
 * object and step frames before they read its tabs, rows and cells. The filter choices are static
 * members of the panel, so they outlive a single test and have to be cleared by the test that sets
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/fonts/font.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "godhead_fixture.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear {
namespace {

using testing::Artifact;
using Item = GodheadBagPanel::Item;
using Items = List<Item>;

// Must equal the type that Artifact writes into each detail, since choosing the panel's current
// type by this number is what makes the sample artifacts eligible for the list.
constexpr int32_t kGodheadType = 101;

// Starts from Artifact and replaces its level of 40 with the given one. Id lists are strings
// separated by semicolons, such as "1;2". Empty parts or generals leave the field unset, while
// soldiers is written even when empty, so "" gives an artifact that names no arms kind.
Item Godhead(int32_t id, int32_t level, const std::string& soldiers = "1",
             const std::string& parts = "", const std::string& generals = "",
             int8_t identifyState = 1) {
  Item item = Artifact(id, "Artifact " + std::to_string(id), 4, identifyState);
  item->Detail()->SetRequiredLevel(level);
  item->Detail()->SetNeedSoldiersIdList(soldiers);
  if (!parts.empty()) item->Detail()->SetNeedBodyParts(parts);
  if (!generals.empty()) item->Detail()->SetNeedGeneralIds(generals);
  return item;
}

// Ids count up from 1000 and levels from 0, so no two records are alike.
std::vector<Item> Many(int count) {
  std::vector<Item> items;
  items.reserve(count);
  for (int i = 0; i < count; ++i) items.push_back(Godhead(1000 + i, i));
  return items;
}

class GodheadBagPanelTest : public testing::GodheadTest {
 protected:
  // This runs before the base destructor, so the panel is destroyed while the godhead cases and
  // packed components are still installed. The check covers tests that never loaded a panel.
  ~GodheadBagPanelTest() override {
    if (panel) Scene().DestroyImmediate(Ref<engine::SceneObject>(&panel->Object()));
  }
  void Load(const Items& bag) {
    // The store answers the list query once started, as on entering the game.
    state::EquipBagManager::Instance()->Start();
    state::EquipBagManager::Instance()->Init(bag);
    Ref<engine::SceneObject> root = Scene().CreateObject("stage");
    // The panel arrives through the callback, so the member stays empty until the load has
    // finished. Tests assert it before use, which turns a failed load into a plain test failure.
    app::LoadUnder<GodheadBagPanel>(
        GodheadBagPanel::kComponentId, root->GetTransform(),
        Unbound<void(Ref<GodheadBagPanel>)>([this](Ref<GodheadBagPanel> p) { panel = p; }));
    StepFrames(2);
  }
  Ref<GodheadBagPanel> panel;
};

TEST(GodheadBagRowsTest, RowsHoldFiveEachAndTheListNeverShowsFewerThanEight) {
  struct Case {
    int items;
    std::vector<int> rows;  // records per row, filler rows as 0
  };
  // With five to a row, 11 items give rows of 5, 5 and 1, and five fillers bring the list to
  // eight. 40 items fill eight rows exactly, so no filler is added, and an empty bag gives eight
  // fillers.
  for (const Case& c : {Case{5, {5, 0, 0, 0, 0, 0, 0, 0}}, Case{11, {5, 5, 1, 0, 0, 0, 0, 0}},
                        Case{40, {5, 5, 5, 5, 5, 5, 5, 5}}, Case{0, {0, 0, 0, 0, 0, 0, 0, 0}}}) {
    auto rows = GodheadBagPanel::Rows(Many(c.items), 5);
    std::vector<int> sizes;
    sizes.reserve(rows.Count());
    for (int i = 0; i < rows.Count(); ++i) {
      // A filler row has no record list at all, so the list is tested before its count is read.
      sizes.push_back(rows[i]->WuQiBagResponses ? rows[i]->WuQiBagResponses.Count() : 0);
    }
    EXPECT_EQ(sizes, c.rows) << c.items;
  }
}

// The identification filter keeps every state when the tab names none; the body-part and
// general filters act on the equip tab only, and an artifact for any general stays for each.
TEST(GodheadBagFilterTest, PartAndGeneralFiltersActOnTheEquipTabOnly) {
  // Artifacts 1 and 4 name no general, 2 names two of them and 3 names a different one. Artifact 3
  // fits both parts, and 4 is the only one not identified.
  Items items({Godhead(1, 10, "1", "1", ""), Godhead(2, 10, "1", "2", "190001;190002"),
               Godhead(3, 10, "1", "1;2", "190009"), Godhead(4, 10, "1", "1", "", 0)});
  auto ids = [](const std::vector<Item>& kept) {
    std::vector<int32_t> out;
    out.reserve(kept.size());
    for (const Item& item : kept) out.push_back(item->Instance_id());
    return out;
  };
  GodheadBagPanel::filtrateList.clear();
  GodheadBagPanel::currentPart = 1;
  GodheadBagPanel::currentGeneral = 190001;
  // Off the equip tab the part and general set above have no effect, so the four artifacts stay,
  // in their given order.
  GodheadBagPanel::isOnEquipPanel = false;
  EXPECT_EQ(ids(GodheadBagPanel::Filter(items)), (std::vector<int32_t>{1, 2, 3, 4}));
  GodheadBagPanel::isOnEquipPanel = true;
  // Part 1 drops artifact 2. Artifact 3 fits the part but is bound to general 190009, so it goes
  // too.
  EXPECT_EQ(ids(GodheadBagPanel::Filter(items)), (std::vector<int32_t>{1, 4}));
  GodheadBagPanel::currentPart = 2;
  // Now 1 and 4 fail on the part, 3 still fails on the general, and 2 passes because 190001 is in
  // its list.
  EXPECT_EQ(ids(GodheadBagPanel::Filter(items)), (std::vector<int32_t>{2}));
  GodheadBagPanel::isOnEquipPanel = false;
  // Only identify state 0 is let through, which leaves artifact 4. Its part is 1 while the current
  // part is still 2, so this also shows that the part is ignored off the equip tab.
  GodheadBagPanel::filtrateList = {0};
  EXPECT_EQ(ids(GodheadBagPanel::Filter(items)), (std::vector<int32_t>{4}));
  // These members are static, so values left here would filter the lists of tests that run later
  // in the same process.
  GodheadBagPanel::filtrateList.clear();
  GodheadBagPanel::currentPart.reset();
  GodheadBagPanel::currentGeneral.reset();
}

// Every arms kind's name reads whole inside its tab, the longest too, at one size for all.
TEST_F(GodheadBagPanelTest, EachArmsTabsNameFitsItsTabAtOneSize) {
  SetStringDict(
      GodheadBagPanel::kMenuDict,
      Map<int32_t, protocol::String>(
          {{1, "Footmen"}, {2, "Spearmen"}, {3, "Cavalry"}, {4, "Archers"}, {5, "Crossbowmen"}}));
  Load(Items({Godhead(1, 10)}));
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->menuItems.size(), 5u);
  auto fonts = engine::FontLibrary::Create(nullptr);
  std::vector<int> sizes;
  for (const Ref<ui::EmptyItem>& tab : panel->menuItems) {
    ASSERT_TRUE(tab);
    Ref<ui::UILabel> label = tab->Object().GetComponentInChildren<ui::UILabel>();
    Ref<ui::UIWidget> frame = tab->Object().GetComponent<ui::UIWidget>();
    ASSERT_TRUE(label && frame);
    label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    // A label that printed nothing would have zero width and pass the rim checks below without
    // proving anything.
    ASSERT_GT(label->printedSize().x, 0) << label->text();
    sizes.push_back(label->finalFontSize());
    // The printed text stays clear of the tab's rims, a few points in from each side.
    const float half = label->printedSize().x / 2;
    // The bounds give only the label's centre within the tab. The half width comes from the
    // printed size instead, because the label's box can be wider than its text. In a tab 100 wide,
    // the text may reach at most 44 to either side of the middle.
    const ui::Bounds text =
        ui::PralMath::CalculateRelativeWidgetBounds(&frame->GetTransform(), &label->GetTransform());
    const float middle = (text.min().x + text.max().x) / 2;
    EXPECT_LE(middle + half, frame->width() / 2.0f - 6) << label->text();
    EXPECT_GE(middle - half, -frame->width() / 2.0f + 6) << label->text();
  }
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), 5) << sizes.back();
}

TEST_F(GodheadBagPanelTest, ListsTheKeysArtifactsHighestFirstAndATapReachesTheTab) {
  SetStringDict(GodheadBagPanel::kMenuDict,
                Map<int32_t, protocol::String>({{1, "Cavalry"}, {2, "Archers"}}));
  SetText(ui::components::kLevelText, "Lv.{0}");
  // Artifacts 1 and 2 serve arms kind 1, artifact 3 serves kind 2, and 4 names none.
  Load(Items({Godhead(1, 10), Godhead(2, 30), Godhead(3, 20, "2"), Godhead(4, 5, "")}));
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->menuItems.size(), 2u);
  // Type and key are static choices, and the frames that follow let the loaded panel rebuild its
  // rows from them.
  GodheadBagPanel::SetCurrentType(kGodheadType);
  GodheadBagPanel::SetCurrentKey(1);
  StepFrames(3);
  ASSERT_EQ(panel->cellLine.Count(), GodheadBagPanel::kLeastRows);
  std::vector<int32_t> first;
  for (const Item& item : panel->cellLine[0]->WuQiBagResponses.Items()) {
    first.push_back(item->Instance_id());
  }
  // Level 30 comes before level 10. Artifact 3 belongs to the other key, and 4 is absent because
  // it names no arms kind.
  EXPECT_EQ(first, (std::vector<int32_t>{2, 1}));

  std::vector<Ref<ui::ItemCellView>> cells = GodheadBagPanel::GetItemCellViews();
  ASSERT_EQ(cells.size(), 2u);
  // The figure in a cell's corner says it is the artifact's level.
  const std::string* level =
      ui::VTRefDataExtension::GetText(*cells[0]->RefData(), ui::ItemCellView::LevelLabel);
  ASSERT_TRUE(level);
  EXPECT_EQ(*level, "Lv.30");
  Ref<ui::ItemCellView> tapped;
  Ref<GodheadBagItem> row;
  // The event carries the tapped cell first and the row that holds it second. The row is kept so
  // that its selection can be tried directly below.
  app::GameEventManager::Instance()->Register(
      GodheadBagPanel::kCellTappedEvent, Bind(&hintLog, [&](const Ptr<app::InputEventParam>& p) {
        tapped = p->GetParam<Ref<ui::ItemCellView>>(0);
        row = p->GetParam<Ref<GodheadBagItem>>(1);
        return Ptr<app::OutEventParam>();
      }));
  // The second cell belongs to artifact 1, the lower of the two listed.
  cells[1]->OnFunction();
  ASSERT_TRUE(tapped && row);
  EXPECT_EQ(tapped->GetResponse<messages::VTQ_WuQiBagResponse>()->Instance_id(), 1);
  // SelectItem reports whether the row holds the given id. This row holds 2 and 1, so asking for 3
  // returns false.
  EXPECT_TRUE(row->SelectItem(1, true));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*row->RefData(), 102, true));
  EXPECT_FALSE(row->SelectItem(3, true));

  // On the recycle tab every artifact of the type is listed, whatever key is stored.
  SetI32(GodheadBagPanel::kRecycleMapping, 7);
  GodheadBagPanel::SetFiltrateType(7);
  GodheadBagPanel::RefreshDisplay();
  StepFrames(3);
  int listed = 0;
  for (int i = 0; i < panel->cellLine.Count(); ++i) {
    // Filler rows have no list and are passed over.
    if (panel->cellLine[i]->WuQiBagResponses)
      listed += panel->cellLine[i]->WuQiBagResponses.Count();
  }
  EXPECT_EQ(listed, 4);
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(*panel->RefData(), GodheadBagPanel::Menu, true));
}

}  // namespace
}  // namespace vt::gear
