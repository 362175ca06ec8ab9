/*
 * Shows a country's notice in two places and sends an edited one to the server. The announcement
 * panel is filled by its owner through SetValue, sends its text as it stands and then closes. The
 * notice screen keeps copies of its own: _notice is the text last received or kept on leaving,
 * _nowTxt the text as last typed. Both send through SendNotice, and the screen takes in a new
 * notice through the ClanFight_Update_Notice event, which runs Init again.
 */
#include "features/clan/country/country_notice.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_ids.h"
#include "net/request_factory.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::clan {
namespace {

using ui::VTRefDataExtension;

// The notice goes to the player's own clan, read at the moment of sending.
void SendNotice(const std::string& text) {
  net::RequestFactory::SendClanRequest(
      PostNoticeReq, state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan),
      nullptr, protocol::String(text), 0, 0, 0, nullptr);
}

// For "  hi \n" first is 2 and last is 3, so the two characters from index 2 remain: "hi".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here, because first and last would both be npos and give no usable range.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// ---- The announcement panel ----

std::string CountryAnnouncementViewer::value() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* text =
      table ? VTRefDataExtension::GetInputValue(*table, NoticeInput) : nullptr;
  return text ? *text : std::string();
}

void CountryAnnouncementViewer::SetValue(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetInputValue(*table, NoticeInput, text);
}

// The button's state and the input's collider come from separate arguments, so the caller has to
// pass a matching pair, as CountryViewer::OpenAnnouncement does.
void CountryAnnouncementViewer::SetButtonState(ui::VTUITriggerState state, bool enabled) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(*table, SubmitButton, state);
  VTRefDataExtension::SetBoxColliderEnable(*table, NoticeInput, enabled);
}

void CountryAnnouncementViewer::OnOpen() {
  Object().SetActive(true);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
}

void CountryAnnouncementViewer::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (table) VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true, hide);
  // With no table, or no close animation running, nothing would call hide later, so it runs at
  // once. A second run only sets the object inactive again.
  if (!table || !VTRefDataExtension::IsPlayingAnimation(*table, CloseAnimation)) hide();
}

void CountryAnnouncementViewer::OnSubmit() {
  SendNotice(value());
  OnClose();
}

void CountryAnnouncementViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SubmitKey: return OnSubmit();
    case CloseKey: return OnClose();
    default: break;
  }
}

void CountryAnnouncementViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryAnnouncementViewer>();
}

// ---- The notice screen ----

void CountryNoticeComponent::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    const bool leads = clan_fight::ClanFightCtrl::IsValidCtrLeadPoint();
    core::VTRefDataBaseExtension::SetVisible(*table, SubmitButton, leads);
    core::VTRefDataBaseExtension::SetVisible(*table, EditButton, leads);
  }
  app::GameEventManager::Instance()->Register(app::GameEventConst::ClanFight_Update_Notice,
                                              Bind(this, &CountryNoticeComponent::OnUpdateNotice));
}

void CountryNoticeComponent::_OnDestroy() {
  // The manager may already be gone at shutdown; asking HasInstance first keeps Instance from
  // being called then.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        app::GameEventConst::ClanFight_Update_Notice,
        Bind(this, &CountryNoticeComponent::OnUpdateNotice));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void CountryNoticeComponent::Init(const std::string& notice, int32_t noticeTime) {
  // Both copies are set before the table check, so the notice is held even when there is nothing
  // to draw on. Resetting _nowTxt also drops an unsent edit when a new notice arrives.
  _notice = notice;
  _nowTxt = notice;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetInputValue(*table, NoticeInput, notice);
  VTRefDataExtension::SetText(
      *table, AgeLabel,
      Format(app::ConstDict::Instance()->Get(kAgeText), app::Utils::GetTimeDDHHMMSS(noticeTime)));
}

Ptr<app::OutEventParam> CountryNoticeComponent::OnUpdateNotice(
    const Ptr<app::InputEventParam>& args) {
  if (!args) return nullptr;
  // Parameter 0 is the notice text and parameter 1 its time, so the sender of the event has to
  // keep this order and these types.
  Init(args->GetParam<std::string>(0), args->GetParam<int32_t>(1));
  return nullptr;
}

// Registered by name in Describe. It keeps _nowTxt in step with the input, so OnBack can compare
// the edit without reading the input again.
void CountryNoticeComponent::OnNoticeTextChange() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* text =
      table ? VTRefDataExtension::GetInputValue(*table, NoticeInput) : nullptr;
  _nowTxt = text ? *text : std::string();
}

// Sent trimmed, and only when it differs from the notice held.
void CountryNoticeComponent::SubmitContent() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* text =
      table ? VTRefDataExtension::GetInputValue(*table, NoticeInput) : nullptr;
  if (!text) return;
  const std::string trimmed = Trimmed(*text);
  if (!_notice.empty() && _notice == trimmed) return;
  // _notice stays as it is after sending; it changes when the update event runs Init, or in
  // OnBack.
  SendNotice(trimmed);
}

void CountryNoticeComponent::OnEditorNotice() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(NoticeInput)) {
    if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(NoticeInput))
      input->SetSelected(true);
  }
}

// An edit left unsent is kept while the screen goes; it is never sent.
void CountryNoticeComponent::OnBack() {
  // With "A" held and "AB" typed, _notice becomes "AB"; an emptied input leaves "A" in place.
  if (!_nowTxt.empty() && _nowTxt != _notice) _notice = _nowTxt;
  VTSceneViewerNoneResponse::OnBack();
}

void CountryNoticeComponent::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SubmitKey: return SubmitContent();
    case EditKey: return OnEditorNotice();
    case CloseKey: return OnBack();
    default: break;
  }
}

void CountryNoticeComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryNoticeComponent>(
      [](engine::ComponentDescriber<CountryNoticeComponent>& d) {
        ui::DescribeScreen<CountryNoticeComponent>(d);
        d.Method("OnNoticeTextChange", &CountryNoticeComponent::OnNoticeTextChange);
      });
}

}  // namespace vt::clan
