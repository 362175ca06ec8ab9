/*
 * Shows a player's Grandel privileges and lets entries be claimed or followed. A reply reaches the
 * view's _OnInit, which updates the tier texts and passes the reply to the B or S panel. The panel
 * turns each reward entry into a rule, applies the rules to its left and right lists of WrapData,
 * and binds those lists to rows that are reused. A build must come before an update, because an
 * update only changes entries already in the lists. Clicks go back out as requests or goto
 * commands, and the rows change only when they are bound again.
 */
#include "features/welfare/halls/lumo_player_privileges_view.h"

#include <functional>

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::HoverResource;
using messages::VTQ_PlayerGrandelResponse;
using ui::VTRefDataExtension;

// An empty command is a normal case, since entries without a goto carry one; it does nothing, as
// does a missing screen manager.
void RunGoto(const std::string& command) {
  if (command.empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
}

// One entry of a reply, with what its button says and does by its get value g. `isGoto` is
// empty for the entries whose action never turns into a goto on an update.
struct EntryRule {
  // The rule tables in the panel's Init fill these fields by position, so a field added or moved
  // here must be added or moved in each row there. An entry counts as present when the reply holds
  // its reward.
  bool present = false;
  // The key by which an update finds the entry that a build created.
  int32_t id = 0;
  int8_t g = 0;
  std::string name;
  Ptr<HoverResource> single;
  List<Ptr<HoverResource>> list;
  std::string cmd;
  // Set where the command comes from the server and may change with an update; otherwise the
  // command stored at creation stays.
  bool cmdOnUpdate = false;
  std::string buttonName;
  std::optional<bool> isGoto;
  bool disable = false;
  // The label the button takes when the tier becomes active, kept apart from buttonName because
  // that one may be empty until then.
  std::string initButtonName;
  bool hasGoto = false;
};

// Stores the whole rule, including what Patch never touches: the tier, the initial label and
// HasGoto. Active and the claim request rely on these later. A rule without a goto choice starts
// as a claim.
void Create(const EntryRule& rule, int32_t openType, std::vector<Ptr<WrapData>>& list) {
  Ptr<WrapData> entry = rule.single ? WrapData::Convert(rule.single, rule.name)
                                    : WrapData::Convert(rule.list, rule.name);
  entry->PrivilegesType = openType;
  entry->State = rule.g;
  entry->ItemId = rule.id;
  entry->Cmd = rule.cmd;
  entry->ButtonName = rule.buttonName;
  entry->IsGoto = rule.isGoto.value_or(false);
  entry->ButtonDisable = rule.disable;
  entry->InitButtonName = rule.initButtonName;
  entry->HasGoto = rule.hasGoto;
  list.push_back(entry);
}

// Changes the first entry with the rule's id and stops. An id that is not in the list is ignored,
// so an update cannot add an entry.
void Patch(const EntryRule& rule, std::vector<Ptr<WrapData>>& list) {
  for (const Ptr<WrapData>& entry : list) {
    if (!entry || entry->ItemId != rule.id) continue;
    if (rule.single) entry->Data = rule.single;
    if (rule.list) entry->Datas = rule.list;
    entry->State = rule.g;
    entry->Name = rule.name;
    if (rule.cmdOnUpdate) entry->Cmd = rule.cmd;
    entry->ButtonName = rule.buttonName;
    // An empty isGoto differs from false: it leaves the entry's present action alone.
    if (rule.isGoto) entry->IsGoto = *rule.isGoto;
    entry->ButtonDisable = rule.disable;
    return;
  }
}

// A build clears the list first, so entries stand in rule order and a second build does not double
// them. An update skips absent rules, so entries the reply does not mention keep what they had.
void Apply(const std::vector<EntryRule>& rules, bool isUpdate, int32_t openType,
           std::vector<Ptr<WrapData>>& list) {
  if (!isUpdate) list.clear();
  for (const EntryRule& rule : rules) {
    if (!rule.present) continue;
    if (isUpdate) {
      Patch(rule, list);
    } else {
      Create(rule, openType, list);
    }
  }
}

// Cuts at the first separator only: "a#b#c" gives "a" and "b#c". Text without a separator comes
// back as one part, so the result is never empty.
std::vector<std::string> SplitOnce(const std::string& text, char separator) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) return {text};
  return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

// Sets Data and leaves Datas null; the row's Init tests these two to choose between a single cell
// and a grid.
Ptr<WrapData> WrapData::Convert(const Ptr<HoverResource>& reward, std::string name) {
  auto entry = MakePtr<WrapData>();
  entry->Data = reward;
  entry->Name = std::move(name);
  return entry;
}

