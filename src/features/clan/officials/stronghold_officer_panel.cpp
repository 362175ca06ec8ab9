/*
 * Shows the seats of one clan-fight point and keeps them in step with the server's answers. The
 * panel asks for the seats of `_point`; a full answer picks a layout and places an item at each of
 * its anchors, while a changed-seat answer redraws just the matching items. An item draws its
 * holder, figure, buttons and protection countdown, opens the holder card itself and passes its
 * other taps to the panel, which starts the battle or the appointment. Card heights are fitted
 * after the items are drawn, because they depend on which buttons are visible.
 */
#include "features/clan/officials/stronghold_officer_panel.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/clan/country/typed_text.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/combat/formation.h"
#include "protocol/message_ids.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanPointOfficialPosition;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

constexpr int16_t kOfficialResponse = static_cast<int16_t>(messages::ResponseId::ClanPointOfficial);
// Holder attributes the figure is built from.
constexpr int16_t kBodyAttribute = 106;
constexpr int16_t kMountAttribute = 107;
constexpr int16_t kBannerAttribute = 108;
constexpr int16_t kBuffsAttribute = 124;

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

// Returns the first entry with this id, skipping null entries; a null list gives null.
Ptr<messages::UpdatePlayerAttributeResponse> FindAttribute(
    const List<Ptr<messages::UpdatePlayerAttributeResponse>>& list, int16_t id) {
  if (!list) return nullptr;
  for (const auto& attribute : list) {
    if (attribute && attribute->Attribute_id() == id) return attribute;
  }
  return nullptr;
}

// A missing attribute reads as 0, the same as one whose value is 0.
int32_t AttributeValue(const List<Ptr<messages::UpdatePlayerAttributeResponse>>& list, int16_t id) {
  Ptr<messages::UpdatePlayerAttributeResponse> attribute = FindAttribute(list, id);
  return attribute ? attribute->Attribute_value() : 0;
}

bool IsMine(const messages::ClanPointOfficialInfo& holder) {
  return holder.UserId() == app::VTUserInfo::GameUserId;
}

// The point's header: the player's own point when he holds one, else the host's.
int32_t HeaderPoint(core::IVTRefData& table, int32_t hostPoint) {
  const int32_t own = Attribute(PlayerAttribute::clanFightMyPointId);
  if (own < 1) {
    VTRefDataExtension::SetText(
        table, StrongholdOfficerPanel::HeaderLabel,
        app::ConstDict::Instance()->Get(StrongholdOfficerPanel::kNoOwnPointText));
    return hostPoint;
  }
  // The own point is returned even if the controller does not hold it yet; the header text is then
  // left as it was.
  if (Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(own)) {
    VTRefDataExtension::SetText(
        table, StrongholdOfficerPanel::HeaderLabel,
        Format(app::ConstDict::Instance()->Get(StrongholdOfficerPanel::kOwnPointText),
               point->PointName().Str()));
  }
  return own;
}

}  // namespace

// ---- A seat ----

void StrongholdOfficerPlayerItem::_OnAwake() {
  // The three buttons start hidden and stay so until a seat's data decides which of them applies.
  VTRefBehaviour::_OnAwake();
  SetButton7State(false);
  SetButton8State(false);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, AppointButton, false);
}

void StrongholdOfficerPlayerItem::_OnDestroy() {
  // The figure is given back before the base class tears the item down.
  if (_model) _model->Recycle();
  VTRefBehaviour::_OnDestroy();
}

void StrongholdOfficerPlayerItem::Update() {
  VTRefBehaviour::Update();
  // The seat's own sprites would otherwise draw over the figure.
  if (HasFigure()) _model->Renderder();
}

void StrongholdOfficerPlayerItem::SetButton7State(bool show) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, HeldButton, show);
}

void StrongholdOfficerPlayerItem::SetButton8State(bool show) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, EmptyButton, show);
}

void StrongholdOfficerPlayerItem::SetButton9State(bool show) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Without a seat, or with a held one, the appoint button is hidden whatever `show` says.
  const bool empty = Response && !Response->ClanPointOfficialInfo();
  VTRefDataBaseExtension::SetVisible(*table, AppointButton, show && empty);
}

