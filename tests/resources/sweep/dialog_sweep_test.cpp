/*
 * Sweeps the dialogs found in the content folder and collects what goes wrong as text instead of
 * failing on the spot. ContentComponents finds the numbers, Scenario builds the queue item for
 * one, SweepOne shows it and presses its buttons, and FuzzOne feeds it filled-in records. Two
 * further tests run SweepOne on deliberately broken templates and expect one exact problem each,
 * which proves that the sweep notices such faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/paths/vt_l_const.h"
#include "engine/input/input_install.h"
#include "engine/render/render_components.h"
#include "features/battle/battle_install.h"
#include "main/installs.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "resources/audio/vt_audio_ctrl.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/vt_pool.h"
#include "resources/support/screens_test.h"
#include "resources/sweep/packed_dialog_test.h"
#include "startup/screens/startup_screens_install.h"
#include "startup/startup_install.h"
#include "support/input_injection.h"
#include "support/record_maker.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/toolkit_install.h"

// Every dialog of the content, shown through the dialog queue and the host as the client shows
// it, with a sample of what it shows: each button pressed, closed; then with arbitrary records and
// closed before it has loaded. Dialogs join by being in the content.
namespace vt::resources {
namespace {

namespace fs = std::filesystem;

// The components the content declares.
std::vector<int> ContentComponents() {
  std::vector<int> found;
  // The whole line has to match from its first column: "component: 60 # note" gives 60, while an
  // indented "component: 60" is passed over.
  const std::regex key(R"(^component:\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(VT_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_match(line, match, key)) {
        found.push_back(std::stoi(match[1]));
        // Only the first match in a file counts. A number declared in two files would be swept
        // twice.
        break;
      }
    }
  }
  return found;
}

// What each dialog is queued with in the client.
Ptr<VTDialogItem> Scenario(int component) {
  auto item = MakePtr<VTDialogItem>();
  item->componentId = component;
  if (component == DialogMgr::kConfirmDialog) {
    auto record = MakePtr<messages::ConfirmmationResponse>();
    record->SetContent("Spend 50 gold?");
    record->SetIschecked(true);
    record->SetRequestType(3);
    item->data = record;
  } else if (component == DialogMgr::kVerifyDialog) {
    // This dialog gets its texts through extra, and data is left unset here.
    item->extra = {std::string("Type YES"), std::string("YES")};
  } else {
    item->data = MakePtr<messages::WarningResponse>();
  }
  return item;
}

class DialogSweepTest : public PackedDialogTest {
 protected:
  // Returns the problems found, empty when the dialog passes. The order matters: the baseline is
  // taken after one full showing, and the comparison comes only when the last showing has been
  // emptied.
  std::vector<std::string> SweepOne(int component) {
    std::vector<std::string> problems;
    // A first showing makes what lives for the whole run (timers' driver, shared players).
    Show(Scenario(component));
    Empty();
    // Ids missed during the first showing are dropped; those reported below come from the later
    // showings.
    missing_.clear();
    const int before = Scene().LiveObjectCount();
    std::set<std::string> namesBefore;
    for (auto& r : Scene().RootObjects()) namesBefore.insert(r->Name());
    // Inactive triggers are listed too. Only the length of this list is used, since its dialog is
    // closed before the loop starts.
    std::vector<Ref<ui::VTUIEventTrigger>> buttons =
        Show(Scenario(component))->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(true);
    Empty();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Each button gets a fresh showing, because a press may close or change the dialog. Buttons
      // are matched by index, so the bounds check covers a showing that has fewer of them.
      Ref<AbstractDialogView> view = Show(Scenario(component));
      auto again = view->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(true);
      // Triggers that are hidden or have no widget on their own object are skipped without being
      // reported.
      if (i < again.size() && again[i] && again[i]->Object().ActiveInHierarchy() &&
          again[i]->Object().GetComponent<ui::UIWidget>()) {
        std::string problem = testing::TapThroughCamera(*player_, *camera_, again[i]->Object());
        if (!problem.empty()) problems.push_back(problem);
      }
      // Runs one frame more than the trigger's lock lasts, so the lock from this press does not
      // reach into the next round.
      StepFrames(ui::VTUIEventTrigger::kLockFrames + 1);
      Empty();
    }
    for (int id : missing_) problems.push_back("looks up missing element " + std::to_string(id));
    if (ui::UICamera::isLockBySys() || ui::UICamera::isLockByNet()) {
      problems.push_back("an input lock is left set");
    }
    // Any difference is reported, also a negative one: 40 objects before and 42 after give
    // "objects left behind: 2".
    if (Scene().LiveObjectCount() != before) {
      problems.push_back("objects left behind: " +
                         std::to_string(Scene().LiveObjectCount() - before));
      for (const auto& root : Scene().RootObjects()) {
        // Names only root objects whose name is new. A second root with a known name, or a
        // leftover child, shows up in the count alone.
        if (!namesBefore.contains(root->Name())) problems.push_back("left behind: " + root->Name());
      }
    }
    return problems;
  }
  // Arbitrary records of the dialog's types, and a close before the dialog has loaded.
  void FuzzOne(int component, uint64_t seed) {
    testing::RecordMaker maker(seed);
    for (const Ptr<protocol::TBase>& record :
         {Ptr<protocol::TBase>(MakePtr<messages::ConfirmmationResponse>()),
          Ptr<protocol::TBase>(MakePtr<messages::WarningResponse>())}) {
      maker.Fill(*record);
      auto item = Scenario(component);
      // Replaces the sample data, so each dialog also receives the record type meant for another
      // one.
      item->data = record;
      // Mixes a string, a number and a record, so a dialog that expects a certain type at a
      // position meets a different one.
      item->extra = {std::string("x"), 7, record};
      Show(item);
      Empty();
      DialogMgr::Instance()->SetPriority(0);
      // Queued directly rather than through Show, which hands back a view: after three frames the
      // dialog is closed whether or not it has appeared.
      DialogMgr::Instance()->Append(Scenario(component));
      StepFrames(3);
      Empty();
    }
  }
};

TEST_F(DialogSweepTest, EveryContentDialogShowsTakesItsButtonsAndCloses) {
  int swept = 0;
  for (int component : ContentComponents()) {
    if (!IsDialog(component)) continue;
    SCOPED_TRACE(component);
    std::vector<std::string> problems = SweepOne(component);
    EXPECT_TRUE(problems.empty()) << "dialog " << component << ": "
                                  << ::testing::PrintToString(problems);
    // The component number is the seed, so the seed of a dialog stays the same from run to run.
    FuzzOne(component, static_cast<uint64_t>(component));
    ++swept;
  }
  // Without this bound the test would pass when the folder yields no dialogs, as the loop would
  // then check nothing.
  EXPECT_GE(swept, 4);
  RecordProperty("dialogs", swept);
}

TEST_F(DialogSweepTest, ADialogWhoseTemplateLacksAnElementFails) {
  // The message dialog without its text element, as a downloaded bundle beside the built-in ones.
  fs::path downloads = app::VTLConst::GetABSDownloadFolder();
  fs::create_directories(downloads);
  engine::BundleWriter writer;
  writer.Add("template", engine::AssetType::Template,
             TemplateJson(777001, R"([{"id": 2}])", R"([{"type": "MessageViewScript"}])"));
  WriteFile(downloads / BundleManager::GetAssetName(
                            app::VTLOp::GetResId(777001, app::VTLResType::PrefabUIComponent)),
            writer.Build());
  std::vector<std::string> problems = SweepOne(777001);
  // The only child has id 2, so the lookup of element 1 fails. The template has no trigger, so no
  // button is pressed and no other problem joins the list.
  EXPECT_EQ(problems, std::vector<std::string>{"looks up missing element 1"});
}

TEST_F(DialogSweepTest, AButtonThatAFingerCannotReachFails) {
  // The message dialog's close button without its collider, as a downloaded bundle.
  fs::path downloads = app::VTLConst::GetABSDownloadFolder();
  fs::create_directories(downloads);
  engine::BundleWriter writer;
  // Element 1 is present, so no missing id is reported. The close button is active and has a
  // sprite, which gets it past the skip in SweepOne, so the tap itself is what fails.
  writer.Add("template", engine::AssetType::Template,
             TemplateJson(777002, R"([{"id": 1, "components": [{"type": "UILabel"}]},
               {"name": "close", "components": [
                 {"type": "UISprite", "fields": {"width": 60, "height": 60}},
                 {"type": "VTUIEventTrigger", "fields": {"key": 3}}]}])",
                          R"([{"type": "MessageViewScript"}])"));
  WriteFile(downloads / BundleManager::GetAssetName(
                            app::VTLOp::GetResId(777002, app::VTLResType::PrefabUIComponent)),
            writer.Build());
  std::vector<std::string> problems = SweepOne(777002);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("close cannot be tapped"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace vt::resources
