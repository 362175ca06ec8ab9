#include "features/army/character/upgrade_driver.h"

#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::army {

float BarShare(double part, double whole) {
  if (whole <= 0) return 0.0f;
  return static_cast<float>(part / whole);
}

bool UpgradeDriver::Upgrade(const Step& step) {
  if (!step.send) return false;
  // An empty cost list is no upgrade that can be paid, and says nothing.
  const bool owned =
      ui::ItemCellView::CheckSelfResources(step.costs, [](const std::string& message, const auto&) {
        resources::DialogMgr::Instance()->OpenMessage(
            message, true, resources::DialogMgr::kMessageDialog, kMessagePriority);
      });
  if (owned) step.send();
  return owned;
}

bool UpgradeDriver::Once(const Step& step) {
  if (isAutoing) return false;
  return Upgrade(step);
}

void UpgradeDriver::StartAuto(const Step& step) {
  if (isAutoing) return;
  isAutoing = true;
  AutoStep(step);
}

void UpgradeDriver::AfterAnswer(const Step& step) {
  if (isAutoing) AutoStep(step);
}

void UpgradeDriver::AutoStep(const Step& step) {
  if (!Upgrade(step)) isAutoing = false;
  // The top level's request is the last one.
  if (step.topLevel) isAutoing = false;
}

}  // namespace vt::army
