/*
 * Fetches pictures into files and turns picture bytes into textures, behind the web image
 * interface that other code finds through `VTServices`. `Download` writes a file and reports only
 * success or failure, while `Decode` works on bytes the caller already has, so reading the file
 * between the two is left to the caller.
 */
#include "ui/framework/components/widgets/web_image_service.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/platform/app_platform.h"
#include "base/ref.h"
#include "core/services/vt_services.h"
#include "core/web/vt_web_image.h"
#include "engine/platform/http_client.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "ui/framework/components/widgets/texture_loader.h"

namespace vt::ui {
namespace {

// A decoded web picture; blank (one clear pixel) when its bytes were no picture.
class WebPicture final : public core::WebTexture, public UITextureSource {
 public:
  explicit WebPicture(Ptr<engine::Texture> texture) : texture_(std::move(texture)) {}
  Ptr<engine::Texture> Texture() override { return texture_; }

 private:
  Ptr<engine::Texture> texture_;
};

class WebImageService final : public core::IWebImageServices, public Trackable {
 public:
  void Download(const std::vector<std::string>& urls, const std::string& path,
                Callback<void(bool ok)> done) override {
    engine::HttpClient* http = app::AppPlatform::Http();
    // With no client or no address nothing is sent, and `done` gets false before `Download`
    // returns.
    if (http == nullptr || urls.empty()) {
      if (done) done(false);
      return;
    }
    engine::HttpRequest request;
    request.urls = urls;
    request.downloadPath = std::filesystem::path(path);
    // A directory that cannot be made neither throws nor stops the request; `done` hears only the
    // `ok` of the response.
    std::error_code ignored;
    std::filesystem::create_directories(request.downloadPath.parent_path(), ignored);
    // Taken before the request is sent because the completion callback captures it to find its own
    // entry in `transfers_`.
    const int id = ++lastId_;
    engine::HttpCallbacks callbacks;
    callbacks.onComplete = Bind(this, [this, id, done](const engine::HttpResponse& response) {
      transfers_.erase(id);
      if (done) done(response.ok);
    });
    // Kept until it completes: a transfer dropped early is cancelled.
    transfers_[id] = http->Send(std::move(request), std::move(callbacks));
  }

  Ptr<core::WebTexture> Decode(const std::string& bytes) override {
    std::string error;
    // The bytes come from the network: only the picture formats the game serves, bounded in size.
    engine::Image image = engine::LoadDownloadedImageBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "web picture",
        &error);
    // An error text or an empty image both lead to the one-pixel picture, so a caller gets a
    // texture object for bad bytes too.
    if (!error.empty() || image.Empty()) image = engine::Image{1, 1, {0, 0, 0, 0}};
    return MakePtr<WebPicture>(engine::Texture::FromImage("web picture", image));
  }

 private:
  int lastId_ = 0;
  std::map<int, Ptr<engine::HttpTransfer>> transfers_;
};

}  // namespace

void InstallWebImageService() {
  core::VTServices::Instance()->Register<core::IWebImageServices>(MakePtr<WebImageService>());
}

}  // namespace vt::ui
