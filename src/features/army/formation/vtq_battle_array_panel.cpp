/*
 * Edits one page of a formation: generals stand in cells or wait in a sorted roster, and taps move
 * them between the two. Settings come first, then the cells are built and the editor registers
 * with the formation store; the first record for its kind starts a fill whose icons load
 * asynchronously, and the automatic choices wait until both sides are done. From then on a change
 * pass rebuilds the page from the cells, writes it to the store and refreshes the totals. Fighting
 * or leaving sends the stored page to the server.
 */
#include "features/army/formation/vtq_battle_array_panel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "core/serialize/vt_serialize.h"
#include "core/services/vt_services.h"
#include "core/utility/text_validators.h"
#include "engine/describe/component_registry.h"
#include "features/army/formation/formation_rules.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/cache_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/formation/embattle_cells.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::army {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using ui::EmbattleCellItem;
using ui::EmbattleGeneralItem;
using ui::VTGeneralAbstractItem;
using ui::VTGeneralIconItem;
using Attribute = messages::GeneralAttribute;
using PlayerAttribute = messages::PlayerAttribute;

constexpr int kDialogComponent = 50002001;
constexpr int kDialogPriority = 60;
// Share passed as the fallback for a formation kind without an entry in kFoodShares; like the
// configured shares it is divided by kFoodShareScale before use.
constexpr int kFoodDefaultShare = 1000;
// A name's width in a formation cell (7 px inside its frame on each side) and in the roster, a
// little inside their columns, and its height: the card's strip, or two lines in a cell.
constexpr int kCellNameWidth = 132;
constexpr int kRosterNameWidth = 204;
constexpr int kNameStripHeight = 28;
constexpr int kCellNameHeight = 52;

int IconPrefab(state::GeneralType type) {
  return type == state::GeneralType::Child ? EmbattleGeneralItem::kChildIconCard
                                           : EmbattleGeneralItem::kIconCard;
}

// The row a general's soldier type prefers: types 1 to 3 the front row, 4 and 5 the back.
int PreferredRow(int8_t soldierType) {
  return (static_cast<int>(soldierType) - 1) / 3;
}

// Sorts by a three-way comparison, keeping the order of equals.
template <class T, class Compare>
void StableSort(std::vector<T>& items, Compare compare) {
  // Sorts indices rather than items, because std::sort does not keep the order of equals. When
  // compare gives 0 the lower index wins, so equal items at 0 and 2 come out with 0 first. The
  // result is also a strict order, which std::sort requires.
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int result = compare(items[a], items[b]);
    return result != 0 ? result < 0 : a < b;
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (size_t i : order) sorted.push_back(items[i]);
  items = std::move(sorted);
}

// The power as the template words it (a text value with {0}), else the bare figure.
std::string PowerText(const core::IVTRefData& table, const std::string& power) {
  std::string pattern = table.GetElement<std::string>(VTQBattleArrayPanel::PowerPattern);
  return pattern.empty() ? power : Format(pattern, power);
}

// A name as wide as the column the card stands in. The roster's column holds a long name with
// its advance ("Sun Shangxiang+3") on one line at reading size; a cell's does not, so there the
// advance takes a line of its own under the name, which the cell leaves room for.
enum class NameColumn { Cell, Roster };
// Has to be called each time an icon changes sides, since the width, height and line split stay on
// the icon. The placing methods call it with Cell, ReturnToRoster with Roster.
void WidenName(VTGeneralIconItem& icon, NameColumn column) {
  const bool cell = column == NameColumn::Cell;
  icon.SetAdvanceOnOwnLine(cell);
  if (Ref<core::IVTRefData> parts = icon.RefData()) {
    Ext::SetWidth(*parts, VTGeneralAbstractItem::NameLabel,
                  cell ? kCellNameWidth : kRosterNameWidth);
    Ext::SetHeight(*parts, VTGeneralAbstractItem::NameLabel,
                   cell ? kCellNameHeight : kNameStripHeight);
  }
}

int64_t GeneralPower(const messages::VTQ_GeneralResponse& general) {
  return general.General_fighting_capacity_long();
}

}  // namespace

// Configuration. -----------------------------------------------------------------------------

void VTQBattleArrayPanel::Apply(const FormationEditorSettings& settings) {
  // Copies the opener's settings, then sets the kind last. SetEmbattleType may start editing at
  // once, and by then the button wording, the conditions and a preset maximum have to be in place.
  GeneralType = settings.generalType;
  embattlePageIndex = settings.pageIndex;
  GeneralPropertyListResponse = settings.generalProperties;
  OnceKeyCheck = settings.onceKeyCheck;
  IsCancelDefenseButtonName = settings.isCancelDefenseButtonName;
  CanEmbattle = settings.canEmbattle;
  SiteLockGenerals = settings.siteLockGenerals;
  FlagText = settings.flagText;
  onSend = settings.onSend;
  OnBackCallBack = settings.onBack;
  OnExtendValidGeneral = settings.onExtendValidGeneral;
  OnExtendDrawGeneral = settings.onExtendDrawGeneral;
  // The condition sources are tried in turn and each one that is accepted replaces the list before
  // it, so they do not add up: with both a list and forbidden ids given, the forbidden ids decide.
  if (settings.conditions) SetCondition(settings.conditions);
  if (settings.conditionTextId != 0) SetCondition(settings.conditionTextId);
  if (!settings.conditionJson.empty()) SetCondition(std::string_view(settings.conditionJson));
  if (settings.forbidGeneralIds && settings.forbidGeneralIds.Count() > 0) {
    SetForbidGeneralIds(settings.forbidGeneralIds, settings.forbidWarning);
  }
  SetEmbattleType(settings.embattleType);
}

