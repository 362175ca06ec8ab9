/*
 * Draws the nobility pages from the server's answers and turns button presses into requests.
 * NobilityBody holds the logic common to the screen and the tab: _OnInit keeps the answer in resp,
 * and the answer's kind decides whether ranks, salary button, badge list or rank names are
 * redrawn. The derived classes supply the steps that differ, chiefly how the badge panel is found
 * or loaded. Presses send requests and the pages change when the answer comes back through
 * _OnInit. nobilityId survives from one answer to the next, which is how a promotion is told from
 * a plain refresh.
 */
#include "features/army/character/nobility_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

constexpr float kCostScale = 0.8f;

using core::VTRefDataBaseExtension;
using messages::VTQ_NobilityBadgeResponse;
using messages::VTQ_NobilityResponse;
using ui::VTRefDataExtension;

constexpr int kLoadPriority = 50;
// The bar's share shown once the new rank's experience is known; two decimals, ties to even.
constexpr int kBarDecimals = 2;

using ui::components::Text;
using ui::components::Visible;

// The share of the way to the next rank. A rank that needs no more experience (the last) shows
// a full bar rather than a division by nothing.
float ExpShare(const VTQ_NobilityResponse& rank) {
  if (rank.Max_exp() <= 0) return 1.0f;
  // The casts keep the fraction: 30 of 120 gives 0.25, where a whole-number division would give 0.
  return static_cast<float>(rank.Exp()) / static_cast<float>(rank.Max_exp());
}

}  // namespace

// The shared body. ------------------------------------------------------------------------------

template <class Base>
void NobilityBody<Base>::_OnInit() {
  Base::_OnInit();
  // Without an answer the page and resp stay as they were.
  const Ptr<Answer>& answer = this->VTThriftData();
  if (!answer) return;
  // Stored before the switch because FillBothRanks and ShowRankNames read resp instead of taking
  // the answer as an argument.
  resp = answer;
  switch (answer->RespType()) {
    // The full answer needs both steps: the ranks first, then the salary button. Returning the
    // void call ends the case without a break.
    case AllAnswer: FillBothRanks(); return SalaryState(answer->AwardState());
    case RanksAnswer: return FillBothRanks();
    case SalaryAnswer: return SalaryState(answer->AwardState());
    case BadgesAnswer:
      // The panel is fetched first, and on the screen this also makes it visible. In the tab it is
      // null until the list has been loaded, and the badges are then dropped.
      if (Ref<NobilityListPanel> panel = ListPanel(true); panel && answer->__isset.badgeList) {
        panel->Init(answer->BadgeList());
      }
      return;
    case OneBadgeAnswer:
      // A single badge redraws the cell that shows it instead of rebuilding the whole list as Init
      // does.
      if (Ref<NobilityListPanel> panel = ListPanel(true); panel && answer->__isset.badgeResponse) {
        panel->UpdateData(answer->BadgeResponse());
      }
      // The ranks are optional in a badge answer. The flag is tested so that an answer without
      // them leaves the rank display alone.
      if (answer->__isset.nobilityList) FillBothRanks();
      return;
    case SomeBadgesAnswer:
      // Several badges take the same path as one: each is matched to its cell by id, and a badge
      // without a cell is passed over.
      if (Ref<NobilityListPanel> panel = ListPanel(true); panel && answer->__isset.badgeList) {
        for (const auto& badge : answer->BadgeList()) panel->UpdateData(badge);
      }
      if (answer->__isset.nobilityList) FillBothRanks();
      return;
    case RankNamesAnswer: return ShowRankNames();
  }
}

// Entry 0 is the rank held now and entry 1 the one after it. With a single entry the second call
// returns early, so the next rank's display keeps its last content.
template <class Base>
void NobilityBody<Base>::FillBothRanks() {
  FillNobilityData(resp->NobilityList(), 0);
  FillNobilityData(resp->NobilityList(), 1);
}

