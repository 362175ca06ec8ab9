/*
 * Keeps small values in the engine's preferences storage at two levels. The Prefs functions build
 * a product-specific key and pass the call on, falling back to the default, or to doing nothing,
 * when the host has no storage. PrefsDB sits on top: it loads one JSON record through Prefs on
 * first use, answers from memory, and writes the whole record back through SetDirty and Save.
 * PrefsDB::Save only updates the storage entry; reaching the disk takes Prefs::Save as well.
 */
#include "core/prefs/vt_prefs.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "core/lifecycle/vt_configure.h"
#include "core/services/save_notice.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

namespace vt::core {
namespace {

using Json = nlohmann::json;

template <class V>
void ReadTable(const Json& json, const char* name, std::map<int, V>& into) {
  // A missing or null table is skipped, which leaves the target empty. JSON member names are text,
  // so "12" becomes key 12 through std::stoi, which throws on a name that does not start with a
  // number.
  auto member = json.find(name);
  if (member == json.end() || member->is_null()) return;
  for (const auto& [key, value] : member->items()) into[std::stoi(key)] = value.get<V>();
}

template <class V>
Json WriteTable(const std::map<int, V>& table) {
  // Starting from an explicit object makes an empty table come out as {} and not as null.
  Json json = Json::object();
  for (const auto& [key, value] : table) json[std::to_string(key)] = value;
  return json;
}

}  // namespace

PrefsData JsonCodec<PrefsData>::Read(std::string_view text) {
  Json json = Json::parse(text);
  if (!json.is_object()) throw ArgumentError("stored preferences must be a JSON object");
  PrefsData data;
  ReadTable(json, "i32Dict", data.i32Dict);
  ReadTable(json, "boolDict", data.boolDict);
  ReadTable(json, "floatDict", data.floatDict);
  ReadTable(json, "stringDict", data.stringDict);
  return data;
}

std::string JsonCodec<PrefsData>::Write(const PrefsData& data) {
  // The ordered type keeps the four tables in the order they are added here. Inside each table the
  // keys follow text order, so "10" comes before "2".
  nlohmann::ordered_json json;
  json["i32Dict"] = WriteTable(data.i32Dict);
  json["boolDict"] = WriteTable(data.boolDict);
  json["floatDict"] = WriteTable(data.floatDict);
  json["stringDict"] = WriteTable(data.stringDict);
  return json.dump();
}

namespace VTUtility {
namespace Prefs {

std::string GetPrefsKey(std::string_view key) {
  // The product code is read at every call, since the start-up may set it again.
  return Format(PrefsKey_Template, VTConfigure::ProjectNickName(), key);
}

std::string GetString(std::string_view key, std::string_view defaultVal) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetString(GetPrefsKey(key), defaultVal) : std::string(defaultVal);
}
void SetString(std::string_view key, std::string_view val) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetString(GetPrefsKey(key), val);
}
int GetInt(std::string_view key, int defaultVal) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetInt(GetPrefsKey(key), defaultVal) : defaultVal;
}
void SetInt(std::string_view key, int val) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetInt(GetPrefsKey(key), val);
}
bool GetBoolean(std::string_view key) {
  auto* prefs = EngineHost::Preferences();
  if (prefs == nullptr) return false;
  std::string full = GetPrefsKey(key);
  // Stored integers 1 and 2 read as true, 0 and -1 as false, and a missing key as false.
  return prefs->HasKey(full) && prefs->GetInt(full, 0) > 0;
}
void SetBoolean(std::string_view key, bool val) {
  // Booleans share the integer entries, so GetInt on the same key gives 1 or 0.
  SetInt(key, val ? 1 : 0);
}
float GetFloat(std::string_view key, float defaultVal) {
  auto* prefs = EngineHost::Preferences();
  return prefs ? prefs->GetFloat(GetPrefsKey(key), defaultVal) : defaultVal;
}
void SetFloat(std::string_view key, float val) {
  if (auto* prefs = EngineHost::Preferences()) prefs->SetFloat(GetPrefsKey(key), val);
}
bool HasKey(std::string_view key) {
  auto* prefs = EngineHost::Preferences();
  return prefs != nullptr && prefs->HasKey(GetPrefsKey(key));
}
void DeleteKey(std::string_view key) {
  if (auto* prefs = EngineHost::Preferences()) prefs->DeleteKey(GetPrefsKey(key));
}
bool Save() {
  auto* prefs = EngineHost::Preferences();
  // Without a storage the result is false and ReportSave is not called.
  return prefs != nullptr && ReportSave(SavedData::Preferences, prefs->Save());
}

}  // namespace Prefs

