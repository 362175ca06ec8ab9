#include "ui/framework/components/generals/vt_general_abstract_item.h"

#include "ui/framework/components/generals/general_growth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/generals/vt_general_attribute_item.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/widgets/level_plate.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;

constexpr int kRatioText = 1005;
constexpr int kExtraValueFormats = 28004;
constexpr int kTraitPlus = 100013;
constexpr int kAdvanceLines = 2;
constexpr int kTraitColours = 100014;
constexpr int kInkTraitColours = 100029;
// A name without a trait colour on ink: the theme's light text.
constexpr glm::vec4 kInkName{0xf8 / 255.0f, 0xf1 / 255.0f, 0xdc / 255.0f, 1};
constexpr int kCategorySprites = 100021;
constexpr int kStarSprites = 100046;
constexpr int kMedalSprites = 100053;
constexpr int kStarTierParts = 100090;
constexpr int kSoulFull = 999;
constexpr float kSoulScale = 1000.0f;

int64_t AsInt64(const std::any& value) {
  int64_t out = 0;
  ConsumableListenItem::AnyToInt64(value, out);
  return out;
}

std::vector<int> SplitIds(const std::string& text, char separator) {
  std::vector<int> ids;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) ids.push_back(std::atoi(piece.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return ids;
}

}  // namespace

void VTGeneralAbstractItem::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& record,
                                       bool listen) {
  if (record && record->General_id() != _generalId) SetVTThriftData(record);
  Register(listen);
}

void VTGeneralAbstractItem::SetGeneralId(int32_t generalId, bool listen) {
  auto record = state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!record) return;
  SetGeneral(record, listen);
}

void VTGeneralAbstractItem::RefreshAttribute() {
  if (_generalId == 0) return;
  if (auto record = state::GeneralMgr::Instance()->GetGeneralResponse(_generalId)) {
    SetVTThriftData(record);
  }
}

void VTGeneralAbstractItem::Register(bool listen) {
  auto generals = state::GeneralMgr::Instance();
  if (listen) {
    if (registered) return;
    generals->Register(this, false);
    registered = true;
  } else if (registered) {
    generals->Unregister(this);
    registered = false;
  }
}

void VTGeneralAbstractItem::UnRegister() {
  registered = false;
  if (state::GeneralMgr::HasInstance()) state::GeneralMgr::Instance()->Unregister(this);
  OnAttributeChange = nullptr;
}

void VTGeneralAbstractItem::SetClickEvent(Callback<void(Ref<VTGeneralAbstractItem>)> action) {
  onClick = std::move(action);
  SetVisible(ClickArea, static_cast<bool>(onClick));
}

void VTGeneralAbstractItem::OnFunction() {
  if (onClick) onClick(Ref<VTGeneralAbstractItem>(this));
}

void VTGeneralAbstractItem::_OnFunction(int keyEvent) {
  if (keyEvent == ClickKey) OnFunction();
}

bool VTGeneralAbstractItem::IsVisible(int id) const {
  return std::find(invisibles.begin(), invisibles.end(), id) == invisibles.end();
}

void VTGeneralAbstractItem::SetVisible(int id, bool visible, bool force) {
  if (Ref<core::IVTRefData> table = Table()) BaseExt::SetVisible(*table, id, visible, force);
}

bool VTGeneralAbstractItem::GetVisible(int id) {
  Ref<core::IVTRefData> table = Table();
  return table && BaseExt::GetVisible(*table, id, true);
}

void VTGeneralAbstractItem::AddInvisible(bool reset, const std::vector<int>& ids) {
  if (reset) invisibles.clear();
  invisibles.insert(invisibles.end(), ids.begin(), ids.end());
}

void VTGeneralAbstractItem::SetInvisibleConfig(int constId) {
  invisibles.clear();
  if (List<int32_t> ids = Consts().GetI32List(constId)) {
    for (int32_t id : ids) invisibles.push_back(id);
  }
}

void VTGeneralAbstractItem::SetStateSprite(int spriteId) {
  if (!IsVisible(StateSprite)) return;
  if (Ref<core::IVTRefData> table = Table())
    Ext::SetSpriteName(*table, StateSprite, spriteId, true);
}

// Binding. -----------------------------------------------------------------------------------

void VTGeneralAbstractItem::SetGeneralIdProperty(int32_t value) {
  if (value == _generalId) return;
  _generalId = value;
  SetGeneralIdValue(value);
}

