/*
 * Looks up screen rows by scene id, filling in a default for an unknown id, and hands a row's
 * template load to the loader.
 */
#include "resources/screens/scene_prefab_manager.h"

namespace vt::resources {

bool ScenePrefabManager::Contains(int32_t key) {
  const Dict& dict = _Dict();
  return dict && dict.ContainsKey(key);
}

Ptr<data::ScenePrefabItem> ScenePrefabManager::GetItem(int32_t key) {
  // The default row built below is not added to the table, so Contains still answers false for
  // that id.
  if (Ptr<data::ScenePrefabItem> row = DefaultThriftDictDataManager::GetItem(key)) return row;
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetId(key);
  row->SetLevel(kDefaultLevel);
  row->SetPriority(kDefaultPriority);
  return row;
}

void ScenePrefabManager::LoadAsync(const Ptr<data::ScenePrefabItem>& p, app::VTLLoaded onLoaded,
                                   Callback<void()> onFailed) {
  app::VTLRequest request;
  request.id = p->Id();
  request.resType = app::VTLResType::PrefabUIScene;
  request.priority = app::VTLoader::DefaultPriority;
  request.onFailed = std::move(onFailed);
  app::VTLoader::Load(request, std::move(onLoaded));
}

}  // namespace vt::resources
