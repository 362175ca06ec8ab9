/*
 * Fills a panel from one server message and the general store, and closes it again. Init writes
 * the text rows and item cells from the message, while FillGenerals reads the generals from
 * GeneralMgr. The first filling makes the cards in the CreateMiniItems routine; once miniItems
 * holds a card, later fillings go through UpdateListRef, and both ways set each card up with
 * SetUpMiniItem. Since both work on miniItems, the routine is stopped before the list is filled
 * again. Closing runs from OnClose, through the animation if there is one, to OnClosed.
 */
#include "features/generals/consume/general_consume_panel.h"

#include <algorithm>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/consume/general_soul_mini_item.h"
#include "features/generals/consume/vtq_general_fragment_tip.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/item/resource.h"
#include "resources/guide/help_viewer.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

}  // namespace

void GeneralConsumeDescItem::Init(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, TextLabel, text);
}

void GeneralConsumeDescItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralConsumeDescItem>();
}

void GeneralConsumePanel::Init(const Ptr<messages::SoulFullView>& fullView) {
  Ref<core::IVTRefData> table = RefData();
  if (!fullView || !table) return;
  // The help text changes only when the message carries the field; otherwise the last one stays
  // for the help key.
  if (fullView->__isset.haveDesc) helpText = fullView->HaveDesc().Str();

  auto texts = List<std::string>::Make();
  // A message without lines still hands an empty list to the update below, so the rows follow the
  // newest message.
  if (const auto& lines = fullView->GeneralsSoulDesc()) {
    for (const auto& line : lines) texts.Add(line.Str());
  }
  VTRefDataExtension::UpdateListRef<GeneralConsumeDescItem, std::string>(
      *this, TextList, TextTemplate, items, texts,
      [](GeneralConsumeDescItem& row, const std::string& text) { row.Init(text); });
  if (table->Exist(TextList)) VTRefDataExtension::Reposition(*table, TextList);

  FillGenerals();

  auto cells =
      fullView->ItemList() ? fullView->ItemList() : List<Ptr<VTQ_ResourceResponse>>::Make();
  VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, ItemList, ItemTemplate, costs, cells,
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record) {
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> c) { ui::ViewUtils::ShowItemTip(c); }));
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        cell.SetData(record);
        // The name is written after SetData so that the record's own text is what the label ends
        // up with; a cell template without that label is left alone.
        if (Ref<core::IVTRefData> t = cell.RefData();
            t && record && t->Exist(ui::ItemCellView::NameLabel)) {
          VTRefDataExtension::SetText(*t, ui::ItemCellView::NameLabel, record->Resource().Str());
        }
      });
  if (table->Exist(ItemList)) VTRefDataExtension::Reposition(*table, ItemList);
}

void GeneralConsumePanel::FillGenerals() {
  // Null entries are dropped first because the sort below reads both sides without a check.
  std::vector<Ptr<VTQ_GeneralResponse>> generals;
  for (const auto& general : state::GeneralMgr::Instance()->GetGenerals()) {
    if (general) generals.push_back(general);
  }
  // Capacities 500, 900 and 700 come out as 900, 700, 500. The comparison must stay strict, as
  // std::sort requires, and generals of equal capacity come in no fixed order.
  std::sort(generals.begin(), generals.end(), [](const auto& a, const auto& b) {
    return a->General_fighting_capacity_long() > b->General_fighting_capacity_long();
  });
  sortList = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& general : generals) sortList.Add(general);

  if (!miniItems.empty()) {
    // The routine also appends to miniItems, so it must stop before the update works on that
    // vector. If 5 of 30 cards are made when a refill comes, the update gets all 30 generals at
    // once.
    StopRoutine(creating_);
    VTRefDataExtension::UpdateListRef<GeneralSoulMiniItem, Ptr<VTQ_GeneralResponse>>(
        *this, GeneralList, GeneralTemplate, miniItems, sortList,
        [this](GeneralSoulMiniItem& item, const Ptr<VTQ_GeneralResponse>& general) {
          SetUpMiniItem(item, general);
        });
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(GeneralList)) {
      VTRefDataExtension::Reposition(*table, GeneralList);
    }
    return;
  }
  // The first filling spreads the cards over frames, one a frame, so a long roster does not
  // stall the page that opens the panel.
  StopRoutine(creating_);
  creating_ = StartRoutine(CreateMiniItems(sortList));
}

