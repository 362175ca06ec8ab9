/*
 * Shows a board of picture cards the player turns over and keeps it in step with the server.
 * Replies arrive in _OnInit, which applies the fields that are set and then either builds the
 * board or merges changed cards into it. A tap goes from the card to Flip, which locks the board
 * and sends a request; the reply decides in UpDataCardData which animation plays and when the
 * board is unlocked. The view's linkupInfos and the cards' Resp refer to the same entries, so a
 * merge must come before the animation that reads them. Dropping linkupInfos, as RestCards does,
 * makes the next list count as a new board.
 */
#include "features/activities/games/turn_card_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/new_tag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/shop/shop_input_panel.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::LinkupInfo;
using messages::VTQ_ActivityLinkupResponse;
using ui::VTRefDataExtension;
using Cards = List<Ptr<LinkupInfo>>;

constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int32_t kDefaultHintTemplate = 0;
constexpr float kTick = 1.0f;
constexpr char kStockSeparator = '#';

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

void Hint(int text) {
  resources::DialogMgr::Instance()->AddHint(Text(text), kHintIndex, 0, true, kHintShowType,
                                            kDefaultHintTemplate);
}

using ui::components::Visible;

// The kind is worked out from the cost each time, so adding the counter and removing it in
// _OnDestroy agree for the same cost: BagItem when it carries item details, PlayerAttribute
// otherwise.
ui::VTUIBackground::AttributeType CounterKind(const messages::VTQ_ResourceResponse& cost) {
  return cost.ItemDetail() ? ui::VTUIBackground::AttributeType::BagItem
                           : ui::VTUIBackground::AttributeType::PlayerAttribute;
}

}  // namespace

// Each block is guarded by its set flag, so a reply that carries few fields leaves the rest of the
// screen and the stored values as they were.
void TurnCardView::_OnInit() {
  const Ptr<VTQ_ActivityLinkupResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  const auto& set = reply->__isset;
  if (set.back_ground_image) {
    _backgroundImg = reply->Back_ground_image();
    if (Ref<ui::VTUIBackground> background = BackgroundComp()) {
      background->SetBackground(*_backgroundImg);
      // Clearing the stored image marks it as applied, so a later load of the background does not
      // set it again.
      _backgroundImg.reset();
    }
  }
  if (set.back_image && table->Exist(BoardPicture)) {
    VTRefDataExtension::SetTexture(*table, BoardPicture, reply->Back_image());
  }
  if (set.content) _helpContent = reply->Content().Str();
  // Judged by the stored text rather than by this reply, so a reply without content does not hide
  // the button.
  Visible(*table, HelpButton, !_helpContent.empty());
  if (set.duration) {
    _time = reply->Duration();
    StartCountdown();
  }
  if (set.target_image) {
    // Kept beyond drawing the target picture: UpDataCardData compares a turned card's image with
    // it to tell a lucky flip from a plain one.
    _targetImg = reply->Target_image();
    if (table->Exist(TargetPicture))
      VTRefDataExtension::SetSpriteName(*table, TargetPicture, _targetImg);
  }
  // Not drawn here; RestCards hands it to the cards as the back they show after a reset.
  if (set.back_card_image) _targetBgImg = reply->Back_card_image();
  if (set.turnCard_times) {
    _turnNum = reply->TurnCard_times();
    VTRefDataExtension::SetTextFormat(*table, TurnsLabel, Text(kTurnsText), _turnNum);
  }
  if (set.can_buy_num) {
    // One number does two jobs: the value kNoBuying hides the buy button, and otherwise it is the
    // upper limit in the buy panel.
    _buyMaxCount = reply->Can_buy_num();
    Visible(*table, BuyButton, _buyMaxCount != kNoBuying);
  }
  if (set.buy_response) {
    _cost = reply->Buy_response();
    if (Ref<ui::VTUIBackground> background = BackgroundComp(); background && _cost) {
      background->AddRightAttribute(CounterKind(*_cost), _cost);
    }
  }
  if (set.refesh_times) {
    _refreshCount = reply->Refesh_times();
    VTRefDataExtension::SetTextFormat(*table, RefreshesLabel, Text(kRefreshesText), _refreshCount);
    // At least one refresh left gives the button its free look and text, 0 the paid ones. The
    // sprite's id is read from the table, so a layout without that element still gets the right
    // text.
    const bool free = _refreshCount >= 1;
    if (table->Exist(RefreshButton)) {
      const int sprite = free ? FreeRefreshSprite : PaidRefreshSprite;
      if (table->Exist(sprite)) {
        VTRefDataExtension::SetButtonSprite(*table, RefreshButton,
                                            std::to_string(table->GetElement<int32_t>(sprite)));
      }
      VTRefDataExtension::SetButtonText(*table, RefreshButton,
                                        Text(free ? kFreeRefreshText : kPaidRefreshText));
    }
  }
  // With no board held, the reply's list becomes the board. Otherwise it is a set of changes, and
  // a reply without a list leaves the cards alone.
  if (!linkupInfos) {
    linkupInfos = reply->Linkuplist();
    FillCardData();
  } else if (const Cards& changed = reply->Linkuplist()) {
    for (const Ptr<LinkupInfo>& entry : changed) {
      if (!entry) continue;
      // Entries are changed in place, matched by id, because the cards hold these same objects in
      // Resp. Replacing them would leave the cards drawing old images and testing old states.
      for (const Ptr<LinkupInfo>& kept : linkupInfos) {
        if (!kept || kept->Id() != entry->Id()) continue;
        kept->SetImage(entry->Image());
        kept->SetState(entry->State());
      }
    }
    UpDataCardData(changed);
  }
  // Comes after the merge, since the dot depends on the states just written.
  ShowRefreshDot();
  if (set.all_response) {
    // The text holds an icon id and an amount: "1200#35" gives _resIcon 1200 and _mineIntegral
    // "35". An unreadable id becomes 0, and text that does not split keeps the former values.
    if (const auto stock = FirstTwoParts(reply->All_response().Str(), kStockSeparator)) {
      _resIcon = TryParseInt32(stock->first).value_or(0);
      _mineIntegral = stock->second;
    }
  }
}

