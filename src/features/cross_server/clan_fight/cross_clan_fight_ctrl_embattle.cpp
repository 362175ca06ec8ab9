/*
 * Lets the player change the formations of the own troops and sends the result to the server.
 * There are two separate paths. OpenEmbattle sets up the general formation editor with callbacks
 * that show cool-downs, refuse generals and send one troop's formation. SaveEmbattle works on the
 * table of edited formations instead, picks out those that differ from the server's, checks them
 * and sends them together in one request. Neither path changes the stored troops.
 */
#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "protocol/config/conditions.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/embattle_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

// The formation editor as the fight opens it for one own troop.

namespace vt::cross_server {
namespace {

// The local formation the editor works on, and the position map the fight reads of it.
constexpr int32_t kCrossEmbattleType = 9999999;
constexpr int kCrossEmbattlePage = 0;
// Used when the configuration holds no revive time: 1800 seconds, or half an hour.
constexpr int32_t kDefaultReviveSeconds = 1800;
constexpr int32_t kOnCoolDownText = 27002;
constexpr int32_t kInOtherTroopText = 27003;
constexpr float kFocusDelay = 0.15f;
constexpr int32_t kTooFewGeneralsText = 22710;
// A formation with fewer slots than this, or with an empty slot, counts as short of generals in
// IsLessGeneralEmbattle.
constexpr int kFullFormation = 4;
constexpr int32_t kDialogPriority = 60;

// The validity callback refuses a general by returning an item with the reason as its text; a null
// return lets the general in.
Ptr<data::EmbattleConditionItem> Refusal(int32_t textId) {
  auto condition = MakePtr<data::EmbattleConditionItem>();
  condition->SetDesc(app::ConstDict::Instance()->Get(textId));
  return condition;
}

}  // namespace

// The callbacks can run long after this call, so they fetch the controller through Instance() and
// keep only the troop id, by value.
void CrossClanFightCtrl::OpenEmbattle(int32_t troopId) {
  army::FormationEditorSettings settings;
  settings.embattleType = kCrossEmbattleType;
  settings.onExtendDrawGeneral =
      Unbound<void(Ref<ui::VTGeneralIconItem>)>([](Ref<ui::VTGeneralIconItem> icon) {
        if (!icon) return;
        icon->SetCDMaxTime(
            app::ConstDict::Instance()->GetI32(kFullReviveSeconds, kDefaultReviveSeconds));
        icon->SetCDTimeProperty(Instance()->GetGeneralRevertCDTime(icon->GeneralId()));
      });
  settings.onExtendValidGeneral =
      Unbound<Ptr<data::EmbattleConditionItem>(const Ptr<messages::VTQ_GeneralResponse>&)>(
          [troopId](const Ptr<messages::VTQ_GeneralResponse>& general)
              -> Ptr<data::EmbattleConditionItem> {
            if (!general) return nullptr;
            auto self = Instance();
            const int32_t id = general->General_id();
            // A general with no entry gives 0 and passes. The tick removes an entry instead of
            // storing 0, so 1 is the last second in which the general is refused.
            if (self->GetGeneralRevertCDTime(id) >= 1) return Refusal(kOnCoolDownText);
            // A general already in this very troop stays where it is; only other troops' generals
            // are refused, or the player could not keep the troop's own line-up.
            for (const auto& troop : self->SelfTeam()) {
              if (!troop || troop->TroopsId() == troopId || !troop->General_site()) continue;
              for (const auto& [site, generalId] : troop->General_site()) {
                if (generalId == id) return Refusal(kInOtherTroopText);
              }
            }
            return nullptr;
          });
  settings.onSend = Unbound<void()>([troopId] {
    Map<int32_t, int32_t> site = state::EmbattleMgr::Instance()->GetSite(
        static_cast<messages::EmbattleType>(kCrossEmbattleType), kCrossEmbattlePage);
    // Without the editor's formation there is nothing to send: an empty troop would be sent.
    if (!site || site.Empty()) return;
    auto self = Instance();
    Map<int32_t, Map<int32_t, int32_t>> sites = Map<int32_t, Map<int32_t, int32_t>>::Make();
    sites.Set(troopId, site);
    SendLuoyang(SaveFormationReq, self->GetSelfBasePoint(), troopId, nullptr, sites);
    // The map moves to the player's base a moment after the send. The base point is read again
    // when the delay ends, so a change in between is followed.
    core::VTTickHelper::WaitforNoBind(Unbound<void()>([] {
                                        auto ctrl = Instance();
                                        ctrl->FocusToBasePoint(ctrl->GetSelfBasePoint());
                                      }),
                                      kFocusDelay);
  });
  army::OpenFormationEditor(std::move(settings));
}

// ---- Edited formations ----

bool CrossClanFightCtrl::IsEmptyEmbattle(const Map<int32_t, int32_t>& site) {
  // Null, no slots and nothing but zeros all count as empty. Any other value is a general, also
  // one below zero, since this mode locks no slots.
  if (!site) return true;
  for (const auto& [index, general] : site) {
    if (general != 0) return false;
  }
  return true;
}

// Null or no slots is not "too few": it means the troop is being emptied, which may be saved.
// Three filled slots give true, four with one 0 give true, and four filled give false.
bool CrossClanFightCtrl::IsLessGeneralEmbattle(const Map<int32_t, int32_t>& site) {
  if (!site || site.Empty()) return false;
  if (site.Count() < kFullFormation) return true;
  for (const auto& [index, general] : site) {
    if (general == 0) return true;
  }
  return false;
}

// Saves everything or nothing: one formation with too few generals holds back the whole request,
// including the formations that are complete.
void CrossClanFightCtrl::SaveEmbattle(OnSaveEmbattleCallback callback) {
  FormationTable changed = FormationTable::Make();
  std::vector<int32_t> temporary;
  for (const auto& [troopId, sites] : embattles) {
    // Ids below 1 belong to troops the server does not know yet, so there is no old formation to
    // compare with. Filled ones are sent as they are; empty ones are only noted here and removed
    // once the walk over the table is done.
    if (troopId < 1) {
      if (IsEmptyEmbattle(sites)) {
        temporary.push_back(troopId);
      } else {
        changed.Set(troopId, sites);
      }
      continue;
    }
    if (army::MultiEmbattleView::IsEqual(sites, GetOldEmbattle(troopId))) continue;
    // A formation of zeros is replaced by one without slots. Left as {1: 0, 2: 0} it would count
    // as having too few generals below, and the player could never empty a troop.
    changed.Set(troopId, IsEmptyEmbattle(sites) ? Map<int32_t, int32_t>::Make() : sites);
  }
  for (int32_t troopId : temporary) RemoveTempEmptyEmbattle(troopId);
  if (!changed.Empty()) {
    for (const auto& [troopId, sites] : changed) {
      if (!IsLessGeneralEmbattle(sites)) continue;
      Ptr<messages::TroopsResponse> troop = GetTroop(troopId);
      const std::string name = troop ? troop->TroopsName().Str() : std::string();
      resources::DialogMgr::Instance()->OpenDialog(
          Format(app::ConstDict::Instance()->Get(kTooFewGeneralsText), name),
          Unbound<void(bool)>([callback](bool) {
            // Both answers of the dialog report false, since nothing has been sent and the dialog
            // does not resume the save.
            if (callback) callback(false);
          }),
          false, resources::DialogMgr::kConfirmDialog, kDialogPriority);
      return;
    }
    // The siege's own request: the ordinary clan war's (189) does not reach this fight.
    SendLuoyang(SaveFormationReq, 0, 0, nullptr, changed);
  }
  // Reached after a send and also when nothing had changed. True therefore means that no formation
  // stood in the way, not that the server has accepted the save.
  if (callback) callback(true);
}

}  // namespace vt::cross_server
