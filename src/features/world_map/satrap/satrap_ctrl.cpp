/*
 * Keeps the player's troops in a map by troop number and lends them to the formation dialog as a
 * working copy. Server replies refill the map and announce the change; OnDialogLoaded then copies
 * it into dialogState, and the dialog's handlers read and edit that copy. Saving sends the edited
 * formations and closes the dialog without touching the map, which waits for the server to report
 * the result. Troops in state kOccupying run through it as a special case: they are locked against
 * editing, left out of one-key filling and dismissal, and keep their numbers when saved.
 */
#include "features/world_map/satrap/satrap_ctrl.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::WorldMapTroops;

constexpr int32_t kFormationDialogScene = army::MultiEmbattleSatrapView::kSceneId;
// Maps a player level to the number of troops allowed from that level on.
constexpr int32_t kTroopLevels = 22784;
constexpr int32_t kTroopLabels = 22707;
constexpr int32_t kNextTroopText = 22708;
constexpr int32_t kNoMoreTroopsText = 22709;
constexpr int32_t kMessagePriority = 60;
// The number given to the blank troop that the dialog shows when the player has none.
constexpr int32_t kFirstTroop = 1;

// Parts of a troop entry and of the dialog that the satrap troops fill.
enum EntryElement { EntryLabel = 1, OccupyMark = 5, OccupyMarkToo = 6 };
enum DialogElement { GeneralPool = 2, SummaryLabel = 4, PowerLabel = 5 };

int32_t PositionsPerTroop() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
}

std::string TroopLabel(int32_t troopId) {
  return app::ConstDict::Instance()->GetStringDictValue(kTroopLabels, troopId).Str();
}

}  // namespace

// Letting go of the dialog along with its state makes handlers that test `dialog` stop short of a
// screen from the earlier session.
void SatrapCtrl::OnSingletonReset() {
  selfTroops = Map<int32_t, Ptr<WorldMapTroops>>::Make();
  dialogState = DialogState{};
  dialog = nullptr;
}

// Takes the entry with the highest level that the player has reached. With entries 10 to 2 and 20
// to 3, level 15 gives 2, level 20 gives 3 and level 5 gives the starting value 1, as does a
// dictionary that is absent.
int32_t SatrapCtrl::MaxTroops() const {
  // Read at each call, so that a rise of the player's level counts at once.
  const int32_t level = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel);
  // Copied into an ordered map because the loop below stops at the first level above the player's,
  // which is right only when the levels ascend.
  std::map<int32_t, int32_t> byLevel;
  if (Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kTroopLevels)) {
    for (const auto& [needed, troops] : levels) byLevel[needed] = troops;
  }
  int32_t answer = 1;
  for (const auto& [needed, troops] : byLevel) {
    if (needed > level) break;
    answer = troops;
  }
  return answer;
}

// The first troop is allowed whatever the dictionary says. After that there must be room for one
// more: with a limit of 3, two troops pass (3 >= 3) and three do not (3 < 4).
bool SatrapCtrl::IsCanAddEmbattle() const {
  const int32_t n = selfTroops.Count();
  return n == 0 || MaxTroops() >= n + 1;
}

// A refusal has a side effect, the message box, so a caller that merely wants to know should use
// IsCanAddEmbattle.
bool SatrapCtrl::IsCanAddEmbattleOrShowReason() const {
  if (IsCanAddEmbattle()) return true;
  ShowRefusal();
  return false;
}

// Adds no troop itself; it shows the refusal once the count has reached the limit and otherwise
// does nothing.
void SatrapCtrl::AddEmbattle() const {
  if (selfTroops.Count() >= MaxTroops()) ShowRefusal();
}

// Looks up the level that grants exactly one troop more than the player has. With two troops and
// an entry 20 to 3, the message names level 20; when no entry gives that number, the text for no
// further troops is used.
void SatrapCtrl::ShowRefusal() const {
  const int32_t wanted = selfTroops.Count() + 1;
  // The first level listed with each troop count.
  std::optional<int32_t> grantingLevel;
  if (Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kTroopLevels)) {
    for (const auto& [level, troops] : levels) {
      if (troops == wanted) {
        grantingLevel = level;
        break;
      }
    }
  }
  const std::string message = grantingLevel
                                  ? ui::components::ConstFormat(kNextTroopText, *grantingLevel)
                                  : ui::components::Consts().Get(kNoMoreTroopsText);
  // A text that is missing from the constants opens no empty box.
  if (message.empty()) return;
  resources::DialogMgr::Instance()->OpenMessage(
      message, false, resources::DialogMgr::kMessageDialog, kMessagePriority);
}

