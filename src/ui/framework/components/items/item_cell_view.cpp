/*
 * Turns one protocol record into what an item cell displays. SetData or SetResponse stores the
 * record, Init finds its type by casting, and a Bind method passes its fields to the SetItem
 * methods, which keep the value and write it to a template part if the hidden list allows. Count
 * and need meet in updateItemNumReq, which draws the have/need text and bar. Pick the mode or
 * hidden list before binding, since both end in ResetData, which wipes what was bound. OnPoolPush
 * undoes the screen's styling so that the next holder starts afresh.
 */
#include "ui/framework/components/items/item_cell_view.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/widgets/level_plate.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

using components::Consts;
using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;

constexpr int kModeHiddenParts = 100100;  // + the mode's value
// The atlases an item's picture lies in: the shared cast, and the equipment's own for its pieces,
// gems and chips.
constexpr std::string_view kItemAtlases[] = {"cast", "gear_equipment"};

// A picture its sprite's atlas lacks is drawn from the item atlas that holds it; so a cell that
// showed a gem and is used again for a scroll goes back to the cast.
void DrawFromTheAtlasHolding(UISprite& sprite) {
  // A sprite whose own atlas already has the picture is left alone; if neither item atlas holds
  // it, the sprite keeps the atlas it had.
  if (sprite.spriteName().empty() || sprite.isValid()) return;
  for (std::string_view name : kItemAtlases) {
    Ptr<PralAtlas> atlas = UIAssetLibrary::Atlas(name);
    if (atlas && atlas->GetSprite(sprite.spriteName()) != nullptr) return sprite.SetAtlas(atlas);
  }
}
// This id and the next name tables in the constants that SetItemTrail looks up by the item's
// quality value.
constexpr int kQualityStars = 100013;
constexpr int kQualityColours = 100014;
// The least size, in the screen's pixels, that a count in the cell is drawn at.
constexpr float kLeastCountSize = components::kLeastReadingSize;
// The figures' ink ring as drawn, in pixels: one pixel leaves a gold count lost on gold coins.
constexpr float kLeastCountOutline = 2;
// Below this product of slot scale and mounts, DrawnScale leaves the mounts out.
constexpr float kLeastFittedScale = 0.5f;
constexpr int kQualityFrames = 100016;
constexpr int kHaveNeedText = 8004;
constexpr int kHaveNeedShortText = 8005;
constexpr int kExpiredText = 6210;
constexpr int kRecruitReadyText = 50031;
// Stands in the "last shown" counts after ResetData, so that even a count of 0 differs from it and
// is drawn by the next updateItemNumReq.
constexpr int64_t kResetShown = 2147483647;
constexpr float kBubbleRise = 50;

// For goods of this type the item id plus kSoulGeneralOffset is the general's id, and the icon is
// drawn as a portrait.
constexpr int8_t kSoulGoods = 8;
// These types are drawn as portraits too, but unlike soul goods they give the cell no general id.
bool IsPortraitGoods(int8_t type) {
  return type == 10 || type == 11 || type == 15 || type == 99;
}

}  // namespace

// A null record returns before anything is touched, so the cell goes on showing the previous one.
// The soul and portrait flags are cleared here because only BindItemDetail sets them, while
// SetItemIcon branches on them for any record. Name, icon and counts are not cleared: a field the
// new record leaves unset keeps its old value unless ResetData was called first.
void ItemCellView::SetResponse(Ptr<protocol::TBase> value) {
  response = std::move(value);
  if (!response) return;
  FitCountsToScale();
  _generalId = 0;
  _isGeneralSoul = false;
  _isGeneralIcon = false;
  SetItemMarkSprite(-1);
  // Only BindBag shows this label again, for records that carry an end time.
  SetVisible(ValidityLabel, false);
  // A record without a level (coins after a helmet) leaves none of the last one's in the corner.
  SetItemLevel(0);
  Init();
}

// The typed overloads only restrict what a screen may pass; the type is dropped here and found
// again by the casts in Init.
void ItemCellView::SetData(const Ptr<messages::VTQ_ResourceResponse>& record) {
  SetResponse(record);
}
void ItemCellView::SetData(const Ptr<messages::VTQ_BagResponse>& record) {
  SetResponse(record);
}
void ItemCellView::SetData(const Ptr<messages::VTQ_ItemDetailResponse>& record) {
  SetResponse(record);
}
void ItemCellView::SetData(const Ptr<messages::WeaponDetailResponse>& record) {
  SetResponse(record);
}
void ItemCellView::SetData(const Ptr<messages::VTQ_WuQiBagResponse>& record) {
  SetResponse(record);
}
void ItemCellView::SetData(const Ptr<messages::VTQ_WuQiDetailResponse>& record) {
  SetResponse(record);
}

