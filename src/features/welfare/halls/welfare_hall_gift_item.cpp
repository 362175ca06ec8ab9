/*
 * Draws one gift into a template and answers its button. Binding a gift runs _OnInit, which drops
 * the old reward cells unless this is an update in place, then fills the elements that itemStyle
 * calls for. MakeCell records each cell it creates in _cacheList, and ClearCells destroys them
 * from there. A press goes to the owner's callback when the gift is claimable and otherwise
 * follows the goto command, if there is one.
 */
#include "features/welfare/halls/welfare_hall_gift_item.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Style = WelfareHallGiftItemStyle;

// A slot or grid that holds something already keeps it: a gift updated in place keeps its cells.
bool IsEmptyPlace(core::IVTRefData& table, int id) {
  // A place missing from the template counts as not empty, so callers skip it just as they skip a
  // filled one.
  engine::Transform* place = table.Exist(id) ? table.GetEngineElementTransform(id) : nullptr;
  return place && place->ChildCount() == 0;
}

}  // namespace

void WelfareHallGiftItem::SetSourceItem(const Ref<ui::ItemCellView>& cell) {
  Ref<core::IVTRefData> table = RefData();
  // Has to run before the gift is bound, because binding makes the cells from this template. On a
  // reused item the element exists already, so later calls change nothing.
  if (!table || !cell || table->Exist(CellTemplate)) return;
  table->SetElement(CellTemplate, Ref<engine::Component>(cell.Get()));
}

void WelfareHallGiftItem::Show() {
  Object().SetActive(true);
}

void WelfareHallGiftItem::Hide() {
  Object().SetActive(false);
}

void WelfareHallGiftItem::_OnInit() {
  // The flag serves one bind only. It is read and reset ahead of the early return, so a bind
  // without data still drops the old cells and the flag cannot carry over to the next gift.
  if (!IsUpdate) ClearCells();
  IsUpdate = false;
  const Ptr<messages::VTQ_TableGift>& gift = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!gift || !table) return;
  switch (itemStyle) {
    case Style::None: return;
    case Style::Title: ShowTitle(*gift); return ShowMarks(*gift, false);
    case Style::Award:
      ShowTitle(*gift);
      ShowMarks(*gift, false);
      return ShowAwardSlots(*gift);
    case Style::QR:
      ShowTitle(*gift);
      if (gift->__isset.gift_img_id) {
        VTRefDataExtension::SetTexture(*table, PictureOrGrid, gift->Gift_img_id());
      }
      return;
    case Style::DescAward:
      ShowTitle(*gift);
      ShowMarks(*gift, false);
      return ShowAwardGrid(*gift);
    case Style::GoDwon:
      if (gift->__isset.gift_img_id) {
        // In this style element 1 holds a picture and element 2 the reward grid, so ShowTitle is
        // not called: it would write the title text to element 1.
        VTRefDataExtension::SetTexture(*table, TitleLabel, gift->Gift_img_id());
      }
      ShowMarks(*gift, true);
      return ShowAwardGrid(*gift);
  }
}

void WelfareHallGiftItem::ShowTitle(const messages::VTQ_TableGift& gift) {
  Ref<core::IVTRefData> table = RefData();
  if (gift.__isset.gift_title && table->Exist(TitleLabel)) {
    VTRefDataExtension::SetText(*table, TitleLabel, gift.Gift_title().Str());
  }
  if (itemStyle != Style::Title) return;
  if (gift.__isset.gift_img_id && table->Exist(IconSprite)) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, gift.Gift_img_id());
  }
  if (gift.__isset.gift_attributeStr && table->Exist(AttributeSprite)) {
    VTRefDataExtension::SetSpriteName(*table, AttributeSprite, gift.Gift_attributeStr().Str());
  }
}

// In the usual styles states 0 and 1 show the button and state 2 shows the claimed mark. In the
// download style state 0 shows the claimed mark, state 1 the button and state 2 neither. An unset
// state leaves both marks as they are.
void WelfareHallGiftItem::ShowMarks(const messages::VTQ_TableGift& gift, bool downloadStyle) {
  if (!gift.__isset.gift_state) return;
  Ref<core::IVTRefData> table = RefData();
  const int8_t state = gift.Gift_state();
  // The download style marks a gift still to fetch; the others mark a claimed one.
  const bool claimed = downloadStyle ? state == NotYet : state == Claimed;
  const bool open = downloadStyle ? state == Claimable : state == NotYet || state == Claimable;
  if (table->Exist(ClaimedMark)) VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, claimed);
  if (table->Exist(ClaimMark)) VTRefDataBaseExtension::SetVisible(*table, ClaimMark, open);
  // A gift not yet reached leads to where it is earned: its button says so, not "Claim".
  const int word =
      !downloadStyle && state == NotYet && !gift.Goto_cmd().Empty() ? GoWord : ClaimWord;
  // The words come from the template's own table: state 0 with a goto command reads element 3000,
  // state 1 reads 3001. Without that element the button keeps its text.
  if (open && table->Exist(ClaimMark) && table->Exist(word)) {
    VTRefDataExtension::SetButtonText(*table, ClaimMark, table->GetElement<std::string>(word));
  }
}

