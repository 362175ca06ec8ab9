/*
 * Shows one country's cabinet and turns taps on its seats into requests. Replies arrive in
 * _OnInit, which fills the seat items, and the player's own seat number, kept in permission, then
 * decides what each seat offers. A tap on a vacant seat or the swap key of the detail panel ends
 * in CheckPermission, which asks for candidates, opens a mail to a seat holder or shows a hint.
 * Choosing a candidate sends the appointment for the seat remembered in cacheIndex. Lower seat
 * numbers rank higher: 1 is the head, 2 and 3 are the deputies.
 */
#include "features/clan/country/country_cabinet_panel.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/typed_text.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/mail/email_write_view.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/help_viewer.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::CabinetMemberInfo;
using ui::VTRefDataExtension;
using SeatPtr = Ptr<CabinetMemberInfo>;

constexpr int16_t kCabinetResponse = static_cast<int16_t>(messages::ResponseId::ClanCabinet);
constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int kDetailPriority = 50;
// The player's own seat stands out in green; the others keep the label's colour.
const glm::vec4 kOwnHolderColour(0.18f, 0.48f, 0.18f, 1);

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Read afresh on each call instead of being cached, so the comparisons with currentShowClan follow
// a change of the player's country.
int32_t OwnCountry() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
}

// One request serves the whole cabinet, and reqType decides which arguments matter. Callers here
// pass 0 for the rest: a list names the country, a candidate request names the seat, and an
// appointment or dismissal names both user and seat.
void SendCabinet(int8_t reqType, int32_t userId, int8_t clanId, int8_t index) {
  net::RequestFactory::SendVTQ_ClanCabinetRequest(reqType, userId, clanId, index);
}

// True for seats 2 and 3. It is used on seat numbers and on permission alike, since permission is
// itself a seat number; kNoSeat (9999) gives false.
bool IsDeputy(int32_t seat) {
  return seat >= 2 && seat <= CountryCabinetPanel::kLastDeputySeat;
}

}  // namespace

// ---- The panel ----

void CountryCabinetPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kCabinetResponse);
  // The detail panel loads on its own, so countryCabinetDetailPanel may still be null when seats
  // are drawn or tapped. The methods that use it test for that.
  app::LoadUnder<CountryCabinetDetailPanel>(kDetailComponent, cachedTransform(),
                                            Bind(this, &CountryCabinetPanel::OnDetailLoaded),
                                            app::VTLResType::PrefabUIComponent, kDetailPriority);
}

void CountryCabinetPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kCabinetResponse);
  VTRefThriftComponentView::_OnDestroy();
}

// The result tells the caller whether there was something to close: false means the detail panel
// is not loaded or already inactive, and nothing was done.
bool CountryCabinetPanel::CloseInnerPanel() {
  if (!countryCabinetDetailPanel || !countryCabinetDetailPanel->Object().ActiveSelf()) return false;
  countryCabinetDetailPanel->OnClose();
  return true;
}

// The detail panel knows nothing of ranks or requests; its two actions come back here. Swapping
// uses the same CheckPermission as a tap on a vacant seat, so both follow one set of rules. The
// panel starts inactive and waits for CabineDetailCallBack.
void CountryCabinetPanel::OnDetailLoaded(Ref<CountryCabinetDetailPanel> panel) {
  if (!panel) return;
  countryCabinetDetailPanel = panel;
  panel->SwapCallBack = Bind(this, &CountryCabinetPanel::CheckPermission);
  panel->DismissCallBack = Bind(this, &CountryCabinetPanel::Dismiss);
  panel->Object().SetActive(false);
}

void CountryCabinetPanel::ComponentLoadFinish() {
  SendCabinet(CabinetListReq, 0, static_cast<int8_t>(OwnCountry()), 0);
}

void CountryCabinetPanel::OnFunction(int code) {
  switch (code) {
    case HelpKey: return resources::HelpViewer::OpenView(helpText, false, "");
    case PrevCountryKey: return StepCountry(-1);
    case NextCountryKey: return StepCountry(1);
    case ActionKey: return SendCabinet(CabinetButtonReq, 0, 0, 0);
    default: break;
  }
}

