/*
 * Fetches the application information and the digest list from the endpoints of the current
 * address record. For the application information, callers queue in OnGetAppInfo(), one chain of
 * requests runs (extended information, then application information), and OnGotAppInfo() answers
 * the whole queue. The digest list has no queue: each call made before an answer has arrived sends
 * its own request. A request that cannot be sent is answered as a failure or, for the extended
 * information, passed over.
 */
#include "startup/update/app_info_ctrl.h"

#include <filesystem>
#include <system_error>

#include "app/config/vt_game_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/vt_url_encoder.h"
#include "core/logging/x_logger.h"
#include "core/serialize/vt_serialize.h"
#include "core/services/vt_services.h"
#include "core/utility/security.h"
#include "engine/platform/http_client.h"
#include "protocol/config/server_info.h"
#include "startup/boot/vt_main.h"
#include "startup/update/download_paths.h"
#include "startup/update/url_lists.h"

namespace vt::startup {
namespace {

// Shared by both controllers here; null means the platform's client. The pointer is not owned, so
// the client must outlive its use.
engine::HttpClient* httpOverride = nullptr;

engine::HttpClient* Http() {
  return httpOverride ? httpOverride : app::AppPlatform::Http();
}

Ptr<data::VTURLItem> CurrentUrls() {
  Ptr<app::IServerUrls> urls = core::VTServices::Find<app::IServerUrls>();
  return urls ? urls->Current() : nullptr;
}

// Returns false when nothing was sent, and onDone will then not run. The caller must finish its
// own chain in that case, or those waiting would get no answer.
bool Get(const Ptr<data::VTURL>& endpoint, Callback<void(const engine::HttpResponse&)> onDone) {
  engine::HttpClient* http = Http();
  if (!endpoint || http == nullptr) return false;
  // The client's defaults: a loaded machine or a dropped connection costs a retry, not the
  // update check.
  engine::HttpRequest request = startup::VTMain::HttpDefaults();
  request.urls = ExpandUrl(*endpoint);
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = std::move(onDone);
  http->Send(std::move(request), std::move(callbacks));
  return true;
}

}  // namespace

void AppInfoCtrl::SetHttpClient(engine::HttpClient* http) {
  httpOverride = http;
}

void AppInfoCtrl::OnGetAppInfo(OnAppInfo onGet) {
  // A known record is answered at once, inside this call, so callers must be ready for onGet to
  // run before OnGetAppInfo() returns.
  if (const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo()) {
    onGet(true, info);
    return;
  }
  // Queued before the test of sentReq_, so a caller arriving during a request shares its answer.
  OnAppInfoGot.push_back(std::move(onGet));
  if (sentReq_) return;
  // Set before the chain starts, because with no endpoint or client the chain ends within this
  // very call, and OnGotAppInfo() must be the last to write the flag.
  sentReq_ = true;
  TryGetExtendInfo(Bind(this, &AppInfoCtrl::TryGetAppInfo));
}

void AppInfoCtrl::TryGetExtendInfo(Callback<void()> callback) {
  Ptr<data::VTURLItem> urls = CurrentUrls();
  Ptr<data::VTURL> endpoint = urls && urls->__isset.extendInfo ? urls->ExtendInfo() : nullptr;
  // The callback is captured by copy, which leaves the original usable below when nothing could be
  // sent.
  auto onDone = Bind(this, [callback](const engine::HttpResponse& response) {
    if (response.ok && !response.body.empty()) {
      try {
        std::optional<std::string> json =
            core::VTUtility::DesDecrypt(response.body, app::VTGameInfo::EncryKey());
        // Thrown only to reach the handler below, so a failed decryption and unreadable JSON are
        // logged in the same way.
        if (!json) throw InvalidOperationError("the extended information does not decipher");
        app::VTGameInfo::SetPublisherExtraInfo(
            core::JsonCodec<Ptr<data::VTPublisherInfo>>::Read(*json));
      } catch (...) {
        core::XLogger::LogException(std::current_exception(), "extendInfo");
      }
    }
    // Runs after success and failure alike: the extended information is optional, and the
    // application information must be requested without it too. It stands outside the try, so the
    // handler does not catch what the callback throws.
    callback();
  });
  if (!Get(endpoint, std::move(onDone))) callback();
}

void AppInfoCtrl::TryGetAppInfo() {
  Ptr<data::VTURLItem> urls = CurrentUrls();
  Ptr<data::VTURL> endpoint;
  if (urls) {
    // The newest endpoint the record holds wins. V2 also needs a configuration main version, and
    // falls back to the first endpoint if it is marked as set but null.
    if (urls->__isset.appInfoV3 && urls->AppInfoV3()) {
      endpoint = urls->AppInfoV3();
    } else if (!app::VTGameInfo::ConfigurationMainVersion().empty() && urls->__isset.appInfoV2) {
      endpoint = urls->AppInfoV2() ? urls->AppInfoV2() : urls->AppInfo();
    } else {
      endpoint = urls->AppInfo();
    }
  }
  auto onDone = Bind(this, [this](const engine::HttpResponse& response) {
    Ptr<data::VTAPPInfo> info = OnCheckResponseAppInfo(response);
    if (!info) return OnGotAppInfo(false, nullptr);
    app::VTGameInfo::SetAppInfo(info);
    // Hands out the stored record, the same source that later callers are answered from.
    OnGotAppInfo(true, app::VTGameInfo::AppInfo());
  });
  if (!Get(endpoint, std::move(onDone))) OnGotAppInfo(false, nullptr);
}

Ptr<data::VTAPPInfo> AppInfoCtrl::OnCheckResponseAppInfo(const engine::HttpResponse& response) {
  if (!response.ok || response.body.empty()) return nullptr;
  try {
    return core::JsonCodec<Ptr<data::VTAPPInfo>>::Read(response.body);
  } catch (...) {
    core::XLogger::LogException(std::current_exception(), "appInfo");
    return nullptr;
  }
}

void AppInfoCtrl::OnGotAppInfo(bool isSucc, Ptr<data::VTAPPInfo> info) {
  std::vector<OnAppInfo> waiting;
  // The queue is emptied and the flag cleared before any callback runs. A callback may therefore
  // call OnGetAppInfo() again without changing the vector being walked, and after a failure that
  // call starts a new request.
  waiting.swap(OnAppInfoGot);
  sentReq_ = false;
  for (OnAppInfo& onGet : waiting) onGet(isSucc, info);
}

void MD5InfoCtrl::OnGetMD5(const OnMD5Info& onGet) {
  // An empty list does not count as known, so it is fetched again on the next call.
  if (md5Info && md5Info.Count() > 0) return onGet(true, md5Info);
  Ptr<data::VTURLItem> urls = CurrentUrls();
  // A record that names no digest list is a success, not a failure; the list handed over may then
  // be null, which FirstDigestMismatch() treats as nothing to check.
  if (!urls || !urls->__isset.md5Info || !urls->Md5Info()) return onGet(true, md5Info);
  auto onDone = Bind(this, [this, onGet](const engine::HttpResponse& response) {
    if (!response.ok || response.body.empty()) return onGet(false, nullptr);
    md5Info = ParseDigestList(response.body);
    onGet(true, md5Info);
  });
  if (!Get(urls->Md5Info(), onDone)) onGet(false, nullptr);
}

DigestList MD5InfoCtrl::ParseDigestList(const std::string& text) {
  std::string clean;
  for (char c : text) {
    if (c != '\r') clean.push_back(c);
  }
  DigestList list = DigestList::Make();
  std::size_t start = 0;
  while (start < clean.size()) {
    std::size_t end = clean.find('\n', start);
    // The last line may lack a line break; its end is then the end of the text, and start moves
    // past it to stop the loop.
    if (end == std::string::npos) end = clean.size();
    std::string line = clean.substr(start, end - start);
    start = end + 1;
    std::size_t equals = line.find('=');
    if (line.empty() || equals == std::string::npos) continue;
    std::string name = line.substr(0, equals);
    std::string digest = line.substr(equals + 1);
    // Anything from a second "=" on is cut off: "a/b.txt=12ab=7" gives the name "a/b.txt" and the
    // digest "12ab".
    digest = digest.substr(0, digest.find('='));
    // The list comes from the network; a name may only point below the application's folder.
    if (!StaysBelowRoot(name)) {
      core::XLogger::LogWarning("digest list entry leads outside: " + name);
      continue;
    }
    list.Set(name, digest);
  }
  return list;
}

std::string FirstDigestMismatch(const std::string& baseFolder, const DigestList& digests) {
  if (!digests) return std::string();
  for (const auto& [name, digest] : digests) {
    // Checked here as well, since the caller's list need not come from ParseDigestList().
    if (!StaysBelowRoot(name)) continue;
    std::string path = baseFolder;
    path.append("/").append(name);
    std::error_code error;
    // With the error code a path that cannot be examined counts as missing instead of throwing.
    // Folders are passed over too.
    if (!std::filesystem::is_regular_file(path, error)) continue;
    if (core::VTUtility::Security::MD5::GetFileHash(path) != digest) return name;
  }
  return std::string();
}

}  // namespace vt::startup
