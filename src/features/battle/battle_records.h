#pragma once

#include "actors/action_records.h"
#include "actors/role_records.h"
#include "actors/skill_records.h"
#include "base/ptr.h"

namespace vt::data {
class VTFAction;
class VTFBuffer;
class VTFMotion;
class VTFRole;
class VTFSkill;
}  // namespace vt::data

namespace vt::battle {

// The roles' forms of the battle's table records. Optional fields the table leaves unset stay
// unset; null records give null.
Ptr<actors::VTFAction> ToRoleAction(const Ptr<data::VTFAction>& record);
Ptr<actors::VTFMotion> ToRoleMotion(const Ptr<data::VTFMotion>& record);
Ptr<actors::VTFSkill> ToRoleSkill(const Ptr<data::VTFSkill>& record);
Ptr<actors::VTFBuffer> ToRoleBuffer(const Ptr<data::VTFBuffer>& record);
Ptr<actors::VTFRole> ToRole(const Ptr<data::VTFRole>& record);

}  // namespace vt::battle
