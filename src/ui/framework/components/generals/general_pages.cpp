/*
 * Switches the hub between growth pages and loads each page the first time it is asked for. The
 * registry says where a page goes, and the cache keeps what has been loaded under the same key.
 * Show swaps the containers at once, then either fills a loaded page directly or stores the
 * general and callback for OnLoaded to use. OnMemoryLevel removes marked pages from the cache, so
 * their next Show loads them afresh.
 */
#include "ui/framework/components/generals/general_pages.h"

#include <utility>

#include "app/loader/load_under.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::ui {

using BaseExt = core::VTRefDataBaseExtension;

void GeneralPageRegistry::Register(int key, const GeneralPage& page) {
  if (key == 0 || page.componentId == 0) return;
  pages_[key] = page;
}

const GeneralPage* GeneralPageRegistry::Find(int key) const {
  auto found = pages_.find(key);
  return found == pages_.end() ? nullptr : &found->second;
}

bool GeneralPageCache::Show(int key, core::IVTRefData& table,
                            const Ptr<messages::VTQ_GeneralResponse>& general, Shown onShown) {
  const GeneralPage* entry = GeneralPageRegistry::Instance()->Find(key);
  if (!entry) return false;
  HideContainers(table);
  BaseExt::SetVisible(table, entry->containerElement, true);

  // Creates an empty entry on a key's first press; Find answers null for it until OnLoaded sets
  // the page.
  Loaded& loaded = pages_[key];
  if (loaded.page) {
    loaded.page->SetGeneral(general);
    if (onShown) onShown(loaded.page);
    return true;
  }
  // The latest press decides what the page shows once it arrives.
  loaded.general = general;
  loaded.onShown = std::move(onShown);
  if (loaded.loading) return false;
  engine::Transform* mount = table.GetEngineElementTransform(entry->mountElement);
  // `loading` is still false here, so a later press tries again.
  if (!mount) return false;
  // Set before the load starts: if the load answered within the call, setting it afterwards would
  // undo OnLoaded's reset and block later loads of the key.
  loaded.loading = true;
  app::LoadUnder<engine::SceneObject>(
      entry->componentId, *mount,
      Bind(this, [this, key](Ref<engine::SceneObject> object) { OnLoaded(key, object); }));
  return true;
}

void GeneralPageCache::OnLoaded(int key, Ref<engine::SceneObject> object) {
  Loaded& loaded = pages_[key];
  // Cleared before the checks below, so that after a failed load or an object without a page the
  // next press loads again.
  loaded.loading = false;
  if (!object) return;
  Ref<IGeneralPage> page = object->GetComponent<IGeneralPage>();
  if (!page) {
    object->Scene().DestroyImmediate(object);
    return;
  }
  loaded.object = object;
  loaded.page = page;
  // The callback and the general are moved out of the entry, so the cache does not hold on to
  // them, and the entry is not used once the page's own code runs.
  Shown onShown = std::move(loaded.onShown);
  page->SetGeneral(std::exchange(loaded.general, nullptr));
  if (onShown) onShown(page);
}

Ref<IGeneralPage> GeneralPageCache::Find(int key) const {
  auto found = pages_.find(key);
  return found == pages_.end() ? nullptr : found->second.page;
}

void GeneralPageCache::HideContainers(core::IVTRefData& table) {
  for (const auto& [key, page] : GeneralPageRegistry::Instance()->Pages()) {
    BaseExt::SetVisible(table, page.containerElement, false);
  }
}

int GeneralPageCache::OnMemoryLevel(VTGCMemLevel level, bool hubCached) {
  if (!hubCached || level != VTGCMemLevel::GC_Low) return 0;
  int dropped = 0;
  for (auto it = pages_.begin(); it != pages_.end();) {
    const GeneralPage* entry = GeneralPageRegistry::Instance()->Find(it->first);
    // An entry without an object may still be loading and is kept for OnLoaded to fill.
    if (!entry || !entry->droppedOnLowMemory || !it->second.object) {
      ++it;
      continue;
    }
    // This reference keeps the object alive past the erase, so the cache has already forgotten the
    // page when it is destroyed.
    Ref<engine::SceneObject> object = it->second.object;
    it = pages_.erase(it);
    object->Scene().DestroyImmediate(object);
    ++dropped;
  }
  return dropped;
}

}  // namespace vt::ui