// The counterpart for several rewards: only Datas is set, so the row fills its grid.
Ptr<WrapData> WrapData::Convert(const List<Ptr<HoverResource>>& rewards, std::string name) {
  auto entry = MakePtr<WrapData>();
  entry->Datas = rewards;
  entry->Name = std::move(name);
  return entry;
}

// Runs again whenever a row is bound, so it must also undo what an earlier entry left. Resp is set
// before the checks: a row given no entry then ignores clicks, and ShowSingle reads its reward
// from there.
void LumoPlayerPrivilegesItem::Init(const Ptr<WrapData>& entry, bool isActive) {
  Resp = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !table) return;
  _isActive = isActive;
  VTRefDataBaseExtension::SetVisible(*table, ActionButton, isActive);
  if (entry->Datas) {
    if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(RewardGrid)) {
      // An entry still in state 0 uses its own cell width. A width missing from the table leaves
      // the grid as it is.
      const int width = entry->State != 0 ? CellWidth : NotReachedCellWidth;
      if (table->Exist(width)) grid->cellWidth = static_cast<float>(table->GetElement<int>(width));
    }
    // The grid has one text for all its cells, so the last reward with a description supplies it.
    // With descriptions "x", "" and "y" the text is "y"; with none it is not touched.
    std::string described;
    const ui::HoverDir dir = HoverTipsDir;
    VTRefDataExtension::UpdateListRef<LumoPlayerPropItem, Ptr<HoverResource>>(
        *table, RewardGrid, PropTemplate, props_, entry->Datas,
        [dir, &described](LumoPlayerPropItem& prop, const Ptr<HoverResource>& reward) {
          prop.Dir = dir;
          prop.Init(reward);
          prop.Object().GetTransform().SetLocalScale({kPropScale, kPropScale, kPropScale});
          if (reward && !reward->Desc().Empty()) described = reward->Desc().Str();
        },
        nullptr, nullptr, true);
    if (!described.empty()) VTRefDataExtension::SetText(*table, RewardText, described);
  }
  if (entry->Data) ShowSingle(*table);
  VTRefDataExtension::SetText(*table, NameLabel, entry->Name);
  // No label means there is nothing to do in this state, so the button is hidden even on an active
  // panel, overriding the visibility set above.
  if (entry->ButtonName.empty()) {
    VTRefDataBaseExtension::SetVisible(*table, ActionButton, false);
    return;
  }
  VTRefDataExtension::SetButtonText(*table, ActionButton, entry->ButtonName);
  // Items are reused across entries: a grey button of another entry does not stay grey here.
  // A state shows its button, so only a button that is to be seen gets one.
  if (!isActive) return;
  VTRefDataExtension::SetButtonState(
      *table, ActionButton,
      entry->ButtonDisable ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

// Needs SecondRewardText set beforehand, because it checks whether that line is active.
void LumoPlayerPrivilegesItem::PlaceFirstLine(core::IVTRefData& table, bool two) {
  Ref<engine::SceneObject> first =
      table.Exist(RewardText) ? table.GetEngineElementSceneObject(RewardText) : nullptr;
  Ref<engine::SceneObject> second =
      table.Exist(SecondRewardText) ? table.GetEngineElementSceneObject(SecondRewardText) : nullptr;
  // Only where the two lines stand one over the other.
  if (!first || !second || !second->ActiveSelf()) return;
  engine::Transform& at = first->GetTransform();
  glm::dvec3 position = at.LocalPosition();
  // The original height is remembered once, because the line is moved afterwards. With lines at 20
  // and -10, a single line goes to 5; measuring again from 5 would put it at -2.5 on the next
  // bind.
  if (!firstLineY_) firstLineY_ = position.y;
  // One line stands in the middle of the two lines' places, not alone in the upper one.
  position.y = two ? *firstLineY_ : (*firstLineY_ + second->GetTransform().LocalPosition().y) / 2;
  at.SetLocalPosition(position);
}

// Expects Resp->Data to be set, which Init checks before calling. A description such as "a#b"
// fills both lines, while "a" fills the first and centres it.
void LumoPlayerPrivilegesItem::ShowSingle(core::IVTRefData& table) {
  const Ptr<HoverResource>& reward = Resp->Data;
  if (!reward->Desc().Empty()) {
    const std::vector<std::string> parts = SplitOnce(reward->Desc().Str(), '#');
    const bool two = parts.size() > 1;
    VTRefDataExtension::SetText(table, RewardText, parts[0]);
    // A reused row drops the second line of the entry it showed before.
    VTRefDataExtension::SetText(table, SecondRewardText, two ? parts[1] : std::string());
    PlaceFirstLine(table, two);
  }
  // The cell is created once per row and then only given new rewards, so its hover callback and
  // tip direction are set a single time, below.
  if (single_) return single_->Init(reward);
  single_ =
      VTRefDataBaseExtension::Instantiate<LumoPlayerPropItem>(table, SingleMount, PropTemplate);
  if (!single_) return;
  single_->Object().SetActive(true);
  single_->Init(reward);
  single_->OnHover = Bind(this, &LumoPlayerPrivilegesItem::OnSingleHover);
  single_->Dir = HoverTipsDir;
}

void LumoPlayerPrivilegesItem::OnSingleHover(bool hovering) {
  if (Ref<core::IVTRefData> table = RefData()) {
    // Leaving always clears the mark, while entering shows it only if the row was last bound as
    // active.
    VTRefDataBaseExtension::SetVisible(*table, HoverMark, hovering && _isActive);
  }
}

// The same button either runs the entry's command or sends a claim with the tier and entry id
// stored at creation. Nothing in the row changes here; a later bind shows the new state.
void LumoPlayerPrivilegesItem::OnFunction(int code) {
  if (code != ActionCode || !Resp) return;
  if (Resp->IsGoto) return RunGoto(Resp->Cmd);
  net::RequestFactory::SendVTQ_PlayerGrandelRequest(kClaim, Resp->PrivilegesType, Resp->ItemId);
}

// A missing id gives an empty string, which as a label hides the button and as a command does
// nothing.
std::string LumoPlayerPrivilegesPanel::Text(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetElement<std::string>(id) : std::string();
}

// The reply's command decides the mode: an empty one means the tier is active, anything else is
// the goto of the activation button. The entries are then built or updated, one side at a time.
void LumoPlayerPrivilegesPanel::Init(const Ptr<VTQ_PlayerGrandelResponse>& reply, bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  _cmd = reply->Cmd().Str();
  const bool active = _cmd.empty();
  VTRefDataBaseExtension::SetVisible(*table, ActivePart, active);
  VTRefDataBaseExtension::SetVisible(*table, InactivePart, !active);
  const std::string go = Text(GotoLabel);
  const std::string claim = Text(ClaimLabel);
  const int32_t openType = reply->OpenGrandelType();
  // A reply without this side leaves its list and its rows as they are.
  if (const auto& left = reply->LeftResource()) {
    const int8_t share = left->ShareGet(), invest = left->InvestGet(), ticket = left->TicketGet();
    // Share and ticket show a goto button in state 1 and none in other states. Invest is a claim
    // in state 1 and a goto in state 2, with a command from the reply that updates may replace.
    // For example, invest at 2 gets the goto label and IsGoto true; at 0 it gets no label, so its
    // button is hidden.
    std::vector<EntryRule> rules = {
        {left->ShareResource() != nullptr, left->ShareId(), share, left->ShareName().Str(),
         left->ShareResource(), nullptr, Text(ShareGoto), false, share == 1 ? go : "", share == 1,
         false, go, true},
        {left->InvestResource() != nullptr, left->InvestId(), invest, left->InvestName().Str(),
         left->InvestResource(), nullptr, left->InvestCmd().Str(), true,
         invest == 1   ? claim
         : invest == 2 ? go
                       : "",
         invest == 2, false, claim, false},
        {left->TicketResource() != nullptr, left->TicketId(), ticket, left->TicketName().Str(),
         left->TicketResource(), nullptr, Text(TicketGoto), false, ticket == 1 ? go : "",
         ticket == 1, false, go, true},
    };
    Apply(rules, isUpdate, openType, wrapDatasLeft);
    // Binding comes after Apply because the rows are filled from the list just changed.
    BindLeft(active);
  }
  if (const auto& right = reply->RightResource()) {
    const int8_t week = right->WeekGet(), out = right->OutOfPrintGet();
    const int8_t service = right->CustomerServiceGet();
    // Week and out-of-print gifts have no button at 0, a claim button at 1 and the same button
    // greyed at 2. They are never gotos, so their rule leaves that choice empty. Customer service
    // claims at 1 and follows its command at 2.
    std::vector<EntryRule> rules = {
        {right->WeekResources() != nullptr, right->WeekId(), week, right->WeekName().Str(), nullptr,
         right->WeekResources(), "", false, week >= 1 ? claim : "", std::nullopt, week == 2, claim,
         false},
        {right->OutOfPrintResources() != nullptr, right->OutOfPrintId(), out,
         right->OutOfPrintName().Str(), nullptr, right->OutOfPrintResources(), "", false,
         out >= 1 ? claim : "", std::nullopt, out == 2, claim, false},
        {right->CustomerServiceResources() != nullptr, right->CustomerServiceId(), service,
         right->CustomerName().Str(), nullptr, right->CustomerServiceResources(),
         Text(CustomerGoto), false,
         service == 1   ? claim
         : service == 2 ? go
                        : "",
         service == 2, false, claim, true},
    };
    Apply(rules, isUpdate, openType, wrapDatasRight);
    BindRight(active);
  }
}

void LumoPlayerPrivilegesPanel::BindLeft(bool active) {
  VTRefDataExtension::UpdateListRef<LumoPlayerPrivilegesItem, Ptr<WrapData>>(
      *this, LeftGrid, LeftTemplate, left_, List<Ptr<WrapData>>(wrapDatasLeft),
      [active](LumoPlayerPrivilegesItem& item, const Ptr<WrapData>& entry) {
        // The direction must be set before Init, which hands it on to the reward cells.
        item.HoverTipsDir = ui::HoverDir::Right;
        item.Init(entry, active);
      },
      nullptr, nullptr, true);
}

void LumoPlayerPrivilegesPanel::BindRight(bool active) {
  VTRefDataExtension::UpdateListRef<LumoPlayerPrivilegesItem, Ptr<WrapData>>(
      *this, RightGrid, RightTemplate, right_, List<Ptr<WrapData>>(wrapDatasRight),
      [active](LumoPlayerPrivilegesItem& item, const Ptr<WrapData>& entry) {
        // The right side uses the opposite direction from the left one, and it too must be set
        // before Init.
        item.HoverTipsDir = ui::HoverDir::Left;
        item.Init(entry, active);
      },
      nullptr, nullptr, true);
}

// Switches the panel to its active look from stored data alone, without entries from a reply. A
// share entry built in state 0 has no label; here it takes its initial label, becomes a goto and
// uses the command stored when it was created.
void LumoPlayerPrivilegesPanel::Active() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ActivePart, true);
  VTRefDataBaseExtension::SetVisible(*table, InactivePart, false);
  for (auto* list : {&wrapDatasLeft, &wrapDatasRight}) {
    for (const Ptr<WrapData>& entry : *list) {
      if (!entry) continue;
      entry->State = 1;
      entry->ButtonName = entry->InitButtonName;
      if (entry->HasGoto) entry->IsGoto = true;
    }
  }
  // The loop changes only the data, so both sides must be bound again to show it. This also passes
  // active to the rows, which lets their buttons appear.
  BindLeft(true);
  BindRight(true);
}

