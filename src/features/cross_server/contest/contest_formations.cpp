// The contest's formation dialogs: the preliminaries' three formations with their one-key fill
// and clear, and the finals' formation per stage, whose stages already fought are locked.

#include "features/cross_server/contest/contest_formations.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/cross_server/arena/battle_king_formations.h"
#include "features/cross_server/contest/legend_contest_finals_view.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::cross_server {
namespace {

using army::MultiEmbattleItem;
using army::MultiEmbattleView;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

// The first two number the parts of a troop's row. The others are keys of the constant dictionary;
// the preliminary text is a pattern that takes the troop's number.
constexpr int kTroopLabel = 1;
constexpr int kTroopMark = 5;
constexpr int kPreliminaryTroopText = 7068;
constexpr int kFinalsNoteText = 6139;
constexpr int kFinalsStageNames = 10003;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A taken general hides from the list, and the list closes up at once.
void OnGeneralPicked(const Ref<MultiEmbattleView>& dialog, Ref<ui::VTGeneralIconItem> icon,
                     bool taken) {
  // The icon is hidden before the grid is laid out again, so that the layout runs on the new
  // visibility. A null icon skips only the hiding.
  if (icon) icon->Object().SetActive(!taken);
  if (Ref<core::IVTRefData> table = dialog ? dialog->RefData() : nullptr) {
    VTRefDataExtension::RepositionAll(*table, MultiEmbattleView::PoolGrid, false);
  }
}

// The screen loads asynchronously, so the caller's setup goes into onOpen. It runs only if the
// loaded viewer really is a MultiEmbattleView; a failed cast ends quietly.
void OpenDialog(int scene, Callback<void(Ref<MultiEmbattleView>)> onOpen) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      scene, Unbound<void(Ref<ui::IVTSceneViewer>)>([onOpen](Ref<ui::IVTSceneViewer> viewer) {
        Ref<MultiEmbattleView> dialog = RefCast<MultiEmbattleView>(viewer);
        if (dialog && onOpen) onOpen(dialog);
      }));
}

}  // namespace

// A general id of 0 marks an empty slot. The slot keys themselves stay, because FillFormations
// walks them to know which slots to fill.
void ClearFormations(FormationMap& formations) {
  if (!formations) return;
  for (const auto& [index, kept] : formations) {
    // The copy is a handle on the same slots, so setting through it changes the caller's
    // formation.
    Map<int32_t, int32_t> slots = kept;
    if (!slots) continue;
    // The keys are collected first, so that the map is not written to while it is being iterated.
    std::vector<int32_t> keys;
    for (const auto& [slot, generalId] : slots) keys.push_back(slot);
    for (int32_t slot : keys) slots.Set(slot, 0);
  }
}

// Starts from cleared formations and hands each general out once, because a general leaves its
// group when it is placed. Formations are served in map order, so the earlier ones get the
// stronger generals. With type 1 generals of strength 900 and 700, slot 0 of the first formation
// gets the 900, slot 0 of the second the 700, and slot 0 of the third stays empty.
void FillFormations(FormationMap& formations,
                    const Map<int32_t, Ptr<VTQ_GeneralResponse>>& generals) {
  ClearFormations(formations);
  if (!formations) return;
  // Soldier type to its generals, strongest first; the pool is every group in type order.
  std::map<int32_t, std::deque<Ptr<VTQ_GeneralResponse>>> groups;
  if (generals) {
    for (const auto& [id, general] : generals) {
      if (general) groups[general->Soldiers_type()].push_back(general);
    }
  }
  for (auto& [type, group] : groups) {
    // Descending order puts the strongest at the front, which is where both ways of taking a
    // general pop from.
    std::sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
      return a->General_fighting_capacity_long() > b->General_fighting_capacity_long();
    });
  }
  // Takes from the lowest soldier type that still has generals, and returns null once every group
  // is used up. Emptied groups stay in the map, which the lookup by slot below relies on.
  auto takeFromPool = [&groups]() -> Ptr<VTQ_GeneralResponse> {
    for (auto& [type, group] : groups) {
      if (group.empty()) continue;
      Ptr<VTQ_GeneralResponse> general = group.front();
      group.pop_front();
      return general;
    }
    return nullptr;
  };
  for (const auto& [index, kept] : formations) {
    Map<int32_t, int32_t> slots = kept;
    if (!slots) continue;
    std::vector<int32_t> order;
    for (const auto& [slot, generalId] : slots) order.push_back(slot);
    for (int32_t slot : order) {
      Ptr<VTQ_GeneralResponse> general;
      // A group is found even when it is already empty, and that tells a used-up type from one the
      // player has no general of. Only the latter draws from the pool: if there is no type 3 at
      // all, slot 2 takes the strongest of the lowest type left.
      auto preferred = groups.find(slot + 1);
      if (preferred != groups.end()) {
        // The slot's own type, while it lasts; a used-up type leaves its slot empty.
        if (!preferred->second.empty()) {
          general = preferred->second.front();
          preferred->second.pop_front();
        }
      } else {
        general = takeFromPool();
      }
      // Slots left without a general are written as 0, the same value the clear uses.
      slots.Set(slot, general ? general->General_id() : 0);
    }
  }
}

