/*
 * Shows a ranking from one of two kinds of record, ladder places with rewards or top players with
 * a value, in a wrapped list with the player's own row apart. Each panel Init stores its list and
 * binds it only after the opening animation, through ShowLadder or ShowTop. Row objects are bound
 * again to other records, so a row's Init has to overwrite what the last record left. Apart from
 * the lists, SetTime sets the claim button and starts a countdown that ticks once a second and
 * enables the button when it runs out.
 */
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using messages::LadderRanking;
using messages::TopPlayerResponse;

constexpr glm::vec4 kOwnNameColour{0, 1, 0, 1};
constexpr glm::vec4 kNameColour{1, 1, 1, 1};
constexpr const char* kNoMedal = "0";
// The rows settle a moment after binding before the scroll view is put back at its start.
constexpr float kScrollResetDelay = 0.1f;
// A state that is neither of these two shows the claim text on a disabled button.
constexpr int32_t kClaimedState = 2;
constexpr int32_t kClaimableState = 1;
constexpr int8_t kClaimRewardRequest = 7;

// Another player's name as typed: no markup of theirs is read.
void SetName(core::IVTRefData& table, int id, const std::string& name, bool own) {
  if (Ref<UILabel> label = table.GetEngineElement<UILabel>(id)) label->SetSupportEncoding(false);
  VTRefDataExtension::SetText(table, id, name);
  // The colour is written for other players too, since a reused row that last showed the player
  // would otherwise stay green.
  VTRefDataExtension::SetColor(table, id, own ? kOwnNameColour : kNameColour);
}

// The medal of a place, as the medal rule names it; places without one show the sprite named 0.
std::string MedalOf(int32_t place) {
  return std::to_string(
      app::ConstDict::Instance()->GetI32DictValue(RankingRules::kMedalDict, place, 0));
}

}  // namespace

void LegendLadderRankItem::Init(const Ptr<LadderRanking>& mineData) {
  // Kept even when null, because the click handler and the reward list read it later. The labels
  // are then left as they were.
  Resp = mineData;
  Ref<core::IVTRefData> table = RefData();
  if (!mineData || !table) return;
  SetName(*table, NameLabel, mineData->PlayerName().Str(),
          mineData->User_id() == app::VTUserInfo::GameUserId);
  VTRefDataExtension::SetText(*table, ScoreLabel, app::Utils::GetValString(mineData->Score()));
  VTRefDataExtension::SetText(*table, PlaceLabel, std::to_string(mineData->Ranking_id()));
  VTRefDataExtension::SetSpriteName(*table, MedalSprite, MedalOf(mineData->Ranking_id()));
  BuildRewards();
}

// Hands the record's rewards to the list if it is there, and otherwise starts loading it, unless a
// load is already running. A row without a record passes null, which hides the reward cells.
void LegendLadderRankItem::BuildRewards() {
  if (control) return control->Build(Resp ? Resp->ResourceList() : nullptr);
  if (_controlLoading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount) return;
  Ref<LegendLadderRankItem> self(this);
  // The list is built from the row's record when it arrives, which a scroll may have changed.
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount), _controlLoading,
                            [self](const Ref<ResourcePrefabControl>& list) {
                              if (!self) return;
                              // Cleared even if no list came, so the next Init can try again. The
                              // check on the list below matters: calling BuildRewards without one
                              // would start another load straight away.
                              self->_controlLoading = false;
                              self->control = list;
                              if (list) self->BuildRewards();
                            });
}

void LegendLadderRankItem::Init(const Ptr<TopPlayerResponse>& d) {
  PlayerResponse = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  SetName(*table, NameLabel, d->User_name().Str(), d->User_id() == app::VTUserInfo::GameUserId);
  VTRefDataExtension::SetText(*table, TopValueLabel, d->Top_name().Str());
  // Places count from 1: a Top_id of 0 shows the unranked text, and 1 shows "1".
  if (d->Top_id() < 1) {
    VTRefDataExtension::SetConstText(*table, TopPlaceLabel, kUnrankedText);
  } else {
    VTRefDataExtension::SetText(*table, TopPlaceLabel, std::to_string(d->Top_id()));
  }
  VTRefDataExtension::SetSpriteName(*table, TopMedalSprite, MedalOf(d->Top_id()));
}

