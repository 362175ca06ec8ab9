/*
 * Fills the small general icons and adds extra parts, such as health bars, for certain events.
 * SetRelevantNodes reads the ids of those parts from a dictionary, and it has to run before a
 * card's _OnInit, which shows them. When the card is pooled or destroyed the same list is used to
 * hide them again, so it should be cleared after the cards are gone. isOtherSet marks a card
 * filled from an event record instead of the general's own data. The child form adds a chess
 * game's bars and its own star row, and a small helper loads a fixed icon on awake.
 */
#include "ui/framework/components/generals/vt_general_icon_item.h"

#include "app/helpers/color_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/general/general_attribute.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;
using Attr = messages::GeneralAttribute;

constexpr int kTraitPoints = 100013;
constexpr int kStarSprites = 100046;

// Reads a comma-separated list of numbers. For "3,,12" the pieces are "3", an empty one that is
// skipped, and "12", giving 3 and 12. A trailing comma ends the loop because start then equals the
// text's size. A piece that is no number becomes 0, as atoi does.
std::vector<int> NodesOf(int dictionary, int key) {
  std::vector<int> nodes;
  std::string text = Consts().GetStringDictValue(dictionary, key).Str();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) nodes.push_back(std::atoi(piece.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return nodes;
}

// A bar of a part over its whole; a whole of 0 leaves the bar as it is.
void SetRatio(core::IVTRefData& table, int id, int64_t part, int64_t whole) {
  if (whole == 0) return;
  Ext::SetSliderValue(table, id, static_cast<float>(part) / static_cast<float>(whole));
}

}  // namespace

void VTGeneralIconItem::SetRelevantNodes(int embattleType) {
  // The same type keeps the list already parsed. ClearRelevantNodes puts the type back to 0, so
  // the next event reads its list afresh.
  if (embattleType == s_embattleType) return;
  s_nodes.clear();
  s_embattleType = embattleType;
  s_nodes = NodesOf(kEventParts, embattleType);
}

void VTGeneralIconItem::ClearRelevantNodes() {
  s_embattleType = 0;
  s_nodes.clear();
}

void VTGeneralIconItem::SetMode(Mode mode) {
  // Element ids to leave out. Embattle keeps 5, 21 and 22, which Normal drops; SimpleWithName
  // keeps 2, 4 and 5, which Simple drops, but leaves out 25 as well.
  switch (mode) {
    case Mode::Normal: return SetInvisible({5, 9, 10, 11, 21, 22});
    case Mode::Embattle: return SetInvisible({9, 10, 11});
    case Mode::Simple: return SetInvisible({2, 4, 5, 7, 8, 9, 10, 11, 21, 22});
    case Mode::SimpleWithName: return SetInvisible({7, 8, 9, 10, 11, 21, 22, 25});
    default: return;
  }
}

void VTGeneralIconItem::_OnInit() {
  VTGeneralAbstractItem::_OnInit();
  if (Ref<core::IVTRefData> table = Table()) {
    // Runs after the base has set the card up, so the event's parts are switched on last.
    // FillAdditionalData then gives the bar and mark their values.
    for (int id : s_nodes) BaseExt::SetVisible(*table, id, true);
  }
  FillAdditionalData();
}

void VTGeneralIconItem::FillAdditionalData() {
  if (s_embattleType != kCaptureBoard) return;
  // The cast gives null for a record of another type, and the card is then left without event
  // values.
  auto info = PtrCast<messages::CaptureMengHuoGeneralInfo>(_additionalData);
  Ref<core::IVTRefData> table = Table();
  if (!info || !table) return;
  if (info->MaxHp() != 0) {
    // For example, 50 of 200 fills a quarter of the bar.
    Ext::SetSliderValue(*table, HpBar,
                        static_cast<float>(info->Hp()) / static_cast<float>(info->MaxHp()));
  } else {
    Ext::SetSliderValue(*table, HpBar, 0);  // no maximum: the bar reads empty
  }
  // Set both ways, so a reused card also loses the mark when its general still has at least 1 hp.
  BaseExt::SetVisible(*table, DefeatedMark, info->Hp() < 1);
}

void VTGeneralIconItem::SetIcon(int32_t icon) {
  if (!IsVisible(Portrait)) return;
  if (Ref<core::IVTRefData> table = Table()) {
    Ext::SetGeneralSpriteIcon(*table, Portrait, icon, isCircleIcon, false);
  }
}

