/*
 * Drives two shop screens from the server's gift shop answers, where the answer's type decides
 * between building the goods anew and refreshing what already stands. A full answer clones cells
 * from templates found in the screen's ref table, and an update passes new data to the existing
 * cells. The cells act through callbacks into their view, which adds the shop id kept from the
 * last answer that carried one and sends the request. In the first shop, packs that are to go wait
 * in a list until an update has been handed to the shelves; the second runs one countdown instead.
 */
#include "features/bag/shops/gift_shop_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/shop/shop_input_panel.h"

namespace vt::bag {
namespace {

using messages::GiftInfo;
using messages::VTQ_GiftShopResponse;
using ui::VTRefDataExtension;

// Takes the whole scene object with it, not just the component; a null component is ignored.
void DestroyObject(core::VTRefBehaviour* component) {
  if (component)
    component->Object().Scene().Destroy(Ref<engine::SceneObject>(&component->Object()));
}

void SendGiftShop(int8_t reqType, int32_t shopId, int32_t giftId, int32_t num = 0) {
  net::RequestFactory::SendVTQ_GiftShopRequest(reqType, shopId, giftId, 0, 0, num);
}

// A dropped subscription keeps ticking; only disposing it ends the tick.
void StopTick(DisposablePtr& tick) {
  if (tick) tick->Dispose();
  // The null lets a later full answer start a new tick, as ContinuityBuyShopView::_OnInit starts
  // one only while this pointer is empty.
  tick = nullptr;
}

}  // namespace

// The gift shop
// ------------------------------------------------------------------------------------------

void GiftShopView::_OnInit() {
  const Ptr<VTQ_GiftShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  switch (shop->RespType()) {
    case FullAnswer:
      // A field the answer doesn't carry leaves what the screen already shows; the banner and the
      // shop id below follow the same rule.
      if (shop->__isset.name) VTRefDataExtension::SetText(*table, TitleLabel, shop->Name().Str());
      UpdateDataResource(shop->MyResource(), false);
      if (shop->__isset.image && table->Exist(Banner)) {
        VTRefDataExtension::SetTexture(*table, Banner, shop->Image());
      }
      if (shop->__isset.giftShopId) giftShopId = shop->GiftShopId();
      if (shop->__isset.giftInfoList && shop->GiftInfoList()) {
        // The view keeps its own list, because UpdateDataItems later takes packs out of it and
        // rebuilds the shelves from the rest.
        initList = shop->GiftInfoList().Items();
        InstanceShelfItem(initList);
      }
      return ShowSelfResources(shop->MyResourceList());
    case UpdateAnswer:
    case SecondUpdateAnswer:
      UpdateDataResource(shop->MyResource(), true);
      ShowSelfResources(shop->MyResourceList());
      if (shop->__isset.giftInfoList) UpdateDataItems(shop->GiftInfoList());
      return;
    default: break;
  }
}

// Each callback tests its Ref before it touches the view, so a cell that calls with an empty one
// does nothing.
GiftCellCalls GiftShopView::Calls() {
  GiftCellCalls calls;
  Ref<GiftShopView> self(this);
  calls.ServerRequestCallBack = [self](int8_t reqType, int32_t giftId) {
    if (self) self->ServerRequestCallBack(reqType, giftId);
  };
  calls.WaitDeleteCallBack = [self](Ref<GiftShopItem> cell) {
    if (self) self->WaitDeleteCallBack(std::move(cell));
  };
  calls.OnBatchBuy = [self](const Ptr<GiftInfo>& pack) {
    if (self) self->BatchBuyProcess(pack);
  };
  return calls;
}

// Leaves initList and waitDeleteList alone. InstanceShelfItem relies on this, since the packs it
// is given can be initList itself.
void GiftShopView::Clear() {
  for (auto& [index, shelf] : items) DestroyObject(shelf.Get());
  items.clear();
}

// Old shelves go first, even if the table, grid or template then turns out to be missing and
// nothing replaces them.
void GiftShopView::InstanceShelfItem(const std::vector<Ptr<GiftInfo>>& packs) {
  Clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  engine::Transform* grid = table->GetEngineElementTransform(ShelfGrid);
  Ref<engine::SceneObject> shelfSource = table->GetEngineElementSceneObject(ShelfTemplate);
  Ref<engine::SceneObject> cellSource = table->GetEngineElementSceneObject(CellTemplate);
  if (!grid || !shelfSource) return;
  const int count = static_cast<int>(packs.size());
  // Rounds up: 7 packs give (7 + 2) / 3 = 3 shelves holding 3, 3 and 1, and no packs give 2 / 3 =
  // 0 shelves.
  const int shelves = (count + SHELF_ITEM_CAPACITY - 1) / SHELF_ITEM_CAPACITY;
  for (int s = 0; s < shelves; ++s) {
    Ref<engine::SceneObject> clone = shelfSource->Scene().Clone(*shelfSource, grid);
    Ref<ShopShelfItem> shelf = clone ? clone->GetComponent<ShopShelfItem>() : nullptr;
    // A failed clone leaves a gap at its key in items; the later shelves still take their own
    // slices.
    if (!shelf) continue;
    clone->SetActive(true);
    // The cell template and the callbacks must be in place before Init hands over the packs.
    shelf->ChildSource(cellSource);
    shelf->calls = Calls();
    const auto first = packs.begin() + static_cast<std::ptrdiff_t>(s) * SHELF_ITEM_CAPACITY;
    // The cap keeps the last slice within the list: with 7 packs, shelf 2 covers 6 up to 7, not up
    // to 9.
    const auto last = packs.begin() + std::min(count, (s + 1) * SHELF_ITEM_CAPACITY);
    shelf->Init(std::vector<Ptr<GiftInfo>>(first, last));
    items[s] = shelf;
  }
  VTRefDataExtension::Reposition(*table, ShelfGrid);
}

// Each shelf gets the whole list rather than its own slice. Only then are the waiting cells dealt
// with, so cells queued while the shelves update are handled in the same call.
void GiftShopView::UpdateDataItems(const List<Ptr<GiftInfo>>& packs) {
  for (auto& [index, shelf] : items) {
    if (shelf) shelf->UpdateData(packs);
  }
  if (waitDeleteList.empty()) return;
  const size_t before = initList.size();
  for (const Ref<GiftShopItem>& cell : waitDeleteList) {
    if (!cell) continue;
    std::erase(initList, cell->Response());
  }
  // Emptied before the rebuild, so a cell queued while the new shelves are made waits for the next
  // update.
  waitDeleteList.clear();
  // Rebuilding moves the remaining packs up: 4 packs less one fit on a single shelf instead of
  // two. If no pack was taken out, the shelves stay as they are.
  if (initList.size() != before) InstanceShelfItem(initList);
}

// Flattens the shelves in ascending shelf number, the order in which the map iterates.
std::vector<Ref<GiftShopItem>> GiftShopView::Cells() const {
  std::vector<Ref<GiftShopItem>> cells;
  for (const auto& [index, shelf] : items) {
    if (!shelf) continue;
    for (const Ref<GiftShopItem>& cell : shelf->Items()) {
      if (cell) cells.push_back(cell);
    }
  }
  return cells;
}

void GiftShopView::UpdateDataResource(const Ptr<messages::VTQ_ResourceResponse>& record,
                                      bool isOverrideValue) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (table->Exist(CurrencyIcon)) {
    VTRefDataExtension::SetSpriteName(*table, CurrencyIcon, record->Icon());
  }
  VTRefDataExtension::SetText(*table, CurrencyNum, std::to_string(record->Num()));
  std::string name = record->Resource().Str();
  // If the configured text can't take the name, the plain name is shown.
  try {
    name = Format(app::ConstDict::Instance()->Get(kCurrencyText), name);
  } catch (const FormatError&) {
  }
  VTRefDataExtension::SetText(*table, CurrencyName, name);
  // Writes the record into the stored answer, so later readers of VTThriftData find the amount now
  // on screen.
  if (isOverrideValue && VTThriftData()) VTThriftData()->SetMyResource(record);
}