// The first cast that succeeds decides the binder; a record that fits none leaves the cell with
// just the clearing done by SetResponse.
void ItemCellView::Init() {
  if (auto resource = PtrCast<messages::VTQ_ResourceResponse>(response)) {
    BindResource(*resource);
  } else if (auto bag = PtrCast<messages::VTQ_BagResponse>(response)) {
    BindBag(*bag);
  } else if (auto detail = PtrCast<messages::VTQ_ItemDetailResponse>(response)) {
    BindItemDetail(*detail);
  } else if (auto weapon = PtrCast<messages::WeaponDetailResponse>(response)) {
    BindWeapon(*weapon);
  } else if (auto entry = PtrCast<messages::VTQ_WuQiBagResponse>(response)) {
    BindEquipmentEntry(*entry);
  } else if (auto equipment = PtrCast<messages::VTQ_WuQiDetailResponse>(response)) {
    BindEquipmentDetail(*equipment);
  }
}

// The nested detail supplies name, icon and quality, and the wrapper's own counts and marks are
// laid over it. If several details are present, the item wins over the weapon, and the weapon over
// the equipment.
void ItemCellView::BindResource(const messages::VTQ_ResourceResponse& record) {
  if (record.ItemDetail()) {
    BindItemDetail(*record.ItemDetail());
  } else if (record.WeaponDetail()) {
    BindWeapon(*record.WeaponDetail());
  } else if (record.WuqiDetail()) {
    BindEquipmentDetail(*record.WuqiDetail());
  } else {
    // A plain resource is always drawn in the lowest quality; its own trait is for screens.
    SetItemTrail(0);
    if (record.__isset.resource) SetItemName(record.Resource().Str());
    if (record.__isset.icon) SetItemIcon(record.Icon());
    SetItemTinyIcon(0);
  }
  // These fields are written only if set in the record. With num 3 and extra_num 10, the first
  // call stores the 3 and the second completes the pair as 3 of 10.
  if (record.__isset.num) SetItemNum(record.Num());
  if (record.__isset.extra_num) SetItemNumReq(record.Extra_num());
  if (record.__isset.footMarkId) SetItemMarkSprite(record.FootMarkId());
  ShowTagText(ExpandTag, record.ExpandStr().Str());
  ShowTagText(UpperRightLabel, record.UpperRightStr().Str());
}

// An empty text hides the part and leaves its old wording in place unseen; the hidden list is not
// consulted, so callers that must respect it check IsVisible first.
void ItemCellView::ShowTagText(int id, const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, id, !text.empty());
  if (!text.empty()) Ext::SetText(*table, id, text);
}

// Without an item detail only the end time and the count change.
void ItemCellView::BindBag(const messages::VTQ_BagResponse& record) {
  if (record.ItemDetail()) BindItemDetail(*record.ItemDetail());
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    BaseExt::SetVisible(*table, ValidityLabel, record.__isset.effectiveTime);
    if (record.__isset.effectiveTime) {
      // A remaining time of 0 or less shows the expired text; from 1 upwards the time left is
      // written out.
      int64_t left = app::Utils::GetTimeSpanReverse(record.EffectiveTime());
      Ext::SetText(*table, ValidityLabel,
                   left < 1 ? Consts().Get(kExpiredText) : app::Utils::GetTimeDDHH(left));
    }
  }
  SetItemNum(record.Nums());
}

// The two flags must be set before SetItemIcon, which reads them to choose between the portrait
// and the atlas route.
void ItemCellView::BindItemDetail(const messages::VTQ_ItemDetailResponse& record) {
  _isGeneralSoul = record.SingleGoodsType() == kSoulGoods;
  _isGeneralIcon = IsPortraitGoods(record.SingleGoodsType());
  _itemId = record.ItemId();
  // A soul item with id 12 belongs to general 90012; other goods get 0, meaning no general.
  _generalId = _isGeneralSoul ? record.ItemId() + kSoulGeneralOffset : 0;
  SetItemName(record.GoodsName().Str());
  SetItemDesc(record.Description().Str());
  SetItemLevel(record.RequiredLevel());
  SetItemTrail(record.Trait());
  SetItemIcon(record.IconID());
  SetItemTinyIcon(record.IconID2());
}

// Sets neither portrait flag, relying on SetResponse having cleared them, so a weapon's icon takes
// the plain atlas route.
void ItemCellView::BindWeapon(const messages::WeaponDetailResponse& record) {
  _itemId = record.WeaponId();
  SetItemName(record.Name().Str());
  SetItemDesc(record.Description().Str());
  SetItemLevel(record.RequiredLevel());
  SetItemTrail(record.Trait());
  SetItemIcon(record.IconID());
  SetItemTinyIcon(record.IconID2());
}