void VTGeneralIconItem::SetTrait(int32_t trait) {
  // The base step is skipped to keep the name free of the trait's colour; the frame and points
  // below are still set.
  if (!isCancelNameColor) VTGeneralAbstractItem::SetTrait(trait);
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  // A card filled from an event record gets its name from _name and no trait colour.
  if (isOtherSet) {
    SetName(_name);
    ColourName(std::nullopt);
  }
  if (IsVisible(TraitFrame)) {
    Ext::SetSpriteName(*table, TraitFrame, Consts().GetI32DictValue(kTraitFrames, trait, 0));
  }
  if (IsVisible(TraitPoints)) {
    BaseExt::SetVisible(*table, TraitPoints, true);
    if (Ref<VTGeneralPoints> points = table->GetEngineElement<VTGeneralPoints>(TraitPoints)) {
      // The number of points comes from the dictionary; a trait it does not list shows none.
      points->SetSize(Consts().GetI32DictValue(kTraitPoints, trait, 0));
    }
  }
}

void VTGeneralIconItem::SetLevel(int32_t level) {
  // The level passed in belongs to the general's own data, so it is replaced by the record's. With
  // no capture record the label is not written at all.
  if (isOtherSet) {
    auto info = PtrCast<messages::CaptureMengHuoGeneralInfo>(_additionalData);
    if (s_embattleType != kCaptureBoard || !info) return;
    level = info->Level();
  }
  VTGeneralAbstractItem::SetLevel(level);
}

void VTGeneralIconItem::SetState(int32_t state) {
  // Ownership says nothing about a card filled from an event record, so neither the grey nor the
  // name colour is touched.
  if (isOtherSet) return;
  VTGeneralAbstractItem::SetState(state);
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  bool notOwned = state != 0;
  if (IsVisible(Portrait)) Ext::SetSpriteGray(*table, Portrait, notOwned);
  if (isCancelNameColor) return;
  ColourName(notOwned ? std::nullopt : std::optional<int32_t>(_trait));
}

void VTGeneralIconItem::ResetElements() {
  Ref<core::IVTRefData> table = Table();
  // Undoes what _OnInit switched on, by the list as it stands now. If the list was cleared
  // earlier, the parts and the defeated mark are not hidden here.
  if (table && !s_nodes.empty()) {
    for (int id : s_nodes) BaseExt::SetVisible(*table, id, false);
    BaseExt::SetVisible(*table, DefeatedMark, false);
  }
  // Cleared so that the next use of the pooled card shows its own general's level and state.
  isOtherSet = false;
  // The extra record belongs to the event screen's use of this card only.
  _additionalData = nullptr;
}

void VTGeneralIconItem::OnPoolPush() {
  // Goes before the base step because hiding the parts needs the card's table; _OnDestroy keeps
  // the same order.
  ResetElements();
  VTGeneralAbstractItem::OnPoolPush();
}

void VTGeneralIconItem::_OnDestroy() {
  ResetElements();
  VTGeneralAbstractItem::_OnDestroy();
}

void VTGeneralIconItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralIconItem>([](engine::ComponentDescriber<VTGeneralIconItem>& d) {
    d.Field("isCircleIcon", &VTGeneralIconItem::isCircleIcon)
        .Field("isCancelNameColor", &VTGeneralIconItem::isCancelNameColor)
        .Method("OnFunction", &VTGeneralIconItem::OnFunction);
  });
}

// The children's form. ----------------------------------------------------------------------

void VTGeneralChildIconItem::SetRelevantNodes(int embattleType, Ptr<protocol::TBase> data) {
  // Unlike the plain icon's version, this does not stop at an unchanged type, because data may be
  // new for the same event. The record is held until ClearRelevantNodes or the next call.
  s_nodes.clear();
  s_data = std::move(data);
  s_embattleType = embattleType;
  s_nodes = NodesOf(kChildEventParts, embattleType);
}

void VTGeneralChildIconItem::ClearRelevantNodes() {
  s_data = nullptr;
  s_embattleType = 0;
  s_nodes.clear();
}