void OpenFormationEditor(FormationEditorSettings settings) {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  // Read before settings is moved into the callback below; after the move its fields can't be
  // relied on.
  int32_t scene = settings.sceneId;
  screens->LoadAsync(scene,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [settings = std::move(settings)](Ref<ui::IVTSceneViewer> view) {
                           // A failed load or a screen of another class gives null here, and the
                           // settings are then dropped.
                           if (auto* editor = dynamic_cast<VTQBattleArrayPanel*>(view.Get())) {
                             editor->Apply(settings);
                           }
                         }));
}

void VTQBattleArrayPanel::SetEmbattleType(int32_t value) {
  // The kind is stored first because the steps below depend on it: the button's wording, the
  // property check and the key of the auto-formation choice.
  embattleType = value;
  HideFightButton();
  _limitList = List<int32_t>::Make();
  List<int32_t> kinds = app::ConstDict::Instance()->GetI32List(kPropertyKinds);
  // Kinds listed under kPropertyKinds are judged by the values in GeneralPropertyListResponse
  // instead of the general's own, for the attributes collected in _limitList. For other kinds that
  // list stays empty.
  _isCheckEmbattleType = kinds && kinds.Contains(value);
  if (_isCheckEmbattleType) {
    std::string attributes =
        app::ConstDict::Instance()->GetStringDictValue(kPropertyAttributes, value).Str();
    _limitList = app::Utils::StringToIntList(attributes, true);
  }
  std::string key = AutoChoiceKey();
  int stored = core::VTUtility::Prefs::GetInt(key, kNothingStored);
  // A kind the player has not opened before is written as 0, so the switch starts off and later
  // openings find a stored choice.
  if (stored == kNothingStored) {
    core::VTUtility::Prefs::SetInt(key, 0);
    core::VTUtility::Prefs::Save();
    SetAutoState(false);
  } else {
    SetAutoState(stored == 1);
  }
  // Opened again while on screen, the editor takes the new kind at once.
  if (started && !registered) StartEditing();
}

void VTQBattleArrayPanel::SetCondition(std::string_view text) {
  if (text.empty()) return;
  int32_t number = 0;
  // Text that reads as the number 0 means no conditions. It returns before the list is cleared, so
  // conditions set earlier remain.
  if (core::VTUtility::Regex::TryParseInteger(text, number) && number == 0) return;
  // Cleared before parsing, so unreadable text leaves the editor without conditions rather than
  // with the previous ones; the failure is logged and the editor stays usable.
  conditions = nullptr;
  auto list =
      core::VTUtility::Serialize::JSON::ToObject<Ptr<data::EmbattleConditionItemList>>(text);
  if (!list) {
    core::XLogger::LogException(std::make_exception_ptr(std::runtime_error(
                                    "formation conditions unreadable: " + std::string(text))),
                                "VTQBattleArrayPanel");
    return;
  }
  SetCondition(list);
}

void VTQBattleArrayPanel::SetCondition(int32_t constTextId) {
  std::string text = app::ConstDict::Instance()->Get(constTextId);
  if (!text.empty()) SetCondition(std::string_view(text));
}

void VTQBattleArrayPanel::SetCondition(const Ptr<data::EmbattleConditionItemList>& list) {
  conditions = list;
  // A positive Max fixes the number of generals. With maxPreset set, BuildCells unlocks its cells
  // whatever the player's level and leaves MaxEmbattleSum alone.
  if (list && list->Max() > 0) {
    MaxEmbattleSum = list->Max();
    maxPreset = true;
  }
}

void VTQBattleArrayPanel::SetForbidGeneralIds(const List<int32_t>& generalIds,
                                              const std::string& warningContent) {
  SetCondition(ForbidGenerals(generalIds, warningContent));
}

// The auto-formation choice is kept per player and per formation kind, so switching it on for one
// kind leaves the others as they were.
std::string VTQBattleArrayPanel::AutoChoiceKey() const {
  return Format(kEmbattleKey, app::VTUserInfo::GameUserId, embattleType);
}

bool VTQBattleArrayPanel::IsDefence() const {
  return state::EmbattleMgr::IsDefenseEmbattle(Kind());
}

// Needs both the opener's consent and a 1 for this kind in the configuration. FillFromRecord and
// EndOfFill both ask: the first then leaves the cells empty, the second fills them, so the two
// answers have to agree.
bool VTQBattleArrayPanel::OneKeyDueOnOpening() const {
  return OnceKeyCheck &&
         app::ConstDict::Instance()->GetI32DictValue(kOneKeyOnOpening, embattleType, 0) == 1;
}

// The roster's rules. ------------------------------------------------------------------------