// One countdown: a later time restarts it rather than run a second one on the same seconds.
void TurnCardView::StartCountdown() {
  if (countdown) StopRoutine(countdown);
  // Shows the time and then takes one second off. From 3, the direct call below shows 3 and leaves
  // 2, the ticks show 2 and 1, and the stop test holds at 0.
  auto show = [this] {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::SetTextFormat(*table, CountdownLabel, Text(kCountdownText),
                                        app::Utils::GetTimeResidue(_time, false));
    }
    --_time;
  };
  auto tick = [this, show] {
    if (_time >= 1) show();
  };
  // The first run shows the time even when it is already out, so no older text stays.
  show();
  if (_time < 1) return;
  countdown =
      StartCoroutineRepeatWaitForSeconds(0, kTick, tick, [this] { return _time < 1; }, nullptr);
}

// The dot asks for two things at once: a free refresh in hand and a board with no card still to
// turn. With 2 refreshes and one card face down it stays off.
void TurnCardView::ShowRefreshDot() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RefreshButton)) return;
  Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(RefreshButton);
  if (!button) return;
  // Starts false when there is no board, so the dot is not lit between a reset and the new list.
  bool allTurned = static_cast<bool>(linkupInfos);
  if (linkupInfos) {
    for (const Ptr<LinkupInfo>& card : linkupInfos) {
      if (card && card->State() <= TurnCardItem::FaceDown) allTurned = false;
    }
  }
  auto layout = MakePtr<state::NewTagInfo>();
  layout->prefabId = kRedDotPrefab;
  button->OnTagNew(_refreshCount > 0 && allTurned ? 1 : 0, layout);
}