void StrongholdOfficerPlayerItem::Init(const Ptr<ClanPointOfficialPosition>& data) {
  // Stored before anything else because SetButton9State below reads it to tell whether the seat is
  // empty. Null data also ends the item's taps, as OnFunction needs a seat.
  Response = data;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  auto& t = *table;
  const Ptr<messages::ClanPointOfficialInfo>& holder = data->ClanPointOfficialInfo();
  const List<int32_t> noButtons = app::ConstDict::Instance()->GetI32List(kNoButtonPoints);
  // At the points in this configured list no seat offers a button, whoever owns the point.
  if (noButtons && noButtons.Contains(data->Point_id())) {
    SetButton7State(false);
    SetButton8State(false);
    VTRefDataBaseExtension::SetVisible(t, AppointButton, false);
  } else if (ClanFightCtrl::Instance()->GetPoint(data->Point_id())) {
    const bool own = IsOwnClanPoint(data->Point_id());
    // At an own point the held and the empty button exclude each other; at another clan's point
    // both are hidden. When the controller does not hold the point, the three buttons keep their
    // state.
    SetButton7State(own && holder);
    SetButton8State(own && !holder);
    SetButton9State(IsCabinetManager() && own);
  }
  VTRefDataExtension::SetText(t, TitleLabel, data->OfficialName().Str());
  VTRefDataBaseExtension::SetVisible(t, EmptyMark, !holder);
  const int32_t portrait = holder && holder->AttributeList()
                               ? AttributeValue(holder->AttributeList(), kPortraitAttribute)
                               : 0;
  // An empty seat, a holder without attributes and a portrait value of 0 all hide the portrait.
  VTRefDataBaseExtension::SetVisible(t, Portrait, portrait > 0);
  if (portrait > 0) VTRefDataExtension::SetGeneralSpriteIcon(t, Portrait, portrait, true);
  bool protectedSeat = false;
  if (holder) {
    // A holder's name stands as he typed it.
    SetTypedText(t, NameLabel, holder->Name().Str());
    VTRefDataExtension::SetColor(
        t, NameLabel,
        IsMine(*holder) ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor());
    tickTime = holder->Countdown();
    if (tickTime > 0) {
      protectedSeat = true;
      // The timer is started once: an item drawn again while counting just takes the new
      // countdown, where a second timer would make it run twice as fast.
      if (!IsInvoking(kTickMethod)) InvokeRepeating(kTickMethod, 0, 1);
    }
    const auto& attributes = holder->AttributeList();
    // A figure needs both the holder's attributes and the attach point that LayOut sets from the
    // seat's mount.
    if (attributes && ModeAttachPoint) {
      if (!_model) _model = std::make_unique<ui::PlayerModellingItem>();
      Ptr<messages::UpdatePlayerAttributeResponse> buffs =
          FindAttribute(attributes, kBuffsAttribute);
      const List<int32_t> buffIds = buffs ? buffs->Attribute_list() : List<int32_t>();
      // The raw pointer serves to recognise the model in the callback below, which may run after
      // the item has gone.
      ui::PlayerModellingItem* model = _model.get();
      Ref<StrongholdOfficerPlayerItem> self(this);
      _model->Init(AttributeValue(attributes, kBodyAttribute),
                   AttributeValue(attributes, kMountAttribute),
                   AttributeValue(attributes, kBannerAttribute),
                   Ref<engine::SceneObject>(&ModeAttachPoint->Object()),
                   Unbound<void(Ref<engine::SceneObject>)>(
                       [self, model, buffIds](Ref<engine::SceneObject> figure) {
                         // A late figure is dropped when the item is gone, nothing was loaded, or
                         // the item no longer has the model that asked for it.
                         if (!self || !figure || self->_model.get() != model) return;
                         model->RemoveBoxCollider();
                         if (buffIds) model->MountBuff(buffIds);
                       }));
    }
  } else {
    // Items are reused, so the former holder's name and colour, timer and figure all have to be
    // undone here.
    VTRefDataExtension::SetText(t, NameLabel, app::ConstDict::Instance()->Get(kEmptyText));
    VTRefDataExtension::SetColor(t, NameLabel, VTRefDataExtension::GetDefaultColor(t, NameLabel));
    Clear();
  }
  VTRefDataExtension::SetText(t, ProtectionLabel,
                              protectedSeat ? app::ConstDict::Instance()->Get(kProtectedText) : "");
}

