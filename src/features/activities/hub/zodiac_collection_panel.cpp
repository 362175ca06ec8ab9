/*
 * Asks the server for a quest's zodiac state and turns each reply into a change on screen. OnData
 * sends the first request, and _OnInit branches on the answer type: a state answer rebuilds
 * everything, while the others touch the bar, boxes or goods they concern. Boxes and goods rows
 * don't send requests themselves: they call OnClickItem, which the panel sets to a request
 * carrying its questId. The panel keeps two things between replies, the full value of the bar
 * (maxPro) and the awards to preview (reviewAwards), and a state answer must set both before the
 * other paths can use them.
 */
#include "features/activities/hub/zodiac_collection_panel.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/records.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::SpecialGoodsResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_ZodiacResponse;
using messages::ZodiacAwardResponse;
using ui::VTRefDataExtension;
using Records = List<Ptr<VTQ_ResourceResponse>>;
using Boxes = List<Ptr<ZodiacAwardResponse>>;
using Goods = List<Ptr<SpecialGoodsResponse>>;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

using ui::components::Visible;

// When the table lacks the element, nothing plays and onFinish is not called here. A caller whose
// next step hangs on onFinish must test for the element first, as the claim answer does.
void Play(core::IVTRefData& table, int id, Callback<void()> onFinish = nullptr) {
  if (table.Exist(id)) VTRefDataExtension::StartAnimation(table, id, true, true, onFinish);
}

}  // namespace

void ZodiacCollectionPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kZodiacResponse);
}

// Undoes _OnAwake in reverse: the handler goes before the base class tears down its part.
void ZodiacCollectionPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kZodiacResponse);
  VTRefThriftComponentView::_OnDestroy();
}

void ZodiacCollectionPanel::OnData(const ActivityGroup& group) {
  // A null or empty group, or one whose first entry is null, keeps the former questId and sends
  // nothing.
  if (!group || group.Empty() || !group[0]) return;
  questId = group[0]->QuestID();
  // The last argument depends on the operation: a box sends its threshold, a goods row the id of
  // its good, and the state and claim requests send 0.
  net::RequestFactory::SendVTQ_ZodiacRequset(StateOperation, questId, 0);
}

float ZodiacCollectionPanel::Share(int32_t value) const {
  // Guards the division while no full value is known. With maxPro 200, a value of 50 gives 0.25;
  // without the casts the integer division would give 0. The result is not capped here, so 250 of
  // 200 gives 1.25.
  if (maxPro <= 0) return 0;
  return static_cast<float>(value) / static_cast<float>(maxPro);
}

// The bar and its thumb move at once, so that a box can be placed where the thumb lands.
void ZodiacCollectionPanel::SetBar(float share) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Progress)) return;
  if (Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(Progress)) {
    bar->SetValue(share);
    bar->ForceUpdate();
  }
}

void ZodiacCollectionPanel::Clear() {
  // The objects go at once and the list is emptied after them, so that PlaceBoxes can start afresh
  // on each state answer and does not add a second set beside the first.
  for (const Ref<TreasureBoxItem>& box : boxItems) {
    if (box) Scene().DestroyImmediate(Ref<engine::SceneObject>(&box->Object()));
  }
  boxItems.clear();
}