void VTQBattleArrayPanel::BuildGeneralMaps() {
  // Built once and kept for the life of the screen. Conditions, the property list and the opener's
  // check must be set before the first question about a general, because a later change does not
  // re-sort anyone between the maps.
  if (mInitedGeneralList) return;
  mInitedGeneralList = true;
  validGenerals = Map<int32_t, General>::Make();
  invalidGenerals = Map<int32_t, General>::Make();
  invalidConditions = Map<int32_t, Conditions>::Make();
  if (!state::GeneralMgr::HasInstance()) return;
  // Every owned record of the editor's kind: a children's editor lists the children.
  for (const General& general : state::GeneralMgr::Instance()->GetGenerals(GeneralType)) {
    // A general whose State is not 0 goes into neither map: he is missing from the roster, and
    // IsValid answers false for him without any recorded reason.
    if (!general || general->State() != 0) continue;
    if (Conditions failed = IsValidGeneral(general)) {
      invalidGenerals.Set(general->General_id(), general);
      invalidConditions.Set(general->General_id(), failed);
    } else {
      validGenerals.Set(general->General_id(), general);
    }
  }
}

const Map<int32_t, VTQBattleArrayPanel::General>& VTQBattleArrayPanel::ValidGenerals() {
  BuildGeneralMaps();
  return validGenerals;
}

bool VTQBattleArrayPanel::IsValid(int32_t generalId) {
  BuildGeneralMaps();
  return validGenerals.ContainsKey(generalId);
}

// Gathers every failed condition instead of stopping at the first, so the reasons screen can list
// them together. A general who passes yields null, not an empty list, which lets BuildGeneralMaps
// test the result directly.
VTQBattleArrayPanel::Conditions VTQBattleArrayPanel::IsValidGeneral(const General& general) const {
  auto failed = Conditions::Make();
  if (OnExtendValidGeneral) {
    if (Condition own = OnExtendValidGeneral(general)) failed.Add(own);
  }
  if (conditions && conditions->Items()) {
    List<Ptr<messages::UpdateGeneralPropertyResponse>> properties =
        GeneralPropertyListResponse ? GeneralPropertyListResponse->GeneralList() : nullptr;
    for (const Condition& condition : conditions->Items()) {
      if (!condition) continue;
      int32_t attribute = state::GeneralMgr::GetAttributeType(condition->Key());
      int32_t value = state::GeneralMgr::GetAttributeI32(general, attribute);
      // The supplied property value takes the place of the general's own only for a checked kind
      // and a listed attribute. If the response holds nothing for this general, value_or keeps his
      // own figure.
      if (_isCheckEmbattleType && _limitList && properties && _limitList.Contains(attribute)) {
        value = PropertyValue(properties, general->General_id(), attribute).value_or(value);
      }
      if (!IsConditionMet(*condition, value)) failed.Add(condition);
    }
  }
  return failed.Count() > 0 ? failed : nullptr;
}

int VTQBattleArrayPanel::SortGeneral(const General& a, const General& b) {
  // Required generals come first, ahead of the validity test: a required general who fails the
  // conditions still stands above a valid one who is not required.
  if (conditions && conditions->Generals() && conditions->Generals().Count() > 0) {
    bool aRequired = conditions->Generals().Contains(a->General_id());
    bool bRequired = conditions->Generals().Contains(b->General_id());
    if (aRequired != bRequired) return aRequired ? -1 : 1;
  }
  return sortGeneralByValid(a, b);
}

int VTQBattleArrayPanel::sortGeneralByValid(const General& a, const General& b) {
  bool aValid = IsValid(a->General_id());
  bool bValid = IsValid(b->General_id());
  if (aValid != bValid) return aValid ? -1 : 1;
  return state::GeneralMgr::Sort(a, b);
}

// The fight button and the auto-formation switch. --------------------------------------------

void VTQBattleArrayPanel::HideFightButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int text = IsDefence() && !IsCancelDefenseButtonName ? kDefenceText : kFightText;
  // The defence wording applies only to a defence kind whose opener has not cancelled it. The
  // button stays hidden until ShowCount has a number of generals to judge it by.
  Ext::SetButtonText(*table, FightButton, ui::components::Consts().Get(text));
  BaseExt::SetVisible(*table, FightButton, false);
}

void VTQBattleArrayPanel::SetAutoState(bool show) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AutoSwitch)) return;
  Ref<core::IVTRefData> parts = table->GetEngineElement<core::IVTRefData>(AutoSwitch);
  if (parts) BaseExt::SetVisible(*parts, kAutoSwitchMark, show);
}

// Reads the visible mark, not the stored preference, so SetAutoState must have run first. A
// template without the switch counts as off, and the fill then adds nobody on its own.
bool VTQBattleArrayPanel::IsAutoEmbatlle() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AutoSwitch)) return false;
  Ref<core::IVTRefData> parts = table->GetEngineElement<core::IVTRefData>(AutoSwitch);
  Ref<engine::SceneObject> mark = parts && parts->Exist(kAutoSwitchMark)
                                      ? parts->GetEngineElementSceneObject(kAutoSwitchMark)
                                      : nullptr;
  return mark && mark->ActiveSelf();
}

void VTQBattleArrayPanel::OnClickAutoEmbattle(int code) {
  if (code != kAutoSwitchCode) return;
  std::string key = AutoChoiceKey();
  int stored = core::VTUtility::Prefs::GetInt(key, kNothingStored);
  // Nothing stored counts as off, so the first tap switches on. Switching on rearranges the
  // formation at once through OnOneKey; switching off leaves the generals where they stand.
  int next = stored == kNothingStored || stored == 0 ? 1 : 0;
  core::VTUtility::Prefs::SetInt(key, next);
  core::VTUtility::Prefs::Save();
  SetAutoState(next == 1);
  if (next == 1) OnOneKey();
}

