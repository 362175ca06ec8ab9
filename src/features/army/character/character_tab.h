#pragma once

#include <cstdint>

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

  void _OnAwake() override {
    ui::VTRefThriftComponentView<T>::_OnAwake();
    this->_OnRegistResponseHandler(ResponseId());
  }
  void _OnDestroy() override {
    this->_OnUnregistResponseHandler(ResponseId());
    ui::VTRefThriftComponentView<T>::_OnDestroy();
  }
};

template <class Tab>
void DescribeTab(engine::ComponentDescriber<Tab>& d) {
  d.Method("ComponentLoadFinish", &Tab::ComponentLoadFinish)
      .Method("ComponentCachePush", &Tab::ComponentCachePush);
}

}  // namespace vt::army