void ZodiacCollectionPanel::_OnInit() {
  const Ptr<VTQ_ZodiacResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  switch (reply->RespType()) {
    case StateAnswer:
      VTRefDataExtension::SetText(*table, NameLabel, reply->Name().Str());
      if (table->Exist(Background))
        VTRefDataExtension::SetTexture(*table, Background, reply->BgImage());
      if (table->Exist(SceneTexture))
        VTRefDataExtension::SetTexture(*table, SceneTexture, reply->SceneImage());
      if (reply->ZodiacAwardList()) {
        // PlaceBoxes must run before SetBar. It sets the maxPro that Share divides by, and it
        // leaves the bar standing at the last threshold it measured, so the real progress has to
        // be written last.
        PlaceBoxes(reply->ZodiacAwardList());
        SetBar(Share(reply->ProgressNum()));
      } else {
        Visible(*table, BoxParent, false);
      }
      if (reply->SpecialGoodsList()) BindGoods(reply->SpecialGoodsList());
      VTRefDataExtension::SetText(*table, AwardNameLabel, reply->AwardName().Str());
      if (table->Exist(AwardIcon))
        VTRefDataExtension::SetSpriteName(*table, AwardIcon, reply->AwardIcon());
      VTRefDataExtension::SetButtonText(*table, MainButton, reply->ButtonName().Str());
      VTRefDataExtension::SetTextFormat(*table, CountLabel, Text(kCountText), reply->HaveNum());
      // Kept for later, because the claim answer's branch takes no award list from its own reply:
      // both the preview key and ShowAwardDialog read this one.
      reviewAwards = reply->AwardList();
      return;
    case ClaimAnswer:
      SetBar(Share(reply->ProgressNum()));
      VTRefDataExtension::SetTextFormat(*table, CountLabel, Text(kCountText), reply->HaveNum());
      if (reply->SpecialGoodsList()) BindGoods(reply->SpecialGoodsList());
      UpdateBoxes(reply->ZodiacAwardList());
      // With the animation present, the dialog waits for its end. Without it Play would return
      // silently and the dialog would not open, so it is opened directly below.
      if (table->Exist(ClaimAnimation)) {
        return Play(*table, ClaimAnimation, Bind(this, &ZodiacCollectionPanel::ShowAwardDialog));
      }
      return ShowAwardDialog();
    case CollectAnswer:
    // Both answers are read the same way: the first good in the list is the changed one, and rows
    // holding the same id are initialised again with it. Further goods in the list are not looked
    // at, and other rows keep their state.
    case ExpiredAnswer: {
      const Goods& goods = reply->SpecialGoodsList();
      if (!goods || goods.Empty() || !goods[0]) return;
      for (const Ref<OperationalActivityCollectItem>& row : collectItems) {
        if (row && row->Response && row->Response->Id() == goods[0]->Id()) row->Init(goods[0]);
      }
      return;
    }
    case BoxAnswer: return UpdateBoxes(reply->ZodiacAwardList());
    default: return;
  }
}

void ZodiacCollectionPanel::PlaceBoxes(const Boxes& boxes) {
  Ref<core::IVTRefData> table = RefData();
  // The old boxes go before the list is checked, so an empty list also leaves none behind.
  Clear();
  // No boxes, or none with a threshold above 0: the box area stays away and the bar is not
  // divided by nothing.
  if (boxes.Empty() || !boxes[boxes.Count() - 1]) {
    maxPro = 0;
    return Visible(*table, BoxParent, false);
  }
  Visible(*table, BoxParent, true);
  // The last box's threshold is the full value of the bar, which relies on the list ending with
  // the highest one. Thresholds 10, 30 and 60 give maxPro 60 and shares of about 0.17, 0.5 and 1.
  maxPro = boxes[boxes.Count() - 1]->Required_num();
  if (!table->Exist(BoxTemplate) || !table->Exist(BoxParent) || !table->Exist(Thumb)) return;
  engine::Transform* thumb = table->GetEngineElementTransform(Thumb);
  for (const Ptr<ZodiacAwardResponse>& record : boxes) {
    if (!record) continue;
    // The bar serves as a ruler: it is moved to this box's share, and the thumb's position is then
    // read to place the box. Reading the thumb before this step would give the previous box's
    // place.
    SetBar(Share(record->Required_num()));
    Ref<TreasureBoxItem> box =
        VTRefDataBaseExtension::Instantiate<TreasureBoxItem>(*table, BoxParent, BoxTemplate);
    if (!box) continue;
    box->Object().SetActive(true);
    box->GetTransform().SetPosition(thumb->Position());
    const int32_t threshold = record->Required_num();
    // The threshold is captured by value, since the click comes long after this loop has ended. It
    // also names the box to the server, just as UpdateBoxes uses it to find the box again.
    box->OnClickItem = [keeper = Ref<ZodiacCollectionPanel>(this), threshold](TreasureBoxItem&) {
      if (keeper) {
        net::RequestFactory::SendVTQ_ZodiacRequset(BoxOperation, keeper->questId, threshold);
      }
    };
    box->Init(record);
    boxItems.push_back(box);
  }
}

