#pragma once

#include "core/services/i_service.h"

namespace vt::core {

// Whether the client is still waiting for the server to answer something it asked: a list that
// shows no row then is not known to be empty yet. The connection fills it; with nothing
// installed nothing is awaited.
class IAwaitedAnswers : public IService {
 public:
  virtual bool Awaiting() = 0;
};

}  // namespace vt::core
