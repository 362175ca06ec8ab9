/*
 * Lets the player choose soul items from the bag, feeds them to the current soul and plays the
 * gain in level and experience. The bag delivery fills itemList, and Init must run after it,
 * because it sorts that list and builds the cells from it. The ticked potentials in
 * filterPitchList decide which cells show, and each pick goes through ItemClick, which keeps the
 * cell's mark, selectIDs and calculateExp in step. Send passes the picked ids on. Each removal
 * reported to UpdateItem then drops a cell and, after its effect, starts the count-up, which
 * brings soulLevel, soulLv and expValue from the values on show to those in resp.
 */
#include "features/army/character/dragon_soul_select_panel.h"

#include <algorithm>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/tweens/count_up.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/army/character/dragon_soul_view.h"
#include "features/army/character/upgrade_driver.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_BagResponse;
using messages::VTQ_ItemDetailResponse;
using ui::VTRefDataExtension;

constexpr int kEffectPriority = 50;
constexpr int kHintShowType = 2;
// Describe registers the timed methods under these names, and Invoke, InvokeRepeating and
// CancelInvoke are given the same ones. A new timed method needs its entry there too.
constexpr const char* kDelayAnimation = "DelayAnimation";
constexpr const char* kLabelAnimation = "LabelAnimation";
constexpr const char* kLevelLabelAnimation = "LevelLabelAnimation";
constexpr const char* kDelayInvoke = "DelayInvoke";

bool Has(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads the object's own active flag, which serves as the stored state of tick and pick marks. An
// id without an object counts as not shown.
bool Shown(core::IVTRefData& table, int id) {
  Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id);
  return object && object->ActiveSelf();
}

// An id the layout does not have is passed over, so optional elements need no test by the caller.
void Visible(core::IVTRefData& table, int id, bool shown) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, shown);
}

using ui::components::Text;

// Sets the bar without a duration, unlike the timed fills in LevelUpStep and FinishStep.
void Bar(core::IVTRefData& table, float value) {
  if (table.Exist(DragonSoulSelectPanel::ExpBar))
    VTRefDataExtension::SetSliderValue(table, DragonSoulSelectPanel::ExpBar, value);
}

// If the text for `key` cannot be fetched or formatted, the line falls back to name and value:
// "Exp" and 120 give "Exp 120".
std::string LineText(int key, const std::string& name, int32_t value) {
  try {
    return vt::Format(app::ConstDict::Instance()->Get(key), name, value);
  } catch (const std::exception&) {
    return name + " " + std::to_string(value);
  }
}

}  // namespace

// FilterItem ---------------------------------------------------------------------------------

void FilterItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // Rows start unticked whatever the template shows, so that SelectFilterView::Init can compare
  // the mark with the panel's list.
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, CheckMark, false);
}

void FilterItem::Init(const Ptr<messages::VTQ_LoongSoulTraitResponse>& trait) {
  trait_ = trait;
  if (Ref<core::IVTRefData> table = RefData(); table && trait)
    Text(*table, DescLabel, trait->Desc().Str());
}

// A row without a record answers 0.
int32_t FilterItem::Trait() const {
  return trait_ ? trait_->Trait() : 0;
}

bool FilterItem::IsVisible() {
  Ref<core::IVTRefData> table = RefData();
  return table && Shown(*table, CheckMark);
}

// The check mark itself is the row's state: there is no separate flag. The mark is changed before
// the callback runs, so a listener that asks IsVisible gets the new state.
void FilterItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool ticked = !IsVisible();
  Visible(*table, CheckMark, ticked);
  if (Callback) Callback(Ref<FilterItem>(this), ticked);
}

void FilterItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void FilterItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FilterItem>();
}

// SelectFilterView ---------------------------------------------------------------------------