// Every goods row, also one first made by a later reply, collects and reports its countdown.
void ZodiacCollectionPanel::BindGoods(const Goods& goods) {
  Ref<ZodiacCollectionPanel> keeper(this);
  VTRefDataExtension::UpdateListRef<OperationalActivityCollectItem, Ptr<SpecialGoodsResponse>>(
      *this, GoodsGrid, GoodsTemplate, collectItems, goods,
      [keeper](OperationalActivityCollectItem& row, const Ptr<SpecialGoodsResponse>& g) {
        row.OnClickItem = [keeper](OperationalActivityCollectItem& clicked, int8_t operation) {
          // The id is read from the clicked row at the time of the click, not from the good bound
          // here, so a row that has since been given another good sends the current one. The row
          // chooses the operation: collect or expired.
          if (keeper && clicked.Response) {
            net::RequestFactory::SendVTQ_ZodiacRequset(operation, keeper->questId,
                                                       clicked.Response->Id());
          }
        };
        row.Init(g);
      },
      [keeper] {
        if (!keeper) return;
        if (Ref<core::IVTRefData> table = keeper->RefData()) {
          VTRefDataExtension::Reposition(*table, GoodsGrid, true, true);
        }
      });
}

void ZodiacCollectionPanel::UpdateBoxes(const Boxes& boxes) {
  if (!boxes) return;
  for (const Ptr<ZodiacAwardResponse>& record : boxes) {
    if (!record) continue;
    for (const Ref<TreasureBoxItem>& box : boxItems) {
      // Boxes are matched by threshold, not by position, so the answer may list just some of them
      // in any order. Boxes it does not mention stay as they are.
      if (box && box->Response && box->Response->Required_num() == record->Required_num()) {
        box->UpdateData(record);
      }
    }
  }
}

void ZodiacCollectionPanel::ShowAwardDialog() {
  // The dialog expects a server answer, so one is built locally from the kept awards. With no
  // awards kept, it is still sent, with an empty list.
  auto award = MakePtr<messages::VTQ_AwardResponse>();
  Records copy = Records::Make();
  if (reviewAwards) {
    for (const Ptr<VTQ_ResourceResponse>& item : reviewAwards) {
      // Cloned so that the dialog gets records of its own and the preview's list stays untouched;
      // null entries are dropped.
      if (item) copy.Add(PtrCast<VTQ_ResourceResponse>(protocol::Records::Clone(*item)));
    }
  }
  award->SetListResponse(copy);
  resources::DialogMgr::Instance()->Response(award);
}

void ZodiacCollectionPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case MainKey:
      if (!VTThriftData()) return;
      return net::RequestFactory::SendVTQ_ZodiacRequset(ClaimOperation, questId, 0);
    case PreviewKey:
      if (reviewAwards) ui::AwardReview::Review(reviewAwards, "");
      return;
    default: return;
  }
}

// A box. -------------------------------------------------------------------------------------

void TreasureBoxItem::Init(const Ptr<ZodiacAwardResponse>& record) {
  // Set before UpdateData is called, which returns early while there is no Response.
  Response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (table->Exist(BoxIcon))
    VTRefDataExtension::SetSpriteName(*table, BoxIcon, record->AwardBoxIcon());
  VTRefDataExtension::SetTextFormat(*table, ThresholdLabel, Text(kThresholdText),
                                    record->Required_num());
  UpdateData(record);
}

void TreasureBoxItem::UpdateData(const Ptr<ZodiacAwardResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !Response || !table) return;
  // Just the state is taken over from the new record. The threshold, picture and awards stay those
  // given to Init, so an answer need not repeat them.
  Response->SetState(record->State());
  switch (Response->State()) {
    case Opened:
      // An opened box stops calling for attention.
      if (table->Exist(Glow)) {
        Ref<engine::SceneObject> glow = table->GetEngineElementSceneObject(Glow);
        // The tweens are removed, not the glow object itself, so the movement ends for good while
        // the object stays.
        for (const Ref<ui::UITweener>& tween : glow->GetComponents<ui::UITweener>()) {
          if (tween) glow->Scene().Destroy(Ref<engine::Component>(tween.Get()));
        }
      }
      return Play(*table, OpenedAnimation);
    case Ready: return Play(*table, ReadyAnimation);
    default: return;
  }
}

void TreasureBoxItem::OnFunction() {
  if (!Response) return;
  // A ready box asks to be opened. In any other state, opened included, the click previews the
  // contents, if there are any.
  if (Response->State() == Ready) {
    if (OnClickItem) OnClickItem(*this);
    return;
  }
  if (Response->ListAward()) ui::AwardReview::Review(Response->ListAward(), "");
}

// A goods row. -------------------------------------------------------------------------------

