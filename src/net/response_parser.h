#pragma once

#include <functional>

#include "core/singletons/vt_singleton.h"
#include "net/net_pool_helper.h"

namespace vt::net {

// Hands every decoded server message to the game logic on the main thread. Every 0.1 s of
// unscaled time it makes sure the socket worker is alive; at most once every 0.1 s it empties the
// response queue and passes each message through three steps in order: the handlers registered
// for its id, the signal receivers of its class, and the built-in case of its id. A queue found
// empty does not count as a drain, so an answer that comes when none was handled for 0.1 s is
// handled in the next frame rather than up to 0.1 s later. A failure in any step ends that
// message's dispatch and is logged as "Parse Error [...]"; the next message is handled normally.
class ResponseParser final : public core::VTSingletonUpdate<ResponseParser> {
 public:
  // The signal bus step (receivers by the message's class); installed by the view framework.
  using SignalStep = std::function<void(const ResponseWrapperPtr& rw)>;

  static void ReleaseInstance();

  // Per frame. The scaled time it is given does not count: the drain keeps its period whether
  // the game is paused or sped up, so it reads the engine's unscaled frame time.
  void OnSingletonUpdate(float deltaTime) override;
  // One frame of `unscaledDeltaTime` seconds.
  void Tick(float unscaledDeltaTime);
  void tryParse(const ResponseWrapperPtr& rw);
  void parse(const ResponseWrapperPtr& rw);

  void SetSignalStep(SignalStep step) { signalStep_ = std::move(step); }

  float timeInterval = 0.1f;
  float duration = 0.0f;  // since the last drain that handled something

 private:
  SignalStep signalStep_;
  float sinceCheck_ = 0.0f;  // since the socket worker was last checked
};

}  // namespace vt::net
