/*
 * Shows one artifact, or an artifact beside its recast version, with attributes, costs and the
 * buttons that act on it. It is filled in two ways: an opener passes settings that are applied
 * once the screen has loaded, or an artifact answer delivered to the view is read at init. Both
 * ways store the shown item and its costs in members, and the button handler later sends requests,
 * raises events to the panels or calls the opener's callbacks from those members. Cells and cost
 * lists load asynchronously, so new data are stored first and the load callbacks read the stored
 * values. Closing goes through one method, which tells the opener before the screen leaves.
 */
#include "features/gear/godhead/godhead_operation_view.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_evaluation_panel.h"
#include "features/gear/godhead/godhead_forge_panel.h"
#include "features/mail/email_contacts_panel.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_WuQiBagResponse;
using messages::VTQ_WuQiDetailResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::Consts;
using ui::components::SafeFormat;

constexpr uint8_t kHintIndex = 0;
constexpr int32_t kHintIcon = 0;
constexpr int8_t kHintShowType = 2;
constexpr int32_t kHintTemplate = 0;
// Opens a colour tag that kColourEnd closes. The level line in AttributeText has the same tag
// written into its format string, so a new colour has to be set in both places.
constexpr const char* kValueColour = "[DCF7FF]";
constexpr const char* kColourEnd = "[-]";
// The spacing of the cost cells of a cost answer (3): the table pads each side of a cell (96 wide
// before its scale), so 7 makes a column 110 wide and three columns stay inside the item's well.
constexpr float kCostCellSpacingX = 7.0f;

std::string Text(int id) {
  return Consts().Get(id);
}

// One line per non-empty piece of a "#"-separated text.
void AddPieces(std::string& out, std::string_view text) {
  size_t start = 0;
  // The condition is "<=" so that the last piece, which has no "#" after it, is handled by the
  // same loop; start then becomes size + 1 and ends it. With "a##b#" the pieces found are "a", an
  // empty one, "b" and an empty one, and the output gains "a\nb\n".
  while (start <= text.size()) {
    size_t end = text.find('#', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) {
      out.append(text.substr(start, end - start));
      out.push_back('\n');
    }
    start = end + 1;
  }
}

// Cuts blanks at both ends and keeps those inside; a text of blanks alone gives an empty string.
// For " a b\n" first is 1 and last is 3, so 3 characters from index 1 remain: "a b". The attribute
// texts rely on it to drop the line break AddPieces leaves after the last piece.
std::string Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

// SetItem and SetRecastItem dereference the detail right after this check, so the record and its
// detail must both be there.
bool HasDetail(const GodheadOperationView::Item& record) {
  return record && record->Detail();
}

}  // namespace

// Wraps bare details in a bag record so that they can take the same path as an item from the bag.
// Only the detail is set on the new record. Null details give a null record, which SetItem
// ignores.
GodheadOperationSettings::Item GodheadItemOf(const Ptr<messages::VTQ_WuQiDetailResponse>& details) {
  if (!details) return nullptr;
  auto record = MakePtr<VTQ_WuQiBagResponse>();
  record->SetDetail(details);
  return record;
}

// Loading is asynchronous, so the settings are moved into the callback and live there until the
// viewer arrives. If no viewer of this type comes back, neither Apply nor onShown runs; otherwise
// onShown runs last, when the view already has its content.
void OpenGodheadOperation(GodheadOperationSettings settings) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(GodheadOperationView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [settings = std::move(settings)](Ref<ui::IVTSceneViewer> viewer) {
                           auto view = RefCast<GodheadOperationView>(viewer);
                           if (!view) return;
                           view->Apply(settings);
                           if (settings.onShown) settings.onShown();
                         }));
}

void GodheadOperationView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  InitialLayout();
}

void GodheadOperationView::_OnStart() {
  VTSceneViewer::_OnStart();
  InitialLayout();
}

