#pragma once

#include "actors/role_records.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"

namespace vt::engine {
class Transform;
}
namespace vt::messages {
class FightFriendDataResponse;
}
namespace vt::data {
class VTFRoleGenerateTemplete;
}

namespace vt::actors {

class VTFAIRole;

// The role records by id. With none installed every id is loaded as a bare model id.
class IRoleTable : public core::IService {
 public:
  // The record of `id`, or null.
  virtual Ptr<VTFRole> GetItem(int id) = 0;
};

// Loads a pooled role model (a battle role, a general with mount and weapon, a soldier, the
// lord's avatar, a preview) by role id, role record or generation template, fills its data and
// hands the finished role to `onFinish`, always in a later step. A model that fails to load ends
// the chain: `onFinish` is not called, `onFailed` is when given. The caller owns the role and
// returns it to its pool. `response` is the unit's record of the battle report, null outside
// battles; `parent` null places the model at the scene root. `isFight` changes nothing.
class VTRoleLoader {
 public:
  using OnFinish = Callback<void(const Ref<VTFAIRole>& role)>;
  // Told instead of `onFinish` when a model of the chain fails to load.
  using OnFailed = Callback<void()>;
  using Response = Ptr<messages::FightFriendDataResponse>;
  using Template = Ptr<data::VTFRoleGenerateTemplete>;
  // The resource type of role models.
  static constexpr int kPrefabRole = 10;
  // The part of a mount that the rider hides.
  static constexpr int kMountSaddleElement = 40002;

  static void Load(int roleId, const Ref<engine::Transform>& parent, const OnFinish& onFinish,
                   bool isFight = false, const OnFailed& onFailed = nullptr);
  // The record `roleId` of the role table; a missing record loads model `roleId` bare.
  static void Load(int roleId, const OnFinish& onFinish, const Response& response,
                   const Ref<engine::Transform>& parent, bool isFight = false,
                   const OnFailed& onFailed = nullptr);
  static void Load(const Ptr<VTFRole>& data, const OnFinish& onFinish, const Response& response,
                   const Ref<engine::Transform>& parent, bool isFight = false,
                   const OnFailed& onFailed = nullptr);
  // The core step: model `modelId` from its pool or the loader, its data set, and with
  // `handleBuffer` the record's own buffs (category Self) started.
  static void load(int modelId, const OnFinish& onFinish, const Ptr<VTFRole>& data,
                   const Response& response, bool handleBuffer,
                   const Ref<engine::Transform>& parent, bool isFight = false,
                   const OnFailed& onFailed = nullptr);
  // Up to three parts (body, mount or carrier, weapon or rider), each hung at the previous
  // part's mount point and linked as parent and child roles; `onFinish` gets the body once the
  // last part has arrived. An item id of 0 or less ends the chain there.
  static void Load(const Template& roleTemplate, const OnFinish& onFinish, const Response& response,
                   const Ref<engine::Transform>& parent, bool isFight = false,
                   const OnFailed& onFailed = nullptr);
  // A general of two parts, body and mount; the body carries the mount item's role record.
  static void LoadGeneralRole(const Template& roleTemplate, const OnFinish& onFinish,
                              const Response& response, const Ref<engine::Transform>& parent,
                              bool isFight = false, const OnFailed& onFailed = nullptr);
};

}  // namespace vt::actors
