#pragma once

#include "app/utils/client_context.h"

namespace vt::app {

// What the general helpers read of the running client, answered by the constant dictionary,
// the localisation, the account records and the SDK information.
class AppClientContext final : public IClientContext {
 public:
  std::string ConstText(int32_t id) override;
  Map<int64_t, std::string> ConstStringDict(int32_t id) override;
  Map<int64_t, int32_t> ConstIntDict(int32_t id) override;
  std::optional<std::string> LocalizedText(int32_t id) override;
  int64_t GameUserId() override;
  int32_t GameServerId() override;
  int32_t PublisherId() override;
  std::string ClientVersion() override;
  std::string ConfigurationMainVersion() override;
  std::string PackageName() override;
  std::string PlatformName() override;
};

}  // namespace vt::app