void LumoPlayerPrivilegesPanel::OnFunction(int code) {
  if (code == ActivateKey) RunGoto(_cmd);
}

// The two panels have different component types, so the lookup must match the part; any part other
// than BPanelPart is looked up as the S panel.
Ref<LumoPlayerPrivilegesPanel> LumoPlayerPrivilegesView::PanelOf(int part) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(part)) return nullptr;
  Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(part);
  if (!object) return nullptr;
  if (part == BPanelPart) return object->GetComponent<LumoPlayerPrivilegesBPanel>();
  return object->GetComponent<LumoPlayerPrivilegesSPanel>();
}

void LumoPlayerPrivilegesView::_OnStart() {
  VTSceneViewer::_OnStart();
  auto events = app::GameEventManager::Instance();
  events->Register(HoverOverEvent, Bind(this, &LumoPlayerPrivilegesView::OnHoverOver));
  events->Register(HoverOutEvent, Bind(this, &LumoPlayerPrivilegesView::OnHoverOut));
  HideTips();
  Ref<core::IVTRefData> table = RefData();
  // The first tab opens as its toggle would, without telling the tab group.
  if (Ref<ui::VTUIEventTrigger> tab = table && table->Exist(FirstTab)
                                          ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab)
                                          : nullptr) {
    if (auto toggle = table->GetEngineElement<ui::UIToggle>(FirstTab)) toggle->Set(true, false);
    tab->HandleTriggers(true, false);
  }
}

