/*
 * Fills and closes two panels of the clan city screen: the detail of one building and the
 * contribution ranking. The screen gives the detail panel its _point and parentView, activates it
 * and then calls Init, which keeps the building's record for a later transport request. Both
 * panels play one timeline when enabled and another when closing, and finish the closing in the
 * callback of PlayPanelAnimation. The detail panel is then deactivated and can be shown again,
 * while the ranking panel is destroyed. Ranking rows keep their record so that a later tap can
 * open its rewards or the player's info.
 */
#include "features/clan/city/clan_building_panels.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/city/clan_city_construct_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanBuilding;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// The top names of players who gave nothing read "0".
constexpr const char* kNothingGiven = "0";

}  // namespace

void PlayPanelAnimation(core::IVTRefData& table, int id, bool unscaled, Callback<void()> then) {
  if (!table.Exist(id)) {
    // The continuation has to run here too: both panels hide or destroy themselves in it, so one
    // without a closing timeline would otherwise stay open.
    if (then) then();
    return;
  }
  VTRefDataExtension::StartAnimation(table, id, unscaled, true, std::move(then));
}

// ---- The detail panel ----

void ClanBuildingDetailPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayPanelAnimation(*table, OpenAnimation, true, nullptr);
  }
}

void ClanBuildingDetailPanel::Init(Ref<ClanBuildingItem> item) {
  // Sent ahead of the checks below, so the request goes out again whenever the screen shows this
  // panel anew, even for an item without data.
  clan_fight::ClanFightCtrl::SendClanFightRequest(clan_fight::OwnTroopsReq);
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->VTThriftData() || !table) return;
  // Keeps the building's record and not the cell, because the cell may be handed another building
  // while this panel is still open.
  _clanBuilding = item->VTThriftData();
  const ClanBuilding& building = *_clanBuilding;
  auto& t = *table;
  VTRefDataExtension::SetText(
      t, TitleLabel,
      building.Name().Str() + " " + Format(Text(ClanBuildingItem::kLevelText), building.Level()));
  VTRefDataExtension::SetTexture(t, Picture, building.Icon());
  // A building with nothing to build shows an empty bar without figures.
  const bool hasCost = building.All_cost() > 0;
  // The cast comes before the division: 30 of 120 gives 0.25, where whole numbers would give 0.
  // hasCost also keeps a zero total out of the divisor.
  VTRefDataExtension::SetSliderValue(
      t, ProgressSlider, hasCost ? static_cast<float>(building.Cost()) / building.All_cost() : 0.0f,
      false);
  VTRefDataExtension::SetText(
      t, ProgressLabel,
      hasCost ? Format(Text(ClanBuildingItem::kProgressText), building.Cost(), building.All_cost())
              : std::string());
  VTRefDataExtension::SetText(
      t, DeliveriesLabel,
      Format(Text(ClanBuildingItem::kProgressText), building.Frequency(), building.AllFrequency()));
  // The dictionary key runs opposite to the state: state 0 reads the text under key 1, while
  // states 1 and 2 both read the one under key 0.
  VTRefDataExtension::SetText(t, StatusLabel,
                              app::ConstDict::Instance()
                                  ->GetStringDictValue(kStatusTexts, building.State() < 1 ? 1 : 0)
                                  .Str());
  // The description's well shows only when there are lines to fill it.
  const bool hasDesc = building.__isset.desc && building.Desc() && building.Desc().Count() > 0;
  // Null and empty lists both count as no description. When the field is not set at all, the lines
  // of the building shown before stay in addDescs, but the hidden well keeps them out of sight.
  VTRefDataBaseExtension::SetVisible(t, DescScroll, hasDesc);
  if (building.__isset.desc) {
    VTRefDataExtension::UpdateListRef<ClanTextLine, protocol::String>(
        t, DescGrid, DescTemplate, addDescs, building.Desc(),
        [](ClanTextLine& line, const protocol::String& text) { line.Init(text.Str()); });
    // The grid is laid out before the search below, since the scroll aims at the transform of one
    // of its lines.
    VTRefDataExtension::Reposition(t, DescGrid, true, true);
    // A long description scrolls to its first line that is no heading (headings are marked up).
    if (t.GetElement<int32_t>(ShownLines) < static_cast<int32_t>(addDescs.size())) {
      for (const Ref<ClanTextLine>& line : addDescs) {
        // addDescs may hold empty or inactive entries, and these cannot serve as a scroll target.
        if (!line || !line->Object().ActiveSelf() || !line->RefData()) continue;
        const std::string* text =
            VTRefDataExtension::GetText(*line->RefData(), ClanCityConstructView::kLineText);
        // A '[' anywhere in the text makes the line a heading. A line whose label yields no text
        // is taken as a plain one and ends the search.
        if (text && text->find('[') != std::string::npos) continue;
        VTRefDataExtension::MovePanelTo(t, DescScroll, &line->Object().GetTransform(), true,
                                        nullptr, true, kScrollStrength);
        break;
      }
    }
  }
  // States 0 and 1 leave the button usable; with any other state, such as 2, it stays visible but
  // disabled.
  const bool canTransport = building.State() == 0 || building.State() == 1;
  VTRefDataExtension::SetButtonState(
      t, TransportButton,
      canTransport ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

// With clearCurrent the parent screen is told to drop its current building. Hide asks for that;
// Transport does not, because the screen still uses that building while the transport panel is
// open. Without a data table nothing happens and the panel stays as it is.
void ClanBuildingDetailPanel::Close(bool clearCurrent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (clearCurrent && parentView) parentView->ClearCurrentBuilding();
  // The callback runs when the timeline ends, so it holds its own reference to the scene object
  // and tests it again. The object is deactivated and not destroyed, since the screen keeps this
  // panel and fills it again for the next building.
  Ref<engine::SceneObject> self(&Object());
  PlayPanelAnimation(*table, CloseAnimation, true, Unbound<void()>([self] {
    if (self) self->SetActive(false);
  }));
}

void ClanBuildingDetailPanel::Transport() {
  if (!_clanBuilding) return;
  // _point is the value the screen set before Init. The transport panel is not opened here: the
  // screen does that once it receives a TransportAnswer.
  net::RequestFactory::SendVTQ_ClanBuildingRequest(kTransportReq, _point, _clanBuilding->Build_id(),
                                                   nullptr, 0);
  Close(false);
}

void ClanBuildingDetailPanel::Hide() {
  Close(true);
}

void ClanBuildingDetailPanel::Help() {
  if (Ref<core::IVTRefData> table = RefData())
    PlayPanelAnimation(*table, HelpAnimation, false, nullptr);
}

void ClanBuildingDetailPanel::OnClickItem() {
  if (Ref<core::IVTRefData> table = RefData()) ShowIconTip(*table, IconSprite);
}

void ClanBuildingDetailPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case TransportKey: return Transport();
    case HideKey: return Hide();
    case HelpKey: return Help();
    default: break;
  }
}

void ClanBuildingDetailPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanBuildingDetailPanel>(
      [](engine::ComponentDescriber<ClanBuildingDetailPanel>& d) {
        d.Method("Hide", &ClanBuildingDetailPanel::Hide)
            .Method("Help", &ClanBuildingDetailPanel::Help)
            .Method("Transport", &ClanBuildingDetailPanel::Transport)
            .Method("OnClickItem", &ClanBuildingDetailPanel::OnClickItem);
      });
}

// ---- The ranking ----

void ClanBuildingRankItem::Init(const Ptr<messages::TopPlayerResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Kept for OnFunction, which ignores taps until a record has been stored.
  response = record;
  auto& t = *table;
  // Names show as their players typed them.
  VTRefDataExtension::SetText(t, NameLabel, record->User_name().Str());
  VTRefDataExtension::SetText(t, ValueLabel, record->Top_name().Str());
  // Ranks 1 to 3 get a medal, with its sprite looked up by rank. Rank 4 hides the medal and leaves
  // its sprite untouched.
  const bool medal = record->Top_id() <= kMedalRanks;
  VTRefDataBaseExtension::SetVisible(t, Medal, medal);
  if (medal) {
    VTRefDataExtension::SetSpriteName(
        t, Medal, app::ConstDict::Instance()->GetI32DictValue(kMedalDict, record->Top_id(), 0));
  }
  VTRefDataExtension::SetText(t, RankLabel, std::to_string(record->Top_id()));
  // The list may be null, so that is tested before its count. OnFunction repeats the same test
  // before it opens the rewards.
  const bool rewarded = record->ResourceList() && record->ResourceList().Count() > 0;
  VTRefDataBaseExtension::SetVisible(t, RewardMark, rewarded);
  if (rewarded) VTRefDataExtension::SetSpriteName(t, RewardMark, record->User_icon());
}

