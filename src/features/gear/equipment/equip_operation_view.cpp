/*
 * Runs the slot row of the equipment tab with its selection marker, four feature panels loaded on
 * first use, and a resonance popup. Init draws the cells and, in the Feature view, triggers the
 * default tab. A tab key sets cachePanelType and enters SwitchTo, which loads or reactivates the
 * panel, then switches the cells and the resonance line to that feature. A tap on a cell reaches
 * ItemClick through its CallBack, and PitchOn stores the cell in currentPitchOn and refills the
 * active panel from it. Resonance texts are picked from resonateList_ by kind.
 */
#include "features/gear/equipment/equip_operation_view.h"

#include <algorithm>
#include <cstdio>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/character/character_view.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/equipment/equipment_queries.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "state/new_tag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

app::ConstDict& Consts() {
  return *app::ConstDict::Instance();
}

constexpr int kPartCount = 8;

}  // namespace

// The slot cells of the row. -------------------------------------------------------------------

bool EquipSubItem::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipSubItem::Show(int element, bool shown) {
  if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, shown);
}

void EquipSubItem::_OnAwake() {
  // Stays registered until _OnDestroy, which must name the same event and the same bound method to
  // take this handler out again.
  app::GameEventManager::Instance()->Register(EquipmentQueries::kCharacterEquip,
                                              Bind(this, &EquipSubItem::RefreshEquipUI));
  core::VTRefBehaviour::_OnAwake();
}

void EquipSubItem::_OnDestroy() {
  // Only this cell's own handler: the other cells and the tab keep hearing the bag.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(EquipmentQueries::kCharacterEquip,
                                                  Bind(this, &EquipSubItem::RefreshEquipUI));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void EquipSubItem::ShowWornIcon() {
  if (!slot_ || !slot_->Wuqi() || !slot_->Wuqi()->Detail()) return;
  const auto& detail = *slot_->Wuqi()->Detail();
  if (Has(IconSprite)) VTRefDataExtension::SetSpriteName(*RefData(), IconSprite, detail.IconID());
  if (Has(QualityFrame)) {
    VTRefDataExtension::SetSpriteName(*RefData(), QualityFrame,
                                      GearQualityCell::FrameSprite(detail.Trait()));
  }
}

void EquipSubItem::Init(const SlotRecord& record) {
  // A null record is stored too: the cell then has no slot, keeps its last drawing, and HaveEquip
  // and RefreshEquipUI have nothing to judge.
  slot_ = record;
  if (!slot_) return;
  HaveEquip(!slot_->Wuqi());
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Icon and frame are emptied first, so a piece taken off leaves no picture behind. They are
  // drawn again only if the icon ends up visible; a cell bound under another feature keeps both
  // empty until ShowFeatruePart returns to the slot feature and calls ShowWornIcon.
  if (Has(IconSprite)) VTRefDataExtension::SetSpriteName(*table, IconSprite, std::string());
  if (Has(QualityFrame)) VTRefDataExtension::SetSpriteName(*table, QualityFrame, std::string());
  Show(IconSprite, slot_->Wuqi() && currentOperationView == ShowPanelType::EquipSlotPanel);
  if (Has(IconSprite) && VTRefDataBaseExtension::GetVisible(*table, IconSprite, true)) {
    ShowWornIcon();
  }
  if (auto s = slot_->WuqiIntensify(); s && Has(IntensifyLabel)) {
    VTRefDataExtension::SetText(*table, IntensifyLabel, EquipmentRules::IntensifyText(s->Level()));
  }
  if (auto f = slot_->WuqiRefine()) EquipmentRules::DrawStars(*table, FirstStar, f->Refine_level());
  if (slot_->__isset.wuqiGem && slot_->WuqiGem()) {
    for (const auto& [hole, gem] : slot_->WuqiGem()) FillGemData(hole, gem);
  }
}

void EquipSubItem::HideMarks() {
  Show(CanEquipMark, false);
  Show(BetterMark, false);
}

