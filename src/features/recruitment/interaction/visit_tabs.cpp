/*
 * Runs two tabs of generals to visit, which share one base for loading, costs, requests and gain
 * animations and differ in their rows and events. A city id sent by the screen makes a tab query
 * the store; the record comes back as a direct answer or on the list event, and either rebuilds
 * the list or updates a single row. A press goes from the row through its callback to the tab,
 * which checks the price and sends the request. When the updated entry returns, the count the row
 * last showed, less the new one, says how many gains to play. Rows also listen to the bag for
 * their own token item and must stop before they take another entry or are destroyed.
 */
#include "features/recruitment/interaction/visit_tabs.h"

#include <cmath>
#include <string>

#include <glm/vec4.hpp>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/element_value.h"
#include "features/recruitment/interaction/general_interactive_view.h"
#include "features/recruitment/visit_manager.h"
#include "net/request_factory.h"
#include "protocol/item/bag.h"
#include "protocol/item/resource.h"
#include "resources/tips/recruit_general_tip.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::recruitment {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using Entry = VisitItem::Entry;

constexpr int kStarsAndRankText = 1011;
constexpr int kCountText = 1005;
constexpr int kVisitsText = 20601;
constexpr int kPotentialText = 22001;
constexpr int32_t kTraitSprites = 100016;
constexpr int32_t kPotentialAttribute = 7;
constexpr int8_t kShowStars = 1;
constexpr int8_t kShowOffice = 2;
enum EntryState : int8_t { Unvisited = 0, Known = 1, Owned = 2 };
// Awakening levels covered by one mark; Fill rounds up with it.
constexpr int kAwakenStep = 5;
constexpr float kTweenSeconds = 0.1f;
constexpr float kGainX = 48.3f;
constexpr int kCostLabelFont = 28;
constexpr int kCostLabelDrop = -8;
constexpr int kCostLabelInset = 10;
// The count is copied from the slot, where it is gold outlined in ink; beside the cell it lies on
// the strip's parchment, so it takes the parchment's figure colour (the theme's `number`).
constexpr glm::vec4 kCostLabelColour{0x7a / 255.0f, 0x1d / 255.0f, 0x18 / 255.0f, 1};
// CellCount is among kHiddenCostParts too: the cell's own count is hidden, and LabelCostCells sets
// a copy of it beside the cell.
enum CostCell { CellSprite = 3, CellCount = 6 };
// The largest price the strip shows whole; a larger one is shortened with the counters' words,
// so that it ends clear of the ten-visits switch.
constexpr int64_t kShortenAbove = 99999;
// The parts of a cost cell that a visit's price does not show.
const std::vector<int> kHiddenCostParts{1, 4, 5, 6, 7, 8, 9, 15, 16, 21, 23};

// A share for a progress bar; a whole of 0 or less shows an empty bar.
float Share(int32_t part, int32_t whole) {
  // The cast keeps the fraction that integer division would drop: 3 of 10 gives 0.3, not 0.
  // Nothing caps the result, so 12 of 10 gives 1.2.
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

void SetFormat(core::IVTRefData& table, int id, int text, const FormatArg& a, const FormatArg& b) {
  const FormatArg args[] = {a, b};
  Ext::SetConstTextFormat(table, id, text, args);
}

void SetFormat(core::IVTRefData& table, int id, int text, const FormatArg& a) {
  const FormatArg args[] = {a};
  Ext::SetConstTextFormat(table, id, text, args);
}

}  // namespace

// Rows. ------------------------------------------------------------------------------------------

void VisitItem::SetVTQ_GeneralVisitResponse(Entry value) {
  // Goes first, while listenedItem still names the old entry's item; once that is overwritten the
  // old registration could no longer be found. A null entry therefore leaves the row listening to
  // nothing.
  StopListening();
  entry = std::move(value);
  if (!entry) return;
  // The token's item id is the general's icon less a fixed offset. UpdatePackageNum adds the same
  // offset back to recognise its notices.
  listenedItem = entry->Icon() - kTokenOffset;
  state::PlayerBagMgr::Instance()->Register(this, listenedItem, false);
}

// Zero stands for no registration, which makes a second call harmless. The manager is not touched
// once its instance is gone, as can happen during shutdown.
void VisitItem::StopListening() {
  if (listenedItem != 0 && state::PlayerBagMgr::HasInstance())
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem);
  listenedItem = 0;
}