void VTQBattleArrayPanel::OnFunction(int keyCode) {
  if (keyCode == FightKey) return Fight();
  if (keyCode == OneKeyKey) return OnOneKey();
  if (keyCode == AllSoldiersKey) return FilterSoldiers(0);
  // The soldier type is the key's distance from AllSoldiersKey, so the key two above it filters
  // type 2. Type 0 is kept for showing everyone.
  if (keyCode >= FirstSoldierKey && keyCode <= LastSoldierKey) {
    return FilterSoldiers(keyCode - AllSoldiersKey);
  }
}

void VTQBattleArrayPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent == AutoSwitchKey) return OnClickAutoEmbattle(kAutoSwitchCode);
  OnFunction(keyEvent);
}

// Opening. -----------------------------------------------------------------------------------

void VTQBattleArrayPanel::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  resources::CacheMgr::Instance()->Register();
}

void VTQBattleArrayPanel::_OnStart() {
  // The base step hands the screen to its opener first, so the settings are in place below.
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<VTQBattleArrayPanel> self(this);
  // The grid compares icons by the same SortGeneral that SortRoster uses on prepGenerals, so the
  // order on screen matches the order in which one-key picks. Icons without their data yet compare
  // as equal.
  Ext::SetCustomSort(
      *table, RosterTable, Bind(this, [self](engine::Transform& a, engine::Transform& b) {
        Ref<VTGeneralIconItem> left = a.Object().GetComponent<VTGeneralIconItem>();
        Ref<VTGeneralIconItem> right = b.Object().GetComponent<VTGeneralIconItem>();
        if (!self || !left || !right || !left->VTThriftData() || !right->VTThriftData()) {
          return 0;
        }
        return self->SortGeneral(left->VTThriftData(), right->VTThriftData());
      }));
  // Set before StartEditing; from here on SetEmbattleType knows that the table and the sort are
  // ready and may start editing itself.
  started = true;
  StartEditing();
}

void VTQBattleArrayPanel::StartEditing() {
  mChangeEmbattleData = false;
  addGeneralSum = 0;
  onEndAddLeftGenerals = false;
  onEndAddRightGenerals = false;
  // The cells must exist before the store delivers a record, because the fill and the change pass
  // both work on them. With kind 0 there is nothing to register for yet, and SetEmbattleType
  // completes the start later.
  BuildCells();
  if (embattleType != 0) {
    registered = true;
    state::EmbattleMgr::Instance()->Register(this, Kind(), true);
  }
}

void VTQBattleArrayPanel::BuildCells() {
  Ref<core::IVTRefData> table = RefData();
  cells.clear();
  bool preset = maxPreset;
  int32_t playerLevel = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel);
  int32_t unlocked = 0;
  Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kCellLevels);
  if (!levels) return;
  for (const auto& [index, level] : levels) {
    Ref<EmbattleCellItem> cell = table->GetEngineElement<EmbattleCellItem>(CellBase + index);
    // The configuration may name more cells than the template has. Those are skipped and do not
    // count as unlocked.
    if (!cell) continue;
    cell->Index = index;
    cell->RemoveGeneral(false);
    cell->DoAction([this](EmbattleGeneralItem& slot) {
      slot.onClick = Bind(this, &VTQBattleArrayPanel::RemoveFromCell);
      slot.onChange = Bind(this, &VTQBattleArrayPanel::OnChangeEmbattle);
    });
    // A cell opens at its configured level: one set to 20 is locked for a player at level 15. A
    // preset maximum lifts the level rule for all of them.
    bool locked = !preset && playerLevel < level;
    cell->SetLockState(locked, level);
    if (!locked) ++unlocked;
    cells.push_back(cell);
  }
  if (!preset) {
    int32_t most =
        state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
    // The lower of the two limits holds: with 4 unlocked cells and a player maximum of 5, four
    // generals may be placed.
    MaxEmbattleSum = std::min(unlocked, most);
  }
}

