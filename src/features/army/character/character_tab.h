#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/character/character_view.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::army {

// A tab of the character screen that shows one server answer. It hears its answer's id while it
// exists, asks for its data each time the screen shows it ("ComponentLoadFinish") and lets go of
// the panels it loaded on demand when the screen goes into the cache ("ComponentCachePush").
// A tab describes both messages with `DescribeTab`.
template <class T>
class CharacterTab : public ui::VTRefThriftComponentView<T> {
 public:
  void ComponentLoadFinish() { Load(); }
  void ComponentCachePush() { ReleasePanels(); }

 protected:
  // The answer the tab shows.
  virtual int16_t ResponseId() const = 0;
  // Asks the server for what the tab shows.
  virtual void Load() = 0;
  virtual void ReleasePanels() {}

  Ref<CharacterView> Host() const { return CharacterView::HostOf(this->Object()); }

  // Where a panel that is larger than the tab's page goes: over the whole character screen, since
  // the page clips what lies under it; the tab's own element `fallback` without a host.
  engine::Transform* PanelMount(int fallback) {
    if (Ref<CharacterView> host = Host()) return &host->Object().GetTransform();
    Ref<core::IVTRefData> table = this->RefData();
    return table && table->Exist(fallback) ? table->GetEngineElementTransform(fallback) : nullptr;
  }
  // A panel placed through `PanelMount` does not lie under the tab, so it leaves when the tab
  // does (another tab shown, the screen closed or cached): hidden, so that the tab can show it
  // again, or destroyed when `destroy` says the tab makes a new one each time.
  void FollowTab(engine::SceneObject& panel, bool destroy) {
    followers_.push_back({Ref<engine::SceneObject>(&panel), destroy});
  }

  void _OnDisable() override {
    ui::VTRefThriftComponentView<T>::_OnDisable();
    std::vector<Follower> kept;
    for (const Follower& follower : followers_) {
      if (!follower.panel) continue;
      if (follower.destroy) {
        follower.panel->Scene().Destroy(follower.panel);
        continue;
      }
      follower.panel->SetActive(false);
      kept.push_back(follower);
    }
    followers_ = std::move(kept);
  }

  void _OnAwake() override {
    ui::VTRefThriftComponentView<T>::_OnAwake();
    this->_OnRegisterResponseHandler(ResponseId());
  }
  void _OnDestroy() override {
    this->_OnUnregisterResponseHandler(ResponseId());
    ui::VTRefThriftComponentView<T>::_OnDestroy();
  }

 private:
  struct Follower {
    Ref<engine::SceneObject> panel;
    bool destroy = false;
  };
  std::vector<Follower> followers_;
};

template <class Tab>
void DescribeTab(engine::ComponentDescriber<Tab>& d) {
  d.Method("ComponentLoadFinish", &Tab::ComponentLoadFinish)
      .Method("ComponentCachePush", &Tab::ComponentCachePush);
}

}  // namespace vt::army