void SelectFilterView::Init(const List<Ptr<messages::VTQ_LoongSoulTraitResponse>>& traits,
                            const std::vector<int32_t>& filterPitchList) {
  // A null list becomes an empty one, so the row update and the count below have a real list to
  // work on.
  auto rows = traits ? traits : List<Ptr<messages::VTQ_LoongSoulTraitResponse>>::Make();
  VTRefDataExtension::UpdateListRef<FilterItem, Ptr<messages::VTQ_LoongSoulTraitResponse>>(
      *this, RowGrid, RowTemplate, filterItems, rows,
      [this](FilterItem& row, const Ptr<messages::VTQ_LoongSoulTraitResponse>& trait) {
        row.Init(trait);
        row.Callback = Bind(this, &SelectFilterView::ItemClick);
      });
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(RowGrid))
    VTRefDataExtension::Reposition(*table, RowGrid);
  // Each row is pressed into the state the panel keeps, as a tap would, so that both agree.
  for (size_t i = 0; i < filterItems.size() && i < static_cast<size_t>(rows.Count()); ++i) {
    const Ref<FilterItem>& row = filterItems[i];
    // The press runs through Callback and OperationAction into the very list being read here, yet
    // leaves it unchanged. A row is ticked only if its trait is already listed, so the add is
    // skipped, and unticked only if it is not listed, so the removal finds nothing.
    if (row && row->IsVisible() != Has(filterPitchList, row->Trait())) row->OnFunction();
  }
}

void SelectFilterView::ItemClick(Ref<FilterItem> row, bool ticked) {
  // Only the change is passed on; the list of ticked traits belongs to the panel.
  if (row && OperationAction) OperationAction(ticked ? AddTrait : RemoveTrait, row->Trait());
}

void SelectFilterView::OnFunction() {
  // The panel filters its cells again now, while the hide animation still plays. Ticks changed in
  // the view have no effect on the cells before this call.
  if (OnClose) OnClose();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return Hidden();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, false, true,
                                     Bind(this, &SelectFilterView::Hidden));
}

void SelectFilterView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnFunction();
}

void SelectFilterView::Hidden() {
  Object().SetActive(false);
}

void SelectFilterView::_OnEable() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ShowAnimation))
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, false, true);
}

void SelectFilterView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SelectFilterView>();
  FilterItem::Describe(registry);
}

// DragonSoulSelectPanel ----------------------------------------------------------------------

int32_t DragonSoulSelectPanel::SoulPotential(const VTQ_ItemDetailResponse& detail) {
  // The soul's general is the one its item stands for, the same the confirmation asks about.
  if (!state::GeneralMgr::HasInstance()) return 0;
  // The general's id is the soul's item id plus a fixed offset; UpdateK1ItemList and Feed use the
  // same sum.
  auto general =
      state::GeneralMgr::Instance()->GetGeneralResponse(detail.ItemId() + kGeneralOffset);
  return general ? general->Potential() : 0;
}

void DragonSoulSelectPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  // The whole bag comes at once, before the tab first fills the panel.
  state::PlayerBagMgr::Instance()->Register(this, true);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The resting place is noted before any animation moves the label; Init and the end of the fade
  // put it back here.
  if (Ref<engine::SceneObject> label = table->GetEngineElementSceneObject(LevelUpLabel))
    upLvLabelPos = glm::vec3(label->GetTransform().LocalPosition());
  if (engine::Transform* parent = table->GetEngineElementTransform(EffectParent)) {
    // The loaded effects are kept inactive as patterns, and PlayEffect plays clones of them.
    // `slot` refers to a member of the panel, so the reference held by the callback stays good
    // after this function returns.
    auto keep = [this](Ref<engine::SceneObject>& slot) {
      return Bind(this, [&slot](Ref<engine::SceneObject> effect) {
        if (!effect) return;
        effect->SetActive(false);
        slot = effect;
      });
    };
    app::LoadUnder<engine::SceneObject>(kConsumedEffect, *parent, keep(consumedEffect),
                                        app::VTLResType::PrefabUIParticle, kEffectPriority);
    app::LoadUnder<engine::SceneObject>(kGainedEffect, *parent, keep(gainedEffect),
                                        app::VTLResType::PrefabUIParticle, kEffectPriority);
  }
}

void DragonSoulSelectPanel::_OnDestroy() {
  // The manager may be gone before the panel, so its existence is checked first.
  if (state::PlayerBagMgr::HasInstance()) state::PlayerBagMgr::Instance()->Unregister(this);
  VTRefComponentView::_OnDestroy();
}

void DragonSoulSelectPanel::_OnEable() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ShowAnimation))
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, false, true);
}

