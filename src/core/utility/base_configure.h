#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt::core::VTUtility::BaseConfigure {

// The build's enciphered configuration resource "BaseConfigure".
inline constexpr std::string_view AssetResourceName = "BaseConfigure";
inline constexpr char EntrySeparator = '#';
inline constexpr char KeyValueSeparator = '=';
inline constexpr std::string_view Tag_Obfuscate = "etf";
inline constexpr std::string_view Tag_Encry = "ycr";
inline constexpr std::string_view Tag_Language = "lang";
inline constexpr std::string_view Tag_RealClientVersion = "crv";
inline constexpr std::string_view Tag_SVNVersionCode = "svc";
inline constexpr std::string_view Empty = "empty";

struct ConfigData {
  bool IsObfuscate = false;
  std::optional<std::string> EncryKey;
  std::optional<std::string> BaseLanguage;
  std::optional<std::string> ClientRealVersion;
  std::optional<std::string> SvnVersionCode;
};

bool IsObfuscate();
std::string EncryKey();
std::string BaseLanguage();
std::string ClientRealVersion();
std::string SvnVersionCode();
// The next property read reads the resource again; the stored values stay.
void Reset();
// Forgets everything (tests).
void Clear();
std::optional<ConfigData> ReadConfig(std::string_view text);
// Stores every recognised value straight away; failures throw.
void ReadText(std::string_view text);
std::string CreateBaseConfigure(bool obfuscate, std::string_view encry, std::string_view language,
                                std::string_view clientRealVersion,
                                std::string_view svnVersionCode);

}  // namespace vt::core::VTUtility::BaseConfigure
