#include "state/diff_attribute_mgr.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "base/format.h"

namespace vt::state {

const std::string& DiffAttribute::GetText() {
  if (!desc.empty()) return desc;
  auto constants = app::ConstDict::Instance();
  const std::string format = constants->Get(diffVal > 0 ? kGainText : kLossText);
  const std::string name = constants->GetStringDictValue(kAttributeNames, attributeId).Str();
  // The amount is shown without its sign: the format says gain or loss.
  const int64_t amount = diffVal < 0 ? static_cast<int64_t>(0) - diffVal : diffVal;
  try {
    desc = Format(format, name, amount);
  } catch (const FormatError&) {
    // A broken format from the tables shows as it stands rather than not at all.
    desc = format;
  }
  return desc;
}

void DiffAttributeMgr::Register(IDiffAttributeListener* listener) {
  if (listener == nullptr) return;
  Ref<IDiffAttributeListener> ref(listener);
  if (std::find(listeners.begin(), listeners.end(), ref) == listeners.end()) {
    listeners.push_back(ref);
  }
}

void DiffAttributeMgr::Unregister(IDiffAttributeListener* listener) {
  auto found = std::find(listeners.begin(), listeners.end(), Ref<IDiffAttributeListener>(listener));
  if (found != listeners.end()) listeners.erase(found);
}

void DiffAttributeMgr::Push(DiffAttribute::ParentType parent, int32_t attributeId, int64_t oldVal,
                            int64_t newVal, int32_t generalId) {
  if (oldVal == newVal || listeners.empty()) return;
  auto change = MakePtr<DiffAttribute>();
  change->parent = parent;
  change->attributeId = attributeId;
  change->oldVal = oldVal;
  change->newVal = newVal;
  change->diffVal = newVal - oldVal;
  change->generalId = generalId;
  Push(change);
}

void DiffAttributeMgr::Push(const Ptr<DiffAttribute>& change) {
  std::vector<Ref<IDiffAttributeListener>> walk = listeners;
  for (const auto& listener : walk) {
    if (listener) listener->UpdateDiffAttribute(change);
  }
}

}  // namespace vt::state
