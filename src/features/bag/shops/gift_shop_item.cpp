/*
 * Fills a gift cell from its pack record, keeps it current through partial updates and a
 * countdown, and turns presses into payments, requests or a batch purchase. A shelf clones the
 * cells, hands them their calls and picks one of two paths by its start index: Init followed by
 * merging UpdateData calls, or InitNew for both first fill and refresh. The cell's response is the
 * state they share, since drawing, ticking and pressing all read it. What leaves the cell goes
 * through the calls set by its holder, apart from payments and the confirmation dialog, which use
 * services directly.
 */
#include "features/bag/shops/gift_shop_item.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::GiftInfo;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The parts of the item cell a pack's rewards leave hidden.
const std::vector<int> kHiddenCellParts = {1, 4, 5, 6, 7, 8, 9, 11, 16, 30};
// A reward's count on its cell (drawn at kRewardScale): its right edge ends where the cell's own
// count ends, clear of the frame's corner stud (16 of the slot's 96), so no figure runs under it.
const glm::dvec3 kCountOffset{17.6, -22.8, 0};
// Modulus used by RaiseAbove to drop whole thousands from a widget's depth before a new base is
// added, so raising the same widget again does not pile one base on another.
constexpr int kCountDepth = 1000;
// A pack of n rewards lays them out in the places n01, n02 and so on.
constexpr int kRewardLayoutStep = 100;
// The values a pack's state can take. LookOf turns them into the first layout's button and mark,
// while OnFunction uses them to decide what a special pack's press does.
enum State : int8_t { Open = 1, SoldOut = 2, Claimable = 3, Hidden = 4, NewOnly = 5 };

// The button state counts only while buttonShown is true; ApplyState skips it otherwise.
struct StateLook {
  bool buttonShown;
  VTUITriggerState button;
  bool markShown;
};

// The state alone settles the look except for NewOnly, where the button works only while the pack
// is marked new. An unknown state falls through to a visible but disabled button without a mark.
StateLook LookOf(const GiftInfo& pack) {
  switch (pack.State()) {
    case Open: return {true, VTUITriggerState::Normal, false};
    case SoldOut: return {true, VTUITriggerState::ShowButDisable, true};
    case Claimable: return {false, VTUITriggerState::Hide, false};
    case Hidden: return {false, VTUITriggerState::Hide, true};
    case NewOnly:
      return {true, pack.IsNew() == 1 ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable,
              false};
    default: break;
  }
  return {true, VTUITriggerState::ShowButDisable, false};
}

// A dropped subscription keeps ticking; only disposing it ends the tick.
void StopTick(DisposablePtr& tick) {
  if (tick) tick->Dispose();
  tick = nullptr;
}

// Puts `top`'s widgets above every widget of `below`, which loaded after it.
void RaiseAbove(engine::SceneObject& top, const engine::SceneObject& below) {
  // Starting at 0 means that a cell without widgets still gives a valid base, and the raised
  // widgets then begin at depth 1.
  int highest = 0;
  for (const Ref<ui::UIWidget>& widget : below.GetComponentsInChildren<ui::UIWidget>(true)) {
    highest = std::max(highest, widget->depth());
  }
  for (const Ref<ui::UIWidget>& widget : top.GetComponentsInChildren<ui::UIWidget>(true)) {
    // The remainder keeps the order among the raised widgets themselves. With a highest depth of
    // 40, widgets at 2 and 3 move to 43 and 44.
    widget->SetDepth(highest + 1 + widget->depth() % kCountDepth);
  }
}

}  // namespace

// Tests whether the fields were sent, not their values, so a price of 0 that was sent still
// counts.
bool GiftShopItem::HasMoneyData(const GiftInfo& pack) {
  return pack.__isset.price && pack.__isset.goodsId;
}