void EquipSubItem::HaveEquip(bool isEmpty) {
  // Both marks go off first, so at most one is on afterwards: an empty slot asks whether the bag
  // holds a piece for this part, a worn piece asks whether the bag holds a better one. A worn
  // piece without a detail ends with neither.
  HideMarks();
  if (!slot_) return;
  if (isEmpty) {
    Show(CanEquipMark,
         EquipmentQueries::HavePartItem(slot_->Index(), EquipmentQueries::kPieceKind));
    return;
  }
  if (!slot_->Wuqi() || !slot_->Wuqi()->Detail()) return;
  const auto& detail = *slot_->Wuqi()->Detail();
  Show(BetterMark, EquipmentQueries::HaveBetter(detail.Trait(), detail.BodyPart(),
                                                EquipmentQueries::kPieceKind));
}

bool EquipSubItem::CanEquipShown() {
  // The mark on screen is itself the answer, with no separate flag. Under a feature that hides the
  // mark this is false, even when the bag could fill the slot.
  return Has(CanEquipMark) && VTRefDataBaseExtension::GetVisible(*RefData(), CanEquipMark, true);
}

void EquipSubItem::FillGemData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem) {
  Ref<core::IVTRefData> table = RefData();
  // Holes count from 0 and are added to the first element of each group: hole 2 is drawn at
  // FirstGemIcon + 2, FirstGemFrame + 2 and FirstGemLevel + 2. A hole outside 0 to kHoleCount - 1
  // is dropped, since the sum could name an element of another group.
  if (!table || hole < 0 || hole >= kHoleCount) return;
  // A gem with id 0 counts as an empty hole, just like a null one.
  const bool isGem = gem && gem->Id() != 0;
  if (Has(FirstGemIcon + hole)) {
    VTRefDataExtension::SetSpriteName(*table, FirstGemIcon + hole,
                                      isGem ? std::to_string(gem->IconID()) : kEmptyHoleSprite);
  }
  if (Has(FirstGemFrame + hole)) {
    VTRefDataExtension::SetSpriteName(
        *table, FirstGemFrame + hole,
        GearQualityCell::FrameSprite(isGem ? gem->Trait() : GearQualityCell::kNoFrame));
  }
  if (Has(FirstGemLevel + hole)) {
    // The text is emptied as well as hidden, because ShowFeatruePart later reads it to decide
    // whether this hole's level shows under the inlay feature.
    VTRefDataExtension::SetText(*table, FirstGemLevel + hole,
                                isGem ? std::to_string(gem->Level()) : std::string());
    VTRefDataBaseExtension::SetVisible(*table, FirstGemLevel + hole, isGem);
  }
}

void EquipSubItem::ShowFeatruePart(ShowPanelType panelType) {
  currentOperationView = panelType;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto showAll = [this](std::initializer_list<int> ids, bool shown) {
    for (int id : ids) Show(id, shown);
  };
  switch (panelType) {
    case ShowPanelType::EquipSlotPanel:
      showAll({FirstGemLevel, FirstGemLevel + 1, FirstGemLevel + 2, IntensifyLabel, FirstGemIcon,
               FirstGemIcon + 1, FirstGemIcon + 2, StarRow},
              false);
      Show(IconSprite, slot_ && slot_->Wuqi());
      // Init leaves the sprites empty when it runs under another feature, so the worn piece is
      // drawn again here and not just made visible.
      if (Has(IconSprite) && VTRefDataBaseExtension::GetVisible(*table, IconSprite, true)) {
        ShowWornIcon();
      }
      // The marks are asked again because the other features hide them and RefreshEquipUI skips
      // bag changes while one of those is active.
      if (slot_) HaveEquip(!slot_->Wuqi());
      return;
    case ShowPanelType::EquipSlotIntensifyPanel:
      Show(IntensifyLabel, true);
      showAll({IconSprite, FirstGemIcon, FirstGemIcon + 1, FirstGemIcon + 2, StarRow, CanEquipMark,
               BetterMark},
              false);
      return;
    case ShowPanelType::EquipSlotRefinePanel:
      Show(StarRow, true);
      showAll({IntensifyLabel, IconSprite, FirstGemIcon, FirstGemIcon + 1, FirstGemIcon + 2,
               CanEquipMark, BetterMark},
              false);
      return;
    case ShowPanelType::EquipSlotInlayPanel:
      showAll({FirstGemIcon, FirstGemIcon + 1, FirstGemIcon + 2}, true);
      for (int hole = 0; hole < kHoleCount; ++hole) {
        if (!Has(FirstGemLevel + hole)) continue;
        // FillGemData leaves a level text only for a filled hole: with gems in holes 0 and 2, the
        // labels of 0 and 2 show and that of 1 stays hidden.
        const std::string* text = VTRefDataExtension::GetText(*table, FirstGemLevel + hole);
        Show(FirstGemLevel + hole, text && !text->empty());
      }
      showAll({IntensifyLabel, IconSprite, StarRow, CanEquipMark, BetterMark}, false);
      return;
  }
}

