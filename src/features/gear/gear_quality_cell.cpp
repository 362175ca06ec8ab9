/*
 * Turns an item's quality grade into colour markup and a frame sprite through lookups in the
 * constant dictionary, and writes texts, sprites and visibility into numbered elements of a cell's
 * template. The static methods only look up values and build strings, so they work without a cell.
 * The others test the element first and do nothing when the table or element is absent, which lets
 * cells with different templates share them. Frames take the same path as icons and so get the
 * same atlas fallback.
 */
#include "features/gear/gear_quality_cell.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr glm::vec4 kWhite{1, 1, 1, 1};

app::ConstDict& Consts() {
  return *app::ConstDict::Instance();
}

// Moves `sprite` to whichever of the gear cells' atlases holds `name` when its own lacks it; a
// recycled cell thus goes back to the equipment atlas after showing a common item.
void TakeAtlasFor(ui::UISprite& sprite, const std::string& name) {
  ui::IPralAtlas* own = sprite.atlas();
  // A sprite that already finds the name keeps its atlas; one without an atlas goes on to the
  // search.
  if (own != nullptr && own->GetSprite(name) != nullptr) return;
  for (const char* atlasName : {GearQualityCell::kEquipmentAtlas, GearQualityCell::kItemAtlas}) {
    Ptr<ui::PralAtlas> other = ui::UIAssetLibrary::Atlas(atlasName);
    // Skips the atlas tested above. If neither candidate has the name, the sprite's atlas stays as
    // it was.
    if (other && other.Get() != own && other->GetSprite(name) != nullptr) {
      sprite.SetAtlas(other);
      return;
    }
  }
}

}  // namespace

std::string GearQualityCell::ColourCode(int32_t trait) {
  return Consts().GetStringDictValue(kColourCodes, trait).Str();
}

std::string GearQualityCell::ColouredName(int32_t trait, std::string_view name) {
  // Code "42ff42" and name "Axe" give "[42ff42]Axe".
  return "[" + ColourCode(trait) + "]" + std::string(name);
}

std::string GearQualityCell::GradeLine(int32_t trait, int32_t labelText, int64_t number) {
  // The number follows the label directly, so any space between them must be part of the label
  // text: "Lv" and 30 give "Lv30".
  return ColouredName(trait, Consts().Get(labelText) + std::to_string(number));
}

int32_t GearQualityCell::FrameSprite(int32_t trait) {
  return Consts().GetI32DictValue(kFrameSprites, trait, kNoFrame);
}

std::vector<std::string> GearQualityCell::AttributeLines(const AttributeMap& attributes) {
  return ui::AttributeCtrl::AttributeDictToListSupportFloat(attributes, kAttributeLineText,
                                                            kAttributeRatio);
}

bool GearQualityCell::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void GearQualityCell::Show(int element, bool shown) {
  if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, shown);
}

bool GearQualityCell::IsShown(int element) {
  return Has(element) && VTRefDataBaseExtension::GetVisible(*RefData(), element, true);
}

void GearQualityCell::ShowText(int element, const std::string& text) {
  if (Has(element)) VTRefDataExtension::SetText(*RefData(), element, text);
}

void GearQualityCell::ShowIcon(int element, int32_t iconId) {
  if (!Has(element)) return;
  const std::string name = std::to_string(iconId);
  // An element that is no UISprite skips the atlas search and only has its name set.
  if (Ref<ui::UISprite> sprite = RefData()->GetEngineElement<ui::UISprite>(element)) {
    // The bag's common items (chips' materials, stones, scrolls) keep their pictures in the
    // items' atlas; a cell drawn from the equipment atlas takes that one for such a name.
    TakeAtlasFor(*sprite, name);
  }
  // Set after the atlas switch, so that the name is looked up in the atlas that holds it.
  VTRefDataExtension::SetSpriteName(*RefData(), element, name);
}

void GearQualityCell::ClearSprite(int element) {
  if (Has(element)) VTRefDataExtension::SetSpriteName(*RefData(), element, std::string());
}

void GearQualityCell::ShowFrame(int element, int32_t trait) {
  ShowIcon(element, FrameSprite(trait));
}

void GearQualityCell::ShowName(int element, int32_t trait, std::string_view name) {
  if (!Has(element)) return;
  VTRefDataExtension::SetColor(*RefData(), element, kWhite);
  VTRefDataExtension::SetText(*RefData(), element, ColouredName(trait, name));
}

void GearQualityCell::ShowGradeLine(int element, int32_t trait, int32_t labelText, int64_t number) {
  if (!Has(element)) return;
  VTRefDataExtension::SetColor(*RefData(), element, kWhite);
  VTRefDataExtension::SetText(*RefData(), element, GradeLine(trait, labelText, number));
}

void GearQualityCell::ClearTexts(int first, int count) {
  // ClearTexts(10, 3) empties labels 10, 11 and 12.
  for (int i = 0; i < count; ++i) ShowText(first + i, std::string());
}

void GearQualityCell::ShowLines(int first, const std::vector<std::string>& lines) {
  // Labels past the last line keep their old text, so a recycled cell that may get fewer lines
  // needs ClearTexts first.
  for (size_t i = 0; i < lines.size(); ++i) ShowText(first + static_cast<int>(i), lines[i]);
}

}  // namespace vt::gear