// The request goes out at once, while the flag changes only when the first animation has ended,
// followed by the second animation. The new seats are drawn whenever the reply comes,
// independently of the animations.
void CountryCabinetPanel::StepCountry(int32_t step) {
  currentShowClan = clan::StepCountry(currentShowClan, step);
  SendCabinet(CabinetListReq, 0, static_cast<int8_t>(currentShowClan), 0);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Copied so that the callback shows the flag of this step, even if currentShowClan has moved on
  // by the time the animation ends.
  const int32_t shown = currentShowClan;
  auto after = Bind(this, [this, shown] {
    ShowFlag(shown);
    if (Ref<core::IVTRefData> t = RefData())
      VTRefDataExtension::StartAnimation(*t, AfterSwitchAnimation, false, true);
  });
  VTRefDataExtension::StartAnimation(*table, SwitchAnimation, false, true, after);
  // If the animation did not start, the flag change is run directly; otherwise the old country's
  // flag would stay.
  if (!VTRefDataExtension::IsPlayingAnimation(*table, SwitchAnimation)) after();
}

void CountryCabinetPanel::ShowFlag(int32_t clanId) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetSpriteName(
        *table, FlagSprite,
        app::ConstDict::Instance()->GetI32DictValue(kCountryFlagDict, clanId, 0));
}

// Each reply type touches only its part of the page. Appointments and dismissals both redraw the
// seats they carry before the rights are worked out, because RederivePermission reads the holders
// from the items.
void CountryCabinetPanel::_OnInit() {
  const Ptr<messages::VTQ_ClanCabinetResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  switch (record->RespType()) {
    case FullList: return ShowList(*record);
    case ButtonState:
      VTRefDataExtension::SetButtonState(*table, ActionButton,
                                         record->State() == kActionOpen
                                             ? ui::VTUITriggerState::Normal
                                             : ui::VTUITriggerState::ShowButDisable);
      return;
    case Appointed:
    case Dismissed: RedrawSeats(*record); return RederivePermission();
    case Candidates: return OpenCandidates(record->MemberInfoList());
    default: break;
  }
}

// Fields the reply leaves unset keep what was shown before. The country is taken first, since the
// vacant labels further down depend on currentShowClan through MayActOn.
void CountryCabinetPanel::ShowList(const messages::VTQ_ClanCabinetResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  const auto& set = record.__isset;
  if (set.questionDesc) helpText = record.QuestionDesc().Str();
  if (set.clanId) {
    currentShowClan = record.ClanId();
    VTRefDataBaseExtension::SetVisible(*table, MyDescLabel, currentShowClan == OwnCountry());
    ShowFlag(currentShowClan);
  }
  if (set.myCabinetDesc)
    VTRefDataExtension::SetText(*table, MyDescLabel, record.MyCabinetDesc().Str());
  if (set.state) {
    VTRefDataExtension::SetButtonState(*table, ActionButton,
                                       record.State() == kActionOpen
                                           ? ui::VTUITriggerState::Normal
                                           : ui::VTUITriggerState::ShowButDisable);
  }
  if (set.memberInfoList && record.MemberInfoList()) {
    for (const SeatPtr& seat : record.MemberInfoList()) {
      if (!seat) continue;
      // The player's rank is the number of the seat that carries the player's user id. A list in
      // which the player holds no seat leaves permission as it was, which is why the rights checks
      // also compare the country.
      if (seat->PlayerInfo() && seat->PlayerInfo()->User_id() == app::VTUserInfo::GameUserId)
        permission = seat->Index();
      // An item that already shows this seat number is refilled, so stepping through countries
      // reuses the same items and their callbacks instead of stacking new ones.
      if (Ref<CountryCabinetItem> item = ItemOf(seat->Index())) {
        item->Init(seat);
        continue;
      }
      // The seat number doubles as the id of the table element the item is created under. A seat
      // the layout has no place for is skipped.
      if (!table->Exist(seat->Index())) continue;
      Ref<CountryCabinetItem> item = VTRefDataBaseExtension::Instantiate<CountryCabinetItem>(
          *table, seat->Index(), SeatTemplate);
      if (!item) continue;
      item->Init(seat);
      item->OperationCallBack = Bind(this, &CountryCabinetPanel::OperationCallBack);
      item->CabineDetailCallBack = Bind(this, &CountryCabinetPanel::CabineDetailCallBack);
      items.push_back(item);
    }
    // Done after the loop, because the player's own seat may come late in the list. If the player
    // holds seat 3 and seat 5 was drawn first, the label of seat 5 is right only once permission
    // has become 3.
    LabelVacantSeats();
  }
  if (table->Exist(SeatScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(SeatScroll))
      scroll->ResetPosition();
  }
}

