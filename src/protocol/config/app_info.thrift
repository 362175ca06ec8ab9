// The application information of the version check and the publisher information inside it.

namespace * com.vantory.data
namespace py vtq.config.app_info

include "config/server_info.thrift"

/** Application information: versions and download addresses of each update kind. */
struct VTAPPInfo {
  /** Newest application version. */
  1: optional string lastest
  /** Oldest application version allowed. */
  2: optional string min
  3: optional string url
  /** Text of the application update dialog. */
  4: optional string msg
  /** Payment state when no publisher information is present. */
  5: optional i8 pay
  6: optional string confVer
  7: optional string confUrl
  8: optional string resVer
  9: optional string resUrl
  10: optional string confHash
  11: optional string resHash
  12: optional string patchAppUrl
  13: optional string appHash
  /** 1: the application is updated outside the client. */
  14: optional i8 updateType
  15: optional string patchAppHash
  16: optional string appFileSize
  17: optional string scriptVer
  18: optional string scriptUrl
  19: optional string scriptHash
  /** The publisher information, enciphered, as Base64 text. */
  20: optional string extraInfo
  21: optional bool forceUpdateRes
  22: optional string updateResMsg
  /** Version of the login screen to show. */
  23: optional i8 loginSceneVersion
  24: optional server_info.VTURL appUrlV2
  25: optional server_info.VTURL configUrlV2
  26: optional server_info.VTURL resUrlV2
  27: optional server_info.VTURL scriptUrlV2
  28: optional server_info.VTURL patchAppUrlV2
  29: optional string resVerPart1
  30: optional string resHashPart1
  31: optional map<i32, i32> resPart1Condtion
}

/** The publisher's switches and addresses, which the operator changes without a new client. */
struct VTPublisherInfo {
  1: optional i8 payState
  2: optional string payURL
  /** Application version under store review. */
  3: optional string verifingVersion
  4: optional string ISBN
  5: optional string payOrderURL
  6: optional string verifingPayOrderURL
  /** Server URL row to use; 0 when not given. */
  7: optional i32 URLID
  8: optional i32 verifingURLID
  9: optional string agreementURL
  10: optional i32 agreementVersion
  /** SDK settings text. */
  11: optional string sdkInfo
  12: optional i32 permissionVersion
  13: optional list<string> extPermissions
  14: optional i32 loginComponentId
  15: optional bool enableQuickLogin
  16: optional i32 announcementPrefabId
  17: optional i32 monitorType
  /** True turns the tutorial guide off. */
  18: optional bool disableGuid
  19: optional string forceLang
  20: optional bool enableLog
  21: optional server_info.VTURLItem URL
  22: optional server_info.VTURLItem verifingURL
  23: optional string defaultLang
  /** Installed versions below it count as test versions. */
  24: optional string testVersion
  25: optional bool isSelfFirebase
  26: optional bool enableLockInPurchasing
  27: optional bool disableChannelSDK
  28: optional i32 downloadMaxFragmentSize
  29: optional bool enableCloudLoading
  30: optional bool enableDeleteAccount
  31: optional bool enableWarningBackground
  34: optional string logUploadURL
  35: optional string jobConfig
  36: optional i32 jobLevel
  37: optional string privacyTitle
  38: optional string privacyContent
  39: optional string privacyLink
  40: optional i32 verifingLoginComponentId
  41: optional bool enablePlayStoreReview
  42: optional bool enableShareSdk
  43: optional bool enableSocialPlatform
  44: optional string aliyunLogServiceInfo
  45: optional bool enableAliyunLogService
  46: optional bool enablePoco
  47: optional string taskCmd
}
