#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general_attribute.h"
#include "state/general_mgr.h"
#include "state/vt_general_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One attribute of one general as a number, or as current and maximum with a bar; follows the
// store's changes. While a screen plays a simulated run of the bar, updates are only kept.
class VTGeneralAttributeItem : public core::VTRefBehaviour, public state::IGeneralUpdateListener {
 public:
  enum Element { ValueLabel = 1, ValueBar = 5, ShortSwitch = 9, AnimateSwitch = 10 };
  static constexpr float kBarSeconds = 0.25f;

  int32_t attribute = 0;     // the attribute shown; 0 = none (set in the template)
  int32_t maxAttribute = 0;  // the attribute that gives the maximum; 0 = none
  bool IsSimulating = false;

  void SetGeneralId(int32_t id);
  int32_t GeneralId() const { return generalId; }
  int64_t CurVal() const { return curVal; }
  int64_t MaxVal() const { return maxVal; }
  void Simulate(int64_t cur, int64_t max, float duration, std::function<void()> onFinish);

  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void SetCurrent(const std::any& value);
  void SetMaximum(const std::any& value);
  void Draw(int64_t cur, int64_t max, float duration, std::function<void()> onFinish);
  bool Switch(int id, bool missing);

  int32_t generalId = 0;
  int64_t curVal = 0;
  int64_t maxVal = 0;
};

// One weapon slot of a general shown through an item cell, following the slot's changes.
class VTGeneralInventoryItem : public core::VTRefBehaviour,
                               public state::IGeneralWeaponUpdateListener {
 public:
  enum Element { CellElement = 1, EnoughMark = 2 };

  const Ptr<state::VTGeneralWeaponItem>& Item() const { return item; }
  void SetItem(const Ptr<state::VTGeneralWeaponItem>& value);
  void UpdateGeneralWeapon(const Ptr<state::VTGeneralWeaponItem>& val,
                           state::GeneralWeaponItemState state, int32_t generalId,
                           state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void Refresh();
  Ptr<state::VTGeneralWeaponItem> item;
};

}  // namespace vt::ui