// Changes only seats that already have an item; unlike ShowList, it creates none.
void CountryCabinetPanel::RedrawSeats(const messages::VTQ_ClanCabinetResponse& record) {
  if (!record.MemberInfoList()) return;
  for (const SeatPtr& seat : record.MemberInfoList()) {
    if (!seat) continue;
    if (Ref<CountryCabinetItem> item = ItemOf(seat->Index())) item->Init(seat);
  }
}

// A player whose seat went to another or fell vacant (dismissed) no longer appoints from it; a
// seat the player now holds gives its rights.
void CountryCabinetPanel::RederivePermission() {
  if (Ref<CountryCabinetItem> mine = ItemOf(permission)) {
    if (!mine->HeldByPlayer()) permission = kNoSeat;
    for (const Ref<CountryCabinetItem>& item : items) {
      if (item && item->HeldByPlayer() && item->Response()) permission = item->Response()->Index();
    }
  }
  // Run even when permission is unchanged, since the redraw may have emptied a seat whose button
  // now needs its text.
  LabelVacantSeats();
}

void CountryCabinetPanel::LabelVacantSeats() {
  for (const Ref<CountryCabinetItem>& item : items) {
    if (item && item->Response()) item->LabelVacant(MayActOn(item->Response()->Index()));
  }
}

// Finds an item by the seat number in its last record, not by its position in items, as the list
// may skip seats. Returns null when no item shows that number.
Ref<CountryCabinetItem> CountryCabinetPanel::ItemOf(int32_t index) const {
  for (const Ref<CountryCabinetItem>& item : items) {
    if (item && item->Response() && item->Response()->Index() == index) return item;
  }
  return nullptr;
}

void CountryCabinetPanel::OperationCallBack(Ref<CountryCabinetItem> item) {
  if (item && currentShowClan == OwnCountry()) CheckPermission(item->Response());
}

// Holders of seats 1 to 3 act directly; everyone else, including holders of seats from 4 on, goes
// on to the request by mail. With permission 1, a tap on seat 2 asks for candidates. With
// permission 2, seat 5 does too, but seat 3 does nothing, because one deputy may not replace
// another.
void CountryCabinetPanel::CheckPermission(SeatPtr seat) {
  // Another country's seats are not the player's to fill, from the seat or from its detail.
  if (!seat || currentShowClan != OwnCountry()) return;
  if (permission >= kHeadSeat && permission <= kLastDeputySeat) {
    if (seat->Index() > permission && !(IsDeputy(seat->Index()) && IsDeputy(permission))) {
      // The seat must be remembered before the list is asked for: Appoint takes the seat number
      // from here, not from the chosen candidate.
      cacheIndex = seat->Index();
      SendCabinet(CandidatesReq, 0, 0, seat->Index());
    }
    return;
  }
  // The flag is set when the mail is sent, not when the mail screen opens, so a player who leaves
  // without sending can ask again.
  if (app::GameCache::TheCabinetRequest) {
    resources::DialogMgr::Instance()->AddHint(Text(kRequestedText), kHintIndex, 0, true,
                                              kHintShowType, 0);
    return;
  }
  AskBySeatMail(*seat);
}

// The highest holder of seats 1 to 3 hears the request.
void CountryCabinetPanel::AskBySeatMail(const CabinetMemberInfo& seat) {
  SeatPtr head;
  // The loop ends at the first held seat: with seat 1 vacant and seats 2 and 3 held, seat 2 gets
  // the mail. If all three are vacant there is nobody to ask and no screen opens. Held also
  // ensures that PlayerInfo is there for the reads below.
  for (int32_t index = kHeadSeat; index <= kLastDeputySeat && !head; ++index) {
    Ref<CountryCabinetItem> item = ItemOf(index);
    if (item && item->Held()) head = item->Response();
  }
  if (!head) return;
  const std::string name = head->PlayerInfo()->User_name().Str();
  const int64_t userId = head->PlayerInfo()->User_id();
  const std::string subject = Text(kMailSubjectText);
  const std::string body = Format(Text(kMailBodyText), seat.CabinetName().Str());
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The mail screen arrives later, so the callback carries copies of the name, id and texts and
  // uses nothing of this panel, whose seats may have been redrawn by then.
  screens->LoadAsync(app::SceneIds::kWriteMail,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [name, userId, subject, body](Ref<ui::IVTSceneViewer> s) {
                           auto writer = RefCast<mail::EmailWriteView>(s);
                           if (!writer) return;
                           writer->Init(name, userId);
                           writer->SetTheme(subject);
                           writer->SetContent(body);
                           writer->OnSendEmail =
                               Unbound<void()>([] { app::GameCache::TheCabinetRequest = true; });
                         }));
}