void ItemCellView::BindEquipmentEntry(const messages::VTQ_WuQiBagResponse& record) {
  if (record.__isset.detail && record.Detail()) BindEquipmentDetail(*record.Detail());
  SetItemNum(record.Num());
}

void ItemCellView::BindEquipmentDetail(const messages::VTQ_WuQiDetailResponse& record) {
  _itemId = record.Id();
  SetItemName(record.Name().Str());
  SetItemDesc(record.Description().Str());
  SetItemLevel(record.RequiredLevel());
  SetItemTrail(record.Trait());
  SetItemIcon(record.IconID());
  SetItemTinyIcon(record.IconId2());
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, ValidityLabel, "");
}

// The record is bound first because the general's id and the item id used below come out of that
// binding. For goods that are not souls, or a general without data or in state 0, the ordinary
// display stays.
void ItemCellView::SetAwardData(const Ptr<messages::VTQ_ResourceResponse>& record) {
  SetData(record);
  if (!_isGeneralSoul) return;
  auto general = state::GeneralMgr::Instance()->Get(_generalId);
  if (!general || !general->Data() || general->Data()->State() == 0) return;
  Ptr<messages::VTQ_ResourceResponse> cost = general->Data()->ItemResource();
  int64_t need = cost ? cost->Num() : 0;
  int64_t have = state::PlayerBagMgr::Instance()->GetItemNumByK2(_itemId);
  SetVisible(TipLabel, false);
  // The tip waits for the bar: the action runs from OnEndUpdateSlider when the tween finishes.
  // With 100 owned and 80 needed the tip is due; with 60 owned it is not.
  if (have >= need) {
    onEndUpdateSlider = [self = Ref<ItemCellView>(this)] {
      if (self) self->SetItemTipMessage(Consts().Get(kRecruitReadyText));
    };
  }
  // Replaces the record's own amount with the number the player holds, so the bar measures
  // progress towards the cost.
  SetItemNum(have);
  SetItemNumReq(static_cast<int32_t>(need));
  _isEnoughReq = have >= need;
}

// Hidden parts. -------------------------------------------------------------------------------

void ItemCellView::SetMode(Mode mode) {
  // The mode's value is added to the base id: Award is 3, so its list is 100103.
  List<int32_t> ids = Consts().GetI32List(kModeHiddenParts + static_cast<int>(mode));
  invisibles.clear();
  // With no list for the mode, the hidden list stays empty and the mode hides nothing.
  if (ids) {
    for (int32_t id : ids) invisibles.push_back(id);
  }
  ResetData();
}

// Only the first call takes effect until the cell goes back to the pool, so repeating it before
// each bind does not wipe the cell again.
void ItemCellView::SetModeInvisible(Mode mode) {
  if (_once) return;
  _once = true;
  SetMode(mode);
}

// With reset false the ids are added to the present ones. A repeated id does no harm, as IsVisible
// only asks whether it occurs.
void ItemCellView::AddInvisible(bool reset, const std::vector<int>& ids) {
  if (reset) invisibles.clear();
  invisibles.insert(invisibles.end(), ids.begin(), ids.end());
  ResetData();
}

// Says whether a part may be shown, not whether it is on screen now. Keeping to the slot overrides
// the list for the three texts under it.
bool ItemCellView::IsVisible(int id) const {
  if (_keepToSlot && (id == NameLabel || id == DescLabel || id == TipLabel)) return false;
  return std::find(invisibles.begin(), invisibles.end(), id) == invisibles.end();
}

void ItemCellView::SetVisible(int id, bool visible, bool force) {
  // Cell templates leave out the parts their screens never show.
  Ref<core::IVTRefData> table = RefData();
  // The hidden list plays no part here; callers check it themselves where it matters.
  if (table && table->Exist(id)) BaseExt::SetVisible(*table, id, visible, force);
}

void ItemCellView::ShowExpandStrTag(bool show) {
  SetVisible(ExpandTag, show);
}

// An allowed part is switched on even before it has data, which is why ResetData empties the texts
// it governs.
bool ItemCellView::checkElement(int id) {
  bool allowed = IsVisible(id);
  SetVisible(id, allowed);
  return allowed;
}

bool ItemCellView::Present(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id);
}