void VTQBattleArrayPanel::_OnDestroy() {
  // Nothing to undo if the editor closed without a kind. HasInstance keeps the shutdown from
  // relying on a store that has already gone.
  if (registered && state::EmbattleMgr::HasInstance()) {
    state::EmbattleMgr::Instance()->Unregister(this, Kind());
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void VTQBattleArrayPanel::UpdateEmbattle(
    const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record, messages::EmbattleType kind) {
  // Takes the first record of its own kind and ignores the rest. A later update would otherwise
  // run the fill again on top of what the player has arranged.
  if (static_cast<int32_t>(kind) != embattleType || mInited) return;
  mInited = true;
  FillFromRecord(record);
}

// The fill. ----------------------------------------------------------------------------------

void VTQBattleArrayPanel::FillFromRecord(
    const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BuildGeneralMaps();
  Map<int32_t, int32_t> source = CopySite(SiteOf(record, embattlePageIndex));
  // Saved generals who no longer meet the conditions are dropped. With five saved and one refused,
  // four are kept, the counts differ, and the shortened page is stored and marked as changed; if
  // all pass, the store is left untouched here.
  if (conditions) {
    Map<int32_t, int32_t> kept = Map<int32_t, int32_t>::Make();
    for (const auto& [position, generalId] : source) {
      if (IsValid(generalId)) kept.Set(position, generalId);
    }
    if (kept.Count() != source.Count() && record) {
      mChangeEmbattleData = true;
      StorePage(Kind(), record, embattlePageIndex, kept);
    }
  }
  // General id → position of the generals that stand in the cells from the start.
  std::vector<std::pair<int32_t, int32_t>> placed;
  // When one-key is due nobody is placed from the saved page. All of them go to the roster, and
  // EndOfFill makes the choice once every icon is there.
  if (!OneKeyDueOnOpening()) {
    for (const auto& [position, generalId] : source) {
      // A saved position without a cell places nobody: that general waits in the roster, and
      // the cell side of the fill does not wait for him.
      if (IsValid(generalId) && table->GetEngineElement<EmbattleCellItem>(CellBase + position)) {
        placed.emplace_back(generalId, position);
      }
    }
  }
  ShowCount(static_cast<int>(placed.size()));
  addGeneralSum = 0;
  // Both load totals are fixed before their first load is requested, so a callback that came back
  // at once would still count against the full number.
  placedToLoad = static_cast<int32_t>(placed.size());

  std::vector<General> roster;
  // Everyone eligible who is not standing in a cell, followed by everyone refused. Together with
  // the cells this shows each general of the two maps exactly once.
  for (const auto& [id, general] : validGenerals) {
    bool standing = std::any_of(placed.begin(), placed.end(),
                                [id = id](const auto& entry) { return entry.first == id; });
    if (!standing) roster.push_back(general);
  }
  for (const auto& [id, general] : invalidGenerals) roster.push_back(general);
  StableSort(roster, [this](const General& a, const General& b) { return SortGeneral(a, b); });
  rosterToLoad = static_cast<int32_t>(roster.size());

  // With nothing to load no callback would come, so an empty side has to be ended by hand;
  // otherwise EndOfFill would wait for it forever. The roster side does the same below.
  if (placed.empty()) EndLeftSide();
  for (const auto& [generalId, position] : placed) {
    Ref<EmbattleCellItem> cell = table->GetEngineElement<EmbattleCellItem>(CellBase + position);
    cell->AddGeneral(validGenerals.Get(generalId),
                     Bind(this, &VTQBattleArrayPanel::OnCellIconReady));
  }
  if (roster.empty()) EndRightSide();
  for (const General& general : roster) {
    int32_t id = general->General_id();
    Ref<VTQBattleArrayPanel> self(this);
    BaseExt::InstantiatePoolUnit<VTGeneralIconItem>(
        *table, RosterTable, IconPrefab(GeneralType), ui::VTRefDataExtension::kUIComponentResType,
        Unbound<void(Ref<VTGeneralIconItem>)>([self, general, id](Ref<VTGeneralIconItem> icon) {
          // The icon can arrive after the screen is gone, so the reference is tested before
          // anything on the editor is touched.
          if (!self) return;
          if (icon) {
            icon->SetMode(VTGeneralAbstractItem::Mode::Embattle);
            icon->SetGeneral(general, false);
            WidenName(*icon, NameColumn::Roster);
            bool valid = self->validGenerals.ContainsKey(id);
            // The tag is more than decoration: EndOfFill takes only icons with tag 0 for its
            // automatic choice.
            icon->SetTagSpriteProperty(valid ? 0 : VTGeneralAbstractItem::kRejectedTag);
            // Refused generals stay in the roster greyed, so the reasons are a tap away.
            if (Ref<core::IVTRefData> parts = icon->RefData()) {
              Ext::SetSpriteGray(*parts, VTGeneralAbstractItem::ScaleRoot, !valid, true);
            }
          }
          // Called for a failed icon too, since the countdown has to reach zero for the fill to
          // end.
          self->OnRosterIconReady(icon);
        }));
  }
  // An opener that leaves CanEmbattle unset keeps the cells' own behaviour. The step covers the
  // cells alone; OnOneKey tests the value for itself.
  if (CanEmbattle.has_value()) {
    BaseExt::SetVisible(*table, SiteLockNotice, SiteLockGenerals && SiteLockGenerals.Count() > 0);
    for (const Ref<EmbattleCellItem>& cell : cells) {
      if (cell) cell->CanEditing(*CanEmbattle);
    }
  }
}

void VTQBattleArrayPanel::OnCellIconReady(Ref<VTGeneralIconItem> icon) {
  if (icon) WidenName(*icon, NameColumn::Cell);
  // Counts null icons as well, so one failed load does not hold up the fill. The test is for
  // equality, which ends the side once, at the last icon.
  if (++addGeneralSum == placedToLoad) EndLeftSide();
}

void VTQBattleArrayPanel::OnRosterIconReady(Ref<VTGeneralIconItem> icon) {
  if (icon) {
    icon->SetClickEvent(Bind(this, &VTQBattleArrayPanel::onClickRightGeneral));
    if (OnExtendDrawGeneral) OnExtendDrawGeneral(icon);
    prepGenerals.push_back(icon);
    RepositionRoster();
  }
  if (--rosterToLoad == 0) EndRightSide();
}

void VTQBattleArrayPanel::EndLeftSide() {
  // The change pass runs before the side is marked done, so the page is stored and the totals are
  // shown before EndOfFill can rearrange anything.
  OnChangeEmbattle(nullptr);
  onEndAddLeftGenerals = true;
  if (onEndAddRightGenerals) EndOfFill();
}

void VTQBattleArrayPanel::EndRightSide() {
  // Each side raises its own flag and then looks at the other's, so whichever finishes last starts
  // EndOfFill, in either order of loading.
  onEndAddRightGenerals = true;
  if (onEndAddLeftGenerals) EndOfFill();
}

void VTQBattleArrayPanel::EndOfFill() {
  if (OneKeyDueOnOpening()) OnOneKey();
  // Counted after one-key, which may already have filled the cells.
  int placedNow = PlacedCount();
  if (!IsAutoEmbatlle() || placedNow >= MaxEmbattleSum) return;
  // A separate list is needed because onClickRightGeneral erases from prepGenerals, which would
  // break a loop running over it.
  std::vector<Ref<VTGeneralIconItem>> untagged;
  for (const Ref<VTGeneralIconItem>& icon : prepGenerals) {
    if (icon && icon->TagSpriteId() == 0) untagged.push_back(icon);
  }
  StableSort(untagged, [](const Ref<VTGeneralIconItem>& a, const Ref<VTGeneralIconItem>& b) {
    return a->FightOp() == b->FightOp() ? 0 : (a->FightOp() > b->FightOp() ? -1 : 1);
  });
  // With a maximum of 5 and 3 already placed, the two strongest untagged generals are sent through
  // the same path as a tap, so the limit and cell rules still apply to them.
  int missing = MaxEmbattleSum - placedNow;
  for (int i = 0; i < missing && i < static_cast<int>(untagged.size()); ++i) {
    if (untagged[i]) onClickRightGeneral(untagged[i]);
  }
}

// Placing. -----------------------------------------------------------------------------------

int VTQBattleArrayPanel::PlacedCount() {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                        [](const auto& cell) { return cell && cell->Contains(); }));
}

