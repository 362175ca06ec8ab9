/*
 * Runs a small in-app browser scene that fetches a page over HTTP, shows its text and offers its
 * first links as buttons. Load applies the options and hands the address to Navigate, whose answer
 * passes through OnPageLoaded to ShowPage. A pressed link either becomes a message to the scene,
 * which can close it or run a goto command, or is fetched as the next page. currentUrl_ ties these
 * steps together: it tells a late answer from the awaited one and names the page that a message
 * came from. At most one transfer is kept, and it is cancelled on navigation, closing and
 * destruction.
 */
#include "startup/screens/in_app_web_scene.h"

#include <nlohmann/json.hpp>

#include "app/config/vt_game_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "base/log.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/http_client.h"
#include "protocol/config/screen_config.h"
#include "protocol/config/server_info.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

// Adds both the listed server addresses and the host of the URL itself. An empty address may get
// in, but IsGameAddress refuses an empty host before comparing, so it matches nothing.
void AddHosts(const Ptr<data::VTURL>& url, std::vector<std::string>& hosts) {
  if (!url) return;
  if (url->Address() && url->Address().Count() > 0) {
    for (const Ptr<data::VTAddress>& address : url->Address()) {
      if (address) hosts.push_back(address->Ip().Str());
    }
  }
  std::string own = WebHostOf(url->Url().Str());
  if (!own.empty()) hosts.push_back(own);
}

// The hosts of the game's configured addresses (the current address record).
std::vector<std::string> GameHosts() {
  Ptr<data::VTURLItem> record;
  // The server URL service's current record wins; the game info's record is used only when there
  // is none. The list is rebuilt on each call, so a changed record takes effect at once.
  if (auto urls = app::FindService<app::IServerUrls>()) record = urls->Current();
  if (!record) record = app::VTGameInfo::URL();
  std::vector<std::string> hosts;
  if (!record) return hosts;
  for (const Ptr<data::VTURL>& url :
       {record->AppInfo(), record->Login(), record->Agreement(), record->Announcement(),
        record->AppInfoV2(), record->PayOrder(), record->AgreementV2(), record->AppInfoV3(),
        record->Md5Info(), record->WebglRoot(), record->ExtendInfo()}) {
    AddHosts(url, hosts);
  }
  return hosts;
}

}  // namespace

std::optional<InAppWebData> InAppWebData::FromJson(std::string_view text) {
  // Parsing with exceptions off yields a discarded value for bad text, which is not an object and
  // so ends in nullopt on the next line.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  InAppWebData data;
  // A missing key or one of the wrong type reads as empty text, and as 0 in int_of, which the
  // switches take as "leave as is". One bad field therefore does not spoil the rest.
  auto text_of = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  auto int_of = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_number_integer() ? found->get<int>() : 0;
  };
  data.userAgent = text_of("userAgent");
  data.loading = text_of("loading");
  data.enableJS = int_of("enableJS");
  data.enableBackKey = int_of("enableBackKey");
  data.enableLoading = int_of("enableLoading");
  if (auto headers = json.find("headers"); headers != json.end() && headers->is_object()) {
    for (const auto& [key, value] : headers->items()) {
      if (value.is_string()) data.headers[key] = value.get<std::string>();
    }
  }
  if (auto schemes = json.find("schemes"); schemes != json.end() && schemes->is_array()) {
    for (const auto& scheme : *schemes) {
      if (scheme.is_string()) data.schemes.push_back(scheme.get<std::string>());
    }
  }
  return data;
}

glm::vec4 InAppWebScene::defaultBackgroundColor() {
  return {1, 1, 1, 0};
}

bool InAppWebScene::HasWebView() {
  Ref<core::IVTRefData> table = RefData();
  // A scene layout without the page text element has no web view; Load then sets the title and
  // fetches nothing.
  return table && table->Exist(PageText);
}