// Puts the shown values back to "nothing yet" and applies the hidden list anew. The stored
// response, the click action, the scale and _needFed are left as they are.
void ItemCellView::ResetData() {
  Ref<core::IVTRefData> table = RefData();
  _itemId = 0;
  _generalId = 0;
  _isGeneralSoul = false;
  _isGeneralIcon = false;
  _itemName.clear();
  if (table) Ext::SetText(*table, NameLabel, "");
  checkElement(NameLabel);
  // SetItemIcon skips an id equal to the current one; -1 makes the next real id draw even if it is
  // the same as before.
  _itemIcon = -1;
  checkElement(IconSprite);
  _itemTrail = -1;
  checkElement(QualityFrame);
  checkElement(StarRow);
  _itemLevel = -1;
  // The last record's level goes with it, as its name does: a coin after a helmet has none.
  if (table && table->Exist(LevelLabel)) Ext::SetText(*table, LevelLabel, "");
  if (table && table->Exist(LevelPlate)) {
    if (Ref<UIWidget> plate = table->GetEngineElement<UIWidget>(LevelPlate)) {
      plate->Object().SetActive(false);
    }
  }
  checkElement(LevelLabel);
  _itemDesc.clear();
  checkElement(DescLabel);
  _itemNum = 0;
  _itemReqNum = 0;
  _itemNumTemp = kResetShown;
  _itemReqNumTemp = kResetShown;
  checkElement(CountLabel);
  // A roll that was stopped midway leaves the count transparent, since only its last tick turns
  // the alpha back up.
  if (table) Ext::SetAlpha(*table, CountLabel, 1);
  checkElement(RequiredLabel);
  checkElement(HaveNeedLabel);
  // The tween part is considered only where the bar itself is allowed.
  if (checkElement(HaveNeedBar)) checkElement(BarTween);
  _itemTinyIcon = 0;
  checkElement(TinyIcon);
  _itemTipMsg.clear();
  checkElement(TipLabel);
  SetVisible(CanUseMark, false);
  SetVisible(ValidityLabel, false);
  // _numNodeId is the part rolled last, so after a roll of the count (6) this hides the copy
  // registered as 206.
  if (table && table->Exist(RollLabelBase + _numNodeId)) {
    Ext::SetAlpha(*table, RollLabelBase + _numNodeId, 0);
  }
  // After a reset the screen writes the name itself; the quality still colours it.
  if (IsVisible(NameLabel)) invisibles.push_back(NameLabel);
}

// Styling. -----------------------------------------------------------------------------------

void ItemCellView::SetClickEvent(ClickAction action) {
  // Passing an empty action also switches off the press area, so a cell without an action takes no
  // presses through it.
  onClick = std::move(action);
  SetVisible(ClickArea, static_cast<bool>(onClick));
}

void ItemCellView::OnFunction() {
  if (onClick) onClick(Ref<ItemCellView>(this));
}

void ItemCellView::_OnFunction(int keyEvent) {
  if (keyEvent == ClickKey) OnFunction();
}

void ItemCellView::SetScale(float value) {
  // Stored first, because the three fitting calls below read it.
  _scale = value;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ScaleRoot)) {
    BaseExt::SetScale(*table, ScaleRoot, {value, value, 1});
  }
  FitClickToSlot();
  FitCountsToScale();
  FitLevelPlate();
}

void ItemCellView::SetKeepToSlot(bool keep) {
  _keepToSlot = keep;
  // Checks the three texts again in both directions: switching the rule off brings back those the
  // hidden list allows.
  for (int id : {NameLabel, DescLabel, TipLabel}) checkElement(id);
  FitClickToSlot();
}

void ItemCellView::FitClickToSlot() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ClickArea)) return;
  // At a slot scale of 1.22 the press area is scaled to 1.22 when the cell keeps to its slot, and
  // otherwise stays at 1.
  const float scale = _keepToSlot ? _scale : 1.0f;
  BaseExt::SetScale(*table, ClickArea, {scale, scale, 1});
}

// Slot scale 1.22 in a mount of 0.5 gives 0.61, which is used. Slot scale 0.8 in the same mount
// gives 0.4, under the half-size limit, so 0.8 is returned.
float ItemCellView::DrawnScale() {
  // A scale of zero or less counts as 1, which keeps the divisions in FitCountsToScale valid.
  float scale = _scale > 0 ? _scale : 1.0f;
  // The mounts the cell sits in (a ranking row's reward place) scale it too. The screen's own
  // root is left out: its opening animation scales it for a moment only.
  float mounts = 1;
  // The walk starts at the cell's own transform and ends before the first object that is a scene
  // viewer or the UI root.
  for (engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    if (t->Object().GetComponent<IVTSceneViewer>() || t->Object().GetComponent<UIRoot>()) break;
    mounts *= t->LocalScale().y;
  }
  // Drawn smaller than half size (a mount growing in, or a screen that leaves such counts out),
  // a count could not be made to read within its slot: the slot's own scale alone counts then.
  if (scale * mounts >= kLeastFittedScale) scale *= mounts;
  return scale;
}