// Attaches the handlers and then calls Init, so whatever Init raises finds them in place. Saving
// sends the map to the server and changes nothing on the screen here.
void OpenPreliminaryFormations(LegendContestPreliminariesView& screen, int troop) {
  Ref<LegendContestPreliminariesView> owner(&screen);
  OpenDialog(MultiEmbattleView::kCrossServerScene,
             Bind(owner.Get(), [owner, troop](Ref<MultiEmbattleView> dialog) {
               // The dialog edits the screen's own map; the cards follow the server's answer.
               FormationMap formations = owner->generalFormation;
               // The chosen troop and the row counter are shared by several handlers that run
               // after this function has returned, hence the shared pointers.
               auto sCode = std::make_shared<int>(troop);
               auto counter = std::make_shared<int>(1);
               dialog->onInitEmbattle = Bind(dialog.Get(), [counter](Ref<MultiEmbattleItem> row) {
                 Ref<core::IVTRefData> parts = row ? row->RefData() : nullptr;
                 if (!parts) return;
                 // Rows take their id and their label from the same counter, so the first row is
                 // troop 1 and the second troop 2.
                 row->id = *counter;
                 VTRefDataExtension::SetText(*parts, kTroopLabel,
                                             Format(Text(kPreliminaryTroopText), *counter));
                 ++*counter;
                 // The mark, which the finals use for stages already fought, stays hidden in the
                 // preliminaries.
                 core::VTRefDataBaseExtension::SetVisible(*parts, kTroopMark, false);
               });
               dialog->onUpdateDictEmbattle = Bind(
                   dialog.Get(), [dialog](Ref<MultiEmbattleItem>, Map<int32_t, int32_t> slots) {
                     if (slots) ShowFormationSummary(*dialog, slots);
                   });
               dialog->onValidSaveEmbattle =
                   Bind(dialog.Get(), [](Ref<MultiEmbattleItem>) { return true; });
               dialog->onSaveEmbattles = Bind(dialog.Get(), [](FormationMap map) {
                 ContestRequest{.operation = ContestOperation::SavePreliminaryFormations,
                                .formations = map}
                     .Send();
               });
               dialog->onSelectGeneral =
                   Bind(dialog.Get(), [dialog](Ref<ui::VTGeneralIconItem> icon, bool taken) {
                     OnGeneralPicked(dialog, icon, taken);
                   });
               // Remembers the chosen row, so that a later clear or fill reopens the dialog on the
               // same troop. A row without a formation gets an empty map for its summary.
               dialog->onSelectedEmbattle =
                   Bind(dialog.Get(), [dialog, sCode](Ref<MultiEmbattleItem> row) {
                     if (!row) return;
                     *sCode = row->id;
                     ShowFormationSummary(*dialog,
                                          row->embattle ? row->embattle : Map<int32_t, int32_t>());
                   });
               // Clears in place and runs Init again on the same map. The counter goes back to 1
               // first; otherwise rows set up again would continue with 4, 5 and 6.
               dialog->onOneDismiss = Bind(dialog.Get(), [dialog, formations, sCode, counter] {
                 *counter = 1;
                 FormationMap map = formations;
                 ClearFormations(map);
                 dialog->Init(map, *sCode, nullptr);
               });
               dialog->onOneKey =
                   Bind(dialog.Get(), [dialog, formations, sCode,
                                       counter](Map<int32_t, Ptr<VTQ_GeneralResponse>> generals) {
                     // The captured handle is const inside the lambda, and this copy gives the
                     // fill something it can take by reference while still pointing at the same
                     // formations.
                     FormationMap map = formations;
                     FillFormations(map, generals);
                     *counter = 1;
                     dialog->Init(map, *sCode, nullptr);
                   });
               dialog->Init(formations, *sCode, nullptr);
             }));
}

