/*
 * Builds request URLs in a fixed order: format slots are filled first, then the client
 * placeholders are replaced, and last a random query parameter is added. Both ParseURL forms end
 * in the one-argument EncodeURL, which does the last two steps. Placeholders inside an address or
 * argument are therefore replaced too.
 */
#include "app/vt_url_encoder.h"

#include <fmt/format.h>

#include "app/utils/client_context.h"
#include "app/utils/utils.h"
#include "base/text.h"
#include "base/utf16.h"
#include "core/settings/deployment_settings.h"

namespace vt::app::VTURLEncoder {
namespace {

constexpr std::string_view kDefaultPackage = "com-vantory-game";
constexpr std::string_view kUnreserved =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~";

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Formatted(std::string_view pattern, const Args& args) {
  // Without arguments the pattern skips the formatter, so braces in it stay as written.
  if (args.empty()) return std::string(pattern);
  return FormatArgs(pattern, args);
}

}  // namespace

// A null address list gives one URL built from the pattern alone, while an empty list gives no
// URLs at all.
List<std::string> ParseURL(const VTURL& url, const Args& args) {
  auto urls = List<std::string>::Make();
  if (url.Address.IsNull()) {
    urls.Add(ParseURL(url.Url, args));
    return urls;
  }
  for (int32_t i = 0; i < url.Address.Count(); ++i) urls.Add(EncodeURL(url, i, args));
  return urls;
}

std::string ParseURL(std::string_view url, const Args& args) {
  return EncodeURL(Formatted(url, args));
}

// The address takes slot {0} and moves the caller's arguments up by one, so args[0] fills {1}.
// Without addresses args[0] fills {0}. An index out of range falls back to the first address.
std::string EncodeURL(const VTURL& url, int32_t addressIndex, const Args& args) {
  if (url.Address.IsNull() || url.Address.Empty()) return EncodeURL(Formatted(url.Url, args));
  int32_t index = addressIndex >= 0 && addressIndex < url.Address.Count() ? addressIndex : 0;
  std::string address = GetAddress(url.Address[index]);  // outlives the arguments that view it
  Args all{FormatArg(address)};
  all.insert(all.end(), args.begin(), args.end());
  return EncodeURL(FormatArgs(url.Url, all));
}

std::string EncodeURL(std::string_view nUrl) {
  IClientContext& client = ClientContext();
  std::string url(nUrl);
  if (url.find('#') != std::string::npos)
    url = ReplaceAll(url, "#", std::to_string(client.PublisherId()));
  // This must run before the "^" step, which would otherwise replace the middle of "*^*" and leave
  // the two stars behind.
  if (url.find("*^*") != std::string::npos)
    url = ReplaceAll(url, "*^*", core::Deployment().bundleId);
  if (url.find('^') != std::string::npos) url = ReplaceAll(url, "^", client.ClientVersion());
  if (url.find('$') != std::string::npos)
    url = ReplaceAll(url, "$", client.ConfigurationMainVersion());
  if (url.find('~') != std::string::npos) {
    std::string package = client.PackageName();
    // Dots become dashes, so a package "a.b.c" is written "a-b-c", the same form as the default.
    url = ReplaceAll(
        url, "~", package.empty() ? std::string(kDefaultPackage) : ReplaceAll(package, ".", "-"));
  }
  if (url.find("*1*") != std::string::npos) {
    std::string platform = Lower(client.PlatformName());
    // With no platform name the "*1*" marker stays in the URL.
    if (!platform.empty()) url = ReplaceAll(url, "*1*", platform);
  }
  if (url.find("*X*") != std::string::npos)
    url = ReplaceAll(url, "*X*", std::to_string(client.GameServerId()));
  std::string name = Utils::GetRandString(3, 5, true);
  std::string value = Utils::GetRandString(5, 8, true);
  // A URL that already has a query is extended with "&"; otherwise "?" starts one.
  std::string_view pattern = url.find('?') == std::string::npos ? S_3 : S_5;
  return Format(pattern, url, name, value);
}

std::string GetAddress(const VTAddress& address) {
  if (address.Port == 0) return address.Ip;
  return Format(S_Address, address.Ip, address.Port);
}

bool ContainReplaceBundleId(std::string_view url) {
  return url.find(S_8) != std::string_view::npos;
}

// The charset name is matched without regard to case, and any name other than iso-8859-1 encodes
// the text's bytes as they are. "é" gives "%E9" in iso-8859-1 and "%C3%A9" from UTF-8 text; a
// space gives "%20", not "+".
std::string UrlEncode(std::string_view data, std::string_view charset) {
  std::string bytes;
  if (Lower(std::string(charset)) == Iso88591Charset) {
    // Characters outside Latin-1 become "?", as the charset has no byte for them.
    for (char16_t unit : ToUtf16(data)) bytes += unit < 256 ? static_cast<char>(unit) : '?';
  } else {
    bytes = std::string(data);
  }
  std::string out;
  // The bytes are read as unsigned so that values above 127 format as two hex digits, not as
  // negative numbers.
  for (unsigned char byte : bytes) {
    if (kUnreserved.find(static_cast<char>(byte)) != std::string_view::npos) {
      out += static_cast<char>(byte);
    } else {
      out += fmt::format("%{:02X}", byte);
    }
  }
  return out;
}

}  // namespace vt::app::VTURLEncoder