// First fill of a first-layout cell. The response is stored before UpdateData runs, so that call
// sees the same record on both sides and has nothing to merge.
void GiftShopItem::Init(const Ptr<GiftInfo>& pack) {
  if (!pack) return;
  response = pack;
  if (!isInit && pack->ResourceList()) FillGiftData(pack->ResourceList());
  BindName(*pack);
  UpdateData(pack, false);
}

// Fills a second-layout cell and also serves as its refresh, so it replaces the whole response and
// expects a complete record. It starts no countdown.
void GiftShopItem::InitNew(const Ptr<GiftInfo>& pack) {
  Ref<core::IVTRefData> table = RefData();
  if (!pack || !table) return;
  response = pack;
  // Rewards are built once per cell; a refresh that filled them again would put a second set of
  // cells and counts on the same mounts.
  if (!isInit && pack->ResourceList()) FillGiftData(pack->ResourceList());
  BindName(*pack);
  const std::string tag = pack->PriceDesc().Str();
  const bool batch = pack->Batch_state() > 0;
  // The tag has two possible places, and the one not in use is hidden so that a refresh which
  // changes the batch state cannot leave both showing.
  VTRefDataBaseExtension::SetVisible(*table, TagWithoutBatch, !batch);
  VTRefDataBaseExtension::SetVisible(*table, TagWithBatch, batch);
  VTRefDataExtension::SetText(*table, batch ? TagWithBatch : TagWithoutBatch, tag);
  VTRefDataExtension::SetText(*table, SecondPriceLabel, pack->UsePriceDesc().Str());
  VTRefDataExtension::SetButtonState(
      *table, BuyButton,
      pack->State() == SoldOut ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  // Element 9 is this button in the second layout but the limit label in the first, which is why
  // this path does not go through UpdateData.
  VTRefDataExtension::SetButtonState(*table, BatchButton,
                                     pack->Batch_state() == kBatchDisabled
                                         ? VTUITriggerState::ShowButDisable
                                         : VTUITriggerState::Normal);
}

void GiftShopItem::BindName(const GiftInfo& pack) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, pack.Name().Str());
  const std::string colour = pack.QualityColor().Str();
  // Without a quality colour the label keeps the look it has. With one, the label's present colour
  // is read back and stays the first colour of the gradient.
  if (pack.__isset.qualityColor && !colour.empty()) {
    const glm::vec4 top = VTRefDataExtension::GetColor(*table, NameLabel);
    VTRefDataExtension::SetGradientColor(*table, NameLabel, top, app::Utils::ParseColor(colour));
  }
}

void GiftShopItem::FillGiftData(const List<Ptr<messages::VTQ_ResourceResponse>>& rewards) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !rewards) return;
  // Set before the loop, so the fill is not repeated even if some mounts or rewards turn out to be
  // missing.
  isInit = true;
  const int n = rewards.Count();
  Ref<engine::SceneObject> countSource = table->GetEngineElementSceneObject(CountTemplate);
  for (int i = 0; i < n; ++i) {
    // The mount depends on how many rewards there are: three rewards use elements 301, 302 and
    // 303, while a single one uses 101.
    const int mount = n * kRewardLayoutStep + i + 1;
    engine::Transform* parent = table->GetEngineElementTransform(mount);
    const Ptr<messages::VTQ_ResourceResponse> reward = rewards[i];
    // A gap skips only that reward; the others keep the places their index gives them.
    if (!parent || !reward) continue;
    Ref<engine::SceneObject> count =
        countSource ? countSource->Scene().Clone(*countSource, parent) : nullptr;
    if (count) {
      count->SetActive(true);
      count->GetTransform().SetLocalPosition(kCountOffset);
      if (Ref<ui::UILabel> label = count->GetComponentInChildren<ui::UILabel>()) {
        label->SetTextProperty(app::Utils::GetValString(reward->Num(), kCountLimit));
        numberItems.push_back(label);
      }
    }
    // The cell arrives through a callback, so the reward and its count label are captured per pass
    // to keep each pair together.
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, parent, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this, reward, count](Ref<ui::ItemCellView> made) {
          if (!made) return;
          made->AddInvisible(kHiddenCellParts);
          made->SetScale(kRewardScale);
          made->SetData(reward);
          made->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [self = Ref<GiftShopItem>(this)](Ref<ui::ItemCellView> tapped) {
                // A claimable or hidden special pack shows its rewards without tips.
                const Ptr<GiftInfo>& pack = self ? self->Response() : nullptr;
                // The record is read at the moment of the tap, so a state changed by a later
                // update decides whether the tip opens.
                if (pack && pack->Type() == Special &&
                    (pack->State() == Claimable || pack->State() == Hidden)) {
                  return;
                }
                ui::ViewUtils::ShowItemTip(tapped);
              }));
          // This has to wait for the callback, because the depths to rise above are those of the
          // finished cell.
          if (count) RaiseAbove(*count, made->Object());
        }));
  }
}

