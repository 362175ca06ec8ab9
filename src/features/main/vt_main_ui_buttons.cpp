/*
 * Keeps the HUD's buttons in step with server rows through two records: lists per menu type in
 * `funcDict`, and a lookup by function id in `funcs`. Whole lists pass through `CreateButton`,
 * which rebinds, creates and hides, while single rows go through `AddButton`,
 * `UpdateFunctionButton` and `RemoveFunctionButton`. Three special functions also have fields of
 * their own, which the placement code reads. `ChangeReturnIcon` stores the map type that decides
 * where those buttons sit and whether the build hint shows. `FinalCheck` then compares the records
 * with what the tables really hold.
 */
#include "engine/time/clock.h"
#include "features/main/vt_main_ui.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/main/hud_table.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"

// The HUD's function buttons: made, bound and removed as the server names its entries, kept one
// per function by the checks, and the dungeon city's special buttons placed by the map.
namespace vt::main {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Row = Ptr<data::FunctionItem>;

// The tables repositioned once the HUD shows and after a map change.
constexpr int kShownTables[] = {1022, 1025, 1027, 1028};
// The order matters: `HelpButtonAdjust` makes each button the first sibling in turn, so when all
// three share a table the last id here ends up in front.
constexpr int32_t kSpecialIds[] = {VTMainUI::DESTROYDISASTERBUTTONID, VTMainUI::AIDBUILDBUTTONID,
                                   VTMainUI::EXTERMINATEBUTTON};
constexpr float kSpecialSpacing = 100;

// An event without a parameter gives a null row, so each handler tests the row or passes it to
// `AddButton`, which does.
Row RowOf(const Ptr<app::InputEventParam>& param) {
  return param ? param->GetParam<Row>(0) : nullptr;
}

}  // namespace

// Buttons. ---------------------------------------------------------------------------------

Ref<VTMenuItem> VTMainUI::GetFunc(int32_t id) const {
  // A lookup with `find` leaves the map alone for an unknown id, where `funcs[id]` would insert an
  // empty button.
  auto found = funcs.find(id);
  return found == funcs.end() ? nullptr : found->second;
}

// Only three ids have a field. Any other id gives null, which `HelpButtonDataOverride` takes as
// leave to create a button.
Ref<VTMenuItem> VTMainUI::SpecialButton(int32_t id) const {
  switch (id) {
    case AIDBUILDBUTTONID: return aidBuildButton;
    case DESTROYDISASTERBUTTONID: return destroyDisasterButton;
    case EXTERMINATEBUTTON: return _exterminateButton;
    default: break;
  }
  return nullptr;
}

// Ids without a field are ignored, so `AddButton` can pass any row of the special menu.
void VTMainUI::SetSpecial(int32_t id, const Ref<VTMenuItem>& button) {
  switch (id) {
    case AIDBUILDBUTTONID: aidBuildButton = button; break;
    case DESTROYDISASTERBUTTONID: destroyDisasterButton = button; break;
    case EXTERMINATEBUTTON: _exterminateButton = button; break;
    default: break;
  }
}

void VTMainUI::CreateButtons() {
  for (int8_t type : kTableMenus) ButtonsData(type);
}

// Pulls the rows already held by the function manager; `UpdateOperations` feeds the same
// `CreateButton` from an event.
void VTMainUI::ButtonsData(int8_t type) {
  CreateButton(type, state::FunctionManager::Instance()->getFunctions(type));
}

