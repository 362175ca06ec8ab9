#pragma once

#include <string>

namespace vt::startup {

// The values of the switches, as loaded.
struct PlaySwitchValues {
  bool publisherTestMode = false;
  int testPublisherId = 1;
  std::string testPublisherPackageName;
  int testPublisherURLId = 200;
  bool runtimeMode = false;
  bool gameMode = true;
  bool createSoldier = true;
  bool skipFight = false;
  bool guide = true;
  bool monkey = false;
  bool autoMode = false;
  bool multiReq = false;
  bool pauseSendReq = false;
  bool pauseReceiveResponse = false;
};

// The client's play and test switches. Kept in the preferences (1 on, anything else off) and
// loaded once, on the first read of a stored switch; after loading some are forced and three may
// be set by the constant dictionary. Setters write the preferences at once.
class PlaySetting {
 public:
  static constexpr const char* PP_PublisherTestMode = "PP_PublisherTestMode";
  static constexpr const char* PP_TestPublisherId = "PP_TestPublisherId";
  static constexpr const char* PP_TestPublisherPackageName = "PP_TestPublisherPackageName";
  static constexpr const char* PP_TestPublisherURLId = "PP_TestPublisherURLId";
  static constexpr const char* PP_RuntimeMode = "PP_RuntimeMode";
  static constexpr const char* PP_GameMode = "PP_GameMode";
  // Also the battle's switch of hidden soldiers (0 hides them); the stored key keeps its spelling.
  static constexpr const char* PP_CreateSoldier = "PP_CreateSolider";
  static constexpr const char* PP_SkipFight = "PP_SkipFight";
  static constexpr const char* PP_Guide = "PP_Guide";
  static constexpr const char* PP_Monkey = "PP_Monkey";
  static constexpr const char* PP_AutoMode = "PP_AutoMode";
  static constexpr const char* PP_MutilReq = "PP_MutilReq";
  static constexpr const char* PE_PauselReq = "PE_PauselReq";
  static constexpr const char* PE_PauseResp = "PE_PauseResp";
  // The constant-dictionary table that may override the guide, soldier and auto switches.
  static constexpr int kSwitchOverrides = 320;

  static bool IsPublisherTestMode();
  static void SetIsPublisherTestMode(bool value);
  static int TestPublisherId();
  static void SetTestPublisherId(int value);
  static std::string TestPublisherPackageName();
  static void SetTestPublisherPackageName(const std::string& value);
  static int TestPublisherURLId();
  static void SetTestPublisherURLId(int value);
  static bool IsRuntimeMode();
  static void SetIsRuntimeMode(bool value);
  static bool IsGameMode();
  static void SetIsGameMode(bool value);
  static bool IsCreateSoldierInFight();
  static void SetIsCreateSoldierInFight(bool value);
  static bool IsSkipFight();
  static void SetIsSkipFight(bool value);
  static bool IsOpenGuide();
  static void SetIsOpenGuide(bool value);
  static bool IsOpenMonkey();
  static void SetIsOpenMonkey(bool value);
  static bool IsAuto();
  static void SetIsAuto(bool value);
  static bool IsMultiReq();
  static void SetIsMultiReq(bool value);
  static bool IsPauseSendReq();
  static void SetIsPauseSendReq(bool value);
  static bool IsPauseReceiveResponse();
  static void SetIsPauseReceiveResponse(bool value);
  // From the launch argument "debug"; not stored, and reading it loads nothing.
  static bool EnableRuntimeLog() { return enableRuntimeLog; }
  static void SetEnableRuntimeLog(bool value) { enableRuntimeLog = value; }

  // Forgets the loaded values, as a new process would (tests).
  static void ResetForTests();

 private:
  using Values = PlaySwitchValues;
  static Values& Loaded();
  static void SetSwitch(bool Values::* field, const char* key, bool value);

  static inline bool loaded = false;
  static inline Values values;
  static inline bool enableRuntimeLog = false;
};

}  // namespace vt::startup
