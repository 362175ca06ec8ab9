#include "net/session_environment.h"

namespace vt::net {
namespace {

Ptr<ISessionEnvironment>& Installed() {
  static Ptr<ISessionEnvironment> installed;
  return installed;
}

}  // namespace

ISessionEnvironment& SessionEnvironment::Get() {
  static ISessionEnvironment none;
  auto& installed = Installed();
  return installed ? *installed : none;
}

void SessionEnvironment::Set(Ptr<ISessionEnvironment> environment) {
  Installed() = std::move(environment);
}

}  // namespace vt::net