Ref<EmbattleCellItem> VTQBattleArrayPanel::FreeCellFor(int8_t soldierType) {
  // Type 4 gives (4 - 1) / 3 = 1 and so looks for a cell with Index 3 to 5; type 2 gives 0 and
  // looks at 0 to 2. If that row is full, the first free unlocked cell elsewhere serves. Null
  // means there is no room at all.
  int row = PreferredRow(soldierType);
  Ref<EmbattleCellItem> anyFree;
  for (const Ref<EmbattleCellItem>& cell : cells) {
    if (!cell || cell->IsLock() || cell->Contains()) continue;
    if (cell->Index / 3 == row) return cell;
    if (!anyFree) anyFree = cell;
  }
  return anyFree;
}

void VTQBattleArrayPanel::onClickRightGeneral(Ref<VTGeneralAbstractItem> clicked) {
  Ref<VTGeneralIconItem> icon = RefCast<VTGeneralIconItem>(clicked);
  if (!icon) return;
  int32_t id = icon->GeneralId();
  // A refused general is not placed; the tap opens his list of reasons instead. A general without
  // recorded reasons gets an empty list rather than null.
  if (!IsValid(id)) {
    Conditions reasons = invalidConditions.Get(id);
    if (auto screens = core::VTServices::Find<ui::IScreenManager>()) {
      screens->LoadAsync(
          kConditionScene,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([id, reasons](Ref<ui::IVTSceneViewer> view) {
            if (auto* list = dynamic_cast<ui::EmbattleConditionView*>(view.Get())) {
              list->Init(id, reasons ? reasons : Conditions::Make());
            }
          }));
    }
    return;
  }
  if (PlacedCount() >= MaxEmbattleSum) return;
  Ref<EmbattleCellItem> cell = FreeCellFor(icon->SoldierType());
  if (!cell) return;
  // prepGenerals holds just the icons waiting in the roster, so the icon leaves it before entering
  // the cell. The local reference keeps the icon alive in between.
  std::erase(prepGenerals, icon);
  WidenName(*icon, NameColumn::Cell);
  cell->SetGeneral(*icon, true);
  RepositionRoster();
}

void VTQBattleArrayPanel::ReturnToRoster(VTGeneralIconItem& icon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Undoes what placing did: parent, tap handler, name size and place in prepGenerals. It neither
  // filters nor lays out the roster, so callers do that afterwards, which lets one-key return
  // several icons with a single layout.
  core::TransformExtension::Default(icon.GetTransform(),
                                    table->GetEngineElementTransform(RosterTable), true);
  icon.SetClickEvent(Bind(this, &VTQBattleArrayPanel::onClickRightGeneral));
  WidenName(icon, NameColumn::Roster);
  prepGenerals.push_back(Ref<VTGeneralIconItem>(&icon));
}

void VTQBattleArrayPanel::RemoveFromCell(Ref<VTGeneralIconItem> icon) {
  if (!icon) return;
  ReturnToRoster(*icon);
  // A general coming back while another soldier type is being shown returns hidden, and appears
  // when the filter allows him.
  icon->Object().SetActive(IsShownByFilter(*icon));
  RepositionRoster();
  SetScrollLimit();
  // The cell empties itself with a report after this call, which runs the change pass.
}

