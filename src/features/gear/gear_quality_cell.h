#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/map.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::gear {

// The base of every item cell of the gear screens (bag, decomposition, gem and equipment choices,
// hexagram rows): how an item's quality grade shows. The grade picks a colour code for the name,
// a frame sprite and a number of quality points from the constant dictionary, as the shared item
// cell does; the cells call these with their own element ids and skip the parts their template
// lacks.
class GearQualityCell : public core::VTRefBehaviour {
 public:
  using AttributeMap = Map<int8_t, int32_t>;
  static constexpr int32_t kColourCodes = 100014;
  static constexpr int32_t kFrameSprites = 100016;
  static constexpr int32_t kNoFrame = 0;
  // The equipment's pictures and the common items' pictures: an icon the cell's own atlas lacks
  // is looked for in these, in this order.
  static constexpr const char* kEquipmentAtlas = "gear_equipment";
  static constexpr const char* kItemAtlas = "cast";
  // The shared attribute line ("{0}+{1}") and the ratio of a negative amount, a proportion.
  static constexpr int32_t kAttributeLineText = 7048;
  static constexpr int32_t kAttributeRatio = 10000;

  // The six hex digits of a grade's colour; empty when the dictionary has none.
  static std::string ColourCode(int32_t trait);
  // "[" + colour code + "]" + name: the kit's colour markup, left open so the whole name takes it.
  static std::string ColouredName(int32_t trait, std::string_view name);
  // The coloured form of a label followed by a number (a grade or level line).
  static std::string GradeLine(int32_t trait, int32_t labelText, int64_t number);
  static int32_t FrameSprite(int32_t trait);
  // The shared attribute lines of an item, one per attribute in map order.
  static std::vector<std::string> AttributeLines(const AttributeMap& attributes);

 protected:
  bool Has(int element);
  void Show(int element, bool shown);
  bool IsShown(int element);
  void ShowText(int element, const std::string& text);
  // The icon by name; a name the sprite's atlas lacks is drawn from the equipment's or
  // the items' atlas, whichever has it.
  void ShowIcon(int element, int32_t iconId);
  void ClearSprite(int element);
  void ShowFrame(int element, int32_t trait);
  // The coloured name on a label drawn white, so the markup alone gives its colour.
  void ShowName(int element, int32_t trait, std::string_view name);
  void ShowGradeLine(int element, int32_t trait, int32_t labelText, int64_t number);
  // Empties `count` labels from `first` on.
  void ClearTexts(int first, int count);
  // Line i into the label at `first` + i, for the labels the template has.
  void ShowLines(int first, const std::vector<std::string>& lines);
};

}  // namespace vt::gear
