/*
 * Passes the registry on to DescribeMailViews, which describes the mail components.
 */
#include "features/mail/mail_install.h"

#include "features/mail/email_view.h"

namespace vt::mail {

void Install(engine::ComponentRegistry& registry) {
  DescribeMailViews(registry);
}

}  // namespace vt::mail
