#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The test login-server chooser on the login screen of publisher 1 (template 301): a pop-up
// list of login server addresses ("host:port") and a label with the one in use. The choice is
// kept in the preferences and connects the socket to that server; picking another returns to
// the login screen signed in there. Clear wipes the downloads and preferences and quits.
class LoginHelper final : public core::VTRefBehaviour {
 public:
  enum Element { AddressList = 1, AddressLabel = 2 };
  enum Key { ClearKey = 1, RepairKey = 2 };
  static constexpr int kSceneTemplate = 301;
  static constexpr const char* PP_URLPopList = "PP_URLPopList";
  static constexpr const char* kTempEntry = "Temp";

  // An address text ("host:port") picked from the list: used, then back to the login screen.
  void OnPopList();
  // When `text` is "host:port": stores it and connects the socket to it.
  void Apply(const std::string& text);
  // The host and port of an address text; nothing for another text.
  static std::optional<std::pair<std::string, int>> Address(const std::string& text);
  void OnClear();
  void OnRepair() {}
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  bool filling_ = false;
};

}  // namespace vt::startup
