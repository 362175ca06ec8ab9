#pragma once

#include <functional>

#include "net/net_pool_helper.h"

namespace vt::net {

// Hands every decoded server message to the game logic on the main thread. Every 0.1 s of
// unscaled time it makes sure the socket worker is alive, empties the response queue and passes
// each message through three steps in order: the handlers registered for its id, the signal
// receivers of its class, and the built-in case of its id. A failure in any step ends that
// message's dispatch and is logged as "Parse Error [...]"; the next message is handled normally.
class ResponseParser {
 public:
  // The signal bus step (receivers by the message's class); installed by the view framework.
  using SignalStep = std::function<void(const ResponseWrapperPtr& rw)>;

  static ResponseParser& Instance();
  static void ReleaseInstance();

  // Per frame, with the frame's unscaled time.
  void OnSingletonUpdate(float unscaledDeltaTime);
  void tryParse(const ResponseWrapperPtr& rw);
  void parse(const ResponseWrapperPtr& rw);

  void SetSignalStep(SignalStep step) { signalStep_ = std::move(step); }

  float timeInterval = 0.1f;
  float duration = 0.0f;

 private:
  SignalStep signalStep_;
};

}  // namespace vt::net
