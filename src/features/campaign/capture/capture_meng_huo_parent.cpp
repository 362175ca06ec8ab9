/*
 * Keeps general states up to date from replies that may carry only some of their fields.
 */
#include "features/campaign/capture/capture_meng_huo_parent.h"

#include "protocol/family/capture_meng_huo.h"

namespace vt::campaign {

void MergeGeneralStates(Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& kept,
                        const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& incoming) {
  if (!incoming) return;
  if (!kept) {
    kept = incoming;
    return;
  }
  for (const auto& [generalId, record] : incoming) {
    if (!record) continue;
    Ptr<messages::CaptureMengHuoGeneralInfo>* known = kept.Find(generalId);
    // A key kept with an empty record counts as unknown and takes the new one.
    if (known == nullptr || !*known) {
      kept.Set(generalId, record);
      continue;
    }
    auto& target = **known;
    // Only set fields are copied: a record with just hp = 0 set changes hp and leaves maxHp,
    // fighting and level.
    if (record->__isset.hp) target.SetHp(record->Hp());
    if (record->__isset.maxHp) target.SetMaxHp(record->MaxHp());
    if (record->__isset.fighting) target.SetFighting(record->Fighting());
    if (record->__isset.level) target.SetLevel(record->Level());
  }
}

}  // namespace vt::campaign