// A reply whose list field is not set leaves the troops alone and raises no event. One whose field
// is set replaces them entirely, so a troop the server no longer lists disappears, and a null list
// leaves none. The event goes out last, when listeners can already read the new troops.
void SatrapCtrl::ParseResponse(const Ptr<messages::VTQ_WorldMapResponse>& response) {
  if (!response || !response->__isset.worldMapTroopsList) return;
  selfTroops.Clear();
  if (List<Ptr<WorldMapTroops>> troops = response->WorldMapTroopsList()) {
    for (const Ptr<WorldMapTroops>& troop : troops) UpdateMyTroop(troop);
  }
  app::GameEventManager::Instance()->Dispatch(kTroopsChangedEvent, app::MakeInput(response));
}

// A troop with a known number replaces the old record. No event is raised here, so a caller that
// changes a single troop has to tell listeners itself.
void SatrapCtrl::UpdateMyTroop(const Ptr<WorldMapTroops>& troop) {
  if (troop) selfTroops.Set(troop->TroopsId(), troop);
}

// The dialog. --------------------------------------------------------------------------------

void SatrapCtrl::OnEmbattle(int32_t selectTroopsId, bool isAddPlus) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(kFormationDialogScene,
                     Bind(this, [this, selectTroopsId, isAddPlus](Ref<ui::IVTSceneViewer> view) {
                       OnDialogLoaded(RefCast<army::MultiEmbattleSatrapView>(view), selectTroopsId,
                                      isAddPlus);
                     }));
}

void SatrapCtrl::OnDialogLoaded(Ref<army::MultiEmbattleSatrapView> loaded, int32_t selectTroopsId,
                                bool isAddPlus) {
  if (!loaded) return;
  dialog = loaded;
  // Built aside and moved in whole, so that nothing of an earlier opening, such as its occupying
  // troops, survives into this one.
  DialogState state;
  state.selectTroopsId = selectTroopsId;
  state.isAddPlus = isAddPlus;
  state.btnValue = Map<int32_t, std::string>::Make();
  state.stateValue = Map<int32_t, int32_t>::Make();
  state.generalFormation = Troops::Make();
  const int32_t positions = PositionsPerTroop();
  for (const auto& [troopId, troop] : selfTroops) {
    state.btnValue.Set(troopId, TroopLabel(troopId));
    state.stateValue.Set(troopId, troop->State());
    // The server's seats are laid over a set of empty ones, so a position the server left out is
    // still offered in the dialog.
    Slots slots = EmptySlots(positions);
    if (Slots site = troop->General_site()) {
      for (const auto& [position, general] : site) slots.Set(position, general);
    }
    state.generalFormation.Set(troopId, slots);
    // These numbers later lock the troops against filling and dismissal and keep them from being
    // renumbered on saving.
    if (troop->State() == kOccupying) state.occupyTroopsIdList.Add(troopId);
  }
  // With no troops yet, one blank troop in state 0 gives the dialog something to select and fill.
  if (selfTroops.Empty()) {
    state.btnValue.Set(kFirstTroop, TroopLabel(kFirstTroop));
    state.stateValue.Set(kFirstTroop, 0);
    state.generalFormation.Set(kFirstTroop, EmptySlots(positions));
  }
  dialogState = std::move(state);

  // The handlers are set, and dialogState is in place, before Init, so that a call made while the
  // dialog builds its entries finds both ready.
  army::MultiEmbattleSatrapView& d = *loaded;
  d.onAddTroop = Bind(this, &SatrapCtrl::OnAddTroop);
  d.onInitEmbattle = Bind(this, &SatrapCtrl::OnInitEmbattle);
  d.onSelectedEmbattle = Bind(this, &SatrapCtrl::OnSelectedEmbattle);
  d.onUpdateDictEmbattle = Bind(this, &SatrapCtrl::OnUpdateDictEmbattle);
  d.onSelectGeneral = Bind(this, &SatrapCtrl::OnSelectGeneral);
  d.onValidSaveEmbattle = Bind(this, &SatrapCtrl::OnValidSaveEmbattle);
  d.onSaveEmbattles = Bind(this, &SatrapCtrl::OnSaveEmbattles);
  d.onOneKey = Bind(this, &SatrapCtrl::OnOneKey);
  d.onOneDismiss = Bind(this, &SatrapCtrl::OnOneDismiss);
  d.SetIsLock(false);
  d.Init(dialogState.generalFormation, selectTroopsId);
  // A player without troops already has the blank first one, and pressing the add key as well
  // would give him two.
  if (isAddPlus && !selfTroops.Empty()) d._OnFunction(army::MultiEmbattleView::AddTroopKey);
}

// Records the label and a free state for the new troop, which OnInitEmbattle reads when it draws
// the entry.
void SatrapCtrl::OnAddTroop(int troopId, Slots) {
  dialogState.btnValue.Set(troopId, TroopLabel(troopId));
  dialogState.stateValue.Set(troopId, 0);
}

