/*
 * Answers queries about the play and test switches from one copy in memory and passes changes on
 * to the preferences. The getters go through Loaded(), whose first call reads the stored values,
 * forces four of them and then lets the constant dictionary change three others. Setters write the
 * copy and the preferences without loading first, so a value set before the first getter comes
 * back by way of the preferences, unless loading forces or overrides it.
 */
#include "startup/tables/play_setting.h"

#include "app/config/const_dict.h"
#include "core/prefs/vt_prefs.h"

namespace vt::startup {
namespace {

using namespace core::VTUtility;

// The default counts only while nothing is stored under the key: a stored 2 reads as off even when
// defaultOn is true.
bool ReadSwitch(const char* key, bool defaultOn) {
  return Prefs::GetInt(key, defaultOn ? 1 : 0) == 1;
}

// These are keys of the override table, not values. An entry {2: 0} turns createSoldier off, and
// an absent key leaves the stored choice alone.
enum SwitchOverride { GuideOverride = 1, SoldierOverride = 2, AutoOverride = 3 };

}  // namespace

PlaySetting::Values& PlaySetting::Loaded() {
  if (loaded) return values;
  // Set before the reads, so that a getter reached while they run returns the current copy instead
  // of starting a second load.
  loaded = true;
  Values read;
  // The fallbacks here repeat the initialisers of PlaySwitchValues; change both together.
  read.publisherTestMode = ReadSwitch(PP_PublisherTestMode, false);
  read.testPublisherId = Prefs::GetInt(PP_TestPublisherId, 1);
  read.testPublisherPackageName = Prefs::GetString(PP_TestPublisherPackageName, "");
  read.testPublisherURLId = Prefs::GetInt(PP_TestPublisherURLId, 200);
  read.runtimeMode = ReadSwitch(PP_RuntimeMode, false);
  read.gameMode = ReadSwitch(PP_GameMode, true);
  read.createSoldier = ReadSwitch(PP_CreateSoldier, true);
  read.skipFight = ReadSwitch(PP_SkipFight, false);
  read.guide = ReadSwitch(PP_Guide, true);
  read.monkey = ReadSwitch(PP_Monkey, false);
  read.autoMode = ReadSwitch(PP_AutoMode, false);
  read.multiReq = ReadSwitch(PP_MutilReq, false);
  read.pauseSendReq = ReadSwitch(PE_PauselReq, false);
  read.pauseReceiveResponse = ReadSwitch(PE_PauseResp, false);
  // Builds always read downloaded configuration and never skip fights or hold requests back.
  read.runtimeMode = true;
  // The forced values must follow the reads they replace. They change memory only: a stored
  // PP_SkipFight of 1 stays stored, yet IsSkipFight() gives false after loading.
  read.gameMode = true;
  read.skipFight = false;
  read.pauseSendReq = false;
  // Applied after the preferences, so the dictionary wins for the switches it names. Its choice is
  // not written back; without the entry, the next load returns to the stored one.
  Map<int32_t, int32_t> overrides = app::ConstDict::Instance()->GetI32Dict(kSwitchOverrides);
  if (overrides) {
    if (overrides.ContainsKey(GuideOverride)) read.guide = overrides.Get(GuideOverride) == 1;
    if (overrides.ContainsKey(SoldierOverride)) {
      read.createSoldier = overrides.Get(SoldierOverride) == 1;
    }
    if (overrides.ContainsKey(AutoOverride)) read.autoMode = overrides.Get(AutoOverride) == 1;
  }
  values = std::move(read);
  return values;
}

// The member pointer lets one body serve all the boolean switches. Pass the key that Loaded()
// reads for the same field, or the value will turn up under another switch in the next run. A
// forced switch can still be changed after loading, but only until the next load.
void PlaySetting::SetSwitch(bool Values::* field, const char* key, bool value) {
  values.*field = value;
  Prefs::SetInt(key, value ? 1 : 0);
}

// Clears memory only. The preferences keep what the setters wrote, so the next getter reads them
// again.
void PlaySetting::ResetForTests() {
  loaded = false;
  values = Values();
  enableRuntimeLog = false;
}

bool PlaySetting::IsPublisherTestMode() {
  return Loaded().publisherTestMode;
}
void PlaySetting::SetIsPublisherTestMode(bool value) {
  SetSwitch(&Values::publisherTestMode, PP_PublisherTestMode, value);
}
int PlaySetting::TestPublisherId() {
  return Loaded().testPublisherId;
}
void PlaySetting::SetTestPublisherId(int value) {
  // SetSwitch() takes only bool fields, so the number and text setters make both writes
  // themselves. Once loaded, the getter looks at the copy alone, and the next run sees only the
  // preference.
  values.testPublisherId = value;
  Prefs::SetInt(PP_TestPublisherId, value);
}
std::string PlaySetting::TestPublisherPackageName() {
  return Loaded().testPublisherPackageName;
}
void PlaySetting::SetTestPublisherPackageName(const std::string& value) {
  values.testPublisherPackageName = value;
  Prefs::SetString(PP_TestPublisherPackageName, value);
}
int PlaySetting::TestPublisherURLId() {
  return Loaded().testPublisherURLId;
}
void PlaySetting::SetTestPublisherURLId(int value) {
  values.testPublisherURLId = value;
  Prefs::SetInt(PP_TestPublisherURLId, value);
}
bool PlaySetting::IsRuntimeMode() {
  return Loaded().runtimeMode;
}
void PlaySetting::SetIsRuntimeMode(bool value) {
  SetSwitch(&Values::runtimeMode, PP_RuntimeMode, value);
}
bool PlaySetting::IsGameMode() {
  return Loaded().gameMode;
}
void PlaySetting::SetIsGameMode(bool value) {
  SetSwitch(&Values::gameMode, PP_GameMode, value);
}
bool PlaySetting::IsCreateSoldierInFight() {
  return Loaded().createSoldier;
}
void PlaySetting::SetIsCreateSoldierInFight(bool value) {
  SetSwitch(&Values::createSoldier, PP_CreateSoldier, value);
}
bool PlaySetting::IsSkipFight() {
  return Loaded().skipFight;
}
void PlaySetting::SetIsSkipFight(bool value) {
  SetSwitch(&Values::skipFight, PP_SkipFight, value);
}
bool PlaySetting::IsOpenGuide() {
  return Loaded().guide;
}
void PlaySetting::SetIsOpenGuide(bool value) {
  SetSwitch(&Values::guide, PP_Guide, value);
}
bool PlaySetting::IsOpenMonkey() {
  return Loaded().monkey;
}
void PlaySetting::SetIsOpenMonkey(bool value) {
  SetSwitch(&Values::monkey, PP_Monkey, value);
}
bool PlaySetting::IsAuto() {
  return Loaded().autoMode;
}
void PlaySetting::SetIsAuto(bool value) {
  SetSwitch(&Values::autoMode, PP_AutoMode, value);
}
bool PlaySetting::IsMultiReq() {
  return Loaded().multiReq;
}
void PlaySetting::SetIsMultiReq(bool value) {
  SetSwitch(&Values::multiReq, PP_MutilReq, value);
}
bool PlaySetting::IsPauseSendReq() {
  return Loaded().pauseSendReq;
}
void PlaySetting::SetIsPauseSendReq(bool value) {
  SetSwitch(&Values::pauseSendReq, PE_PauselReq, value);
}
bool PlaySetting::IsPauseReceiveResponse() {
  return Loaded().pauseReceiveResponse;
}
void PlaySetting::SetIsPauseReceiveResponse(bool value) {
  SetSwitch(&Values::pauseReceiveResponse, PE_PauseResp, value);
}

}  // namespace vt::startup