// Fills the display of one rank. Both ranks get a badge, a name and their salary cells; with v at
// 0 the method goes on to the level, cost, bonuses, descriptions and experience.
template <class Base>
void NobilityBody<Base>::FillNobilityData(const List<Ptr<VTQ_NobilityResponse>>& list, int v) {
  Ref<core::IVTRefData> table = this->RefData();
  // A list short of a rank leaves that rank as it was.
  if (!table || !list || v >= list.Count() || !list[v]) return;
  const Ptr<VTQ_NobilityResponse>& r = list[v];
  const bool current = v == 0;
  const int badge = current ? CurrentBadge : NextBadge;
  const int name = current ? CurrentName : NextName;
  const int salaryList = current ? CurrentSalaryList : NextSalaryList;
  // Each rank has its own cell vector, so that updating one salary list does not disturb the cells
  // of the other.
  std::vector<Ref<ui::ItemCellView>>& salaries = current ? currentSalarys : nextSalarys;
  if (table->Exist(badge)) VTRefDataExtension::SetSpriteName(*table, badge, r->Badge_icon());
  Text(*table, name, r->Name().Str());
  // The list and its cell template are both needed; if either is missing from the table, the
  // salary is skipped and the rest is still drawn.
  if (r->AwardList() && table->Exist(salaryList) && table->Exist(SalaryCellTemplate)) {
    VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
        *table, salaryList, SalaryCellTemplate, salaries, r->AwardList(),
        [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward) {
          cell.SetResponse(reward);
        });
    VTRefDataExtension::Reposition(*table, salaryList, false, true);
  }
  // Everything below belongs to the current rank. Without this return the next rank would
  // overwrite its cost, bonuses and bar.
  if (!current) return;

  // The first fill adopts the rank's id, so the comparison further down finds no change and
  // opening the page does not play a promotion.
  if (nobilityId == -1) nobilityId = r->Id();
  Text(*table, CurrentLevel, "+" + std::to_string(r->Level()));
  // The last rank has no promotion: no cost is shown and none can be paid.
  FillConsumeData(r->UpgradeList() ? r->UpgradeList() : Costs::Make());
  // sb is a member and the callback below appends to it, so without clearing, the bonuses of the
  // previous answer would stay in front of the new ones.
  sb.clear();
  if (r->AttributeMap()) {
    ui::AttributeCtrl::MakeAttributeItem(
        r->AttributeMap(),
        [this](const ui::AttributeCtrl::Lines& lines) {
          // One bonus to a line, so that a name never stands apart from its value.
          for (const std::string& line : lines) {
            // The separator goes before each line but the first, so two lines give one break
            // between them and none at the end.
            if (!sb.empty()) sb += kBonusSeparator;
            sb += line;
          }
        },
        ui::AttributeCtrl::kLineText);
  }
  Text(*table, BonusLabel, sb);
  Text(*table, BadgeDescLabel, r->Badge_desc().Str());
  Text(*table, SuppressDescLabel, r->Suppress_desc().Str());
  if (table->Exist(ExpLabel)) {
    VTRefDataExtension::SetTextFormat(*table, ExpLabel, app::ConstDict::Instance()->Get(kExpText),
                                      r->Exp(), r->Max_exp());
  }
  const float share = ExpShare(*r);
  // The same rank as before: the bar moves straight to the new share.
  if (nobilityId == r->Id()) return TweenBar(share, nullptr);
  // A promotion: the bar fills the old rank first, then starts on the new one.
  nobilityId = r->Id();
  // Ties go to the even digit: 5 of 8 is 0.625 and becomes 0.62, while 7 of 8 is 0.875 and becomes
  // 0.88. The plain refresh above passes the share unrounded.
  const float rounded = static_cast<float>(RoundHalfEven(share, kBarDecimals));
  // The second move is the callback of the first. Started side by side, the two would compete for
  // the same slider and the full bar would not be seen.
  TweenBar(1.0f, Bind(this, [this, rounded] { TweenBar(rounded, nullptr); }));
}

