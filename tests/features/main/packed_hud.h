#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_install.h"
#include "app/events/game_event_const.h"
#include "core/extensions/scene_extensions.h"
#include "engine/assets/scene_template.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_test.h"
#include "main/installs.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/resources_install.h"
#include "state/state_services.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::main::testing {

// The player state's way to the screens in a test: goto commands go to the test's screen stack.
class GotoScreens final : public state::IStateScreens {
 public:
  explicit GotoScreens(ui::IScreenManager& screens) : screens_(screens) {}
  void RunGotoCmd(const std::string& command) override { screens_.Goto(command, nullptr); }
  bool IsSceneOpen(int32_t sceneId) override {
    return std::find(open.begin(), open.end(), sceneId) != open.end();
  }
  bool HasSceneConfig(int32_t) override { return false; }
  void OpenScene(int32_t sceneId) override { screens_.LoadAsync(sceneId, nullptr); }
  void ShowTip(int32_t) override {}
  void WorldMapGoToDungeon(int32_t) override {}
  void ShowAcquireChild(const Ptr<messages::VTQ_GeneralResponse>&) override {}
  void OpenGeneralUpStarTip(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&,
                            const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&) override {}
  void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>&) override {}

  // The scenes a test has open.
  std::vector<int32_t> open;

 private:
  ui::IScreenManager& screens_;
};

// The notice overlay and the HUD as the content packs them, in front of a signed-in player: the
// overlay takes the HUD as it does on entering the game server, and the screen stack's show
// event brings it up.
class PackedHudTest : public vt::testing::HubTest {
 protected:
  static constexpr int kOverlayScene = 102;

  // The screen the overlay and the HUD sit on in a test.
  class Holder : public ui::VTSceneViewerNoneResponse {};

  PackedHudTest() {
    engine::ComponentRegistry& registry = Scene().Registry();
    if (registry.Find("NoticeSceneView") == nullptr) resources::InstallComponents(registry);
    if (registry.Find("VTMainUI") == nullptr) InstallFeatures(registry);
    // The overlay holds the hints' slot, a component of the app's own.
    if (registry.Find("UIHintPosition") == nullptr) app::RegisterComponents(registry);
    core::VTServices::Instance()->Register<state::IStateScreens>(gotoScreens);
  }

  // The packed template of a scene template id, as JSON.
  static std::string Packed(int id) {
    std::string json = vt::testing::PackedTemplate(id, vt::testing::kSceneTemplateResource);
    if (json.empty()) ADD_FAILURE() << "template " << id << " is not packed";
    return json;
  }

  Ref<engine::SceneObject> Instantiate(int id, engine::Transform& parent) {
    std::string error;
    Ptr<engine::SceneTemplate> parsed =
        engine::SceneTemplate::Parse(Packed(id), std::to_string(id), &error);
    if (!parsed) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), &parent);
    core::SceneObjectExtension::SetLayer(*instance.root, kUILayer, true);
    ui::VTRefData::Bind(instance);
    return instance.root;
  }

  // The overlay alone, started.
  Ref<resources::NoticeSceneView> OpenOverlay() {
    OpenScreen<Holder>(kOverlayScene, [this](vt::testing::ScreenBuilder& b) {
      overlayRoot = Instantiate(kOverlayScene, b.Root().GetTransform());
    });
    return overlayRoot ? overlayRoot->GetComponent<resources::NoticeSceneView>() : nullptr;
  }

  // The overlay with the HUD shown.
  Ref<VTMainUI> OpenHud() {
    Ref<resources::NoticeSceneView> overlay = OpenOverlay();
    if (!overlay) return nullptr;
    Ref<engine::SceneObject> hud = Instantiate(VTMainUI::kTemplateId, overlay->GetTransform());
    overlay->AttachHud(hud);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                                app::MakeInput(true));
    StepFrames(12);
    return hud ? hud->GetComponent<VTMainUI>() : nullptr;
  }

  void SetI32List(int32_t id, const std::vector<int32_t>& values) {
    auto lists =
        constants->I32LDicts() ? constants->I32LDicts() : Map<int32_t, List<int32_t>>::Make();
    auto list = List<int32_t>::Make();
    for (int32_t v : values) list.Add(v);
    lists.Set(id, list);
    constants->SetI32LDicts(lists);
    PutConstants();
  }

  Ref<resources::NoticeSceneView> Overlay() {
    return overlayRoot ? overlayRoot->GetComponent<resources::NoticeSceneView>() : nullptr;
  }

  Ref<engine::SceneObject> overlayRoot;
  Ptr<GotoScreens> gotoScreens = MakePtr<GotoScreens>(*hubScreens);
};

}  // namespace vt::main::testing
