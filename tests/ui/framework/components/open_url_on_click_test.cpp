/*
 * Checks where an address goes when a link is opened: web pages to the platform's browser, goto
 * texts to the screens, the rest nowhere. A recorder registered as IPlatformPages notes the pages,
 * and the fixture's Screens list the goto texts. One test calls Open with addresses directly, the
 * other taps labels that carry a collider and the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "component_fixture.h"
#include "core/services/vt_services.h"
#include "engine/fonts/font.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/widgets/open_url_on_click.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

class RecordingPages final : public ui::IPlatformPages {
 public:
  // The view is copied into a string, since its characters need not outlive the call.
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

class OpenURLOnClickTest : public ComponentTest {
 protected:
  // Members are initialised before the constructor body runs, so pages exists here, and it is
  // registered before SetUp.
  OpenURLOnClickTest() { core::VTServices::Instance()->Register<ui::IPlatformPages>(pages); }
  ~OpenURLOnClickTest() override {
    // The service registry outlives the fixture, so the recorder is taken out again for the tests
    // that follow.
    core::VTServices::Instance()->Register<ui::IPlatformPages>(nullptr);
  }
  Ptr<RecordingPages> pages = MakePtr<RecordingPages>();
  // Hit tests on a text need its glyphs.
  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
};

TEST_F(OpenURLOnClickTest, WebPagesGoToTheBrowserGotoTextsRunAndNothingElseLeaves) {
  struct Case {
    std::string address;
    std::string page;  // the start of the page the browser gets, empty for none
    std::vector<std::string> gotos;
  };
  const std::vector<Case> cases = {
      {"https://pay.example/select.php?a=1", "https://pay.example/select.php?a=1&", {}},
      // Either case of the scheme; the browser gets it in small letters, after a mark that no
      // cache keeps.
      {"HTTP://Pay.example/help", "http://Pay.example/help?", {}},
      {"GoTo://{\"Items\":[]}", "", {"{\"Items\":[]}"}},
      {"", "", {}},
      {"file:///etc/passwd", "", {}},
      {"javascript:alert(1)", "", {}},
      {"httpx://pay.example", "", {}},
      {" https://pay.example", "", {}},
  };
  for (const Case& c : cases) {
    pages->opened.clear();
    // Goto texts pile up over the cases, so the ones already there are counted and skipped when
    // comparing.
    const size_t gotosBefore = Screens().GotoTexts().size();
    OpenURLOnClick::Open(c.address);
    if (c.page.empty()) {
      EXPECT_TRUE(pages->opened.empty()) << c.address;
    } else {
      ASSERT_EQ(pages->opened.size(), 1u) << c.address;
      // Just the start is compared, because the mark added behind it is not fixed here: an address
      // with a query goes on with &, one without gets a ? first.
      EXPECT_EQ(pages->opened[0].substr(0, c.page.size()), c.page) << c.address;
    }
    const std::vector<std::string> all = Screens().GotoTexts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + gotosBefore, all.end()), c.gotos) << c.address;
  }
}

// A touch on a link label follows the link under the finger; a touch beside the link does not.
TEST_F(OpenURLOnClickTest, ATouchFollowsTheLinkUnderIt) {
  Ref<UILabel> link;
  Ref<UILabel> plain;
  ASSERT_TRUE(fonts);
  OpenScreen<VTSceneViewerNoneResponse>(69903, [&](vt::testing::ScreenBuilder& b) {
    link = b.Label(1, "[url=goto://help]Help[/url]", {0, 100});
    plain = b.Label(2, "No link here", {0, -100});
    for (const Ref<UILabel>& label : {link, plain}) {
      label->SetTrueTypeFont(fonts->Load("Noto Sans", nullptr));
      label->SetFontSize(24);
      label->Object().AddComponent<engine::BoxCollider>();
      label->Object().AddComponent<OpenURLOnClick>();
    }
  });
  TapObject(plain->Object());
  EXPECT_TRUE(Screens().GotoTexts().empty());
  TapObject(link->Object());
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"help"});
  EXPECT_TRUE(pages->opened.empty());
}

}  // namespace
}  // namespace vt::ui::testing
