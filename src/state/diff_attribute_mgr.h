#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"

namespace vt::state {

// One attribute change, old and new value, as the screens show it in a short text.
class DiffAttribute {
 public:
  enum class ParentType : int { None = 0, Player = 1, General = 2 };

  // Format texts of a gain and of a loss ({0} the attribute's name, {1} the amount).
  static constexpr int32_t kGainText = 1015;
  static constexpr int32_t kLossText = 1016;
  // Display names of attributes by id.
  static constexpr int32_t kAttributeNames = 100011;

  ParentType parent = ParentType::None;
  int32_t generalId = 0;
  int32_t attributeId = 0;
  int64_t oldVal = 0;
  int64_t newVal = 0;
  int64_t diffVal = 0;
  std::string desc;

  // The change text, built on the first request and kept.
  const std::string& GetText();
};

class IDiffAttributeListener {
 public:
  virtual ~IDiffAttributeListener() = default;
  virtual void UpdateDiffAttribute(const Ptr<DiffAttribute>& change) = 0;
};

// Hands attribute changes from the player and general stores to the screens that show them.
class DiffAttributeMgr final : public core::VTSingleton<DiffAttributeMgr> {
 public:
  // Listeners must be trackable; one that is gone is skipped.
  void Register(IDiffAttributeListener* listener);
  void Unregister(IDiffAttributeListener* listener);

  // Nothing when the values are equal or nobody listens.
  void Push(DiffAttribute::ParentType parent, int32_t attributeId, int64_t oldVal, int64_t newVal,
            int32_t generalId);
  void Push(const Ptr<DiffAttribute>& change);

  void OnSingletonReset() override { listeners.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners.size()); }

 private:
  std::vector<Ref<IDiffAttributeListener>> listeners;
};

}  // namespace vt::state
