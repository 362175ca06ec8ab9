/*
 * Keeps one start and one stop function per entry of `kManagerOrder` in a static table and runs
 * them from the singleton's lifecycle hooks. Features must register before `OnSingletonInit`,
 * since registering does not start anything by itself.
 */
#include "app/helpers/business_center_loader_manager.h"

#include <iterator>

namespace vt::app {
namespace {
constexpr std::size_t kManagerCount = std::size(BusinessCenterLoaderManager::kManagerOrder);
}  // namespace

std::vector<BusinessCenterLoaderManager::Slot>& BusinessCenterLoaderManager::Slots() {
  if (slots_.size() != kManagerCount) slots_.resize(kManagerCount);
  return slots_;
}

bool BusinessCenterLoaderManager::RegisterManager(const std::string& name,
                                                  std::function<void()> start,
                                                  std::function<void()> destroy) {
  for (std::size_t i = 0; i < kManagerCount; ++i) {
    if (name == kManagerOrder[i]) {
      // The position comes from the fixed list, so the order of registration has no effect. A
      // replaced `destroy` is dropped without being called.
      Slots()[i] = Slot{std::move(start), std::move(destroy)};
      return true;
    }
  }
  return false;
}

void BusinessCenterLoaderManager::ClearManagers() {
  for (Slot& slot : Slots()) slot = Slot();
}

void BusinessCenterLoaderManager::StartAll() {
  for (const Slot& slot : Slots()) {
    // Entries that no feature filled hold empty functions, and calling one would throw.
    if (slot.start) slot.start();
  }
}

void BusinessCenterLoaderManager::StopAll() {
  for (const Slot& slot : Slots()) {
    if (slot.destroy) slot.destroy();
  }
}

void BusinessCenterLoaderManager::OnSingletonInit() {
  VTSingleton<BusinessCenterLoaderManager>::OnSingletonInit();
  StartAll();
}

void BusinessCenterLoaderManager::OnSingletonReset() {
  // A reset followed by a release runs the stop functions twice, so they must tolerate repetition.
  StopAll();
  VTSingleton<BusinessCenterLoaderManager>::OnSingletonReset();
}

void BusinessCenterLoaderManager::OnSingletonRelease() {
  StopAll();
  VTSingleton<BusinessCenterLoaderManager>::OnSingletonRelease();
}

}  // namespace vt::app