// The list is taken by value so the routine keeps its own across the waits, even when FillGenerals
// puts a new one in sortList. The table is fetched anew for each card, because a frame has passed
// since the last.
engine::Routine GeneralConsumePanel::CreateMiniItems(List<Ptr<VTQ_GeneralResponse>> generals) {
  for (const Ptr<VTQ_GeneralResponse>& general : generals) {
    Ref<core::IVTRefData> table = RefData();
    if (!table) co_return;
    engine::Transform* list = table->GetEngineElementTransform(GeneralList);
    Ref<engine::SceneObject> model = table->GetEngineElementSceneObject(GeneralTemplate);
    if (!list || !model) co_return;
    Ref<engine::SceneObject> clone = list->Object().Scene().Clone(*model, list);
    Ref<GeneralSoulMiniItem> item = clone ? clone->GetComponent<GeneralSoulMiniItem>() : nullptr;
    if (item) {
      clone->SetActive(true);
      SetUpMiniItem(*item, general);
      miniItems.push_back(item);
      VTRefDataExtension::Reposition(*table, GeneralList);
    }
    co_await engine::NextFrame();
  }
}

// The skill prefab must be set before Init: Init fills the skills at once, and with no prefab it
// can add no skill entries.
void GeneralConsumePanel::SetUpMiniItem(GeneralSoulMiniItem& item,
                                        const Ptr<VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SkillTemplate)) {
    item.SkillPrefab(table->GetEngineElement<ui::SpiritSkillItem>(SkillTemplate));
  }
  item.OnClick = Bind(this, &GeneralConsumePanel::OnPick);
  item.Init(general);
}

void GeneralConsumePanel::OnPick(Ref<GeneralSoulMiniItem> item) {
  // The general is read before OnClose, since the item reaches him through its icon card. Without
  // a close animation OnClose recycles the cards right away, and the item would then answer null.
  // A tap before the icon arrives does nothing.
  Ptr<VTQ_GeneralResponse> general = item ? item->General() : nullptr;
  if (!general) return;
  OnClose();
  app::GameEventManager::Instance()->Dispatch(kPickGeneralEvent, app::MakeInput(general));
}

void GeneralConsumePanel::OnFunction(int code) {
  switch (code) {
    case HelpKey: return resources::HelpViewer::OpenView(helpText, false, "");
    case CloseKey: return OnClose();
    default: break;
  }
}

void GeneralConsumePanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || closing_) return;
  if (!table->Exist(CloseAnimation)) return OnClosed();
  // Set before the animation starts, so that OnClosed is sure to clear it afterwards. Until then
  // further calls of OnClose return early and do not start the animation again.
  closing_ = true;
  VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true,
                                     Bind(this, &GeneralConsumePanel::OnClosed));
}

// Gives back only the icon cards; the items stay in miniItems, so the next filling reuses them and
// each Init asks for a new icon.
void GeneralConsumePanel::OnClosed() {
  closing_ = false;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ClearedLabel)) VTRefDataExtension::SetText(*table, ClearedLabel, "");
  for (const Ref<GeneralSoulMiniItem>& item : miniItems) {
    if (item) item->Recycle();
  }
  Object().SetActive(false);
}

void GeneralConsumePanel::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
  }
}

void GeneralConsumePanel::_OnDisable() {
  // Cards not yet made stay unmade; the next filling binds the ones there are.
  StopRoutine(creating_);
}

// Registers the text row, the general card and the fragment tip too, so one call covers them.
void GeneralConsumePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralConsumePanel>();
  GeneralConsumeDescItem::Describe(registry);
  GeneralSoulMiniItem::Describe(registry);
  VTQGeneralFragmentTip::Describe(registry);
}

}  // namespace vt::generals
