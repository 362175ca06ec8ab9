#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "features/main/more_functions_view.h"
#include "features/main/packed_hud.h"
#include "protocol/session/function_notice.h"
#include "resources/guide/guide_install.h"
#include "resources/guide/guide_manager.h"
#include "state/function_manager.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_flow_layout.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

// The Others screen: the functions of its menu type from the table and the server, in the fold-out
// rows' order, each shown once its function is open and run by a tap; the HUD makes no button
// for them.
namespace vt::main {
namespace {

using FunctionRow = Ptr<data::FunctionItem>;
constexpr int8_t kOthers = MoreFunctionsView::kMoreMenu;
constexpr int8_t kLocked = -100;

FunctionRow Entry(int32_t id, int8_t type, const std::string& name, int32_t priority) {
  auto row = MakePtr<data::FunctionItem>();
  row->SetId(id);
  row->SetType(type);
  row->SetFuncName(name);
  row->SetPriority(priority);
  row->SetGuid(id);
  row->SetDesc("About " + name);
  return row;
}

Ptr<messages::OprationNotifyListResponse> Notice(int32_t id, int8_t type, std::string name,
                                                 int32_t priority) {
  auto single = MakePtr<messages::OprationNotifyResponse>();
  single->SetId(id);
  single->SetType(type);
  single->SetFuncName(std::move(name));
  single->SetPriority(priority);
  single->SetGuid(id);
  auto push = MakePtr<messages::OprationNotifyListResponse>();
  push->SetRespType(1);
  push->SetOprationNotifyResponse(single);
  return push;
}

class MoreFunctionsViewTest : public testing::PackedHudTest {
 protected:
  MoreFunctionsViewTest() {
    auto camp = Entry(31, kOthers, "Campaign", 2);
    camp->SetCmd(R"({"Items":[{"Sid":60055}]})");
    data::FunctionItemList table;
    table.SetItems(Map<int32_t, FunctionRow>{{31, camp},
                                             {32, Entry(32, kOthers, "Harem", 2)},
                                             {33, Entry(33, kOthers, "Locked", 1)},
                                             {34, Entry(34, kOthers, "Renamed", 3)},
                                             {35, Entry(35, 25, "Mail", 1)}});
    tables->Put("FunctionItemList", table);
    resources::GuideInstall::Install();
    resources::GuideManager::Instance()->updateFunctionState(33, kLocked);
  }

  Ref<MoreFunctionsView> Open() {
    return RefCast<MoreFunctionsView>(OpenTemplate(
        MoreFunctionsView::kSceneId, vt::testing::PackedTemplate(MoreFunctionsView::kSceneId)));
  }
  // Whether the view's scroll bar is in sight.
  static bool BarShown(MoreFunctionsView& screen) {
    float alpha = 0;
    for (const Ref<ui::UIScrollBar>& bar :
         screen.Object().GetComponentsInChildren<ui::UIScrollBar>()) {
      for (const Ref<ui::UIWidget>& drawn : bar->Object().GetComponentsInChildren<ui::UIWidget>()) {
        if (drawn->Object().ActiveInHierarchy()) alpha = std::max(alpha, drawn->alpha());
      }
    }
    return alpha > 0.5f;
  }
  static std::string NameOf(const Ref<VTMenuItem>& button) {
    return button->RefData()->GetEngineElement<ui::UILabel>(2)->text();
  }
};

TEST_F(MoreFunctionsViewTest, ListsTheTablesAndTheServersEntriesInOrderEachShownOnceOpen) {
  // The server renames one of the table's entries and adds one of its own.
  state::FunctionManager::Instance()->Update(Notice(34, kOthers, "Fishing pond", 3));
  state::FunctionManager::Instance()->Update(Notice(36, kOthers, "Tournament", 0));
  Ref<MoreFunctionsView> screen = Open();
  ASSERT_TRUE(screen);
  Step();
  std::vector<std::string> names;
  std::vector<bool> shown;
  for (const Ref<VTMenuItem>& button : screen->Buttons()) {
    ASSERT_TRUE(button);
    names.push_back(NameOf(button));
    shown.push_back(button->Object().ActiveInHierarchy());
  }
  // By priority, ties by the higher id; the fold-out rows' Mail is not among them.
  EXPECT_EQ(names, (std::vector<std::string>{"Tournament", "Locked", "Harem", "Campaign",
                                             "Fishing pond"}));
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true, true}));
  EXPECT_EQ(screen->Buttons()[2]
                ->RefData()
                ->GetEngineElement<ui::UILabel>(MoreFunctionsView::DescriptionLabel)
                ->text(),
            "About Harem");
  EXPECT_FALSE(
      screen->RefData()->GetEngineElementSceneObject(MoreFunctionsView::EmptyLabel)->ActiveSelf());
  EXPECT_FALSE(BarShown(*screen)) << "two rows fit the view";

  // Opening the locked one shows it; a tap runs the entry.
  resources::GuideManager::Instance()->updateFunctionState(33, 0);
  StepFrames(2);
  EXPECT_TRUE(screen->Buttons()[1]->Object().ActiveInHierarchy());
  StepFrames(3);
  TapObject(screen->Buttons()[3]->Object());
  StepFrames(4);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"({"Items":[{"Sid":60055}]})"});
}

