/*
 * Keeps the buff objects of one role in a flat list and brings it in line with what the server
 * reports. HandleBuffer is the main path: it forgets dead references, drops what is no longer
 * listed, starts what is missing and ends by reporting the skill lock. The source filter is
 * applied when a buff starts and again when the filter changes.
 */
#include "actors/vtf_role_buffers.h"

#include <algorithm>

#include "actors/vtf_ai_data.h"

namespace vt::actors {
namespace {

// Gives 0 when the buff has no data. The reference itself must not be null, so callers test it or
// clean the list first.
int BuffId(const Ref<VTFBufferObject>& buffer) {
  return buffer->Data ? buffer->Data->Id : 0;
}

}  // namespace

bool VTFRoleBuffers::Passes(const Ref<VTFBufferObject>& buffer) const {
  return bufferSrcType == 0 || (buffer->Data && buffer->Data->SrcType == bufferSrcType);
}

void VTFRoleBuffers::ActiveBuffer(const Ref<VTFRoleHost>& host, int id, VTFBufferType category) {
  Ref<VTFBufferObject> buffer = VTFBufferObject::Active(host, id, category);
  if (!buffer) return;
  buffer->SetVisible(Passes(buffer));
  buffers.push_back(buffer);
}

void VTFRoleBuffers::CancelBuffer(int id) {
  auto found = std::find_if(buffers.begin(), buffers.end(),
                            [id](const auto& buffer) { return buffer && BuffId(buffer) == id; });
  if (found == buffers.end()) return;
  Ref<VTFBufferObject> buffer = *found;
  // Out of the list before Cancel runs, so code that Cancel calls does not find it here.
  buffers.erase(found);
  buffer->Cancel();
}

void VTFRoleBuffers::Drop(const std::vector<Ref<VTFBufferObject>>& gone) {
  for (const auto& buffer : gone) {
    std::erase(buffers, buffer);
    if (buffer) buffer->Cancel();
  }
}

void VTFRoleBuffers::ClearBuffer(VTFBufferType category) {
  if (category == VTFBufferType::All) {
    auto all = std::move(buffers);
    buffers.clear();
    for (const auto& buffer : all) {
      if (buffer) buffer->Cancel();
    }
    return;
  }
  std::vector<Ref<VTFBufferObject>> gone;
  for (const auto& buffer : buffers) {
    if (buffer && buffer->bufferType == category) gone.push_back(buffer);
  }
  Drop(gone);
}

void VTFRoleBuffers::HandleBuffer(const Ref<VTFRoleHost>& host, const List<int32_t>& ids,
                                  VTFBufferType category, const Ref<VTFAIData>& data) {
  // Buff objects whose scene object has gone are forgotten.
  std::erase_if(buffers, [](const auto& buffer) { return !buffer; });
  if (!ids.IsNull() && !ids.Empty()) {
    const auto& wanted = ids.Items();
    std::vector<Ref<VTFBufferObject>> gone;
    for (const auto& buffer : buffers) {
      // With buffs 3 and 5 running and ids 5 and 7 wanted, 3 is cancelled here, 5 runs on and 7 is
      // started below.
      if (buffer->bufferType == category &&
          std::find(wanted.begin(), wanted.end(), BuffId(buffer)) == wanted.end()) {
        gone.push_back(buffer);
      }
    }
    Drop(gone);
    std::vector<int> missing;
    for (int id : wanted) {
      bool active = std::any_of(buffers.begin(), buffers.end(), [&](const auto& buffer) {
        return buffer && buffer->bufferType == category && BuffId(buffer) == id;
      });
      if (!active) missing.push_back(id);
    }
    for (int id : missing) ActiveBuffer(host, id, category);
  } else {
    ClearBuffer(category);
  }
  // All categories count here, not just the one handled, since a buff of another category may
  // still lock the skills.
  bool locked = std::any_of(buffers.begin(), buffers.end(), [](const auto& buffer) {
    return buffer && buffer->Data && buffer->Data->LockSkill;
  });
  if (data) data->UpdateSkillState(locked);
}

void VTFRoleBuffers::SetBufferSrcType(uint8_t type) {
  bufferSrcType = type;
  for (const auto& buffer : buffers) {
    if (buffer) buffer->SetVisible(Passes(buffer));
  }
}

// Sets visibility past the source filter, which counts again from the next SetBufferSrcType on.
void VTFRoleBuffers::SetBufferVisible(bool visible) {
  for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
    if (*it) (*it)->SetVisible(visible);
  }
}

}  // namespace vt::actors
