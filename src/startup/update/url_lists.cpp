/*
 * Copies an endpoint record into the encoder's own URL type, server addresses included, and lets
 * the encoder expand that copy with the arguments.
 */
#include "startup/update/url_lists.h"

#include "protocol/config/server_info.h"

namespace vt::startup {

std::vector<std::string> ExpandUrl(const data::VTURL& url, const app::VTURLEncoder::Args& args) {
  app::VTURL plain;
  plain.Url = url.Url().Str();
  if (url.__isset.address && url.Address()) {
    plain.Address = List<app::VTAddress>::Make();
    for (const Ptr<data::VTAddress>& address : url.Address()) {
      // A null entry is skipped, so it yields no address.
      if (!address) continue;
      plain.Address.Add(app::VTAddress{address->Ip().Str(), address->Port()});
    }
  }
  std::vector<std::string> urls;
  for (const std::string& one : app::VTURLEncoder::ParseURL(plain, args)) urls.push_back(one);
  return urls;
}

}  // namespace vt::startup
