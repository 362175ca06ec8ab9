// The arena's formation dialog: one troop per knockout stage between the first and the last
// tab; the troops of stages already passed are locked.

#include "features/cross_server/arena/battle_king_formations.h"
#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::cross_server {
namespace {

using army::MultiEmbattleItem;
using army::MultiEmbattleView;
using ui::VTRefDataExtension;

constexpr int kTroopName = 1;
constexpr int kTroopPassed = 5;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// A null map still writes both labels, as zero placed and zero power. The count covers every
// non-zero slot, while power adds up just the generals that GeneralMgr can return: with slots
// 1:501, 2:0 and 3:777, and no response for 777, the label counts 2 and the power is that of 501
// alone.
void ShowFormationSummary(MultiEmbattleView& dialog, const Map<int32_t, int32_t>& slots) {
  Ref<core::IVTRefData> table = dialog.RefData();
  if (!table) return;
  int count = 0;
  int64_t power = 0;
  if (slots) {
    for (const auto& [slot, generalId] : slots) {
      if (generalId == 0) continue;
      ++count;
      if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) {
        power += general->General_fighting_capacity_long();
      }
    }
  }
  const int32_t most =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  VTRefDataExtension::SetText(*table, MultiEmbattleView::SizeLabel,
                              Format(Text(BattleKingView::kGeneralCountText), count, most));
  VTRefDataExtension::SetText(*table, MultiEmbattleView::PowerLabel, std::to_string(power));
}

// The lock is written in both directions, so choosing an open troop after a locked one unlocks the
// dialog again. The comparison is strict: with the current stage at 3, a troop of stage 2 locks
// and one of stage 3 stays editable.
void LockPassedStage(MultiEmbattleView& dialog, int32_t troopStage, int32_t currentStage) {
  const bool locked = troopStage < currentStage;
  dialog.SetIsLock(locked);
  if (locked) {
    resources::DialogMgr::Instance()->AddHint(Text(BattleKingView::kPastFormationText), 1, 0, true,
                                              2, 0);
  }
}

// The cast lets callers pass the viewer they were handed; a null viewer or one of another type is
// ignored.
void BattleKingView::ShowFormationSummary(const Ref<ui::IVTSceneViewer>& viewer,
                                          const Map<int32_t, int32_t>& slots) {
  if (Ref<MultiEmbattleView> dialog = RefCast<MultiEmbattleView>(viewer)) {
    cross_server::ShowFormationSummary(*dialog, slots);
  }
}

void BattleKingView::OpenFormations() {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The dialog arrives later, so all its wiring happens inside this callback, with the handlers
  // assigned before Init hands over the formations.
  screens->LoadAsync(
      MultiEmbattleView::kKingsFightScene, Bind(this, [this](Ref<ui::IVTSceneViewer> viewer) {
        Ref<MultiEmbattleView> dialog = RefCast<MultiEmbattleView>(viewer);
        if (!dialog) return;
        // The first stage ranks the entered and the last shows the champion: neither fights.
        auto names = std::make_shared<std::vector<Ref<BattleKingButtonItem>>>();
        // Written as i + 1 < size because size is unsigned: size - 1 would wrap on an empty list.
        // Six buttons give indices 1 to 4.
        for (size_t i = 1; i + 1 < buttons.size(); ++i) {
          if (buttons[i] && buttons[i]->Response) names->push_back(buttons[i]);
        }
        // The position lives on the heap because it has to outlast this callback and advance from
        // one troop to the next.
        auto next = std::make_shared<size_t>(0);
        dialog->onInitEmbattle = Bind(this, [this, names, next](Ref<MultiEmbattleItem> troop) {
          Ref<core::IVTRefData> parts = troop ? troop->RefData() : nullptr;
          // Troops are paired with stages purely by the order in which this handler is called. A
          // troop without a table uses up no name, and troops beyond the last name keep what they
          // show.
          if (!parts || *next >= names->size()) return;
          const Ref<BattleKingButtonItem>& tab = (*names)[(*next)++];
          if (!tab || !tab->Response) return;
          VTRefDataExtension::SetText(*parts, kTroopName, tab->Response->GroupName().Str());
          core::VTRefDataBaseExtension::SetVisible(*parts, kTroopPassed,
                                                   tab->Stage() < schedulePropress);
        });
        Ref<ui::IVTSceneViewer> shown = viewer;
        dialog->onUpdateDictEmbattle =
            Bind(this, [this, shown](Ref<MultiEmbattleItem>, Map<int32_t, int32_t> slots) {
              ShowFormationSummary(shown, slots);
            });
        // The chosen troop is traced back to its stage by the name written on it in
        // onInitEmbattle, so that label must stay equal to the tab's group name. The first tab
        // with that name decides the lock.
        dialog->onSelectedEmbattle = Bind(this, [this, shown](Ref<MultiEmbattleItem> troop) {
          Ref<MultiEmbattleView> d = RefCast<MultiEmbattleView>(shown);
          if (!d || !troop) return;
          Ref<core::IVTRefData> parts = troop->RefData();
          const std::string* label =
              parts ? VTRefDataExtension::GetText(*parts, kTroopName) : nullptr;
          for (const Ref<BattleKingButtonItem>& tab : buttons) {
            if (!label || !tab || !tab->Response || tab->Response->GroupName().Str() != *label) {
              continue;
            }
            LockPassedStage(*d, tab->Stage(), schedulePropress);
            break;
          }
          // A troop with no saved formation yields a null map, which the summary shows as zeros.
          ShowFormationSummary(shown, generalFormation.Get(troop->id, nullptr));
        });
        dialog->onValidSaveEmbattle = Bind(this, [](Ref<MultiEmbattleItem>) { return true; });
        dialog->onSaveEmbattles = Bind(this, [this](Map<int32_t, Map<int32_t, int32_t>> map) {
          if (map) SendKingsFight(KingsFightOp::SaveFormations, SelectedStage(), 0, 0, map);
        });
        dialog->onSelectGeneral = Bind(this, [shown](Ref<ui::VTGeneralIconItem> icon, bool taken) {
          if (icon) icon->Object().SetActive(!taken);
          Ref<MultiEmbattleView> d = RefCast<MultiEmbattleView>(shown);
          // A general already placed has just been hidden, so the pool grid is laid out again.
          if (Ref<core::IVTRefData> t = d ? d->RefData() : nullptr) {
            VTRefDataExtension::RepositionAll(*t, MultiEmbattleView::PoolGrid, false);
          }
        });
        if (Ref<core::IVTRefData> t = dialog->RefData()) {
          VTRefDataExtension::SetText(*t, MultiEmbattleView::HintLabel, Text(kFormationHintText));
        }
        dialog->Init(generalFormation, SelectedStage(), nullptr);
      }));
}

}  // namespace vt::cross_server