void VTQBattleArrayPanel::OnChangeEmbattle(Ref<EmbattleGeneralItem> changed) {
  (void)changed;
  // Set by each pass, including the one that ends the fill. Expedition and OnBack read it to
  // decide whether to send.
  mChangeEmbattleData = true;
  auto site = Map<int32_t, int32_t>::Make();
  // The total starts from the player's own fighting capacity, and each placed general's power is
  // added to it.
  int64_t power = state::PlayerMgr::Instance()->GetAttributeI64(PlayerAttribute::fighting_capacity);
  int32_t food = 0;
  for (const Ref<EmbattleCellItem>& cell : cells) {
    if (!cell || !cell->Contains()) continue;
    Ref<VTGeneralIconItem> icon = cell->Slot()->Item();
    site.Set(cell->Index, icon->GeneralId());
    if (const General& general = icon->VTThriftData()) {
      power += GeneralPower(*general);
      food += state::GeneralMgr::GetAttributeI32(general, static_cast<int32_t>(Attribute::food));
    }
  }
  auto store = state::EmbattleMgr::Instance();
  // Must come before StorePage: the comparison needs the page as it was, and after the write both
  // sides would be the same.
  bool generalsChanged = GeneralSetChanged(store->GetSite(Kind(), embattlePageIndex), site);
  Ptr<messages::NewPlayerEmbattleSequenceResponse> record = store->Get(Kind());
  StorePage(Kind(), record, embattlePageIndex, site);
  // The page is stored on every pass, but the count, power and food labels depend on who stands
  // there, not where, so they are redone only for a change of generals. mIsFirst forces them once,
  // when the filled page equals the stored one.
  if (generalsChanged || mIsFirst) {
    mIsFirst = false;
    ShowCount(site.Count());
    Ref<core::IVTRefData> table = RefData();
    embattleFightOp = power;
    float share = static_cast<float>(app::ConstDict::Instance()->GetI32DictValue(
                      kFoodShares, embattleType, kFoodDefaultShare)) /
                  kFoodShareScale;
    // The summed food is scaled by the kind's share and the fraction is dropped. A result of 0 is
    // shown as a text instead of a figure.
    embattleNeedFood = TruncateToInt32(share * static_cast<float>(food));
    if (table) {
      std::string power = app::Utils::GetValString(embattleFightOp, kPlainNumberLimit);
      Ext::SetText(*table, PowerLabel, PowerText(*table, power));
      Ext::SetText(*table, FoodLabel,
                   embattleNeedFood == 0
                       ? ui::components::Consts().Get(kNoFoodText)
                       : app::Utils::GetValString(embattleNeedFood, kPlainNumberLimit));
    }
  }
  SetScrollLimit();
}

void VTQBattleArrayPanel::ShowCount(int count) {
  embattleSum = count;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, CountLabel, ui::components::ConstFormat(kCountText, count, MaxEmbattleSum));
  BaseExt::SetVisible(*table, FightButton, true);
  // An empty formation leaves the button visible but disabled; one general is enough to enable it.
  Ext::SetButtonState(
      *table, FightButton,
      count < 1 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void VTQBattleArrayPanel::OnOneKey() {
  if (CanEmbattle.has_value() && !*CanEmbattle) return;
  // All cells are emptied into the roster first, so the choice is made from everyone again and not
  // just added to the generals already standing.
  for (const Ref<EmbattleCellItem>& cell : cells) {
    if (!cell) continue;
    cell->RevertGeneral([this](VTGeneralIconItem& icon) { ReturnToRoster(icon); });
  }
  SortRoster();
  std::vector<Ref<VTGeneralIconItem>> placed;
  int tried = 0;
  for (const Ref<VTGeneralIconItem>& icon : prepGenerals) {
    if (tried >= MaxEmbattleSum) break;
    if (!icon || !IsValid(icon->GeneralId()) || !IsShownByFilter(*icon)) continue;
    // Counts candidates, not placements: a general for whom no cell is free still uses up one of
    // the MaxEmbattleSum tries. Generals hidden by the soldier filter are passed over without
    // counting.
    ++tried;
    if (Ref<EmbattleCellItem> cell = FreeCellFor(icon->SoldierType())) {
      WidenName(*icon, NameColumn::Cell);
      cell->SetGeneral(*icon, false);
      placed.push_back(icon);
    }
  }
  // Removed after the loop, since erasing from prepGenerals while walking it would invalidate the
  // iteration.
  for (const Ref<VTGeneralIconItem>& icon : placed) std::erase(prepGenerals, icon);
  RepositionRoster();
  OnChangeEmbattle(nullptr);
}

void VTQBattleArrayPanel::SortRoster() {
  StableSort(prepGenerals,
             [this](const Ref<VTGeneralIconItem>& a, const Ref<VTGeneralIconItem>& b) {
               if (!a || !b || !a->VTThriftData() || !b->VTThriftData()) return 0;
               return SortGeneral(a->VTThriftData(), b->VTThriftData());
             });
}

void VTQBattleArrayPanel::RepositionRoster() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, RosterTable, true, true);
}

bool VTQBattleArrayPanel::IsShownByFilter(const VTGeneralIconItem& icon) const {
  if (filterSoldierType == 0) return true;
  const General& general = icon.VTThriftData();
  return general && general->Soldiers_type() == filterSoldierType;
}

