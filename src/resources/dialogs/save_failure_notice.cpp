/*
 * Turns save results into player messages, using the set of kinds now failing to decide whether a
 * failure is news.
 */
#include "resources/dialogs/save_failure_notice.h"

#include "resources/dialogs/dialog_mgr.h"

namespace vt::resources {

void SaveFailureNotice::OnSaved(core::SavedData data, bool saved) {
  if (saved) {
    told_.erase(data);
    return;
  }
  // The insert reports false for a kind already in the set.
  if (!told_.insert(data).second) return;
  const int32_t text =
      data == core::SavedData::Preferences ? kPreferencesNotSavedText : kChatNotSavedText;
  DialogMgr::Instance()->OpenMessage(text, true, DialogMgr::kMessageDialog,
                                     DialogMgr::kHighPriority);
}

}  // namespace vt::resources