// Redraws only what the record carries, with a few fields hidden when absent. With isOverrideValue
// the carried values are also copied into the held response, so a partial update does not lose the
// rewards, name or type stored earlier.
void GiftShopItem::UpdateData(const Ptr<GiftInfo>& pack, bool isOverrideValue) {
  Ref<core::IVTRefData> table = RefData();
  if (!pack || !table) return;
  // Null on the first fill and when the held record is passed in again; in both cases there is
  // nothing to copy.
  GiftInfo* kept = isOverrideValue && response && response != pack ? response.Get() : nullptr;
  // The held type comes first because an update may leave the type out.
  const int8_t type = response ? response->Type() : pack->Type();
  if (pack->__isset.usePriceDesc) {
    const std::string text = pack->UsePriceDesc().Str();
    bool currencyNamed = false;
    if (type == PriceText) {
      auto [sprite, price] = SplitPrice(text);
      if (sprite) VTRefDataExtension::SetSpriteName(*table, CurrencySprite, *sprite);
      VTRefDataExtension::SetText(*table, PriceLabel, price);
      currencyNamed = sprite.has_value();
    } else {
      VTRefDataExtension::SetText(*table, PriceLabel, text);
    }
    // Only a price of the form "sprite#text" names its currency; any other price text stands
    // alone, rather than beside whatever picture the cell was made with.
    VTRefDataBaseExtension::SetVisible(*table, CurrencySprite, currencyNamed);
    if (kept) kept->SetUsePriceDesc(pack->UsePriceDesc());
  } else if (!isOverrideValue) {
    // On a first fill without price text the template's own currency picture must not show. A
    // partial update without price text leaves the picture as it is.
    VTRefDataBaseExtension::SetVisible(*table, CurrencySprite, false);
  }
  if (pack->__isset.priceDesc) {
    const std::string tag = pack->PriceDesc().Str();
    VTRefDataBaseExtension::SetVisible(*table, PriceTag, !tag.empty());
    VTRefDataExtension::SetText(*table, PriceTag, tag);
    if (kept) kept->SetPriceDesc(pack->PriceDesc());
  } else {
    VTRefDataBaseExtension::SetVisible(*table, PriceTag, false);
  }
  // Merged before the state below, since the look of a NewOnly pack depends on this flag and
  // ApplyState reads it from the held record.
  if (pack->__isset.isNew) {
    VTRefDataBaseExtension::SetVisible(*table, NewMark, pack->IsNew() == 1);
    if (kept) kept->SetIsNew(pack->IsNew());
  }
  if (pack->__isset.state) {
    if (kept) {
      kept->SetState(pack->State());
      kept->SetMaxBuyNum(pack->MaxBuyNum());
    }
    // Drawn from the merged record when there is one, so fields missing from the update still
    // count.
    ApplyState(kept ? *kept : *pack);
  }
  if (pack->__isset.finiteDesc) {
    VTRefDataExtension::SetText(*table, LimitLabel, pack->FiniteDesc().Str());
    if (kept) kept->SetFiniteDesc(pack->FiniteDesc());
  }
  if (pack->__isset.downTime) {
    if (kept) kept->SetDownTime(pack->DownTime());
    showTime = pack->DownTime();
    // A time already used up ends the countdown and offers the cell to its holder for removal. The
    // callback is the last step here because the holder may drop the cell in it.
    if (showTime < 1) {
      StopTick(tick);
      if (calls.WaitDeleteCallBack) calls.WaitDeleteCallBack(Ref<GiftShopItem>(this));
    } else {
      // The old subscription is ended first; otherwise two ticks would each take a second off the
      // same counter.
      StopTick(tick);
      tick = core::VTTickHelper::SecondUpdate(Bind(this, &GiftShopItem::TickTime), this);
    }
  }
}

