/*
 * Keeps the installed client context and falls back to an empty one, so callers need no check.
 */
#include "app/utils/client_context.h"

namespace vt::app {
namespace {
IClientContext emptyContext;
IClientContext* installed = nullptr;
}  // namespace

IClientContext& ClientContext() {
  return installed ? *installed : emptyContext;
}
void SetClientContext(IClientContext* context) {
  installed = context;
}

}  // namespace vt::app