// Builds the cards from linkupInfos. The closing callback unlocks the board, which RestCards had
// locked while waiting for the new list.
void TurnCardView::FillCardData() {
  if (!linkupInfos) return;
  VTRefDataExtension::UpdateListRef<TurnCardItem, Ptr<LinkupInfo>>(
      *this, CardGrid, CardTemplate, turnCardItems, linkupInfos,
      [this](TurnCardItem& card, const Ptr<LinkupInfo>& info) {
        card.Init(info);
        card.OnClickCard = [keeper = Ref<TurnCardView>(this)](TurnCardItem& tapped) {
          if (keeper) keeper->Flip(tapped);
        };
      },
      [this] { EnableCards(true); }, nullptr, true);
}

// Turns are checked against the last count the server sent; nothing is deducted here. The board is
// locked before the request goes out, so a second card cannot be tapped while the first awaits its
// answer.
void TurnCardView::Flip(TurnCardItem& card) {
  if (_turnNum < 1) return Hint(kNoTurnsText);
  EnableCards(false);
  net::RequestFactory::SendVTQ_ActivityLinkupRequest(FlipOperation, card.Resp ? card.Resp->Id() : 0,
                                                     0, 0);
  // Remembered for a reply that makes a link: its list names several cards but not which one was
  // tapped.
  currentClick = Ref<TurnCardItem>(&card);
}

Ref<TurnCardItem> TurnCardView::CardOf(int32_t id) {
  for (const Ref<TurnCardItem>& card : turnCardItems) {
    if (card && card->Resp && card->Resp->Id() == id) return card;
  }
  return nullptr;
}

// The length of the list tells the outcome. One entry is a card turned without a link; several are
// the cards of a link. For ids 3 and 7 with 7 tapped, card 7 flips with a glow, then 3 and 7 both
// play the link effect.
void TurnCardView::UpDataCardData(const Cards& list) {
  if (!list || list.Empty()) return;
  if (list.Count() == 1) {
    const Ptr<LinkupInfo>& entry = list[0];
    if (Ref<TurnCardItem> card = entry ? CardOf(entry->Id()) : nullptr) {
      // The entry was merged before this call, so the card's Resp already holds the image that the
      // flip will show.
      if (entry->Image() == _targetImg) {
        card->LuckyOpen(nullptr);
      } else {
        card->BadOpen(nullptr);
      }
    }
    // The click is answered: a later link that no click caused must not open this card again.
    currentClick = nullptr;
    return EnableCards(true);
  }
  if (!currentClick) return;
  Ref<TurnCardItem> flipped = currentClick;
  currentClick = nullptr;
  // The ids are copied because the callback runs when the flip ends, by which time the reply's
  // list may be gone. Cards are then looked up afresh, and an id no longer on the board is
  // skipped.
  std::vector<int32_t> linked;
  for (const Ptr<LinkupInfo>& entry : list) {
    if (entry) linked.push_back(entry->Id());
  }
  flipped->LuckyOpen([keeper = Ref<TurnCardView>(this), linked] {
    if (!keeper) return;
    for (int32_t id : linked) {
      if (Ref<TurnCardItem> card = keeper->CardOf(id)) card->SuccessLink();
    }
    // The board stays locked until the flip has finished and the link effects have started.
    keeper->EnableCards(true);
  });
}

void TurnCardView::EnableCards(bool enable) {
  for (const Ref<TurnCardItem>& card : turnCardItems) {
    if (card) card->EnableCardCollider(enable);
  }
}

// Forgets the board before the new one arrives. Without clearing linkupInfos, the next list would
// be merged by id into the old cards instead of filling the board anew.
void TurnCardView::RestCards() {
  net::RequestFactory::SendVTQ_ActivityLinkupRequest(RefreshOperation, 0, 0, 0);
  linkupInfos = nullptr;
  currentClick = nullptr;
  EnableCards(false);
  for (const Ref<TurnCardItem>& card : turnCardItems) {
    if (card) card->CardReset(_targetBgImg);
  }
}

