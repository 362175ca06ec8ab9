/*
 * Holds what the feature panels share and the slot information, intensify and refine panels
 * themselves. Each Init stores the selected cell in currentPitchOn, reads the slot's record from
 * it and writes the texts, pictures and rows. Buttons and costs read the record again through that
 * cell when they need it, so they act on the slot set last. The cost cells load asynchronously and
 * are kept in control for later fills. Buttons only send a request or call back; the display
 * changes with the next Init.
 */
#include "features/gear/equipment/equip_slot_panels.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

enum Operation : int8_t { TakeOff = 2, Intensify = 5, Refine = 8 };
constexpr float kCostScale = 0.8f;

std::string Text(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

// A single-precision value in its shortest general form: 132, 1.5, 0.
std::string FloatText(float value) {
  // Seven significant digits hide single-precision noise, so 132.00001 reads 132. The longest
  // result, with sign, point and exponent, fits well within 32 characters.
  char text[32];
  std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
  return text;
}

// A null cell gives a null record, so callers need to test only the record.
SlotRecord RecordOf(const Ref<EquipSubItem>& item) {
  return item ? item->wuQiIndexResponse() : nullptr;
}

}  // namespace

// The shared parts. ----------------------------------------------------------------------------

bool EquipFeaturePanel::Has(int element) {
  // A missing reference table counts as a missing element, which is why callers may dereference
  // RefData() once this has returned true.
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipFeaturePanel::ShowText(int element, const std::string& text) {
  if (Has(element)) VTRefDataExtension::SetText(*RefData(), element, text);
}

void EquipFeaturePanel::ShowPiece(int icon, int frame, const SlotRecord& slot) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto worn = slot ? slot->Wuqi() : nullptr;
  auto detail = worn ? worn->Detail() : nullptr;
  // Visibility follows the worn piece and is set before the test of its detail, so an empty slot
  // hides both elements even though the sprites are not touched.
  if (Has(frame)) VTRefDataBaseExtension::SetVisible(*table, frame, static_cast<bool>(worn));
  if (Has(icon)) VTRefDataBaseExtension::SetVisible(*table, icon, static_cast<bool>(worn));
  if (!detail) return;
  if (Has(icon)) VTRefDataExtension::SetSpriteName(*table, icon, detail->IconID());
  if (Has(frame)) {
    VTRefDataExtension::SetSpriteName(*table, frame, GearQualityCell::FrameSprite(detail->Trait()));
  }
}

Ref<ui::AttributeItem> EquipFeaturePanel::MakeRow(int table, int rowTemplate) {
  if (!Has(table) || !Has(rowTemplate)) return nullptr;
  return VTRefDataBaseExtension::Instantiate<ui::AttributeItem>(*RefData(), table, rowTemplate);
}

void EquipFeaturePanel::ClearRows(int table) {
  if (!Has(table)) return;
  engine::Transform* rows = RefData()->GetEngineElementTransform(table);
  if (!rows) return;
  // The children are collected first because destroying one at once shifts the indices of those
  // after it, and a walk by index would skip some. Every child goes, so a row template kept under
  // the table would be lost too.
  std::vector<Ref<engine::SceneObject>> children;
  children.reserve(static_cast<size_t>(rows->ChildCount()));
  for (int i = 0; i < rows->ChildCount(); ++i) children.emplace_back(&rows->GetChild(i).Object());
  for (const auto& child : children) {
    if (child) child->Scene().DestroyImmediate(child);
  }
}

void EquipFeaturePanel::ShowCost(int mount) {
  Costs costs = CurrentCost();
  if (!costs) return;
  if (control) return control->Build(costs);
  // One load at a time. If slot 1 starts the load and slot 2 is selected before it ends, the
  // second call stops here, and the callback builds slot 2's cost because it asks CurrentCost
  // again.
  if (loadingCost_ || !Has(mount)) return;
  engine::Transform* parent = RefData()->GetEngineElementTransform(mount);
  if (!parent) return;
  loadingCost_ = true;
  Ref<EquipFeaturePanel> self(this);
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(parent),
                                [self](const Ref<ui::ConsumablePrefabControl>& loaded) {
                                  // The panel may be gone by the time the cells arrive, so self is
                                  // tested before any member is used.
                                  if (!self) return;
                                  // Cleared even when nothing was loaded: control is then still
                                  // null, and the next fill can try again.
                                  self->loadingCost_ = false;
                                  self->control = loaded;
                                  // Large enough that the have and need counts read.
                                  if (loaded) loaded->StyleItemScale(kCostScale);
                                  // The slot shown when the cells arrive, which may be another.
                                  if (Costs now = self->CurrentCost(); loaded && now) {
                                    loaded->Build(now);
                                  }
                                });
}