// Without a list the strip keeps its earlier content. The strip's settings are filled in before
// Show uses it.
void GiftShopView::ShowSelfResources(const List<Ptr<messages::VTQ_ResourceResponse>>& resources) {
  Ref<core::IVTRefData> table = RefData();
  if (!resources || !table) return;
  resourcesStrip.itemScale = kResourceScale;
  resourcesStrip.hiddenParts = nodeInvisible;
  resourcesStrip.cellTemplate = kResourceCellTemplate;
  // A tap on a resource tells where to get more of it.
  resourcesStrip.cellClick = Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> cell) {
    auto record = cell ? cell->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
    if (!record) return;
    if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
      finder->OpenFindView(record, 0);
    }
  });
  resourcesStrip.Show(*this, *table, ResourcesMount, resources);
}

void GiftShopView::ServerRequestCallBack(int8_t reqType, int32_t giftId) {
  SendGiftShop(reqType, giftShopId, giftId);
}

// Only queues the cell; its pack leaves initList in UpdateDataItems.
void GiftShopView::WaitDeleteCallBack(Ref<GiftShopItem> cell) {
  if (cell) waitDeleteList.push_back(std::move(cell));
}

void GiftShopView::SetUpQuantity(ui::ShopInputPanel& panel, int32_t maxBuyNum,
                                 std::function<void(int32_t)> buy) {
  // With maxBuyNum 5, plus accepts 5 and refuses 6, while a typed number must lie in 1 to 5. Minus
  // may go down to 0, but buying at 0 sends nothing.
  panel.AddCallBack = [maxBuyNum](int32_t n) { return n <= maxBuyNum; };
  panel.MinusCallBack = [](int32_t n) { return n >= 0; };
  panel.MaxCallBack = [maxBuyNum] { return maxBuyNum; };
  panel.InputCallBack = [maxBuyNum](int32_t n) { return n >= 1 && n <= maxBuyNum; };
  panel.BuyCallBack = [buy = std::move(buy)](int32_t n) {
    if (n > 0 && buy) buy(n);
  };
  panel.Init(maxBuyNum);
}

