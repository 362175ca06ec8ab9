/*
 * Loads the skill dialog and the upgrade tip under a mount node of a host screen and feeds them
 * skill records from one factory. The dialog test reads the action button's state and counts the
 * requests its action key sends. The tip tests hold and click the real button through simulated
 * input, counting upgrades in a callback, or read the button's state as price and level change.
 * Loading depends on the host that the fixture opens in its set-up, and results are read after a
 * frame has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/pages_install.h"
#include "features/generals/pages/skill/vtq_general_skill_view.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using messages::VTQ_GeneralSkillRequest;
using messages::VTQ_GeneralSkillResponse;
using Tip = ui::VTQGeneralUpgradeSkillTip;

constexpr int kHostScene = 160002;
constexpr int kMount = 1;

class HostView : public ui::VTSceneViewerNoneResponse {};

// The requirements stay fixed so that a test varies only the general or the price. Skill(4, 900)
// is level 4 going to 5 for 900 money.
Ptr<VTQ_GeneralSkillResponse> Skill(int32_t level, int32_t cost) {
  auto skill = MakePtr<VTQ_GeneralSkillResponse>();
  skill->SetSkill_id(501);
  skill->SetSkill_name("Dragon Charge");
  skill->SetSkill_level(level);
  skill->SetNext_skill_level(level + 1);
  skill->SetDesc("Deals 120% attack damage.");
  skill->SetNext_desc("Deals 135% attack damage.");
  skill->SetRequiredLevel(20);
  skill->SetRequiredStar(3);
  skill->SetRequiredTrait(4);
  auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
  money->SetResource("Money");
  money->SetNum(cost);
  skill->SetUpgradeResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
  return skill;
}

class SkillTipsTest : public vt::testing::FeatureTest {
 protected:
  // gtest runs the constructor before SetUp, so the page types are registered by the time a
  // component is loaded.
  SkillTipsTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    SetI32Dict(100018, {{1, 8}});  // money costs count the player's money
    // The purse lies between the prices used below: 900 can be paid, 90'000 cannot.
    SetAttribute(messages::PlayerAttribute::money, 50'000);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(kMount); });
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // The component arrives through the callback, and one Step gives the load a frame to finish. If
  // the callback has not run by then the result is empty, so callers assert it before use.
  template <class T>
  Ref<T> Load(int32_t component) {
    Ref<T> loaded;
    app::LoadUnder<T>(component, *host->RefData()->GetEngineElementTransform(kMount),
                      Bind(&*host, [&loaded](Ref<T> part) { loaded = part; }));
    Step();
    return loaded;
  }
  // Aims at the middle of the button's widget as the camera sees it. No frame is stepped here: the
  // caller runs Frames so that the press or release is handled.
  void Press(core::IVTRefData& table, int id, bool down) {
    Ref<engine::SceneObject> button = table.GetEngineElementSceneObject(id);
    glm::vec2 at = vt::testing::ScreenMiddle(Camera(), *button->GetComponent<ui::UIWidget>());
    down ? Player().Press(at.x, at.y) : Player().Release(at.x, at.y);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  // Made with the member initialisers, so it exists when SetUp installs it.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
};

TEST_F(SkillTipsTest, TheDialogActivatesOnlyWhenLevelTraitAndStarsAllMeetTheSkill) {
  struct Case {
    const char* what;
    int16_t level;
    int32_t stars, trait;
    bool enabled;
  };
  // The skill needs level 20, three stars and trait 4.
  const std::vector<Case> cases = {
      {"all met", 20, 3, 4, true},      {"all above", 40, 6, 5, true},
      {"level short", 19, 3, 4, false}, {"stars short", 30, 2, 4, false},
      {"trait short", 30, 3, 3, false},
  };
  for (const Case& c : cases) {
    // Each case gets a dialog of its own, so no case inherits the button state of the one before.
    Ref<VTQGeneralSkillView> dialog = Load<VTQGeneralSkillView>(VTQGeneralSkillView::kComponentId);
    ASSERT_TRUE(dialog);
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(190001);
    general->SetState(0);
    general->SetLevel(c.level);
    general->SetStar_lvl(c.stars);
    general->SetTrait(c.trait);
    Ptr<VTQ_GeneralSkillResponse> skill = Skill(0, 500);
    skill->SetIsActivation(false);
    auto item = MakePtr<resources::VTDialogItem>();
    item->data = skill;
    // The general travels as a std::any, which gives its content back only for the exact type
    // stored, here the shared pointer to the record.
    item->extra = {std::any(general)};
    dialog->SetData(item);
    Step();
    const ui::VTUITriggerState look =
        dialog->RefData()
            ->GetEngineElement<ui::VTUIEventTrigger>(VTQGeneralSkillView::ActionButton)
            ->State();
    // Every state other than Normal counts as disabled.
    EXPECT_EQ(look == ui::VTUITriggerState::Normal, c.enabled) << c.what;
    // Counted anew in each case, so that requests of earlier cases drop out of the comparison.
    const size_t before =
        Requests<VTQ_GeneralSkillRequest>(messages::RequestId::GeneralSkill).size();
    // The key goes straight to the dialog, past its button. A general of level 19 must therefore
    // be refused by the dialog itself, not just by a greyed button.
    dialog->_OnFunction(VTQGeneralSkillView::ActionKey);
    EXPECT_EQ(Requests<VTQ_GeneralSkillRequest>(messages::RequestId::GeneralSkill).size(),
              before + (c.enabled ? 1 : 0))
        << c.what;
    Frames(5);
  }
}

// SetGeneralSkillResponse plays the server's part. One answer permits one upgrade, whether the
// button is held or clicked, so the count runs 1, 2, 2, 2, 2, 3.
TEST_F(SkillTipsTest, AHeldUpgradeWaitsForEachAnswerBeforeTheNext) {
  Ref<Tip> tip = Load<Tip>(Tip::kComponentId);
  ASSERT_TRUE(tip);
  int upgrades = 0;
  tip->SetUpgradeAction(Bind(&*host, [&upgrades] { ++upgrades; }));
  tip->SetGeneralSkillResponse(Skill(4, 900));
  Step();
  Press(*tip->RefData(), Tip::UpgradeButton, true);
  Frames(60);
  EXPECT_EQ(upgrades, 1) << "a second of holding, but no answer yet";
  // The button is still down: the new record alone lets the second upgrade through, without
  // another press.
  tip->SetGeneralSkillResponse(Skill(5, 1200));  // the server's answer
  Frames(3);
  EXPECT_EQ(upgrades, 2);
  Frames(30);
  EXPECT_EQ(upgrades, 2);
  Press(*tip->RefData(), Tip::UpgradeButton, false);
  Frames(3);
  EXPECT_EQ(upgrades, 2) << "the release of a long press upgrades nothing more";

  // The level 5 answer was used up by the second upgrade, so this short click finds nothing to act
  // on.
  Press(*tip->RefData(), Tip::UpgradeButton, true);
  Frames(2);
  Press(*tip->RefData(), Tip::UpgradeButton, false);
  Frames(2);
  EXPECT_EQ(upgrades, 2) << "no answer came since: a click waits too";
  tip->SetGeneralSkillResponse(Skill(6, 1500));
  Press(*tip->RefData(), Tip::UpgradeButton, true);
  Frames(2);
  Press(*tip->RefData(), Tip::UpgradeButton, false);
  Frames(2);
  EXPECT_EQ(upgrades, 3) << "a click upgrades once";
}

TEST_F(SkillTipsTest, ATopLevelSkillOrAShortPurseDisablesTheUpgrade) {
  Ref<Tip> tip = Load<Tip>(Tip::kComponentId);
  ASSERT_TRUE(tip);
  auto look = [&] {
    return tip->RefData()->GetEngineElement<ui::VTUIEventTrigger>(Tip::UpgradeButton)->State();
  };
  tip->SetGeneralSkillResponse(Skill(4, 900));
  Step();
  EXPECT_EQ(look(), ui::VTUITriggerState::Normal);
  tip->SetGeneralSkillResponse(Skill(5, 90'000));
  Step();
  EXPECT_EQ(look(), ui::VTUITriggerState::ShowButDisable);
  // Skill still writes 31 as the next level here; the price list is then replaced by an empty one,
  // so that no cost is left to compare with the purse.
  Ptr<VTQ_GeneralSkillResponse> top = Skill(30, 0);
  top->SetUpgradeResource({});
  top->SetNext_desc("");
  tip->SetGeneralSkillResponse(top);
  Step();
  EXPECT_EQ(look(), ui::VTUITriggerState::ShowButDisable);
  // Just the part about the next level goes; the tip itself stays up.
  EXPECT_FALSE(tip->RefData()->GetEngineElementSceneObject(Tip::NextLevelPart)->ActiveSelf());
  EXPECT_TRUE(tip->RefData()->GetEngineElementSceneObject(Tip::TipObj)->ActiveSelf());
}

}  // namespace
}  // namespace vt::generals