void VTQBattleArrayPanel::FilterSoldiers(int soldierType) {
  // The filter is remembered because it also governs later moves: RemoveFromCell hides a returning
  // general by it, and one-key picks only among the types shown. Generals in the cells are not
  // affected.
  filterSoldierType = soldierType;
  for (const Ref<VTGeneralIconItem>& icon : prepGenerals) {
    if (icon) icon->Object().SetActive(IsShownByFilter(*icon));
  }
  RepositionRoster();
  if (Ref<core::IVTRefData> table = RefData()) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RosterScroll)) {
      scroll->ResetPosition();
    }
  }
  SetScrollLimit();
}

void VTQBattleArrayPanel::SetScrollLimit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(RosterTable);
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RosterScroll);
  int shown = static_cast<int>(
      std::count_if(prepGenerals.begin(), prepGenerals.end(),
                    [](const auto& icon) { return icon && icon->Object().ActiveSelf(); }));
  // With no icon showing, the scroll view keeps its last state.
  if (!grid || !scroll || shown == 0) return;
  // A grid with no limit per line reports 0, which would divide by zero below. Rows are rounded
  // up: 7 icons in 3 columns give (7 + 2) / 3 = 3 rows, and scrolling is on if fewer than 3 fit.
  int columns = std::max(1, grid->maxPerLine);
  int rows = (shown + columns - 1) / columns;
  bool scrolls = rows > table->GetElement<int32_t>(RosterVisibleRows);
  scroll->movement = ui::UIScrollView::Movement::Vertical;
  scroll->SetEnabled(scrolls);
}

// Fighting and leaving. ----------------------------------------------------------------------

void VTQBattleArrayPanel::Fight() {
  int placed = PlacedCount();
  if (placed >= MaxEmbattleSum) return Expedition();
  // Counts eligible generals whether or not the soldier filter hides them, as they could still
  // join.
  int waiting = static_cast<int>(
      std::count_if(prepGenerals.begin(), prepGenerals.end(),
                    [this](const auto& icon) { return icon && IsValid(icon->GeneralId()); }));
  // A preset maximum may pass the cells there are: with none free, nobody more can join.
  int freeCells = static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const auto& cell) {
    return cell && !cell->IsLock() && !cell->Contains();
  }));
  // The smallest of the three is what could really be added: with 4 waiting, 2 places below the
  // maximum and 1 free cell the question names 1. At 0 there is nothing to ask and the expedition
  // starts directly.
  int more = std::min({waiting, MaxEmbattleSum - placed, freeCells});
  if (more <= 0) return Expedition();
  std::string text = ui::components::ConstFormat(kFewerGeneralsText, more);
  resources::DialogMgr::Instance()->OpenDialog(text,
                                               Bind(this,
                                                    [this](bool confirmed) {
                                                      if (confirmed) Expedition();
                                                    }),
                                               false, kDialogComponent, kDialogPriority);
}

void VTQBattleArrayPanel::Expedition() {
  auto store = state::EmbattleMgr::Instance();
  if (conditions && conditions->Generals() && conditions->Generals().Count() > 0) {
    // Reads the stored page rather than the cells; the two agree because each change pass writes
    // the cells to the store.
    Map<int32_t, int32_t> site = store->GetSite(Kind(), embattlePageIndex);
    std::vector<std::string> names;
    bool missing = false;
    for (int32_t id : conditions->Generals()) {
      bool standing = false;
      if (site) {
        for (const auto& [position, generalId] : site) standing = standing || generalId == id;
      }
      if (standing) continue;
      // Kept apart from names, because a required general the player does not own adds no name and
      // must still stop the expedition.
      missing = true;
      if (General owned = state::GeneralMgr::Instance()->GetGeneralResponse(id)) {
        names.push_back(owned->Name().Str());
      }
    }
    if (missing) {
      std::string joined;
      for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
      resources::DialogMgr::Instance()->OpenDialog(
          ui::components::ConstFormat(kMissingGeneralsText, joined), nullptr, true,
          kDialogComponent, kDialogPriority);
      return;
    }
  }
  if (mChangeEmbattleData) {
    // Cleared so that OnBack, called at the end, does not send the same page a second time. The
    // opener's back callback therefore receives false for the change flag on this path.
    mChangeEmbattleData = false;
    store->SendRealEmbattleRequest(Kind());
  }
  if (onSend) {
    // Set before the callback and handed on by OnBack, which tells the opener that the screen
    // closed after a send and not by plain leaving.
    isSend = true;
    onSend();
  }
  OnBack();
}

void VTQBattleArrayPanel::OnBack() {
  // Leaving saves the changes of an ordinary formation. For a defence formation leaving sends
  // nothing; its page goes out only through Expedition.
  if (mChangeEmbattleData && !IsDefence()) {
    state::EmbattleMgr::Instance()->SendRealEmbattleRequest(Kind());
  }
  if (OnBackCallBack) {
    // The opener is told before the base class handles the closing, while the editor's state can
    // still be read.
    OnBackCallBack(isSend, mChangeEmbattleData);
    isSend = false;
  }
  VTSceneViewerNoneResponse::OnBack();
}

void VTQBattleArrayPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQBattleArrayPanel>(
      [](engine::ComponentDescriber<VTQBattleArrayPanel>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::army