void VTGeneralAbstractItem::_OnInit() {
  VTRefThriftPoolBehaviour::_OnInit();
  const Ptr<messages::VTQ_GeneralResponse>& record = VTThriftData();
  if (!record) return;
  SetGeneralIdProperty(record->General_id());
  _icon = record->Icon();
  SetIcon(_icon);
  _name = record->Name().Str();
  SetName(_name);
  _level = record->Level();
  SetLevel(_level);
  _trait = record->Trait();
  SetTrait(_trait);
  _potential = record->Potential();
  SetPotential(_potential);
  _soldierType = record->Soldiers_type();
  SetSoldierType(_soldierType);
  _category = record->Category_id();
  SetCategory(_category);
  _starLevel = record->Star_lvl();
  SetStarLevel(_starLevel);
  _fightOp = record->General_fighting_capacity_long();
  SetFightOp(_fightOp);
  _maxHp = state::GeneralMgr::GetAttributeI64(record, static_cast<int32_t>(Attribute::maxHp));
  UpdateHp();
  _clan = record->Clan();
  SetClan(_clan);
  _medal = record->Medal_level();
  SetMedal(_medal);
  SetStateProperty(record->State());
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  Ext::SetText(*table, IntroLabel, record->General_intro().Str());
  for (int id = FirstAttributeBar; id <= LastAttributeBar; ++id) {
    if (Ref<VTGeneralAttributeItem> bar = table->GetEngineElement<VTGeneralAttributeItem>(id)) {
      bar->SetGeneralId(record->General_id());
    }
  }
  ApplyExtraValue(PowerLabel, Attribute::power);
  ApplyExtraValue(SkillLabel, Attribute::skill);
  ApplyExtraValue(MagicLabel, Attribute::magic);
}

void VTGeneralAbstractItem::ApplyExtraValue(int id, Attribute attribute) {
  Ref<core::IVTRefData> table = Table();
  if (!table || !table->Exist(id) || !IsVisible(id)) return;
  int32_t value =
      state::GeneralMgr::GetAttributeI32(VTThriftData(), static_cast<int32_t>(attribute));
  Map<int32_t, protocol::String> formats = Consts().GetStringDict(kExtraValueFormats);
  if (!formats) {
    Ext::SetText(*table, id, std::to_string(value));
    return;
  }
  // The largest threshold not above the value picks the format.
  std::map<int32_t, std::string> sorted;
  for (const auto& [threshold, format] : formats) sorted[threshold] = format.Str();
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    if (it->first <= value) {
      Ext::SetText(*table, id, components::SafeFormat(it->second, value));
      return;
    }
  }
}

void VTGeneralAbstractItem::SetStateProperty(int32_t value) {
  // A card not owned asks the store for the general's present state.
  if (value != 0) {
    value = state::GeneralMgr::Instance()->GetAttributeI32(_generalId,
                                                           static_cast<int32_t>(Attribute::state));
  }
  _state = value;
  SetState(value);
}

// Attribute changes. -------------------------------------------------------------------------

void VTGeneralAbstractItem::UpdateGeneralAttribute(const std::any& val, const std::any& oldVal,
                                                   int32_t key, int32_t type, ValueType valueType) {
  if (key != _generalId) return;
  auto attribute = static_cast<Attribute>(type);
  if (_frozen) {
    cacheAttributes.push_back({val, oldVal, key, attribute, valueType});
    return;
  }
  int64_t v = AsInt64(val);
  switch (attribute) {
    case Attribute::maxHp: SetMaxHp(v); break;
    case Attribute::potential:
      _potential = static_cast<int32_t>(v);
      SetPotential(_potential);
      break;
    case Attribute::trait:
      _trait = static_cast<int32_t>(v);
      SetTrait(_trait);
      break;
    case Attribute::name:
      if (auto* text = std::any_cast<protocol::String>(&val)) _name = text->Str();
      if (auto* text = std::any_cast<std::string>(&val)) _name = *text;
      SetName(_name);
      break;
    case Attribute::level:
      _level = static_cast<int32_t>(v);
      SetLevel(_level);
      break;
    case Attribute::star_lvl:
      _starLevel = static_cast<int32_t>(v);
      SetStarLevel(_starLevel);
      break;
    case Attribute::general_fighting_capacity:
      _fightOp = v;
      SetFightOp(_fightOp);
      break;
    case Attribute::state: SetStateProperty(static_cast<uint8_t>(v)); break;
    case Attribute::category_id:
      _category = static_cast<int32_t>(v);
      SetCategory(_category);
      break;
    case Attribute::icon:
      _icon = static_cast<int32_t>(v);
      SetIcon(_icon);
      break;
    case Attribute::medal_level:
      _medal = static_cast<int32_t>(v);
      SetMedal(_medal);
      break;
    case Attribute::soldiers_type:
      _soldierType = static_cast<int8_t>(v);
      SetSoldierType(_soldierType);
      break;
    case Attribute::clan:
      _clan = static_cast<int8_t>(v);
      SetClan(_clan);
      break;
    case Attribute::generalSoulProgress:
      _generalSoulProgress = static_cast<int32_t>(v);
      SetGeneralSoulProgress(_generalSoulProgress);
      break;
    default: break;
  }
  if (OnAttributeChange) OnAttributeChange(attribute, valueType, val);
}