// Blanks the own row before ShowTop searches for the player's record, so a list without one leaves
// no old values. The colour goes back to white because the own record turns the name green.
void LegendLadderRankItem::ClearData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, std::string());
  VTRefDataExtension::SetText(*table, TopValueLabel, std::string());
  VTRefDataExtension::SetText(*table, TopPlaceLabel, std::string());
  VTRefDataExtension::SetColor(*table, NameLabel, kNameColour);
  VTRefDataExtension::SetSpriteName(*table, TopMedalSprite, kNoMedal);
}

void LegendLadderRankItem::OnFunction() {
  // The ladder record goes first if a row has held both kinds. A row with neither ignores the
  // press.
  if (Resp) return ui::ViewUtils::OpenPlayerInfoView(Resp->User_id());
  if (PlayerResponse) ui::ViewUtils::OpenPlayerInfoView(PlayerResponse->User_id());
}

void LegendLadderRankItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderRankItem>();
}

void LegendLadderRankPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  const std::string* title = table ? VTRefDataExtension::GetText(*table, TitleLabel) : nullptr;
  // The title in the template serves as a fixed ending. SetTitle builds from this copy and not
  // from the label, so calling it twice does not pile up text; it has to be read before SetTitle
  // first overwrites the label.
  _str = title ? *title : std::string();
}

void LegendLadderRankPanel::SetTitle(const std::string& v) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, TitleLabel, v + _str);
  }
}

// Runs the step at once if the template has no opening animation. Without a table the step is
// dropped, and only the stored list remains.
void LegendLadderRankPanel::AfterOpening(Callback<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!table->Exist(OpenAnimation)) return then();
  VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true, std::move(then));
}

void LegendLadderRankPanel::Init(const List<Ptr<LadderRanking>>& ladderRankingList) {
  // Kept in a member because the binding may run later and takes no argument. If a second list
  // comes during the animation, the newer one is bound.
  ladder_ = ladderRankingList;
  AfterOpening(Bind(this, &LegendLadderRankPanel::ShowLadder));
}

void LegendLadderRankPanel::ShowLadder() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<LegendLadderRankItem> own =
      table->Exist(OwnRow) ? table->GetEngineElement<LegendLadderRankItem>(OwnRow) : nullptr;
  // Null means there is no ranking to show, so the rows and the own row are hidden. An empty list
  // goes on to the wrapped list below.
  if (!ladder_) {
    for (const Ref<LegendLadderRankItem>& item : rankItems) {
      if (item) item->Object().SetActive(false);
    }
    if (table->Exist(OwnRow)) VTRefDataBaseExtension::SetVisible(*table, OwnRow, false);
    return;
  }
  for (const Ptr<LadderRanking>& row : ladder_) {
    if (!row || row->User_id() != app::VTUserInfo::GameUserId) continue;
    if (own) {
      own->Init(row);
      VTRefDataBaseExtension::SetVisible(*table, OwnRow, true);
    }
    // The first match is enough. The record stays in the list, so the player also appears among
    // the rows, whatever the place.
    break;
  }
  VTRefDataExtension::UpdateWrapListRef<LegendLadderRankItem, Ptr<LadderRanking>>(
      *this, RowList, RowTemplate, kRowItems, rankItems, ladder_,
      [](LegendLadderRankItem& item, const Ptr<LadderRanking>& row) { item.Init(row); });
}

void LegendLadderRankPanel::Init(const List<Ptr<TopPlayerResponse>>& top) {
  top_ = top;
  AfterOpening(Bind(this, &LegendLadderRankPanel::ShowTop));
}

void LegendLadderRankPanel::ShowTop() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<LegendLadderRankItem> own =
      table->Exist(OwnRow) ? table->GetEngineElement<LegendLadderRankItem>(OwnRow) : nullptr;
  if (own) own->ClearData();
  // The unranked own row shows apart only. It leaves the rows bound here, not the caller's list,
  // which the caller may hand over again.
  auto shown = List<Ptr<TopPlayerResponse>>::Make();
  bool ownFound = false;
  if (top_) {
    for (const Ptr<TopPlayerResponse>& row : top_) {
      // Only the first record of the player fills the own row. For example, with places 1 and 2
      // and the player at 0, the list binds two rows and the player shows apart; a player at 3
      // shows in both. Null entries are passed on, and the row's Init returns early on them.
      if (!ownFound && row && row->User_id() == app::VTUserInfo::GameUserId) {
        ownFound = true;
        if (own) own->Init(row);
        if (row->Top_id() == 0) continue;
      }
      shown.Add(row);
    }
  }
  VTRefDataExtension::UpdateWrapListRef<LegendLadderRankItem, Ptr<TopPlayerResponse>>(
      *this, RowList, RowTemplate, kRowItems, rankItems, shown,
      [](LegendLadderRankItem& item, const Ptr<TopPlayerResponse>& row) { item.Init(row); },
      [self = Ref<LegendLadderRankPanel>(this)] {
        if (!self) return;
        core::VTTickHelper::Waitfor(Bind(self.Get(), &LegendLadderRankPanel::ResetRowScroll),
                                    kScrollResetDelay, self.Get());
      });
}