// With no free refresh left the request is sent at once, with neither question nor local reset.
// With one left, the player is asked first if a face-down card would be lost.
void TurnCardView::Refresh() {
  if (_refreshCount < 1) {
    return net::RequestFactory::SendVTQ_ActivityLinkupRequest(RefreshOperation, 0, 0, 0);
  }
  bool faceDownLeft = false;
  if (linkupInfos) {
    for (const Ptr<LinkupInfo>& card : linkupInfos) {
      if (card && card->State() == TurnCardItem::FaceDown) faceDownLeft = true;
    }
  }
  if (!faceDownLeft) return RestCards();
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(Text(kRefreshQuestion));
  question->SetIschecked(false);
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(question, Bind(this, [this](bool yes) {
                                                              if (yes) return RestCards();
                                                              // A refusal changes nothing on the board and leaves
                                                              // the cards open to taps.
                                                              EnableCards(true);
                                                            }));
}

void TurnCardView::OpenBuyPanel() {
  app::LoadUnder<ui::ShopInputPanel>(ui::ShopInputPanel::kComponentId, Object().GetTransform(),
                                     Bind(this, [this](Ref<ui::ShopInputPanel> panel) {
                                       if (panel) SetUpBuyPanel(*panel);
                                     }));
}

// The callbacks hold copies of the price, resource and limit, so a reply that arrives while the
// panel is open does not alter them. Returning false refuses a count and leaves the price text as
// it was.
void TurnCardView::SetUpBuyPanel(ui::ShopInputPanel& panel) {
  Ref<core::IVTRefData> parts = panel.RefData();
  const std::string resource = _cost ? _cost->Resource().Str() : std::string();
  // Without a known cost the price is 0 and the resource name is empty.
  const int32_t price = _cost ? _cost->Num() : 0;
  // The text shows the total rather than the unit price: 3 turns at 20 each give the resource name
  // followed by "x60".
  auto showPrice = [parts, resource, price](int32_t count) {
    if (!parts) return;
    VTRefDataExtension::SetTextFormat(*parts, PanelPrice, Text(kPanelPriceText),
                                      Format("{0}x{1}", resource, count * price));
  };
  const int32_t most = _buyMaxCount;
  panel.AddCallBack = [most, showPrice](int32_t n) {
    if (n > most) return false;
    showPrice(n);
    return true;
  };
  panel.MinusCallBack = [showPrice](int32_t n) {
    if (n < 0) return false;
    showPrice(n);
    return true;
  };
  panel.MaxCallBack = [most, showPrice] {
    showPrice(most);
    return most;
  };
  panel.InputCallBack = [most, showPrice](int32_t n) {
    // A typed 0 is refused, although stepping down to 0 with the minus button is accepted.
    if (n == 0 || n > most) return false;
    showPrice(n);
    return true;
  };
  panel.BuyCallBack = [](int32_t n) {
    // The panel opens at 0, so confirming without choosing a count sends nothing.
    if (n > 0) net::RequestFactory::SendVTQ_ActivityLinkupRequest(BuyOperation, 0, 0, n);
  };
  panel.Init(0);
  if (!parts) return;
  VTRefDataExtension::SetTextFormat(*parts, PanelPrice, Text(kPanelPriceText), resource + "x0");
  VTRefDataExtension::SetTextFormat(*parts, PanelTurns, Text(kPanelTurnsText), _turnNum);
  VTRefDataExtension::SetTextFormat(*parts, PanelMost, Text(kPanelMostText), _buyMaxCount);
  if (parts->Exist(PanelIcon)) VTRefDataExtension::SetSpriteName(*parts, PanelIcon, _resIcon);
  VTRefDataExtension::SetText(*parts, PanelStock, _mineIntegral);
}

void TurnCardView::HandleGotoMsg(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GotoLabel, text);
  }
}

void TurnCardView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewer::OnLoadedBackgroundComp(background);
  if (!_cost) return;
  background.AddRightAttribute(CounterKind(*_cost), _cost);
  if (_backgroundImg) {
    background.SetBackground(*_backgroundImg);
    _backgroundImg.reset();
  }
}

