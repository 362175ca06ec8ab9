#pragma once

#include <cstdint>
#include <vector>

#include "actors/vtf_buffer_object.h"
#include "base/list.h"
#include "base/ref.h"

namespace vt::actors {

class VTFAIData;

// The buffs a battle role carries, as buff objects by category: started and cancelled by id,
// cleared by category, brought in line with the server's list, filtered by source type.
class VTFRoleBuffers {
 public:
  std::vector<Ref<VTFBufferObject>> buffers;
  uint8_t bufferSrcType = 0;

  // A new buff object for `id` (no duplicate check), shown when it passes the source filter.
  void ActiveBuffer(const Ref<VTFRoleHost>& host, int id, VTFBufferType category);
  // Cancels the first buff object of that buff only.
  void CancelBuffer(int id);
  void ClearBuffer(VTFBufferType category);
  // Keeps the buffs of the category listed in `ids`, cancels the others and starts the missing
  // ones; no list or an empty one clears the category. Then tells `data` whether a buff locks
  // the skills.
  void HandleBuffer(const Ref<VTFRoleHost>& host, const List<int32_t>& ids, VTFBufferType category,
                    const Ref<VTFAIData>& data);
  void SetBufferSrcType(uint8_t type);
  void SetBufferVisible(bool visible);

 private:
  bool Passes(const Ref<VTFBufferObject>& buffer) const;
  void Drop(const std::vector<Ref<VTFBufferObject>>& gone);
};

}  // namespace vt::actors
