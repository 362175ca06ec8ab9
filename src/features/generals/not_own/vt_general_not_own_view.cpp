/*
 * Shows a general through tabs, each with a panel that is filled when its tab is opened. _OnAwake
 * hides the panels, and _OnInit loads the card, decides which tabs appear and opens the skill tab.
 * Clicks and selections made in code both go through _OnFunction, which shows one panel and hands
 * the current record to its page or builds its rows. The rows come from the record's text by way
 * of ParseDescLines, with _descDatas as a buffer the tabs share.
 */
#include "features/generals/not_own/vt_general_not_own_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "features/generals/not_own/vt_general_find_page_comp.h"
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"
#include "features/generals/pages/skill/vt_general_skill_page_comp.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Mode = ui::VTGeneralAbstractItem::Mode;

// The card's progress counts in thousandths while the slider takes a fraction: 250 becomes 0.25.
constexpr float kThousandths = 1000.0f;

int32_t WholeNumber(const std::string& text) {
  // Text that is not a number, the empty string included, counts as 0.
  return TryParseInt32(text).value_or(0);
}

// The first `T` among the parts under `row`, in their order, leaving out the row's own.
template <class T>
Ref<T> FirstPart(const engine::SceneObject& row) {
  const engine::Transform& parts = row.GetTransform();
  // Starts from the children, so a component on the row itself is passed over; one child's whole
  // branch is searched before the next child.
  for (int i = 0; i < parts.ChildCount(); ++i) {
    if (Ref<T> found = parts.GetChild(i).Object().GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

}  // namespace

void VTGeneralNotOwnView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Panels start hidden, and ShowPanel later shows the one that belongs to the chosen tab.
  for (int panel = FirstPanel; panel <= LastPanel; ++panel) {
    BaseExt::SetVisible(*table, panel, false);
  }
  if (table->Exist(FindTab)) {
    if (Ref<ui::UIToggle> toggle = table->GetEngineElement<ui::UIToggle>(FindTab)) {
      toggle->PassOnStart();
    }
  }
  // The awakening and medal tabs stay hidden until _OnInit knows the general's potential.
  for (int hidden : {int{FirstLayout}, int{SecondLayout}, int{AwakenTab}, int{MedalTab}}) {
    BaseExt::SetVisible(*table, hidden, false);
  }
}

void VTGeneralNotOwnView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  if (!table) return;
  // The card is requested even when there is no record yet; OnCardLoaded reads the record when the
  // card arrives.
  if (engine::Transform* mount = table->GetEngineElementTransform(CardMount)) {
    app::LoadUnder<ui::VTGeneralHalfImageItem>(kBigCard, *mount,
                                               Bind(this, &VTGeneralNotOwnView::OnCardLoaded));
  }
  if (!general) return;
  BaseExt::SetVisible(*table, FirstLayout, false);
  BaseExt::SetVisible(*table, SecondLayout, true);
  auto store = state::GeneralMgr::Instance();
  // A general the store does not hold has no potential to read and counts as 0.
  const int32_t potential =
      store->IsGeneral(general->General_id())
          ? store->GetAttributeI32(general->General_id(),
                                   static_cast<int32_t>(messages::GeneralAttribute::potential))
          : 0;
  // Both limits are exclusive: a potential equal to the limit keeps its tab hidden.
  BaseExt::SetVisible(*table, MedalTab, potential > kMedalPotential);
  BaseExt::SetVisible(*table, AwakenTab, potential > kAwakenPotential);
  // Laid out after the tabs' visibility is settled, so that the arrangement matches the tabs that
  // are shown.
  Ext::Reposition(*table, Frame, false, false, false);
  // Opens the first tab by the same path as a click, which also fills its page.
  if (BaseExt::GetVisible(*table, SecondLayout, true)) OnSelectToggle(SkillTab);
}