void StrongholdOfficerPlayerItem::Clear() {
  // Stops the countdown and gives the figure back, but keeps the model object, which the next
  // holder's Init uses again.
  CancelInvoke(kTickMethod);
  tickTime = 0;
  if (_model) _model->Recycle();
}

void StrongholdOfficerPlayerItem::TickTime() {
  // With a countdown of 2 the ticks take it to 1, then to 0, and the third tick clears the text
  // and stops the timer. That last tick still counts down, to -1, which the holder card shows as
  // no protection, as it does for values below 1.
  if (tickTime < 1) {
    if (Ref<core::IVTRefData> table = RefData())
      VTRefDataExtension::SetText(*table, ProtectionLabel, "");
    CancelInvoke(kTickMethod);
  }
  --tickTime;
}

void StrongholdOfficerPlayerItem::OnFunction(int code) {
  if (!Response) return;
  // The holder card is opened here rather than by the panel because the item has the running
  // countdown; an empty seat has no card.
  if (code == HolderCardKey) {
    if (Response->ClanPointOfficialInfo()) OpenHolderCard(Response, tickTime);
    return;
  }
  if (OnClickItem) OnClickItem(code, Ref<StrongholdOfficerPlayerItem>(this));
}

void StrongholdOfficerPlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StrongholdOfficerPlayerItem>(
      [](engine::ComponentDescriber<StrongholdOfficerPlayerItem>& d) {
        // The timer finds the tick by its name, so it must be registered under the constant given
        // to InvokeRepeating.
        d.Method(kTickMethod, &StrongholdOfficerPlayerItem::TickTime);
      });
}

// ---- The panel ----

void StrongholdOfficerPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Registered here and removed in _OnDestroy under the same id; the two must stay paired.
  _OnRegisterResponseHandler(kOfficialResponse);
}

void StrongholdOfficerPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kOfficialResponse);
  VTRefThriftComponentView::_OnDestroy();
}

void StrongholdOfficerPanel::ShowOwnClanPart() {
  Ref<core::IVTRefData> table = RefData();
  // Until the controller holds the point its clan is unknown, and the part keeps its present
  // visibility.
  if (!table || !_point || !ClanFightCtrl::Instance()->GetPoint(*_point)) return;
  VTRefDataBaseExtension::SetVisible(*table, OwnClanPart, IsOwnClanPoint(*_point));
}

// The way in as a tab. A value that is not an integer counts as point 0, and the player's own
// point takes precedence over the host's: host 12 with own point 7 shows 7.
void StrongholdOfficerPanel::ComponentLoadFinish(const engine::Value& pointId) {
  const int32_t host =
      pointId.Kind() == engine::ValueKind::Int ? static_cast<int32_t>(pointId.AsInt()) : 0;
  Ref<core::IVTRefData> table = RefData();
  _point = table ? HeaderPoint(*table, host) : host;
  // `_point` is set before the request, since later changed-seat answers are matched against it.
  net::RequestFactory::SendVTQ_ClanPointOfficialRequest(SeatPositionsReq, *_point, 0, 0, 0);
  ShowOwnClanPart();
}

// The way in for a caller that names the point: it is shown as given, without looking for the
// player's own, and the part meant for the tab is hidden.
void StrongholdOfficerPanel::Init(int32_t pointId) {
  _point = pointId;
  net::RequestFactory::SendVTQ_ClanPointOfficialRequest(SeatPositionsReq, pointId, 0, 0, 0);
  ShowOwnClanPart();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, TabOnlyPart, false);
}