// Moves the experience bar to value over kBarSeconds and hands then to the slider call. Without a
// bar in the table, then is dropped uncalled, so it must not carry work that has to happen
// regardless.
template <class Base>
void NobilityBody<Base>::TweenBar(float value, Callback<void()> then) {
  Ref<core::IVTRefData> table = this->RefData();
  if (!table || !table->Exist(ExpBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ExpBar, value, true, kBarSeconds, std::move(then));
}

// Shows the promotion cost, loading the cost control when there is none yet. The list is stored
// before anything else because Promote checks and pays from consumeList, even when no control can
// be shown.
template <class Base>
void NobilityBody<Base>::FillConsumeData(const Costs& list) {
  consumeList = list;
  // Once loaded, the control is kept and rebuilt with the new list.
  if (control) return control->Build(consumeList);
  Ref<core::IVTRefData> table = this->RefData();
  if (!table || !table->Exist(CostMount)) return;
  Ref<NobilityBody> self(this);
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
                                [self](const Ref<ui::ConsumablePrefabControl>& loaded) {
                                  // The load ends later, so both the page and the control are
                                  // tested before use. A failed load leaves control null, and the
                                  // next fill tries again.
                                  if (!self || !loaded) return;
                                  self->control = loaded;
                                  // Full size: a cost is read, not glanced at.
                                  loaded->StyleItemScale(kCostScale);
                                  // Built from the member and not from the list that started the
                                  // load, so costs that arrived in the meantime are the ones
                                  // shown.
                                  loaded->Build(self->consumeList);
                                });
}

// Sets the button and its marker from one value, by two separate tests. State 0 gives a normal
// button with the marker, state 1 the claimed look without it, and another value a normal button
// without it.
template <class Base>
void NobilityBody<Base>::SalaryState(int32_t awardState) {
  Ref<core::IVTRefData> table = this->RefData();
  if (!table || !table->Exist(SalaryButton)) return;
  SetSalaryClaimed(*table, awardState == SalaryClaimed);
  // The marker is an element of the button's own table, not of the page's, hence the second
  // lookup.
  Ref<ui::VTUIEventTrigger> button =
      table->template GetEngineElement<ui::VTUIEventTrigger>(SalaryButton);
  Ref<core::IVTRefData> own = button ? button->RefData() : nullptr;
  if (own) Visible(*own, kSalaryDueMarker, awardState == SalaryDue);
}

template <class Base>
void NobilityBody<Base>::Promote() {
  // Nothing to pay, or nothing known yet: no promotion to ask for.
  if (!consumeList || consumeList.Empty()) return;
  // The player's resources are checked here before the server is asked. The callback shows the
  // message it is given in a dialog, and the request goes out only if the check returns true.
  const bool owned = ui::ItemCellView::CheckSelfResources(
      consumeList, [](const std::string& message, const auto&) {
        resources::DialogMgr::Instance()->OpenMessage(
            message, true, resources::DialogMgr::kMessageDialog, kMessagePriority);
      });
  // Nothing is redrawn or deducted here. The new rank arrives as an answer, where its changed id
  // starts the promotion run of the bar.
  if (owned) net::RequestFactory::Send_VTQ_NobilityRequest(PromoteRequest, 0);
}

template <class Base>
void NobilityBody<Base>::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PromoteKey: return Promote();
    // The salary state is not tested before sending; whether a claimed salary can still be pressed
    // is settled by SetSalaryClaimed.
    case SalaryKey: return net::RequestFactory::Send_VTQ_NobilityRequest(SalaryRequest, 0);
    case BadgesKey: return OpenBadges();
    case RankNamesKey: return OpenRankNames();
    // Other keys go on to the base, which would otherwise lose the ones it handles itself.
    default: return Base::_OnFunction(keyEvent);
  }
}

// The member templates are defined in this source file, so other sources can link to them only
// through these instantiations. A page with another base needs its own line here.
template class NobilityBody<ui::VTSceneViewer<messages::VTQ_NobilityAllResponse>>;
template class NobilityBody<CharacterTab<messages::VTQ_NobilityAllResponse>>;

// The screen. -----------------------------------------------------------------------------------