void VTGeneralAbstractItem::SetFrozen(bool value) {
  _frozen = value;
  if (value || cacheAttributes.empty()) return;
  std::vector<VTGAttribute> queued = std::move(cacheAttributes);
  cacheAttributes.clear();
  for (const VTGAttribute& change : queued) {
    UpdateGeneralAttribute(change.val, change.oldVal, change.key,
                           static_cast<int32_t>(change.attributeType), change.attributeValueType);
  }
}

// Per-element setters. -----------------------------------------------------------------------

void VTGeneralAbstractItem::SetName(const std::string& name) {
  if (!IsVisible(NameLabel)) return;
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  // Hosts that draw the card smaller scale its own object before they bind it.
  FitNameToScale(static_cast<float>(GetTransform().LocalScale().x));
  Ext::SetText(*table, NameLabel, name);
}

void VTGeneralAbstractItem::FitNameToScale(float scale) {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  if (!label) return;
  // A long name steps down in size, never below reading size as drawn, and then takes the lines
  // it needs under the strip, as many as the template allows (two on the square card); only what
  // those cannot hold ends in an ellipsis.
  // A card drawn so small that even the name's own size would read smaller draws it larger.
  if (!_templateNameSize) _templateNameSize = label->fontSize();
  const int floor = ShrinkFloorAt(scale);
  label->SetFontSize(std::max(*_templateNameSize, floor));
  label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
  label->SetShrinkFloor(floor);
  label->SetOverflowEllipsis(true);
}

void VTGeneralAbstractItem::SetNameBox(int width, int lines) {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  if (!label) return;
  KeepTemplateNameBox(*label);
  // The lines first: a shrinking label given new lines is sized anew to its text's own width.
  SetNameLines(lines);
  label->SetWidth(width);
}

int VTGeneralAbstractItem::ShrinkFloorAt(float scale) {
  if (scale <= 0.0f) scale = 1.0f;
  return static_cast<int>(std::ceil(static_cast<float>(kLeastNameSize) / scale - 0.01f));
}

void VTGeneralAbstractItem::SetLevel(int32_t level) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  const components::LevelPlate::Parts parts =
      components::LevelPlate::Find(*table, LevelLabel, LevelPlate);
  if (!IsVisible(LevelLabel)) return parts.HidePlate();
  // A card whose template gives its level a plate writes it as a level there; one without keeps
  // the bare figure in the box it gives it.
  if (parts.Plated())
    return _levelPlate.Show(*parts.label, *parts.plate, LevelFrame(*table),
                            LevelScale(*parts.label), level);
  FitLevelToScale();
  Ext::SetText(*table, LevelLabel,
               LevelAsText ? components::LevelText(level) : std::to_string(level));
}

UIWidget* VTGeneralAbstractItem::LevelFrame(core::IVTRefData& table) {
  return table.Exist(TraitFrame) ? table.GetEngineElement<UIWidget>(TraitFrame).Get() : nullptr;
}

float VTGeneralAbstractItem::LevelScale(UILabel& label) {
  // The scale the level is drawn at within the card: the square's and the card's own.
  float scale = 1;
  for (engine::Transform* t = &label.GetTransform(); t != nullptr; t = t->Parent()) {
    scale *= t->LocalScale().x;
    if (t == &GetTransform()) break;
  }
  return scale <= 0.0f ? 1.0f : scale;
}

