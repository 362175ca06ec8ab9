/*
 * Fills and drives the red-envelope screens: buying, the opened result and the ranking of shares.
 * The buy screen copies the goods and amount of its complete options into its fields in Init, and
 * a later key press hands them to the pay service. The two result screens share one close path,
 * which runs CloseCallBack with the stored result; the opened screen passes both on to the ranking
 * it loads. Init therefore has to run before the keys have anything to act on.
 */
#include "features/chat/redenvelope_views.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Has to stay equal to RedenvelopePanel::Grab, which names the same request.
constexpr int8_t kGrabRequest = 3;
constexpr int8_t kBestShare = 1;

// Writes a label only if the scene has that element, so a layout may leave one out.
void Text(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

}  // namespace

// Buying. ----------------------------------------------------------------------------------

void BuyRedenvelopeView::Init(const Ptr<messages::RedPacketsInfo>& kind) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !kind) return;
  if (table->Exist(IconSprite)) VTRefDataExtension::SetSpriteName(*table, IconSprite, kind->Icon());
  Text(*table, NameLabel, kind->Name().Str());
  Text(*table, DescLabel, kind->Desc().Str());
  Text(*table, BuyText, kind->BuyDesc().Str());
  const auto& set = kind->__isset;
  // One row per purchase option, so both run through the same loop. The two Out members are
  // references to the view's own fields, which is how the loop stores what OnFunction later reads.
  struct Option {
    int button;
    int priceLabel;
    bool complete;
    const protocol::String& price;
    const protocol::String& text;
    int32_t goods;
    int32_t amount;
    int32_t& goodsOut;
    int32_t& amountOut;
  };
  for (const Option& o :
       {Option{FirstOption, FirstPrice, set.price1 && set.numStr1 && set.goodsId1 && set.priceNum1,
               kind->Price1(), kind->NumStr1(), kind->GoodsId1(), kind->PriceNum1(),
               firstOptionGoodsId, firstOptionAmount},
        Option{SecondOption, SecondPrice,
               set.price2 && set.numStr2 && set.goodsId2 && set.priceNum2, kind->Price2(),
               kind->NumStr2(), kind->GoodsId2(), kind->PriceNum2(), secondOptionGoodsId,
               secondOptionAmount}}) {
    // An option the server did not give whole cannot be bought, and its price is not shown.
    if (table->Exist(o.button)) VTRefDataBaseExtension::SetVisible(*table, o.button, o.complete);
    if (table->Exist(o.priceLabel))
      VTRefDataBaseExtension::SetVisible(*table, o.priceLabel, o.complete);
    // Leaves the option's goods and amount as they were, which is -1 on a fresh view and makes
    // OnFunction ignore its key.
    if (!o.complete) continue;
    Text(*table, o.priceLabel, o.price.Str());
    if (table->Exist(o.button)) VTRefDataExtension::SetButtonText(*table, o.button, o.text.Str());
    o.goodsOut = o.goods;
    o.amountOut = o.amount;
  }
  // Comes after the visibility changes, since the grid is laid out for the buttons now showing.
  if (table->Exist(OptionGrid)) VTRefDataExtension::Reposition(*table, OptionGrid);
}

// Maps a key to its option's goods and amount. Any other code yields -1 for both and ends without
// a payment.
void BuyRedenvelopeView::OnFunction(int code) {
  const int32_t goods = code == FirstOptionKey    ? firstOptionGoodsId
                        : code == SecondOptionKey ? secondOptionGoodsId
                                                  : -1;
  const int32_t amount = code == FirstOptionKey    ? firstOptionAmount
                         : code == SecondOptionKey ? secondOptionAmount
                                                   : -1;
  if (goods == -1 || amount == -1) return;
  // The new state comes back with the envelopes' answer.
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(amount, goods, kShopId);
  }
}

void BuyRedenvelopeView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

// Results. ---------------------------------------------------------------------------------

void RedenvelopeResultView::OnClose() {
  // The flag is set before the callback runs, so a callback that closes this view again returns
  // here and the close action runs once.
  if (closed_) return;
  closed_ = true;
  if (CloseCallBack && result_) CloseCallBack(result_);
  // The qualified call matters: this class overrides OnBack to call OnClose, so a plain OnBack()
  // would end at the closed_ check and leave the screen open.
  VTSceneViewer::OnBack();
}

void OpenRedenvelopeView::Init(const Ptr<messages::RedPacketsReceive>& result) {
  result_ = result;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(OpenAnimation)) VTRefDataExtension::StartAnimation(*table, OpenAnimation);
  if (!result_) return;
  if (const auto& award = result_->Award()) {
    // A resource named "Gold" with a count of 50 reads "Gold*50".
    Text(*table, AwardLabel, Format("{0}*{1}", award->Resource().Str(), award->Num()));
    if (table->Exist(AwardIcon))
      VTRefDataExtension::SetSpriteName(*table, AwardIcon, award->Icon());
  }
  Text(*table, TitleLabel,
       result_->Title().Empty() ? app::ConstDict::Instance()->Get(kDefaultTitle)
                                : result_->Title().Str());
  Text(*table, DescLabel, result_->Desc().Str());
}

void OpenRedenvelopeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GrabAgainKey:
      return net::RequestFactory::SendVTQ_RedPacketsRequset(kGrabRequest, 0, 0, nullptr, 0, 0);
    case RankingKey: {
      auto screens = ui::Service<ui::IScreenManager>();
      if (!result_ || !screens) return;
      // Result and callback are copied into locals because the load finishes later, when this view
      // may be gone; the lambda captures no this.
      Ptr<messages::RedPacketsReceive> result = result_;
      auto onClose = CloseCallBack;
      return screens->LoadAsync(
          RedenvelopeRankingView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([result, onClose](Ref<ui::IVTSceneViewer> opened) {
            auto ranking = RefCast<RedenvelopeRankingView>(opened);
            if (!ranking) return;
            // The ranking inherits the close action, so closing it ends the same way as closing
            // this screen.
            ranking->CloseCallBack = onClose;
            ranking->Init(result);
          }));
    }
    case CloseKey: return OnClose();
    default: break;
  }
}

void RedenvelopeRankingItem::Init(const Ptr<messages::ReceivePlayer>& player) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !player) return;
  if (table->Exist(Mark)) {
    VTRefDataBaseExtension::SetVisible(*table, Mark, player->State() == kBestShare);
  }
  if (const auto& award = player->Award()) {
    if (table->Exist(AwardIcon))
      VTRefDataExtension::SetSpriteName(*table, AwardIcon, award->Icon());
    Text(*table, AmountLabel, app::Utils::GetValString(award->Num()));
  }
  Text(*table, NameLabel, player->UserName().Str());
}

void RedenvelopeRankingView::Init(const Ptr<messages::RedPacketsReceive>& result) {
  result_ = result;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !result_) return;
  Text(*table, NameLabel, result_->Name().Str());
  Text(*table, TitleLabel, result_->Title().Str());
  Text(*table, SendLabel, result_->SendStr().Str());
  // Without a share list the labels are still filled, but the rows stay as they are.
  if (!result_->ReceivePlayerList()) return;
  VTRefDataExtension::UpdateListRef<RedenvelopeRankingItem, Ptr<messages::ReceivePlayer>>(
      *this, RowGrid, RowTemplate, rows_, result_->ReceivePlayerList(),
      [](RedenvelopeRankingItem& row, const Ptr<messages::ReceivePlayer>& player) {
        row.Init(player);
      });
  if (table->Exist(RowGrid)) VTRefDataExtension::Reposition(*table, RowGrid);
}

void RedenvelopeRankingView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

}  // namespace vt::chat