// Each layout value in the table is both the number of seats the layout takes and the id of the
// element that shows it. If the first value is 5 and five seats arrive, `base` is kFirstAnchors,
// the seats stand at `base` to `base` + 4 with Index 0 to 4, and element 5 is made visible.
void StrongholdOfficerPanel::LayOut(const messages::ClanPointOfficialPositionAll& seats) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& t = *table;
  const int layouts[] = {FirstLayoutValue, SecondLayoutValue, ThirdLayoutValue};
  const int anchors[] = {kFirstAnchors, kSecondAnchors, kThirdAnchors};
  // All three layouts are hidden first, so the one shown for an earlier answer does not stay
  // beneath the new one.
  for (int value : layouts) {
    VTRefDataBaseExtension::SetVisible(t, t.GetElement<int32_t>(value), false);
  }
  const List<Ptr<ClanPointOfficialPosition>>& list = seats.PositionList();
  if (!list) {
    for (const auto& item : playerItems) {
      if (item) item->Object().SetActive(false);
    }
    return UpdateLabelCount();
  }
  const int n = list.Count();
  int base = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (n == t.GetElement<int32_t>(layouts[i])) {
      base = anchors[i];
      break;
    }
  }
  if (base != 0) {
    // Kept for FitCards, which resizes the cards at these same anchors.
    _sites.clear();
    List<int> sites = List<int>::Make();
    for (int k = 0; k < n; ++k) {
      _sites.push_back(base + k);
      sites.Add(base + k);
    }
    const bool appoint = seats.AppointState() == 1;
    VTRefDataExtension::UpdateListRef<StrongholdOfficerPlayerItem, int>(
        *this, SeatParent, SeatTemplate, playerItems, sites,
        [this, &t, base, appoint](StrongholdOfficerPlayerItem& item, const int& anchor) {
          // The item's place in the layout, counted from 0, is what seats are matched by, here and
          // in RedrawChangedSeats.
          item.Index = anchor - base;
          item.OnClickItem = Bind(this, &StrongholdOfficerPanel::OnClickItem);
          engine::Transform* mount = t.GetEngineElementTransform(anchor);
          if (mount) {
            item.Object().GetTransform().SetParent(mount, false);
            // Putting the item last leaves the first place to a child the mount already has; the
            // first child becomes the attach point of the figure.
            item.Object().GetTransform().SetAsLastSibling();
            item.ModeAttachPoint =
                mount->ChildCount() > 0 ? Ref<engine::Transform>(&mount->GetChild(0)) : nullptr;
          }
          item.SetButton9State(appoint);
        });
    for (const auto& seat : list) {
      if (!seat) continue;
      for (const auto& item : playerItems) {
        // Matched by the seat's index and not by its place in the list, so the server's order does
        // not matter. Inactive items, left over from a larger layout, are passed over.
        if (item && item->Object().ActiveSelf() && item->Index == seat->Index()) item->Init(seat);
      }
    }
  }
  VTRefDataBaseExtension::SetVisible(t, n, true);
  // Has to follow the Init calls above, which decide the buttons it looks at.
  FitCards();
  UpdateLabelCount();
}

void StrongholdOfficerPanel::_OnInit() {
  const Ptr<messages::VTQ_ClanPointOfficialResponse>& record = VTThriftData();
  if (!record) return;
  // Every answer may carry the challenges left and the panel's text, the defence's answer too.
  UpdateLabelCount();
  const int8_t respType = record->RespType();
  // A full answer lays the panel out anew. Answers that are neither full nor changed-seat ones,
  // such as the counter's, affect the labels alone.
  if (respType == SeatPositionsResp && record->ClanPointOfficialPositionAll()) {
    LayOut(*record->ClanPointOfficialPositionAll());
  } else if (IsChangedSeatsResp(respType)) {
    RedrawChangedSeats(record->ClanPointOfficialPositionList());
  }
}

void StrongholdOfficerPanel::RedrawChangedSeats(
    const List<Ptr<messages::ClanPointOfficialPosition>>& changed) {
  if (!changed || !_point) return;
  for (const auto& seat : changed) {
    // Changes at other points are not this panel's.
    if (!seat || seat->Point_id() != *_point) continue;
    for (const auto& item : playerItems) {
      if (item && item->Index == seat->Index()) item->Init(seat);
    }
  }
  // A seat that gained or lost its holder may have shown or hidden a button, and that changes the
  // height of all the cards.
  FitCards();
}