void WelfareHallGiftItem::ShowAwardSlots(const messages::VTQ_TableGift& gift) {
  const List<Ptr<messages::VTQ_ResourceResponse>>& rewards = gift.Gift_awards();
  const int n = rewards ? rewards.Count() : 0;
  Ref<core::IVTRefData> table = RefData();
  // The slots of one reward would be 11 alone: such a gift shows no cell.
  if (n < 2 || !IsEmptyPlace(*table, AwardSlot(n, 0))) return;
  for (int k = 0; k < n; ++k) {
    const int slot = AwardSlot(n, k);
    if (!table->Exist(slot)) continue;
    MakeCell(table->GetEngineElementTransform(slot), rewards[k]);
  }
}

void WelfareHallGiftItem::ShowAwardGrid(const messages::VTQ_TableGift& gift) {
  const List<Ptr<messages::VTQ_ResourceResponse>>& rewards = gift.Gift_awards();
  Ref<core::IVTRefData> table = RefData();
  if (!rewards || !IsEmptyPlace(*table, PictureOrGrid)) return;
  engine::Transform* grid = table->GetEngineElementTransform(PictureOrGrid);
  for (const Ptr<messages::VTQ_ResourceResponse>& reward : rewards) MakeCell(grid, reward);
  // Laid out once, after the last cell has been added.
  VTRefDataExtension::Reposition(*table, PictureOrGrid);
}

Ref<ui::ItemCellView> WelfareHallGiftItem::MakeCell(
    engine::Transform* parent, const Ptr<messages::VTQ_ResourceResponse>& reward) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> prefab = table && table->Exist(CellTemplate)
                                        ? table->GetEngineElementSceneObject(CellTemplate)
                                        : nullptr;
  if (!parent || !prefab || !reward) return nullptr;
  Ref<ui::ItemCellView> cell =
      VTRefDataBaseExtension::Instantiate<ui::ItemCellView>(parent, prefab.Get());
  if (!cell) return nullptr;
  cell->Object().SetActive(true);
  cell->SetMode(ui::ItemCellView::Mode::Package);
  // A gift row of the list holds the slots alone, within its height, or the list counts the
  // cells' overhang as the row's and cuts the last row it shows.
  if (itemStyle == WelfareHallGiftItemStyle::Award ||
      itemStyle == WelfareHallGiftItemStyle::DescAward) {
    cell->SetKeepToSlot(true);
  }
  cell->SetResponse(PtrCast<protocol::TBase>(reward));
  cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  // A cell left out of this list would outlive the gift, and its filled slot would stop the next
  // gift's cells from being made.
  _cacheList.push_back(cell);
  return cell;
}

void WelfareHallGiftItem::ClearCells() {
  for (const Ref<ui::ItemCellView>& cell : _cacheList) {
    // The cells must be gone at once: the same _OnInit goes on to count the children of the slots,
    // and a cell still waiting to be destroyed would make its slot look filled.
    if (cell) Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell->Object()));
  }
  _cacheList.clear();
}

void WelfareHallGiftItem::_OnFunction(int keyEvent) {
  const Ptr<messages::VTQ_TableGift>& gift = VTThriftData();
  if (keyEvent != ClaimKey || !gift) return;
  // A claimable gift never follows its goto command, even with no callback set. The state is not
  // changed here; the marks change when the gift is bound again.
  if (gift->Gift_state() == Claimable) {
    if (OnClickGetAward) OnClickGetAward(Ref<WelfareHallGiftItem>(this));
    return;
  }
  if (gift->Goto_cmd().Empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>())
    screens->Goto(gift->Goto_cmd().Str(), nullptr);
}

void WelfareHallGiftItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WelfareHallGiftItem>([](engine::ComponentDescriber<WelfareHallGiftItem>& d) {
    d.Field("itemStyle", &WelfareHallGiftItem::itemStyle)
        .Method("Show", &WelfareHallGiftItem::Show)
        .Method("Hide", &WelfareHallGiftItem::Hide);
  });
}

}  // namespace vt::welfare
