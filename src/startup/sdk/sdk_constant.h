#pragma once

#include <cstdint>

// The vocabulary shared with the platform SDK: callback kinds, result codes, login types, page
// types and value types.
namespace vt::startup::SdkConstant {

inline constexpr const char* SDK_JAVA_CLASS = "vantory.studio.game.sdk.SdkRoot";

inline constexpr const char* CALLBACK_TYPE_INIT = "InitSDK";
inline constexpr const char* CALLBACK_TYPE_LOGIN = "Login";
inline constexpr const char* CALLBACK_TYPE_LOGOUT = "Logout";
inline constexpr const char* CALLBACK_TYPE_PAY = "Pay";
inline constexpr const char* CALLBACK_TYPE_PAYORDER = "PayOrder";
inline constexpr const char* CALLBACK_TYPE_ENTERUI = "EnterUI";
inline constexpr const char* CALLBACK_TYPE_EXITSDK = "ExitSdk";
inline constexpr const char* CALLBACK_TYPE_GETVALUE = "GetValue";
inline constexpr const char* CALLBACK_TYPE_CALLEXIT = "CallExit";
inline constexpr const char* CALLBACK_TYPE_CALLGOTO = "CallGoto";
inline constexpr const char* CALLBACK_TYPE_LOGMESSAGE = "LogMessage";
inline constexpr const char* CALLBACK_TYPE_DEVICEMONITOR = "DeviceMonitor";
inline constexpr const char* CALLBACK_TYPE_INPUTKEYCODE = "InputKeyCode";
inline constexpr const char* CALLBACK_TYPE_DIALOG = "Dialog";
inline constexpr const char* CALLBACK_TYPE_SCREENSTATEC = "ChangeScreenState";

inline constexpr int CODE_DIALOG_Process = 1;
inline constexpr int CODE_DIALOG_CloseProcess = 2;
inline constexpr int CODE_DIALOG_Error = 3;
inline constexpr int CODE_DIALOG_GOTO = 4;
inline constexpr int CODE_Success = 10;
inline constexpr int CODE_Cancel = 11;
inline constexpr int CODE_Error = 12;
inline constexpr int CODE_Exit = 13;
inline constexpr int CODE_Unknown = 14;
inline constexpr int CODE_ReLogin = 15;
inline constexpr int CODE_QuickLoginFail = 16;
inline constexpr int CODE_LOGIN_SELF = 17;
inline constexpr int CODE_SuccessExtraData = 100;
// The key code of the back key in an "InputKeyCode" callback.
inline constexpr int KEYCODE_Back = 27;

inline constexpr int LoginType_Self = 1;
inline constexpr int LoginType_QuickSdk = 2;
inline constexpr int LoginType_Sdk = 3;
inline constexpr int LoginType_DoubleSdk = 4;
inline constexpr int LoginType_Lumo = 5;
inline constexpr int LoginType_LQ = 6;
inline constexpr int LoginType_SelfFirst = 7;
inline constexpr int LoginType_RILK_Refresh = 9;
inline constexpr int LoginType_QuenbyOpenId = 10;
inline constexpr int LoginType_UseSelf = 800;
inline constexpr int LoginType_Logout = 997;
inline constexpr int LoginType_QuickTokenLogin = 998;
inline constexpr int LoginType_DeleteSDKUser = 999;

inline constexpr int EnterUIType_Log = 1000;
inline constexpr int EnterUIType_EnableFunc = 2000;
inline constexpr int EnterUIType_StoreReview = 2001;
inline constexpr int EnterUIType_ShareSocialPlatform = 2002;
inline constexpr int EnterUIType_ThirdPartyLogService = 2003;
inline constexpr int EnterUIType_CallSdkUpdateApplication = 2201;
inline constexpr int EnterUIType_LoginNamePassword = 2301;

inline constexpr int Tag_LogType_Login = 1;
inline constexpr int Tag_LogType_CreateRole = 2;
inline constexpr int Tag_LogType_LevelUp = 3;
inline constexpr int Tag_LogType_Exit = 4;

inline constexpr int ExtraValueType_UserName = 101;
inline constexpr int ExtraValueType_Password = 102;
inline constexpr int ExtraValueType_LoginExtraData = 103;
inline constexpr int ExtraValueType_ClientVersion = 1001;
inline constexpr int ExtraValueType_Publisher = 1002;
inline constexpr int GET_VALUE_GeTui_CID = 30001;

// Tracking events.
inline constexpr int MonitorEvent_OpenApp = 100;
inline constexpr int MonitorEvent_Setup = 101;
inline constexpr int MonitorEvent_UpdateRes = 102;
inline constexpr int MonitorEvent_AccountRegister = 110;
inline constexpr int MonitorEvent_AccountLogin = 111;
inline constexpr int MonitorEvent_LoginLoaded = 120;
inline constexpr int MonitorEvent_EnterGameServ = 200;
inline constexpr int MonitorEvent_UpgradeLevel = 201;
inline constexpr int MonitorEvent_ChargeRequest = 210;
inline constexpr int MonitorEvent_ChargeCancel = 211;
inline constexpr int MonitorEvent_ChargeError = 212;
inline constexpr int MonitorEvent_ChargeSucc = 213;
inline constexpr int MonitorEvent_UpgradeVipLevel = 214;
inline constexpr int MonitorEvent_ChangeRoleName = 215;
inline constexpr int MonitorEvent_Reward = 220;

}  // namespace vt::startup::SdkConstant
