#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// Copies a label's text to other labels whenever it changes.
class UILabelSync final : public engine::Component, public IUIRectSyncCtrl<UILabel> {
 public:
  Ref<UILabel> labelHost;
  std::vector<Ref<UILabel>> labelClients;
  bool isSyncText = true;

  void OnSync(UILabel& host) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<UILabel> mRegistered;
};

// Copies a texture widget's texture to other texture widgets whenever it changes.
class UITextureSync final : public engine::Component, public IUIRectSyncCtrl<UITexture> {
 public:
  Ref<UITexture> host;
  std::vector<Ref<UITexture>> clients;
  bool isSyncTexture = true;

  void OnSync(UITexture& source) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<UITexture> mRegistered;
};

}  // namespace vt::ui
