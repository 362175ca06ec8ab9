/*
 * Connects the story manager to the user interface in both directions. Through the registered
 * host, stories open their screens, find the button of a game function, and bind, focus or remove
 * components there. In return, the story views and components report to the story manager with the
 * row bound to them. That row must therefore be set before HandleStory is called.
 */
#include "resources/story/story_host.h"

#include "app/services/app_services.h"
#include "app/story/story_mgr.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::resources {
namespace {

class StoryHost final : public app::IStoryHost {
 public:
  void OpenStoryView(int32_t sceneId, const Ptr<data::StoryItem>& item,
                     Callback<void()> onShown) override {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                    [item, onShown](Ref<ui::IVTSceneViewer> opened) {
                                      Ref<StoryBaseView> view = RefCast<StoryBaseView>(opened);
                                      // A failed load or a screen not derived from StoryBaseView
                                      // ends here, and onShown is not called.
                                      if (!view) return;
                                      // The row is bound first, so onShown already finds the view
                                      // with its story.
                                      view->SetTBase(item);
                                      if (onShown) onShown();
                                    }));
  }

  Ref<engine::SceneObject> FindGuideTarget(int32_t functionId) override {
    Ptr<ui::IGuideService> guides = ui::Service<ui::IGuideService>();
    if (!guides) return nullptr;
    // An anchor that is not a VTGuideNotify counts as not found.
    Ref<ui::VTGuideNotify> anchor = RefCast<ui::VTGuideNotify>(guides->FindFunction(functionId));
    return anchor ? Ref<engine::SceneObject>(&anchor->Object()) : nullptr;
  }

  void RemoveStoryComponents(const Ref<engine::SceneObject>& target) override {
    if (!target) return;
    for (const Ref<StoryBaseComponent>& story :
         target->GetComponentsInChildren<StoryBaseComponent>(true)) {
      // The search can also return a component on the target itself; that object is the button's
      // own and must stay, so only other objects are destroyed.
      if (story && &story->Object() != target.Get()) {
        target->Scene().DestroyImmediate(Ref<engine::SceneObject>(&story->Object()));
      }
    }
  }

  void FocusTrigger(const Ref<engine::SceneObject>& target) override {
    if (!target) return;
    if (Ref<ui::VTUIEventTrigger> trigger = target->GetComponent<ui::VTUIEventTrigger>()) {
      trigger->Focus(nullptr);
    }
  }

  void BindStoryComponent(const Ref<engine::SceneObject>& component,
                          const Ptr<data::StoryItem>& item) override {
    if (!component) return;
    if (Ref<StoryBaseComponent> story = component->GetComponent<StoryBaseComponent>()) {
      story->SetTBase(item);
    }
  }
};

}  // namespace

void StoryBaseView::HandleStory() {
  // Passes the row last bound with SetTBase, which tells the manager which story was handled.
  app::StoryMgr::Instance()->HandleStory(VTThriftData());
}

void StoryBaseComponent::HandleStory() {
  app::StoryMgr::Instance()->HandleStory(VTThriftData());
}

void InstallStoryHost() {
  core::VTServices::Instance()->Register<app::IStoryHost>(MakePtr<StoryHost>());
}

}  // namespace vt::resources