void VTGeneralAbstractItem::FitLevelToScale() {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(LevelLabel) : nullptr;
  if (!label) return;
  if (table->Exist(LevelPlate)) {
    if (Ref<UIWidget> plate = table->GetEngineElement<UIWidget>(LevelPlate)) {
      return _levelPlate.Fit(*label, *plate, LevelFrame(*table), LevelScale(*label));
    }
  }
  if (!_templateLevelSize) _templateLevelSize = label->fontSize();
  if (!_templateLevelBox) _templateLevelBox = glm::ivec2(label->width(), label->height());
  const float scale = LevelScale(*label);
  const int least =
      static_cast<int>(std::ceil(static_cast<float>(kLeastLevelSize) / scale - 0.01f));
  const int size = std::max(*_templateLevelSize, least);
  // The box keeps its top left corner where the template puts it, clear of the frame's stud,
  // and grows towards the portrait with the text.
  label->SetPivot(Pivot::TopLeft);
  const float grow = static_cast<float>(size) / static_cast<float>(*_templateLevelSize);
  label->SetDimensions(
      static_cast<int>(std::ceil(static_cast<float>(_templateLevelBox->x) * grow)),
      static_cast<int>(std::ceil(static_cast<float>(_templateLevelBox->y) * grow)));
  label->SetFontSize(size);
}

std::string VTGeneralAbstractItem::NameWithAdvance(const std::string& name, int32_t advance,
                                                   bool ownLine) {
  if (advance <= 0) return name;
  const std::string plus = "+" + std::to_string(advance);
  if (!ownLine) return name + plus;
  // The name's spaces hold its words together; the one break the text may take is the
  // zero-width space before the advance.
  constexpr std::string_view kNoBreakSpace = "\u00a0";
  constexpr std::string_view kBreakHere = "\u200b";
  std::string joined;
  for (char c : name) {
    if (c == ' ') {
      joined += kNoBreakSpace;
    } else {
      joined += c;
    }
  }
  return joined + std::string(kBreakHere) + plus;
}

void VTGeneralAbstractItem::ApplyNameWithPlus(int32_t trait) {
  const int32_t advance = Consts().GetI32DictValue(kTraitPlus, trait, 0);
  if (!_advanceOnOwnLine) return SetName(NameWithAdvance(_name, advance, false));
  // One line at reading size where the name and its advance fit there; only a name that would
  // end cut takes the second line the host leaves room for.
  SetNameLines(1);
  SetName(NameWithAdvance(_name, advance, false));
  if (!NameEndsCut()) return;
  SetNameLines(kAdvanceLines);
  SetName(NameWithAdvance(_name, advance, true));
}

void VTGeneralAbstractItem::SetAdvanceOnOwnLine(bool ownLine) {
  if (_advanceOnOwnLine == ownLine) return;
  _advanceOnOwnLine = ownLine;
  SetNameLines(ownLine ? kAdvanceLines : 1);
  if (_trait >= 0) ApplyNameWithPlus(_trait);
}

void VTGeneralAbstractItem::SetNameLines(int lines) {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  if (!label) return;
  // Lines after the first hang under it, in the room the host leaves under the card; without
  // their height a shrinking label would squeeze them all into the strip's one.
  const glm::ivec2 templateBox = KeepTemplateNameBox(*label);
  const int lineHeight = _templateNameSize.value_or(label->fontSize()) + label->spacingY();
  // A shrinking label given new lines is sized anew to its text's own width: it keeps its box.
  const int width = label->width();
  label->SetMaxLineCount(lines);
  label->SetWidth(width);
  label->SetHeight(templateBox.y + (std::max(lines, 1) - 1) * lineHeight);
}

glm::ivec2 VTGeneralAbstractItem::KeepTemplateNameBox(UILabel& label) {
  const glm::ivec2 now(label.width(), label.height());
  if (!_templateNameBox) _templateNameBox = now;
  return _templateNameBox.value_or(now);
}

void VTGeneralAbstractItem::RestoreTemplateNameBox() {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  if (!label || !_templateNameBox) return;
  label->SetMaxLineCount(1);
  label->SetWidth(_templateNameBox->x);
  label->SetHeight(_templateNameBox->y);
}

bool VTGeneralAbstractItem::NameEndsCut() {
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  // The text engine ends a cut text in three dots.
  return label && label->processedText().find(u"...") != std::u16string::npos;
}

