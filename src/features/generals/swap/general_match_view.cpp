/*
 * Fills two lists of recommended generals, one per tab, from a ladder answer about one general. A
 * tab press goes through _OnFunction to Ask, which sends the general's id; _OnInit reads the
 * answer, shows the group that fits its RespType and hands the generals to BindList. The first
 * request needs both a started screen and a nonzero id, which may come in either order. A click on
 * an icon loads the general view and offers it the icon's record.
 */
#include "features/generals/swap/general_match_view.h"

#include <string>

#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/swap/swap_general_item.h"
#include "net/request_factory.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;
// A general of the player that is really the player's (not a record kept of one not owned).
constexpr int32_t kOwnedState = 0;
// The tab buttons, whose chosen one asks for its list once the general is known.
constexpr int kFirstTab = 1;
constexpr int kLastTab = 2;

// The record passed in serves for its id alone; ownership is read from the record GeneralMgr holds
// under that id. A null general, no record held, or a state other than 0 all count as not owned.
bool Owns(const Ptr<VTQ_GeneralResponse>& general) {
  if (!general) return false;
  Ptr<VTQ_GeneralResponse> own =
      state::GeneralMgr::Instance()->GetGeneralResponse(general->General_id());
  return own && own->State() == kOwnedState;
}

// The line holds another player's name: it is shown as typed, never read as markup.
void PlainPlayerLine(core::IVTRefData& table) {
  if (Ref<ui::UILabel> line = table.GetEngineElement<ui::UILabel>(GeneralMatchView::PlayerLine)) {
    line->SetSupportEncoding(false);
  }
}

}  // namespace

// Before the start the id is just stored, and _OnStart asks for it. After the start a change from
// 0 to 25 asks at once, while setting 25 again sends nothing.
void GeneralMatchView::SetMatchGeneralId(int32_t value) {
  const bool changed = value != matchGeneralId_;
  matchGeneralId_ = value;
  if (changed && started_) PressChosenTab();
}

void GeneralMatchView::_OnStart() {
  VTSceneViewer::_OnStart();
  started_ = true;
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    // Neither list shows until its answer has come.
    VTRefDataBaseExtension::SetVisible(*table, PlayerGroup, false);
    VTRefDataBaseExtension::SetVisible(*table, CommonGroup, false);
    PlainPlayerLine(*table);
  }
  PressChosenTab();
}

// The screen asks for nothing by itself: its tabs ask, and the tab chosen when it opens asks as
// soon as the general is known, as if it had been clicked.
void GeneralMatchView::PressChosenTab() {
  // Zero means the general is not known yet; SetMatchGeneralId comes back here once it is.
  if (matchGeneralId_ == 0) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Tabs are looked up by element id, but the button's own key decides what is asked. With tab 1
  // chosen and its key 2, this runs PlayerKey and sends type 15. If both toggles are on, the lower
  // id wins.
  for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
    if (!table->Exist(tab)) continue;
    Ref<ui::UIToggle> toggle = table->GetEngineElement<ui::UIToggle>(tab);
    Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(tab);
    if (toggle && button && toggle->value()) return _OnFunction(button->key);
  }
  // Without a usable chosen tab the ranking player's list is asked for.
  _OnFunction(PlayerKey);
}

void GeneralMatchView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CommonKey: return Ask(CommonAnswer);
    case PlayerKey: return Ask(PlayerAnswer);
    case PlayerInfoKey:
      // The id stays 0 until a player answer has brought one, so an early press opens nothing.
      if (_otherPlayerUserId != 0) ui::ViewUtils::OpenPlayerInfoView(_otherPlayerUserId, true);
      return;
    case CloseKey: return OnBack();
    default: break;
  }
}

// The type sent, 15 or 16, is the same value _OnInit compares with RespType. The visible group
// does not change here but when the answer is read.
void GeneralMatchView::Ask(int8_t reqType) {
  net::RequestFactory::SendVTQ_CrossServiceLadderRequest(reqType, 0, 0, 0, protocol::String(), 0, 0,
                                                         matchGeneralId_);
}

