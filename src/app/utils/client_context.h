#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/map.h"

namespace vt::app {

// What the general helpers read of the running client: constant-dictionary texts and tables,
// localised texts, and facts of the account, the SDK and the build. The features that own them
// (constant dictionary, localisation, account records, SDK bridge) install one object at start;
// with none installed every text is empty and every number 0.
class IClientContext {
 public:
  virtual ~IClientContext() = default;

  // Constant dictionary: a text, a dictionary of texts or of integers by id.
  virtual std::string ConstText(int32_t id) { return ""; }
  virtual Map<int64_t, std::string> ConstStringDict(int32_t id) { return nullptr; }
  virtual Map<int64_t, int32_t> ConstIntDict(int32_t id) { return nullptr; }
  // Localisation: a text when localisation is on and the text exists.
  virtual std::optional<std::string> LocalizedText(int32_t id) { return std::nullopt; }

  // The signed-in player and the server.
  virtual int64_t GameUserId() { return 0; }
  virtual int32_t GameServerId() { return 0; }
  // SDK and build facts for server addresses.
  virtual int32_t PublisherId() { return 0; }
  virtual std::string ClientVersion() { return ""; }
  virtual std::string ConfigurationMainVersion() { return ""; }
  virtual std::string PackageName() { return ""; }
  virtual std::string PlatformName() { return ""; }
};

IClientContext& ClientContext();
// Installs `context` (not owned; null restores the empty one).
void SetClientContext(IClientContext* context);

}  // namespace vt::app