void VTGeneralChildIconItem::_OnInit() {
  VTGeneralIconItem::_OnInit();
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  for (int id : s_nodes) BaseExt::SetVisible(*table, id, true);
  if (s_embattleType != kChessGame) return;
  auto hp = static_cast<int8_t>(Attr::hp);
  auto maxHp = static_cast<int8_t>(Attr::maxHp);
  auto maxDander = static_cast<int8_t>(Attr::maxDander);
  auto addDander = static_cast<int8_t>(Attr::addDander);
  // There are three cases: a property list supplies the bars from the entry for this general, any
  // other record leaves them alone, and no record at all falls back to the general's own
  // attributes. A list without this general does not fall back.
  if (auto list = PtrCast<messages::UpdateGeneralPropertyListResponse>(s_data)) {
    if (!list->GeneralList()) return;
    for (const auto& entry : list->GeneralList()) {
      if (!entry || entry->General_id() != _generalId) continue;
      // The 64-bit values win over the 32-bit ones of the same attribute.
      std::map<int8_t, int64_t> values;
      if (entry->AttributeMap()) {
        for (const auto& [k, v] : entry->AttributeMap()) values[k] = v;
      }
      if (entry->AttributeMap_long()) {
        for (const auto& [k, v] : entry->AttributeMap_long()) values[k] = v;
      }
      // Both values must be present. The test also matters because operator[] on a map would add a
      // missing key as 0.
      if (values.contains(hp) && values.contains(maxHp)) {
        SetRatio(*table, HpBar, values[hp], values[maxHp]);
      }
      if (values.contains(maxDander) && values.contains(addDander)) {
        SetRatio(*table, DanderBar, values[maxDander], values[addDander]);
      }
      // The first entry for this general settles the bars; later ones are not looked at.
      return;
    }
    return;
  }
  if (s_data) return;
  const auto& record = VTThriftData();
  if (!record || !record->AttributeList()) return;
  SetRatio(*table, HpBar,
           state::GeneralMgr::GetAttributeI64(record, static_cast<int32_t>(Attr::hp)),
           state::GeneralMgr::GetAttributeI64(record, static_cast<int32_t>(Attr::maxHp)));
  SetRatio(*table, DanderBar,
           state::GeneralMgr::GetAttributeI32(record, static_cast<int32_t>(Attr::maxDander)),
           state::GeneralMgr::GetAttributeI32(record, static_cast<int32_t>(Attr::addDander)));
}

void VTGeneralChildIconItem::SetStarLevel(int32_t level) {
  if (!IsVisible(StarRow)) return;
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
    bool on = static_cast<int>(i) < lit && level > 0;
    row[i]->SetSpriteName(on ? std::to_string(base + kLitStarSpriteOffset) : "0");
    // Here unlit points are also switched off: with 7 points and lit at 2, points 2 to 6
    // disappear.
    if (!on) row[i]->Object().SetActive(false);
  }
  // Points have just been switched off, so the table is asked to lay the row out again.
  if (Ref<UITable> layout = points->Table()) layout->SetRepositionNow(true);
}

void VTGeneralChildIconItem::HideOwnNodes() {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  for (int id : s_nodes) BaseExt::SetVisible(*table, id, false);
}

void VTGeneralChildIconItem::OnPoolPush() {
  // Hides the child event's parts before the parent's reset and the base's push, while the table
  // can still be reached.
  HideOwnNodes();
  VTGeneralIconItem::OnPoolPush();
}

void VTGeneralChildIconItem::_OnDestroy() {
  HideOwnNodes();
  VTGeneralIconItem::_OnDestroy();
}

void VTGeneralChildIconItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralChildIconItem>(
      [](engine::ComponentDescriber<VTGeneralChildIconItem>& d) {
        d.Field("isCircleIcon", &VTGeneralChildIconItem::isCircleIcon)
            .Field("isCancelNameColor", &VTGeneralChildIconItem::isCancelNameColor)
            .Method("OnFunction", &VTGeneralChildIconItem::OnFunction);
      });
}

void VTGeneralIconHelper::_OnAwake() {
  VTMono::_OnAwake();
  // An icon of 0 means none is set, and the sprite is left as the template has it. The sprite must
  // sit on the same object as this helper, otherwise nothing is loaded.
  if (generalIcon == 0) return;
  if (Ref<UISprite> sprite = GetComponent<UISprite>()) {
    app::VTGeneralIconLoader::Load(Ref<engine::Component>(sprite.Get()), generalIcon, isCircle,
                                   isGray);
  }
}

void VTGeneralIconHelper::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralIconHelper>([](engine::ComponentDescriber<VTGeneralIconHelper>& d) {
    d.Field("generalIcon", &VTGeneralIconHelper::generalIcon)
        .Field("isCircle", &VTGeneralIconHelper::isCircle)
        .Field("isGray", &VTGeneralIconHelper::isGray);
  });
}

}  // namespace vt::ui
