#pragma once

#include <cstdint>
#include <set>

#include "core/services/save_notice.h"

namespace vt::resources {

// Tells the player, in a message that closes itself, that the settings or the chat history could
// not be written to the data folder. Each kind is told once while its saves keep failing (a full
// folder would otherwise raise a message at every change) and again once a save of it has worked
// and a later one fails.
class SaveFailureNotice final : public core::ISaveNotice {
 public:
  // The client's own texts, in the constant dictionary.
  static constexpr int32_t kPreferencesNotSavedText = 9900001;
  static constexpr int32_t kChatNotSavedText = 9900002;

  void OnSaved(core::SavedData data, bool saved) override;

 private:
  std::set<core::SavedData> told_;
};

}  // namespace vt::resources