// Brings one menu's buttons in line with a whole list. The first row stands for all of them: it
// picks the parent table, and if it is null or belongs to `OthersMenu` the whole list is skipped.
// Null rows further on are merely dropped.
void VTMainUI::CreateButton(int8_t type, const List<Row>& items) {
  if (!items || items.Empty() || !items[0] || items[0]->Type() == OthersMenu) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int parent = items[0]->Type() + kTableOffset;
  std::vector<Row> entries;
  for (const Row& entry : items) {
    if (entry) entries.push_back(entry);
  }
  if (parent == FoldOutMenu + kTableOffset) {
    // New fold-out buttons are created in this order: lower priority first, and on a tie the
    // higher id first. Rows (priority 1, id 5), (1, 9) and (0, 3) become 3, 9, 5.
    std::sort(entries.begin(), entries.end(), [](const Row& a, const Row& b) {
      if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
      return a->Id() > b->Id();
    });
  } else if (HudTable layout = HudTable::Of(*table, parent)) {
    layout.SortByFunction();
  }
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  for (const Row& entry : entries) {
    // A function that already has a button in this menu only gets the new row bound to it, so a
    // repeated list creates no second button.
    auto same = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
      return b && b->FunctionId() == entry->Id();
    });
    if (same != list.end() && *same) {
      (*same)->SetVTThriftData(entry);
      continue;
    }
    // A prefab id of 0 means the row names no template, so the default one is used. If the
    // template is absent from the binding table, only this row is skipped.
    const int prefab = entry->PrefabId() != 0 ? entry->PrefabId() : DefaultButtonTemplate;
    if (!table->Exist(prefab)) continue;
    Ref<VTMenuItem> button =
        VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, parent, prefab);
    if (!button) continue;
    button->Object().SetActive(true);
    button->SetVTThriftData(entry);
    const int32_t id = entry->Id();
    // The special functions are recognised by id here, whatever the menu, while `AddButton` goes
    // by the menu type. Their fields must be filled for `ButtonAdjust` to find them.
    if (id == DESTROYDISASTERBUTTONID || id == AIDBUILDBUTTONID || id == EXTERMINATEBUTTON) {
      SetSpecial(id, button);
      if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
        trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                          kSpecialTagTemplate);
    }
    // `try_emplace` keeps the button an id already has. If one function appears in two menus,
    // `GetFunc` returns the earlier button, while the later one is known only to its list.
    funcs.try_emplace(id, button);
    list.push_back(button);
  }
  // A list from the server leaves out what it no longer offers: when the counts differ, the
  // buttons of functions it does not name are hidden.
  if (list.size() != entries.size()) {
    // With buttons 10, 20, 30 and rows 10 and 30, the counts are 3 and 2 and button 20 is hidden.
    // It stays in the list, so a later row for 20 finds it again instead of creating another.
    for (const Ref<VTMenuItem>& b : list) {
      if (!b) continue;
      const bool offered = std::any_of(entries.begin(), entries.end(),
                                       [&](const Row& e) { return e->Id() == b->FunctionId(); });
      if (!offered) b->Object().SetActive(false);
    }
  }
  Reposition(parent, true);
}

// Does nothing if the element has no table layout, so callers may pass a menu's element without
// testing it first.
void VTMainUI::Reposition(int element, bool now) {
  if (Ref<core::IVTRefData> table = RefData()) {
    if (HudTable::Of(*table, element))
      VTRefDataExtension::Reposition(*table, element, true, now, true);
  }
}

void VTMainUI::RepositionTables() {
  for (int element : kShownTables) Reposition(element, true);
}

// Adds one row without looking for an ordinary button of the same function; only special ones are
// reused. `CreateCompleteVerify` therefore makes its own search before calling this.
void VTMainUI::AddButton(const Row& entry) {
  if (!entry) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int8_t type = entry->Type();
  if (type == OthersMenu) return;
  const int parent = type + kTableOffset;
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  // Must come before the instantiation: a special function that already has its button is rebound,
  // and a second copy is never made.
  if (HelpButtonDataOverride(entry)) return;
  const int prefab = entry->PrefabId() != 0 ? entry->PrefabId() : DefaultButtonTemplate;
  if (!table->Exist(prefab)) return;
  Ref<VTMenuItem> button = VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, parent, prefab);
  if (!button) return;
  button->Object().SetActive(true);
  button->SetVTThriftData(entry);
  if (!button) return;
  list.push_back(button);
  const int32_t id = entry->Id();
  if (type == BuildHintMenu && prefab == BuildHintTemplate) {
    multipleBuildHintButton = button;
    // Applies the current map type at once, since the hint may be created after the last map
    // change.
    RefreshBuildHint();
    if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
      trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                        kBuildHintTagTemplate);
  }
  funcs.try_emplace(id, button);
  if (type != FoldOutMenu) {
    // Empty references have to go before the sort, because its comparison dereferences both sides.
    std::erase_if(list, [](const Ref<VTMenuItem>& b) { return !b; });
    // Sibling order follows the function id: buttons 30, 10, 20 get the indices 2, 0, 1. Fold-out
    // buttons are left out, as their order comes from priority.
    std::sort(list.begin(), list.end(), [](const Ref<VTMenuItem>& a, const Ref<VTMenuItem>& b) {
      return a->FunctionId() < b->FunctionId();
    });
    for (std::size_t i = 0; i < list.size(); ++i)
      list[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
  } else if (Ref<engine::SceneObject> toggle = Part(MoreToggle);
             toggle && toggle->ActiveInHierarchy() && !isShowAllButton) {
    // The table is folded: the new button waits, unseen, for the next opening.
    SetOwnAlpha(button->Object(), 0);
  }
  Reposition(parent, false);
  if (type == SpecialMenu) {
    // The field is set before `ButtonAdjust`, which reaches the special buttons only through these
    // fields and would otherwise pass over the new one.
    SetSpecial(id, button);
    if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
      trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                        kSpecialTagTemplate);
    ButtonAdjust();
  }
  ButtonsAdjust(type);
}

