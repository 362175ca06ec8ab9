/*
 * Sends a typed name and ID number, or a verified player's claim, and acts on the server's
 * verdict. Init shows the form that fits the player, and Send asks which form is visible to decide
 * what the request carries, so form visibility doubles as the screen's state. Verdicts are read in
 * _OnInit: Done closes the screen and then reports to OnCallback, while MustLeave opens a notice
 * that ends in leaving the game.
 */
#include "features/welfare/gifts/internal_real_name_check_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/id_card_validation.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr uint8_t kHintIndex = 3;
constexpr int8_t kHintShowType = 2;

// Turns a null input value into empty text, so Send can treat it like a field left empty.
std::string InputOf(core::IVTRefData& table, int id) {
  const std::string* text = VTRefDataExtension::GetInputValue(table, id);
  return text ? *text : std::string();
}

}  // namespace

void InternalRealNameCheckView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_PlayerRealResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->ReqType()) {
    case Done: {
      // Copied to a local before closing, so the call after OnClose does not read a member of a
      // screen that may already be gone.
      Callback<void()> done = OnCallback;
      OnClose();
      if (done) done();
      return;
    }
    case MustLeave: {
      auto notice = MakePtr<messages::ConfirmmationResponse>();
      notice->SetContent(app::ConstDict::Instance()->Get(kMustLeaveText));
      notice->SetIschecked(false);
      notice->SetIsNoCancel(true);
      resources::DialogMgr::Instance()->OpenConfirmmationDialog(
          notice, Bind(this, &InternalRealNameCheckView::Leave));
      return;
    }
    default: break;
  }
}

void InternalRealNameCheckView::Leave(bool) {
  // Whatever the answer: the server does not let this player go on.
  if (auto game = ui::Find<ui::IGameControl>()) game->ExitGame();
}

// IsReal 0 shows the entry form and 1 the verified form; another value hides both.
void InternalRealNameCheckView::Init(const Ptr<messages::VTQ_PlayerRealResponse>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, EntryForm, answer->IsReal() == 0);
  VTRefDataBaseExtension::SetVisible(*table, VerifiedForm, answer->IsReal() == 1);
  // An answer without a reward list leaves the cells as they were.
  if (answer->ItemResource()) BindNamedRewardCells(*this, CellGrid, _cells, answer->ItemResource());
}

void InternalRealNameCheckView::_OnFunction(int keyEvent) {
  // Every button of the form sends it, save the window's own close button.
  if (keyEvent == ui::kCloseKey) return;
  Send();
}

void InternalRealNameCheckView::Send() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (VTRefDataBaseExtension::GetVisible(*table, EntryForm, true)) {
    const std::string name = InputOf(*table, NameInput);
    const std::string number = InputOf(*table, NumberInput);
    // Empty fields are tested before the number's form, so a malformed number is reported once
    // both fields hold text. Each hint also returns, so a failed check sends nothing.
    if (name.empty() || number.empty()) return Hint(kMissingText);
    if (!startup::IDCardValidation::CheckIDCard(number)) return Hint(kInvalidNumberText);
    return net::RequestFactory::SendVTQ_PlayerRealRequest(kSend, 0, protocol::String(name),
                                                          protocol::String(number));
  }
  if (VTRefDataBaseExtension::GetVisible(*table, VerifiedForm, true)) {
    // The claim uses the same request as the entry form, with name and number left empty.
    net::RequestFactory::SendVTQ_PlayerRealRequest(kSend, 0, protocol::String(),
                                                   protocol::String());
  }
}

void InternalRealNameCheckView::Hint(int textKey) {
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(textKey), kHintIndex, 0,
                                            true, kHintShowType, 0);
}

void InternalRealNameCheckView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InternalRealNameCheckView>(ui::DescribeScreen<InternalRealNameCheckView>);
}

}  // namespace vt::welfare
