#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Attribute maps as display lines, one line per attribute: the name and the value; a negative
// value is a percentage in ten-thousandths.
class AttributeCtrl {
 public:
  using Lines = std::vector<std::string>;
  using AttributeMap = Map<int8_t, int32_t>;
  static constexpr int kLineText = 7048;
  static constexpr int kNames = 100011;
  static constexpr int32_t kRatio = 10000;

  static std::string GetAttributeName(int32_t attributeId);
  // An amount as a player reads it: a positive one as it stands, a negative one (a proportion in
  // ten-thousandths) as a percentage, so -1500 reads "15%".
  static std::string AmountText(int32_t amount);
  static Lines AttributeDictToList(const AttributeMap& attributeMap, int32_t code);
  static Lines AttributeDictToListSupportFloat(const AttributeMap& attributeMap, int32_t code,
                                               int32_t ratio);
  static void MakeAttributeItem(const AttributeMap& attributeMap,
                                const std::function<void(const Lines&)>& callBack, int32_t code);
  static void MakeAttributeItem(const AttributeMap& current, const AttributeMap& next,
                                const std::string& currentSeparator,
                                const std::string& nextSeparator,
                                const std::function<void(const Lines&, const Lines&)>& callBack);
};

// One attribute line with a current and a next value, ordered by index.
struct AttributeEntity {
  AttributeEntity(std::string name, int32_t value)
      : AttributeName(std::move(name)),
        AttributeValue(static_cast<float>(value)),
        NextAttributeValue(static_cast<float>(value)) {}
  std::string AttributeName;
  float AttributeValue = 0;
  int32_t Index = 0;
  float NextAttributeValue = 0;
  std::string AttributeValueText;
  std::string NextAttributeValueText;
  int CompareTo(const AttributeEntity& other) const {
    return Index < other.Index ? -1 : Index > other.Index ? 1 : 0;
  }
};

// A row of a title, current and next values and an icon.
class AttributeItem : public core::VTRefBehaviour {
 public:
  void Init(const std::string& current, const std::string& next, const std::string& imgId);
  void InitTitle(const std::string& title, const std::string& current, const std::string& next,
                 const std::string& imgId);
  void InitImage(const std::string& name, const std::string& attribute, const std::string& imgId);
  void InitCurrent(const std::string& current);
  void InitNext(const std::string& next);
  static void Describe(engine::ComponentRegistry& registry);
};

// A row of a name, an icon and values.
class AttributeLabelItem : public core::VTRefBehaviour {
 public:
  void Init(const std::string& text) { SetName(text); }
  void SetName(const std::string& name);
  void SetIcon(int32_t icon);
  void SetValue(const std::string& value);
  void SetValue100(const std::string& value);
  void SetValue101(const std::string& value);
  static void Describe(engine::ComponentRegistry& registry);
};

// An attribute before and after a change; a fall is shown in its own colour.
class VTAttributeDiffItem : public core::VTRefBehaviour {
 public:
  static constexpr int kRiseText = 1019;
  static constexpr int kFallText = 1020;
  void SetData(int32_t attributeId, int32_t oldVal, int32_t newVal);
  void SetData(const std::string& title, const std::string& oldVal, const std::string& newVal);
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
