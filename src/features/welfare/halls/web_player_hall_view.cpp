/*
 * Decides, for three hall screens, how a tab's reward row is filled and what pressing it does.
 * InitialiserOf turns a button id into one of the screen's own PanelInit methods; that method sets
 * the row's trigger and hands it the hall data, and a later press runs the trigger chosen there.
 * The first screen also opens a pay page built from deployment settings and the player's details.
 * DescribeWebHalls registers the screens together with their row and button types.
 */
#include "features/welfare/halls/web_player_hall_view.h"

#include "app/config/vt_user_info.h"
#include "app/vt_url_encoder.h"
#include "core/settings/deployment_settings.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/open_url_on_click.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::welfare {
namespace {

using messages::VTQ_LumoHall;
using Row = PrivilegesHallAwardItem;
// Starts with a slash because it is appended straight to publisherPayHost, with nothing put
// between them.
constexpr const char* kPayPath = "/select.php";

// A pointer to a derived class's method does not convert to the base class's pointer type by
// itself, hence the cast. Calling the result is defined only on an object that really is a Screen,
// so each InitialiserOf must hand out methods of its own class.
template <class Screen>
WebHallView::MyBind As(void (Screen::*init)(Row&, const Ptr<VTQ_LumoHall>&)) {
  return static_cast<WebHallView::MyBind>(init);
}

}  // namespace

std::string WebPlayerHallView::PayPageAddress() {
  const core::DeploymentSettings& settings = core::Deployment();
  using app::VTURLEncoder::UrlEncode;
  // Each value is encoded on its own and nothing else is substituted: a server name holding "&",
  // "#" or a placeholder stays one value of the query.
  return settings.publisherPayHost + kPayPath +
         "?gamename=" + UrlEncode(settings.publisherGameName) +
         "&gameserver=" + UrlEncode(app::VTUserInfo::GameServerName) +
         "&user_id=" + UrlEncode(std::to_string(app::VTUserInfo::GameUserId));
}

void WebPlayerHallView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PayKey: {
      // The string that is tested is the one that is opened. With position 0, rfind can match only
      // at the very start, so this is a case-sensitive prefix test: an empty host gives a page
      // starting with "/select.php", which is refused.
      const std::string page = PayPageAddress();
      // Only a page on the configured secure host leaves the game.
      if (page.rfind("https://", 0) != 0) return;
      if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(page);
      return;
    }
    default: break;
  }
}

void WebPlayerHallView::GotoDownLoadPage() {
  ui::OpenURLOnClick::Open(core::Deployment().gameBoxPage);
}

// ClaimFirst comes before the link: when it returns true the press is spent and no page opens. The
// null test must stay first, as ClaimFirst is given the dereferenced row. An empty goto command
// falls back to the download page.
void WebPlayerHallView::LinkOrBox(Ref<Row> row) {
  if (!row || ClaimFirst(*row) || !row->Resp) return;
  if (row->Resp->GotoCmd().Empty()) return GotoDownLoadPage();
  ui::OpenURLOnClick::Open(row->Resp->GotoCmd().Str());
}

// Differs from LinkOrBox only in the fallback: an empty goto command opens the installer's address
// instead.
void WebPlayerHallView::LinkOrInstaller(Ref<Row> row) {
  if (!row || ClaimFirst(*row) || !row->Resp) return;
  if (row->Resp->GotoCmd().Empty())
    return ui::OpenURLOnClick::Open(core::Deployment().gameBoxInstaller);
  ui::OpenURLOnClick::Open(row->Resp->GotoCmd().Str());
}

void WebPlayerHallView::PanelInit5102401(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOrText);
  row.Init(hall);
  ShowShared(true);
}

void WebPlayerHallView::PanelInit5102402(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebPlayerHallView::LinkOrBox);
  row.Init(hall);
  ShowShared(true);
}

void WebPlayerHallView::PanelInit5102403(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebPlayerHallView::LinkOrInstaller);
  row.Init(hall);
  // Offer is given the hall dereferenced, so a null hall has to be kept out here; Init gets the
  // pointer as it is.
  if (hall) Offer(row, *hall, kOfferText);
  ShowShared(false);
}

void WebPlayerHallView::PanelInit5102404(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOrText);
  row.Init(hall);
  ShowShared(false);
}

