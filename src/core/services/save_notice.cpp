#include "core/services/save_notice.h"

#include "core/services/vt_services.h"

namespace vt::core {

bool ReportSave(SavedData data, bool saved) {
  if (auto notice = VTServices::Find<ISaveNotice>()) notice->OnSaved(data, saved);
  return saved;
}

}  // namespace vt::core