void ItemCellView::FitCountsToScale() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The figures scale with the slot and the mounts it sits in; drawn smaller, they are set
  // larger, so that as drawn, and however far a long figure shrinks to its box, they never read
  // under the least size.
  const float scale = DrawnScale();
  // Converts the least size on screen into a font size: at scale 0.5 it doubles. The 0.01 keeps a
  // quotient such as 30.000001 from being rounded up to 31.
  const int floor = static_cast<int>(std::ceil(kLeastCountSize / scale - 0.01f));
  constexpr std::array<int, 3> kCounts = {CountLabel, RequiredLabel, HaveNeedLabel};
  for (std::size_t i = 0; i < kCounts.size(); ++i) {
    Ref<UILabel> label =
        table->Exist(kCounts[i]) ? table->GetEngineElement<UILabel>(kCounts[i]) : nullptr;
    if (!label) continue;
    // Zero means not caught yet. The template's values are kept because the lines below overwrite
    // the label; fitting from the label's current size would let it grow but never return when the
    // scale rises.
    if (_countSizes[i] == 0) {
      _countSizes[i] = label->fontSize();
      _countOutlines[i] = label->effectDistance().x;
    }
    label->SetFontSize(std::max(_countSizes[i], floor));
    label->SetShrinkFloor(floor);
    // The ink outline is what lets a light figure read over a light icon (a gold count on gold
    // coins): a ring all round, at least two pixels wide as drawn, however small the cell.
    const float outline = std::max(_countOutlines[i], kLeastCountOutline) / std::min(scale, 1.0f);
    if (label->effectStyle() == UILabel::Effect::Outline) {
      label->SetEffectStyle(UILabel::Effect::Outline8);
    }
    // A template outline of 1 at scale 0.5 becomes max(1, 2) / 0.5 = 4, which is drawn 2 pixels
    // wide. Above scale 1 the divisor stays 1, so the ring is not thinned.
    label->SetEffectDistance({outline, outline});
  }
}

void ItemCellView::SetIsGray(bool value) {
  _isGray = value;
  // Present also proves that the reference table exists, so it must come before the dereference
  // below.
  if (!IsVisible(IconSprite) || !Present(IconSprite)) return;
  Ext::SetSpriteGray(*RefData(), IconSprite, value, true);
}

void ItemCellView::SetIsCanUse(bool value) {
  _isCanUse = value;
  if (!IsVisible(CanUseMark) || !Present(CanUseMark)) return;
  SetVisible(CanUseMark, value);
}

// An id of -1 means no mark, and the part is then made transparent rather than switched off.
void ItemCellView::SetItemMarkSprite(int32_t spriteId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetSpriteName(*table, FootMark, spriteId);
  Ext::SetAlpha(*table, FootMark, spriteId == -1 ? 0.0f : 1.0f);
}

// The value is kept even when the part is hidden, so ItemName still answers. After ResetData the
// name is on the hidden list, and this call then only stores.
void ItemCellView::SetItemName(const std::string& value) {
  _itemName = value;
  if (!IsVisible(NameLabel)) return;
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, NameLabel, value);
}

void ItemCellView::SetItemLevel(int32_t value) {
  _itemLevel = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const components::LevelPlate::Parts parts =
      components::LevelPlate::Find(*table, LevelLabel, LevelPlate);
  // A hidden level must take its plate along, or an empty plate would stay in the corner.
  if (!IsVisible(LevelLabel)) return parts.HidePlate();
  // A cell whose template gives its level a plate writes it as a level there; one without keeps
  // the bare figure in the box it gives it.
  if (parts.Plated())
    return _levelPlate.Show(*parts.label, *parts.plate,
                            table->GetEngineElement<UIWidget>(QualityFrame).Get(), DrawnScale(),
                            value);
  // Level 0 stands for no level and is written as blank.
  Ext::SetText(*table, LevelLabel, value == 0 ? std::string() : std::to_string(value));
}

// Called when the scale changes: it fits the plate to the new size without writing the level
// again.
void ItemCellView::FitLevelPlate() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !IsVisible(LevelLabel)) return;
  const components::LevelPlate::Parts parts =
      components::LevelPlate::Find(*table, LevelLabel, LevelPlate);
  if (parts.Plated())
    _levelPlate.Fit(*parts.label, *parts.plate,
                    table->GetEngineElement<UIWidget>(QualityFrame).Get(), DrawnScale());
}

// An empty description hides the label, and a later non-empty one shows it again.
void ItemCellView::SetItemDesc(const std::string& value) {
  _itemDesc = value;
  if (!IsVisible(DescLabel)) return;
  ShowTagText(DescLabel, value);
}

void ItemCellView::SetItemTipMessage(const std::string& value) {
  _itemTipMsg = value;
  if (!IsVisible(TipLabel)) return;
  ShowTagText(TipLabel, value);
}