void VisitItem::_OnDestroy() {
  StopListening();
  VTRefBehaviour::_OnDestroy();
}

// Gives 0 without an entry, and the entry's own icon when the store lacks the general or his
// record carries no picture.
int32_t VisitItem::PortraitIcon() const {
  if (!entry) return 0;
  // The entry's icon names the general; his picture is his record's own, which need not share
  // the id (the lord's portrait may carry a general's number).
  if (state::GeneralMgr::HasInstance()) {
    auto general = state::GeneralMgr::Instance()->GetGeneralResponse(entry->Icon());
    if (general && general->__isset.icon && general->Icon() != 0) return general->Icon();
  }
  return entry->Icon();
}

// The parts that visit rows and ward rows have in common. It reads the entry unchecked, so callers
// must first make sure there is one, as both Fill methods do.
void VisitItem::FillShared(core::IVTRefData& table) {
  Ext::SetText(table, NameLabel, entry->Name().Str());
  SetFormat(table, VisitsLabel, kVisitsText, entry->Num(), entry->Max_num());
  Ext::SetSpriteName(table, TraitSprite,
                     app::ConstDict::Instance()->GetI32DictValue(kTraitSprites, entry->Trait(), 0));
  Ext::SetGeneralSpriteIcon(table, PortraitSprite, PortraitIcon(), false, false);
  if (table.Exist(PictureTexture)) Ext::SetTexture(table, PictureTexture, entry->Image());
  // Num counts the visits still left, so at 0 the button stays in view but is disabled.
  Ext::SetButtonState(
      table, VisitButton,
      entry->Num() < 1 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  // Both buttons take ids built from the general's icon, which tells one row's buttons from
  // another's; ResetGuid puts them back to 0.
  Ext::SetFunctionId(table, GeneralButton, entry->Icon() + kGeneralGuideOffset);
  Ext::SetFunctionId(table, SourceButton, entry->Icon() + kSourceGuideOffset);
  // A general the store does not hold yet has no potential to show.
  auto generals = state::GeneralMgr::Instance();
  const bool known = static_cast<bool>(generals->GetGeneralResponse(entry->Icon()));
  Base::SetVisible(table, PotentialLabel, known);
  if (known) {
    SetFormat(table, PotentialLabel, kPotentialText,
              generals->GetAttributeI32(entry->Icon(), kPotentialAttribute));
  }
}

// Draws the whole row from its entry. With isUpdate the bar glides to its new share; without it
// the bar jumps, which suits a row that has just been given another general.
void VisitItem::Fill(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  // FillEntry later subtracts the new Num from this figure to learn how many visits were made, so
  // it must work that out before it calls Fill.
  currentVisitNum = entry->Num();
  const bool office = entry->ShowType() == kShowOffice;
  Base::SetVisible(*table, OfficePart, office);
  if (office) {
    // Without a star the office name stands alone, so no zero is printed behind it.
    if (entry->StarNum() >= 1) {
      SetFormat(*table, 1, kStarsAndRankText, entry->OfficName().Str(), entry->StarNum());
    } else {
      Ext::SetText(*table, 1, entry->OfficName().Str());
    }
  }
  const bool stars = entry->ShowType() == kShowStars;
  Base::SetVisible(*table, StarsPart, stars);
  if (stars) {
    Base::SetChildVisibleNum(*table, StarsPart, entry->StarNum());
    Ext::Reposition(*table, StarsPart);
  }
  // A reused row drops the awakening marks of the entry it showed before.
  Base::SetVisible(*table, AwakenMarkTwo, false);
  Base::SetVisible(*table, AwakenMarkThree, false);
  if (entry->Awaken_lvl() >= 1) {
    // Rounds up to one mark per five levels: level 5 gives (5 + 4) / 5 = 1, level 6 gives 2 and
    // level 11 gives 3. Only the second and third marks are switched here.
    const int marks = (entry->Awaken_lvl() + kAwakenStep - 1) / kAwakenStep;
    if (marks > 1) Base::SetVisible(*table, AwakenMarkTwo, true);
    if (marks > 2) Base::SetVisible(*table, AwakenMarkThree, true);
  }
  SetFormat(*table, DegreeLabel, kCountText, entry->CurrentDegree(), entry->MaxDegree());
  const float share = Share(entry->CurrentDegree(), entry->MaxDegree());
  if (isUpdate) {
    Ext::SetSliderValue(*table, DegreeSlider, share, true, kTweenSeconds);
  } else {
    Ext::SetSliderValue(*table, DegreeSlider, share);
  }
  FillShared(*table);
  // A reused row first loses the grey look an earlier entry left on it.
  if (greyed) {
    // Walks the same range of ids as the greying below, skipping ids the template lacks. It has to
    // run before the switch, which may grey the row afresh for the new entry.
    for (int id = FirstGreyPart; id <= LastGreyPart; ++id) {
      if (!table->Exist(id)) continue;
      Ext::SetSpriteGray(*table, id, false);
      // Labels were greyed through SetLabelGray; putting back the default colour is what undoes
      // that.
      Ext::SetColor(*table, id, Ext::GetDefaultColor(*table, id));
    }
    if (table->Exist(PortraitTexture)) Ext::SetTextureGray(*table, PortraitTexture, false);
    greyed = false;
  }
  switch (entry->State()) {
    case Owned: Base::SetVisible(*table, OwnedMark, false); break;
    case Known: Base::SetVisible(*table, OwnedMark, true); break;
    case Unvisited:
      Base::SetVisible(*table, OwnedMark, false);
      for (int id = FirstGreyPart; id <= LastGreyPart; ++id) {
        if (!table->Exist(id)) continue;
        Ext::SetSpriteGray(*table, id, true);
        Ext::SetLabelGray(*table, id, true);
      }
      if (table->Exist(PortraitTexture)) Ext::SetTextureGray(*table, PortraitTexture, true);
      // Remembered so that the next Fill knows there is a grey look to take off; rows that were
      // never greyed skip that walk.
      greyed = true;
      break;
    default: break;
  }
}

// Null when the template has no portrait; GainRoutine then counts the gain off without showing it.
Ref<engine::Transform> VisitItem::AnimationMount() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(PortraitTexture)
             ? Ref<engine::Transform>(table->GetEngineElementTransform(PortraitTexture))
             : nullptr;
}