// The counter comes off under the same kind and cost it is looked up by, before the base class
// does its own teardown.
void TurnCardView::_OnDestroy() {
  if (Ref<ui::VTUIBackground> background = BackgroundComp(); background && _cost) {
    background->RemoveRightAttribute(CounterKind(*_cost), _cost);
  }
  VTSceneViewer::_OnDestroy();
}

void TurnCardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey:
      if (auto help = ui::Service<ui::IHelpService>()) help->OpenView(_helpContent, false, "");
      return;
    case BuyKey: return OpenBuyPanel();
    case RefreshKey: return Refresh();
    case CloseKey: return OnBack();
    default: return;
  }
}

// A card. ------------------------------------------------------------------------------------

void TurnCardItem::Init(const Ptr<LinkupInfo>& info) {
  Resp = info;
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  UpdateImage();
  if (info->State() == Linked) SuccessLink();
}

void TurnCardItem::OnFunction() {
  if (!Resp) return;
  if (Resp->State() == FaceDown) {
    if (OnClickCard) OnClickCard(*this);
    return;
  }
  Hint(TurnCardView::kTurnedText);
}

// A missing timeline counts as finished at once. Callers hang later steps on whenDone, such as
// unlocking the board after a link, and those must run even when the layout lacks the animation.
void TurnCardItem::Play(int timeline, std::function<void()> whenDone) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(timeline)) {
    if (whenDone) whenDone();
    return;
  }
  VTRefDataExtension::StartAnimation(*table, timeline, true, true, Bind(this, [whenDone] {
    if (whenDone) whenDone();
  }));
}

// The face turns to what the server revealed as the flip starts; a lucky one also glows.
void TurnCardItem::LuckyOpen(std::function<void()> whenDone) {
  UpdateImage();
  LightInstance();
  Play(LuckyFlip, std::move(whenDone));
}

void TurnCardItem::BadOpen(std::function<void()> whenDone) {
  UpdateImage();
  Play(PlainFlip, std::move(whenDone));
}

// Returns the card to its back. The glow is destroyed and _effect cleared, because LightInstance
// makes no new glow while one is held.
void TurnCardItem::CardReset(int32_t backImage) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (_effect) {
    if (table->Exist(Face)) VTRefDataExtension::SetAlpha(*table, Face, 0);
    Scene().DestroyImmediate(_effect);
    _effect = nullptr;
  }
  // The reset is a whole turn: the face turns away, and the back turns in, so the new board is
  // seen again rather than left edge-on.
  Play(ResetFlip, [self = Ref<TurnCardItem>(this), backImage] {
    if (!self) return;
    // The picture is swapped between the two turns, so the change from face to back is not seen
    // head-on.
    if (Ref<core::IVTRefData> parts = self->RefData(); parts && parts->Exist(Picture)) {
      VTRefDataExtension::SetSpriteName(*parts, Picture, backImage);
    }
    self->Play(PlainFlip, nullptr);
  });
}

// Locks or unlocks a card through its picture's collider; the card's state and look are untouched.
void TurnCardItem::EnableCardCollider(bool enable) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Picture)) {
    VTRefDataExtension::SetBoxColliderEnable(*table, Picture, enable);
  }
}

void TurnCardItem::UpdateImage() {
  Ref<core::IVTRefData> table = RefData();
  if (table && Resp && table->Exist(Picture)) {
    VTRefDataExtension::SetSpriteName(*table, Picture, Resp->Image());
  }
}

void TurnCardItem::LightInstance() {
  Ref<core::IVTRefData> table = RefData();
  // A glow already held is kept, so repeated lucky flips do not stack several on one card.
  if (!table || _effect || !table->Exist(GlowTemplate)) return;
  _effect = VTRefDataBaseExtension::Instantiate(*table, &GetTransform(), GlowTemplate);
  if (_effect) _effect->SetActive(true);
}

void TurnCardItem::SuccessLink() {
  Play(LinkEffect, nullptr);
}

void TurnCardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TurnCardView>(ui::DescribeScreen<TurnCardView>);
  registry.Register<TurnCardItem>();
}

}  // namespace vt::activities
