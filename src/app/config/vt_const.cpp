/*
 * Cuts a key piece from the deployment settings; a suffix shorter than six characters comes back
 * whole.
 */
#include "app/config/vt_const.h"

#include "core/settings/deployment_settings.h"

namespace vt::app {

std::string VTConst::S_EncryPart() {
  return core::Deployment().publisherInfoKeySuffix.substr(0, 6);
}

}  // namespace vt::app