// Mirrors the ranks in CheckPermission, but only answers, so that labels and buttons agree with
// what a tap will do. Permission 2 gives true for seat 4 and false for seat 3; permission 1 gives
// true for every seat but its own; kNoSeat fails the last comparison and gives false.
bool CountryCabinetPanel::MayActOn(int32_t seatIndex) const {
  if (currentShowClan != OwnCountry()) return false;
  if (IsDeputy(permission)) return seatIndex > kLastDeputySeat;
  if (permission == kHeadSeat) return seatIndex != kHeadSeat;
  return permission <= kLastDeputySeat && permission < seatIndex;
}

// A tap before the detail panel has loaded does nothing. The buttons are set on every opening,
// because the one panel serves all seats and would otherwise keep the state of the seat shown
// before.
void CountryCabinetPanel::CabineDetailCallBack(Ref<CountryCabinetItem> item) {
  if (!countryCabinetDetailPanel || !item || !item->Response()) return;
  countryCabinetDetailPanel->Object().SetActive(true);
  countryCabinetDetailPanel->SetPermission(MayActOn(item->Response()->Index()));
  countryCabinetDetailPanel->Init(item->Response());
}

// A vacant seat has no PlayerInfo, so dismissing from its detail sends nothing.
void CountryCabinetPanel::Dismiss(SeatPtr seat) {
  if (!seat || !seat->PlayerInfo()) return;
  SendCabinet(DismissReq, seat->PlayerInfo()->User_id(), 0, seat->Index());
}

void CountryCabinetPanel::OpenCandidates(const List<SeatPtr>& candidates) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  auto appoint = Bind(this, &CountryCabinetPanel::Appoint);
  screens->LoadAsync(
      app::SceneIds::kClanPlayerList,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([appoint, candidates](Ref<ui::IVTSceneViewer> s) {
        auto list = RefCast<ClanPlayerListView>(s);
        if (!list) return;
        // The click handler is in place before the list is filled. It leads back to Appoint, which
        // completes the step begun in CheckPermission.
        list->SetOnClick(appoint);
        list->Init(candidates);
      }));
}

void CountryCabinetPanel::Appoint(SeatPtr candidate) {
  if (!candidate || !candidate->PlayerInfo()) return;
  SendCabinet(AppointReq, candidate->PlayerInfo()->User_id(), 0, cacheIndex);
}

void CountryCabinetPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryCabinetPanel>([](engine::ComponentDescriber<CountryCabinetPanel>& d) {
    d.Method("ComponentLoadFinish", &CountryCabinetPanel::ComponentLoadFinish);
  });
  // The item and the detail panel are registered along with the panel that creates them, so
  // describing the panel covers all three.
  CountryCabinetItem::Describe(registry);
  CountryCabinetDetailPanel::Describe(registry);
}

// ---- A seat ----

bool CountryCabinetItem::Held() const {
  return response && response->PlayerInfo();
}

bool CountryCabinetItem::HeldByPlayer() const {
  return Held() && response->PlayerInfo()->User_id() == app::VTUserInfo::GameUserId;
}

