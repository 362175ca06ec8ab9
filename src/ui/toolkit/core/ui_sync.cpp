#include "ui/toolkit/core/ui_sync.h"

#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// Controllers register with their host once they start, and only when they have something to
// do. They unregister when they go, so a host never holds (or tells) a controller that is gone.

void UILabelSync::Start() {
  if (!isSyncText || !labelHost || labelClients.empty()) return;
  labelHost->RegisterSyncCtrl(Ref<ISyncCtrl>(this));
  mRegistered = labelHost;
}

void UILabelSync::OnDestroy() {
  if (UILabel* h = mRegistered.Get()) h->UnRegisterSyncCtrl(Ref<ISyncCtrl>(this));
  mRegistered = nullptr;
}

void UILabelSync::OnSync(UILabel& host) {
  if (!isSyncText || labelClients.empty()) return;
  for (const Ref<UILabel>& client : labelClients) {
    if (UILabel* c = client.Get(); c != nullptr && c != &host) c->SetText(host.text());
  }
}

void UITextureSync::Start() {
  if (!isSyncTexture || !host || clients.empty()) return;
  host->RegisterSyncCtrl(Ref<ISyncCtrl>(this));
  mRegistered = host;
}

void UITextureSync::OnDestroy() {
  if (UITexture* h = mRegistered.Get()) h->UnRegisterSyncCtrl(Ref<ISyncCtrl>(this));
  mRegistered = nullptr;
}

void UITextureSync::OnSync(UITexture& source) {
  if (!isSyncTexture || clients.empty()) return;
  for (const Ref<UITexture>& client : clients) {
    if (UITexture* c = client.Get(); c != nullptr && c != &source) {
      c->SetMainTexture(source.mainTexture());
    }
  }
}

}  // namespace vt::ui