void DragonSoulSelectPanel::_OnDisable() {
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, HiddenOnDisable, false);
    Visible(*table, PreviewLabel, false);
  }
  // Cancelling goes through ItemClick for each picked cell, which takes its mark, its id and its
  // experience back together. Clearing selectIDs alone would leave marks and total behind.
  OnFunction(CancelKey);
  // The empty list makes the next Init tick the default potentials again.
  filterPitchList.clear();
  CancelInvoke(kLabelAnimation);
  CancelInvoke(kLevelLabelAnimation);
  CancelInvoke(kDelayAnimation);
  // A feeding cut short is over: the next one may animate, and no fill of it counts on.
  isInvokeing = false;
  // A bar tween that ends after this carries an older number, so its callback returns without
  // counting a level.
  ++fill_;
}

void DragonSoulSelectPanel::UpdateK1ItemList(const Map<int32_t, Ptr<VTQ_BagResponse>>& items) {
  // Each delivery is the whole bag: the list is made anew, not added to.
  itemList.clear();
  // Only souls whose general is in this configured list may be fed. Without the list no soul is
  // taken in.
  const List<int32_t> feedable = app::ConstDict::Instance()->GetI32List(kFeedableGenerals);
  for (const Ptr<VTQ_BagResponse>& record : items.Values()) {
    if (!record || !record->ItemDetail()) continue;
    const Ptr<VTQ_ItemDetailResponse>& detail = record->ItemDetail();
    if (detail->SingleGoodsType() != kSoulGoodsType) continue;
    if (!feedable || !feedable.Contains(detail->ItemId() + kGeneralOffset)) continue;
    // Stacks of the same item become one entry: stacks of 3 and 2 give one soul with Number 5.
    // Find, CalculateExp and selectIDs rely on there being one entry for each item id.
    if (SoulItem* known = Find(record->ItemId())) {
      known->Number += record->Nums();
      continue;
    }
    itemList.push_back({record->ItemId(), record->Nums(), detail});
  }
}

void DragonSoulSelectPanel::Init(const Ptr<messages::VTQ_LoongSoulResponse>& preResp) {
  resp = preResp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  // These three hold what is on show, while resp holds what is to be reached. Setting them equal
  // here means that an opening animates nothing. soulLevel counts whole fills of the bar; soulLv
  // and expValue are fractional so that the labels can count smoothly.
  soulLevel = resp->Level();
  soulLv = static_cast<float>(resp->Level());
  expValue = static_cast<float>(resp->Exp());
  // A rise or fade cut short may have left the label moved or faint.
  if (Ref<engine::SceneObject> label = table->GetEngineElementSceneObject(LevelUpLabel)) {
    VTRefDataExtension::SetAlpha(*table, LevelUpLabel, 1);
    label->GetTransform().SetLocalPosition(glm::dvec3(upLvLabelPos));
  }
  // Cleared so that DelayAnimation is not turned away by a run that never reached FinishStep.
  isInvokeing = false;
  ShowSoul();

  // Strongest first; equal potentials by item id, so the order does not change between openings.
  auto potential = [](const SoulItem& soul) {
    return soul.DetailResponse ? SoulPotential(*soul.DetailResponse) : 0;
  };
  std::sort(itemList.begin(), itemList.end(), [&](const SoulItem& a, const SoulItem& b) {
    if (potential(a) != potential(b)) return potential(a) > potential(b);
    return a.ItemId < b.ItemId;
  });
  // The rows are positions in the sorted itemList, used only while the cells are being filled.
  // Afterwards a cell is tied to its soul by its detail record, so erasing from itemList does not
  // mislead it.
  auto souls = List<int32_t>::Make();
  for (size_t i = 0; i < itemList.size(); ++i) souls.Add(static_cast<int32_t>(i));
  VTRefDataExtension::UpdateListRef<ui::ItemCellView, int32_t>(
      *this, CellGrid, CellTemplate, itemData6s, souls,
      [this](ui::ItemCellView& cell, const int32_t& index) {
        const SoulItem& soul = itemList[static_cast<size_t>(index)];
        // A cell used before may still bear its pick mark. All marks go off here to match the
        // emptied selectIDs and the zero total below.
        SetPicked(cell, false);
        cell.SetData(soul.DetailResponse);
        cell.SetItemNum(soul.Number);
        cell.SetClickEvent(Bind(this, &DragonSoulSelectPanel::ItemClick));
      },
      nullptr, nullptr, true);
  // Cells beyond the souls there are now go: the filter counts only bound ones.
  while (itemData6s.size() > itemList.size()) {
    if (Ref<ui::ItemCellView> extra = itemData6s.back())
      Scene().DestroyImmediate(Ref<engine::SceneObject>(&extra->Object()));
    itemData6s.pop_back();
  }
  // No cell is marked any more, so PitchList below finds nothing to unpick and only sets which
  // cells show.
  selectIDs.clear();
  calculateExp = 0;
  Visible(*table, PreviewLabel, false);

  // The first opening ticks the weaker potentials; later ones keep what the player ticked.
  if (filterPitchList.empty() && resp->TraitList()) {
    const int32_t below =
        app::ConstDict::Instance()->GetI32(kDefaultTickedBelow, kDefaultTickedBelowValue);
    for (const auto& trait : resp->TraitList()) {
      if (trait && trait->Trait() < below && !Has(filterPitchList, trait->Trait()))
        filterPitchList.push_back(trait->Trait());
    }
  }
  PitchList();
  ShowButtons(true);
}

