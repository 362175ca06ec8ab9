/*
 * Shows one formation as cards and lists a general's conditions with shortcuts. The simple view
 * registers with the formation store for its type, rebuilds its cards on each update of that type,
 * and opens the editor on the same type when its edit key is pressed. The condition view gives
 * each row a general's id and a condition record, from which the row works out its text and the
 * command its button runs.
 */
#include "ui/framework/components/formation/embattle_views.h"

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {
namespace {
using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
}  // namespace

void EmbattleSimpleView::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // Type 0 means the view follows no formation. _OnDestroy makes the same test, so registering and
  // unregistering stay paired and the type must not change in between.
  if (embattleType == 0) return;
  // The store makes an empty formation when it has none, so the first redraw always happens.
  state::EmbattleMgr::Instance()->Register(this, static_cast<messages::EmbattleType>(embattleType),
                                           true);
}

void EmbattleSimpleView::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  // HasInstance is asked first because the store may already be gone when the view is torn down.
  if (embattleType != 0 && state::EmbattleMgr::HasInstance()) {
    state::EmbattleMgr::Instance()->Unregister(this,
                                               static_cast<messages::EmbattleType>(embattleType));
  }
}

void EmbattleSimpleView::UpdateEmbattle(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& val,
                                        messages::EmbattleType type) {
  // An update for another type leaves the cards shown here untouched.
  if (static_cast<int32_t>(type) != embattleType) return;
  for (const Ref<VTGeneralIconItem>& card : items) {
    if (card) card->Object().Scene().Destroy(Ref<engine::SceneObject>(&card->Object()));
  }
  // The old cards go before the new formation is checked, so a null formation or one without sites
  // leaves the view empty and not out of date.
  items.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !val || !val->General_site()) return;
  bool grid = table->Exist(CardGrid);
  for (const auto& [position, generalId] : val->General_site()) {
    // With a grid, the cards line up in the order of the map and their positions are not shown.
    // Without one, each position has its own parent element: position 3 goes under
    // PositionParentBase + 3.
    int parent = grid ? static_cast<int>(CardGrid) : position + PositionParentBase;
    Ref<VTGeneralIconItem> card =
        BaseExt::Instantiate<VTGeneralIconItem>(*table, parent, CardTemplate);
    // A card that cannot be made is left out, and the rest are still shown.
    if (!card) continue;
    card->SetGeneralId(generalId, false);
    items.push_back(card);
  }
  if (grid) Ext::Reposition(*table, CardGrid, true, true);
}

void EmbattleSimpleView::_OnFunction(int keyEvent) {
  if (keyEvent != EditKey) return;
  auto screens = core::VTServices::Find<IScreenManager>();
  if (!screens) return;
  // Copied by value so that the callback does not need this view, which may have closed before the
  // editor is loaded.
  int32_t type = embattleType;
  screens->LoadAsync(app::SceneIds::kFormationEditor,
                     Unbound<void(Ref<IVTSceneViewer>)>([type](Ref<IVTSceneViewer> view) {
                       // Null when the load brings no viewer or one that is not a formation
                       // editor; the type is then dropped.
                       if (auto* editor = dynamic_cast<IFormationEditor*>(view.Get())) {
                         editor->SetEmbattleType(type);
                       }
                     }));
}

void EmbattleSimpleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleSimpleView>([](engine::ComponentDescriber<EmbattleSimpleView>& d) {
    // The value has to be in place by _OnAwake, which reads it to decide whether and for which
    // type to register.
    d.Field("embattleType", &EmbattleSimpleView::embattleType);
  });
}

// Conditions. -------------------------------------------------------------------------------

std::string EmbattleConditionItemView::GetLimitText() const {
  // A row with no record shows an empty text.
  return VTThriftData() ? VTThriftData()->Desc().Str() : std::string();
}

std::string EmbattleConditionItemView::GetGotoCmd() const {
  if (!VTThriftData()) return {};
  std::string command = VTThriftData()->GotoCmd().Str();
  std::string id = std::to_string(GeneralId);
  // Each '#' in the command stands for the general's id: with id 57, "a#b#" becomes "a57b57".
  for (size_t at = command.find('#'); at != std::string::npos; at = command.find('#', at)) {
    command.replace(at, 1, id);
    // Steps over the digits just inserted, so the search goes on behind them.
    at += id.size();
  }
  return command;
}

void EmbattleConditionItemView::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, TextLabel, GetLimitText());
  // The button is shown only when there is a command to run, as worked out from the record and
  // GeneralId.
  BaseExt::SetVisible(*table, ShortcutButton, !GetGotoCmd().empty());
}

void EmbattleConditionItemView::_OnFunction(int keyEvent) {
  VTRefThriftBehaviour::_OnFunction(keyEvent);
  std::string command = GetGotoCmd();
  // The key code makes no difference here; a row without a command ignores the press.
  if (command.empty()) return;
  if (auto screens = core::VTServices::Find<IScreenManager>()) screens->Goto(command, nullptr);
}

void EmbattleConditionItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleConditionItemView>();
}

void EmbattleConditionView::Init(int32_t generalId,
                                 const List<Ptr<data::EmbattleConditionItem>>& conditions) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::UpdateListRef<EmbattleConditionItemView, Ptr<data::EmbattleConditionItem>>(
      *table, RowList, RowTemplate, items, conditions,
      [generalId](EmbattleConditionItemView& row, const Ptr<data::EmbattleConditionItem>& item) {
        // The id is set before the record, so it is already there when binding the record leads to
        // _OnInit building the command.
        row.GeneralId = generalId;
        row.SetVTThriftData(item);
      });
  // Laid out once the rows are filled, since their number may differ from the last call.
  Ext::Reposition(*table, RowList, true, true);
}

void EmbattleConditionView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmbattleConditionView>(DescribeScreen<EmbattleConditionView>);
}

}  // namespace vt::ui