// Slot information. ----------------------------------------------------------------------------

std::string EquipSlotPanel::AttributeText(const Map<int8_t, int32_t>& attributes) {
  std::string text;
  for (const std::string& line : EquipmentRules::AttributeLines(attributes)) {
    // The gap goes between lines only, so the text has no trailing line break, and no attributes
    // give an empty text.
    text += (text.empty() ? "" : kGap) + line;
  }
  return text;
}

void EquipSlotPanel::Init(Ref<EquipSubItem> item) {
  currentPitchOn = item;
  SlotRecord r = RecordOf(item);
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  const std::string partName = EquipmentRules::PartName(r->Index());
  ShowText(PartName, partName);
  ShowText(PartHeading, partName);
  // Blanked first, because only a worn piece with its detail writes a name below; an empty slot
  // would otherwise keep the name of the slot shown before.
  ShowText(NameLabel, std::string());
  if (Has(PartIcon)) {
    VTRefDataExtension::SetSpriteName(*table, PartIcon, EquipmentRules::PartIcon(r->Index()));
  }
  // The piece's picture shows with its frame; an empty slot shows the part's icon alone.
  ShowPiece(IconSprite, QualityFrame, r);
  // Only a worn piece can be taken off.
  if (Has(TakeOffButton)) {
    VTRefDataBaseExtension::SetVisible(*table, TakeOffButton, static_cast<bool>(r->Wuqi()));
  }
  // Each text starts as the dash and is overwritten only if its attributes are present, so nothing
  // from the previous slot remains.
  for (int element : {PieceAttributes, IntensifyAttributes, RefineAttributes}) {
    ShowText(element, kNoAttributes);
  }
  if (r->Wuqi() && r->Wuqi()->Detail()) {
    const auto& detail = *r->Wuqi()->Detail();
    ShowText(NameLabel, GearQualityCell::ColouredName(detail.Trait(), detail.Name().Str()));
    if (detail.__isset.attributeMap1)
      ShowText(PieceAttributes, AttributeText(detail.AttributeMap1()));
  }
  // Intensify and refine belong to the slot, not to the piece, so they are shown for an empty slot
  // as well.
  if (auto s = r->WuqiIntensify(); s && s->__isset.attributeMap) {
    ShowText(IntensifyAttributes, AttributeText(s->AttributeMap()));
  }
  if (auto f = r->WuqiRefine(); f && f->__isset.attributeMap) {
    ShowText(RefineAttributes, AttributeText(f->AttributeMap()));
  }
}

void EquipSlotPanel::OnFunction(int code) {
  switch (code) {
    case EquipKey:
      // Choosing a piece is left to whoever set the callback; without one the button does nothing.
      if (OnClickEquipButton) OnClickEquipButton();
      return;
    case TakeOffKey: {
      SlotRecord r = RecordOf(currentPitchOn);
      if (!r || !r->Wuqi()) return;
      return EquipmentRules::Send(TakeOff, r->Wuqi()->Instance_id(), r->Wuqi()->Wuqi_id());
    }
    default: break;
  }
}

// Intensify. -----------------------------------------------------------------------------------