void ClanBuildingRankItem::OnFunction(int keyCode) {
  if (!response) return;
  if (keyCode == RewardKey) {
    if (response->ResourceList() && response->ResourceList().Count() > 0) {
      ui::AwardReview::Review(response->ResourceList(), "");
    }
    return;
  }
  // A tap on the player's own row opens no info view.
  if (keyCode == InfoKey && response->User_id() != app::VTUserInfo::GameUserId) {
    ui::ViewUtils::OpenPlayerInfoView(response->User_id(), true);
  }
}

void ClanBuildingRankItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanBuildingRankItem>([](engine::ComponentDescriber<ClanBuildingRankItem>&) {});
}

void ClanBuildingRankListPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayPanelAnimation(*table, OpenAnimation, true, nullptr);
  }
}

// One pass picks out both the top rows and the player's own. The two may overlap: a player ranked
// 4 who gave something appears in the list and again in the own row. A null list leaves the
// ranking empty and the own row hidden.
void ClanBuildingRankListPanel::Init(const List<Ptr<messages::TopPlayerResponse>>& tops) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto firstTen = List<Ptr<messages::TopPlayerResponse>>::Make();
  Ptr<messages::TopPlayerResponse> own;
  if (tops) {
    for (const Ptr<messages::TopPlayerResponse>& row : tops) {
      if (!row) continue;
      // Rows are chosen by their rank number and not by their place in the list, and they keep the
      // order in which they came.
      if (row->Top_id() <= kShownRanks) firstTen.Add(row);
      // The first matching row wins. A contribution of "0" does not count, so a player who gave
      // nothing has no own row.
      if (!own && row->User_id() == app::VTUserInfo::GameUserId &&
          row->Top_name().Str() != kNothingGiven) {
        own = row;
      }
    }
  }
  VTRefDataExtension::UpdateListRef<ClanBuildingRankItem, Ptr<messages::TopPlayerResponse>>(
      *table, RankList, RowTemplate, clanBuildingRankItems, firstTen,
      [](ClanBuildingRankItem& item, const Ptr<messages::TopPlayerResponse>& row) {
        item.Init(row);
      },
      nullptr, nullptr, true);
  VTRefDataBaseExtension::SetVisible(*table, OwnRow, static_cast<bool>(own));
  if (!own) return;
  if (Ref<ClanBuildingRankItem> row = table->GetEngineElement<ClanBuildingRankItem>(OwnRow)) {
    row->Init(own);
  }
}

void ClanBuildingRankListPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The callback destroys the whole object and not just this component. Nothing is lost by that,
  // because the screen loads a new ranking panel for each ranking it shows.
  Ref<engine::SceneObject> self(&Object());
  PlayPanelAnimation(*table, CloseAnimation, true, Unbound<void()>([self] {
    if (self) self->Scene().Destroy(self);
  }));
}

void ClanBuildingRankListPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void ClanBuildingRankListPanel::Describe(engine::ComponentRegistry& registry) {
  // The row type is registered along with its panel, so the caller needs just this one call for
  // both.
  ClanBuildingRankItem::Describe(registry);
  registry.Register<ClanBuildingRankListPanel>(
      [](engine::ComponentDescriber<ClanBuildingRankListPanel>& d) {
        d.Method("OnClose", &ClanBuildingRankListPanel::OnClose);
      });
}

}  // namespace vt::clan