// Hands the press to the tab along with the row itself. A row whose callback is not set ignores
// it.
void VisitItem::UpdateVisitNumber(const engine::Value& number) {
  if (OnClickVisit) OnClickVisit(Ref<VisitItem>(this), IntOf(number));
}

void VisitItem::ResetGuid() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetFunctionId(*table, GeneralButton, 0);
  Ext::SetFunctionId(*table, SourceButton, 0);
}

// The template keeps the two sprite names as the text of two of its parts. An `i` of 1 picks the
// odd one and any other value the even one.
void VisitItem::SetBackImage(int i) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int from = i == 1 ? OddBackSprite : EvenBackSprite;
  const std::string* name = Ext::GetText(*table, from);
  if (name) Ext::SetSpriteName(*table, BackSprite, *name);
}

// Touches just the figure and the bar, so a change in the bag does not cost a full Fill.
void VisitItem::ShowTokenCount(int32_t count, bool tween) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  SetFormat(*table, DegreeLabel, kCountText, count, entry->MaxDegree());
  Ext::SetSliderValue(*table, DegreeSlider, Share(count, entry->MaxDegree()), tween, kTweenSeconds);
}

// This form of the bag's notice is ignored; the shorter overload below does the work.
void VisitItem::UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) {
}

void VisitItem::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                 const Ptr<messages::VTQ_BagResponse>&) {
  // Drops notices about other items, and those that arrive when the row has no entry.
  if (!entry || entry->Icon() != itemId + kTokenOffset) return;
  ShowTokenCount(itemNum, true);
}

void VisitItem::_OnFunction(int keyEvent) {
  // Always asks for a single visit; the tab turns it into ten if its switch is on.
  if (keyEvent == VisitOnceKey) return UpdateVisitNumber(engine::Value(int64_t{1}));
  if (keyEvent != OpenKey() || !entry) return;
  // A general the store does not hold has no view to open, so the press does nothing.
  if (state::GeneralMgr::Instance()->GetGeneralResponse(entry->Icon()))
    state::GeneralMgr::OpenGeneralView(entry->Icon());
}

void VisitItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VisitItem>([](engine::ComponentDescriber<VisitItem>& d) {
    // The engine finds the method by this string, so renaming it here breaks whatever calls it by
    // name.
    d.Method("UpdateVisitNumber", &VisitItem::UpdateVisitNumber);
  });
}

// Same order as the visit row's Fill, with war progress in place of tokens and without stars,
// office or greying.
void WardItem::Fill(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  currentVisitNum = entry->Num();
  const float share = Share(entry->Adam_war_num(), entry->Adam_war_max_num());
  if (isUpdate) {
    Ext::SetSliderValue(*table, WarSlider, share, true, kTweenSeconds);
  } else {
    Ext::SetSliderValue(*table, WarSlider, share);
  }
  Ext::SetText(*table, DescLabel, entry->Desc().Str());
  // An entry with no war goal hides the figure; its bar has already been set to empty by Share.
  const bool war = entry->Adam_war_max_num() > 0;
  Base::SetVisible(*table, WarPart, war);
  if (war) SetFormat(*table, WarPart, kCountText, entry->Adam_war_num(), entry->Adam_war_max_num());
  FillShared(*table);
  if (table->Exist(PortraitTexture))
    Ext::SetTexture(*table, PortraitTexture, PortraitIcon(),
                    ui::VTGeneralHalfImageItem::kTextureRoleHalfImage);
}

// A ward row plays its gains on its own transform, so unlike a visit row it needs no portrait
// part.
Ref<engine::Transform> WardItem::AnimationMount() {
  return Ref<engine::Transform>(&cachedTransform());
}

void WardItem::ShowTokenCount(int32_t count, bool tween) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  SetFormat(*table, WarPart, kCountText, count, entry->Adam_war_max_num());
  Ext::SetSliderValue(*table, WarSlider, Share(count, entry->Adam_war_max_num()), tween,
                      kTweenSeconds);
}

void WardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WardItem>([](engine::ComponentDescriber<WardItem>& d) {
    d.Method("UpdateVisitNumber", &WardItem::UpdateVisitNumber);
  });
}

// The tabs. --------------------------------------------------------------------------------------

void VisitTabBase::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  app::GameEventManager::Instance()->Register(ListEvent(), Bind(this, &VisitTabBase::OnList));
  if (Ref<core::IVTRefData> table = RefData()) Base::SetVisible(*table, ToggleMark, ToggleState());
}

// RemoveCosts reads the record, so it goes ahead of the base class. The count's parity is flipped
// to undo the step made after the last fill: a list filled at 1 leaves 2, this returns it to 1,
// and the reopened list gets the same backdrop as before.
void VisitTabBase::_OnDisable() {
  RemoveCosts();
  if (!IsWard()) initCount = initCount % 2 == 1 ? 2 : 1;
  VTRefThriftComponentView::_OnDisable();
}

