#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "startup/screens/web_page_text.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class HttpTransfer;
}  // namespace vt::engine

namespace vt::startup {

// The options of one web page; also read from JSON with these names as keys.
struct InAppWebData {
  std::string userAgent;
  std::map<std::string, std::string> headers;
  std::vector<std::string> schemes;
  int enableJS = 0;       // 0 as is, above 0 on, below 0 off
  int enableBackKey = 0;  // 0 as is, above 0 the back key closes the scene, below 0 it does not
  int enableLoading = 0;  // 0 as is, above 0 a spinner while loading, below 0 none
  std::string loading;

  // Null for text that is not a JSON object.
  static std::optional<InAppWebData> FromJson(std::string_view text);
};

// The web scene: a title, the in-app web view and a close button. The game hands it an address
// (the announcement, the agreement) or a goto command's step names one. The view fetches the
// page and shows its text and its links; following a link of the game's own scheme ("vtq") or of
// one the options add is a message to the scene: "close" closes it, "goto" with a "cmd" runs that
// goto command, but only from a page of the game's own configured addresses. `onExit` runs once,
// when the scene is destroyed, whatever closed it.
class InAppWebScene : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    TitleLabel = 3,
    PageText = 20,  // the web view: the page's text
    StatusLabel = 21,
    FirstLink = 30,  // link buttons 30 to 33, keys as their ids
  };
  enum Key { ConfirmKey = 1, CancelKey = 2 };
  static constexpr int kLinkButtons = 4;
  static constexpr const char* S_Tag_Close = "close";
  static constexpr const char* S_Tag_Goto = "goto";
  static constexpr const char* S_Tag_GotoCmd = "cmd";
  // The game's own scheme, always reported.
  static constexpr const char* kGameScheme = "vtq";
  static constexpr float kShowSeconds = 0.4f;
  static constexpr int64_t kMaxPageBytes = 2 << 20;

  Callback<void(bool)> onConfirm;
  Callback<void()> onExit;
  bool enableCloseByBackKey = true;

  // White, fully transparent.
  static glm::vec4 defaultBackgroundColor();
  glm::vec4 BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(glm::vec4 color) { backgroundColor = color; }

  void Load(std::string_view url, std::string_view title, const InAppWebData* extraData);
  void OnBack() override;
  void closeWebview() { OnBack(); }
  void _OnFunction(int keyEvent) override;
  void _OnProcessBackKey() override { OnWebViewShouldClose(); }
  void HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data, int index,
                     Callback<void()> onFinish) override;

  // What the web view reports.
  void OnReceivedMessage(const WebMessage& message);
  bool OnWebViewShouldClose();

  // The page shown now (tests and the screenshot).
  const WebPageText& Page() const { return page_; }
  const std::string& CurrentUrl() const { return currentUrl_; }
  bool HasWebView();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void Navigate(const std::string& url);
  void OnPageLoaded(const std::string& url, bool ok, const std::string& body);
  void ShowPage();
  void OnLink(int index);
  bool IsGameAddress(std::string_view url);
  bool IsReported(std::string_view scheme) const;

  glm::vec4 backgroundColor = defaultBackgroundColor();
  std::vector<std::string> schemes_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string userAgent_;
  bool showLoading_ = false;
  std::string loadingText_;
  bool hasView_ = false;
  std::string currentUrl_;
  std::string openedHost_;
  WebPageText page_;
  Ptr<engine::HttpTransfer> transfer_;
  bool exited_ = false;
};

}  // namespace vt::startup
