/*
 * Lists the leaders of the points and the player's own salary, both fed by the same kind of map
 * message. The screen asks for the leaders when it awakes and hides the list until they come;
 * _OnInit then applies just the fields that a message marks as set. Each row draws itself from its
 * own leader record and looks up the rest of the point in ClanFightCtrl. Taps on a row open the
 * leader's card or the player list, or leave this screen for the point.
 */
#include "features/clan/officials/clan_fight_leader_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/helpers/color_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanFightPointLeader;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// A goto is JSON: only its "{0}" is the point, its other braces stay.
std::string PointGoto(std::string command, int32_t pointId) {
  // Replaces every "{0}" and resumes the search behind the inserted id. With point 12, {"id":{0}}
  // has its match at 6, becomes {"id":12}, and the search goes on from 8. A command without the
  // mark comes back unchanged.
  const std::string id = std::to_string(pointId);
  for (size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size()))
    command.replace(at, 3, id);
  return command;
}

}  // namespace

void ClanFightLeaderView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The answer comes later as a map message, so nothing here may count on the leaders being
  // present.
  ClanFightCtrl::SendClanFightRequest(kLeadersReq);
}

// The screen's parts are known from its start on: the list stays hidden until the leaders came.
void ClanFightLeaderView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_ClanFightMapResponse>& message = VTThriftData();
  // Tests for the leaders and not just for a message: one that brings only the salary still leaves
  // the list hidden.
  if (table && !(message && message->__isset.pointLeaders))
    VTRefDataBaseExtension::SetVisible(*table, ListArea, false);
}

// A message may carry only some of the fields. Each part is drawn only if its __isset flag is up,
// so a message with the salary alone leaves the rows as they are.
void ClanFightLeaderView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_ClanFightMapResponse>& message = VTThriftData();
  if (!table || !message) return;
  const messages::VTQ_ClanFightMapResponse& m = *message;
  const auto& set = m.__isset;
  if (set.pointLeaders) {
    VTRefDataExtension::UpdateListRef<ClanFightLeaderItem, Ptr<ClanFightPointLeader>>(
        *table, ListParent, RowTemplate, items, m.PointLeaders(),
        [this](ClanFightLeaderItem& row, const Ptr<ClanFightPointLeader>& leader) {
          row.Parent = Ref<ClanFightLeaderView>(this);
          row.SetVTThriftData(leader);
        },
        nullptr, nullptr, true);
    // Shows what _OnStart hid. The flag alone decides, so a leader list that is set but empty also
    // makes the area visible.
    VTRefDataBaseExtension::SetVisible(*table, ListArea, true);
  }
  if (set.salaryMsg) VTRefDataExtension::SetText(*table, SalaryLabel, m.SalaryMsg().Str());
  if (set.salaryState) {
    // States the client does not know leave the button as it stands.
    int spriteId = 0;
    // Only the claimed state greys the button. State 0 gives sprite 1050010 and stays enabled, 1
    // gives 1050080 enabled, and 2 gives 1050080 greyed.
    VTUITriggerState state = VTUITriggerState::Normal;
    switch (m.SalaryState()) {
      case kSalaryNotYet: spriteId = kPlainButtonSprite; break;
      case kSalaryClaimable: spriteId = kBrightButtonSprite; break;
      case kSalaryClaimed:
        spriteId = kBrightButtonSprite;
        state = VTUITriggerState::ShowButDisable;
        break;
      // Leaves the whole method, so that sprite 0 is never written to the button. Anything added
      // below the salary block would be skipped for such a state as well.
      default: return;
    }
    VTRefDataExtension::SetButtonText(*table, SalaryButton,
                                      app::ConstDict::Instance()->Get(kSalaryText));
    VTRefDataExtension::SetButtonSprite(*table, SalaryButton, std::to_string(spriteId));
    VTRefDataExtension::SetButtonState(*table, SalaryButton, state);
  }
}

