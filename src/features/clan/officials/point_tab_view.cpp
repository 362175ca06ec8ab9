/*
 * Runs the tabbed screens of a clan-fight point and the panel that lists office bonuses. A goto
 * message sets the screen's point and title, and `ReadyFinish` then sends the point id to a tab's
 * panel once that is ready. `CampViewer` changes how the title is made, `MilitaryViewer` how the
 * point is found. `PositionPanel` takes the id, prefers the player's own point over it, requests
 * the offices and draws the answer with one line for each bonus.
 */
#include "features/clan/officials/point_tab_view.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/message_ids.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

constexpr int16_t kBuildingResponse = static_cast<int16_t>(messages::ResponseId::ClanBuilding);
constexpr int kNoOwnPointText = 6346;
constexpr int kOwnPointText = 6347;

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// ---- The tab screens ----

void PointTabView::TakePoint(const std::string& msg) {
  SetCurrentPoint(ParsePoint(msg));
}

void PointTabView::HandleGotoMsg(const std::string& msg) {
  // An empty message leaves the point, the title and the navigation button untouched.
  if (msg.empty()) return;
  // The point comes first, since the heading below reads it through `CurrentPoint()`.
  TakePoint(msg);
  TitleOnGoto();
  // The screen's own heading names the point at once; the window's title keeps the goto's title
  // until the background arrives and takes the point's name.
  if (TitleFromPoint() && CurrentPoint() != 0) {
    Ptr<messages::ClanFightPointResponse> point =
        ClanFightCtrl::Instance()->GetPoint(CurrentPoint());
    Ref<core::IVTRefData> table = RefData();
    if (point && table) VTRefDataExtension::SetText(*table, PointTitle, point->PointName().Str());
  }
  NavigationButtonInvisable();
}

void PointTabView::NavigationItemPostProcess() {
  NavigationButtonInvisable();
  const auto& tabs = NavigationItems();
  // Presses the first tab on the player's behalf, but only while no tab is shown, so that one
  // already open is not replaced.
  if (!tabs.empty() && tabs.front() && !currentShowItem()) tabs.front()->_OnFunction(0);
}

void PointTabView::ReadyFinish(engine::SceneObject& subComponent) {
  // The id travels as a 64-bit integer value; `PositionPanel::ComponentLoadFinish` checks for the
  // integer kind and narrows it back to 32 bits.
  subComponent.SendMessage(kPanelMessage, engine::Value(static_cast<int64_t>(CurrentPoint())));
}

void CampViewer::TitleOnGoto() {
  // The title names the point where the player is stationed, which need not be the point of the
  // goto. Without a station the title is left alone; a station the controller does not know gives
  // an empty title.
  const int32_t stationed = Attribute(PlayerAttribute::clanFightStationedPointId);
  if (stationed <= 0) return;
  Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(stationed);
  SetTitle(point ? Format(Text(kStationedTitle), point->PointName().Str()) : std::string());
}

void CampViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CampViewer>(
      [](engine::ComponentDescriber<CampViewer>& d) { ui::DescribeScreen(d); });
}

void MilitaryViewer::TakePoint(const std::string&) {
  const int32_t own = Attribute(PlayerAttribute::clanFightMyPointId);
  // The message's content is ignored. An own point 7 gives 7; with no own point and a station at
  // 12 the screen takes 12. As `HandleGotoMsg` stops at an empty message, the goto still has to
  // carry some text for this to run.
  SetCurrentPoint(own > 0 ? own : Attribute(PlayerAttribute::clanFightStationedPointId));
}

void MilitaryViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MilitaryViewer>(
      [](engine::ComponentDescriber<MilitaryViewer>& d) { ui::DescribeScreen(d); });
}

// ---- The position panel ----

void PositionItem::Init(const Ptr<messages::ClanBuildOfficeAdd>& clanBuildOfficeAdd) {
  Ref<core::IVTRefData> table = RefData();
  if (!clanBuildOfficeAdd || !table || !clanBuildOfficeAdd->Office_add()) return;
  // The panel hands each line one bonus; of an entry with several, the last would stay shown.
  for (const auto& [sprite, text] : clanBuildOfficeAdd->Office_add()) {
    VTRefDataExtension::SetSpriteName(*table, BonusSprite, sprite);
    VTRefDataExtension::SetText(*table, BonusText, text.Str());
  }
}

void PositionItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PositionItem>();
}

void PositionPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Must be matched by the release in `_OnDestroy`, which uses the same id and runs before the
  // base class is torn down.
  _OnRegisterResponseHandler(kBuildingResponse);
}

void PositionPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kBuildingResponse);
  VTRefThriftComponentView::_OnDestroy();
}

void PositionPanel::ComponentLoadFinish(const engine::Value& pointId) {
  // A value of any kind other than integer counts as point 0.
  _point = pointId.Kind() == engine::ValueKind::Int ? static_cast<int32_t>(pointId.AsInt()) : 0;
  Ref<core::IVTRefData> table = RefData();
  const int32_t own = Attribute(PlayerAttribute::clanFightMyPointId);
  if (own < 1) {
    if (table) VTRefDataExtension::SetText(*table, HeaderLabel, Text(kNoOwnPointText));
  } else {
    // The player's own point replaces the one the tab was opened with: given 12 and an own point
    // 7, the request below asks for 7. Without an own point, 12 stays and only the header says so.
    _point = own;
    Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(own);
    if (point && table) {
      VTRefDataExtension::SetText(*table, HeaderLabel,
                                  Format(Text(kOwnPointText), point->PointName().Str()));
    }
  }
  // Sent with or without an own point. `_OnInit` draws the answer and compares its type with the
  // type sent here.
  net::RequestFactory::SendVTQ_ClanBuildingRequest(kOfficeReq, _point, 0, nullptr, 0);
}

void PositionPanel::_OnInit() {
  const Ptr<messages::VTQ_ClanBuildingResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // An answer of another type is passed over, which leaves the panel as it is.
  if (!record || !table || record->RespType() != kOfficeReq) return;
  const auto& offices = record->OffcieAdd();
  if (!offices || offices.Empty() || !offices[0]) return;
  // The first office alone supplies the point's name and the title, whereas the bonuses below are
  // gathered from all offices in the list.
  VTRefDataExtension::SetText(*table, PointName, offices[0]->Point_name().Str());
  VTRefDataExtension::SetText(*table, OfficeTitle, offices[0]->Officer_name().Str());
  // A line holds one bonus, so an office with several bonuses takes a line for each of them.
  auto bonuses = List<Ptr<messages::ClanBuildOfficeAdd>>::Make();
  // Two offices with two bonuses and one bonus make three lines. Offices that are null or have no
  // bonuses are skipped.
  for (const auto& office : offices) {
    if (!office || !office->Office_add()) continue;
    for (const auto& [sprite, text] : office->Office_add()) {
      // Each pair is wrapped in a record of its own, because `PositionItem::Init` takes a whole
      // record and shows one bonus from it.
      auto bonus = MakePtr<messages::ClanBuildOfficeAdd>();
      bonus->SetOffice_add(Map<int32_t, protocol::String>{{sprite, text}});
      bonuses.Add(bonus);
    }
  }
  VTRefDataExtension::UpdateListRef<PositionItem, Ptr<messages::ClanBuildOfficeAdd>>(
      *this, BonusList, BonusTemplate, items, bonuses,
      [](PositionItem& line, const Ptr<messages::ClanBuildOfficeAdd>& add) { line.Init(add); });
  // The number of lines may have changed, so the list is laid out again after it is filled.
  VTRefDataExtension::Reposition(*table, BonusList);
}

void PositionPanel::OnHelp() {
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>())
    help->OpenView(Text(kHelpText), false, "");
}

void PositionPanel::Describe(engine::ComponentRegistry& registry) {
  PositionItem::Describe(registry);
  registry.Register<PositionPanel>([](engine::ComponentDescriber<PositionPanel>& d) {
    d.Method("ComponentLoadFinish", &PositionPanel::ComponentLoadFinish);
    d.Method("OnHelp", &PositionPanel::OnHelp);
  });
}

}  // namespace vt::clan
