// The hang-up screen from the shipped template: its fight is drawn by the fight's own cameras,
// after the screen, with the roles on the world layer and the damage numbers on a layer of their
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include <glm/geometric.hpp>

#include "actors/actors_install.h"
#include "app/app_install.h"
#include "app/loader/vt_loader.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "features/battle/battle_install.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "features/family/hangup/child_hook_view.h"
#include "features/family/hangup/child_roles_fixture.h"
#include "protocol/family/children_bandit.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::family {
namespace {

using Sim = ChildHookFightSimulator;

class ChildHookViewTest : public vt::testing::FeatureTest {
 protected:
  ChildHookViewTest() {
    actors::ActorsInstall::Install(Scene().Registry());
    engine::InstallRenderComponents(Scene().Registry());
    battle::Install(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ChildHookViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    actors::ActorsInstall::Uninstall();
  }

  Ref<ChildHookView> OpenHangUp() {
    return RefCast<ChildHookView>(
        OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                     Row(ChildHookView::kSceneId, {messages::ResponseId::ChildrenBandit})));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

void ExpectFightCameras(ChildHookView& view, engine::Camera& own) {
  Ref<Sim> fight = view.FightSimulator();
  ASSERT_TRUE(fight);
  Ref<core::IVTRefData> table = fight->RefData();
  ASSERT_TRUE(table);
  Ref<engine::Camera> battle = table->GetEngineElement<engine::Camera>(Sim::BattleCamera);
  Ref<engine::Camera> numbers = table->GetEngineElement<engine::Camera>(Sim::NumberCamera);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(numbers);
  const int world = 0;
  const int top = ChildHookView::kNumberLayer;
  EXPECT_EQ(battle->Depth(), own.Depth() + 1);
  EXPECT_EQ(numbers->Depth(), own.Depth() + 2);
  EXPECT_TRUE(battle->Sees(world));
  EXPECT_FALSE(own.Sees(world));
  // Only the number camera draws the numbers: drawn by the screen's camera as well they would
  // show twice, once away from the fight.
  EXPECT_EQ(numbers->CullingMask(), 1u << static_cast<unsigned>(top));
  EXPECT_FALSE(own.Sees(top));
  EXPECT_FALSE(battle->Sees(top));
  // The numbers' camera sees the screen's space as the screen's camera does, so that numbers and
  // loot placed through it land where the fight is, also after the screen's layout moved the
  // field that holds the number camera.
  EXPECT_NEAR(glm::distance(numbers->GetTransform().Position(), own.GetTransform().Position()), 0,
              1e-6);
  EXPECT_FLOAT_EQ(numbers->OrthographicSize(), own.OrthographicSize());
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::ChildParent)->Layer(), world);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::Panel)->Layer(), top);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::NumberParent)->Layer(), top);
  // The battle camera draws only the field, not the whole screen over the screen's texts.
  const glm::vec4 rect = battle->Rect();
  EXPECT_LT(rect.z, 0.6f);
  EXPECT_NE(battle->ClearFlags(), engine::CameraClearFlags::SolidColor);
  // A screen over the hang-up hides the fight; back on top, it shows again.
  view._OnBackground(false, ChildHookView::kSceneId + 3);
  EXPECT_FALSE(battle->Enabled());
  EXPECT_FALSE(numbers->Enabled());
  view._OnForceground(false);
  EXPECT_TRUE(battle->Enabled());
  EXPECT_TRUE(numbers->Enabled());
}

// The screen's layout moves the field, the fight and its number camera with it.
void MoveField(ChildHookView& view) {
  Ref<Sim> fight = view.FightSimulator();
  ASSERT_TRUE(fight);
  engine::Transform& field = *fight->GetTransform().Parent();
  field.SetLocalPosition(field.LocalPosition() + glm::dvec3(-270, -28, 0));
}

// The packed parts, handed over only once the test releases them, as the client's loads arrive
// frames later.
struct LateParts : app::IVTL {
  explicit LateParts(Ptr<vt::testing::PackedComponents> parts) : parts(std::move(parts)) {}
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    held.emplace_back(request, std::move(onLoaded));
  }
  void Release() {
    auto now = std::move(held);
    held.clear();
    for (auto& [request, onLoaded] : now) parts->Load(request, std::move(onLoaded));
  }
  Ptr<vt::testing::PackedComponents> parts;
  std::vector<std::pair<app::VTLRequest, app::VTLLoaded>> held;
};

Ptr<messages::VTQ_ChildrenBanditResponse> Rewards(const std::vector<const char*>& names) {
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  bandit->SetDungeon_general_id(7001);
  auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  int32_t id = 1000;
  for (const char* name : names) {
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    protocol::RecordJson::Read(
        R"({"Type": 0, "Num": 3, "Icon": 1001, "Trait": 3, "Resource_id": )" +
            std::to_string(++id) + "}",
        *reward);
    reward->SetResource(name);
    rewards.Add(reward);
  }
  bandit->SetItemConditionList(rewards);
  auto reply = MakePtr<messages::VTQ_ChildrenBanditResponse>();
  reply->SetChildrenKillBandit(bandit);
  return reply;
}