void LegendContestFinalsView::OpenFormations() {
  Ref<LegendContestFinalsView> owner(this);
  OpenDialog(
      MultiEmbattleView::kKingsFightScene, Bind(this, [owner](Ref<MultiEmbattleView> dialog) {
        // The stage btnValue label the troops in the formations' order; each troop keeps the
        // stage it was labelled with, which decides its lock.
        auto btnsKey = std::make_shared<std::vector<int32_t>>();
        auto btnValue = std::make_shared<std::vector<std::string>>();
        if (auto dict = app::ConstDict::Instance()->GetStringDict(kFinalsStageNames)) {
          for (const auto& [key, name] : dict) {
            btnsKey->push_back(key);
            btnValue->push_back(name.Str());
          }
        }
        auto counter = std::make_shared<size_t>(0);
        auto stageOf = std::make_shared<std::map<int32_t, int32_t>>();
        // The stage is read once, when the dialog opens. Marks, locks, the save request and the
        // initial choice all use this value, so they agree even if the screen's own stage changes
        // meanwhile.
        const int32_t current = owner->_scheduleProgress;
        dialog->onInitEmbattle = Bind(dialog.Get(), [btnsKey, btnValue, counter, stageOf,
                                                     current](Ref<MultiEmbattleItem> row) {
          Ref<core::IVTRefData> parts = row ? row->RefData() : nullptr;
          // Rows beyond the named stages get no label and no entry in stageOf.
          if (!parts || *counter >= btnsKey->size() || *counter >= btnValue->size()) return;
          VTRefDataExtension::SetText(*parts, kTroopLabel, (*btnValue)[*counter]);
          // Stages below the current one carry the mark. With stage keys 3, 4 and 5 and a current
          // stage of 5, the first two rows show it and the third does not.
          core::VTRefDataBaseExtension::SetVisible(*parts, kTroopMark,
                                                   (*btnsKey)[*counter] < current);
          (*stageOf)[row->id] = (*btnsKey)[*counter];
          ++*counter;
        });
        dialog->onUpdateDictEmbattle =
            Bind(dialog.Get(), [dialog](Ref<MultiEmbattleItem>, Map<int32_t, int32_t> slots) {
              if (slots) ShowFormationSummary(*dialog, slots);
            });
        dialog->onValidSaveEmbattle =
            Bind(dialog.Get(), [](Ref<MultiEmbattleItem>) { return true; });
        dialog->onSaveEmbattles = Bind(dialog.Get(), [current](FormationMap map) {
          if (!map) return;
          // The request carries the stage the dialog was opened for; UpdateData takes the
          // formations over from the answer.
          ContestRequest{.operation = ContestOperation::SaveFinalsFormations,
                         .formations = map,
                         .groupId = current}
              .Send();
        });
        dialog->onSelectGeneral =
            Bind(dialog.Get(), [dialog](Ref<ui::VTGeneralIconItem> icon, bool taken) {
              OnGeneralPicked(dialog, icon, taken);
            });
        dialog->onSelectedEmbattle = Bind(dialog.Get(), [dialog, stageOf,
                                                         current](Ref<MultiEmbattleItem> row) {
          if (!row) return;
          // The lookup goes by row id, because the counter has moved on by the time a row is
          // chosen.
          auto stage = stageOf->find(row->id);
          // A troop without a stage name of its own keeps the lock as it was.
          if (stage != stageOf->end()) LockPassedStage(*dialog, stage->second, current);
          ShowFormationSummary(*dialog, row->embattle ? row->embattle : Map<int32_t, int32_t>());
        });
        if (Ref<core::IVTRefData> table = dialog->RefData()) {
          VTRefDataExtension::SetText(*table, MultiEmbattleView::HintLabel, Text(kFinalsNoteText));
        }
        // Opens on the formation of the current stage, using the stage number as the index of the
        // chosen troop.
        dialog->Init(owner->_generalFormation, current, nullptr);
      }));
}

}  // namespace vt::cross_server