void VisitTabBase::_OnDestroy() {
  RemoveCosts();
  // The tab made these labels in LabelCostCells and holds them, so it destroys them itself.
  for (const Ref<engine::SceneObject>& label : costLabel) {
    if (label) label->Scene().Destroy(label);
  }
  costLabel.clear();
  if (app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnAllRegister(ListEvent());
  VTRefThriftComponentView::_OnDestroy();
}

// Reached by the screen's message whenever this tab is shown or the city changes under it. The id
// is kept because OnVisit sends it with each request.
void VisitTabBase::ComponentLoadFinish(const engine::Value& argument) {
  DungeonId = IntOf(argument);
  app::GameEventManager::Instance()->Dispatch(QueryEvent(), app::MakeInput(DungeonId),
                                              Bind(this, &VisitTabBase::OnQueryAnswer));
}

// The store answers later, on the list event; a store that answers at once is taken as well.
void VisitTabBase::OnQueryAnswer(const Ptr<app::OutEventParam>& result) {
  if (!result) return;
  if (Record record = result->GetParam<Record>(0)) SetVTThriftData(record);
}

Ptr<app::OutEventParam> VisitTabBase::OnList(const Ptr<app::InputEventParam>& param) {
  // A hidden tab drops the record: it loads again when it is next shown.
  if (!param || !Object().ActiveInHierarchy()) return nullptr;
  if (Record record = param->GetParam<Record>(0)) SetVTThriftData(record);
  return nullptr;
}

// Nothing is sent here: OnVisit reads the switch at the moment of the press, and the buttons are
// relabelled to tell the player what a press will do.
void VisitTabBase::OnTogglePress() {
  ToggleState() = !ToggleState();
  if (Ref<core::IVTRefData> table = RefData()) Base::SetVisible(*table, ToggleMark, ToggleState());
  LabelButtons();
}

// Looked up on each call and null when the tab does not sit under such a screen, which is why
// callers test it.
Ref<GeneralInteractiveView> VisitTabBase::Screen() const {
  return Object().GetComponentInParent<GeneralInteractiveView>();
}

// A record of any other response type leaves the tab as it is.
void VisitTabBase::_OnInit() {
  const Record& record = VTThriftData();
  if (!record) return;
  switch (record->RespType()) {
    case FullList: return FillFullList(record);
    case OneEntry: return FillEntry(record);
    default: return;
  }
}

// The entry must be in place before Fill, which draws from it. The callback is set again each
// time, since the list hands over new and reused rows alike.
void VisitTabBase::UpdateData(VisitItem& row, const Entry& entry) {
  row.OnClickVisit = Bind(this, &VisitTabBase::OnVisit);
  if (!IsWard()) row.SetBackImage(initCount % 2);
  row.SetVTQ_GeneralVisitResponse(entry);
  row.Fill(false);
}

void VisitTabBase::FillFullList(const Record& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Gains may still be playing on rows that are about to show other generals, so they are stopped
  // before the rows change hands.
  if (!IsWard()) ResetAnimations();
  if (record->__isset.visitList) {
    // A list that is marked as set but null becomes an empty one, so the old rows are cleared and
    // Count can be asked for.
    List<Entry> list = record->VisitList() ? record->VisitList() : List<Entry>::Make();
    Ext::UpdateListRef<VisitItem, Entry>(
        *table, RowTable, RowTemplate, _items, list,
        [this](VisitItem& row, const Entry& entry) { UpdateData(row, entry); }, nullptr, nullptr,
        false, [](VisitItem& row, bool) { row.ResetGuid(); });
    if (!IsWard()) {
      // Stepped after the rows are filled, so that all rows of one list see the same parity and
      // the next list gets the other.
      ++initCount;
      Ext::Reposition(*table, RowTable);
      if (engine::Transform* rows = table->GetEngineElementTransform(RowTable)) {
        // A new list starts from its beginning, wherever the player had scrolled in the old one.
        if (auto view = rows->Object().GetComponentInParent<ui::UIScrollView>())
          view->ResetPosition();
      }
    }
    Ext::SetText(*table, CountLabel, std::to_string(list.Count()));
    if (record->__isset.tips) {
      // The record brings the pattern and the dictionary brings the words that fill it.
      const std::string format = record->Tips().Str();
      const std::string words = app::ConstDict::Instance()->Get(TipsText());
      const FormatArg tip[] = {words};
      Ext::SetText(*table, TipsLabel, FormatArgs(format, tip));
    }
  }
  if (IsWard()) LabelButtons();
  ShowCosts(record);
  if (!IsWard()) LabelButtons();
  // The ward tab uses this step to pad its list and to move on from an empty one.
  AfterFullList(record);
}

// Shows the price twice: as counters on the screen's background and as cells in the tab's own
// strip. The strip is loaded on first use and only rebuilt after that.
void VisitTabBase::ShowCosts(const Record& record) {
  if (!record->__isset.conditionList || !record->ConditionList()) return;
  // A handle of its own keeps the conditions at hand for the load callback, which may run after
  // another record has replaced this one.
  const List<Ptr<messages::VTQ_ResourceResponse>> conditions = record->ConditionList();
  if (Ref<GeneralInteractiveView> screen = Screen()) {
    for (const auto& resource : conditions) screen->AddCost(resource);
  }
  if (rCtrl) return rCtrl->Build(conditions, &kHiddenCostParts);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CostMount) : nullptr;
  if (!mount) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount), loadingCosts,
      [self = Ref<VisitTabBase>(this), conditions](const Ref<ui::ResourcePrefabControl>& cells) {
        // The load can end after the tab has gone, or fail, so both are tested before use.
        if (!self || !cells) return;
        self->rCtrl = cells;
        cells->StyleItemScale(kCostCellScale);
        // Attached before Build, so that the callback is in place for the very first cells.
        cells->AttachCallBack(Bind(&*self, &VisitTabBase::LabelCostCells));
        cells->Build(conditions, &kHiddenCostParts);
      });
}