void InAppWebScene::Load(std::string_view url, std::string_view title,
                         const InAppWebData* extraData) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Base::SetVisible(*table, TitleLabel, !title.empty());
  if (!title.empty()) Ext::SetText(*table, TitleLabel, std::string(title));
  hasView_ = HasWebView();
  if (!hasView_) return;
  // Starts afresh on each load, so schemes added for an earlier page do not carry over.
  schemes_ = {kGameScheme};
  if (extraData != nullptr) {
    userAgent_ = extraData->userAgent;
    for (const std::string& scheme : extraData->schemes) schemes_.push_back(scheme);
    // The view runs no script of a page, so the JavaScript switch changes nothing it shows.
    if (extraData->enableBackKey != 0) enableCloseByBackKey = extraData->enableBackKey > 0;
    if (extraData->enableLoading != 0) {
      showLoading_ = extraData->enableLoading > 0;
      loadingText_ = showLoading_ ? extraData->loading : std::string();
    }
    headers_.assign(extraData->headers.begin(), extraData->headers.end());
  }
  // Stays fixed while links are followed: IsGameAddress accepts this host besides the configured
  // ones, so it must be that of the address given to Load and not of a later page.
  openedHost_ = WebHostOf(url);
  Base::SetVisible(*table, PageText, true);
  Navigate(std::string(url));
}

void InAppWebScene::Navigate(const std::string& url) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The old transfer goes first, and the page is emptied below, so a link button pressed while
  // loading finds no link and does nothing.
  if (transfer_) transfer_->Cancel();
  transfer_.Reset();
  currentUrl_ = url;
  page_ = WebPageText();
  Ext::SetText(*table, StatusLabel, showLoading_ ? loadingText_ : std::string());
  engine::HttpClient* http = app::AppPlatform::Http();
  // With no client or an address that is not a web one, the failure path runs at once, so the user
  // sees the error text instead of an endless loading status.
  if (http == nullptr || !engine::IsWebAddress(url)) {
    OnPageLoaded(url, false, {});
    return;
  }
  engine::HttpRequest request;
  request.urls = {url};
  request.maxBodyBytes = kMaxPageBytes;
  request.headers = headers_;
  if (!userAgent_.empty()) request.headers.emplace_back("User-Agent", userAgent_);
  engine::HttpCallbacks callbacks;
  // The address is captured by value because currentUrl_ may have moved on by the time the answer
  // arrives.
  callbacks.onComplete = Bind(this, [this, url](const engine::HttpResponse& response) {
    transfer_.Reset();
    OnPageLoaded(url, response.ok, response.body);
  });
  transfer_ = http->Send(std::move(request), std::move(callbacks));
}

void InAppWebScene::OnPageLoaded(const std::string& url, bool ok, const std::string& body) {
  // Drops the answer for a page already left: if A was requested and then B, A's body no longer
  // matches currentUrl_.
  if (url != currentUrl_) return;
  if (ok) {
    page_ = WebPageText::Parse(body, url);
  } else {
    page_ = WebPageText();
    page_.text = "The page could not be loaded.";
  }
  ShowPage();
}

void InAppWebScene::ShowPage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, StatusLabel, std::string());
  Ext::SetText(*table, PageText, page_.text);
  // Link k sits on button FirstLink + k. A page with two links shows 30 and 31 and hides 32 and
  // 33; links beyond the fourth get no button.
  for (int k = 0; k < kLinkButtons; ++k) {
    bool shown = k < static_cast<int>(page_.links.size());
    Base::SetVisible(*table, FirstLink + k, shown);
    if (shown) Ext::SetButtonText(*table, FirstLink + k, page_.links[static_cast<size_t>(k)].text);
  }
}

// http and https are refused even if the options list them, so ordinary links still reach
// Navigate.
bool InAppWebScene::IsReported(std::string_view scheme) const {
  for (const std::string& known : schemes_) {
    // Ordinary pages are never messages.
    if (known == scheme && scheme != "http" && scheme != "https") return true;
  }
  return false;
}

bool InAppWebScene::IsGameAddress(std::string_view url) {
  std::string host = WebHostOf(url);
  if (host.empty()) return false;
  if (host == openedHost_) return true;
  for (const std::string& known : GameHosts()) {
    if (known == host) return true;
  }
  return false;
}

