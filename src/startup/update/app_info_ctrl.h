#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/app_info.h"

namespace vt::engine {
class HttpClient;
struct HttpResponse;
}  // namespace vt::engine

namespace vt::startup {

using OnAppInfo = Callback<void(bool isSucc, Ptr<data::VTAPPInfo> info)>;

// Fetches the application information once per process: the newest and minimum application
// versions and the versions and addresses of every update kind. Every caller asks through
// `OnGetAppInfo` and is answered from memory once it is known. The publisher's extended
// information is fetched first.
class AppInfoCtrl : public core::VTSingleton<AppInfoCtrl> {
 public:
  // The client the requests go through; by default the application platform's.
  static void SetHttpClient(engine::HttpClient* http);

  void OnGetAppInfo(OnAppInfo onGet);
  void TryGetExtendInfo(Callback<void()> callback);
  void TryGetAppInfo();
  void OnGotAppInfo(bool isSucc, Ptr<data::VTAPPInfo> info);
  // Whether the answer succeeded and its body is a non-empty application information record.
  static Ptr<data::VTAPPInfo> OnCheckResponseAppInfo(const engine::HttpResponse& response);

  bool sentReq() const { return sentReq_; }

 private:
  std::vector<OnAppInfo> OnAppInfoGot;
  bool sentReq_ = false;
};

using DigestList = Map<std::string, std::string>;
using OnMD5Info = Callback<void(bool isSucc, DigestList md5Info)>;

// Fetches and keeps the list of installed file names with their MD5 digests.
class MD5InfoCtrl : public core::VTSingleton<MD5InfoCtrl> {
 public:
  void OnGetMD5(const OnMD5Info& onGet);
  // "name=digest" lines; "\r" removed, empty lines and lines without "=" skipped. Names that
  // would lead outside the application's folder are dropped.
  static DigestList ParseDigestList(const std::string& text);

  DigestList md5Info;
};

// The first of `(name, digest)` whose installed file below `baseFolder` exists with another MD5
// (exact text, lower-case hex); empty when all match. Missing files pass.
std::string FirstDigestMismatch(const std::string& baseFolder, const DigestList& digests);

}  // namespace vt::startup
