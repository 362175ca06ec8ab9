#include "resources/dialogs/dialog_response_cases.h"

#include <string>

#include "app/config/const_dict.h"
#include "net/response_case_registry.h"
#include "protocol/general/growth_shop.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"

namespace vt::resources {
namespace {

constexpr int32_t kRecruitPromptText = 6205;
constexpr int32_t kRecruitPromptGoto = 9014;
// The place of the general's id in the prompt's goto text.
constexpr std::string_view kGeneralMark = "-1";

const auto kGenralAward = static_cast<int16_t>(messages::ResponseId::GenralAward);

std::string WithGeneral(std::string text, int32_t generalId) {
  const std::string id = std::to_string(generalId);
  for (std::size_t at = text.find(kGeneralMark); at != std::string::npos;
       at = text.find(kGeneralMark, at + id.size())) {
    text.replace(at, kGeneralMark.size(), id);
  }
  return text;
}

void OpenRecruitPrompt(const net::ResponseWrapperPtr& rw) {
  auto award = rw->As<messages::VTQ_GenralAwardResponse>();
  const auto recruitTip =
      static_cast<int8_t>(messages::VTQ_GenralAwardResponseRespType::RecruitTip);
  if (!award || award->RespType() != recruitTip) return;
  auto confirm = MakePtr<messages::ConfirmmationResponse>();
  confirm->SetContent(app::ConstDict::Instance()->Get(kRecruitPromptText));
  confirm->SetGotoCmd(
      WithGeneral(app::ConstDict::Instance()->Get(kRecruitPromptGoto), award->Genral_id()));
  DialogMgr::Instance()->OpenConfirmmationDialog(confirm, {});
}

}  // namespace

void InstallDialogResponseCases() {
  net::ResponseCaseRegistry::Instance()->Install(kGenralAward, &OpenRecruitPrompt);
}

}  // namespace vt::resources