// Shows resp as it stands, without counting. The share is clamped so that experience beyond the
// upgrade amount still gives a full bar.
void DragonSoulSelectPanel::ShowSoul() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  Text(*table, LevelLabel, DragonSoulTabView::LevelText(resp->Level()));
  Bar(*table, std::clamp(BarShare(resp->Exp(), resp->Upgrade()), 0.0f, 1.0f));
  Text(*table, ExpLabel, DragonSoulTabView::ExpText(resp->Exp(), resp->Upgrade()));
  DragonSoulAttributes::FillAttributeValue(*table, *resp);
}

// The two buttons exclude each other: either "all" or "cancel" is offered.
void DragonSoulSelectPanel::ShowButtons(bool allShown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, AllButton, allShown);
  Visible(*table, CancelButton, !allShown);
}

// The pointer leads into itemList, so it is good only until that vector next grows, shrinks or is
// sorted.
DragonSoulSelectPanel::SoulItem* DragonSoulSelectPanel::Find(int32_t itemId) {
  auto found = std::find_if(itemList.begin(), itemList.end(),
                            [itemId](const SoulItem& soul) { return soul.ItemId == itemId; });
  return found == itemList.end() ? nullptr : &*found;
}

bool DragonSoulSelectPanel::Picked(ui::ItemCellView& cell) {
  Ref<core::IVTRefData> table = cell.RefData();
  return table && Shown(*table, kCellPicked);
}

void DragonSoulSelectPanel::SetPicked(ui::ItemCellView& cell, bool picked) {
  if (Ref<core::IVTRefData> table = cell.RefData()) Visible(*table, kCellPicked, picked);
}

// A cell with no detail bound gives 0.
int32_t DragonSoulSelectPanel::CellItemId(ui::ItemCellView& cell) {
  auto detail = cell.GetResponse<VTQ_ItemDetailResponse>();
  return detail ? detail->ItemId() : 0;
}

// Applies filterPitchList to the cells. It runs at the end of Init and each time the filter view
// closes.
void DragonSoulSelectPanel::PitchList() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int shown = 0;
  for (const Ref<ui::ItemCellView>& cell : itemData6s) {
    if (!cell) continue;
    auto detail = cell->GetResponse<VTQ_ItemDetailResponse>();
    const bool keep = detail && Has(filterPitchList, SoulPotential(*detail));
    // A soul the filter hides is no longer fed.
    if (!keep && Picked(*cell)) ItemClick(cell);
    cell->Object().SetActive(keep);
    if (keep) ++shown;
  }
  // With 5 cells shown and 5 picked there is nothing left to add, so "cancel" is offered; with 4
  // picked, "all". If nothing is picked the buttons stay as they are, since ItemClick brought
  // "all" back when the last pick went.
  if (!selectIDs.empty()) ShowButtons(shown != static_cast<int>(selectIDs.size()));
  if (table->Exist(CellGrid)) VTRefDataExtension::Reposition(*table, CellGrid);
  if (table->Exist(CellScroll)) VTRefDataExtension::RepositionUIPanel(*table, CellScroll);
}