void VTGeneralNotOwnView::OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card) {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  // The load ends later, so the card and the table are both tested again here.
  if (!card || !table) return;
  card->SetMode(Mode::BigCardNotOwn);
  card->SetGeneral(general, false);
  Ext::SetSliderValue(*table, ShardBar,
                      static_cast<float>(card->GeneralSoulProgress()) / kThousandths);
  // The bar above needs only the card, but the count needs the record's item; without it the label
  // is left untouched.
  const Ptr<messages::VTQ_ResourceResponse> shards = general ? general->ItemResource() : nullptr;
  if (!shards) return;
  // A record without the item's detail names the shards by its resource id.
  const int32_t item =
      shards->ItemDetail() ? shards->ItemDetail()->ItemId() : shards->Resource_id();
  // The label sets the number in the bag against the number the record asks for, such as 12 held
  // of 30.
  const int32_t have = state::PlayerBagMgr::Instance()->GetItemNumByK2(item);
  Ext::SetTextFormat(*table, ShardLabel, app::ConstDict::Instance()->Get(kHaveNeedText), have,
                     shards->Num());
}

// Selects a toggle from code and runs its function. The result tells whether the toggle was there,
// and the find tab relies on that to fall back to the places alone.
bool VTGeneralNotOwnView::OnSelectToggle(int toggleId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(toggleId)) return false;
  Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(toggleId);
  if (!button) return false;
  Ext::SetToggleValue(*table, toggleId, true, false);
  // Runs the key held by the button, which need not equal the toggle's id. This calls back into
  // _OnFunction, so a toggle must not lead back to the key that selected it.
  _OnFunction(button->key);
  return true;
}

void VTGeneralNotOwnView::ShowPanel(int showId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Panels have consecutive ids from FirstPanel to LastPanel; an id outside that range would hide
  // them all.
  for (int panel = FirstPanel; panel <= LastPanel; ++panel) {
    BaseExt::SetVisible(*table, panel, panel == showId);
  }
}

void VTGeneralNotOwnView::ShowFindPage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // This page and the fetter page share one panel, so showing either one hides the other.
  BaseExt::SetVisible(*table, FetterPage, false);
  BaseExt::SetVisible(*table, FindPage, true);
  if (!table->Exist(FindPage)) return;
  if (Ref<VTGeneralFindPageComp> page = table->GetEngineElement<VTGeneralFindPageComp>(FindPage)) {
    // Coming back to this page is cheap: the page sends no new request while the item id stays the
    // same.
    page->SetGeneral(VTThriftData());
  }
}

void VTGeneralNotOwnView::ShowFetterPage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, FetterPage, true);
  BaseExt::SetVisible(*table, FindPage, false);
  if (!table->Exist(FetterPage)) return;
  if (Ref<VTGeneralFetterPageComp> page =
          table->GetEngineElement<VTGeneralFetterPageComp>(FetterPage)) {
    // The record is handed over on every visit, so the page gets the one the view holds now.
    page->SetGeneral(VTThriftData());
  }
}

void VTGeneralNotOwnView::ShowFirstLayoutPage(int shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The first layout has three pages of its own, separate from the panels that ShowPanel switches.
  for (int page : {int{SkillPage}, int{FetterPageFirst}, int{FindPageFirst}}) {
    BaseExt::SetVisible(*table, page, page == shown);
  }
  // The element must exist before it is asked for its component; the last branch below takes any
  // id other than the first two for the find page.
  if (!table->Exist(shown)) return;
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  if (shown == SkillPage) {
    if (auto page = table->GetEngineElement<VTGeneralSkillPageComp>(shown))
      page->SetGeneral(general);
  } else if (shown == FetterPageFirst) {
    if (auto page = table->GetEngineElement<VTGeneralFetterPageComp>(shown)) {
      page->SetGeneral(general);
    }
  } else if (auto page = table->GetEngineElement<VTGeneralFindPageComp>(shown)) {
    page->SetGeneral(general);
  }
}

void VTGeneralNotOwnView::ShowSkillTab() {
  // Panels are numbered from FirstPanel in the order find, skill, soul, official, awakening,
  // medal; the offsets used here and in _OnFunction must keep to it.
  ShowPanel(FirstPanel + 1);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SkillPageSecond)) return;
  if (auto page = table->GetEngineElement<VTGeneralSkillPageComp>(SkillPageSecond)) {
    // The tab shows what the skills do; raising them waits until the general is owned.
    page->ShowItemButton(false);
    page->SetGeneral(VTThriftData());
  }
}

