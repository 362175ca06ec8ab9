#pragma once

#include <utility>
#include <vector>

#include "base/callback.h"
#include "core/services/vt_services.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::campaign::testing {

// The boards open their dialogs from a walk's end or a timer, inside a frame, where the test's
// screen stack cannot build a screen: the opens wait here until the test's next step is over.
class DeferredScreens final : public ui::IScreenManager {
 public:
  explicit DeferredScreens(Ptr<ui::IScreenManager> inner) : inner_(std::move(inner)) {}

  void Remove(int32_t sceneId, bool force, bool callUpdate) override {
    inner_->Remove(sceneId, force, callUpdate);
  }
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override {
    inner_->HandleGoto(data, index, std::move(onFinish));
  }
  void Goto(std::string_view text, Callback<void()> onFinish) override {
    inner_->Goto(text, std::move(onFinish));
  }
  void LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) override {
    waiting_.emplace_back(sceneId, std::move(onLoaded));
  }
  Ref<ui::IVTSceneViewer> TopScene() override { return inner_->TopScene(); }

  // Opens what was asked for since the last call.
  void Flush() {
    auto now = std::move(waiting_);
    waiting_.clear();
    for (auto& [sceneId, onLoaded] : now) inner_->LoadAsync(sceneId, std::move(onLoaded));
  }

 private:
  Ptr<ui::IScreenManager> inner_;
  std::vector<std::pair<int32_t, Callback<void(Ref<ui::IVTSceneViewer>)>>> waiting_;
};

}  // namespace vt::campaign::testing