std::vector<std::string> ShownRewards(ChildHookView& view) {
  std::vector<std::string> names;
  Ref<core::IVTRefData> table = view.RefData();
  engine::Transform* mount =
      table ? table->GetEngineElementTransform(ChildHookView::RewardMount) : nullptr;
  if (!mount) return names;
  for (const Ref<ui::ItemCellView>& cell :
       mount->Object().GetComponentsInChildren<ui::ItemCellView>(false)) {
    auto record = cell ? cell->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
    if (record) names.push_back(record->Resource().Str());
  }
  return names;
}

Ptr<messages::VTQ_ChildrenBanditResponse> HangUp(int32_t seconds, std::optional<int32_t> cap) {
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  bandit->SetDungeon_general_id(7001);
  bandit->SetHangUpSecond(seconds);
  if (cap) bandit->SetAllSecond(*cap);
  auto reply = MakePtr<messages::VTQ_ChildrenBanditResponse>();
  reply->SetChildrenKillBandit(bandit);
  return reply;
}

// The clock counts on once a second and never shows more than the cap of the first record; the
// box turns only past each stage's seconds (600 and 3600 in the template); a later record's count
// takes over the clock, its cap does not.
TEST_F(ChildHookViewTest, TheClockStopsAtTheFirstCapAndTheBoxTurnsPastEachStage) {
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  Ref<core::IVTRefData> table = view->RefData();
  using Ext = ui::VTRefDataExtension;
  auto shown = [&] {
    return std::make_tuple(*Ext::GetText(*table, ChildHookView::HangUpLabel),
                           *Ext::GetSpriteName(*table, ChildHookView::Box),
                           Ext::GetSliderValue(*table, ChildHookView::HangUpBar));
  };
  // Steps of a tenth of a second, half a step off the clock's own seconds.
  auto second = [&] { StepFrames(10, 0.1); };
  Push(messages::ResponseId::ChildrenBandit, HangUp(3599, 3600));
  StepFrames(1, 0.05);
  EXPECT_EQ(shown(),
            std::make_tuple(std::string("00:59:59"), std::string("6901622"), 3599.0f / 3600.0f));
  second();
  EXPECT_EQ(shown(), std::make_tuple(std::string("01:00:00"), std::string("6901622"), 1.0f));
  second();
  second();
  EXPECT_EQ(shown(), std::make_tuple(std::string("01:00:00"), std::string("6901622"), 1.0f));

  Push(messages::ResponseId::ChildrenBandit, HangUp(600, 7200));
  second();
  EXPECT_EQ(shown(),
            std::make_tuple(std::string("00:10:00"), std::string("6901621"), 600.0f / 3600.0f));
  second();
  EXPECT_EQ(std::get<1>(shown()), "6901622");
}

// The reward cells arrive frames after the first answer; they show the record as it stands when
// they come, and every later answer's rewards after that.
TEST_F(ChildHookViewTest, TheRewardsShowOnceTheirCellsArriveAndFollowLaterAnswers) {
  auto late = MakePtr<LateParts>(components);
  app::VTLoader::SetLoader(late);
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  Push(messages::ResponseId::ChildrenBandit, Rewards({"Jade hairpin", "Silk fan"}));
  StepFrames(2);
  EXPECT_TRUE(ShownRewards(*view).empty());
  // An answer while the cells load waits for them.
  Push(messages::ResponseId::ChildrenBandit, Rewards({"Jade hairpin", "Silk fan", "Tea"}));
  StepFrames(2);
  late->Release();
  StepFrames(2);
  EXPECT_EQ(ShownRewards(*view), (std::vector<std::string>{"Jade hairpin", "Silk fan", "Tea"}));
  Push(messages::ResponseId::ChildrenBandit, Rewards({"Tea"}));
  StepFrames(2);
  EXPECT_EQ(ShownRewards(*view), std::vector<std::string>{"Tea"});
  EXPECT_TRUE(late->held.empty()) << "the cells were loaded a second time";
}

// The screen sweep gives the screen a camera of its own before it layers it.
TEST_F(ChildHookViewTest, TheFightIsDrawnByItsOwnCamerasAfterTheScreen) {
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  Ref<engine::SceneObject> cameraNode =
      Scene().CreateObject("Screen Camera", &view->Object().GetTransform());
  cameraNode->AddComponent<engine::Camera>();
  cameraNode->AddComponent<ui::UICamera>();
  view->SetLayer(view->Object().Layer(), 2);
  MoveField(*view);
  StepFrames(2);
  Ref<ui::UICamera> uiCamera = view->GetUICam();
  ASSERT_TRUE(uiCamera);
  ASSERT_NE(uiCamera->cachedCamera(), nullptr);
  ExpectFightCameras(*view, *uiCamera->cachedCamera());
}