// Applies one state to everything that shows it: the button, the mark, the tag on the cell's event
// trigger and, for packs priced by text, the currency picture.
void GiftShopItem::ApplyState(const GiftInfo& pack) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const StateLook look = LookOf(pack);
  VTRefDataBaseExtension::SetVisible(*table, BuyButton, look.buttonShown);
  if (look.buttonShown) VTRefDataExtension::SetButtonState(*table, BuyButton, look.button);
  VTRefDataBaseExtension::SetVisible(*table, StateMark, look.markShown);
  // The trigger is optional. The tag is sent as 0 for states other than Claimable, so it is also
  // updated when a pack stops being claimable.
  if (Ref<ui::VTUIEventTrigger> own = Object().GetComponent<ui::VTUIEventTrigger>()) {
    ui::NewTagInfo layout;
    layout.prefabId = kRedDotPrefab;
    own->OnTagNew(pack.State() == Claimable ? 1 : 0, &layout);
  }
  const int8_t type = response ? response->Type() : pack.Type();
  if (type == PriceText && table->Exist(CurrencySprite)) {
    // The picture follows the button: grey beside a disabled one, in normal colour again when the
    // button is enabled or hidden.
    VTRefDataExtension::SetSpriteGray(
        *table, CurrencySprite,
        look.buttonShown && look.button == VTUITriggerState::ShowButDisable);
  }
}

void GiftShopItem::TickTime() {
  // Zero is still shown, so a time of 2 displays 2, 1 and 0, and the fourth tick sends the
  // request. Stopping the tick first makes sure that it is sent once per countdown.
  if (showTime < 0) {
    StopTick(tick);
    return Send(ExpiredRequest);
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(showTime, false, 1, false));
  }
  --showTime;
}

// Uses the response unchecked, so callers must first make sure that it exists and that
// HasMoneyData holds for it.
void GiftShopItem::Pay() {
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(response->Price(), response->GoodsId(), response->Id());
  }
}

void GiftShopItem::Send(int8_t reqType) {
  // The check covers holders that offer no requests, and calls that come later from the tick or
  // the dialog.
  if (calls.ServerRequestCallBack && response) calls.ServerRequestCallBack(reqType, response->Id());
}

void GiftShopItem::BatchBuyProcess() {
  if (calls.OnBatchBuy && response) calls.OnBatchBuy(response);
}

// The pack's type decides what a press does. The order of tests within a type matters, because the
// first match returns.
void GiftShopItem::OnFunction() {
  if (!response) return;
  const GiftInfo& pack = *response;
  switch (pack.Type()) {
    case Direct:
      // Payment comes before the batch test, so a pack with money data is paid for directly even
      // if it also allows batch buying.
      if (HasMoneyData(pack)) return Pay();
      if (!calls.ServerRequestCallBack) return;
      if (pack.Batch_state() == kBatchBuy) return BatchBuyProcess();
      return Send(BuyRequest);
    case Confirmed:
      // Nothing is sent until the player answers yes; any other answer leaves the pack as it was.
      resources::DialogMgr::Instance()->OpenDialog(app::ConstDict::Instance()->Get(kConfirmText),
                                                   Bind(this,
                                                        [this](bool yes) {
                                                          if (yes) Send(ConfirmedRequest);
                                                        }),
                                                   false);
      return;
    case Special:
      // A special pack takes money only while it is NewOnly and marked new, and sends a claim only
      // while Claimable. In its other states the press is ignored.
      if (pack.State() == NewOnly && pack.IsNew() == 1 && HasMoneyData(pack)) return Pay();
      if (pack.State() == Claimable) return Send(ClaimRequest);
      return;
    // Packs priced by text do not look at money data; they open the batch purchase or send a plain
    // buy request.
    case PriceText:
      if (pack.Batch_state() == kBatchBuy) return BatchBuyProcess();
      return Send(BuyRequest);
    default: break;
  }
}