// The first look, once: at wake when the binding table is complete, else before the opener's
// settings or the start, whichever comes first, so that it never undoes what an opener showed.
void GodheadOperationView::InitialLayout() {
  // A finished layout is treated like a missing table, so one check covers both. If the main node
  // is not in the table yet, laidOut_ stays false and the next caller tries again.
  Ref<core::IVTRefData> table = laidOut_ ? nullptr : RefData();
  if (!table || !table->Exist(MainNode)) return;
  laidOut_ = true;
  // Hides the whole id range, so an opener has to name only the buttons it wants shown. Button ids
  // must therefore stay between FirstButton and LastButton.
  for (int id = FirstButton; id <= LastButton; ++id) {
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
  for (int id :
       {BuildNameGroup, IdentifyNameGroup, SecondNode, RecastNode, ConsumeRow, SecondConsumeRow}) {
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
  VTRefDataBaseExtension::SetVisible(*table, MainNode, true);
}

// Settings that are optional and not given leave their part of the view as it is, while the first
// title, the plan label, the callbacks and the tip are written on each call. The layout comes
// first because it hides buttons and nodes; run later, it would undo what is shown here.
void GodheadOperationView::Apply(const GodheadOperationSettings& settings) {
  InitialLayout();
  if (settings.targetUserId) SetTargetUsereId(*settings.targetUserId);
  SetFirstTitle(settings.firstTitle);
  if (settings.secondTitle) SetSecondTitle(*settings.secondTitle);
  ShowPlanLabel(settings.showPlanLabel);
  if (settings.showSecondNode) ShowSecondNode(*settings.showSecondNode);
  if (settings.showMainNode) ShowMainNode(*settings.showMainNode);
  if (settings.showRecastNode) ShowRecastNode(*settings.showRecastNode);
  for (const auto& [id, shown] : settings.buttons) ShowButton(id, shown);
  for (const auto& [id, state] : settings.buttonStates) SetButtonState(id, state);
  if (settings.recastItem) SetRecastItem(settings.recastItem);
  SetItem(settings.item);
  OnCloseInvoke = settings.onClose;
  OnChange = settings.onChange;
  OnEquip = settings.onEquip;
  Tip = settings.tip;
  // Both a non-zero parent id and a list are needed; otherwise the cost rows are left alone.
  if (settings.bottomConsumeParent != 0 && settings.bottomConsume) {
    SetBottomConsume(settings.bottomConsume, settings.bottomConsumeParent);
  }
  // Done last, when titles and item are in place. The key toggles the node, so it opens it only
  // from the closed state.
  if (settings.openDetails) OnFunction(DetailsKey);
}

void GodheadOperationView::SetFirstTitle(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, FirstTitle, text);
}

void GodheadOperationView::SetSecondTitle(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, SecondTitle, text);
  }
}

void GodheadOperationView::ShowPlanLabel(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, PlanLabel, show);
  }
}

void GodheadOperationView::ShowButton(int id, bool show) {
  // Ids outside the button range are ignored, so a button list cannot show or hide nodes, labels
  // or rows.
  if (id < FirstButton || id > LastButton) return;
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataBaseExtension::SetVisible(*table, id, show);
}

void GodheadOperationView::ShowSecondNode(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, SecondNode, show);
  }
}

void GodheadOperationView::ShowMainNode(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, MainNode, show);
  }
}

void GodheadOperationView::ShowRecastNode(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, RecastNode, show);
  }
}

// State 0 and state 1 give their words in square brackets; other values give an empty text,
// without brackets.
std::string GodheadOperationView::IdentifyStateText(int8_t identifyState) {
  switch (identifyState) {
    case 0: return "[" + Text(kNotIdentifiedText) + "]";
    case 1: return "[" + Text(kIdentifiedText) + "]";
    default: return {};
  }
}

// Builds one text with colour tags: required level, need, the attribute pieces one per line, then
// the obtain heading with its pieces. A required level of 30 makes the first line the level word
// followed by ":[DCF7FF]30[-]".
std::string GodheadOperationView::AttributeText(const VTQ_WuQiDetailResponse& detail) {
  std::string out = SafeFormat("{0}:[DCF7FF]{1}[-]", Text(kLevelText), detail.RequiredLevel());
  out += "\n";
  out += Text(kNeedText) + ":" + kValueColour + detail.NeedStr().Str() + kColourEnd + "\n";
  AddPieces(out, detail.AttributeStr().Str());
  out += Text(kObtainText) + ":\n";
  // An empty text gets the coloured "none" word, so that the heading above does not stand alone.
  if (detail.ObtainAttributeStr().Str().empty()) {
    out += std::string(kValueColour) + Text(kNoneText) + kColourEnd;
  } else {
    AddPieces(out, detail.ObtainAttributeStr().Str());
  }
  return Trim(out);
}