// Turns a cell's pick over. Taps, the "all" and "cancel" keys and the filter share this path, so
// mark, id and total change together.
void DragonSoulSelectPanel::ItemClick(Ref<ui::ItemCellView> cell) {
  if (!cell) return;
  const int32_t itemId = CellItemId(*cell);
  const bool picked = !Picked(*cell);
  SetPicked(*cell, picked);
  if (!picked) {
    std::erase(selectIDs, itemId);
    CalculateExp(itemId, false);
    if (selectIDs.empty()) ShowButtons(true);
    return;
  }
  // The "all" key switches this off for its loop, or each cell it picks would raise a hint of its
  // own.
  if (isShowTip) {
    resources::DialogMgr::Instance()->AddHint(
        app::ConstDict::Instance()->Get(kPickedHint) + cell->ItemName(), 0, 0, true, kHintShowType,
        0);
  }
  selectIDs.push_back(itemId);
  CalculateExp(itemId, true);
}

void DragonSoulSelectPanel::CalculateExp(int32_t itemId, bool isAdd) {
  SoulItem* soul = Find(itemId);
  if (!soul || !soul->DetailResponse) return;
  // A pick feeds the whole stack: 3 souls worth 20 each add 60, and unpicking takes the same 60
  // off.
  const int32_t gain = soul->DetailResponse->Exp() * soul->Number;
  calculateExp += isAdd ? gain : -gain;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, PreviewLabel,
       LineText(DragonSoulAttributes::kLineText, app::ConstDict::Instance()->Get(kExpWord),
                calculateExp));
  // The preview goes away when the last pick is undone and the total is back at 0.
  Visible(*table, PreviewLabel, calculateExp > 0);
}

void DragonSoulSelectPanel::OnFunction(int code) {
  switch (code) {
    case FeedKey: return Feed();
    case AllKey: {
      isShowTip = false;
      const auto cells = itemData6s;
      for (const Ref<ui::ItemCellView>& cell : cells) {
        // Only cells the filter shows are picked. Those already picked are left out, since a click
        // would unpick them.
        if (cell && cell->GetResponse<VTQ_ItemDetailResponse>() && cell->Object().ActiveSelf() &&
            !Picked(*cell))
          ItemClick(cell);
      }
      ShowButtons(false);
      isShowTip = true;
      return;
    }
    case CancelKey: {
      const auto cells = itemData6s;
      for (const Ref<ui::ItemCellView>& cell : cells) {
        if (cell && Has(selectIDs, CellItemId(*cell)) && Picked(*cell)) ItemClick(cell);
      }
      ShowButtons(true);
      return;
    }
    case FilterKey: return OpenFilter();
    case CloseKey: return Hide();
    default: break;
  }
}

void DragonSoulSelectPanel::Feed() {
  // One soul above the limit is enough to ask; a potential equal to the limit is sent without a
  // question.
  const bool strong = std::any_of(selectIDs.begin(), selectIDs.end(), [](int32_t itemId) {
    if (!state::GeneralMgr::HasInstance()) return false;
    auto general = state::GeneralMgr::Instance()->GetGeneralResponse(itemId + kGeneralOffset);
    return general && general->Potential() > kConfirmPotential;
  });
  if (!strong) return Send();
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(app::ConstDict::Instance()->Get(kConfirmText));
  question->SetIschecked(false);
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(question,
                                                            Bind(this, [this](bool confirmed) {
                                                              // Send reads selectIDs when the answer comes, not
                                                              // when the question is opened. Any other answer
                                                              // leaves the picks as they were.
                                                              if (confirmed) Send();
                                                            }));
}

// Only the ids are cleared here. The pick marks stay until UpdateItem removes the cells, and the
// previewed total stays until FinishStep resets it.
void DragonSoulSelectPanel::Send() {
  auto ids = List<int32_t>::Make();
  for (int32_t id : selectIDs) ids.Add(id);
  selectIDs.clear();
  net::RequestFactory::Send_VTQ_LoongSoulRequest(DragonSoulTabView::FeedRequest, ids);
}