void VTGeneralAbstractItem::ColourName(std::optional<int32_t> trait) {
  if (!IsVisible(NameLabel)) return;
  Ref<core::IVTRefData> table = Table();
  Ref<UILabel> label = table ? table->GetEngineElement<UILabel>(NameLabel) : nullptr;
  if (!label) return;
  // Taken before the card first colours its name; a pooled card keeps it across its uses.
  if (!_templateNameColour) _templateNameColour = label->color();
  std::optional<glm::vec4> colour =
      trait ? app::ColorDict::FindColor(_onInk ? kInkTraitColours : kTraitColours, *trait)
            : std::nullopt;
  label->SetColor(colour.value_or(_onInk ? kInkName : *_templateNameColour));
}

void VTGeneralAbstractItem::SetOnInk(bool onInk) {
  if (_onInk == onInk) return;
  _onInk = onInk;
  if (_trait >= 0) ColourName(_trait);
}

void VTGeneralAbstractItem::SetTrait(int32_t trait) {
  if (!IsVisible(NameLabel)) return;
  ColourName(trait);
  ApplyNameWithPlus(trait);
}

void VTGeneralAbstractItem::SetCategory(int32_t category) {
  if (!IsVisible(CategorySprite)) return;
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  Ext::SetAlpha(*table, CategorySprite, 1);
  Ext::SetSpriteName(*table, CategorySprite,
                     Consts().GetI32DictValue(kCategorySprites, category, 0));
}

void VTGeneralAbstractItem::SetMedal(int32_t medal) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  if (IsVisible(MedalLabel)) {
    BaseExt::SetVisible(*table, MedalLabel, medal >= 1);
    if (medal >= 1) Ext::SetText(*table, MedalLabel, std::to_string(medal));
  }
  if (IsVisible(MedalSprite)) {
    BaseExt::SetVisible(*table, MedalSprite, medal >= 1);
    if (medal >= 1) {
      Ext::SetSpriteName(*table, MedalSprite, Consts().GetI32DictValue(kMedalSprites, medal, 0));
    }
  }
}

void VTGeneralAbstractItem::SetStarLevel(int32_t level) {
  if (!IsVisible(StarRow)) return;
  DrawStarRow(level);
}

void VTGeneralAbstractItem::DrawStarRow(int32_t level) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  BaseExt::SetVisible(*table, StarRow, true);
  Ref<VTGeneralPoints> points = table->GetEngineElement<VTGeneralPoints>(StarRow);
  if (!points) return;
  points->SetSize(level);
  const auto [tier, lit] = StarRowOf(level);
  int base = Consts().GetI32DictValue(kStarSprites, tier, 0);
  const auto& row = points->Points();
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    row[i]->SetSpriteName(
        std::to_string(static_cast<int>(i) < lit ? base + kLitStarSpriteOffset : base));
  }
  Map<int32_t, protocol::String> tiers = Consts().GetStringDict(kStarTierParts);
  if (!tiers) return;
  for (const auto& [key, text] : tiers) {
    for (int id : SplitIds(text.Str(), ';')) BaseExt::SetVisible(*table, id, false);
  }
  for (int k = 2; k <= tier; ++k) {
    if (const protocol::String* text = tiers.Find(k)) {
      for (int id : SplitIds(text->Str(), ';')) BaseExt::SetVisible(*table, id, true);
    }
  }
}

void VTGeneralAbstractItem::SetFightOp(int64_t fightOp) {
  if (!IsVisible(FightLabel) || _fightOp <= 0) return;
  if (Ref<core::IVTRefData> table = Table())
    Ext::SetText(*table, FightLabel, std::to_string(fightOp));
}

void VTGeneralAbstractItem::UpdateHp() {
  if (!IsVisible(HpLabel) || _maxHp == 0) return;
  if (Ref<core::IVTRefData> table = Table()) {
    Ext::SetText(*table, HpLabel, components::ConstFormat(kRatioText, _hp, _maxHp));
  }
}

void VTGeneralAbstractItem::SetTagSprite(int32_t id) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  BaseExt::SetVisible(*table, TagSprite, id != 0);
  if (id != 0) Ext::SetSpriteName(*table, TagSprite, id);
}

void VTGeneralAbstractItem::SetGeneralSoulProgress(int32_t progress) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  Ext::SetSliderValue(*table, SoulBar, static_cast<float>(progress) / kSoulScale);
  BaseExt::SetVisible(*table, SoulFull, progress > kSoulFull);
}

void VTGeneralAbstractItem::SetCDTime(int32_t cd, int32_t max) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  BaseExt::SetVisible(*table, CdLabel, cd >= 1);
  BaseExt::SetVisible(*table, CdBar, cd >= 1);
  if (cd < 1) return;
  Ext::SetText(*table, CdLabel, app::Utils::GetTimeMMSS(cd));
  Ext::SetSliderValue(*table, CdBar, static_cast<float>(cd) / static_cast<float>(std::max(max, 1)));
}