// The cards share one rule: if a button shows on at least one active seat, all keep their full
// height, otherwise all shrink to the short one. A table without the short value leaves them as
// they are.
void StrongholdOfficerPanel::FitCards() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ShortCardValue)) return;
  bool actions = false;
  for (const auto& item : playerItems) {
    Ref<core::IVTRefData> seat = item && item->Object().ActiveSelf() ? item->RefData() : nullptr;
    if (!seat) continue;
    for (int button :
         {StrongholdOfficerPlayerItem::HeldButton, StrongholdOfficerPlayerItem::EmptyButton,
          StrongholdOfficerPlayerItem::AppointButton}) {
      actions = actions ||
                (seat->Exist(button) && VTRefDataBaseExtension::GetVisible(*seat, button, true));
    }
  }
  for (int anchor : _sites) {
    engine::Transform* mount = table->GetEngineElementTransform(anchor);
    Ref<ui::UIWidget> card = mount ? mount->Object().GetComponent<ui::UIWidget>() : nullptr;
    if (!card) continue;
    // The height is measured the first time an anchor is fitted and kept, so later calls start
    // from the full height and not from an already shortened card.
    CardFit& fit = _cards.try_emplace(anchor, CardFit{card->height(), 0}).first->second;
    // The smaller of the two is taken, so a short value above the full height never stretches a
    // card.
    const int height =
        actions ? fit.height : std::min(fit.height, table->GetElement<int32_t>(ShortCardValue));
    // The card shrinks about its middle; its parts move down by half of that, so that they keep
    // to its top.
    const double shift = (fit.height - height) / 2.0;
    card->SetHeight(height);
    for (int i = 0; i < mount->ChildCount(); ++i) {
      engine::Transform& part = mount->GetChild(i);
      glm::dvec3 at = part.LocalPosition();
      // Moves by the difference from the shift already applied. A card of 200 with a short value
      // of 140 has shift 30, and its parts go down 30; fitting it again moves them by 0, and when
      // buttons return the shift is 0 and they go back up 30.
      at.y -= shift - fit.shift;
      part.SetLocalPosition(at);
    }
    fit.shift = shift;
  }
}

void StrongholdOfficerPanel::UpdateLabelCount() {
  const Ptr<messages::VTQ_ClanPointOfficialResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const auto& set = record->__isset;
  // The set flags tell a count of 0 from a count that was not sent, so an answer without counts or
  // text leaves the earlier labels standing.
  if (set.fightNum || set.maxFightNum) {
    VTRefDataExtension::SetText(*table, CountLabel,
                                Format("{0}/{1}", record->FightNum(), record->MaxFightNum()));
  }
  if (set.desc) VTRefDataExtension::SetText(*table, DescLabel, record->Desc().Str());
}

void StrongholdOfficerPanel::OnFunction(int code) {
  // The keys do nothing before the first answer has arrived.
  if (!VTThriftData()) return;
  switch (code) {
    case CounterKey:
      return net::RequestFactory::SendVTQ_ClanPointOfficialRequest(SeatCounterReq, 0, 0, 0, 0);
    case DefenceKey: {
      army::FormationEditorSettings settings;
      settings.embattleType =
          static_cast<int32_t>(messages::EmbattleType::StrongholdOfficerDefence);
      // The defence is reported when the player confirms in the editor; opening it sends nothing.
      settings.onSend = Unbound<void()>([] {
        net::RequestFactory::SendVTQ_ClanPointOfficialRequest(SeatDefenceReq, 0, 0, 0, 0);
      });
      return OpenOfficeFormationEditor(std::move(settings));
    }
    default: return;
  }
}

void StrongholdOfficerPanel::OnHelp() {
  const Ptr<messages::VTQ_ClanPointOfficialResponse>& record = VTThriftData();
  if (!record) return;
  // The help text comes with the server's answer, so it is that of the record now held.
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>())
    help->OpenView(record->Question().Str(), false, "");
}

void StrongholdOfficerPanel::OnClickItem(int32_t code, Ref<StrongholdOfficerPlayerItem> item) {
  if (!item || !item->Response) return;
  switch (code) {
    case StrongholdOfficerPlayerItem::BattleEmptyKey:
    case StrongholdOfficerPlayerItem::BattleHolderKey:
      // The key's own value becomes the request type, so the two battle keys have to equal
      // SeatBattleEmptyReq and SeatBattleHolderReq.
      return BattleForSeat(item->Response, static_cast<int8_t>(code));
    // The officer panel keeps the player list open for the next seat.
    case StrongholdOfficerPlayerItem::AppointKey: return AppointToSeat(item->Response, false);
    default: return;
  }
}

void StrongholdOfficerPanel::Describe(engine::ComponentRegistry& registry) {
  // The item type is registered along with the panel, which creates the items from its template.
  StrongholdOfficerPlayerItem::Describe(registry);
  registry.Register<StrongholdOfficerPanel>(
      [](engine::ComponentDescriber<StrongholdOfficerPanel>& d) {
        d.Method("ComponentLoadFinish", &StrongholdOfficerPanel::ComponentLoadFinish);
        d.Method("OnHelp", &StrongholdOfficerPanel::OnHelp);
      });
}

}  // namespace vt::clan
