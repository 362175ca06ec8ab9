#pragma once

#include "core/services/i_service.h"

namespace vt::core {

// What the client keeps for the player in its data folder.
enum class SavedData { Preferences, ChatHistory };

// Tells the player when what the client keeps could not be written (the data folder is full or
// read-only) and hears when a later save of the same data worked again.
class ISaveNotice : public IService {
 public:
  virtual void OnSaved(SavedData data, bool saved) = 0;
};

// Passes a save's outcome to the notice service; without one installed it only returns `saved`.
bool ReportSave(SavedData data, bool saved);

}  // namespace vt::core
