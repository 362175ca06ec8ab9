/*
 * Registers the three sweep components and routes three types of dungeon answer to them through
 * one handler. A refresh goes only to a tip that is already there, an offer goes to the count
 * dialog or else opens the tip, and results open a screen of their own.
 */
#include "features/pve/sweep/sweep_install.h"

#include <cstdint>
#include <string_view>

#include "app/screens/scene_ids.h"
#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/pve/sweep/suppress_tip_view.h"
#include "features/pve/sweep/sweep_screens.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/message_ids.h"

namespace vt::pve {
namespace {

constexpr auto kDungeonAll = static_cast<int16_t>(messages::ResponseId::DungeonAll);
// The owner of the sweep's share of the dungeon answers; the city's and the HUD's stand beside it.
constexpr std::string_view kSweepShare = "pve_sweep";
enum SweepAnswer : int8_t { TipRefresh = 2, Offer = 4, Results = 5 };

void OnDungeonAnswer(const net::ResponseWrapperPtr& rw) {
  auto record = rw ? PtrCast<messages::VTQ_DungeonAllResponse>(rw->response) : nullptr;
  if (!record) return;
  switch (record->RespType()) {
    case TipRefresh:
      if (Ref<SuppressTipView> tip = SuppressTipView::Open()) tip->SetVTThriftData(record);
      return;
    case Offer:
      // An open count dialog takes the new offer; otherwise the tip shows it.
      if (Ref<SuppressSendTip> dialog = SuppressSendTip::Open()) {
        // Without a clear part the dialog keeps what it shows, and the tip is not opened over it
        // either.
        if (record->DungeonGeneralClearResponse())
          dialog->SetVTThriftData(record->DungeonGeneralClearResponse());
        return;
      }
      // The lambda holds its own handle to the record, because the screen may finish loading after
      // this handler has returned.
      return OpenSweepScreen<SuppressTipView>(
          SuppressTipView::kSceneId,
          [record](SuppressTipView& tip) { tip.SetVTThriftData(record); });
    case Results:
      return OpenSweepScreen<SuppressResultsTip>(
          app::SceneIds::kSweepResults,
          [record](SuppressResultsTip& results) { results.SetVTThriftData(record); });
    default: return;
  }
}

}  // namespace

void InstallSweep(engine::ComponentRegistry& registry) {
  SuppressTipView::Describe(registry);
  SuppressSendTip::Describe(registry);
  SuppressResultsTip::Describe(registry);
  // The listed types mirror the cases of OnDungeonAnswer, so a new case needs its type here too.
  net::ResponseCaseRegistry::Instance()->Install(kDungeonAll, kSweepShare,
                                                 {TipRefresh, Offer, Results}, OnDungeonAnswer);
}

}  // namespace vt::pve