Ptr<app::OutEventParam> EquipSubItem::RefreshEquipUI(const Ptr<app::InputEventParam>& param) {
  if (!slot_ || !param) return nullptr;
  // The event's first parameter is the bag entry it concerns. Only a piece for this cell's own
  // part can change its marks, so an event for part 3 leaves the other seven cells alone.
  auto entry = param->GetParam<BagEntry>(0);
  if (!entry || !entry->Detail() || entry->Detail()->BodyPart() != slot_->Index()) return nullptr;
  // The marks belong to the slot information feature; other features keep them hidden.
  if (currentOperationView == ShowPanelType::EquipSlotPanel) HaveEquip(!slot_->Wuqi());
  return nullptr;
}

void EquipSubItem::OnFunction() {
  if (CallBack) CallBack(Ref<EquipSubItem>(this));
}

void EquipSubItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipSubItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipSubItem>([](engine::ComponentDescriber<EquipSubItem>& d) {
    d.Method("OnFunction", &EquipSubItem::OnFunction);
  });
}

// The view. ------------------------------------------------------------------------------------

bool EquipOperationView::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipOperationView::Show(int element, bool shown) {
  if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, shown);
}

void EquipOperationView::_OnAwake() {
  ui::VTRefComponentView::_OnAwake();
  // Both areas stay hidden until Init is told which view type to show.
  Show(SelectMarker, false);
  Show(FeatureArea, false);
  Show(AdditionArea, false);
  Show(ResonatePopup, false);
}

void EquipOperationView::_OnDisable() {
  // A popup lifted over the character screen does not hide with this view by itself.
  Show(ResonatePopup, false);
  ui::VTRefComponentView::_OnDisable();
}

void EquipOperationView::_OnDestroy() {
  // Once lifted, the popup hangs under the character screen and no longer goes down with this
  // view, so it is destroyed by hand. A null liftedPopup_ means it was never moved and is still
  // part of this view.
  if (liftedPopup_) liftedPopup_->Scene().Destroy(liftedPopup_);
  liftedPopup_ = nullptr;
  ui::VTRefComponentView::_OnDestroy();
}

// The popup's veil darkens the whole screen and takes its presses. Under the character screen
// this view lies inside the page, which clips what lies under it to the tab's area, so the popup
// goes up to the screen's root, where nothing clips it.
void EquipOperationView::LiftResonatePopup() {
  // Called before each showing but moves the popup only once, which also keeps a second KeyRelay
  // from being added. Without a character screen as host the popup stays where it is, and the next
  // showing tries again.
  if (liftedPopup_ || !Has(ResonatePopup)) return;
  Ref<army::CharacterView> host = army::CharacterView::HostOf(Object());
  Ref<engine::SceneObject> popup = RefData()->GetEngineElementSceneObject(ResonatePopup);
  if (!host || !popup) return;
  popup->GetTransform().SetParent(&host->Object().GetTransform(), false);
  popup->GetTransform().SetLocalPosition({0, 0, 0});
  // Its close button keeps handing its key to this view.
  popup->AddComponent<KeyRelay>()->target = Ref<EquipOperationView>(this);
  liftedPopup_ = popup;
}

