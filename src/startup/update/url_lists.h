#pragma once

#include <string>
#include <vector>

#include "app/vt_url_encoder.h"

namespace vt::data {
class VTURL;
}

namespace vt::startup {

// The request addresses of an endpoint record with the request's arguments: one per server
// address of the record, or the template alone when it has none.
std::vector<std::string> ExpandUrl(const data::VTURL& url,
                                   const app::VTURLEncoder::Args& args = {});

}  // namespace vt::startup