// Returns true only when an existing special button took the row, which tells `AddButton` to stop.
bool VTMainUI::HelpButtonDataOverride(const Row& entry) {
  if (entry->Type() != SpecialMenu) return false;
  Ref<VTMenuItem> special = SpecialButton(entry->Id());
  if (!special) return false;
  special->SetVTThriftData(entry);
  return true;
}

// Hands a menu's whole list to the callback registered for its type. An empty list is not passed
// on, so removing the last button triggers no callback.
void VTMainUI::ButtonsAdjust(int8_t type) {
  auto list = funcDict.find(type);
  auto callback = callBackDict.find(type);
  if (list == funcDict.end() || list->second.empty() || callback == callBackDict.end()) return;
  if (callback->second) callback->second(type, list->second);
}

Ptr<app::OutEventParam> VTMainUI::UpdateOperations(const Ptr<app::InputEventParam>& param) {
  Create();
  auto menus = param ? param->GetParam<Map<int8_t, List<Row>>>(0) : nullptr;
  if (!menus) return nullptr;
  for (const auto& [type, items] : menus) CreateButton(type, items);
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::AddFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  AddButton(RowOf(param));
  return nullptr;
}

// The button leaves both records before its object is destroyed, so neither still lists it when
// the layout and the callback run.
Ptr<app::OutEventParam> VTMainUI::RemoveFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  funcs.erase(entry->Id());
  // The list is fetched with the type the row has now. `SetType` below may change this very row,
  // and a later lookup would then reach another menu's list.
  std::vector<Ref<VTMenuItem>>& list = funcDict[entry->Type()];
  auto found = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
    return b && b->FunctionId() == entry->Id();
  });
  if (found == list.end()) return nullptr;
  Ref<VTMenuItem> button = *found;
  list.erase(found);
  // The row bound to the button takes precedence over the event's row; the latter serves only when
  // nothing is bound.
  Row bound = button->VTThriftData() ? button->VTThriftData() : entry;
  // A special button leaves the dungeon city's row for the build hint's table.
  if (bound->Type() == SpecialMenu) bound->SetType(BuildHintMenu);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&button->Object()));
  // Uses the type after the change above, so for a special button it is the build hint's table
  // that is laid out and the build hint's callback that runs.
  Reposition(bound->Type() + kTableOffset, false);
  ButtonsAdjust(bound->Type());
  ButtonAdjust();
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::UpdateFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  // Only rebinds: a row without a button in its own menu changes nothing on screen, and the search
  // does not extend to other menus.
  for (const Ref<VTMenuItem>& b : funcDict[entry->Type()]) {
    if (b && b->FunctionId() == entry->Id()) {
      b->SetVTThriftData(entry);
      break;
    }
  }
  return nullptr;
}

// The checks every 0.35 s. ------------------------------------------------------------------

// Entries announced while no HUD listened come in now, unless a button has them already.
void VTMainUI::CreateCompleteVerify() {
  List<Row> missing = state::FunctionManager::Instance()->GetMissingData();
  if (!missing) return;
  for (const Row& entry : missing) {
    if (!entry) continue;
    bool held = false;
    for (const auto& [type, list] : funcDict) {
      for (const Ref<VTMenuItem>& b : list) {
        // Both id and bound type must match. A button of the same function bound to another menu
        // does not count, and the row still gets its own.
        held = held || (b && b->FunctionId() == entry->Id() && b->VTThriftData() &&
                        b->VTThriftData()->Type() == entry->Type());
      }
    }
    // Called once the walk over `funcDict` has ended, because `AddButton` may insert a new menu
    // into that map.
    if (!held) AddButton(entry);
  }
}

// Order counts: `canCheck` may turn true in this pass, and the fold-out check then runs at once.
// While the fold-out is not open, its buttons' red dots are gathered on the toggle.
void VTMainUI::FinalCheck() {
  if (mapType == VTMapType::Single && bigButtonRedDot) {
    if (Ref<ui::VTNewTagView> dot = bigButtonRedDot->GetComponentInChildren<ui::VTNewTagView>(true))
      dot->OnTagNew(0);
  }
  if (!MoreButtonIsOpen()) CheckMoreButtonRedDot();
  if (!canCheck) {
    // One frame's time a check: the fold-out check starts after a few checks.
    runTime += static_cast<float>(Scene().GetTime().DeltaTime());
    if (runTime >= delayTime) canCheck = true;
  }
  if (canCheck) CheckMoreButton(FoldOutMenu);
  ButtonUniquenessCheck();
  DissociateButtonCheck();
}

