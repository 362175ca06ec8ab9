#pragma once

#include <cstdint>
#include <map>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {

enum class VTGCMemLevel;

// A growth page of the general detail hub: the hub hands it the general shown and tells it when
// the screen comes to the front or goes behind another.
class IGeneralPage {
 public:
  virtual ~IGeneralPage() = default;
  virtual void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) = 0;
  virtual void OnForceground() {}
  virtual void OnBackground() {}
};

// How the hub gets one page that it loads on first use.
struct GeneralPage {
  // The UI component that holds the page.
  int32_t componentId = 0;
  // The hub's element the page is loaded under.
  int mountElement = 0;
  // The hub's element shown while the page is the one shown.
  int containerElement = 0;
  // Whether the page is destroyed when memory runs low while the hub is cached.
  bool droppedOnLowMemory = false;
};

// The hub's loaded pages by key. The hub comes before the features whose pages it shows, so each
// of them (generals, army, gear) registers its pages here in its `Install()`.
class GeneralPageRegistry : public core::VTSingleton<GeneralPageRegistry> {
 public:
  // Key 0 and a page without a component register nothing; a second registration of a key
  // replaces the first.
  void Register(int key, const GeneralPage& page);
  void Remove(int key) { pages_.erase(key); }
  // The page of `key`, or null.
  const GeneralPage* Find(int key) const;
  const std::map<int, GeneralPage>& Pages() const { return pages_; }

 private:
  std::map<int, GeneralPage> pages_;
};

// The pages that one open hub has loaded: each is loaded on its key's first press, kept and
// reused for later presses, and the ones marked so are dropped when memory runs low while the
// hub waits in the screen cache.
class GeneralPageCache final : public Trackable {
 public:
  using Shown = Callback<void(Ref<IGeneralPage>)>;

  // Shows the page of `key` with `general` in the hub whose binding table is `table`: shows that
  // page's container and hides the other registered pages' containers, then hands the page its
  // general and passes it to `onShown`, at once when it is loaded already, else once it arrives.
  // A key that no feature registered does nothing and answers false; so does a press while the
  // key's page is still on its way, beyond taking the newer general.
  bool Show(int key, core::IVTRefData& table, const Ptr<messages::VTQ_GeneralResponse>& general,
            Shown onShown);
  // The loaded page of `key`, or null.
  Ref<IGeneralPage> Find(int key) const;
  // Hides every registered page's container.
  static void HideContainers(core::IVTRefData& table);
  // Destroys at once the marked pages, when the level is the lowest and the hub is cached.
  // Answers how many were dropped.
  int OnMemoryLevel(VTGCMemLevel level, bool hubCached);

 private:
  struct Loaded {
    Ref<engine::SceneObject> object;
    Ref<IGeneralPage> page;
    bool loading = false;
    Ptr<messages::VTQ_GeneralResponse> general;
    Shown onShown;
  };
  void OnLoaded(int key, Ref<engine::SceneObject> object);

  std::map<int, Loaded> pages_;
};

}  // namespace vt::ui
