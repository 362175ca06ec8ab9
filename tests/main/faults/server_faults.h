#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/ref.h"
#include "resources/loading/ui_load_level.h"
#include "ui/toolkit/core/ui_camera.h"

// What the network fault tests share: the server's three faults, how a scenario rule strikes
// one, what the client shows of them, and the cases' names.
namespace vt::testing::server_faults {

enum class Fault { Close, Silence, Garbage };

inline std::string FaultName(Fault fault) {
  switch (fault) {
    case Fault::Close: return "closes";
    case Fault::Silence: return "falls silent";
    case Fault::Garbage: return "sends garbage";
  }
  return "";
}

// Makes the scenario rule answer its first match with the fault: a spoilt packet for garbage,
// nothing for a close or a silence (the test closes the connection or lets time pass).
inline void StrikeOnce(nlohmann::json& rule, Fault fault) {
  rule["once"] = true;
  if (fault == Fault::Garbage) rule["corrupt"] = true;
  if (fault != Fault::Garbage) rule["drop"] = true;
}

inline bool InputLocked() {
  Ref<resources::UILoadLevel> overlay = resources::UILoadLevel::Instance();
  return ui::UICamera::isLockByNet() || (overlay && overlay->IsLockingNet());
}

inline bool ReloginOffered() {
  Ref<resources::UILoadLevel> overlay = resources::UILoadLevel::Instance();
  return overlay && overlay->IsRelogining();
}

// A parameterised case's name: the step and the fault, in letters, digits and underscores.
inline std::string CaseName(std::string_view step, Fault fault) {
  std::string name = std::string(step) + " " + FaultName(fault);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace vt::testing::server_faults