// Three rows of two show at once: with more, the bar beside the view tells that the list goes on.
TEST_F(MoreFunctionsViewTest, TheBarBesideTheFunctionsShowsWhileMoreLieBelowTheView) {
  auto rows = Map<int32_t, FunctionRow>::Make();
  for (int id = 40; id < 50; ++id) rows.Set(id, Entry(id, kOthers, "Entry", 2));
  data::FunctionItemList table;
  table.SetItems(rows);
  tables->Put("FunctionItemList", table);
  Ref<MoreFunctionsView> screen = Open();
  ASSERT_TRUE(screen);
  StepFrames(3);
  EXPECT_TRUE(BarShown(*screen));
}

TEST_F(MoreFunctionsViewTest, SaysSoWhenNothingIsThereAndTheHudMakesNoButtonForItsEntries) {
  data::FunctionItemList none;
  none.SetItems(Map<int32_t, FunctionRow>::Make());
  tables->Put("FunctionItemList", none);
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  state::FunctionManager::Instance()->Update(Notice(36, kOthers, "Tournament", 0));
  StepFrames(30);
  EXPECT_FALSE(hud->GetFunc(36));
  state::FunctionManager::Instance()->Unload();
  Ref<MoreFunctionsView> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->Buttons().empty());
  EXPECT_TRUE(
      screen->RefData()->GetEngineElementSceneObject(MoreFunctionsView::EmptyLabel)->ActiveSelf());
  Tap(MoreFunctionsView::CloseButton);
  Step();
  EXPECT_FALSE(screen);
}

// The guide's word keeps its speaker's place from the start: the window is laid out with the
// portrait's room before the portrait has loaded, so that its Go on does not move when it comes.
TEST_F(MoreFunctionsViewTest, TheGuidesWordKeepsItsSpeakersPlaceBeforeThePortraitLoads) {
  constexpr int kGuideWord = 65010;
  constexpr int kGoOn = 20;
  // The word's own component belongs to the guide, which these tests do not install: the
  // window's layout is what is looked at.
  vt::testing::ExpectLoggedError unknown("unknown component GuideSimpleView");
  Ref<engine::SceneObject> word;
  OpenScreen<Holder>(kOverlayScene, [&](vt::testing::ScreenBuilder& b) {
    std::string error;
    Ptr<engine::SceneTemplate> parsed =
        engine::SceneTemplate::Parse(vt::testing::PackedTemplate(kGuideWord), "guide", &error);
    ASSERT_TRUE(parsed) << error;
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), &b.Root().GetTransform());
    core::SceneObjectExtension::SetLayer(*instance.root, kUILayer, true);
    ui::VTRefData::Bind(instance);
    word = instance.root;
  });
  ASSERT_TRUE(word);
  StepFrames(3);
  Ref<ui::UITexture> picture =
      word->GetComponent<core::IVTRefData>()->GetEngineElement<ui::UITexture>(1);
  Ref<engine::SceneObject> goOn =
      word->GetComponent<core::IVTRefData>()->GetEngineElementSceneObject(kGoOn);
  ASSERT_TRUE(picture && goOn);
  ASSERT_FALSE(picture->mainTexture()) << "the portrait has not loaded yet";
  EXPECT_FALSE(ui::UIFlowLayout::TakesNoRoom(*picture->GetTransform().Parent()))
      << "the speaker's place is kept while the portrait loads";
  const double before = goOn->GetTransform().Position().x;
  std::vector<uint8_t> pixels(std::size_t{4} * 4 * 4, 255);
  picture->SetMainTexture(engine::Texture::FromPixels("portrait", 4, 4, pixels));
  StepFrames(3);
  EXPECT_NEAR(goOn->GetTransform().Position().x, before, 0.001) << "Go on stays where it was";
}

}  // namespace
}  // namespace vt::main