void DragonSoulSelectPanel::OpenFilter() {
  // The view is loaded once and then reused. Init runs at each opening because the panel's list
  // may have changed since, for instance when the defaults were ticked again.
  if (filterView) {
    filterView->Object().SetActive(true);
    if (resp && resp->TraitList()) filterView->Init(resp->TraitList(), filterPitchList);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table && table->Exist(FilterParent)
                                  ? table->GetEngineElementTransform(FilterParent)
                                  : nullptr;
  // A second press while the view is loading must not load another one.
  if (!parent || filterLoading_) return;
  filterLoading_ = true;
  app::LoadUnder<SelectFilterView>(
      SelectFilterView::kComponentId, *parent, Bind(this, [this](Ref<SelectFilterView> view) {
        filterLoading_ = false;
        // One that fails is not kept: the next press loads it again.
        if (!view) return;
        filterView = view;
        // The rows are set before OperationAction is attached, so on this first run their presses
        // do not reach the panel at all.
        if (resp && resp->TraitList()) view->Init(resp->TraitList(), filterPitchList);
        view->OperationAction = Bind(this, &DragonSoulSelectPanel::OnFilterOperation);
        view->OnClose = Bind(this, &DragonSoulSelectPanel::PitchList);
      }));
}

// Changes the list only; the cells follow when the view closes and calls PitchList.
void DragonSoulSelectPanel::OnFilterOperation(int operation, int32_t trait) {
  if (operation == SelectFilterView::AddTrait && !Has(filterPitchList, trait))
    filterPitchList.push_back(trait);
  if (operation == SelectFilterView::RemoveTrait) std::erase(filterPitchList, trait);
}

void DragonSoulSelectPanel::UpdateItem(const Ptr<VTQ_BagResponse>& item, int32_t, int32_t,
                                       core::EUpdateType type) {
  if (type != core::EUpdateType::Remove || !item || !item->ItemDetail()) return;
  if (item->ItemDetail()->SingleGoodsType() != kSoulGoodsType) return;
  SoulItem* soul = Find(item->ItemId());
  if (!soul) return;
  // The detail is held on its own, because the erase below leaves `soul` pointing at a moved or
  // vanished entry.
  const Ptr<VTQ_ItemDetailResponse> detail = soul->DetailResponse;
  std::erase_if(itemList, [&](const SoulItem& s) { return s.ItemId == item->ItemId(); });
  auto cell =
      std::find_if(itemData6s.begin(), itemData6s.end(), [&](const Ref<ui::ItemCellView>& c) {
        // The cell is recognised by the detail Init bound to it, not by its place in the grid.
        return c && detail && c->Response() == PtrCast<protocol::TBase>(detail);
      });
  if (cell != itemData6s.end()) {
    // This reference keeps the cell at hand after it leaves the vector. The effect has to start
    // before the object is destroyed, since it takes its position from the cell.
    Ref<ui::ItemCellView> gone = *cell;
    itemData6s.erase(cell);
    PlayEffect(consumedEffect, gone->Object().GetTransform(), true);
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&gone->Object()));
  }
  // Each removal restarts the delay, so ten in quick succession lead to one new layout of the
  // grid, after the last.
  CancelInvoke(kDelayInvoke);
  Invoke(kDelayInvoke, kRepositionDelay);
}

// Plays a clone of `effect` at the place of `at`. With `delayAnimation` the count-up starts once
// the effect has run its duration.
void DragonSoulSelectPanel::PlayEffect(const Ref<engine::SceneObject>& effect,
                                       engine::Transform& at, bool delayAnimation) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table && table->Exist(EffectParent)
                                  ? table->GetEngineElementTransform(EffectParent)
                                  : nullptr;
  Ref<engine::ParticleSystem> particles;
  Ref<engine::SceneObject> copy;
  if (effect && parent) {
    // Each call has its own clone, so several souls removed together can each show the effect.
    copy = Scene().Clone(*effect, parent);
    particles = copy ? copy->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
  }
  if (!particles) {
    if (copy) Scene().Destroy(copy);
    // Without an effect to wait for, the soul still counts up: at once.
    if (delayAnimation) Invoke(kDelayAnimation, 0);
    return;
  }
  copy->GetTransform().SetPosition(at.Position());
  copy->SetActive(true);
  particles->Play();
  const float seconds = particles->Main().duration;
  // The callback holds the clone itself and needs nothing from the panel to destroy it.
  core::VTTickHelper::Waitfor(Unbound<void()>([copy] {
                                if (copy) copy->Scene().Destroy(copy);
                              }),
                              seconds, this);
  if (delayAnimation) Invoke(kDelayAnimation, seconds);
}

