#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/list.h"
#include "base/ptr.h"

namespace vt::app {

// One server address of a configured URL; port 0 means none.
struct VTAddress {
  std::string Ip;
  int32_t Port = 0;
};

// A configured server URL: a pattern with format slots and, optionally, its addresses.
struct VTURL {
  std::string Url;
  List<VTAddress> Address;  // absent (null) when the URL names its host itself
};

// Turns configured server URLs into request URLs: expands a URL over its addresses, fills in the
// caller's arguments, replaces the placeholders of the running client ("#" publisher, "*^*"
// bundle id, "^" client version, "$" configuration version, "~" package, "*1*" platform, "*X*"
// game server) and appends a random query parameter so that no cache answers.
namespace VTURLEncoder {

inline constexpr std::string_view S_0 = "^";
inline constexpr std::string_view S_1 = "#";
inline constexpr std::string_view S_2 = "{0}";
inline constexpr std::string_view S_3 = "{0}?{1}={2}";
inline constexpr std::string_view S_4 = "$";
inline constexpr std::string_view S_5 = "{0}&{1}={2}";
inline constexpr std::string_view S_6 = "~";
inline constexpr std::string_view S_7 = "*1*";
inline constexpr std::string_view S_8 = "*^*";
inline constexpr std::string_view S_9 = "*X*";
inline constexpr std::string_view S_Address = "{0}:{1}";
inline constexpr std::string_view UTF8Charset = "utf-8";
inline constexpr std::string_view Iso88591Charset = "iso-8859-1";

using Args = std::vector<FormatArg>;

List<std::string> ParseURL(const VTURL& url, const Args& args = {});
std::string ParseURL(std::string_view url, const Args& args = {});
std::string EncodeURL(const VTURL& url, int32_t addressIndex, const Args& args = {});
std::string EncodeURL(std::string_view nUrl);
std::string GetAddress(const VTAddress& address);
bool ContainReplaceBundleId(std::string_view url);
// Percent-encoding of the text's bytes in "utf-8" or "iso-8859-1"; unreserved bytes are kept.
std::string UrlEncode(std::string_view data, std::string_view charset = UTF8Charset);

}  // namespace VTURLEncoder
}  // namespace vt::app