void ItemCellView::SetItemTrail(int8_t value) {
  _itemTrail = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (IsVisible(QualityFrame) && table->Exist(QualityFrame)) {
    // A quality missing from the table falls back to 0, here as the sprite id and below as the
    // number of stars.
    Ext::SetSpriteName(*table, QualityFrame, Consts().GetI32DictValue(kQualityFrames, value, 0));
  }
  Ext::SetColor(*table, NameLabel, app::ColorDict::GetColor(kQualityColours, value, 1.0f));
  if (IsVisible(StarRow) && table->Exist(StarRow)) {
    BaseExt::SetVisible(*table, StarRow, true);
    if (Ref<VTGeneralPoints> stars = table->GetEngineElement<VTGeneralPoints>(StarRow)) {
      stars->SetSize(Consts().GetI32DictValue(kQualityStars, value, 0));
    }
  }
}

void ItemCellView::SetItemTinyIcon(int32_t value) {
  _itemTinyIcon = value;
  if (!IsVisible(TinyIcon)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, TinyIcon, value != 0);
  if (value != 0) Ext::SetSpriteName(*table, TinyIcon, value);
  Ext::SetAlpha(*table, TinyIcon, value != 0 ? 1.0f : 0.0f);
}

void ItemCellView::SetItemNum(int64_t value) {
  Ref<core::IVTRefData> table = RefData();
  // Emptied before the visibility check, so a count that is now hidden keeps no old figure.
  if (table) Ext::SetText(*table, CountLabel, "");
  _itemNum = value;
  if (table && IsVisible(CountLabel) && table->Exist(CountLabel)) {
    BaseExt::SetVisible(*table, CountLabel, true);
    Ext::SetText(*table, CountLabel, app::Utils::GetValString(value));
  }
  // Called even where the plain count is hidden, because the have/need text and bar have their own
  // visibility.
  updateItemNumReq();
}

void ItemCellView::SetItemNumReq(int32_t value) {
  Ref<core::IVTRefData> table = RefData();
  if (table) Ext::SetText(*table, RequiredLabel, "");
  _itemReqNum = value;
  // ResetData does not lower this flag; only ResetNum and the return to the pool do.
  _needFed = true;
  if (table && IsVisible(RequiredLabel) && table->Exist(RequiredLabel)) {
    BaseExt::SetVisible(*table, RequiredLabel, true);
    Ext::SetText(*table, RequiredLabel, app::Utils::GetValString(value));
  }
  updateItemNumReq();
}

// The portrait flags and SetIsCircleIcon must be set before this call. The new id is recorded even
// if the icon is hidden.
void ItemCellView::SetItemIcon(int32_t value) {
  if (value == _itemIcon) return;
  _itemIcon = value;
  if (!IsVisible(IconSprite)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<UISprite> sprite = table->GetEngineElement<UISprite>(IconSprite);
  if (_isGeneralSoul || _isGeneralIcon) {
    // The template's atlas is caught once, before the first portrait replaces it. A separate flag
    // is needed because the atlas may itself be null.
    if (!hasCacheAtlas && sprite) {
      cacheAtlas = sprite->atlas() != nullptr ? Ref<IPralAtlas>(sprite->atlas()) : nullptr;
      hasCacheAtlas = true;
    }
    Ext::SetGeneralSpriteIcon(*table, IconSprite, value, IsCircleIcon_, false);
    // The circle form holds for one portrait only and must be asked for again before the next.
    IsCircleIcon_ = false;
    // The slot's ground shares the icon's depth and is drawn in one batch with cast icons in
    // the order they stand; a portrait's atlas is a batch of its own, which a tie of depths
    // puts under the ground. One depth more keeps it over the ground and under the counts.
    if (sprite && !portraitRaised_) {
      sprite->SetDepth(sprite->depth() + 1);
      portraitRaised_ = true;
    }
    return;
  }
  // Undoes the single step of depth; the flag keeps a run of portraits from raising the icon
  // further each time.
  if (sprite && portraitRaised_) {
    sprite->SetDepth(sprite->depth() - 1);
    portraitRaised_ = false;
  }
  if (hasCacheAtlas && sprite) {
    // Back from a portrait: the portrait atlas's material goes with it.
    sprite->SetMaterial(nullptr);
    sprite->SetAtlas(cacheAtlas.Get());
  }
  Ext::SetSpriteName(*table, IconSprite, value);
  // Comes after the name is set, as the test is whether the current atlas holds that name.
  if (sprite) DrawFromTheAtlasHolding(*sprite);
}

// Compares the wanted numbers with those last shown and redraws the pair and the bar only on a
// difference, so setting the same count twice does not restart the bar's tween.
void ItemCellView::updateItemNumReq() {
  bool changed = false;
  if (_itemNum != _itemNumTemp) {
    _itemNumTemp = _itemNum;
    changed = true;
  }
  if (_itemReqNum != _itemReqNumTemp) {
    _itemReqNumTemp = _itemReqNum;
    changed = true;
  }
  // The last-shown numbers are already updated here, so a negative need draws nothing and is not
  // tried again until a number changes.
  if (!changed || _itemReqNum < 0) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int64_t have = _itemNumTemp;
  int64_t need = _itemReqNumTemp;
  if (IsVisible(HaveNeedLabel)) {
    Ext::SetText(*table, HaveNeedLabel, "");
    Ext::SetColor(*table, HaveNeedLabel, components::kWhite);
    // The formats are read once, and again while still empty.
    if (ItemNumReqStr.empty()) ItemNumReqStr = Consts().Get(kHaveNeedText);
    // Both formats are static, so cells share them once they are read.
    if (ItemNumReqStrLess.empty()) ItemNumReqStrLess = Consts().Get(kHaveNeedShortText);
    // The pair shows only where the screen said what is needed: a cell told only a count, or
    // that nothing is needed, would read "6/0".
    if (_needFed && need >= 1) {
      // An exact match counts as enough: 10 of 10 uses the first format, 9 of 10 the short one.
      const std::string& format = have < need ? ItemNumReqStrLess : ItemNumReqStr;
      // Large counts in their short words ("125K"), so that the pair reads on one line in a cell.
      Ext::SetText(*table, HaveNeedLabel,
                   components::SafeFormat(format, app::Utils::GetValString(have),
                                          app::Utils::GetValString(need)));
    }
  }
  if (IsVisible(HaveNeedBar) && table->Exist(HaveNeedBar) && need >= 1) {
    // The check for a need of at least 1 rules out division by zero. 3 of 10 gives 0.3, and 15 of
    // 10 is capped at 1.
    float progress = std::min(static_cast<float>(have) / static_cast<float>(need), 1.0f);
    BaseExt::SetVisible(*table, HaveNeedBar, true);
    Ref<TweenSlider> tween =
        IsVisible(BarTween) ? table->GetEngineElement<TweenSlider>(BarTween) : nullptr;
    // With a tween the bar fills from 0 on each change and the end action follows. Without one the
    // value is set at once and OnEndUpdateSlider is not called from here.
    if (tween) {
      tween->from = 0;
      tween->to = progress;
      tween->ResetToBeginning();
      tween->SetOnFinished(Bind(this, &ItemCellView::OnEndUpdateSlider));
      tween->PlayForward();
    } else {
      Ext::SetSliderValue(*table, HaveNeedBar, progress);
    }
  }
}

bool ItemCellView::IsLess() {
  // Uses the numbers last taken in by updateItemNumReq; equal counts are not short.
  bool less = _itemNumTemp < _itemReqNumTemp;
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetColor(*table, RequiredLabel, less ? components::kRed : components::kWhite);
  }
  return less;
}