std::string GodheadOperationView::SpecialAttributeText(const VTQ_WuQiDetailResponse& detail) {
  std::string out = Text(kSpecialText) + ":";
  if (detail.SpecialAttributeStr().Str().empty()) {
    out += std::string(kValueColour) + Text(kNoneText) + kColourEnd;
  } else {
    // The pieces start on a line of their own, while the "none" word of the other branch stays on
    // the heading's line.
    out += "\n";
    AddPieces(out, detail.SpecialAttributeStr().Str());
  }
  return Trim(out);
}

// The cell is made once and refilled after; a record that comes while it loads is the one shown.
void GodheadOperationView::FillCell(Ref<ui::ItemCellView>& cell, int mountId, const Item& record,
                                    bool& loading) {
  if (cell) {
    cell->SetData(record);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // While a first load is running no second cell is requested. The caller has already stored its
  // record in a member, and the callback reads it from there.
  if (!table || loading || !table->Exist(mountId)) return;
  loading = true;
  // The callback can run after this method has returned, so it takes along only which of the two
  // cells is meant and picks the matching members itself, instead of holding on to the reference
  // parameters.
  const bool main = mountId == ItemMount;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, mountId, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, main](Ref<ui::ItemCellView> made) {
        (main ? itemLoading_ : recastLoading_) = false;
        // The loading flag is already cleared at this point, so after a failed load the next
        // record can ask for a cell again.
        if (!made) return;
        made->SetMode(ui::ItemCellView::Mode::Simple);
        // An artifact is one of its kind: a count would only read "0" or "1".
        made->AddInvisible(false, {ui::ItemCellView::CountLabel});
        // Reads the member and not the record of the call that began the load, since a newer one
        // may have replaced it meanwhile.
        made->SetData(main ? _itemData : shownRecast_);
        (main ? _item : _recastItem) = made;
      }));
}

void GodheadOperationView::SetItem(const Item& record) {
  // A record without details is refused before anything is stored, so the view keeps the previous
  // item both on screen and for its buttons.
  if (!HasDetail(record)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Must come before FillCell, whose callback takes the record from here. The button requests and
  // the opener's callbacks use this member too.
  _itemData = record;
  FillCell(_item, ItemMount, record, itemLoading_);
  const VTQ_WuQiDetailResponse& detail = *record->Detail();
  VTRefDataExtension::SetText(*table, NameLabel, detail.Name().Str());
  VTRefDataExtension::SetText(*table, ArmsLabel, "[" + detail.ArmsName().Str() + "]");
  VTRefDataExtension::SetText(*table, BodyPartLabel, "[" + detail.BodyPartStr().Str() + "]");
  // The state text is made only for a state that was sent; otherwise the label is emptied, which
  // also wipes the state of an item shown before.
  VTRefDataExtension::SetText(
      *table, IdentifyStateLabel,
      detail.__isset.identifyState ? IdentifyStateText(detail.IdentifyState()) : std::string());
  VTRefDataExtension::SetText(*table, AttributeLabel, AttributeText(detail));
  VTRefDataExtension::SetText(*table, SpecialAttributeLabel, SpecialAttributeText(detail));
  // The group follows the isset flag each time, so the name of an earlier item disappears when the
  // next one has none.
  VTRefDataBaseExtension::SetVisible(*table, BuildNameGroup, detail.__isset.buildName);
  if (detail.__isset.buildName) {
    VTRefDataExtension::SetText(*table, BuildNameLabel, detail.BuildName().Str());
  }
  VTRefDataBaseExtension::SetVisible(*table, IdentifyNameGroup, detail.__isset.identifyName);
  if (detail.__isset.identifyName) {
    VTRefDataExtension::SetText(*table, IdentifyNameLabel, detail.IdentifyName().Str());
  }
}

void GodheadOperationView::SetItem(const Ptr<VTQ_WuQiDetailResponse>& details) {
  SetItem(GodheadItemOf(details));
}

// Fills only the recast side. _itemData is left untouched, so the buttons go on acting on the main
// item.
void GodheadOperationView::SetRecastItem(const Item& record) {
  if (!HasDetail(record)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  shownRecast_ = record;
  FillCell(_recastItem, RecastItemMount, record, recastLoading_);
  const VTQ_WuQiDetailResponse& detail = *record->Detail();
  VTRefDataExtension::SetText(*table, RecastNameLabel, detail.Name().Str());
  VTRefDataExtension::SetText(*table, RecastArmsLabel, "[" + detail.ArmsName().Str() + "]");
  VTRefDataExtension::SetText(*table, RecastStateLabel, IdentifyStateText(detail.IdentifyState()));
  VTRefDataExtension::SetText(*table, RecastBodyPartLabel, "[" + detail.BodyPartStr().Str() + "]");
  VTRefDataExtension::SetText(*table, RecastAttributeLabel, AttributeText(detail));
}

void GodheadOperationView::SetBottomConsume(const Costs& list, int parentId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(parentId)) return;
  engine::Transform* parent = table->GetEngineElementTransform(parentId);
  // Stored before the loading check below: a list that arrives while the control loads is the one
  // built when it is ready.
  pendingCosts_ = list;
  // Only the row of the list's parent shows its caption.
  VTRefDataBaseExtension::SetVisible(*table, ConsumeRow, parentId == ConsumeParent);
  VTRefDataBaseExtension::SetVisible(*table, SecondConsumeRow, parentId != ConsumeParent);
  if (_control) {
    // One list serves every call: it moves under the new parent and keeps its place there.
    if (parent != nullptr) _control->GetTransform().SetParent(parent, false);
    return BuildCosts(_control, list);
  }
  // A call during the load returns here, having changed the rows and the pending list but started
  // no second control.
  if (controlLoading_) return;
  controlLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(parent),
      [self = Ref<GodheadOperationView>(this)](const Ref<ui::ConsumablePrefabControl>& made) {
        // The load may end after the view is gone, so the reference is tested before its members
        // are used.
        if (!self) return;
        self->controlLoading_ = false;
        if (!made) return;
        self->_control = made;
        made->StyleItemScale(kCostCellScale);
        self->BuildCosts(made, self->pendingCosts_);
      });
}

