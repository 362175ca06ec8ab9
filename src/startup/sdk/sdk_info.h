#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/map.h"
#include "core/singletons/vt_singleton.h"

namespace vt::startup {

// What the publisher SDK says about this installation (publisher, client, login and pay types,
// switches, package name, zone), and what sign-in, payment and the event log derive from it with
// the publisher information and the constant dictionary: whether this build is under store
// review, the login type to send, the version texts, the pay state and the pay-order and
// agreement addresses. Lives for the whole run.
class SDKInfo : public core::VTSingleton<SDKInfo> {
 public:
  static constexpr const char* S_ClientVersion = "V{0}_S{1}_C{2}_R{3}";
  // Constant-dictionary tables read here.
  static constexpr int kReviewVersionByPublisher = 500008;
  static constexpr int kSoftwareVersionByPublisher = 500001;
  static constexpr int kPayStateByPublisher = 331;
  static constexpr int kReviewPayOrderUrlByPublisher = 500010;
  static constexpr int kPayOrderUrlByPublisher = 500005;

  // Logs the text, fills the fields and posts the event "SDK information ready".
  void Init(std::string_view info);
  // Fills the fields from the publisher information's SDK text; posts nothing.
  void InitWithNet(std::string_view info);

  std::string ClientVersion() const;
  std::string ClientApplicationVersion() const;
  std::string ScriptVersion() const;
  int32_t LoginType() const;
  bool UseSdkLogin() const;
  int32_t Zone() const;
  int32_t LoginReqType() const;
  int32_t GetLoginReqType() const;
  bool UseSdkMonitor() const { return true; }
  std::string PackageName() const;
  std::string OpenUserId() const;
  bool IsKoreaVersion() const { return false; }
  int32_t LoginBackgroundId() const;
  int32_t LoadingBackgroundId() const;
  int32_t LogoId() const;
  int32_t OldABFolder() const;

  void SetZone(int32_t zone) { mZone = zone; }
  void SetOpenUserId(std::string id) { mOpenUserId = std::move(id); }
  void SetClientVersion(std::string version) { mClientVersion = std::move(version); }

  static bool IsVerifyingSoftware();
  static bool IsSelfPublisher();
  static bool IsRILKPublisher();
  static std::string GetClientVersion();
  // Empty when there is nothing to show.
  static std::string GetSoftwareVersion();
  static int32_t GetPayState();
  // Empty when none is configured.
  static std::string GetPayOrderURL();
  static std::string GetAgreementURL();

  Map<std::string, std::string> SdkExtraDict = Map<std::string, std::string>::Make();
  std::string mClientVersion;
  std::string mExtraData;
  int8_t mClientType = 11;
  int32_t mPublisher = 0;
  int32_t mLoginType = 1;
  int32_t mPayType = 10;
  bool mDisableChannelSDK = false;
  bool mUseSdkLogin = true;
  int32_t mZone = -1;
  int32_t mLoginReqType = 0;
  int32_t mCallSdkLoginType = 0;
  bool mUseSdkExitUI = false;
  bool mUseSdkMonitor = false;
  bool mEnableLogout = false;
  std::string mOAID;
  std::string mPackageName;
  std::string mOpenUserId;
  std::string mWebGLRoot;

 private:
  void doInit(std::string_view info);
};

}  // namespace vt::startup