// Wanted and last-shown numbers become the same sentinel, so nothing counts as changed until a
// number is set. Lowering _needFed keeps the sentinel need from being written as text.
void ItemCellView::ResetNum() {
  _needFed = false;
  _itemNum = kUnshown;
  _itemReqNum = kUnshown;
  _itemNumTemp = kUnshown;
  _itemReqNumTemp = kUnshown;
}

void ItemCellView::OnEndUpdateSlider() {
  // The action is kept after it runs, so each later finish of the bar runs it again.
  if (onEndUpdateSlider) onEndUpdateSlider();
}

// Rolls and bubbles. -------------------------------------------------------------------------

void ItemCellView::OnAnimationLabel(int numNodeId, int64_t fromValue, int64_t toValue) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int rollId = RollLabelBase + numNodeId;
  if (fromValue == toValue) {
    Ext::SetText(*table, rollId, std::to_string(toValue));
    return;
  }
  _numNodeId = numNodeId;
  // The copy is made on the first roll of a part and found again by its id on later ones.
  Ref<UILabel> roll = table->GetEngineElement<UILabel>(rollId);
  if (!roll) {
    roll = BaseExt::Instantiate<UILabel>(*table, ScaleRoot, numNodeId);
    if (!roll) return;
    table->SetElement(rollId, Ref<engine::Component>(roll.Get()));
  }
  // The part and its copy trade places: the copy shows the running figure where the part stands,
  // and the last tick swaps them back.
  Ext::SetAlpha(*table, numNodeId, 0);
  roll->SetAlpha(1);
  if (engine::Transform* source = table->GetEngineElementTransform(numNodeId)) {
    roll->GetTransform().SetPosition(source->Position());
  }
  CancelRoll();
  float duration = _druation;
  float speed = static_cast<float>(toValue - fromValue) / duration;
  // The lambda's captured copies are const, so the time and the end flag are held through shared
  // pointers that it can write to.
  auto elapsed = std::make_shared<float>(0.0f);
  auto finished = std::make_shared<bool>(false);
  _disposable = core::VTTickHelper::Update(
      Bind(this,
           [this, roll, numNodeId, fromValue, toValue, speed, duration, elapsed,
            finished](float dt) {
             if (*finished || !roll) return;
             // Time is added after the figure is written, so the first tick shows the start value.
             // From 100 to 250 over 1 second, the figure at 0.5 is 100 + 75 = 175.
             _currentValue = fromValue + static_cast<int32_t>(*elapsed * speed);
             roll->SetTextProperty(std::to_string(_currentValue));
             *elapsed += dt;
             if (*elapsed < duration) return;
             *finished = true;
             roll->SetAlpha(0);
             // The exact target is written at the end, since the last step computed from the time
             // need not land on it.
             _currentValue = toValue;
             roll->SetTextProperty(std::to_string(toValue));
             if (Ref<core::IVTRefData> t = RefData()) Ext::SetAlpha(*t, numNodeId, 1);
             CancelRoll();
           }),
      this);
}