void LumoPlayerPrivilegesView::_OnDestroy() {
  // The callbacks are bound to this view, so they must go before it does. The check avoids asking
  // for a manager that no longer exists at shutdown.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(HoverOverEvent, Bind(this, &LumoPlayerPrivilegesView::OnHoverOver));
    events->UnRegister(HoverOutEvent, Bind(this, &LumoPlayerPrivilegesView::OnHoverOut));
  }
  VTSceneViewer::_OnDestroy();
}

// The tier and value texts change only if the reply carries those fields; the request type then
// decides what happens to the panels.
void LumoPlayerPrivilegesView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_PlayerGrandelResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  if (reply->__isset.grandelType) {
    // Compared before _pType is overwritten. The first tier seen has nothing to compare with, so
    // _isUp stays false; going from 1 to 2 sets it, and another 2 clears it.
    if (_pType) _isUp = reply->GrandelType() > *_pType;
    _pType = reply->GrandelType();
    // Tier names are stored at 10 plus the tier, so tier 2 reads id 12. A tier without a name
    // empties the label.
    const int name = TierNameBase + reply->GrandelType();
    VTRefDataExtension::SetText(*table, TierLabel,
                                table->Exist(name) ? table->GetElement<std::string>(name) : "");
  }
  if (reply->__isset.grandelValue) {
    VTRefDataExtension::SetText(*table, ValueLabel, std::to_string(reply->GrandelValue()));
  }
  const int32_t open = reply->OpenGrandelType();
  // Any tier other than B maps to the S panel here, so the cases below reject unknown tiers before
  // using this.
  const int part = open == BTier ? BPanelPart : SPanelPart;
  switch (reply->ReqType()) {
    case Build: {
      // Visibility is set before the tier check, so an unknown tier hides both panels.
      VTRefDataBaseExtension::SetVisible(*table, BPanelPart, open == BTier);
      VTRefDataBaseExtension::SetVisible(*table, SPanelPart, open == STier);
      if (open != BTier && open != STier) return;
      if (Ref<LumoPlayerPrivilegesPanel> panel = PanelOf(part)) panel->Init(reply, false);
      return;
    }
    case Update: {
      // An update does not switch panels; it reaches the panel of its own tier, shown or not.
      if (open != BTier && open != STier) return;
      if (Ref<LumoPlayerPrivilegesPanel> panel = PanelOf(part)) panel->Init(reply, true);
      return;
    }
    case TierChange: {
      // Only the first visible panel is handled, with B tried before S. With the S panel showing,
      // a rise from 1 to 2 activates it; with the B panel showing, the same reply at most replaces
      // its command.
      for (auto [shown, tier] : {std::pair{BPanelPart, BTier}, std::pair{SPanelPart, STier}}) {
        if (!VTRefDataBaseExtension::GetVisible(*table, shown, true)) continue;
        Ref<LumoPlayerPrivilegesPanel> panel = PanelOf(shown);
        if (!panel) return;
        if (reply->__isset.cmd) panel->UpdateCmd(reply->Cmd().Str());
        // Only a reply that raised the tier to this panel's own makes it active.
        if (_isUp && reply->GrandelType() == tier) panel->Active();
        return;
      }
      return;
    }
    default: break;
  }
}

