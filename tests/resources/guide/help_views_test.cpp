/*
 * Drives the help screen and the assistant screen through constants held in memory and checks what
 * they show. A test puts its constants first, then opens a screen, either built by hand from the
 * view's element ids or from the packed template, and reads texts, active flags and toggles back
 * through the screen's element table. The last test needs no screen: it calls the parser of the
 * assistant's content strings directly.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/support/app_test.h"
#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/const_dict.h"
#include "resources/guide/assistant_view.h"
#include "resources/guide/guide_install.h"
#include "resources/guide/help_viewer.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::resources::testing {
namespace {

class HelpViewsTest : public vt::testing::ScreenTest {
 protected:
  // The in-memory tables are registered as the data loader, so what a test puts there is what the
  // views find.
  HelpViewsTest() {
    tables = MakePtr<vt::testing::MemoryTables>();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    GuideInstall::Install();
  }
  void PutConstants(const data::ConstStringDict& constants) {
    tables->Put("ConstStringDict", constants);
    // A constant dictionary made earlier would still answer from the old table, so it is reset
    // after the new one is in place. HasInstance keeps this from creating one just to reset it.
    if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
  }
  bool Shown(int id) {
    Ref<engine::SceneObject> object = TopScreen()->RefData()->GetEngineElementSceneObject(id);
    // An element that is missing counts as not shown. ActiveSelf reads the object's own flag
    // alone, so a hidden parent does not make this false.
    return object && object->ActiveSelf();
  }

  Ptr<vt::testing::MemoryTables> tables;
};

void BuildHelp(vt::testing::ScreenBuilder& b) {
  b.Label(HelpViewer::TextLabel);
  b.Button(HelpViewer::QuestionButton, HelpViewer::QuestionKey, {0, -200});
}

TEST_F(HelpViewsTest, AScreensHelpShowsItsTextAndTheButtonOnlyWhenAsked) {
  OpenScreen<HelpViewer>(HelpViewer::kScene, BuildHelp);
  auto help = ui::Service<ui::IHelpService>();
  ASSERT_TRUE(help);
  // Both openings use the same screen, so the second also proves that the button comes back after
  // it was hidden.
  help->OpenView("The forge turns ore into weapons.", false, "Forge");
  EXPECT_EQ(TextOf(HelpViewer::TextLabel), "The forge turns ore into weapons.");
  EXPECT_FALSE(Shown(HelpViewer::QuestionButton));
  help->OpenView("Ask us anything.", true, "");
  EXPECT_TRUE(Shown(HelpViewer::QuestionButton));
}

// The assistant with its pre-placed content items and the templates of its lists.
void BuildAssistant(vt::testing::ScreenBuilder& b) {
  Ref<engine::SceneObject> categories = b.Node(AssistantView::CategoryList);
  Ref<engine::SceneObject> topics = b.Node(AssistantView::TopicList);
  Ref<engine::SceneObject> contents = b.Node(AssistantView::ContentList);
  // Each item carries its own element table, which lets every item use the same ItemText and
  // ItemImage ids. A text is therefore found in two steps: the item by its id in the screen's
  // table, then the text in the item's table.
  auto item = [&](int id, engine::SceneObject* parent) {
    Ref<engine::SceneObject> node = b.Node(id, parent);
    node->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder inner(node->Scene(), *node, vt::testing::ScreenTest::kUILayer);
    inner.Label(AssistantView::ItemText);
    inner.Node(AssistantView::ItemImage);
    return node;
  };
  // The same two-level layout for the entries that can be pressed: the trigger's object gets a
  // table of its own with the text in it.
  auto button = [&](int id, engine::SceneObject* parent) {
    Ref<ui::VTUIEventTrigger> trigger = b.Button(id, 0, {0, 0}, {160, 60}, parent);
    trigger->Object().AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder inner(trigger->Object().Scene(), trigger->Object(),
                                     vt::testing::ScreenTest::kUILayer);
    inner.Label(AssistantView::ItemText);
  };
  button(AssistantView::CategoryTemplate, categories.Get());
  button(AssistantView::TopicTemplate, topics.Get());
  item(AssistantView::ContentTemplate, contents.Get());
  // The range includes LastContentItem. These items are placed in advance, and the view fills or
  // hides them.
  for (int id = AssistantView::FirstContentItem; id <= AssistantView::LastContentItem; ++id) {
    item(id, contents.Get());
  }
}

TEST_F(HelpViewsTest, TheAssistantSortsItsCategoriesAndShowsTheFirstTopicEntryByEntry) {
  data::ConstStringDict constants;
  constants.SetVersion("1");
  auto dicts = Map<int32_t, Map<int32_t, protocol::String>>::Make();
  // The keys are given out of order, 3, 1, 2, so that choosing category 1 proves sorting and not
  // just taking the first entry.
  dicts.Set(AssistantView::BTN_CONFIG_ID, {{3, "Battles"}, {1, "Generals"}, {2, "Cities"}});
  // Contents are stored per category, at SUB_BTN_CONFIG_ID plus the category key, and inside that
  // by topic position. Here category 1, topic 0 holds two entries, parted by the equals sign, each
  // a picture number and a text parted by the bar.
  dicts.Set(AssistantView::SUB_BTN_CONFIG_ID + 1,
            {{0, "11|Recruit generals in taverns.=12|Raise them with experience."}});
  constants.SetStrDDicts(dicts);
  auto lists = Map<int32_t, List<protocol::String>>::Make();
  // Topic names sit at BTN_CONFIG_ID plus the category key, so this list names the single topic of
  // category 1.
  lists.Set(AssistantView::BTN_CONFIG_ID + 1, List<protocol::String>{"Recruiting"});
  constants.SetStrLDicts(lists);
  PutConstants(constants);

  Ref<AssistantView> view = OpenScreen<AssistantView>(AssistantView::kScene, BuildAssistant);
  EXPECT_EQ(view->SelectedCategory(), 1) << "the smallest key is first and chosen";
  Ref<core::IVTRefData> table = view->RefData();
  auto text = [&](int itemId) {
    auto item = table->GetEngineElement<ui::VTRefData>(itemId);
    const std::string* shown = ui::VTRefDataExtension::GetText(*item, AssistantView::ItemText);
    return shown ? *shown : std::string();
  };
  EXPECT_EQ(text(AssistantView::FirstContentItem), "Recruit generals in taverns.");
  EXPECT_EQ(text(AssistantView::FirstContentItem + 1), "Raise them with experience.");
  // The topic has two entries, which fill the first two items; the third is the first that must be
  // hidden.
  Ref<engine::SceneObject> third =
      table->GetEngineElementSceneObject(AssistantView::FirstContentItem + 2);
  EXPECT_FALSE(third->ActiveSelf()) << "items beyond the entries hide";
}

// The shipped assistant shows which category and which topic it is showing: the first of each at
// first, then the one pressed.
TEST_F(HelpViewsTest, TheShippedAssistantShowsItsChosenCategoryAndTopicAsChosen) {
  data::ConstStringDict constants;
  constants.SetVersion("1");
  auto dicts = Map<int32_t, Map<int32_t, protocol::String>>::Make();
  dicts.Set(AssistantView::BTN_CONFIG_ID, {{1, "First steps"}, {2, "The city"}});
  // The keys 0 and 1 match the places of Quests and Rewards in the name list below. Category 2 has
  // one topic, so switching to it changes the number of tabs as well as the choice.
  dicts.Set(AssistantView::SUB_BTN_CONFIG_ID + 1, {{0, "0|Open Quests."}, {1, "0|Claim them."}});
  dicts.Set(AssistantView::SUB_BTN_CONFIG_ID + 2, {{0, "0|Collect the output."}});
  constants.SetStrDDicts(dicts);
  auto lists = Map<int32_t, List<protocol::String>>::Make();
  lists.Set(AssistantView::BTN_CONFIG_ID + 1, List<protocol::String>{"Quests", "Rewards"});
  lists.Set(AssistantView::BTN_CONFIG_ID + 2, List<protocol::String>{"Output"});
  constants.SetStrLDicts(lists);
  PutConstants(constants);
  // The component types have to be in the scene's registry before the packed template that uses
  // them is opened.
  GuideInstall::InstallComponents(Scene().Registry());

  Ref<ui::VTSceneViewerCore> screen =
      OpenTemplate(AssistantView::kScene, vt::testing::PackedTemplate(AssistantView::kScene));
  ASSERT_TRUE(screen);
  Ref<core::IVTRefData> table = screen->RefData();
  // The shown tabs of a list, in order, and whether each is checked.
  auto tabs = [&](int list) {
    std::vector<Ref<ui::UIToggle>> shown;
    engine::Transform* parent = table->GetEngineElementTransform(list);
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
      engine::SceneObject& child = parent->GetChild(i).Object();
      Ref<ui::UIToggle> toggle = child.GetComponent<ui::UIToggle>();
      if (child.ActiveSelf() && toggle) shown.push_back(toggle);
    }
    return shown;
  };
  auto checked = [](const std::vector<Ref<ui::UIToggle>>& list) {
    std::vector<bool> on;
    on.reserve(list.size());
    for (const Ref<ui::UIToggle>& t : list) on.push_back(t->value());
    return on;
  };
  // A fatal check, because the taps below index the second tab.
  ASSERT_EQ(tabs(AssistantView::CategoryList).size(), 2u);
  EXPECT_EQ(checked(tabs(AssistantView::CategoryList)), (std::vector<bool>{true, false}));
  EXPECT_EQ(checked(tabs(AssistantView::TopicList)), (std::vector<bool>{true, false}));

  // The tabs are collected anew for each tap and each check, since a choice can change which of
  // them are shown.
  TapObject(tabs(AssistantView::TopicList)[1]->Object());
  EXPECT_EQ(checked(tabs(AssistantView::TopicList)), (std::vector<bool>{false, true}));
  TapObject(tabs(AssistantView::CategoryList)[1]->Object());
  EXPECT_EQ(checked(tabs(AssistantView::CategoryList)), (std::vector<bool>{false, true}));
  // Category 2 has only Output, so the result is one checked tab: the earlier choice of the second
  // topic is not carried over.
  EXPECT_EQ(checked(tabs(AssistantView::TopicList)), (std::vector<bool>{true}))
      << "a new category's first topic is the one shown";
}

TEST(AssistantContent, EntriesSplitIntoPictureAndTextAndMalformedOnesKeepTheirText) {
  using Entries = std::vector<std::pair<int32_t, std::string>>;
  // The equals sign parts the entries and the bar parts the picture number from the text, which
  // gives 11 with first and 12 with second.
  EXPECT_EQ(AssistantView::ParseContent("11|first=12|second"),
            (Entries{{11, "first"}, {12, "second"}}));
  EXPECT_EQ(AssistantView::ParseContent("no picture"), (Entries{{0, "no picture"}}));
  // The x is not a number, so the picture becomes 0 while the text is kept. The closing equals
  // sign starts one more entry, which is empty and has picture 0.
  EXPECT_EQ(AssistantView::ParseContent("x|text="), (Entries{{0, "text"}, {0, ""}}));
}

}  // namespace
}  // namespace vt::resources::testing
