/*
 * Draws the card of one point leader from the record that SetLeader stores, and turns its buttons
 * into requests through ClanFightCtrl. _OnInit fills the texts, colours and button states from the
 * record and the controller's point, then hands over to ShowFigure. The figure arrives later
 * through a callback, so Update and _OnDestroy both cope with there being none yet. Choosing
 * another leader or dismissing this one closes the card, while taking gold leaves it open.
 */
#include "features/clan/officials/clan_fight_leader_info_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/country/typed_text.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// Decides for both the dismiss and the choose button, so they are enabled or greyed together. A
// player without the right still sees them, greyed, rather than losing them from the card.
VTUITriggerState ManageState() {
  return ClanFightCtrl::IsValidCtrLeadPoint() ? VTUITriggerState::Normal
                                              : VTUITriggerState::ShowButDisable;
}

}  // namespace

// Splits on whether there is a leader. Both branches set the empty mark, the figure's stage and
// the gold button, so a card that is given a new record can change from one look to the other.
void ClanFightLeaderInfoView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<messages::ClanFightPointLeader>& leader = VTThriftData();
  if (!leader) {
    VTRefDataBaseExtension::SetVisible(*table, NoLeaderMark, true);
    VTRefDataBaseExtension::SetVisible(*table, FigureAnchor, false);
    VTRefDataBaseExtension::SetVisible(*table, GoldButton, false);
    return;
  }
  const messages::ClanFightPointLeader& l = *leader;
  // A point the controller does not hold leaves the point's own fields as they are.
  if (Ptr<messages::ClanFightPointResponse> point =
          ClanFightCtrl::Instance()->GetPoint(l.PointId())) {
    VTRefDataExtension::SetText(*table, PointName, point->PointName().Str());
    // The point carries only a clan id; the name to show is looked up under that id in the string
    // dictionary kClanNames.
    VTRefDataExtension::SetText(
        *table, ClanName,
        app::ConstDict::Instance()->GetStringDictValue(kClanNames, point->Clan_id()).Str());
    // The numeric value of the clan type is the key into kRelationColours, so renumbering that
    // enum would change the colours shown here.
    VTRefDataExtension::SetColor(
        *table, ClanName,
        app::ColorDict::GetColor(
            kRelationColours,
            static_cast<int32_t>(ClanFightCtrl::Instance()->GetClanTypeByPointId(l.PointId()))));
  }
  // Another player's name stands as he typed it.
  SetTypedText(*table, PlayerName, l.PlayerName().Str());
  VTRefDataExtension::SetText(*table, EfficacyLabel, std::to_string(l.EfficacyNum()));
  VTRefDataExtension::SetText(*table, GoldLabel, ui::components::ConstFormat(kGoldText, l.Gold()));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, l.HeadIcon(), true);
  VTRefDataExtension::SetButtonState(*table, DismissButton, ManageState());
  VTRefDataExtension::SetButtonState(*table, ChooseButton, ManageState());
  // Takes back the mark that an earlier record without a leader may have switched on.
  VTRefDataBaseExtension::SetVisible(*table, NoLeaderMark, false);
  // A card drawn without a stage for the figure leaves the figure and the gold button as drawn.
  if (!table->Exist(FigureAnchor)) return;
  VTRefDataBaseExtension::SetVisible(*table, FigureAnchor, true);
  VTRefDataBaseExtension::SetVisible(*table, GoldButton, true);
  // Runs after the anchor has been made visible. The gold button's state is set afterwards and
  // does not wait for the figure to load.
  ShowFigure(l);
  // Nothing waiting, nothing to take: the button stays grey until gold comes in.
  VTRefDataExtension::SetButtonState(
      *table, GoldButton,
      l.Gold() < 1 ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
}

// Needs the anchor element as the figure's parent, and does nothing when the card or its anchor is
// missing. The item is created on first use and kept in the field, since Update and _OnDestroy
// work on it too.
void ClanFightLeaderInfoView::ShowFigure(const messages::ClanFightPointLeader& leader) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* anchor = table ? table->GetEngineElementTransform(FigureAnchor) : nullptr;
  if (!anchor) return;
  // Each record brings its own figure: the one of the leader shown before goes back.
  if (!figure) figure = std::make_unique<ui::PlayerModellingItem>();
  ui::PlayerModellingItem* model = figure.get();
  // Held as a local and captured by value, because the callback may run after this call has ended
  // and must not lean on the leader parameter. The effects can go on only once the figure is
  // there, and a null list mounts none.
  const List<int32_t> buffs = leader.Equipment_buff();
  model->Init(leader.Image(), leader.Mounts_image(), leader.Signals(),
              Ref<engine::SceneObject>(&anchor->Object()),
              Bind(this, [model, buffs](Ref<engine::SceneObject>) {
                if (buffs) model->MountBuff(buffs);
              }));
}

// Model() stays null until the figure has arrived, so frames before that do nothing.
void ClanFightLeaderInfoView::Update() {
  // The card's own sprites would otherwise draw over the figure.
  if (figure && figure->Model()) figure->Renderder();
}

void ClanFightLeaderInfoView::_OnDestroy() {
  // Recycle needs the item alive, so it comes before the reset; a card that never showed a figure
  // has none to give back.
  if (figure) figure->Recycle();
  figure.reset();
  VTSceneViewer::_OnDestroy();
}

// Every key that works on the leader first checks for a record, because the card can also be open
// without one. Closing needs no record.
void ClanFightLeaderInfoView::_OnFunction(int keyEvent) {
  const Ptr<messages::ClanFightPointLeader>& leader = VTThriftData();
  switch (keyEvent) {
    case DismissKey:
      if (!leader) return;
      // Sends the point's id with 0 in the last place. The hint and the closing follow at once,
      // without waiting for an answer.
      ClanFightCtrl::SendClanFightRequest(kSetLeaderReq, leader->PointId(), 0);
      resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kDismissedText), 0,
                                                0, false, 0, 0);
      return OnBack();
    case ChooseKey:
      if (!leader) return;
      ClanFightCtrl::OpenClanPlayerList(leader->PointId());
      return OnBack();
    case CloseKey: return OnBack();
    case PlayerCardKey:
      if (leader) ui::ViewUtils::OpenPlayerInfoView(leader->UserId(), true);
      return;
    case GoldKey:
      if (!leader) return;
      ClanFightCtrl::SendClanFightRequest(kGoldReq, leader->PointId(), 0);
      // Grey at once, so that a second tap before the answer claims nothing twice.
      if (Ref<core::IVTRefData> table = RefData())
        VTRefDataExtension::SetButtonState(*table, GoldButton, VTUITriggerState::ShowButDisable);
      return;
    default: return;
  }
}

void ClanFightLeaderInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightLeaderInfoView>(
      [](engine::ComponentDescriber<ClanFightLeaderInfoView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