void DragonSoulSelectPanel::DelayInvoke() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(CellGrid)) VTRefDataExtension::Reposition(*table, CellGrid);
  if (table->Exist(CellScroll)) VTRefDataExtension::RepositionUIPanel(*table, CellScroll);
}

void DragonSoulSelectPanel::DelayAnimation() {
  // Several souls fed together each call this; calls that come while the bar is filling are
  // dropped, so the levels are not counted twice.
  if (!resp || isInvokeing) return;
  isInvokeing = true;
  LevelUpStep();
}

void DragonSoulSelectPanel::LevelUpStep() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  // Without a level to gain, the bar moves straight to its new share.
  if (soulLevel >= resp->Level()) return FinishStep(false);
  // One fill of the bar for every level gained, strictly in turn. The bar's tween may tell of
  // its end more than once (and of later moves): each fill counts once.
  const int fill = ++fill_;
  VTRefDataExtension::SetSliderValue(*table, ExpBar, 1.0f, true, kFillSeconds,
                                     Bind(this, [this, fill] {
                                       Ref<core::IVTRefData> t = RefData();
                                       if (!t || !resp || fill != fill_) return;
                                       // The number moves on at once, so a repeated end of this
                                       // same fill is ignored.
                                       ++fill_;
                                       ++soulLevel;
                                       // From level 3 to 5 the first fill gives 4, empties the bar
                                       // and starts again; the second gives 5 and goes on to
                                       // FinishStep.
                                       if (soulLevel != resp->Level()) {
                                         Bar(*t, 0);
                                         return LevelUpStep();
                                       }
                                       if (t->Exist(ExpBar)) {
                                         VTRefDataExtension::ResetAnimation(*t, ExpBar);
                                         VTRefDataExtension::StartAnimation(*t, ExpBar);
                                       }
                                       FinishStep(true);
                                     }));
}

// Moves bar and labels to the values in resp once the whole levels are filled. `levelUp` tells
// whether at least one fill came before.
void DragonSoulSelectPanel::FinishStep(bool levelUp) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  const float frame = static_cast<float>(Scene().GetTime().DeltaTime());
  if (levelUp) {
    Bar(*table, 0);
    // soulLv still holds the old level here, as its count starts only after the rise: from 3 to 5
    // the label reads "+2".
    Text(*table, LevelUpLabel, "+" + std::to_string(resp->Level() - app::count_up::Shown(soulLv)));
    if (Ref<engine::SceneObject> label = table->GetEngineElementSceneObject(LevelUpLabel)) {
      // The label travels along x, towards smaller values, not along y.
      const glm::vec3 risen = upLvLabelPos - glm::vec3(kRiseDistance, 0, 0);
      Ref<ui::TweenPosition> rise = ui::TweenPosition::Begin(*label, kRiseSeconds, risen);
      auto fade = Bind(this, [this, frame] {
        // Runs about once a frame. The floor of 0.001 seconds keeps the interval above zero when
        // the frame time is 0.
        InvokeRepeating(kLevelLabelAnimation, 0, std::max(frame, 1e-3f));
        Ref<core::IVTRefData> t = RefData();
        Ref<engine::SceneObject> l = t ? t->GetEngineElementSceneObject(LevelUpLabel) : nullptr;
        if (!l) return;
        Ref<ui::TweenAlpha> out = ui::TweenAlpha::Begin(*l, kRiseSeconds, 0);
        auto rest = Bind(this, [this] {
          Ref<core::IVTRefData> r = RefData();
          Ref<engine::SceneObject> risenLabel =
              r ? r->GetEngineElementSceneObject(LevelUpLabel) : nullptr;
          if (!risenLabel) return;
          // The text is emptied before the label becomes opaque again, so the old gain does not
          // flash up.
          Text(*r, LevelUpLabel, "");
          VTRefDataExtension::SetAlpha(*r, LevelUpLabel, 1);
          risenLabel->GetTransform().SetLocalPosition(glm::dvec3(upLvLabelPos));
        });
        if (out) out->AddOnFinished(rest, true);
      });
      if (rise) rise->AddOnFinished(fade, true);
    }
    // Experience starts over with the new level. Had the count stayed at 80 with a new value of
    // 30, the difference of -50 would end LabelAnimation on its first step, without any counting.
    expValue = 0;
  }
  const float share = std::clamp(BarShare(resp->Exp(), resp->Upgrade()), 0.0f, 1.0f);
  VTRefDataExtension::SetSliderValue(*table, ExpBar, share, true, kFinishSeconds);
  InvokeRepeating(kLabelAnimation, 0, std::max(frame, 1e-3f));
  DragonSoulAttributes::FillAttributeValue(*table, *resp);
  // The last argument must stay false: with true the effect would call DelayAnimation, which leads
  // back here with no level gained and plays the effect again without end.
  if (!levelUp && table->Exist(ExpLabel))
    PlayEffect(gainedEffect, *table->GetEngineElementTransform(ExpLabel), false);
  calculateExp = 0;
  Visible(*table, PreviewLabel, false);
  // The labels may still be counting, but the bar's fills are over and the next feeding may start
  // its own.
  isInvokeing = false;
}