// Only stops the ticking; the alphas of the part and its copy stay as they were at that moment.
void ItemCellView::CancelRoll() {
  if (_disposable) _disposable->Dispose();
  _disposable = nullptr;
}

void ItemCellView::OnAnimationBubbleLabel(int numNodeId, int diffValue) {
  if (diffValue == 0) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<UILabel> bubble = BaseExt::Instantiate<UILabel>(*table, ScaleRoot, numNodeId);
  if (!bubble) return;
  // Kept in a list so that ClearBubbles can remove bubbles still in flight when the cell is
  // disabled.
  _bubbleLabelList.push_back(bubble);
  bubble->SetColor(diffValue >= 1 ? components::kGreen : components::kRed);
  bubble->SetAlpha(0);
  // Only a gain needs its sign added: 5 reads "+5", while -3 already carries its minus.
  bubble->SetTextProperty(diffValue >= 1 ? components::SafeFormat("+{0}", diffValue)
                                         : std::to_string(diffValue));
  engine::Transform& t = bubble->GetTransform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  // With a duration of 1, the bubble fades in until 0.5 and out until 1, rising 50 units over the
  // whole time.
  float half = _bubbleDruation * 0.5f;
  TweenAlpha::Begin(bubble->Object(), half, 1);
  // The fade out and the end are timed on their own: a tween's finish list may not be changed
  // while it runs.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [bubble, half] {
                                     if (bubble) TweenAlpha::Begin(bubble->Object(), half, 0);
                                   }),
                              half, this);
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this, bubble] {
             auto& list = _bubbleLabelList;
             // Taken off the list before the object is destroyed, so that ClearBubbles does not
             // meet it again.
             list.erase(std::remove(list.begin(), list.end(), bubble), list.end());
             if (!bubble) return;
             bubble->Object().Scene().Destroy(Ref<engine::SceneObject>(&bubble->Object()));
           }),
      _bubbleDruation, this);
  TweenPosition::Begin(bubble->Object(), _bubbleDruation, {0, kBubbleRise, 0});
}

void ItemCellView::ClearBubbles() {
  for (const Ref<UILabel>& bubble : _bubbleLabelList) {
    if (bubble) bubble->Object().Scene().Destroy(Ref<engine::SceneObject>(&bubble->Object()));
  }
  _bubbleLabelList.clear();
}

// Life. --------------------------------------------------------------------------------------

void ItemCellView::_OnDisable() {
  // The roll and the bubbles are ended here, so a hidden cell does not carry them over to its next
  // showing.
  CancelRoll();
  _currentValue = 0;
  ClearBubbles();
  VTRefPoolBehaviour::_OnDisable();
}

void ItemCellView::OnPoolPush() {
  // Must precede ResetData, which would otherwise leave the three texts under the slot switched
  // off for the next holder.
  _keepToSlot = false;
  ResetData();
  _needFed = false;
  // Cleared after ResetData, because that call puts the name on the list; the next holder starts
  // with nothing hidden.
  invisibles.clear();
  onEndUpdateSlider = nullptr;
  SetClickEvent(nullptr);
  // Also fits the counts, press area and level plate back to the unscaled cell.
  SetScale(1);
  SetIsGray(false);
  SetIsCanUse(false);
  SetVisible(CanUseMark, false);
  SetItemMarkSprite(-1);
  if (Ref<core::IVTRefData> table = RefData()) {
    if (Ref<UIDragScrollView> drag = table->GetEngineElement<UIDragScrollView>(DragScroll)) {
      // Drops the link to the last screen's scroll view, so that drags on the reused cell do not
      // go to the old list.
      drag->scrollView = nullptr;
    }
  }
  SetVisible(ExpandTag, false);
  // Lets the next holder's SetModeInvisible take effect again.
  _once = false;
  VTRefPoolBehaviour::OnPoolPush();
}

void ItemCellView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemCellView>([](engine::ComponentDescriber<ItemCellView>& d) {
    d.Method("OnFunction", &ItemCellView::OnFunction);
  });
}

}  // namespace vt::ui