// Handles presses by key and not by pack type, with request numbers of its own: 22 for the buy key
// and 21 for the second key.
void GiftShopItem::_OnFunction(int keyEvent) {
  if (!response) return;
  switch (keyEvent) {
    case BuyKey:
      if (HasMoneyData(*response)) return Pay();
      return Send(BuyKeyRequest);
    case SecondKey: return Send(SecondKeyRequest);
    default: break;
  }
}

// The shelf
// ------------------------------------------------------------------------------------------

void ShopShelfItem::Init(const std::vector<Ptr<GiftInfo>>& packs) {
  Ref<core::IVTRefData> table = RefData();
  // The cell template must already have been given through ChildSource; without it the shelf stays
  // empty.
  if (!table || !uItem) return;
  for (size_t i = 0; i < packs.size(); ++i) {
    // Slots count up from the start index: pack 2 goes to element 3 when it is 1, and to element
    // 13 when it is 11.
    engine::Transform* slot =
        table->GetEngineElementTransform(PointStartIndex + static_cast<int>(i));
    if (!slot) continue;
    Ref<engine::SceneObject> clone = uItem->Scene().Clone(*uItem, slot);
    Ref<GiftShopItem> cell = clone ? clone->GetComponent<GiftShopItem>() : nullptr;
    if (!cell) continue;
    clone->SetActive(true);
    clone->GetTransform().SetLocalPosition(glm::dvec3(0));
    // Set before the cell is filled, because Init can already call WaitDeleteCallBack for a pack
    // whose time has run out.
    cell->calls = calls;
    if (PointStartIndex == kSecondLayoutStart) {
      cell->InitNew(packs[i]);
    } else {
      cell->Init(packs[i]);
    }
    // Only cells that were built are kept, so an index in items can differ from the pack's index
    // when a slot is missing.
    items.push_back(cell);
  }
}

void ShopShelfItem::UpdateData(const List<Ptr<GiftInfo>>& packs) {
  if (!packs) return;
  for (const Ref<GiftShopItem>& cell : items) {
    // A cell given a null pack has no response and therefore no id to match.
    if (!cell || !cell->Response()) continue;
    for (const Ptr<GiftInfo>& pack : packs) {
      if (!pack || pack->Id() != cell->Response()->Id()) continue;
      // The second layout takes the matching record whole, while the first merges it into the one
      // it holds. Cells without a matching pack stay unchanged.
      if (PointStartIndex == kSecondLayoutStart) {
        cell->InitNew(pack);
      } else {
        cell->UpdateData(pack, true);
      }
    }
  }
}

void DescribeGiftCells(engine::ComponentRegistry& registry) {
  registry.Register<GiftShopItem>([](engine::ComponentDescriber<GiftShopItem>& d) {
    // These strings are the names the methods are registered under, so they have to stay the same
    // if the functions are renamed.
    d.Method("OnFunction", &GiftShopItem::OnFunction);
    d.Method("BatchBuyProcess", &GiftShopItem::BatchBuyProcess);
  });
  registry.Register<ShopShelfItem>([](engine::ComponentDescriber<ShopShelfItem>&) {});
}

}  // namespace vt::bag
