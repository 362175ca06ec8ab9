#include "features/generals/swap/swap_general_item.h"

#include "app/data/player_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using ui::components::Consts;
// Where the floating hint of a card that cannot be chosen shows, as the other floating hints.
constexpr uint8_t kHintPlace = 1;
constexpr int8_t kFloatingHint = 2;

}  // namespace

void ReadableName(ui::VTGeneralIconItem& icon, int width) {
  // The trait colours are made for dark grounds; under a card on parchment the name keeps ink.
  icon.isCancelNameColor = true;
  Ref<core::IVTRefData> parts = icon.RefData();
  if (parts && parts->Exist(ui::VTGeneralAbstractItem::NameLabel)) {
    VTRefDataExtension::SetWidth(*parts, ui::VTGeneralAbstractItem::NameLabel, width);
  }
}

void SwapGeneralItem::Init(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (general && general == General) return;
  General = general;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  FillTexts();
  ShowIcon();
}

void SwapGeneralItem::FillTexts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!General) {
    // A candidate the player holds no record of: nothing of a general shown before stays on it.
    for (int id : {CategoryText, FrameMedalText, MasteryText, MedalText}) {
      if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, "");
    }
    if (table->Exist(CategorySprite)) VTRefDataExtension::SetSpriteName(*table, CategorySprite, "");
    ui::FillStarRowForLevel(*table, FirstStar, -1, kStarTierSprites);
    return;
  }
  const messages::VTQ_GeneralResponse& g = *General;
  ui::FillStarRowForLevel(*table, FirstStar, g.Star_lvl(), kStarTierSprites);
  if (table->Exist(CategorySprite)) {
    VTRefDataExtension::SetSpriteName(
        *table, CategorySprite, Consts().GetI32DictValue(kCategorySprites, g.Category_id(), 0));
  }
  if (table->Exist(CategoryText)) {
    std::string category = Consts().GetStringDictValue(kCategoryNames, g.Category_id()).Str();
    // A general not yet ranked in his category shows its name alone, as the general tips do.
    if (g.Category_level() >= 1) category += " " + ConstFormat(kLevelText, g.Category_level());
    VTRefDataExtension::SetText(*table, CategoryText, category);
  }
  const std::string medal = g.Medal_level() < 0
                                ? Consts().Get(kNoMedalText)
                                : std::to_string(g.Medal_level()) + Consts().Get(kMedalSuffixText);
  for (int id : {MedalText, FrameMedalText}) {
    if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, medal);
  }
  if (table->Exist(MasteryText)) {
    const auto mastery =
        app::PlayerData::GetAttributeValue<int32_t>(g.AttributeList(), kMasteryAttribute);
    VTRefDataExtension::SetText(*table, MasteryText, ConstFormat(kLevelText, mastery));
  }
}

void SwapGeneralItem::ShowIcon() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool child = General && General->GeneralType() == kChildGeneral;
  Ref<ui::VTGeneralAbstractItem> childIcon =
      table->Exist(ChildIcon) ? table->GetEngineElement<ui::VTGeneralAbstractItem>(ChildIcon)
                              : nullptr;
  if (childIcon) {
    childIcon->Object().SetActive(child);
    if (child) childIcon->SetGeneral(General, false);
  }
  if (!iconItem && table->Exist(IconCard)) {
    iconItem = table->GetEngineElement<ui::VTGeneralIconItem>(IconCard);
    // The card shows the stars itself; the icon keeps its portrait, frame, name and level.
    if (iconItem) {
      iconItem->SetMode(ui::VTGeneralAbstractItem::Mode::SimpleWithName);
      iconItem->SetVisible(ui::VTGeneralAbstractItem::StarRow, false);
      ReadableName(*iconItem, kNameWidth);
    }
  }
  if (!iconItem) return;
  iconItem->Object().SetActive(General && !child);
  if (General && !child) iconItem->SetGeneral(General, false);
}

void SwapGeneralItem::SetState(const std::string& desc) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A candidate without a record cannot be chosen either; it says so rather than look empty.
  const std::string reason = desc.empty() && !General ? Consts().Get(kCannotChooseText) : desc;
  if (table->Exist(ReasonText)) VTRefDataExtension::SetText(*table, ReasonText, reason);
  for (int id = FirstDetail; id <= LastDetail; ++id) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, reason.empty());
  }
}

bool SwapGeneralItem::CanBeChosen() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* reason =
      table && table->Exist(ReasonText) ? VTRefDataExtension::GetText(*table, ReasonText) : nullptr;
  return OnClickItem && General && (reason == nullptr || reason->empty());
}

void SwapGeneralItem::OnFunction() {
  if (CanBeChosen()) return OnClickItem(Ref<SwapGeneralItem>(this));
  resources::DialogMgr::Instance()->AddHint(Consts().Get(kCannotChooseText), kHintPlace, 0, true,
                                            kFloatingHint, 0);
}

void SwapGeneralItem::_OnFunction(int keyEvent) {
  if (keyEvent == ClickKey) OnFunction();
}

void SwapGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SwapGeneralItem>();
}

}  // namespace vt::generals
