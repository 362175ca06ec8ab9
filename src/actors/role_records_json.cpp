/*
 * Turns the JSON text of a role into a VTFRole, reading leniently: only text that is no JSON
 * object is refused, while missing or mistyped parts keep their defaults.
 */
#include "actors/role_records_json.h"

#include <nlohmann/json.hpp>

#include "base/log.h"

namespace vt::actors {
namespace {

// A missing key, a string or a fraction such as 1.5 all give 0.
int IntOf(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

}  // namespace

Ptr<VTFRole> ReadRoleRecord(std::string_view text) {
  // With exceptions switched off, malformed text yields a discarded value, which the object test
  // below catches too.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    LogWarning("Role record: not a JSON object");
    return nullptr;
  }
  auto role = MakePtr<VTFRole>();
  role->Id = IntOf(json, "Id");
  role->ModelId = IntOf(json, "ModelId");
  // The list is made only when the key holds an array, so an absent list stays null and an empty
  // one is empty.
  if (auto motions = json.find("MotionList"); motions != json.end() && motions->is_array()) {
    role->MotionList = List<Ptr<VTFRoleMotion>>::Make();
    for (const auto& item : *motions) {
      if (!item.is_object()) continue;
      auto motion = MakePtr<VTFRoleMotion>();
      motion->Id = IntOf(item, "Id");
      motion->State = static_cast<VTFMotionState>(IntOf(item, "State"));
      role->MotionList.Add(motion);
    }
  }
  if (auto attribute = json.find("Attribute"); attribute != json.end() && attribute->is_object()) {
    role->Attribute = MakePtr<VTFRoleAttribute>();
    role->Attribute->RunSpeed = IntOf(*attribute, "RunSpeed");
    role->Attribute->WalkSpeed = IntOf(*attribute, "WalkSpeed");
    role->Attribute->AttackRange = IntOf(*attribute, "AttackRange");
  }
  if (auto buffs = json.find("Buffer"); buffs != json.end() && buffs->is_array()) {
    role->Buffer = List<int32_t>::Make();
    for (const auto& id : *buffs) {
      // Entries that are not integers are dropped: [5, "a", 7] gives 5 and 7.
      if (id.is_number_integer()) role->Buffer.Add(id.get<int32_t>());
    }
  }
  return role;
}

}  // namespace vt::actors