void KeyRelay::_OnFunction(int keyEvent) {
  if (target) target->_OnFunction(keyEvent);
}

Ref<EquipSubItem> EquipOperationView::CellOf(int32_t part) {
  // Parts count from 1 and cells from FirstCell: part 1 gives FirstCell and part 8 gives FirstCell
  // + 7. The result is null when the table lacks the element, so callers test it.
  const int element = part + FirstCell - 1;
  if (!Has(element)) return nullptr;
  return RefData()->GetEngineElement<EquipSubItem>(element);
}

void EquipOperationView::Init(const SlotList& slots, ViewType viewType,
                              Callback<void()> dataCallBack) {
  if (slots) {
    for (const SlotRecord& record : slots) {
      if (!record) continue;
      if (Ref<EquipSubItem> cell = CellOf(record->Index())) {
        cell->CallBack = Bind(this, &EquipOperationView::ItemClick);
        cell->Init(record);
      }
    }
  }
  currentShowView = viewType;
  if (viewType == ViewType::Feature) {
    Show(AdditionArea, false);
    Show(FeatureArea, true);
    Show(SelectMarker, true);
    // Runs before the default tab is triggered, so a slot selected in this callback is already in
    // currentPitchOn when the tab's panel is filled.
    if (dataCallBack) dataCallBack();
    if (Has(DefaultTab)) {
      if (auto tab = RefData()->GetEngineElement<ui::VTUIEventTrigger>(DefaultTab)) {
        tab->HandleTriggers(true, false);
      }
    }
    return;
  }
  Show(FeatureArea, false);
  Show(AdditionArea, true);
  Show(SelectMarker, false);
  // Binding the cells above may have switched marks on, and this view type shows none.
  for (int part = 1; part <= kPartCount; ++part) {
    if (Ref<EquipSubItem> cell = CellOf(part)) cell->HideMarks();
  }
}

void EquipOperationView::ItemClick(Ref<EquipSubItem> cell) {
  if (!cell || currentShowView != ViewType::Feature) return;
  SlotRecord record = cell->wuQiIndexResponse();
  PitchOn(record);
  // Selection comes first, so the receiver of OnSelectEquip finds currentPitchOn already on this
  // slot. The choice is asked for only while the can-equip mark shows, that is for an empty slot
  // the bag can fill; a tap on a worn piece just selects it.
  if (OnSelectEquip && cell->CanEquipShown()) OnSelectEquip(record);
  if (record && state::NewTagMgr::HasInstance()) {
    state::NewTagMgr::Instance()->SetExtraId(record->Index());
  }
}

void EquipOperationView::PitchOn(const SlotRecord& record) {
  if (!record) return;
  // The cell is looked up by the record's index, so a record alone is enough to select a slot. A
  // part without a cell clears the selection, and Fill then skips the panels until another slot is
  // picked.
  currentPitchOn = CellOf(record->Index());
  if (!currentPitchOn) return;
  if (Has(SelectMarker)) {
    if (engine::Transform* marker = RefData()->GetEngineElementTransform(SelectMarker)) {
      // The marker becomes a child of the selected cell, at its origin, so it follows the cell
      // without a position being worked out.
      marker->SetParent(&currentPitchOn->Object().GetTransform(), false);
      marker->SetLocalPosition(glm::dvec3(0));
    }
    Show(SelectMarker, true);
  }
  UpdateSubPanel();
}