void NobilityView::_OnStart() {
  NobilityBody::_OnStart();
  // The model is loaded apart from the page's data, so the ranks can be drawn before it appears.
  app::LoadUnder<engine::SceneObject>(kModelComponent, cachedTransform(),
                                      Bind(this,
                                           [this](Ref<engine::SceneObject> model) {
                                             // A loaded object brings its own layer; it is given
                                             // the screen's so that both are drawn together.
                                             if (model)
                                               core::SceneObjectExtension::SetLayer(
                                                   *model, Object().Layer(), true);
                                           }),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
  // The panel stays hidden until a badge answer calls ListPanel(true). It is hidden before the
  // first request so that this step cannot undo what an answer has shown.
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, BadgePanel, false);
  net::RequestFactory::Send_VTQ_NobilityRequest(LoadRequest, 0);
}

void NobilityView::UINavigationComponent(ui::UINavigation& navigation) {
  // The base sets up the bar first; the button and offset below are this screen's additions to it.
  NobilityBody::UINavigationComponent(navigation);
  constexpr glm::dvec3 kListOffset{0, 392, 0};
  navigation.InitNavigationButton(kNavigationGroup, kNavigationIndex);
  navigation.Offset(kListOffset);
}

// The panel is part of the screen's own table, so nothing is loaded here. The result is null when
// the element or its component is missing, and callers test for that.
Ref<NobilityListPanel> NobilityView::ListPanel(bool show) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(BadgePanel)) return nullptr;
  if (show) Visible(*table, BadgePanel, true);
  Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(BadgePanel);
  return panel ? panel->GetComponent<NobilityListPanel>() : nullptr;
}

// Only asks for the badges. The panel opens when the answer reaches _OnInit, so it does not come
// up empty while waiting.
void NobilityView::OpenBadges() {
  net::RequestFactory::Send_VTQ_NobilityRequest(BadgesRequest, 0);
}

void NobilityView::SetSalaryClaimed(core::IVTRefData& table, bool claimed) {
  // Still pressable: the server says why there is nothing to claim.
  if (auto button = table.GetEngineElement<ui::VTUIEventTrigger>(SalaryButton)) {
    button->SetGray(claimed);
  }
}

void NobilityView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NobilityView>(ui::DescribeScreen<NobilityView>);
}

// The tab. --------------------------------------------------------------------------------------

void NobilityTabView::_OnAwake() {
  NobilityBody::_OnAwake();
  // The tab shows its list in a panel loaded under BadgePanelMount, so the built-in element stays
  // hidden; no method of the tab shows it again.
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, BadgePanel, false);
}

void NobilityTabView::Load() {
  net::RequestFactory::Send_VTQ_NobilityRequest(LoadRequest, 0);
}

// Destroys the loaded list and clears the reference. Without the clearing, OpenBadges would take
// the destroyed panel for a usable one instead of loading a new one.
void NobilityTabView::ReleasePanels() {
  if (nobilityListPanel)
    nobilityListPanel->Object().Scene().Destroy(
        Ref<engine::SceneObject>(&nobilityListPanel->Object()));
  nobilityListPanel = nullptr;
}

// The show flag is not needed, since OpenBadges has already activated the panel or just loaded it.
// Null means that the list has not been loaded or was released.
Ref<NobilityListPanel> NobilityTabView::ListPanel(bool) {
  return nobilityListPanel;
}