void GiftShopView::BatchBuyProcess(const Ptr<GiftInfo>& pack) {
  if (!pack) return;
  // The limit and the id are copied here because the panel arrives later through a callback.
  const int32_t maxBuyNum = pack->MaxBuyNum();
  const int32_t giftId = pack->Id();
  app::LoadUnder<ui::ShopInputPanel>(
      ui::ShopInputPanel::kComponentId, Object().GetTransform(),
      Bind(this, [this, maxBuyNum, giftId](Ref<ui::ShopInputPanel> panel) {
        if (!panel) return;
        // Read when the panel arrives and then fixed for it, so the purchase goes to that shop
        // even if a later answer changes giftShopId.
        const int32_t shopId = giftShopId;
        SetUpQuantity(*panel, maxBuyNum, [shopId, giftId](int32_t n) {
          SendGiftShop(GiftShopItem::BuyRequest, shopId, giftId, n);
        });
      }));
}

void GiftShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void GiftShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GiftShopView>(ui::DescribeScreen<GiftShopView>);
}

// The continuity-buy shop
// ------------------------------------------------------------------------------------------

void ContinuityBuyShopView::_OnInit() {
  const Ptr<VTQ_GiftShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  switch (shop->RespType()) {
    case FullAnswer:
    case SecondFullAnswer:
      VTRefDataExtension::SetText(*table, TitleLabel, shop->Name().Str());
      VTRefDataExtension::SetText(*table, DescLabel, shop->Desc().Str());
      if (shop->__isset.giftShopId) giftShopId = shop->GiftShopId();
      InstanceShelfItem(shop->GiftInfoList());
      // A tick that is still running carries on over a new full answer; only remainTime is
      // replaced, by InstanceShelfItem.
      if (!tick)
        tick = core::VTTickHelper::SecondUpdate(Bind(this, &ContinuityBuyShopView::TickTime), this);
      return;
    case UpdateAnswer:
    case SecondUpdate: {
      const List<Ptr<GiftInfo>> packs = shop->GiftInfoList();
      // An update concerns one pack: only the first entry is read, and the cell with the same id
      // is filled again in its place.
      if (!packs || packs.Empty() || !packs[0]) return;
      for (const Ref<GiftShopItem>& cell : items) {
        if (cell && cell->Response() && cell->Response()->Id() == packs[0]->Id()) {
          cell->Init(packs[0]);
        }
      }
      return;
    }
    default: break;
  }
}

void ContinuityBuyShopView::Clear() {
  for (const Ref<GiftShopItem>& cell : items) DestroyObject(cell.Get());
  items.clear();
}

void ContinuityBuyShopView::InstanceShelfItem(const List<Ptr<GiftInfo>>& packs) {
  Clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !packs) return;
  // One set of callbacks serves all the cells; only the server request is filled in here.
  GiftCellCalls calls;
  calls.ServerRequestCallBack = [self = Ref<ContinuityBuyShopView>(this)](int8_t reqType,
                                                                          int32_t giftId) {
    if (self) self->ServerRequestCallBack(reqType, giftId);
  };
  for (int i = 0; i < packs.Count() && i < kSlots; ++i) {
    // Index 6 is the seventh place and takes the other template. The slots are elements 101 to
    // 107, and packs beyond the seventh are not shown.
    const bool last = i == kSlots - 1;
    Ref<engine::SceneObject> source =
        table->GetEngineElementSceneObject(last ? LastCellTemplate : CellTemplate);
    engine::Transform* slot = table->GetEngineElementTransform(FirstSlot + i);
    // A skipped pack leaves its place empty and the others keep theirs, so an index in items need
    // not match a slot.
    if (!source || !slot || !packs[i]) continue;
    Ref<engine::SceneObject> clone = source->Scene().Clone(*source, slot);
    Ref<GiftShopItem> cell = clone ? clone->GetComponent<GiftShopItem>() : nullptr;
    if (!cell) continue;
    clone->SetActive(true);
    // Puts the cell on its slot's origin, whatever offset the template had.
    clone->GetTransform().SetLocalPosition(glm::dvec3(0));
    cell->calls = calls;
    cell->Init(packs[i]);
    items.push_back(cell);
    // The last shown pack with a time sets the shop's countdown: times of 500 and then 300 leave
    // 300. If none has one, the earlier value stays.
    if (packs[i]->__isset.downTime) remainTime = packs[i]->DownTime();
  }
}

void ContinuityBuyShopView::TickTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeResidue(remainTime, false));
  }
  // The label is written before the count drops: from 2 it shows 2, then 1, and stops on reaching
  // 0.
  if (--remainTime < 1) StopTick(tick);
}

void ContinuityBuyShopView::ServerRequestCallBack(int8_t reqType, int32_t giftId) {
  SendGiftShop(reqType, giftShopId, giftId);
}

void ContinuityBuyShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ContinuityBuyShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ContinuityBuyShopView>(ui::DescribeScreen<ContinuityBuyShopView>);
}

}  // namespace vt::bag
