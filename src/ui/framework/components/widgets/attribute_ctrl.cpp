/*
 * Turns attribute maps into display lines and writes attribute texts and icons into the reference
 * tables of row components. The line builders take the pattern from the constants, fill in each
 * attribute's name and value, and hand the list back directly or through a callback that runs
 * before the call returns. The row classes hold no data of their own: a setter looks up the table,
 * writes to a numbered element, and does nothing when there is no table.
 */
#include "ui/framework/components/widgets/attribute_ctrl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/utils/utils.h"
#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using components::Consts;

// Single precision, general form, seven significant digits: 15.000001 prints as 15.
std::string Percent(int32_t value, int32_t ratio) {
  // Widening to 64 bits comes first because the magnitude of the lowest int32_t does not fit in 32
  // bits. The sign is dropped and a ratio of 0 counts as 1: -1250 over 10000 gives 12.5, so the
  // text is "12.5%".
  float percent = static_cast<float>(std::abs(static_cast<int64_t>(value))) /
                  static_cast<float>(ratio == 0 ? 1 : ratio) * 100.0f;
  char text[32];
  std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(percent));
  return std::string(text) + "%";
}

// The table is fetched anew for each write, so a row without one drops the text instead of
// failing.
void Write(core::VTRefBehaviour& row, int id, const std::string& text) {
  if (Ref<core::IVTRefData> table = row.RefData()) Ext::SetText(*table, id, text);
}

}  // namespace

std::string AttributeCtrl::GetAttributeName(int32_t attributeId) {
  return Consts().GetStringDictValue(kNames, attributeId).Str();
}

std::string AttributeCtrl::AmountText(int32_t amount) {
  return amount < 0 ? Percent(amount, kRatio) : std::to_string(amount);
}

// A null map gives an empty list. Negative values get no percentage treatment here; they go to
// GetValString like the others, unlike in the SupportFloat variant.
AttributeCtrl::Lines AttributeCtrl::AttributeDictToList(const AttributeMap& attributeMap,
                                                        int32_t code) {
  Lines lines;
  if (!attributeMap) return lines;
  std::string format = Consts().Get(code);
  for (const auto& [id, value] : attributeMap) {
    lines.push_back(
        components::SafeFormat(format, GetAttributeName(id), app::Utils::GetValString(value)));
  }
  return lines;
}

// The ratio is the amount that stands for 100% and applies to negative values only: with ratio
// 1000, -250 is shown as "25%", while 250 goes through GetValString.
AttributeCtrl::Lines AttributeCtrl::AttributeDictToListSupportFloat(
    const AttributeMap& attributeMap, int32_t code, int32_t ratio) {
  Lines lines;
  if (!attributeMap) return lines;
  std::string format = Consts().Get(code);
  for (const auto& [id, value] : attributeMap) {
    std::string shown = value < 0 ? Percent(value, ratio) : app::Utils::GetValString(value);
    lines.push_back(components::SafeFormat(format, GetAttributeName(id), shown));
  }
  return lines;
}

void AttributeCtrl::MakeAttributeItem(const AttributeMap& attributeMap,
                                      const std::function<void(const Lines&)>& callBack,
                                      int32_t code) {
  // A null map still reaches the callback, as an empty list.
  if (callBack) callBack(AttributeDictToListSupportFloat(attributeMap, code, kRatio));
}

void AttributeCtrl::MakeAttributeItem(
    const AttributeMap& current, const AttributeMap& next, const std::string& currentSeparator,
    const std::string& nextSeparator,
    const std::function<void(const Lines&, const Lines&)>& callBack) {
  // These lines use neither a constant pattern nor percentages: the value is printed raw after the
  // separator, so -1500 with the separator ": " ends in ": -1500".
  auto lines = [](const AttributeMap& map, const std::string& flag) {
    Lines out;
    if (!map) return out;
    for (const auto& [id, value] : map)
      out.push_back(GetAttributeName(id) + flag + std::to_string(value));
    return out;
  };
  Lines now = lines(current, currentSeparator);
  Lines later = lines(next, nextSeparator);
  // A mismatch is only logged and both lists are still delivered, so a callback that pairs them by
  // index must check the sizes itself. Equal sizes do not prove that the attributes match either.
  if (now.size() != later.size()) core::XLogger::LogError("Item Count Not Discord");
  if (callBack) callBack(now, later);
}

// Leaves element 1 alone, so a title set earlier stays in place.
void AttributeItem::Init(const std::string& current, const std::string& next,
                         const std::string& imgId) {
  Write(*this, 2, current);
  Write(*this, 3, next);
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, 4, imgId);
}

void AttributeItem::InitTitle(const std::string& title, const std::string& current,
                              const std::string& next, const std::string& imgId) {
  Write(*this, 1, title);
  Init(current, next, imgId);
}

// Element 1 takes the sprite here but the title text in InitTitle, so the row's table has to be
// laid out for whichever of the two is used.
void AttributeItem::InitImage(const std::string& name, const std::string& attribute,
                              const std::string& imgId) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, 1, imgId);
  Write(*this, 2, name);
  Write(*this, 3, attribute);
}

void AttributeItem::InitCurrent(const std::string& current) {
  Write(*this, 2, current);
}
void AttributeItem::InitNext(const std::string& next) {
  Write(*this, 3, next);
}

void AttributeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AttributeItem>();
}

void AttributeLabelItem::SetName(const std::string& name) {
  Write(*this, 1, name);
}
void AttributeLabelItem::SetIcon(int32_t icon) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetSpriteName(*table, 2, icon);
}
void AttributeLabelItem::SetValue(const std::string& value) {
  Write(*this, 3, value);
}
// Elements 100 and 101 are separate from the value in element 3; setting one leaves the others
// unchanged.
void AttributeLabelItem::SetValue100(const std::string& value) {
  Write(*this, 100, value);
}
void AttributeLabelItem::SetValue101(const std::string& value) {
  Write(*this, 101, value);
}

void AttributeLabelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AttributeLabelItem>();
}

void VTAttributeDiffItem::SetData(int32_t attributeId, int32_t oldVal, int32_t newVal) {
  Write(*this, 1, AttributeCtrl::GetAttributeName(attributeId));
  Write(*this, 2, app::Utils::GetValString(oldVal));
  // Only a strict fall picks kFallText: 120 to 90 uses it, while 120 to 120 counts as a rise. The
  // pattern wraps the new value alone; the old one is written without it.
  Write(*this, 3,
        components::ConstFormat(newVal < oldVal ? kFallText : kRiseText,
                                app::Utils::GetValString(newVal)));
}

// The texts are written as given, with no rise or fall pattern, so any colouring must already be
// in newVal.
void VTAttributeDiffItem::SetData(const std::string& title, const std::string& oldVal,
                                  const std::string& newVal) {
  Write(*this, 1, title);
  Write(*this, 2, oldVal);
  Write(*this, 3, newVal);
}

void VTAttributeDiffItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTAttributeDiffItem>();
}

}  // namespace vt::ui