void GodheadOperationView::BuildCosts(const Ref<ui::ConsumablePrefabControl>& list,
                                      const Costs& costs) {
  if (!list) return;
  list->Object().SetActive(true);
  // A null list is replaced by an empty one, so Build gets a list in either case.
  list->Build(costs ? costs : Costs::Make());
}

void GodheadOperationView::SetButtonState(int id, VTUITriggerState state) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(*table, id, state);
}

// Without a table or without that button the result is Null, which matches no real state; the
// equip key then does not take a missing button for a grayed one.
VTUITriggerState GodheadOperationView::GetButtonState(int id) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button =
      table ? table->GetEngineElement<ui::VTUIEventTrigger>(id) : nullptr;
  return button ? button->State() : VTUITriggerState::Null;
}

// Reads the answer the view was given. Costs and success ratio are kept because RaiseToPanel
// passes them on later with the item; without an answer they are left as they were.
void GodheadOperationView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ptr<messages::VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer) return;
  _consumeList = answer->ConsumeResource();
  if (answer->RespType() == ConsumablesAnswer && _consumeList) BuildTypeThreeCosts();
  const bool recast = answer->RespType() == ForIdentifyAnswer || answer->RespType() == RecastAnswer;
  // The two-version layout needs the recast item as well as the answer type; with the type alone
  // the normal layout remains.
  if (recast && answer->IdentifyResource()) {
    SetFirstTitle(Text(kRecastTitle));
    SetSecondTitle(Text(kRecastNewVersionTitle));
    SetRecastItem(answer->IdentifyResource());
    ShowSecondNode(true);
    ShowRecastNode(true);
    ShowMainNode(false);
    for (int id : {FirstChoiceKey, SecondChoiceKey, RecastKey}) ShowButton(id, true);
    for (int id : {DetailsKey, FittingKey, ChangeKey, RecastHintKey, DetailsTitleKey, OperateKey,
                   CloseButtonKey}) {
      ShowButton(id, false);
    }
    ShowPlanLabel(false);
    SetBottomConsume(_consumeList, ConsumeParent);
    // Both flags are reset so that the toggle below takes its opening branch, whatever the node
    // was doing before; with isOpening still set it would return at once, and with isOpen set it
    // would close the node. DetailsKey is used rather than DetailsTitleKey, because the latter
    // would overwrite the second title set above.
    isOpen = false;
    isOpening = false;
    OnFunction(DetailsKey);
  }
  // An answer without the odds text leaves the earlier ratio in place.
  if (answer->__isset.buildOddsStr) _successRatio = answer->BuildOddsStr().Str();
}