template <class Panel>
void EquipOperationView::Fill(const Ref<Panel>& panel) {
  // Inactive panels are skipped and may hold an old slot; SwitchTo fills a panel again when it
  // brings it back.
  if (panel && panel->Object().ActiveSelf() && currentPitchOn) panel->Init(currentPitchOn);
}

void EquipOperationView::UpdateSubPanel() {
  Fill(esp);
  Fill(esip);
  Fill(esrp);
  Fill(inlayPanel);
}

void EquipOperationView::HideOthers(ShowPanelType kept) {
  auto hide = [](auto& panel) {
    if (panel) core::SceneObjectExtension::SetActiveSafe(panel->Object(), false);
  };
  if (kept != ShowPanelType::EquipSlotPanel) hide(esp);
  if (kept != ShowPanelType::EquipSlotIntensifyPanel) hide(esip);
  if (kept != ShowPanelType::EquipSlotRefinePanel) hide(esrp);
  if (kept != ShowPanelType::EquipSlotInlayPanel) hide(inlayPanel);
}

template <class Panel>
void EquipOperationView::SwitchTo(Ref<Panel>& field, int componentId, ShowPanelType feature) {
  // Three cases follow: a loaded panel is activated and refilled, a load already under way is left
  // to finish, and otherwise a load starts. The other panels are hidden in each case. Callers set
  // cachePanelType first, because the load's callback compares against it.
  HideOthers(feature);
  if (field) {
    core::SceneObjectExtension::SetActiveSafe(field->Object(), true);
    if (currentPitchOn) field->Init(currentPitchOn);
    return ShowFeatrueView(feature);
  }
  const size_t slot = static_cast<size_t>(feature);
  if (loading_[slot] || !Has(FeatureArea)) return;
  engine::Transform* area = RefData()->GetEngineElementTransform(FeatureArea);
  if (!area) return;
  // Raised before the request: if the callback ran at once with a failed load, raising it
  // afterwards would leave it set and block every retry. There is one flag per feature, so two
  // tabs can load side by side.
  loading_[slot] = true;
  app::LoadUnder<Panel>(componentId, *area,
                        Bind(this,
                             [this, &field, feature, slot](Ref<Panel> panel) {
                               // Lowered before the null check, so a failed load can be tried
                               // again with the next press of the tab.
                               loading_[slot] = false;
                               if (!panel) return;
                               // Stored even if another tab was chosen meanwhile. When intensify
                               // is pressed and then refine before the first panel arrives, the
                               // intensify panel is kept in esip but hidden, and the next press on
                               // its tab reuses it.
                               field = panel;
                               // This code is compiled for each panel type, and the compile-time
                               // test keeps the member access to the one type that needs it. The
                               // button asks for the choice without looking at the can-equip mark,
                               // unlike ItemClick.
                               if constexpr (std::is_same_v<Panel, EquipSlotPanel>) {
                                 panel->OnClickEquipButton = Bind(this, [this] {
                                   if (OnSelectEquip && currentPitchOn)
                                     OnSelectEquip(currentPitchOn->wuQiIndexResponse());
                                 });
                               }
                               // A tab chosen while this one loaded keeps its place.
                               if (cachePanelType != feature) {
                                 core::SceneObjectExtension::SetActiveSafe(panel->Object(), false);
                                 return;
                               }
                               if (currentPitchOn) panel->Init(currentPitchOn);
                               ShowFeatrueView(feature);
                             }),
                        app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void EquipOperationView::OnEquip() {
  cachePanelType = ShowPanelType::EquipSlotPanel;
  SwitchTo(esp, kSlotPanelComponent, ShowPanelType::EquipSlotPanel);
}
void EquipOperationView::OnIntensify() {
  cachePanelType = ShowPanelType::EquipSlotIntensifyPanel;
  SwitchTo(esip, kIntensifyPanelComponent, ShowPanelType::EquipSlotIntensifyPanel);
}
void EquipOperationView::OnRefine() {
  cachePanelType = ShowPanelType::EquipSlotRefinePanel;
  SwitchTo(esrp, kRefinePanelComponent, ShowPanelType::EquipSlotRefinePanel);
}
void EquipOperationView::OnInlay() {
  cachePanelType = ShowPanelType::EquipSlotInlayPanel;
  SwitchTo(inlayPanel, kInlayPanelComponent, ShowPanelType::EquipSlotInlayPanel);
}

void EquipOperationView::ShowFeatrueView(ShowPanelType panelType) {
  for (int part = 1; part <= kPartCount; ++part) {
    if (Ref<EquipSubItem> cell = CellOf(part)) cell->ShowFeatruePart(panelType);
  }
  InitResonateLevel(panelType);
}

void EquipOperationView::UpdateData(const SlotRecord& record) {
  if (!record) return;
  Ref<EquipSubItem> cell = CellOf(record->Index());
  if (!cell) return;
  // The cell takes the record first because panels are filled from cells. Its Init can switch
  // marks on under any feature, so the current feature is applied again right after. The panels
  // are then refilled from the selected cell, which need not be the one updated.
  cell->Init(record);
  cell->ShowFeatruePart(cell->CurrentOperationView());
  UpdateSubPanel();
}

// Resonance. -----------------------------------------------------------------------------------

int8_t EquipOperationView::KindOf(ShowPanelType panelType) {
  switch (panelType) {
    case ShowPanelType::EquipSlotPanel: return RankKind;
    case ShowPanelType::EquipSlotIntensifyPanel: return IntensifyKind;
    case ShowPanelType::EquipSlotRefinePanel: return RefineKind;
    case ShowPanelType::EquipSlotInlayPanel: return InlayKind;
  }
  return IntensifyKind;
}

EquipOperationView::Resonates EquipOperationView::OfKind(int8_t kind) const {
  // Gives an empty list, not null, when nothing matches, and keeps the order of resonateList_,
  // which matters because the headline texts use the first record.
  Resonates found = Resonates::Make();
  if (!resonateList_) return found;
  for (const auto& record : resonateList_) {
    if (record && record->Resonate_type() == kind) found.Add(record);
  }
  return found;
}

std::string EquipOperationView::ResonateLine(int8_t attribute, int32_t amount) {
  const bool rate = std::find(std::begin(kRateAttributes), std::end(kRateAttributes), attribute) !=
                    std::end(kRateAttributes);
  std::string value;
  if (rate) {
    char text[32];
    // The cast makes the division fractional, and %g drops trailing zeros: if the divisor were
    // 100, an amount of 1250 would read 12.5 and 1200 would read 12. At most six significant
    // digits are kept.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(amount) / kRateDivisor);
    value = text;
  } else {
    value = std::to_string(amount);
  }
  return ui::components::SafeFormat(Consts().Get(rate ? kRateLineText : kLineText),
                                    ui::AttributeCtrl::GetAttributeName(attribute), value);
}

void EquipOperationView::InitResonateLevel(ShowPanelType panelType) {
  // Set before the early returns, so OnResonate follows the current feature even when no line
  // could be drawn.
  cachePanelType = panelType;
  if (!resonateList_) return;
  Resonates records = OfKind(KindOf(panelType));
  Ref<core::IVTRefData> table = RefData();
  // A list without the kind leaves the line as it was.
  if (!table || records.Empty() || !records[0]) return;
  const auto& first = *records[0];
  if (Has(ResonateNameLabel)) {
    VTRefDataExtension::SetText(
        *table, ResonateNameLabel,
        Consts().GetStringDictValue(kResonateNames, first.Resonate_type()).Str());
  }
  if (Has(ResonateLevelLabel)) {
    VTRefDataExtension::SetText(*table, ResonateLevelLabel,
                                ui::components::ConstFormat(kResonateLevelText, first.Level()));
  }
}

void EquipOperationView::OnResonate() {
  OpenResonate(KindOf(cachePanelType));
}

void EquipOperationView::ShowResonateInfo(const Resonates& infos) {
  Ref<core::IVTRefData> table = RefData();
  // Before the first resonance answer, or without the kind, there is nothing to show.
  if (!table || !infos || infos.Empty() || !infos[0]) return;
  // Lifted before it is shown, so the popup does not first appear clipped inside the page.
  LiftResonatePopup();
  Show(ResonatePopup, true);
  const auto& first = *infos[0];
  auto set = [&](int element, const std::string& text) {
    if (Has(element)) VTRefDataExtension::SetText(*table, element, text);
  };
  set(PopupTitle, ui::components::SafeFormat(
                      Consts().GetStringDictValue(kResonateTitles, first.Resonate_type()).Str(),
                      first.Level()));
  set(NextCondition, first.NextDescription().Str());
  set(CurrentLevel, ui::components::ConstFormat(kCurrentLevelText, first.Level()));
  set(NextLevel, ui::components::ConstFormat(kNextLevelText, first.NextLevel()));
  auto bind = [&](int list, std::vector<Ref<ui::AttributeLabelItem>>& cache,
                  const Map<int8_t, int32_t>& map) {
    if (!Has(list) || !Has(LineTemplate)) return;
    std::vector<std::string> lines;
    for (const auto& [id, amount] : map) lines.push_back(ResonateLine(id, amount));
    VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
        *table, list, LineTemplate, cache, lines,
        [](ui::AttributeLabelItem& item, const std::string& line) { item.Init(line); });
    VTRefDataExtension::Reposition(*table, list, true, false);
  };
  // Title, condition and levels come from the first record alone, while the attribute lists look
  // at each record; where several carry a map, each one binds the same list again.
  for (const auto& record : infos) {
    if (!record) continue;
    if (record->__isset.attributeMap && record->AttributeMap()) {
      bind(CurrentAttributes, currentLabelItems, record->AttributeMap());
    }
    if (record->__isset.nextAttributeMap && record->NextAttributeMap()) {
      bind(NextAttributes, nextLabelItems, record->NextAttributeMap());
    }
  }
}

void EquipOperationView::OnCloseAdditionInfo() {
  // The popup stays lifted while hidden, so the next showing needs no second move.
  Show(ResonatePopup, false);
}

void EquipOperationView::OnResonateTrigge() {
  if (!Has(ResonateButton)) return;
  if (auto button = RefData()->GetEngineElement<ui::VTUIEventTrigger>(ResonateButton)) {
    button->HandleTriggers(true, false);
  }
}

void EquipOperationView::_OnFunction(int keyEvent) {
  // Once the popup is lifted, its keys arrive here through KeyRelay, so ClosePopupKey has the same
  // effect in both places. Other keys are ignored.
  switch (keyEvent) {
    case EquipKey: return OnEquip();
    case IntensifyKey: return OnIntensify();
    case RefineKey: return OnRefine();
    case InlayKey: return OnInlay();
    case ResonateKey: return OnResonate();
    case ResonateIntensifyKey: return OnResonateIntensify();
    case ResonateRefineKey: return OnResonateRefine();
    case ResonateRankKey: return OnResonateRank();
    case ResonateInlayKey: return OnResonateInlay();
    case ClosePopupKey: return OnCloseAdditionInfo();
    default: break;
  }
}

void EquipOperationView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipOperationView>([](engine::ComponentDescriber<EquipOperationView>& d) {
    d.Method("OnEquip", &EquipOperationView::OnEquip)
        .Method("OnIntensify", &EquipOperationView::OnIntensify)
        .Method("OnRefine", &EquipOperationView::OnRefine)
        .Method("OnInlay", &EquipOperationView::OnInlay)
        .Method("OnResonate", &EquipOperationView::OnResonate)
        .Method("OnCloseAdditionInfo", &EquipOperationView::OnCloseAdditionInfo)
        .Method("OnResonateTrigge", &EquipOperationView::OnResonateTrigge);
  });
}

}  // namespace vt::gear::equipment