// Sets the clip offset to the opposite of the view's position, so the two cancel out. A view at
// (0, 120) gets the offset (0, -120), which puts the visible window back at the parent's origin.
void LegendLadderRankPanel::ResetRowScroll() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RowScrollView)) return;
  engine::Transform* view = table->GetEngineElementTransform(RowScrollView);
  Ref<UIPanel> panel = table->GetEngineElement<UIPanel>(RowScrollView);
  if (!view || !panel) return;
  const glm::dvec3& at = view->LocalPosition();
  panel->SetClipOffset(glm::vec2(static_cast<float>(-at.x), static_cast<float>(-at.y)));
}

void LegendLadderRankPanel::SetTime(int32_t residuetime, int32_t state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The button follows the state even when no time is left. State 1 gives an enabled button with
  // the claim text, 2 a disabled one with the claimed text, and 0 a disabled one with the claim
  // text.
  VTRefDataExtension::SetButtonState(
      *table, RewardButton,
      state == kClaimableState ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  VTRefDataExtension::SetButtonText(
      *table, RewardButton,
      app::ConstDict::Instance()->Get(state == kClaimedState ? kClaimedText : kClaimText));
  // A time below 1 starts no countdown, and one already running is not stopped here.
  if (residuetime < 1) return;
  time = residuetime;
  // A running countdown just takes over the new time. A second repeat would lower it twice a
  // second.
  if (!IsInvoking(kTickMethod)) {
    // The first tick runs at once, so the label never shows an old time.
    TickTime();
    InvokeRepeating(kTickMethod, 1, 1);
  }
}

// Shows the time and then lowers it, so zero is shown for a full second before the end. From 2,
// the ticks show 2, 1 and 0, and the next one finds -1, clears the label, enables the button and
// stops the repeat.
void LegendLadderRankPanel::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (time < 0) {
    VTRefDataExtension::SetText(*table, CountdownLabel, std::string());
    VTRefDataExtension::SetButtonState(*table, RewardButton, VTUITriggerState::Normal);
    CancelInvoke(kTickMethod);
  } else {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(time, true, 1, false) +
                                    app::ConstDict::Instance()->Get(kCountdownSuffixText));
  }
  --time;
}

void LegendLadderRankPanel::OnFunction(int code) {
  switch (code) {
    case ClaimKey: return SendClaim();
    case CloseKey: return OnClose();
    default: break;
  }
}

// Only sends the request. The button keeps its state until SetTime or the end of the countdown
// changes it.
void LegendLadderRankPanel::SendClaim() {
  net::RequestFactory::SendVTQ_CrossServiceLadderRequest(kClaimRewardRequest, 0, 0, 0, {}, 0,
                                                         ladderType, 0);
}

void LegendLadderRankPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Without a closing animation the panel goes at once; with one, it stays active until the
  // animation calls back.
  if (!table->Exist(CloseAnimation)) return OnClosed();
  VTRefDataExtension::StartAnimation(*table, CloseAnimation, true, true,
                                     Bind(this, &LegendLadderRankPanel::OnClosed));
}

void LegendLadderRankPanel::OnClosed() {
  // The panel is switched off, not destroyed, so its rows and title ending are there for the next
  // opening.
  Object().SetActive(false);
}

void LegendLadderRankPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderRankPanel>(
      [](engine::ComponentDescriber<LegendLadderRankPanel>& d) {
        // The repeat is started and cancelled by this name, so the registration has to use the
        // same constant.
        d.Method(kTickMethod, &LegendLadderRankPanel::TickTime);
      });
  // Registers the row type along with the panel, so one call covers both.
  LegendLadderRankItem::Describe(registry);
}

}  // namespace vt::ui