void LumoPlayerPrivilegesView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    // The tabs only ask for a tier's data; the panels are switched in _OnInit when a build reply
    // is handled.
    case BTierKey: return net::RequestFactory::SendVTQ_PlayerGrandelRequest(kQuery, BTier, 0);
    case STierKey: return net::RequestFactory::SendVTQ_PlayerGrandelRequest(kQuery, STier, 0);
    case ActivateKey: {
      Ref<core::IVTRefData> table = RefData();
      if (table && table->Exist(ActivateGoto)) {
        RunGoto(table->GetElement<std::string>(ActivateGoto));
      }
      return;
    }
    default: break;
  }
}

Ptr<app::OutEventParam> LumoPlayerPrivilegesView::OnHoverOver(
    const Ptr<app::InputEventParam>& param) {
  ShowRewardTip(RefData(), TipBase, param);
  return nullptr;
}

Ptr<app::OutEventParam> LumoPlayerPrivilegesView::OnHoverOut(const Ptr<app::InputEventParam>&) {
  HideTips();
  return nullptr;
}

// Every tip of the view goes, whatever its id, so that none stays up once the pointer leaves.
void LumoPlayerPrivilegesView::HideTips() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const Ref<ui::HoverTipsWidget>& tip : table->GetElementList<ui::HoverTipsWidget>()) {
    if (tip) tip->HideTipsWidget();
  }
}

void LumoPlayerPrivilegesView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LumoPlayerPrivilegesView>(ui::DescribeScreen<LumoPlayerPrivilegesView>);
}

// Registers the view with its rows and both concrete panel types, the ones PanelOf looks up by
// component.
void DescribeLumoPlayerPrivileges(engine::ComponentRegistry& registry) {
  LumoPlayerPrivilegesView::Describe(registry);
  registry.Register<LumoPlayerPrivilegesItem>();
  registry.Register<LumoPlayerPrivilegesBPanel>();
  registry.Register<LumoPlayerPrivilegesSPanel>();
}

}  // namespace vt::welfare
