/*
 * Supplies the sample records and the base fixture that the godhead tests share. The fixture
 * installs the godhead views and packed components, sets the captions the tests compare against
 * and registers the operation view so that an ArtifactMake answer can open it. A test then pushes
 * answers or taps buttons, reads the top screen through the small query helpers and inspects the
 * requests that were sent. The destructor removes the response cases and packed components again.
 */
#pragma once

#include <string>

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/gear/godhead/godhead_install.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::gear::testing {

// Keep this different from the owner ids used in tests, or a request sent with the player's own id
// could not be told from one sent with an owner's.
constexpr int32_t kOwnUserId = 880001;

// Godhead artifacts as the bag and the server's answers carry them.
inline Ptr<messages::VTQ_WuQiBagResponse> Artifact(int32_t instanceId, const std::string& name,
                                                   int8_t trait = 4, int8_t identifyState = 1) {
  // The fields set to constants here appear in expected values elsewhere, so changing one can
  // break tests that never mention it. Trait 0 or identify state 0 gives an artifact that the view
  // refuses to recast.
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetName(name);
  detail->SetTrait(trait);
  detail->SetType(101);
  detail->SetIdentifyState(identifyState);
  detail->SetArmsName("Cavalry");
  detail->SetBodyPartStr("Right hand");
  detail->SetRequiredLevel(40);
  detail->SetNeedStr("Cavalry generals");
  detail->SetAttributeStr("Attack +120");
  auto item = MakePtr<messages::VTQ_WuQiBagResponse>();
  item->SetInstance_id(instanceId);
  item->SetDetail(detail);
  return item;
}

// Type, icon and trait are the same for each cost, so tests tell costs apart by name and number.
inline Ptr<messages::VTQ_ResourceResponse> Cost(const std::string& name, int32_t num) {
  auto cost = MakePtr<messages::VTQ_ResourceResponse>();
  cost->SetType(4);
  cost->SetResource(name);
  cost->SetNum(num);
  cost->SetIcon(1003);
  cost->SetTrait(3);
  return cost;
}

// The godhead screens from their packed templates, with the godhead answers' cases in place.
class GodheadTest : public vt::testing::FeatureTest {
 protected:
  using View = GodheadOperationView;
  GodheadTest() {
    godhead::Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kOwnUserId;
    SetText(6232, "Godhead artifact");
    SetText(View::kRecastTitle, "Recast result");
    SetText(View::kRecastNewVersionTitle, "The new version");
    SetText(View::kDetailsTitle, "Details");
    SetText(View::kCannotRecastText, "Only an identified artifact can be recast.");
    SetText(View::kNoneText, "none");
    // The template is opened together with a row tying the scene to the ArtifactMake response,
    // which is how answers reach the view.
    Openable(View::kSceneId, [this] {
      OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                   Row(View::kSceneId, {messages::ResponseId::ArtifactMake}));
    });
  }
  ~GodheadTest() override {
    godhead::UninstallResponseCases();
    vt::testing::PackedComponents::Uninstall();
  }

  // Empty when nothing is open or the top screen is of another type, so tests assert the result
  // before using it.
  Ref<View> Operation() { return RefCast<View>(TopScreen()); }
  // False also when no screen is open, so a false result alone does not prove that a view is up
  // with the element hidden.
  bool Visible(int id) {
    Ref<ui::VTSceneViewerCore> top = TopScreen();
    return top && core::VTRefDataBaseExtension::GetVisible(*top->RefData(), id, true);
  }
  // Without an operation view on top this returns Null, so a comparison with a real state fails
  // instead of crashing.
  ui::VTUITriggerState StateOf(int id) {
    Ref<View> view = Operation();
    return view ? view->GetButtonState(id) : ui::VTUITriggerState::Null;
  }
  // The list grows through the whole test. Where a test sends in several rounds, it notes the size
  // first and looks only at what was added.
  std::vector<Ptr<messages::VTQ_ArtifactMakeRequest>> Asked() {
    return Requests<messages::VTQ_ArtifactMakeRequest>(messages::RequestId::ArtifactMake);
  }
  // The frames let the answer load a view, or change the open one, before the test reads it.
  void Answer(const Ptr<messages::VTQ_ArtifactMakeResponse>& answer) {
    Push(messages::ResponseId::ArtifactMake, answer);
    StepFrames(3);
  }

  // The initializer runs before the constructor's body, which needs this object for the install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace vt::gear::testing