// This list has its own control, apart from the one SetBottomConsume moves between parents. The
// first call loads and styles it; later calls only rebuild it from _consumeList.
void GodheadOperationView::BuildTypeThreeCosts() {
  if (typeThreeCosts_) return BuildCosts(typeThreeCosts_, _consumeList);
  Ref<core::IVTRefData> table = RefData();
  if (!table || typeThreeLoading_ || !table->Exist(ConsumeMount)) return;
  VTRefDataBaseExtension::SetVisible(*table, SecondConsumeRow, true);
  typeThreeLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(ConsumeMount)),
      [self = Ref<GodheadOperationView>(this)](const Ref<ui::ConsumablePrefabControl>& made) {
        if (!self) return;
        self->typeThreeLoading_ = false;
        if (!made) return;
        self->typeThreeCosts_ = made;
        // Cell prefab, scale, padding and columns are set once, before the first build, and later
        // rebuilds keep using them.
        made->SetPrefabItemId(kCostCellPrefab);
        made->StyleItemScale(kCostCellScale);
        made->StyleItemPadding(kCostCellSpacingX, 0, 0);
        made->StyleColumns(kCostColumns);
        // Takes the costs from the member, so an answer that came during the load is the one
        // shown.
        self->BuildCosts(made, self->_consumeList);
      });
}

// Only the close key is handled here. The rest goes to OnFunction, which Apply and _OnInit also
// call to press a button from code.
void GodheadOperationView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void GodheadOperationView::OnFunction(int code) {
  switch (code) {
    case IdentifyGotoKey:
      if (!CanRecast()) return Hint(kCannotRecastText);
      // The item is passed on and the view closed inside the callback, so both wait until Goto
      // calls back. The event goes out first, while the view still stands.
      return resources::SceneMgr::Instance()->Goto(
          Text(kIdentifyGotoText), Bind(this, [this] {
            RaiseToPanel(GodheadEvaluationPanel::kPutInEvent);
            OnBack();
          }));
    case EquipKey:
      // A button in this state still takes presses: the opener's tip is shown, and the view stays
      // open without calling OnEquip.
      if (GetButtonState(EquipKey) == VTUITriggerState::GrayButEnable) {
        return resources::DialogMgr::Instance()->AddHint(Tip, kHintIndex, kHintIcon, true,
                                                         kHintShowType, kHintTemplate);
      }
      if (OnEquip) OnEquip(_itemData);
      return OnBack();
    // The view stays open after this request, unlike after the first choice below, which sends and
    // closes.
    case OperateKey: return Send(OperateRequest, 0, OwnerId());
    case FurnaceKey: RaiseToPanel(GodheadForgePanel::kPutInEvent); return OnBack();
    case DetailsKey: return ToggleNode();
    case GiveKey: return OpenContacts();
    case FittingKey: RaiseToPanel(GodheadEvaluationPanel::kPutInEvent); return OnBack();
    case RecastKey:
      if (!CanRecast()) return Hint(kCannotRecastText);
      return Send(RecastRequest, 0, app::VTUserInfo::GameUserId);
    case ViewWithOwnerKey: return Send(ViewWithOwnerRequest, 0, OwnerId());
    case FirstChoiceKey: Send(FirstChoiceRequest, 0, 0); return OnBack();
    case SecondChoiceKey: return AskSecondChoice();
    case ChangeKey:
      if (OnChange) OnChange(_itemData);
      return OnBack();
    case RecastHintKey:
      // Does the same as RecastKey, except that a refusal is shown through the view's own AddHint.
      if (!CanRecast()) return Hint(kCannotRecastText, true);
      return Send(RecastRequest, 0, app::VTUserInfo::GameUserId);
    case DetailsTitleKey:
      // The title changes only when this press is going to open the node. While the node is open
      // or moving it keeps its text, so a closing press does not rename it.
      if (!isOpen && !isOpening) SetSecondTitle(Text(kDetailsTitle));
      return ToggleNode();
    default: break;
  }
}

// Trait and identify state must both be non-zero: trait 5 with state 1 passes, while trait 5 with
// state 0 or trait 0 with state 1 does not. A missing item or detail also gives false, so callers
// need no check of their own.
bool GodheadOperationView::CanRecast() const {
  return HasDetail(_itemData) && _itemData->Detail()->Trait() != 0 &&
         _itemData->Detail()->IdentifyState() != 0;
}

// Uses the user set by the opener, for an item looked at on someone else's behalf or in their bag,
// and the player's own id when none was set.
int32_t GodheadOperationView::OwnerId() const {
  return _userId ? *_userId : app::VTUserInfo::GameUserId;
}

void GodheadOperationView::Send(int8_t reqType, int32_t generalId, int32_t userId) {
  // Without an item nothing is sent, but callers that close the view afterwards still do so.
  if (!_itemData) return;
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(reqType, generalId, _itemData->Instance_id(),
                                                   userId, nullptr, 0);
}