void GeneralMatchView::_OnInit() {
  const Ptr<messages::VTQ_CrossServiceLadderResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const int8_t kind = answer->RespType();
  // Each group is set both ways, so the answer to one tab hides the other's list. A kind that is
  // neither 15 nor 16 hides both and fills nothing.
  VTRefDataBaseExtension::SetVisible(*table, PlayerGroup, kind == PlayerAnswer);
  VTRefDataBaseExtension::SetVisible(*table, CommonGroup, kind == CommonAnswer);
  if (kind == PlayerAnswer) {
    if (const auto& titles = answer->RecommendTitle()) {
      for (const auto& [id, text] : titles) {
        // The server names the labels; one the screen does not have is passed over.
        if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, text.Str());
      }
    }
    _otherPlayerUserId = answer->User_id();
    // Set before the text, so that the name is not laid out as markup even if no start has
    // prepared the label.
    PlainPlayerLine(*table);
    VTRefDataExtension::SetText(*table, PlayerLine,
                                answer->UserName().Str() + kLineGap + answer->RankingStr().Str());
    BindList(PlayerTable, heroListItems, answer->GeneralList());
  } else if (kind == CommonAnswer) {
    BindList(CommonTable, commonHeroItems, answer->GeneralList());
  }
}

// Each table has its own vector of icons, so filling one leaves the other's alone. A null list is
// replaced by an empty one and takes the same path.
void GeneralMatchView::BindList(int tableId, std::vector<Ref<ui::VTGeneralIconItem>>& items,
                                const List<Ptr<VTQ_GeneralResponse>>& generals) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(tableId) : nullptr;
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, Ptr<VTQ_GeneralResponse>>(
      *this, tableId, kIconCard, VTRefDataExtension::kUIComponentResType, items,
      generals ? generals : List<Ptr<VTQ_GeneralResponse>>::Make(),
      [this, parent](ui::VTGeneralIconItem& icon, const Ptr<VTQ_GeneralResponse>& general) {
        // An icon already under the table stays where it is; one with another parent is moved
        // there first.
        if (icon.GetTransform().Parent() != parent) {
          core::TransformExtension::Default(icon.GetTransform(), parent, true);
        }
        icon.SetMode(ui::VTGeneralAbstractItem::Mode::EntertainGeneral);
        ReadableName(icon, kNameWidth);
        icon.SetVisible(kSoulFullPart, false);
        // Set for owned generals too, because a reused icon may still carry the mark of the
        // general it showed before.
        icon.SetVisible(kNotOwnedPart, !Owns(general));
        if (!Owns(general)) MarkNotOwned(icon);
        icon.SetGeneral(general, false);
        icon.SetClickEvent(Bind(this, &GeneralMatchView::OnIconClick));
      },
      nullptr, true);
}

// Can run again on the same icon: the parent is changed just when it differs, and the position is
// set to fixed values rather than shifted. A card without the mark or its label is left as it is.
void GeneralMatchView::MarkNotOwned(ui::VTGeneralIconItem& icon) {
  // The mark stands under the general's name, clear of his face, in lacquer on the list's
  // parchment.
  Ref<core::IVTRefData> parts = icon.RefData();
  Ref<engine::SceneObject> mark = parts && parts->Exist(kNotOwnedPart)
                                      ? parts->GetEngineElementSceneObject(kNotOwnedPart)
                                      : nullptr;
  Ref<ui::UILabel> label = mark ? mark->GetComponent<ui::UILabel>() : nullptr;
  if (!label) return;
  label->SetEffectStyle(ui::UILabel::Effect::None);
  label->SetColor(kMarkColour);
  // Held by the card itself rather than its square, which it lies outside of.
  if (mark->GetTransform().Parent() != &icon.GetTransform()) {
    mark->GetTransform().SetParent(&icon.GetTransform(), false);
  }
  // Read after the change of parent, since local coordinates count from the card. x becomes 0 and
  // y -78, while z is kept.
  glm::dvec3 at = mark->GetTransform().LocalPosition();
  at.x = 0;
  at.y = kMarkHeight;
  mark->GetTransform().SetLocalPosition(at);
}

void GeneralMatchView::OnIconClick(Ref<ui::VTGeneralAbstractItem> icon) {
  Ptr<VTQ_GeneralResponse> general = icon ? icon->VTThriftData() : nullptr;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!general || !screens) return;
  // The callback holds the record itself, not the icon, so the right general is offered even if
  // the icon is refilled while the screen loads.
  screens->LoadAsync(
      app::SceneIds::kGeneralNotOwned,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([general](Ref<ui::IVTSceneViewer> view) {
        if (auto screen = RefCast<ui::VTSceneViewerCore>(view)) {
          screen->OfferRecord(general);
        }
      }));
}

void GeneralMatchView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMatchView>([](engine::ComponentDescriber<GeneralMatchView>& d) {
    ui::DescribeScreen(d);
    // An id set through this property goes through the setter as well, so it may arrive before or
    // after the start.
    d.Property("MatchGeneralId", &GeneralMatchView::MatchGeneralId,
               &GeneralMatchView::SetMatchGeneralId);
  });
}

}  // namespace vt::generals