void ClanFightLeaderView::_OnFunction(int keyEvent) {
  if (keyEvent != SalaryKey) return;
  const Ptr<messages::VTQ_ClanFightMapResponse>& message = VTThriftData();
  // A claimed salary is not asked for twice.
  if (message && message->__isset.salaryState && message->SalaryState() == kSalaryClaimed) return;
  ClanFightCtrl::SendClanFightRequest(kSalaryReq);
}

void ClanFightLeaderView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightLeaderItem>();
  registry.Register<ClanFightLeaderView>(ui::DescribeScreen<ClanFightLeaderView>);
}

// Draws one row in two steps: the point's looks from the controller, then the seat from the
// leader's user id, where 0 means that nobody holds it. If the controller does not have the point,
// the icon and name stay as they were.
void ClanFightLeaderItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<ClanFightPointLeader>& leader = VTThriftData();
  if (!table || !leader) return;
  const ClanFightPointLeader& l = *leader;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  Ptr<messages::ClanFightPointResponse> point = ctrl->GetPoint(l.PointId());
  if (point) {
    VTRefDataExtension::SetSpriteName(*table, PointIcon, point->PointIcon());
    VTRefDataExtension::SetText(*table, PointName, point->PointName().Str());
    VTRefDataExtension::SetColor(
        *table, PointName,
        app::ColorDict::GetColor(kRelationColours,
                                 static_cast<int32_t>(ctrl->GetClanTypeByPointId(l.PointId()))));
  }
  // The test against 0 keeps an empty seat from counting as the player's own if GameUserId is 0
  // too.
  const bool own = l.UserId() != 0 && l.UserId() == app::VTUserInfo::GameUserId;
  // The mark's sprite number is read from the row's own table, element 100 for the player himself
  // and 101 for others, so the artwork can be changed there without touching the code.
  VTRefDataExtension::SetSpriteName(
      *table, LeaderMark, table->GetElement<int32_t>(own ? OwnMarkValue : OtherMarkValue));
  const bool held = l.UserId() != 0;
  // The two buttons share the seat and exactly one is shown. Both are set on every draw, so a row
  // that is given another leader does not keep the old button.
  VTRefDataBaseExtension::SetVisible(*table, LeaderButton, held);
  VTRefDataBaseExtension::SetVisible(*table, EmptySeatButton, !held);
  if (held) {
    VTRefDataExtension::SetButtonState(*table, LeaderButton, VTUITriggerState::Normal);
    // Another player's name stands as he typed it.
    if (Ref<engine::SceneObject> button = table->GetEngineElementSceneObject(LeaderButton))
      if (Ref<ui::UILabel> label = button->GetComponentInChildren<ui::UILabel>(true))
        label->SetSupportEncoding(false);
    // Written only after the label's encoding has been switched off, so the name is not first laid
    // out with it on.
    VTRefDataExtension::SetButtonText(*table, LeaderButton, l.PlayerName().Str());
  } else {
    // An empty seat can be filled only if the controller knows the point and the player may manage
    // leaders; otherwise the button shows greyed.
    VTRefDataExtension::SetButtonState(*table, EmptySeatButton,
                                       point && ClanFightCtrl::IsValidCtrLeadPoint()
                                           ? VTUITriggerState::Normal
                                           : VTUITriggerState::ShowButDisable);
  }
}

// The card needs the whole leader record, while choosing and going there need only the point's id.
// A row without a record ignores its taps.
void ClanFightLeaderItem::_OnFunction(int keyEvent) {
  const Ptr<ClanFightPointLeader>& leader = VTThriftData();
  if (!leader) return;
  switch (keyEvent) {
    case CardKey: return ClanFightCtrl::OpenPointLeaderView(leader);
    case ChooseKey: return ClanFightCtrl::OpenClanPlayerList(leader->PointId());
    case GotoKey:
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        // The leaders screen is removed before the goto runs. The command is the text under
        // kPointGoto with this row's point id filled in, and without a screen manager the tap does
        // nothing.
        screens->Remove(ClanFightLeaderView::kSceneId, false, true);
        screens->Goto(PointGoto(app::ConstDict::Instance()->Get(kPointGoto), leader->PointId()),
                      nullptr);
      }
      return;
    default: return;
  }
}

}  // namespace vt::clan