void VisitTabBase::LabelCostCells(const std::vector<Ref<ui::ItemCellView>>& cells) {
  for (const Ref<ui::ItemCellView>& cell : cells) {
    Ref<core::IVTRefData> table = cell ? cell->RefData() : nullptr;
    if (!table || !table->Exist(CellCount)) continue;
    Ref<engine::SceneObject> label = Base::Instantiate(*table, &cell->cachedTransform(), CellCount);
    if (!label) continue;
    // The copy comes from a part the strip hides and may start hidden as well, so it is switched
    // on outright.
    label->SetActive(true);
    if (Ref<ui::UILabel> text = label->GetComponent<ui::UILabel>()) {
      // With the pivot on the left and free resizing, the label's left edge stays put and longer
      // prices grow to the right.
      text->SetPivot(ui::Pivot::Left);
      text->SetAlignment(ui::UILabel::Alignment::Left);
      text->SetOverflowMethod(ui::UILabel::Overflow::ResizeFreely);
      text->SetFontSize(kCostLabelFont);
      text->SetColor(kCostLabelColour);
      text->SetEffectStyle(ui::UILabel::Effect::None);
      text->SetMarkupOnInk(false);
      text->SetFontStyle(engine::FontStyle::Bold);
      auto resource = cell->GetResponse<messages::VTQ_ResourceResponse>();
      // A cell without a resource reads "X0". A price of 99999 is still written out in full, and
      // one of 100000 is shortened.
      text->SetText("X" + app::Utils::GetValString(resource ? resource->Num() : 0, kShortenAbove));
    }
    // The label stands left of the cell's middle, on a whole pixel.
    const int halfWidth = Ext::GetWidth(*table, CellSprite) / 2;
    // Halving in whole numbers keeps x whole: a sprite 90 or 91 wide gives 45 - 10 = 35.
    label->GetTransform().SetLocalPosition(
        {static_cast<double>(halfWidth - kCostLabelInset), kCostLabelDrop, 0});
    // Kept so that _OnDestroy can find it.
    costLabel.push_back(label);
  }
}

// Runs after a press of the switch and after each full list, since newly made rows do not yet
// carry the right number.
void VisitTabBase::LabelButtons() {
  const int32_t times = ToggleState() ? kTenVisits : 1;
  for (const Ref<VisitItem>& row : _items) {
    Ref<core::IVTRefData> table = row ? row->RefData() : nullptr;
    if (table) SetFormat(*table, ButtonLabelElement(), ButtonTextId(), times);
  }
}

// Rows are matched by general id, while the gain counts and routines are keyed by his icon. An
// update for a general who is not in the list changes nothing.
void VisitTabBase::FillEntry(const Record& record) {
  const Entry& update = record->VisitResponse();
  if (!record->__isset.visitResponse || !update) return;
  for (const Ref<VisitItem>& row : _items) {
    if (!row || !row->VTQ_GeneralVisitResponse() ||
        row->VTQ_GeneralVisitResponse()->General_id() != update->General_id())
      continue;
    // The store merged the update into the row's own entry, so the visits made are what the
    // row showed less what the entry now holds.
    const int32_t made = row->currentVisitNum - update->Num();
    // A row that showed 10 visits left and now has 7 made 3. A count that stayed or rose plays no
    // gain and leaves the row undrawn.
    if (made < 1) return;
    // Added to what is still waiting, so visits made while gains are playing are not lost.
    playCountDict[update->Icon()] += made;
    PlayGain(row, update->Icon());
    // Comes after the subtraction, because it overwrites the count the row remembered.
    row->Fill(true);
    return;
  }
}