void VTMainUI::ButtonUniquenessCheck() {
  Ref<core::IVTRefData> table = RefData();
  List<int32_t> elements = app::ConstDict::Instance()->GetI32List(kUniqueTables);
  if (!table || !elements) return;
  for (int32_t element : elements) {
    Ref<engine::SceneObject> holder = Part(element);
    if (!holder) continue;
    std::vector<Ref<VTMenuItem>> shown = holder->GetComponentsInChildren<VTMenuItem>(false);
    if (shown.size() < 2) continue;
    // Reverses the sum of menu type and `kTableOffset`, which gives the key into `funcDict`.
    const auto type = static_cast<int8_t>(element - kTableOffset);
    bool hidden = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Each button is also compared with itself from the second on: a function registered
      // twice keeps only its last button.
      for (std::size_t j = 1; j < shown.size(); ++j) {
        if (!shown[i] || !shown[j] || shown[i]->FunctionId() != shown[j]->FunctionId() ||
            shown[i]->MenuType() != shown[j]->MenuType()) {
          continue;
        }
        // What is registered decides who stays, not what is shown. A match with no registered
        // button is hidden; with registered buttons a, b, c, a and b are hidden and c stays.
        std::vector<Ref<VTMenuItem>> registered;
        for (const Ref<VTMenuItem>& b : funcDict[type]) {
          if (b && b->FunctionId() == shown[i]->FunctionId() &&
              b->MenuType() == shown[i]->MenuType()) {
            registered.push_back(b);
          }
        }
        if (registered.empty()) {
          // Read before the switch-off, so only a button that was still active asks for a new
          // layout.
          hidden = hidden || shown[i]->Object().ActiveSelf();
          shown[i]->Object().SetActive(false);
        } else if (registered.size() > 1) {
          for (std::size_t k = 0; k + 1 < registered.size(); ++k) {
            hidden = hidden || registered[k]->Object().ActiveSelf();
            registered[k]->Object().SetActive(false);
          }
        }
      }
    }
    // A table whose buttons all stay keeps its layout: laying it out again every check would
    // only redraw it.
    if (hidden) Reposition(element, true);
  }
}

// Reduces the copies of each special function under the special table to one and points every
// record at it. With copies a, b, c, first a and then b are destroyed, and c ends up in the
// special field.
void VTMainUI::DissociateButtonCheck() {
  Ref<engine::SceneObject> holder = Part(SpecialMenu + kTableOffset);
  if (!holder) return;
  std::vector<Ref<VTMenuItem>> shown = holder->GetComponentsInChildren<VTMenuItem>(false);
  for (int32_t id : kSpecialIds) {
    std::vector<Ref<VTMenuItem>> copies;
    for (const Ref<VTMenuItem>& b : shown) {
      if (b && b->FunctionId() == id) copies.push_back(b);
    }
    if (!SpecialButton(id) && !copies.empty()) SetSpecial(id, copies.front());
    // The copies go in child order until one is left, which the special field keeps.
    while (copies.size() > 1) {
      Ref<VTMenuItem> extra = copies.front();
      copies.erase(copies.begin());
      // Both records drop the copy before it is destroyed. If `funcs` pointed to it, the entry
      // moves to the last copy, which is the one that survives.
      std::erase(funcDict[SpecialMenu], extra);
      if (GetFunc(id) == extra) funcs[id] = copies.back();
      Scene().DestroyImmediate(Ref<engine::SceneObject>(&extra->Object()));
    }
    if (!copies.empty()) SetSpecial(id, copies.front());
  }
}

// Special buttons and the map type. ---------------------------------------------------------

Ptr<app::OutEventParam> VTMainUI::ChangeReturnIcon(const Ptr<app::InputEventParam>& param) {
  Create();
  if (!param) return nullptr;
  // Stored first, because `RefreshBuildHint` and `ButtonAdjust` below both read it.
  mapType = static_cast<VTMapType>(param->GetParam<int32_t>(0));
  int32_t entry = 0;
  switch (mapType) {
    case VTMapType::Multiple: entry = kMultipleCityEntry; break;
    case VTMapType::Single: entry = kSingleDungeonEntry; break;
    case VTMapType::World: entry = kWorldMapEntry; break;
    // No map screen sends another type: the big button keeps what it shows.
    default: break;
  }
  RefreshBuildHint();
  ButtonAdjust();
  if (Ref<VTMenuItem> big = GetFunc(kBigMapButton)) {
    // Remembered on the first map change that finds the big button; `FinalCheck` clears the dot
    // under this object on a single map.
    if (!bigButtonRedDot) bigButtonRedDot = Ref<engine::SceneObject>(&big->Object());
    if (entry != 0) big->UpdateData(entry);
  }
  // Comes last, so the tables are laid out with the hint's new visibility and the special buttons'
  // new places.
  RepositionTables();
  return nullptr;
}