void InAppWebScene::OnLink(int index) {
  if (index < 0 || index >= static_cast<int>(page_.links.size())) return;
  // Copied, not referenced: Navigate empties page_, which would destroy the string while it is
  // still in use.
  const std::string href = page_.links[static_cast<size_t>(index)].href;
  WebMessage message;
  if (WebMessage::Parse(href, message) && IsReported(message.scheme)) {
    // A message is trusted as far as the page that carries it.
    if (message.path == S_Tag_Goto && !IsGameAddress(currentUrl_)) {
      LogWarning("web page {} may not run goto commands", currentUrl_);
      return;
    }
    return OnReceivedMessage(message);
  }
  if (engine::IsWebAddress(href)) Navigate(href);
}

void InAppWebScene::OnReceivedMessage(const WebMessage& message) {
  if (message.path == S_Tag_Close) return OnBack();
  if (message.path != S_Tag_Goto) return;
  auto cmd = message.args.find(S_Tag_GotoCmd);
  // A goto without a command is ignored and leaves the scene open, whereas one with a command
  // closes it after the command was handed over.
  if (cmd == message.args.end() || cmd->second.empty()) return;
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(cmd->second, nullptr);
  }
  OnBack();
}

// Returns whether the scene was closed; with the back key switched off nothing happens.
bool InAppWebScene::OnWebViewShouldClose() {
  if (!enableCloseByBackKey) return false;
  OnBack();
  return true;
}

void InAppWebScene::OnBack() {
  // Stops the fetch before the scene closes, so no answer is written into a scene on its way out.
  if (transfer_) transfer_->Cancel();
  transfer_.Reset();
  if (hasView_) {
    if (Ref<core::IVTRefData> table = RefData()) Base::SetVisible(*table, PageText, false);
  }
  ui::VTSceneViewerNoneResponse::OnBack();
}

void InAppWebScene::_OnFunction(int keyEvent) {
  // Link keys equal their element ids, so key 31 opens link 1, counted from 0.
  if (keyEvent >= FirstLink && keyEvent < FirstLink + kLinkButtons) {
    return OnLink(keyEvent - FirstLink);
  }
  // The answer is given before OnBack, while the scene is still open. Both keys close it even when
  // no handler is set.
  if (keyEvent == ConfirmKey && onConfirm) onConfirm(true);
  if (keyEvent == CancelKey && onConfirm) onConfirm(false);
  if (keyEvent == ConfirmKey || keyEvent == CancelKey) OnBack();
}

void InAppWebScene::HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data,
                                  int index, Callback<void()> onFinish) {
  // The step's request is the page's address here, not a request to send.
  if (cmd && cmd->__isset.request && !cmd->Request().Empty()) {
    // Lives until Load returns, which copies what it needs from the pointer. A script that is not
    // a JSON object leaves this empty, and the page loads without options.
    std::optional<InAppWebData> extra;
    if (cmd->__isset.script && !cmd->Script().Empty()) {
      extra = InAppWebData::FromJson(cmd->Script().Str());
    }
    Load(cmd->Request().Str(), cmd->__isset.msg ? cmd->Msg().Str() : std::string(),
         extra ? &*extra : nullptr);
  }
  // The next step starts without waiting for the page. Of three items, index 0 goes on to 1, while
  // index 2 is the last and calls onFinish, as does a missing list.
  if (data && index + 1 < data->Items().Count()) {
    Goto(data, index + 1, false, std::move(onFinish));
  } else if (onFinish) {
    onFinish();
  }
}

void InAppWebScene::_OnDestroy() {
  // Repeated here because the scene can be destroyed without passing through OnBack.
  if (transfer_) transfer_->Cancel();
  transfer_.Reset();
  ui::VTSceneViewerNoneResponse::_OnDestroy();
  if (exited_) return;
  exited_ = true;
  // Moved out before the call, so the handler runs from a local copy and the member no longer
  // holds it.
  if (Callback<void()> exit = std::move(onExit)) exit();
}

void InAppWebScene::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InAppWebScene>([](engine::ComponentDescriber<InAppWebScene>& d) {
    ui::DescribeScreen(d);
    d.Field("enableCloseByBackKey", &InAppWebScene::enableCloseByBackKey)
        .Method("closeWebview", &InAppWebScene::closeWebview);
  });
}

}  // namespace vt::startup