void NobilityTabView::OpenBadges() {
  if (nobilityListPanel) {
    // Hide leaves the panel loaded but inactive, so it is activated again before its badges are
    // asked for.
    nobilityListPanel->Object().SetActive(true);
    return net::RequestFactory::Send_VTQ_NobilityRequest(BadgesRequest, 0);
  }
  Ref<core::IVTRefData> table = RefData();
  // A second press during the load is ignored. Otherwise two panels would be created and the
  // reference to the first lost.
  if (loadingPanel_ || !table || !table->Exist(BadgePanelMount)) return;
  loadingPanel_ = true;
  app::LoadUnder<NobilityListPanel>(
      NobilityListPanel::kComponentId, *table->GetEngineElementTransform(BadgePanelMount),
      Bind(this,
           [this](Ref<NobilityListPanel> panel) {
             // Cleared before the result is looked at, so that a failed load does not block later
             // presses.
             loadingPanel_ = false;
             nobilityListPanel = panel;
             // Asked only now because an answer that came before the panel was stored would find
             // no list to fill.
             if (panel) net::RequestFactory::Send_VTQ_NobilityRequest(BadgesRequest, 0);
           }),
      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void NobilityTabView::OpenRankNames() {
  net::RequestFactory::Send_VTQ_NobilityRequest(RankNamesRequest, 0);
}

// The names travel in a std::any and NobilityAllTip::Init casts them back. The cast needs the
// exact type, so a change of the list's type must be made in both places.
void NobilityTabView::ShowRankNames() {
  resources::DialogMgr::Instance()->OpenSubView(
      {std::any(int32_t{NobilityAllTip::kComponentId}), std::any(resp->NobilityNameList())});
}

void NobilityTabView::SetSalaryClaimed(core::IVTRefData& table, bool claimed) {
  VTRefDataExtension::SetButtonState(
      table, SalaryButton,
      claimed ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void NobilityTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NobilityTabView>(DescribeTab<NobilityTabView>);
}

// The badge list. -------------------------------------------------------------------------------

void NobilityListPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
  }
}

void NobilityListPanel::Init(const List<Ptr<VTQ_NobilityBadgeResponse>>& badgeList) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(BadgeGrid) || !table->Exist(BadgeTemplate)) return;
  VTRefDataExtension::UpdateListRef<SignetItem, Ptr<VTQ_NobilityBadgeResponse>>(
      *table, BadgeGrid, BadgeTemplate, signetItems, badgeList,
      [this](SignetItem& cell, const Ptr<VTQ_NobilityBadgeResponse>& badge) {
        BindData(cell, badge);
      },
      [this] {
        // The table is fetched again because this runs as a callback, when the one checked above
        // may no longer be there.
        if (Ref<core::IVTRefData> t = RefData())
          VTRefDataExtension::Reposition(*t, BadgeGrid, true, true);
      });
}

void NobilityListPanel::BindData(SignetItem& cell, const Ptr<VTQ_NobilityBadgeResponse>& badge) {
  // Set for each cell that is bound, so that wearing any of the listed badges closes the list.
  cell.CallBack = Bind(this, &NobilityListPanel::ItemClick);
  cell.Init(badge);
}

void NobilityListPanel::UpdateData(const Ptr<VTQ_NobilityBadgeResponse>& badge) {
  if (!badge) return;
  for (const Ref<SignetItem>& cell : signetItems) {
    // The id is read from the record the cell kept at its last Init, so a cell without a record is
    // passed over.
    if (cell && cell->NobilityBadgeResponse &&
        cell->NobilityBadgeResponse->Badge_id() == badge->Badge_id()) {
      return cell->Init(badge);
    }
  }
}

// The cell has already sent its wear request by the time it calls this, so closing the list is all
// that is left and the argument is not used.
void NobilityListPanel::ItemClick(Ref<SignetItem>) {
  Hide();
}

void NobilityListPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  // The panel is switched off by the animation's callback, as doing it at once would cut the
  // animation short. Without a closing animation it is switched off directly.
  auto close = Bind(this, [this] { Object().SetActive(false); });
  if (!table || !table->Exist(CloseAnimation)) return close();
  VTRefDataExtension::StartAnimation(*table, CloseAnimation, true, true, close);
}

void NobilityListPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void NobilityListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NobilityListPanel>();
}

// The rank names. -------------------------------------------------------------------------------

void NobilityAllTip::Init(const std::vector<std::any>& datas) {
  if (datas.empty()) return;
  // Given a pointer, any_cast returns null for another type instead of throwing. The list itself
  // may also be null, hence the second test.
  const auto* names = std::any_cast<List<protocol::String>>(&datas[0]);
  if (!names || !*names || names->Empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LabelList) || !table->Exist(LabelTemplate)) return;
  VTRefDataExtension::UpdateListRef<ui::UILabel, protocol::String>(
      *table, LabelList, LabelTemplate, labels_, *names,
      [](ui::UILabel& label, const protocol::String& name) { label.SetText(name.Str()); });
  VTRefDataExtension::Reposition(*table, LabelList, true, true);
}

void NobilityAllTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NobilityAllTip>();
}

}  // namespace vt::army