void VTGeneralNotOwnView::_OnFunction(int keyEvent) {
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  // Some cases are element ids of tabs and double as their keys. An unknown key does nothing.
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case SkillKey: return ShowFirstLayoutPage(SkillPage);
    case FetterFirstKey: return ShowFirstLayoutPage(FetterPageFirst);
    case FindFirstKey: return ShowFirstLayoutPage(FindPageFirst);
    case SkillTab: return ShowSkillTab();
    case FetterKey: return ShowFetterPage();
    case FindTab:
      // The panel is shown first; then the inner toggle is selected, whose key comes back through
      // this method to pick the page.
      ShowPanel(FirstPanel);
      // Without the fetters' toggle the panel holds the places alone.
      if (!OnSelectToggle(FindKey)) ShowFindPage();
      return;
    case FindKey: return ShowFindPage();
    case SoulTab:
      ShowPanel(FirstPanel + 2);
      // Soul lines have four parts, the second being a type; official and medal lines have three
      // and carry none.
      if (general) FillRows(SoulList, _soulRows, general->GeneralSoulText().Str(), 4, true);
      return;
    case OfficialTab:
      ShowPanel(FirstPanel + 3);
      if (general) {
        FillRows(OfficialList, _officialRows, general->GeneralOfficialText().Str(), 3, false);
      }
      return;
    // Awakening rows are cloned by hand and not through FillRows, as their icon is a sprite's name
    // and not a number.
    case AwakenTab: ShowPanel(FirstPanel + 4); return FillAwaken();
    case MedalTab:
      ShowPanel(FirstPanel + 5);
      if (general) FillRows(MedalList, _medalRows, general->GeneralmedalText().Str(), 3, false);
      return;
    default: break;
  }
}

void VTGeneralNotOwnView::FillRows(int list, std::vector<Ref<GeneralNotOwnDescItem>>& rows,
                                   const std::string& text, size_t parts, bool soul) {
  // Each page is filled on its first visit.
  if (!rows.empty()) return;
  // Overwritten by whichever tab is filled next. That does no harm to earlier rows, as FillData
  // copies the strings into the row.
  _descDatas = ParseDescLines(text, parts);
  const std::string soulType = app::ConstDict::Instance()->Get(kSoulTypeText);
  auto lines = List<DescData>::Make();
  for (const DescData& d : _descDatas) lines.Add(d);
  Ext::UpdateListRef<GeneralNotOwnDescItem, DescData>(
      *this, list, RowTemplate, rows, lines,
      [soul, soulType](GeneralNotOwnDescItem& row, const DescData& d) {
        // Only type 1 on the soul page gets the label: "1" shows soulType, while "2" or an empty
        // type shows nothing.
        const std::string type = soul && WholeNumber(d.TypeText) == 1 ? soulType : std::string();
        row.FillData(WholeNumber(d.IconId), type, d.NameText, d.DescText);
      },
      nullptr, nullptr, true);
}

void VTGeneralNotOwnView::FillAwaken() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  engine::Transform* rows = table ? table->GetEngineElementTransform(AwakenRows) : nullptr;
  // Existing children mean the rows were built on an earlier visit; without this test each visit
  // would add another set.
  if (!rows || !general || rows->ChildCount() > 0) return;
  _descDatas = ParseDescLines(general->GeneralAwakenText().Str(), 2);
  Ref<engine::SceneObject> model = table->GetEngineElementSceneObject(AwakenTemplate);
  // Nothing is cloned without lines or without the template.
  if (_descDatas.empty() || !model) return;
  for (size_t i = 0; i < _descDatas.size(); ++i) {
    Ref<engine::SceneObject> row = rows->Object().Scene().Clone(*model, rows);
    // A clone takes over the template's active state, so the row is switched on even if the
    // template is kept hidden.
    row->SetActive(true);
    // The row's own sprite is the ground it stands on; its icon and text are its parts.
    if (Ref<ui::UISprite> sprite = FirstPart<ui::UISprite>(*row)) {
      // Here IconId is used as it stands, as a sprite name: "star#Text" sets the sprite "star" and
      // the label "Text".
      sprite->SetSpriteName(_descDatas[i].IconId);
    }
    if (Ref<ui::UILabel> label = FirstPart<ui::UILabel>(*row)) {
      label->SetTextProperty(_descDatas[i].DescText);
    }
  }
  // Done once after the loop, when the whole set of rows is in place.
  Ext::Reposition(*table, AwakenRows, false, true, false);
}

void VTGeneralNotOwnView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralNotOwnView>(ui::DescribeScreen<VTGeneralNotOwnView>);
}

}  // namespace vt::generals