void VisitTabBase::OnVisit(Ref<VisitItem> row, int32_t number) {
  const Record& record = VTThriftData();
  if (!row || !row->VTQ_GeneralVisitResponse()) return;
  if (record && record->ConditionList()) {
    // When something is short, the callback opens the view that tells where to find it, and no
    // request goes out.
    const bool owned = ui::ItemCellView::CheckSelfResources(
        record->ConditionList(),
        [](const std::string&, const Ptr<messages::VTQ_ResourceResponse>& missing) {
          if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>())
            finder->OpenFindView(missing, 0);
        });
    if (!owned) return;
  }
  // The switch overrides the number from the row: with it on, a press that asked for 1 sends
  // kTenVisits.
  net::RequestFactory::Send_Visit_Request(kVisitRequest, DungeonId,
                                          ToggleState() ? kTenVisits : number,
                                          row->VTQ_GeneralVisitResponse()->General_id(), true);
}

// Gain animations. -------------------------------------------------------------------------------

void VisitTabBase::ResetAnimations() {
  for (const Ref<ui::nTweenGroup>& group : allAnimations) {
    if (!group) continue;
    group->Clear();
    engine::Transform& root = group->GetTransform();
    if (root.ChildCount() > 0) {
      engine::Transform& first = root.GetChild(0);
      if (auto widget = first.Object().GetComponent<ui::UIWidget>()) widget->SetAlpha(0);
      first.SetLocalPosition({0, 0, 0});
    }
  }
}

// One routine runs per icon, so gains of different generals can play side by side while those of
// one general follow each other.
void VisitTabBase::PlayGain(Ref<VisitItem> row, int32_t icon) {
  auto running = gainRoutines.find(icon);
  // A routine already playing this general's gains picks the new count up.
  if (running != gainRoutines.end() && running->second.IsRunning()) return;
  gainRoutines[icon] = StartRoutine(GainRoutine(std::move(row), icon));
}

// Starts one gain every kGainSeconds until the icon's count is used up: 3 visits start three, and
// 2 more made meanwhile stretch the run to five. The row is taken by value because the routine
// outlives the call that started it, and a reference could dangle after the first wait.
engine::Routine VisitTabBase::GainRoutine(Ref<VisitItem> row, int32_t icon) {
  while (true) {
    if (playCountDict[icon] < 1 || !row) {
      gainRoutines.erase(icon);
      co_return;
    }
    Ref<engine::Transform> mount = row->AnimationMount();
    if (mount) {
      // A new group is loaded only when none is idle, so the pool grows to the number that play at
      // once.
      if (animations.empty()) {
        app::LoadUnder<ui::nTweenGroup>(kGainAnimation, *mount,
                                        Bind(this, [this, row, icon](Ref<ui::nTweenGroup> group) {
                                          OnGainLoaded(row, icon, std::move(group));
                                        }));
      } else {
        Ref<ui::nTweenGroup> group = animations.front();
        // Taken out of the pool while it plays, so no other routine can grab it; its finish
        // handler puts it back.
        animations.erase(animations.begin());
        if (group) {
          // An idle group may still hang under another row. Passing false keeps its local
          // placement instead of its place in the world.
          group->GetTransform().SetParent(&*mount, false);
          PlaceGain(*row, icon, *group);
          group->ResetToBegin();
          group->OnStart(false, 1);
        }
      }
    }
    // Counted off even when there was no mount or the load brings nothing, which guarantees that
    // the loop ends.
    --playCountDict[icon];
    co_await engine::WaitSeconds(kGainSeconds);
  }
}

// The load may finish after the row has gone; the group is then not started.
void VisitTabBase::OnGainLoaded(Ref<VisitItem> row, int32_t icon, Ref<ui::nTweenGroup> group) {
  if (!group || !row) return;
  PlaceGain(*row, icon, *group);
  if (!IsWard()) allAnimations.push_back(group);
  // Set once for the life of the group: the branch that reuses an idle group relies on this same
  // handler to return it to the pool.
  group->SetFinish(Bind(this, [this, group] { animations.push_back(group); }));
  group->OnStart(false, 1);
}

// On the visit tab the gain moves to a fixed x and keeps its height; on the ward tab it stays
// where the prefab put it.
void VisitTabBase::PlaceGain(VisitItem& row, int32_t icon, ui::nTweenGroup& group) {
  engine::Transform& transform = group.GetTransform();
  if (!IsWard()) {
    const glm::dvec3 at = transform.LocalPosition();
    transform.SetLocalPosition({kGainX, at.y, 0});
  }
  (void)icon;
  // Loaded on every play, because a pooled group still wears the portrait of the general it last
  // played for.
  if (Ref<ui::UISprite> sprite = group.Object().GetComponentInChildren<ui::UISprite>(true))
    app::VTGeneralIconLoader::Load(sprite, row.PortraitIcon(), false, false);
}