// An entry with no recorded state counts as free, and one with no label gets an empty text, so the
// marks of an occupying troop are turned off as well as on.
void SatrapCtrl::OnInitEmbattle(Ref<army::MultiEmbattleItem> entry) {
  Ref<core::IVTRefData> table = entry ? entry->RefData() : nullptr;
  if (!table) return;
  const bool occupying = dialogState.stateValue.Get(entry->id, 0) == kOccupying;
  Ext::SetText(*table, EntryLabel, dialogState.btnValue.Get(entry->id, ""));
  BaseExt::SetVisible(*table, OccupyMark, occupying);
  BaseExt::SetVisible(*table, OccupyMarkToo, occupying);
}

void SatrapCtrl::OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry) {
  if (!entry) return;
  // A troop that occupies a city is shown but cannot be edited.
  if (dialog) dialog->SetIsLock(dialogState.stateValue.Get(entry->id, 0) == kOccupying);
  ShowSummary(entry->embattle);
}

// Null slots leave the summary as it was.
void SatrapCtrl::OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem>, Slots slots) {
  if (slots) ShowSummary(slots);
}

void SatrapCtrl::ShowSummary(const Slots& slots) {
  Ref<core::IVTRefData> table = dialog ? dialog->RefData() : nullptr;
  if (!table) return;
  const FormationSummary summary = Summarise(slots);
  Ext::SetText(*table, SummaryLabel, SummaryText(summary, PositionsPerTroop()));
  Ext::SetText(*table, PowerLabel, std::to_string(summary.power));
}

// The general's icon leaves the pool when he is placed and returns when he is taken out; the pool
// is laid out again each time because the number of visible icons has changed.
void SatrapCtrl::OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed) {
  if (!icon) return;
  icon->Object().SetActive(!placed);
  if (Ref<core::IVTRefData> table = dialog ? dialog->RefData() : nullptr) {
    Ext::Reposition(*table, GeneralPool, true, true);
  }
}

// Accepts whatever the player has arranged; no formation is refused here.
bool SatrapCtrl::OnValidSaveEmbattle(Ref<army::MultiEmbattleItem>) {
  return true;
}

void SatrapCtrl::OnSaveEmbattles(Troops troops) {
  // A troop that holds a city keeps its number: the city knows it by that number.
  std::set<int32_t> occupying(dialogState.occupyTroopsIdList.begin(),
                              dialogState.occupyTroopsIdList.end());
  net::RequestFactory::SendVTQ_WorldMapDungeonEmbattleRequest(kSaveFormations,
                                                              CompactTroops(troops, occupying));
  // Closes without waiting for the answer. selfTroops still holds the old formations until a reply
  // updates it.
  if (dialog) dialog->OnBack();
}

// Fills the free troops from the generals given, working on dialogState so that the result can
// still be changed or dropped before saving. Without a dialog the seat limit keeps its default and
// nothing is redrawn.
void SatrapCtrl::OnOneKey(Map<int32_t, GeneralRecord> generals) {
  FormationFill fill;
  fill.generals = std::move(generals);
  if (dialog) fill.seatLimit = dialog->GetMaxEmbattleSum();
  dialogState.occupyTroopsGeneralsList.clear();
  for (int32_t troopId : dialogState.occupyTroopsIdList) {
    fill.lockedTroops.insert(troopId);
    if (Slots slots = dialogState.generalFormation.Get(troopId)) {
      for (const auto& [position, general] : slots) {
        // 0 marks an empty seat, not a general.
        if (general != 0) dialogState.occupyTroopsGeneralsList.insert(general);
      }
    }
  }
  // Locking the occupying troops protects their seats, but their generals must be excluded too, or
  // one of them could be seated in a second troop.
  fill.excludedGenerals = dialogState.occupyTroopsGeneralsList;
  FillFormations(dialogState.generalFormation, fill);
  if (!dialog) return;
  // Init is run again because the entries on show were built from the formations before the
  // filling.
  dialog->Init(dialogState.generalFormation, dialogState.selectTroopsId);
  ShowSelectedTroop(*dialog);
}

// Empties the troops that hold no city. As with one-key filling, the server hears of it when the
// player saves.
void SatrapCtrl::OnOneDismiss() {
  std::set<int32_t> locked(dialogState.occupyTroopsIdList.begin(),
                           dialogState.occupyTroopsIdList.end());
  ClearFormations(dialogState.generalFormation, locked);
  if (!dialog) return;
  dialog->Init(dialogState.generalFormation, 0);
  ShowSelectedTroop(*dialog);
}

}  // namespace vt::world_map