void EquipSlotIntensifyPanel::Init(Ref<EquipSubItem> item) {
  // Cleared before the record is tested, so a null cell or record leaves no rows of the previous
  // slot behind.
  ClearRows(RowTable);
  currentPitchOn = item;
  SlotRecord r = RecordOf(item);
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  EquipmentRules::ShowPartHeader(*table, TitleLabel, kTitleText, PartName, PartIcon, r->Index());
  auto s = r->WuqiIntensify();
  if (!s) return;
  const bool hasNext = s->__isset.nextAttributeMap && s->NextAttributeMap();
  // At level 7 the row reads 7 and 8 while a next step exists, and 7 and 7 at the highest level.
  if (Ref<ui::AttributeItem> row = MakeAttributeCtrl()) {
    // The intensify level now and after the next step, which the highest level repeats.
    row->Init(std::to_string(s->Level()), std::to_string(hasNext ? s->Level() + 1 : s->Level()),
              EquipmentRules::kArrowSprite);
  }
  if (s->__isset.attributeMap && s->AttributeMap()) {
    const auto now = EquipmentRules::AttributeLines(s->AttributeMap());
    const auto next =
        EquipmentRules::AttributeLines(hasNext ? s->NextAttributeMap() : s->AttributeMap());
    // Rows pair the two lists by position, so both maps must list their attributes in the same
    // order. A differing count is only logged; extra next lines are not shown.
    if (now.size() != next.size()) core::XLogger::LogError("Item Count Not Discord");
    for (size_t i = 0; i < now.size(); ++i) {
      // A next map shorter than the current one repeats the current line rather than none.
      const std::string& later = i < next.size() ? next[i] : now[i];
      if (Ref<ui::AttributeItem> row = MakeAttributeCtrl()) {
        row->Init(now[i], later, EquipmentRules::kArrowSprite);
      }
    }
  }
  // Relies on currentPitchOn being set above, since the cost is read through it rather than passed
  // in.
  ShowCost(CostMount);
  if (Has(RowTable)) VTRefDataExtension::Reposition(*table, RowTable, false, true);
}

// Null when there is no record, no intensify data or no resource list; ShowCost then builds
// nothing.
EquipFeaturePanel::Costs EquipSlotIntensifyPanel::CurrentCost() {
  SlotRecord r = RecordOf(currentPitchOn);
  auto s = r ? r->WuqiIntensify() : nullptr;
  return s && s->__isset.resourceList ? s->ResourceList() : nullptr;
}

void EquipSlotIntensifyPanel::OnFunction(int code) {
  if (code != IntensifyKey) return;
  SlotRecord r = RecordOf(currentPitchOn);
  if (!r) return;
  // The slot's index is the third argument here, after a 0, while refine passes it as the second,
  // so the two calls are not interchangeable.
  EquipmentRules::Send(Intensify, 0, r->Index());
}

// Refine. --------------------------------------------------------------------------------------

// A negative amount is a rate, in ten-thousandths, as the attribute lists show it: -1500 is 15%.
std::string EquipSlotRefinePanel::RaisedText(int32_t percent, int32_t amount) {
  const bool rate = amount < 0;
  // Widened to 64 bits before the sign is turned, because the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  float v = static_cast<float>(rate ? -static_cast<int64_t>(amount) : amount);
  if (rate) v = v / static_cast<float>(ui::AttributeCtrl::kRatio) * 100.0f;
  // With 20 percent, an amount of 110 becomes 110 + 22 and reads "20%(132)"; -1500 becomes 15,
  // then 18, and reads "20%(18%)".
  const float raised = v + v * (static_cast<float>(percent) / 100.0f);
  return std::to_string(percent) + "%(" + FloatText(raised) + (rate ? "%)" : ")");
}

bool EquipSlotRefinePanel::IsFullLevel() {
  SlotRecord r = RecordOf(currentPitchOn);
  auto f = r ? r->WuqiRefine() : nullptr;
  // Missing refine data counts as full too. The answer concerns the slot in currentPitchOn, so
  // Init must set that before asking.
  return !f || !f->__isset.nextAttributeMap || !f->NextAttributeMap();
}

