#include "features/support/hub_road.h"

#include <nlohmann/json.hpp>

// The hub road's look-ups into what the game server received, apart from its header: JSON is
// costly to compile and the header is in every journey.
namespace vt::testing {
namespace {

// One property of a request the game server received, as JSON.
nlohmann::json Field(const peer::PeerRequest& request, std::string_view name) {
  Ptr<protocol::TBase> record =
      net::RequestProtocolManager::Instance()->InstanceProtocol(request.id);
  if (!record) return nullptr;
  try {
    protocol::RecordCodec::Deserialize(request.payload, *record);
    return nlohmann::json::parse(protocol::RecordJson::GetProperty(*record, name));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::string HubRoad::LastChatSent() {
  std::string content;
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    if (request.id != kChatRequest) continue;
    content = Field(request, "Content").get<std::string>();
  }
  return content;
}

bool HubRoad::GamePeerSaw(int16_t id, std::string_view fields) {
  nlohmann::json wanted = fields.empty() ? nlohmann::json::object() : nlohmann::json::parse(fields);
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    if (request.id != id) continue;
    bool all = true;
    for (const auto& [name, value] : wanted.items()) all = all && Field(request, name) == value;
    if (all) return true;
  }
  return false;
}

}  // namespace vt::testing
