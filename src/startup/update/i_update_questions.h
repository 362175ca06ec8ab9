#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/i_service.h"

namespace vt::startup {

// The questions an update asks the player, filled by the start-up sync screen. With nothing
// installed an update does not wait for an answer: it goes on as if the player had declined.
class IUpdateQuestions : public core::IService {
 public:
  // Asks whether to try a failed update again; exactly one of the two is called.
  virtual void AskRetry(const std::string& text, Callback<void()> onRetry,
                        Callback<void()> onCancel) = 0;
  // Tells the player something that needs no answer.
  virtual void Tell(const std::string& text) = 0;
  // Restarts the client in place, so that the updated bundles are opened afresh.
  virtual void ReloadGame() = 0;
};

}  // namespace vt::startup