WebHallView::MyBind WebPlayerHallView::InitialiserOf(int buttonId) const {
  switch (buttonId) {
    case 5102401: return As(&WebPlayerHallView::PanelInit5102401);
    case 5102402: return As(&WebPlayerHallView::PanelInit5102402);
    case 5102403: return As(&WebPlayerHallView::PanelInit5102403);
    // Three tabs share one initialiser, so a change to PanelInit5102404 reaches 5102405 and
    // 5102406 too.
    case 5102404:
    case 5102405:
    case 5102406: return As(&WebPlayerHallView::PanelInit5102404);
    default: break;
  }
  return nullptr;
}

void PublishWebPlayerHallView::HandleGotoMsg(const std::string& msg) {
  if (Ref<core::IVTRefData> table = RefData()) {
    ui::VTRefDataExtension::SetText(*table, LinkText, msg);
  }
}

void PublishWebPlayerHallView::PanelInit5102501(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOnly);
  ApplyScale(row);
  row.Init(hall);
  ShowShared(true);
}

void PublishWebPlayerHallView::PanelInit5102502(Row&, const Ptr<VTQ_LumoHall>&) {
  // A known tab that the client leaves as the template draws it.
}

void PublishWebPlayerHallView::PanelInit5102503(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOnly);
  ApplyScale(row);
  row.Init(hall);
  if (hall) Offer(row, *hall, kOfferText);
  ShowShared(false);
}

void PublishWebPlayerHallView::PanelInit5102504(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOnly);
  ApplyScale(row);
  row.Init(hall);
  if (hall) Offer(row, *hall, kSecondOfferText);
  ShowShared(false);
}

void PublishWebPlayerHallView::PanelInit5102505(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::LinkOnly);
  ApplyScale(row);
  row.Init(hall);
  ShowShared(false);
}

WebHallView::MyBind PublishWebPlayerHallView::InitialiserOf(int buttonId) const {
  switch (buttonId) {
    case 5102501: return As(&PublishWebPlayerHallView::PanelInit5102501);
    // Returns a method that does nothing rather than null, so a caller can tell this tab from an
    // id that is not listed.
    case 5102502: return As(&PublishWebPlayerHallView::PanelInit5102502);
    case 5102503: return As(&PublishWebPlayerHallView::PanelInit5102503);
    case 5102504: return As(&PublishWebPlayerHallView::PanelInit5102504);
    case 5102505: return As(&PublishWebPlayerHallView::PanelInit5102505);
    default: break;
  }
  return nullptr;
}

void ZarekPlayerPrivilegesHallView::PanelInit5002001(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::TextOnly);
  row.PublishTitle(hall, true);
}

void ZarekPlayerPrivilegesHallView::PanelInit5002002(Row& row, const Ptr<VTQ_LumoHall>& hall) {
  row.OnTrigger = Bind(this, &WebHallView::TextOnly);
  row.Init(hall);
}

WebHallView::MyBind ZarekPlayerPrivilegesHallView::InitialiserOf(int buttonId) const {
  switch (buttonId) {
    // These ids match the guide anchors: GuideAnchor(0) is 5002001 and GuideAnchor(2) is 5002003.
    // On the other two screens the anchors come from the scene id, for example 60734 * 100 + 0 + 1
    // = 6073401, and differ from the button ids.
    case 5002001: return As(&ZarekPlayerPrivilegesHallView::PanelInit5002001);
    case 5002002:
    case 5002003: return As(&ZarekPlayerPrivilegesHallView::PanelInit5002002);
    default: break;
  }
  return nullptr;
}

void WebPlayerHallView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WebPlayerHallView>(ui::DescribeScreen<WebPlayerHallView>);
}

void PublishWebPlayerHallView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PublishWebPlayerHallView>(ui::DescribeScreen<PublishWebPlayerHallView>);
}

void ZarekPlayerPrivilegesHallView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ZarekPlayerPrivilegesHallView>(
      ui::DescribeScreen<ZarekPlayerPrivilegesHallView>);
}

// A further screen of this family has to be added here to be registered along with the others.
void DescribeWebHalls(engine::ComponentRegistry& registry) {
  registry.Register<PrivilegesHallButtonItem>();
  registry.Register<PrivilegesHallAwardItem>();
  WebPlayerHallView::Describe(registry);
  PublishWebPlayerHallView::Describe(registry);
  ZarekPlayerPrivilegesHallView::Describe(registry);
}

}  // namespace vt::welfare
