#include "core/utility/base_configure.h"

#include <chrono>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/random.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/builtin_resources.h"
#include "core/utility/ciphers.h"

namespace vt::core::VTUtility::BaseConfigure {
namespace {

constexpr std::string_view kResourceName = AssetResourceName;
constexpr std::string_view kEmpty = Empty;

struct Stored {
  bool inited = false;
  bool obfuscate = false;
  std::string key;
  std::string language;
  std::string realVersion;
  std::string svnVersion;
};
Stored stored;

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    auto found = text.find(separator, start);
    parts.push_back(text.substr(start, found == std::string_view::npos ? found : found - start));
    if (found == std::string_view::npos) break;
    start = found + 1;
  }
  return parts;
}

std::optional<std::string> ValueOf(std::string_view value) {
  if (value == kEmpty) return std::nullopt;
  return std::string(value);
}

bool ParseFlag(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw FormatError(Format("not a flag: {0}", value));
}

// Parses the plain text; `store` sees each recognised entry in order. Failures throw.
template <class Store>
void Parse(std::string_view text, Store store) {
  auto plain = DesDecrypt(text, Deployment().baseConfigureKey);
  if (!plain) throw FormatError("the configuration resource cannot be deciphered");
  for (std::string_view entry : SplitAt(*plain, EntrySeparator)) {
    auto parts = SplitAt(entry, KeyValueSeparator);
    std::string_view tag = parts[0];
    bool known = tag == Tag_Encry || tag == Tag_Language || tag == Tag_RealClientVersion ||
                 tag == Tag_SVNVersionCode || tag == Tag_Obfuscate;
    if (!known) continue;
    if (parts.size() < 2) throw FormatError(Format("entry {0} has no value", tag));
    store(tag, parts[1]);
  }
}

void ReadConfigure() {
  stored.inited = true;
  IBuiltinResources* resources = BuiltinResources();
  if (resources == nullptr) return;
  auto text = resources->LoadText(kResourceName);
  if (!text) return;
  auto config = ReadConfig(*text);
  if (!config) return;
  if (stored.key.empty() && config->EncryKey && !config->EncryKey->empty()) {
    stored.key = *config->EncryKey;
  }
  if (stored.realVersion.empty() && config->ClientRealVersion &&
      !config->ClientRealVersion->empty()) {
    stored.realVersion = *config->ClientRealVersion;
  }
  std::string resourceSvn = config->SvnVersionCode.value_or("");
  if (stored.svnVersion.empty()) {
    stored.svnVersion = resourceSvn;
  } else if (!resourceSvn.empty()) {
    auto mine = TryParseInt32(stored.svnVersion);
    auto theirs = TryParseInt32(resourceSvn);
    if (mine && theirs) stored.svnVersion = std::to_string(std::max(*mine, *theirs));
  }
  // The flag and the base language come from the resource too, as the build wrote them.
  stored.obfuscate = config->IsObfuscate;
  if (stored.language.empty() && config->BaseLanguage) stored.language = *config->BaseLanguage;
}

const Stored& Read() {
  if (!stored.inited) ReadConfigure();
  return stored;
}

// Decoy entries after the key: how many, and how long their tags and values are.
constexpr int32_t kFewestDecoys = 2;
constexpr int32_t kMostDecoys = 5;
constexpr int32_t kShortestDecoy = 3;
constexpr int32_t kLongestDecoy = 6;
constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr auto kLastLetter = static_cast<int32_t>(kLetters.size()) - 1;

// Decoy entries draw from a generator seeded with the clock's milliseconds.
int32_t DecoyRand(int32_t min, int32_t max) {
  if (min == max) return max;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % kMillisecondsPerSecond;
  Random random(static_cast<uint64_t>(millis));
  int32_t span = max - min + 1;
  if (span <= 1) span = 1;
  return min + random.Next() % span;
}

std::string DecoyString(int32_t min, int32_t max) {
  std::string out(1, kLetters[static_cast<std::size_t>(DecoyRand(0, kLastLetter))]);
  int32_t length = DecoyRand(min, max);
  for (int32_t i = 1; i < length; ++i)
    out += kLetters[static_cast<std::size_t>(DecoyRand(0, kLastLetter))];
  return out;
}

}  // namespace

bool IsObfuscate() {
  return Read().obfuscate;
}
std::string EncryKey() {
  return Read().key;
}
std::string BaseLanguage() {
  return Read().language;
}
std::string ClientRealVersion() {
  return Read().realVersion;
}
std::string SvnVersionCode() {
  return Read().svnVersion;
}
void Reset() {
  stored.inited = false;
}
void Clear() {
  stored = Stored();
}

std::optional<ConfigData> ReadConfig(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ConfigData config;
  try {
    Parse(text, [&](std::string_view tag, std::string_view value) {
      if (tag == Tag_Encry) config.EncryKey = ValueOf(value);
      if (tag == Tag_Language) config.BaseLanguage = ValueOf(value);
      if (tag == Tag_RealClientVersion) config.ClientRealVersion = ValueOf(value);
      if (tag == Tag_SVNVersionCode) config.SvnVersionCode = ValueOf(value);
      if (tag == Tag_Obfuscate) config.IsObfuscate = ParseFlag(value);
    });
  } catch (const Error&) {
    return std::nullopt;
  }
  return config;
}

void ReadText(std::string_view text) {
  if (text.empty()) return;
  Parse(text, [](std::string_view tag, std::string_view value) {
    std::string stored_ = ValueOf(value).value_or("");
    if (tag == Tag_Encry) stored.key = stored_;
    if (tag == Tag_Language) stored.language = stored_;
    if (tag == Tag_RealClientVersion) stored.realVersion = stored_;
    if (tag == Tag_SVNVersionCode) stored.svnVersion = stored_;
    if (tag == Tag_Obfuscate) stored.obfuscate = ParseFlag(value);
  });
}

std::string CreateBaseConfigure(bool obfuscate, std::string_view encry, std::string_view language,
                                std::string_view clientRealVersion,
                                std::string_view svnVersionCode) {
  auto value = [](std::string_view text) {
    return text.empty() ? std::string(kEmpty) : std::string(text);
  };
  auto entry = [](std::string_view tag, std::string_view text) {
    return std::string(tag) + KeyValueSeparator + std::string(text);
  };
  std::string text = entry(Tag_Obfuscate, obfuscate ? "True" : "False") + EntrySeparator;
  text += entry(Tag_Language, value(language)) + EntrySeparator;
  text += entry(Tag_RealClientVersion, value(clientRealVersion)) + EntrySeparator;
  text += entry(Tag_SVNVersionCode, value(svnVersionCode)) + EntrySeparator;
  text += entry(Tag_Encry, value(encry));
  if (!encry.empty()) {
    text += EntrySeparator;
    int32_t decoys = DecoyRand(kFewestDecoys, kMostDecoys);
    for (int32_t i = 0; i < decoys; ++i) {
      text += entry(DecoyString(kShortestDecoy, kLongestDecoy),
                    DecoyString(kShortestDecoy, kLongestDecoy)) +
              EntrySeparator;
    }
    text.pop_back();
  }
  return DesEncrypt(text, Deployment().baseConfigureKey);
}

}  // namespace vt::core::VTUtility::BaseConfigure