void OperationalActivityCollectItem::Init(const Ptr<SpecialGoodsResponse>& goods) {
  // Stored before the cell is requested, because the loading callback reads the good from here.
  Response = goods;
  Ref<core::IVTRefData> table = RefData();
  if (!goods || !table) return;
  // There are three cases: a finished cell is refilled, a cell still loading is left alone, and
  // otherwise one is requested. Without cellLoading, a second Init during the load would mount a
  // second cell.
  if (itemData) {
    itemData->SetData(goods->Resource());
  } else if (!cellLoading && table->Exist(CellMount)) {
    cellLoading = true;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this](Ref<ui::ItemCellView> cell) {
          // Reset even if no cell arrives, so that the next Init can try again.
          cellLoading = false;
          if (!cell) return;
          itemData = cell;
          // The row shows the count itself; the cell keeps to its picture.
          cell->AddInvisible({ui::ItemCellView::LevelLabel, ui::ItemCellView::DescLabel,
                              ui::ItemCellView::CountLabel, ui::ItemCellView::RequiredLabel,
                              ui::ItemCellView::HaveNeedLabel, ui::ItemCellView::HaveNeedBar,
                              ui::ItemCellView::StarRow, ui::ItemCellView::BarTween,
                              ui::ItemCellView::TipLabel});
          cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
          // Uses the row's present good, not the one that started the load: if Init ran with good
          // A and then with B before the cell came, the cell shows B.
          cell->SetData(Response ? Response->Resource() : nullptr);
        }));
  }
  const Ptr<VTQ_ResourceResponse>& resource = goods->Resource();
  VTRefDataExtension::SetTextFormat(*table, CountLabel, Text(kCountText),
                                    resource ? resource->Num() : 0,
                                    resource ? resource->Extra_num() : 0);
  const bool timed = goods->__isset.countdown;
  ui::components::Button(
      *table, CollectButton,
      IsGone() ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  Visible(*table, NoCountdown, !timed);
  if (!timed) {
    Visible(*table, Expired, false);
    Visible(*table, CountdownLabel, false);
    return;
  }
  if (goods->Countdown() > 0) {
    residueTime = goods->Countdown();
    // Stops an earlier countdown before starting the next. Two repeating ticks at once would take
    // 2 off residueTime in each interval.
    CancelInvoke(kTickMethod);
    InvokeRepeating(kTickMethod, 0, 1);
    Visible(*table, CountdownLabel, true);
    Visible(*table, Expired, false);
  } else {
    Visible(*table, Expired, true);
    Visible(*table, CountdownLabel, false);
  }
}

void OperationalActivityCollectItem::TickTime() {
  // Shows the value first and lowers it afterwards. Starting from 3, the ticks show 3, 2 and 1,
  // and the fourth finds 0 and ends the countdown.
  if (residueTime > 0) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::SetText(*table, CountdownLabel, app::Utils::GetTimeHHMMSS(residueTime));
    }
    --residueTime;
    return;
  }
  // Cancelled before reporting, so that one run of the countdown reports its end once.
  CancelInvoke(kTickMethod);
  if (OnClickItem) OnClickItem(*this, ZodiacCollectionPanel::ExpiredOperation);
}

void OperationalActivityCollectItem::_OnFunction(int keyEvent) {
  if (!Response) return;
  switch (keyEvent) {
    case FindKey:
      if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
        finder->OpenFindView(Response->Resource(), 0);
      }
      return;
    case CollectKey:
      // Blocks collecting here as well as greying the button; the find key above still works for a
      // good that is gone.
      if (IsGone()) return;
      if (OnClickItem) OnClickItem(*this, ZodiacCollectionPanel::CollectOperation);
      return;
    default: return;
  }
}

bool OperationalActivityCollectItem::IsGone() const {
  // Tests whether a countdown was sent at all, so that a good without one is not taken for a good
  // at 0. Unset gives false, 30 gives false, 0 gives true. It reads the server's value, not the
  // ticking residueTime.
  return Response && Response->__isset.countdown && Response->Countdown() <= 0;
}

void DescribeZodiacPanel(engine::ComponentRegistry& registry) {
  registry.Register<ZodiacCollectionPanel>();
  registry.Register<TreasureBoxItem>();
  registry.Register<OperationalActivityCollectItem>(
      [](engine::ComponentDescriber<OperationalActivityCollectItem>& d) {
        // Ties the name used by InvokeRepeating and CancelInvoke to the method itself; the name
        // and the method must stay paired here.
        d.Method(OperationalActivityCollectItem::kTickMethod,
                 &OperationalActivityCollectItem::TickTime);
      });
}

}  // namespace vt::activities