void CountryCabinetItem::Init(const SeatPtr& seat) {
  // Stored before the table is tested, because Held, HeldByPlayer and the panel's ItemOf read it.
  // Held just below relies on it too.
  response = seat;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !seat) return;
  if (seat->__isset.bgImage && table->Exist(Background))
    VTRefDataExtension::SetSpriteName(*table, Background, seat->BgImage());
  VTRefDataExtension::SetText(*table, NameLabel, seat->CabinetName().Str());
  const bool held = Held();
  if (held) {
    SetTypedText(*table, HolderLabel, seat->PlayerInfo()->User_name().Str());
    // The colour is set for every holder, not just the player, because items are reused: without
    // the reset, a seat the player has left would show its next holder in green.
    VTRefDataExtension::SetColor(*table, HolderLabel,
                                 HeldByPlayer()
                                     ? kOwnHolderColour
                                     : VTRefDataExtension::GetDefaultColor(*table, HolderLabel));
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, seat->PlayerInfo()->Icon(), true);
  } else {
    VTRefDataExtension::SetText(*table, HolderLabel,
                                Text(IsDeputy(seat->Index()) ? kDeputyVacantText : kVacantText));
    VTRefDataExtension::SetColor(*table, HolderLabel,
                                 VTRefDataExtension::GetDefaultColor(*table, HolderLabel));
  }
  VTRefDataBaseExtension::SetVisible(*table, VacantPart, !held);
  VTRefDataBaseExtension::SetVisible(*table, HeldPart, held);
  if (!held && table->Exist(VacantButton)) {
    VTRefDataExtension::SetButtonState(*table, VacantButton,
                                       seat->State() == kClosedSeat
                                           ? ui::VTUITriggerState::ShowButDisable
                                           : ui::VTUITriggerState::Normal);
    // Shown disabled, the seat still answers a tap: the request or the appointment follows.
    if (Ref<ui::VTUIEventTrigger> button =
            table->GetEngineElement<ui::VTUIEventTrigger>(VacantButton))
      button->mEnable = true;
  }
}

// Belongs after Init, which decides whether the seat is held. Separate from it because the text
// depends on the player's rank, which the panel knows only once all seats are read.
void CountryCabinetItem::LabelVacant(bool appoints) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || Held() || !table->Exist(VacantButton)) return;
  VTRefDataExtension::SetButtonText(*table, VacantButton, Text(appoints ? kAppointText : kAskText));
}

void CountryCabinetItem::OnFunction(int code) {
  if (code == OperationKey && OperationCallBack) OperationCallBack(Ref<CountryCabinetItem>(this));
  if (code == DetailKey && CabineDetailCallBack)
    CabineDetailCallBack(Ref<CountryCabinetItem>(this));
}

void CountryCabinetItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryCabinetItem>();
}

// ---- The detail panel ----

void CountryCabinetDetailPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
}

// Dismissing and swapping share one right, so both buttons change together. Without it they stay
// visible but disabled.
void CountryCabinetDetailPanel::SetPermission(bool allowed) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const auto state = allowed ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable;
  VTRefDataExtension::SetButtonState(*table, DismissButton, state);
  VTRefDataExtension::SetButtonState(*table, SwapButton, state);
}

void CountryCabinetDetailPanel::Init(const SeatPtr& info) {
  operationData = info;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !info) return;
  VTRefDataExtension::SetText(*table, NameLabel, info->CabinetName().Str());
  VTRefDataExtension::SetText(*table, BonusLabel, info->ForcesAddition().Str());
  Ptr<messages::CabinetPlayerInfo> holder = info->PlayerInfo();
  // A vacant seat writes empty texts for holder and merit, so that nothing remains of the seat
  // shown before.
  SetTypedText(*table, HolderLabel, holder ? holder->User_name().Str() : "");
  VTRefDataExtension::SetText(*table, EfficacyLabel,
                              holder ? std::to_string(holder->EfficacyNum()) : "");
  VTRefDataExtension::SetText(*table, AwardLabel, info->CabinetAward().Str());
  VTRefDataExtension::SetText(*table, OpenDescLabel, info->OpenDesc().Str());
}

// Both seat actions hand over operationData before OnClose, because closing ends by clearing it.
void CountryCabinetDetailPanel::OnFunction(int code) {
  switch (code) {
    case DismissKey:
      if (DismissCallBack) DismissCallBack(operationData);
      return OnClose();
    case SwapKey:
      if (SwapCallBack) SwapCallBack(operationData);
      return OnClose();
    case CardKey:
      if (operationData && operationData->PlayerInfo())
        ui::ViewUtils::OpenPlayerInfoView(operationData->PlayerInfo()->User_id());
      return;
    case CloseKey: return OnClose();
    default: break;
  }
}

void CountryCabinetDetailPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  // Hiding and clearing wait for the closing animation. If there is no table or the animation is
  // not playing, they run at once, so the panel cannot stay open for want of an animation.
  auto hide = Bind(this, [this] {
    Object().SetActive(false);
    operationData = nullptr;
  });
  if (table) VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true, hide);
  if (!table || !VTRefDataExtension::IsPlayingAnimation(*table, CloseAnimation)) hide();
}

void CountryCabinetDetailPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryCabinetDetailPanel>();
}

}  // namespace vt::clan
