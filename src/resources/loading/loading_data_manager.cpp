/*
 * Chooses one loading record for the player's present state: the table is filtered by optional
 * ranges, then one survivor is drawn with its priority as weight.
 */
#include "resources/loading/loading_data_manager.h"

#include "app/utils/utils.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::resources {

// Bounds are inclusive, and one that is not set does not limit: levels 10 to 20 admit 10 and 20
// but reject 21.
bool LoadingDataManager::IsValid(const data::LoadingItem& r, int32_t guidId,
                                 int32_t dungeonGeneralId, int32_t playerLevel) {
  const auto& set = r.__isset;
  if (set.minGuidId && r.MinGuidId() > guidId) return false;
  if (set.maxGuideId && guidId > r.MaxGuideId()) return false;
  if (set.minDungeonId && r.MinDungeonId() > dungeonGeneralId) return false;
  if (set.maxDungeonId && dungeonGeneralId > r.MaxDungeonId()) return false;
  if (set.minPlayerLevel && r.MinPlayerLevel() > playerLevel) return false;
  if (set.maxPlayerLevel && playerLevel > r.MaxPlayerLevel()) return false;
  return true;
}

Ptr<data::LoadingItem> LoadingDataManager::Get() {
  const Dict& dict = _Dict();
  if (!dict) return nullptr;
  Ptr<ui::IPlayerFacts> player = ui::Find<ui::IPlayerFacts>();
  // Without player facts all three values are 0, which drops records with a set minimum above 0.
  const int32_t guideId = player ? player->LatestGuidId() : 0;
  const int32_t dungeon = player ? player->Attribute(ui::IPlayerFacts::kDungeonGeneral) : 0;
  const int32_t level = player ? player->Attribute(ui::IPlayerFacts::kLevel) : 0;
  std::vector<Ptr<data::LoadingItem>> valid;
  for (const auto& [id, record] : dict) {
    if (record && IsValid(*record, guideId, dungeon, level)) valid.push_back(record);
  }
  // A single match wins whatever its priority, even 0.
  if (valid.size() == 1) return valid.front();
  if (valid.empty()) return dict.Get(kFallbackId);
  auto ids = List<int32_t>::Make();
  for (const auto& record : valid) {
    // Priorities 3 and 1 give the ids a, a, a, b; a priority of 0 or less adds none.
    for (int32_t i = 0; i < record->Priority(); ++i) ids.Add(record->Id());
  }
  // Shuffled, then one drawn: a draw weighted by priority. No weight at all draws id 0.
  for (int32_t i = 0; i + 1 < ids.Count(); ++i) {
    int32_t j = app::Utils::GetRand(0, ids.Count() - 1);
    std::swap(ids[i], ids[j]);
  }
  return dict.Get(app::Utils::GetRand(ids));
}

}  // namespace vt::resources
