#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/ptr.h"
#include "core/stores/base_update_manager.h"
#include "protocol/general/general_attribute.h"
#include "state/attribute_value_type.h"
#include "state/vt_general_item.h"

namespace vt::data {
class VTFRoleGenerateTemplete;
}  // namespace vt::data

namespace vt::messages {
class GeneralStarResponse;
class PlayerGeneralWeaponBagResponse;
class VTQ_GeneralAdvanceInfoResponse;
class VTQ_GeneralSkillResponse;
class VTQ_GeneralSoulResponse;
class VTQ_GeneralSoulSkillResponse;
class VTQ_GrowthLineResponse;
class UpdateGeneralPropertyResponse;
}  // namespace vt::messages

namespace vt::state {

using messages::GeneralAttribute;
using messages::UpdateGeneralAttributeResponse;
using messages::VTQ_GeneralResponse;

enum class GeneralType : int8_t { General = 0, Child = 1 };

// Hears whole generals and, with old and new value, every attribute change of a general.
class IGeneralUpdateListener : public core::IUpdateListener<VTGeneralItem, int32_t> {
 public:
  virtual void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                                      int32_t attributeType,
                                      AttributeValueType attributeValueType) = 0;
};

// The player's generals: those owned, those whose fragments are still being collected, and the
// children. Seeded after game entry and kept current by the general pushes; whole-general
// changes and single attribute changes reach the store's listeners, the last registered first.
class GeneralMgr final : public core::BaseUpdateManager<VTGeneralItem, int32_t, GeneralMgr> {
 public:
  using Item = Ptr<VTGeneralItem>;
  using Record = Ptr<VTQ_GeneralResponse>;

  // Events for the general screens.
  static constexpr int kGrowthLinesEvent = 6000207;
  static constexpr int kLevelOrExpEvent = 16000204;
  // Change ids of the attribute-change texts, by attribute id.
  static constexpr int32_t kChangeTexts = 100009;
  static constexpr int32_t kRoleChildPos = 4464;
  static constexpr const char* kUnknownAttribute =
      "GetGeneralAttributeType not found property [{0}] ";

  void OnSingletonInit() override;

  using BaseUpdateManager::Get;
  bool IsGeneral(int32_t generalId) const { return static_cast<bool>(Get(generalId)); }
  bool IsRecurite(int32_t generalId) const;
  Record GetGeneralResponse(int32_t generalId) const;
  GeneralType GetGeneralType(int32_t generalId) const;
  std::vector<Item> GetGeneralItems(GeneralType type) const;
  List<Record> GetGenerals() const { return GetGenerals(GeneralType::General); }
  List<Record> GetGenerals(GeneralType type) const;
  List<Record> AllGenerals() const;
  bool IsVisible(int32_t generalId) const;
  static bool IsVisible(const Record& general);

  std::any GetAttribute(int32_t generalId, int32_t t) const;
  int32_t GetAttributeI32(int32_t generalId, int32_t t) const;
  int64_t GetAttributeI64(int32_t generalId, int32_t t) const;
  List<int32_t> GetAttributeI32List(int32_t generalId, int32_t t) const;
  protocol::String GetAttributeString(int32_t generalId, int32_t t) const;
  static std::any GetAttribute(const Record& general, int32_t t);
  static int32_t GetAttributeI32(const Record& general, int32_t t);
  static int64_t GetAttributeI64(const Record& general, int32_t t);
  static List<int32_t> GetAttributeI32List(const Record& general, int32_t t);
  static protocol::String GetAttributeString(const Record& general, int32_t t);

  // An id outside the enumeration is logged and read as `unknow`.
  static int32_t GetAttributeType(int32_t id);
  static Record Translate(int32_t generalId, const List<Ptr<UpdateGeneralAttributeResponse>>& list);
  static int Sort(const Record& a, const Record& b) { return Sort(a, b, false); }
  static int Sort(const Record& a, const Record& b, bool compareCell);
  static void OpenGeneralView(int32_t generalId);
  Ptr<data::VTFRoleGenerateTemplete> CreateNewGenerateData();

  using BaseUpdateManager::Init;
  // Seeds the store; nothing for an empty list.
  void Init(const List<Record>& list);
  using BaseUpdateManager::Update;
  // A whole general: added, or merged into the stored one.
  void Update(const Record& record);
  void Update(const Ptr<messages::PlayerGeneralWeaponBagResponse>& message);
  void Update(const Ptr<messages::WeaponBagResponse>& weapon);
  void Update(const Ptr<messages::GeneralStarResponse>& star);
  void Update(const Ptr<messages::VTQ_GeneralSoulResponse>& soul);
  void Update(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill);
  void Update(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  void Update(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& advance);
  void Update(const Ptr<messages::VTQ_GrowthLineResponse>& growth);
  void UpdateAttribute(const Ptr<UpdateGeneralAttributeResponse>& update);
  void UpdateAttribute(const Ptr<messages::UpdateGeneralPropertyResponse>& update);

  // To the store listeners that hear attributes, the last registered first.
  void CallUpdateAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                           int32_t attributeType, AttributeValueType attributeValueType);

 private:
  friend class VTGeneralItem;
  // With `appendToEmpty`, an attribute outside the record's fields joins an empty attribute list
  // rather than being dropped (a merge brings its own attributes).
  void ApplyAttribute(const Ptr<UpdateGeneralAttributeResponse>& update, bool appendToEmpty);
  void ApplyListAttribute(VTQ_GeneralResponse& record,
                          const Ptr<UpdateGeneralAttributeResponse>& update, int32_t t,
                          bool appendToEmpty);
  void WeaponWorn(const Item& general, const Ptr<messages::WeaponBagResponse>& weapon);

  Ptr<data::VTFRoleGenerateTemplete> baseTemplate;
};

}  // namespace vt::state

// The singleton's and store's code is compiled once, in general_mgr.cpp, rather than in every
// source that calls it.
extern template class vt::core::VTSingleton<vt::state::GeneralMgr>;
extern template class vt::core::BaseUpdateManager<vt::state::VTGeneralItem, int32_t,
                                                  vt::state::GeneralMgr>;