// The accessors reach the record through here, which is what makes loading lazy.
PrefsData& PrefsDB::Data() {
  if (!loaded_) Init();
  return data_;
}

void PrefsDB::Init() {
  std::string text = Prefs::GetString(P_P_Key, "");
  data_ = PrefsData();
  if (!text.empty()) {
    // Unreadable text gives an empty record; the old text stays until the next save.
    data_ = Serialize::JSON::ToObject<PrefsData>(text);
  }
  loaded_ = true;
}

// Clearing the posted mark also disarms a save still waiting on the main thread: its callback
// finds a different run and returns, so it can't write into the new storage.
void PrefsDB::Unload() {
  loaded_ = false;
  data_ = PrefsData();
  savePostedRun_ = 0;
}

int PrefsDB::GetInt(int key, int defaultValue) {
  auto& table = Data().i32Dict;
  auto found = table.find(key);
  return found == table.end() ? defaultValue : found->second;
}
bool PrefsDB::GetBoolean(int key, bool defaultValue) {
  auto& table = Data().boolDict;
  auto found = table.find(key);
  return found == table.end() ? defaultValue : found->second;
}
float PrefsDB::GetFloat(int key, float defaultValue) {
  auto& table = Data().floatDict;
  auto found = table.find(key);
  return found == table.end() ? defaultValue : found->second;
}
std::string PrefsDB::GetString(int key, std::string_view defaultValue) {
  auto& table = Data().stringDict;
  auto found = table.find(key);
  return found == table.end() ? std::string(defaultValue) : found->second;
}

void PrefsDB::SetInt(int key, int value) {
  Data().i32Dict[key] = value;
  SetDirty();
}
void PrefsDB::SetBoolean(int key, bool value) {
  Data().boolDict[key] = value;
  SetDirty();
}
void PrefsDB::SetFloat(int key, float value) {
  Data().floatDict[key] = value;
  SetDirty();
}
void PrefsDB::SetString(int key, std::string_view value) {
  Data().stringDict[key] = std::string(value);
  SetDirty();
}

// Limits how often the whole record is serialized. With three changes in a new frame 7, the first
// saves at once and stores 7, the second posts a save, and the third returns because that save is
// already posted and will pick up its value too.
void PrefsDB::SetDirty() {
  engine::Engine* engine = EngineHost::Get();
  if (engine == nullptr) return Save();
  long long frame = engine->GetTime().FrameCount();
  if (frame != frameCount_) {
    frameCount_ = frame;
    return Save();
  }
  // A later change in the same frame is written at the start of the next one, so that no change
  // waits for one that may never come.
  int run = EngineHost::Run();
  // The run is compared, not just a flag, so a mark left by an earlier engine run does not block
  // posting in this one.
  if (savePostedRun_ == run) return;
  savePostedRun_ = run;
  engine->MainThread().Post([run] {
    // The mark is cleared before saving, so later changes can post again.
    if (savePostedRun_ != run) return;
    savePostedRun_ = 0;
    Save();
  });
}

void PrefsDB::Save() {
  // Saving an unloaded record would replace the stored entry with an empty one.
  if (!loaded_) return;
  Prefs::SetString(P_P_Key, Serialize::JSON::ToJson(data_));
}

std::string PrefsDB::ToDebugString() {
  return loaded_ ? Serialize::JSON::ToJson(data_) : std::string();
}

}  // namespace VTUtility
}  // namespace vt::core