// Undoes the counters ShowCosts added, working from the record still held. With no record or no
// screen there is nothing to undo.
void VisitTabBase::RemoveCosts() {
  const Record& record = VTThriftData();
  Ref<GeneralInteractiveView> screen = Screen();
  if (!record || !screen || !record->ConditionList()) return;
  for (const auto& resource : record->ConditionList()) screen->RemoveCost(resource);
}

// The two tabs. ----------------------------------------------------------------------------------

int VisitTabView::QueryEvent() const {
  return app::GameEventConst::VISIT_DATA;
}
int VisitTabView::ListEvent() const {
  return VisitManager::kVisitListEvent;
}

void VisitTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VisitTabView>([](engine::ComponentDescriber<VisitTabView>& d) {
    // This string must equal GeneralInteractiveView::kTabMessage; otherwise the screen's message
    // finds no method and the tab never learns its city.
    d.Method("ComponentLoadFinish", &VisitTabView::ComponentLoadFinish);
    d.Method("OnTogglePress", &VisitTabView::OnTogglePress);
  });
}

int WardTabView::QueryEvent() const {
  return app::GameEventConst::WARD_DATA;
}
int WardTabView::ListEvent() const {
  return VisitManager::kWardListEvent;
}

// Besides its list, this tab listens for the closing of the recruiting tip, which clears the
// button ids on its rows.
void WardTabView::_OnAwake() {
  VisitTabBase::_OnAwake();
  app::GameEventManager::Instance()->Register(resources::RecruitGeneralTip::kClosedEvent,
                                              Bind(this, &WardTabView::OnResetGuid));
}

void WardTabView::_OnDestroy() {
  if (app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnAllRegister(resources::RecruitGeneralTip::kClosedEvent);
  VisitTabBase::_OnDestroy();
}

Ptr<app::OutEventParam> WardTabView::OnResetGuid(const Ptr<app::InputEventParam>&) {
  for (const Ref<VisitItem>& row : _items) {
    if (row) row->ResetGuid();
  }
  return nullptr;
}

void WardTabView::AfterFullList(const Record& record) {
  const int count = record->VisitList() ? record->VisitList().Count() : 0;
  // A list shorter than MAX_IRON_NUM is padded up to it, and a list of that length or longer gets
  // no placeholders, never a negative count.
  MakePlaceholders(count < MAX_IRON_NUM ? MAX_IRON_NUM - count : 0);
  // The first empty list of the ward tab leads the player on to the next tab, once.
  if (record->__isset.visitList && count == 0 && IsInit) {
    // Cleared before the wait begins, so another empty list arriving meanwhile does not start a
    // second switch.
    IsInit = false;
    // The tab or its screen may be gone when the wait is over, so both are looked at again then.
    switchRoutine = StartCoroutineWaitForSeconds(kSwitchSeconds, [self = Ref<WardTabView>(this)] {
      if (!self) return;
      if (Ref<GeneralInteractiveView> screen = self->Screen()) screen->ClickButton(kNextTabGuide);
    });
  }
}

// Old placeholders go first, so repeated lists do not pile them up. They are gone even if there is
// no element table to build new ones from.
void WardTabView::MakePlaceholders(int count) {
  for (const Ref<engine::SceneObject>& cell : placeholders) {
    if (cell) cell->Scene().Destroy(cell);
  }
  placeholders.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int i = 0; i < count; ++i) {
    Ref<engine::SceneObject> cell =
        Base::Instantiate(*table, table->GetEngineElementTransform(RowTable), PlaceholderTemplate);
    if (!cell) return;
    // The copy is switched on explicitly, since a template may itself be kept hidden.
    cell->SetActive(true);
    placeholders.push_back(cell);
    Ext::Reposition(*table, RowTable);
  }
}

// The methods live in the base class but are registered again here, because each tab type is
// described to the engine separately.
void WardTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WardTabView>([](engine::ComponentDescriber<WardTabView>& d) {
    d.Method("ComponentLoadFinish", &WardTabView::ComponentLoadFinish);
    d.Method("OnTogglePress", &WardTabView::OnTogglePress);
  });
}

}  // namespace vt::recruitment
