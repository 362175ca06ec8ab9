/*
 * Runs the web image service against an HTTP client that answers only when told to. The
 * constructor attaches the client to the platform, installs the service and looks it up by its
 * interface. Download tests then start a transfer, call Answer and read the results collected by
 * the callback, while decode tests pass bytes straight to the service. The destructor undoes the
 * global setup and removes the cache folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/platform/app_platform.h"
#include "core/services/vt_services.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/web/vt_web_image.h"
#include "engine/platform/http_client.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "ui/framework/components/widgets/texture_loader.h"
#include "ui/framework/components/widgets/web_image_service.h"

namespace vt::ui {
namespace {

// An HTTP client that answers when the test says so, writing the download as the real one does.
class HeldDownloads final : public engine::HttpClient {
 public:
  struct Held : engine::HttpTransfer {
    void Cancel() override { cancelled = true; }
    bool cancelled = false;
  };
  // Only records the request and its callbacks, so nothing completes inside Send and a test can
  // look at the request first.
  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request,
                                 engine::HttpCallbacks callbacks) override {
    requests.push_back(std::move(request));
    pending.push_back(std::move(callbacks));
    return MakePtr<Held>();
  }
  // Completes the latest transfer, so there must be one pending. Requests stay recorded after
  // their answer, so the last request and the last pending callbacks belong together only if each
  // download is answered before the next is sent.
  void Answer(bool ok, const std::string& body) {
    engine::HttpResponse response;
    response.ok = ok;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the callback runs. It makes no folder; the service must have done that.
    if (ok) std::ofstream(requests.back().downloadPath, std::ios::binary) << body;
    // Taken out of the list before the call, so a callback may start another download without
    // disturbing it.
    auto callbacks = std::move(pending.back());
    pending.pop_back();
    callbacks.onComplete(response);
  }
  std::vector<engine::HttpRequest> requests;
  std::vector<engine::HttpCallbacks> pending;
};

class WebImageServiceTest : public ::testing::Test {
 protected:
  WebImageServiceTest() {
    app::AppPlatformParts parts;
    parts.http = &http;
    app::AppPlatform::Attach(parts);
    InstallWebImageService();
    service = core::VTServices::Find<core::IWebImageServices>();
  }
  ~WebImageServiceTest() override {
    // The platform holds a plain pointer to the http member, so it is detached here, before the
    // members are destroyed. Releasing the services lets the next test install its own.
    app::AppPlatform::Detach();
    core::VTSingletonHelper::Release(core::VTServices::Instance());
    std::filesystem::remove_all(folder);
  }

  HeldDownloads http;
  Ptr<core::IWebImageServices> service;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("vt-web-image-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

TEST_F(WebImageServiceTest, DownloadsIntoTheCacheFileAndTellsHowItWent) {
  ASSERT_TRUE(service);
  std::vector<bool> answers;
  auto done = Unbound<void(bool)>([&](bool ok) { answers.push_back(ok); });
  std::string path = (folder / "img" / "a").string();
  // Both addresses travel in a single request, leaving the choice between them to the client.
  service->Download({"https://a.example/p.png", "https://b.example/p.png"}, path, done);
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(http.requests[0].urls.size(), 2u);
  EXPECT_EQ(http.requests[0].downloadPath, std::filesystem::path(path));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "img")) << "the cache folder is made";
  http.Answer(true, "bytes");
  service->Download({"https://a.example/q.png"}, (folder / "img" / "b").string(), done);
  http.Answer(false, "");
  // Without addresses the callback gets false and no answer is needed: the third entry below comes
  // from this call alone.
  service->Download({}, (folder / "img" / "c").string(), done);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

TEST_F(WebImageServiceTest, PicturesDecodeIntoTexturesAndJunkIntoABlankOne) {
  // 3 by 2 pixels at four bytes each make the 24 bytes.
  engine::Image image{3, 2, std::vector<std::uint8_t>(24, 200)};
  std::string error;
  std::vector<std::uint8_t> png = engine::EncodePng(image, &error);
  ASSERT_TRUE(error.empty()) << error;
  Ptr<core::WebTexture> picture = service->Decode(std::string(png.begin(), png.end()));
  auto* drawable = dynamic_cast<UITextureSource*>(picture.Get());
  ASSERT_NE(drawable, nullptr) << "the texture widgets can draw it";
  ASSERT_TRUE(drawable->Texture());
  EXPECT_EQ(drawable->Texture()->Width(), 3);

  // Bytes that do not decode still give a drawable texture, one pixel wide, and not null.
  Ptr<core::WebTexture> junk = service->Decode("not a picture");
  auto* blank = dynamic_cast<UITextureSource*>(junk.Get());
  ASSERT_NE(blank, nullptr);
  ASSERT_TRUE(blank->Texture());
  EXPECT_EQ(blank->Texture()->Width(), 1);
}

}  // namespace
}  // namespace vt::ui