void VTGeneralAbstractItem::SetState(int32_t state) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  if (state != 0) {
    BaseExt::SetVisible(*table, WeaponGroup, false);
    if (IsVisible(NotOwnedGroup)) BaseExt::SetVisible(*table, NotOwnedGroup, true);
    auto item = state::GeneralMgr::Instance()->Get(_generalId);
    _generalSoulProgress = item ? item->GeneralSoulProgress() : 0;
    SetGeneralSoulProgress(_generalSoulProgress);
    return;
  }
  BaseExt::SetVisible(*table, NotOwnedGroup, false);
  if (IsVisible(WeaponGroup)) BaseExt::SetVisible(*table, WeaponGroup, true);
  auto item = state::GeneralMgr::Instance()->Get(_generalId);
  if (!item) return;
  const auto& weapons = item->Weapons();
  for (size_t k = 0; k < weapons.size(); ++k) {
    int id = FirstWeaponSlot + static_cast<int>(k);
    if (Ref<VTGeneralInventoryItem> slot = table->GetEngineElement<VTGeneralInventoryItem>(id)) {
      slot->SetItem(weapons[k]);
    }
  }
}

void VTGeneralAbstractItem::SetScaleProperty(float value) {
  _scale = value;
  Ref<core::IVTRefData> table = Table();
  if (!table || !table->Exist(ScaleRoot)) return;
  BaseExt::SetScale(*table, ScaleRoot, {value, value, 1});
  // A level already shown keeps its reading size on the square drawn at the new scale.
  if (IsVisible(LevelLabel)) FitLevelToScale();
  SetScale(value);
}

// Life. --------------------------------------------------------------------------------------

void VTGeneralAbstractItem::OnPoolPush() {
  if (registered) {
    UnRegister();
  }
  OnAttributeChange = nullptr;
  invisibles.clear();
  SetTagSpriteProperty(0);
  _state = kNotOwned;
  _frozen = false;
  // Changes queued for the general shown before must not reach the next one.
  cacheAttributes.clear();
  _fightOp = -1;
  _hp = 0;
  _generalId = 0;
  _maxHp = 0;
  _clan = -1;
  _soldierType = -1;
  _category = -1;
  _generalSoulProgress = -1;
  _level = 0;
  _trait = -1;
  _medal = 0;
  _starLevel = 0;
  _icon = 0;
  _potential = 0;
  _name.clear();
  SetName("");
  // The next use of a pooled card starts on parchment, its name in the template's colour and on
  // one line.
  _onInk = false;
  SetAdvanceOnOwnLine(false);
  // A host's name box (a column's width, a second line) is not the next host's.
  RestoreTemplateNameBox();
  if (_templateNameColour) {
    Ref<core::IVTRefData> own = Table();
    if (Ref<UILabel> label = own ? own->GetEngineElement<UILabel>(NameLabel) : nullptr) {
      label->SetColor(*_templateNameColour);
    }
  }
  if (Ref<core::IVTRefData> table = Table()) {
    BaseExt::SetVisible(*table, Portrait, true);
    Ext::SetText(*table, Portrait, "");
    Ext::SetText(*table, LevelLabel, "");
    Ext::SetAlpha(*table, CategorySprite, 0);
    BaseExt::SetVisible(*table, StarRow, false);
    if (Ref<VTGeneralPoints> points = table->GetEngineElement<VTGeneralPoints>(StarRow)) {
      points->SetSize(0);
    }
    for (int id : {8, 9, 11, 18, 21, 40, 50, 35, 36, 37, 70, 25, 26, 55, 80, 90, 91}) {
      BaseExt::SetVisible(*table, id, false);
    }
    BaseExt::SetVisible(*table, 60, true);
    if (Ref<UIDragScrollView> drag = table->GetEngineElement<UIDragScrollView>(DragScroll)) {
      drag->scrollView = nullptr;
    }
  }
  onClick = nullptr;
  SetScaleProperty(1);
  VTRefThriftPoolBehaviour::OnPoolPush();
}

void VTGeneralAbstractItem::_OnDestroy() {
  invisibles.clear();
  if (registered) UnRegister();
  VTRefThriftPoolBehaviour::_OnDestroy();
}

}  // namespace vt::ui