// The hint shows on the world and single maps and is hidden for any other type.
void VTMainUI::RefreshBuildHint() {
  if (multipleBuildHintButton) {
    multipleBuildHintButton->Object().SetActive(mapType == VTMapType::World ||
                                                mapType == VTMapType::Single);
  }
}

void VTMainUI::ButtonAdjust() {
  for (int32_t id : kSpecialIds) HelpButtonAdjust(SpecialButton(id));
}

// Moves one special button to where the map type wants it. On the multi-city map it joins the
// anchor's row, or stays put if there is no anchor; elsewhere it goes to the front of its menu's
// table, or of the grid if there is no table.
void VTMainUI::HelpButtonAdjust(const Ref<VTMenuItem>& button) {
  if (!button || !button->VTThriftData()) return;
  Ref<engine::SceneObject> holder = Part(button->VTThriftData()->Type() + kTableOffset);
  if (!holder) return;
  if (mapType == VTMapType::Multiple) {
    auto city = core::VTServices::Find<IMultipleCityAnchor>();
    Ref<engine::SceneObject> anchor = city ? city->SpecialButtonAnchor(*holder) : nullptr;
    if (anchor && anchor->GetTransform().Parent())
      button->GetTransform().SetParent(anchor->GetTransform().Parent(), false);
    return;
  }
  Ref<ui::UITable> table = holder->GetComponentInChildren<ui::UITable>(true);
  Ref<ui::UIGrid> grid = table ? nullptr : holder->GetComponentInChildren<ui::UIGrid>(true);
  engine::Transform* layout = table  ? &table->GetTransform()
                              : grid ? &grid->GetTransform()
                                     : nullptr;
  if (!layout) return;
  core::TransformExtension::Default(button->GetTransform(), layout, false);
  button->GetTransform().SetAsFirstSibling();
  if (table) table->Reposition();
  if (grid) grid->Reposition();
}

// On the multi-city map the special buttons line up left of the city's anchor.
void VTMainUI::HelpButtonAdjustPosition() {
  if (mapType != VTMapType::Multiple) return;
  Ref<engine::SceneObject> holder = Part(MultipleCityHolder);
  auto city = core::VTServices::Find<IMultipleCityAnchor>();
  Ref<engine::SceneObject> anchor = holder && city ? city->SpecialButtonAnchor(*holder) : nullptr;
  engine::Transform* row = anchor ? anchor->GetTransform().Parent() : nullptr;
  if (!row) return;
  // Moving the buttons comes before the loop below, which places whatever menu items it finds
  // under the row.
  for (int32_t id : kSpecialIds) {
    Ref<VTMenuItem> button = SpecialButton(id);
    if (button && button->GetTransform().Parent() != row)
      button->GetTransform().SetParent(row, false);
  }
  const glm::dvec3 at = anchor->GetTransform().LocalPosition();
  // An active anchor occupies the first place itself. With the anchor at x = 500 the buttons stand
  // at 400, 300, 200; with it inactive they start on its spot, at 500, 400, 300.
  const int shift = anchor->ActiveInHierarchy() ? 1 : 0;
  int i = 0;
  for (const Ref<VTMenuItem>& button : row->Object().GetComponentsInChildren<VTMenuItem>(false)) {
    button->GetTransform().SetLocalPosition({at.x - kSpecialSpacing * (i + shift), at.y, 0});
    ++i;
  }
}

// The right-top bar: with the both-offsets function on it, each button takes both coordinates
// of its offset; otherwise only the height.
void VTMainUI::RightTopButtons(int8_t, const std::vector<Ref<VTMenuItem>>& list) {
  // The function counts only while its button is active in the scene; a hidden one leaves the bar
  // on height-only offsets.
  const bool both = std::any_of(list.begin(), list.end(), [](const Ref<VTMenuItem>& b) {
    return b && b->Object().ActiveInHierarchy() && b->FunctionId() == kBothOffsetsButton;
  });
  for (const Ref<VTMenuItem>& button : list) {
    if (button) button->IgonreItemOffsetPoint(both ? -1 : 1);
  }
}

}  // namespace vt::main