// The event carries the item together with the costs and ratio from the last answer, in this
// order, which the receiving panel depends on.
void GodheadOperationView::RaiseToPanel(int eventId) {
  app::GameEventManager::Instance()->Dispatch(
      eventId, app::MakeInput(_itemData, _consumeList, _successRatio));
}

void GodheadOperationView::Hint(int textId, bool ownList) {
  if (ownList) {
    return AddHint(Text(textId), kHintIndex, kHintIcon, true, kHintShowType, kHintTemplate);
  }
  resources::DialogMgr::Instance()->AddHint(Text(textId), kHintIndex, kHintIcon, true,
                                            kHintShowType, kHintTemplate);
}

void GodheadOperationView::AskSecondChoice() {
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(Text(kSecondChoiceQuestion));
  question->SetIschecked(false);
  // The request waits for the reply in OnSecondChoice; until then the view stays open, and a
  // refusal leaves it as it was.
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(
      question, Bind(this, &GodheadOperationView::OnSecondChoice));
}

void GodheadOperationView::OnSecondChoice(bool confirmed) {
  if (!confirmed) return;
  Send(SecondChoiceRequest, 0, 0);
  OnBack();
}

void GodheadOperationView::ToggleNode() {
  Ref<core::IVTRefData> table = RefData();
  // Presses during a running animation are dropped, since isOpen changes only when the animation
  // ends and a second toggle would start from an outdated state.
  if (!table || isOpening) return;
  isOpening = true;
  const bool opening = !isOpen;
  // The node must be visible before its opening animation plays. When closing it stays visible
  // throughout, and OnNodeToggled hides it at the end.
  if (opening) VTRefDataBaseExtension::SetVisible(*table, SecondNode, true);
  const int group = opening ? OpenNodeAnimation : CloseNodeAnimation;
  // A template without the animation opens and closes the node at once.
  if (!table->GetEngineElement<ui::nTweenGroup>(group)) return OnNodeToggled(opening);
  VTRefDataExtension::StartAnimation(*table, group, true, true,
                                     Bind(this, [this, opening] { OnNodeToggled(opening); }), 1.0f);
}

void GodheadOperationView::OnNodeToggled(bool opened) {
  // Both flags change together here, for the animated and the immediate path alike, and this is
  // what allows the next toggle.
  isOpen = opened;
  isOpening = false;
  if (opened) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, SecondNode, false);
  }
}

void GodheadOperationView::OpenContacts() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ContactsMount) : nullptr;
  if (mount == nullptr || !_itemData) return;
  // The panel is loaded once and kept; later presses only open it again.
  if (contacts_) return contacts_->Open();
  app::LoadUnder<mail::EmailContactsPanel>(
      kContactsPanel, *mount, Bind(this, [this](Ref<mail::EmailContactsPanel> panel) {
        if (!panel) return;
        contacts_ = panel;
        // The callback is attached before Open, so a choice made in the list has somewhere to go.
        panel->OnConfirom = Bind(this, &GodheadOperationView::GiveTo);
        panel->ConfiromButton(true);
        panel->Open();
      }));
}

// The item goes to the friend picked in the list, never to an id typed anywhere.
void GodheadOperationView::GiveTo(Ref<mail::ContactsItem> contact) {
  if (!contact || !contact->Response) return;
  // The player's own id goes in the general id field and the friend's id in the user id field;
  // swapping them would name the wrong receiver.
  Send(GiveRequest, app::VTUserInfo::GameUserId, contact->Response->User_id());
}

void GodheadOperationView::OnBack() {
  // Every close passes here, the back key and the closing buttons alike: the opener hears of it
  // once.
  if (closing_) return;
  // Set before the opener's callback, so that a callback which itself closes the view returns at
  // the check above instead of running a second time.
  closing_ = true;
  // Called before the base class closes the screen, while the item is still held.
  if (OnCloseInvoke) OnCloseInvoke(_itemData);
  VTSceneViewer::OnBack();
}

void GodheadOperationView::_OnDestroy() {
  // The references to the cells and cost controls are dropped before the base class tears the
  // screen down.
  _item = nullptr;
  _recastItem = nullptr;
  _control = nullptr;
  typeThreeCosts_ = nullptr;
  VTSceneViewer::_OnDestroy();
}

void GodheadOperationView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadOperationView>(ui::DescribeScreen<GodheadOperationView>);
}

}  // namespace vt::gear
