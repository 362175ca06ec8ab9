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

using Args = std::vector<FormatArg>;

List<std::string> ParseURL(const VTURL& url, const Args& args = {});
std::string ParseURL(std::string_view url, const Args& args = {});
std::string EncodeURL(const VTURL& url, int32_t addressIndex, const Args& args = {});
std::string EncodeURL(std::string_view nUrl);
std::string GetAddress(const VTAddress& address);
bool ContainReplaceBundleId(std::string_view url);
// Percent-encoding of the text's bytes in "utf-8" or "iso-8859-1"; unreserved bytes are kept.
std::string UrlEncode(std::string_view data, std::string_view charset = "utf-8");

}  // namespace VTURLEncoder
}  // namespace vt::app