void EquipSlotRefinePanel::Init(Ref<EquipSubItem> item) {
  ClearRows(RowTable);
  currentPitchOn = item;
  SlotRecord r = RecordOf(item);
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  EquipmentRules::ShowPartHeader(*table, TitleLabel, kTitleText, PartName, PartIcon, r->Index());
  auto f = r->WuqiRefine();
  if (!f) return;
  const int32_t level = f->Refine_level();
  const bool full = IsFullLevel();
  EquipmentRules::DrawStars(*table, FirstStar, level);
  // At level 3 the second row draws four stars; at the full level both rows draw the same number.
  EquipmentRules::DrawStars(*table, FirstNextStar, full ? level : level + 1);
  if (f->__isset.attributeMap && f->AttributeMap()) {
    // Rows are gathered before any is made, so that they can be ordered by key. Piece rows take
    // the even keys 0, 2, 4 and refine rows the odd keys 1, 3, 5, which makes them alternate once
    // sorted. With two piece rows and three refine rows the order is 0, 1, 2, 3, 5: the longer
    // kind fills the end.
    struct Row {
      int key;
      std::string title, now, next;
    };
    std::vector<Row> rows;
    // Piece rows: the worn piece's own attributes raised by the refine's percentage; an empty
    // slot lists the refine's attribute ids at 0.
    const int32_t p = f->Add_attribute();
    const int32_t q = f->Next_add_attribute();
    int k = 0;
    auto pieceRow = [&](int8_t attribute, int32_t amount) {
      rows.push_back({2 * k++, Text(kPieceRowText) + ui::AttributeCtrl::GetAttributeName(attribute),
                      RaisedText(p, amount), RaisedText(q, amount)});
    };
    auto worn = r->Wuqi();
    if (worn && worn->Detail()) {
      if (const auto& own = worn->Detail()->AttributeMap1()) {
        for (const auto& [a, v] : own) pieceRow(a, v);
      }
    } else {
      // The amount 0 stays 0 under any percentage, so at 20 percent the row reads "20%(0)": the
      // percentage is still visible without a piece.
      for (const auto& [a, w] : f->AttributeMap()) pieceRow(a, 0);
    }
    // Counting restarts so that the first refine row gets key 1 and lands right after the first
    // piece row.
    k = 0;
    // Null at the full level, which makes each row below repeat its current amount as the next
    // one.
    const auto nextMap = full ? nullptr : f->NextAttributeMap();
    for (const auto& [a, w] : f->AttributeMap()) {
      // Below the top level the next map names every attribute; one it lacks repeats its amount.
      const int32_t next = nextMap && nextMap.ContainsKey(a) ? nextMap.Get(a) : w;
      // A rate reads as one here too, as it does in the piece rows beside these.
      rows.push_back({2 * k++ + 1, Text(kRefineRowText) + ui::AttributeCtrl::GetAttributeName(a),
                      EquipmentRules::AmountText(w), EquipmentRules::AmountText(next)});
    }
    // No two rows share a key, so it does not matter that this sort may reorder equal elements.
    std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.key < y.key; });
    for (const Row& row : rows) {
      if (Ref<ui::AttributeItem> cell = MakeAttributeCtrl()) {
        cell->InitTitle(row.title, row.now, row.next, EquipmentRules::kArrowSprite);
      }
    }
    if (Has(RowTable)) VTRefDataExtension::Reposition(*table, RowTable, false, true);
  }
  // Outside the attribute block, so the cost appears even when the refine has no attributes to
  // list.
  ShowCost(CostMount);
}

EquipFeaturePanel::Costs EquipSlotRefinePanel::CurrentCost() {
  SlotRecord r = RecordOf(currentPitchOn);
  auto f = r ? r->WuqiRefine() : nullptr;
  return f && f->__isset.resourceList ? f->ResourceList() : nullptr;
}

void EquipSlotRefinePanel::OnFunction(int code) {
  if (code != RefineKey) return;
  SlotRecord r = RecordOf(currentPitchOn);
  // The level is not tested here: a tap sends the request whenever the cell has a record.
  if (!r) return;
  EquipmentRules::Send(Refine, r->Index());
}

// Registers all three concrete panels in one call; the shared base is abstract and is left out.
void EquipSlotPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipSlotPanel>();
  registry.Register<EquipSlotIntensifyPanel>();
  registry.Register<EquipSlotRefinePanel>();
}

}  // namespace vt::gear::equipment
