#include "net/session_environment.h"

#include "core/services/vt_services.h"

namespace vt::net {
namespace {

// Answers every call with its default.
class NoSessionEnvironment final : public ISessionEnvironment {};

}  // namespace

ISessionEnvironment& SessionEnvironment::Get() {
  static NoSessionEnvironment none;
  Ptr<ISessionEnvironment> registered = core::VTServices::Find<ISessionEnvironment>();
  // The registry holds it for as long as it is registered.
  return registered ? *registered : none;
}

void SessionEnvironment::Set(Ptr<ISessionEnvironment> environment) {
  if (!environment) environment = MakePtr<NoSessionEnvironment>();
  core::VTServices::Instance()->Register<ISessionEnvironment>(std::move(environment));
}

}  // namespace vt::net