// One step of the experience count, repeated until it is done. Without a table or a soul it stops
// its own repetition.
void DragonSoulSelectPanel::LabelAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return CancelInvoke(kLabelAnimation);
  const float target = static_cast<float>(resp->Exp());
  const float frame = static_cast<float>(Scene().GetTime().DeltaTime());
  expValue = app::count_up::FrameStep(expValue, target, frame, kExpRate);
  // Less than 1 from the target, the count jumps onto it: 119.4 towards 120 shows 120. A value
  // already above the target ends the same way.
  const bool done = target - expValue < 1;
  if (done) expValue = target;
  Text(*table, ExpLabel,
       DragonSoulTabView::ExpText(app::count_up::Shown(expValue), resp->Upgrade()));
  if (!done) return;
  CancelInvoke(kLabelAnimation);
  Pop(ExpLabel);
}

void DragonSoulSelectPanel::LevelLabelAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return CancelInvoke(kLevelLabelAnimation);
  const float target = static_cast<float>(resp->Level());
  const float frame = static_cast<float>(Scene().GetTime().DeltaTime());
  soulLv = app::count_up::FrameStep(soulLv, target, frame, kLevelRate);
  // Levels are small numbers, so the count ends only within half a level: 4.6 towards 5 is done,
  // 4.4 is not.
  const bool done = target - soulLv < 0.5f;
  if (done) soulLv = target;
  Text(*table, LevelLabel, DragonSoulTabView::LevelText(app::count_up::Shown(soulLv)));
  if (!done) return;
  CancelInvoke(kLevelLabelAnimation);
  Pop(LevelLabel);
}

// Enlarges the label and, when that tween ends, brings it back to scale 1. The label is looked up
// again in the callback, as it may be gone by then.
void DragonSoulSelectPanel::Pop(int id) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> label = table ? table->GetEngineElementSceneObject(id) : nullptr;
  if (!label) return;
  Ref<ui::TweenScale> up = ui::TweenScale::Begin(*label, kPopSeconds, glm::vec3(kPopScale));
  if (!up) return;
  up->AddOnFinished(Bind(this,
                         [this, id] {
                           Ref<core::IVTRefData> t = RefData();
                           Ref<engine::SceneObject> l =
                               t ? t->GetEngineElementSceneObject(id) : nullptr;
                           if (l) ui::TweenScale::Begin(*l, kPopSeconds, glm::vec3(1));
                         }),
                    true);
}

// Without a hide animation the panel is switched off at once; otherwise Hidden runs when the
// animation ends.
void DragonSoulSelectPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return Hidden();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, false, true,
                                     Bind(this, &DragonSoulSelectPanel::Hidden));
}

void DragonSoulSelectPanel::Hidden() {
  Object().SetActive(false);
}

void DragonSoulSelectPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DragonSoulSelectPanel>(
      [](engine::ComponentDescriber<DragonSoulSelectPanel>& d) {
        // Hide is registered next to the timed methods, so it too can be called by name.
        d.Method(kDelayAnimation, &DragonSoulSelectPanel::DelayAnimation)
            .Method(kLabelAnimation, &DragonSoulSelectPanel::LabelAnimation)
            .Method(kLevelLabelAnimation, &DragonSoulSelectPanel::LevelLabelAnimation)
            .Method(kDelayInvoke, &DragonSoulSelectPanel::DelayInvoke)
            .Method("Hide", &DragonSoulSelectPanel::Hide);
      });
  SelectFilterView::Describe(registry);
}

}  // namespace vt::army
