/*
 * Drives a general's mount panel without a server: the fixture loads the page under a bare scene
 * object, and the tests feed it answers and game events, then read back labels, visibility and the
 * page's own fields. SetGeneral comes first in each test, because it sends the request that the
 * answers reply to. From there one test walks a single page through its states in order, each step
 * building on the mount left by the one before. The others check the colour of the mount's figure
 * and the request sent by the mount list opened from the page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actors_install.h"
#include "actors/vtf_figure.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/gear/gear_install.h"
#include "features/gear/mounts/general_mount_panel.h"
#include "protocol/general/general.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_MountsSkinResponse;
using messages::VTQ_PlayerMountsResponse;
using Page = GeneralMountPanel;

// Builds a mount with fixed progress, so the labels can be predicted: level 3 reads "Lv.3" and the
// experience "120/300". The attribute count decides how many rows the page has to show; row 0
// reads "Team of 3" with "Attack +2%", row 1 "Team of 4" with "Attack +3%".
Ptr<VTQ_MountsSkinResponse> Mount(int32_t id, const std::string& name, int attributes) {
  auto skin = MakePtr<VTQ_MountsSkinResponse>();
  skin->SetMounts_skin_id(id);
  skin->SetName(name);
  skin->SetTame_animals_level(3);
  skin->SetLevel_exp(120);
  skin->SetMax_exp(300);
  skin->SetImage(0);
  auto rows = List<Ptr<messages::MountsAddTemaAtt>>::Make();
  for (int i = 0; i < attributes; ++i) {
    auto row = MakePtr<messages::MountsAddTemaAtt>();
    row->SetAdd_id(i);
    row->SetLimit_desc("Team of " + std::to_string(3 + i));
    row->SetAdd_desc("Attack +" + std::to_string(2 + i) + "%");
    rows.Add(row);
  }
  skin->SetMountsAddTemaAtts(rows);
  return skin;
}

class GeneralMountPanelTest : public vt::testing::FeatureTest {
 protected:
  // The page arrives through the LoadUnder callback, which stores it in the fixture, so frames are
  // stepped before a test uses it and each test asserts it first. The level format is set before
  // loading. The general gets its id here but is not handed to the page, which leaves the first
  // request to the test.
  GeneralMountPanelTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(Page::kTameText, "Lv.{0}");
    Ref<engine::SceneObject> root = Scene().CreateObject("hub");
    app::LoadUnder<Page>(Page::kComponentId, root->GetTransform(),
                         Unbound<void(Ref<Page>)>([this](Ref<Page> made) { page = made; }));
    StepFrames(2);
    general->SetGeneral_id(190002);
  }
  ~GeneralMountPanelTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Pushes an answer through the message route rather than calling the page, then steps frames so
  // the page can redraw. Without a mount the skin field stays unset, which is how the locked slot
  // is answered.
  void Answer(int8_t kind, int8_t state, const Ptr<VTQ_MountsSkinResponse>& skin = nullptr) {
    auto answer = MakePtr<VTQ_PlayerMountsResponse>();
    answer->SetRespType(kind);
    answer->SetState(state);
    if (skin) answer->SetMountsSkinResponse(skin);
    Push(messages::ResponseId::PlayerMounts, answer);
    StepFrames(3);
  }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*page->RefData(), id, true); }
  // A missing text comes back as "no text", so a wrong element id fails as a readable mismatch
  // instead of dereferencing null.
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*page->RefData(), id);
    return text ? *text : "no text";
  }
  // Rows are reused between mounts, so the size of the list says nothing about what is shown. Null
  // entries and inactive rows both count as zero.
  int ShownRows() {
    int shown = 0;
    for (const auto& row : page->items) shown += row && row->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<Page> page;
  Ptr<messages::VTQ_GeneralResponse> general = MakePtr<messages::VTQ_GeneralResponse>();
};

// The page's states: locked, a ridden mount with one row per attribute, and riding none; the
// list's events change the ridden mount, and a change of another mount is not shown.
TEST_F(GeneralMountPanelTest, ShowsTheLockedSlotTheRiddenMountOrNone) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  auto asked = Requests<messages::VTQ_PlayerMountsRequest>(messages::RequestId::PlayerMounts);
  // Handing over the general must send exactly one request, and it must carry that general's id.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->General_id(), 190002);

  Answer(Page::LoadAnswer, 0);
  EXPECT_FALSE(Shown(Page::Body));
  EXPECT_TRUE(Shown(Page::LockedPart));
  EXPECT_FALSE(page->costs) << "no cost cells without a cost";

  Answer(Page::LoadAnswer, 1, Mount(1, "Red Hare", 3));
  EXPECT_TRUE(Shown(Page::Body));
  EXPECT_FALSE(Shown(Page::LockedPart));
  EXPECT_EQ(Text(Page::NameLabel), "Red Hare");
  EXPECT_EQ(Text(Page::LevelLabel), "Lv.3");
  EXPECT_EQ(Text(Page::ExpLabel), "120/300");
  EXPECT_EQ(ShownRows(), 3);
  EXPECT_EQ(page->mountId, 1);

  // Mount 2 is not the one being ridden (mountId is 1), so the page has to compare ids before it
  // takes the data of a refresh.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                                              app::MakeInput(Mount(2, "Shadow Runner", 1)));
  EXPECT_EQ(Text(Page::NameLabel), "Red Hare") << "another mount's change is not shown";
  // The same mount returns with one attribute instead of three, so two of the three rows already
  // made must be hidden.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                                              app::MakeInput(Mount(1, "Red Hare", 1)));
  StepFrames(2);
  EXPECT_EQ(ShownRows(), 1) << "rows of a longer list are hidden";

  // An unlock answer with a mount shows it but keeps the mount the page knows.
  Answer(Page::UnlockAnswer, 1, Mount(2, "Shadow Runner", 1));
  EXPECT_EQ(Text(Page::NameLabel), "Shadow Runner");
  EXPECT_EQ(page->mountId, 1);

  // The event carries no data, and no frames are stepped before the checks, so the page must clear
  // its mount while the event is dispatched.
  app::GameEventManager::Instance()->Dispatch(army::MountListDataPanel::kTakenOffEvent);
  EXPECT_EQ(page->mountId, 0);
  EXPECT_EQ(page->MountsSkinId, 0);
  EXPECT_TRUE(Shown(Page::NoMountPart));
  EXPECT_FALSE(Shown(Page::RiddenPart));
  EXPECT_EQ(Text(Page::NoMountLevel), "Lv.0");
}

// The ridden mount stands in the colour of what it is: Red Hare's figure is a red horse, its
// coat's hue near pure red, not the plain brown every mount once shared.
TEST_F(GeneralMountPanelTest, RedHareStandsAsARedHorse) {
  ASSERT_TRUE(page);
  if (!Scene().Registry().Find("VTFFigure")) {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
  }
  UseScenario("general_mount_panel.json");
  general->SetGeneral_id(190002);
  page->SetGeneral(general);
  AnswerSent();
  StepFrames(8);
  // Stops the test here if the scenario's mount has not reached the page, as the figure's coat
  // would then mean nothing.
  ASSERT_EQ(Text(Page::NameLabel), "Red Hare");
  engine::Transform* stage = page->RefData()->GetEngineElementTransform(Page::ModelStage);
  ASSERT_TRUE(stage);
  std::string coat;
  for (const Ref<actors::VTFFigure>& figure :
       stage->Object().GetComponentsInChildren<actors::VTFFigure>(true)) {
    if (figure->kind == static_cast<int>(actors::VTFFigure::Kind::Mount)) coat = figure->coat;
  }
  // The coat is read as six hex digits, two for each of red, green and blue. The length is checked
  // before parsing because std::stoul throws on an empty string, which is what remains when no
  // mount figure is found.
  ASSERT_EQ(coat.size(), 6u) << "the mount's figure names its coat: '" << coat << "'";
  const unsigned value = std::stoul(coat, nullptr, 16);
  const float r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
  ASSERT_GT(r, std::max(g, b));
  // This is the branch of the hue formula for colours whose largest part is red, and the assertion
  // above guarantees that and a divisor over zero. For example B02018 gives 60 * (32 - 24) / (176
  // - 24), about 3 degrees, and passes; the brown 8B5A2B gives 60 * 47 / 96, about 29, and fails.
  const float hue = 60 * (g - b) / (r - std::min(g, b));
  EXPECT_LT(std::abs(hue), 12) << coat;
  EXPECT_GT((r - std::min(g, b)) / r, 0.7f) << coat << " is a full red, not a faded brown";
}

// The mount list opened from a general's page asks for all of the player's mounts, naming no
// general.
TEST_F(GeneralMountPanelTest, TheMountListAsksForEveryMount) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  army::MountListDataPanel::Describe(Scene().Registry());
  ASSERT_TRUE(
      OpenTemplate(army::MountListDataPanel::kSceneId,
                   vt::testing::PackedTemplate(army::MountListDataPanel::kSceneId),
                   Row(army::MountListDataPanel::kSceneId, {messages::ResponseId::PlayerMounts})));
  page->OnFunction(Page::ListKey);
  StepFrames(10);
  auto asked = Requests<messages::VTQ_PlayerMountsRequest>(messages::RequestId::PlayerMounts);
  // The first request came from SetGeneral and the second from opening the list, so the list's own
  // is at index 1.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->ReqType(), Page::ListRequest);
  // Checks the Thrift set flag rather than the value, since an id that was sent as zero would
  // still name the field.
  EXPECT_FALSE(asked[1]->__isset.general_id);
}

}  // namespace
}  // namespace vt::gear