// In the client's window no screen has a camera of its own: one interface camera, on the
// interface root, draws every screen's layer.
TEST_F(ChildHookViewTest, TheFightIsDrawnAfterTheClientsInterfaceCamera) {
  Camera().SetCullingMask(0xff00u);
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->GetUICam() && view->GetUICam()->cachedCamera() != &Camera());
  view->SetLayer(view->Object().Layer(), 2);
  MoveField(*view);
  StepFrames(2);
  ExpectFightCameras(*view, Camera());
}

// The damage numbers stand at the size of the screen's own text, and the children are drawn in
// their side's colour beside the bandits.
TEST_F(ChildHookViewTest, DamageNumbersKeepTheScreensScaleAndTheChildrenAreDrawn) {
  app::RegisterComponents(Scene().Registry());
  ChildRoles::Install();
  SetText(Sim::kFormationsText,
          R"([{"roleType":0,"formationType":4,"gridDistance":1400,"secondParameter":2,"count":2},)"
          R"({"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":2,"count":4,)"
          R"("modelId":9002,"skillId":120}])");
  Camera().SetCullingMask(0xff00u);  // the client's one interface camera
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  view->SetLayer(view->Object().Layer(), 2);
  Ref<Sim> fight = view->FightSimulator();
  ASSERT_TRUE(fight);
  std::vector<Ref<battle::VTFBloodUI>> numbers;
  for (int frame = 0; frame < 600 && numbers.empty(); ++frame) {
    Step(0.05);
    numbers = fight->Object().GetComponentsInChildren<battle::VTFBloodUI>(false);
  }
  int children = 0;
  for (const auto& role : fight->roles) children += role->teamId == Sim::kChildTeam ? 1 : 0;
  EXPECT_EQ(children, fight->realChildCount);
  EXPECT_GT(children, 0);
  ASSERT_FALSE(numbers.empty());
  const glm::vec3 screen = view->Object().GetTransform().LossyScale();
  const glm::vec3 number = numbers[0]->GetTransform().LossyScale();
  EXPECT_NEAR(number.x / screen.x, 1.0, 0.01);
  EXPECT_NEAR(number.y / screen.y, 1.0, 0.01);
  // On the numbers' own layer, which the number camera draws and the battle camera does not.
  const int layer = numbers[0]->Object().Layer();
  EXPECT_EQ(layer, fight->RefData()->GetEngineElementSceneObject(Sim::NumberParent)->Layer());
  EXPECT_TRUE(fight->RefData()->GetEngineElement<engine::Camera>(Sim::NumberCamera)->Sees(layer));
  EXPECT_FALSE(fight->RefData()->GetEngineElement<engine::Camera>(Sim::BattleCamera)->Sees(layer));
  EXPECT_FALSE(Camera().Sees(layer));
}

// The shipped fight keeps its place: the move targets' noise spreads around a target instead of
// pushing every move the same way, so the children reach the bandits, kill them and new waves
// come, for a minute and more, inside the field. Every frame is looked at: once deaths bring the
// bandits below their limit, the next wave check (every `roundDuration`) fills the field again,
// so a look once a second can miss every such moment of a minute.
TEST_F(ChildHookViewTest, TheFightStaysOnTheFieldAndTheWavesKeepComing) {
  app::RegisterComponents(Scene().Registry());
  ChildRoles::Install();
  SetText(Sim::kFormationsText,
          R"([{"roleType":0,"formationType":4,"gridDistance":1400,"secondParameter":2,"count":2},)"
          R"({"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":3,"count":9,)"
          R"("modelId":9002,"skillId":120}])");
  auto view = RefCast<ChildHookView>(
      OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                   Row(ChildHookView::kSceneId, {messages::ResponseId::ChildrenBandit})));
  ASSERT_TRUE(view);
  Ref<Sim> fight = view->FightSimulator();
  ASSERT_TRUE(fight);
  EXPECT_LT(fight->noisy.x, 0.0f);
  EXPECT_GT(fight->noisy.y, 0.0f);
  constexpr double kFrame = 0.05;
  constexpr int kMinute = 1200;
  constexpr int kGiveUp = 4 * kMinute;
  // The field stood at the limit, deaths brought it below, and a later wave filled it again.
  bool full = false;
  bool thinned = false;
  bool refilled = false;
  int frame = 0;
  for (; frame < kGiveUp && (frame < kMinute || !refilled); ++frame) {
    Step(kFrame);
    const int bandits = fight->BanditCount();
    if (bandits >= fight->maxEnemyCount) {
      refilled = refilled || thinned;
      full = true;
    } else {
      thinned = thinned || full;
    }
    for (const auto& role : fight->roles) {
      if (role->teamId != Sim::kChildTeam || !role->Role) continue;
      const glm::dvec3 at = role->Role->Position() - role->bornPosition;
      ASSERT_LT(glm::length(at), 2.0 * fight->revertDistance)
          << "a child left the field after " << frame * kFrame << " s";
    }
  }
  EXPECT_TRUE(full) << "the waves never stood at the limit";
  EXPECT_TRUE(thinned) << "no bandit died in " << frame * kFrame << " s";
  EXPECT_TRUE(refilled) << "no wave came after the first ones in " << frame * kFrame << " s";
}

}  // namespace
}  // namespace vt::family
