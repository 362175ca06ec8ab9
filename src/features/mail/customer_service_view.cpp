#include "features/mail/customer_service_view.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::mail {
namespace {

enum ServiceRequest : int8_t { Submit = 0, ListQuestions = 1 };

// One entry of the history: "#" the player, "$" the question, "%" the staff's mark, "&" the
// reply or, without one, the tip that a reply will come.
// clang-format off
constexpr const char* kAnswered =
    "[00b7d9]#：[-]\n[ffffff]$\n[ffa03b]%[-]\n[5d8b97][i]&[-][-]\n[9c9c9c]-----------------------\n";
// clang-format on
constexpr const char* kUnanswered =
    "[00b7d9]#：[-]\n[ffffff]$[-]\n[5d8b97][i]&[-][-]\n[9c9c9c]-----------------------\n";
constexpr const char* kStaff = "(GM)：";

// Markup that a player typed is shown as text: a zero-width space after each opening bracket
// keeps the text engine from reading a tag there.
constexpr const char* kZeroWidthSpace = "\u200B";
std::string Plain(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '[') out += kZeroWidthSpace;
  }
  return out;
}

}  // namespace

std::string CustomerServiceViewScript::Entry(const messages::ServiceProblemResponse& entry,
                                             const std::string& tips) {
  const bool answered = !entry.Problem_reply().Empty();
  std::string out;
  for (const char* p = answered ? kAnswered : kUnanswered; *p != '\0'; ++p) {
    switch (*p) {
      case '#': out += Plain(entry.NickName().Str()); break;
      case '$': out += Plain(entry.Problem_desc().Str()); break;
      case '%': out += kStaff; break;
      case '&': out += answered ? Plain(entry.Problem_reply().Str()) : tips; break;
      default: out += *p;
    }
  }
  return out;
}

void CustomerServiceViewScript::_OnStart() {
  VTSceneViewer::_OnStart();
  tips = app::ConstDict::Instance()->Get(kNoReplyText);
  net::RequestFactory::SendServiceProblemRequest(ListQuestions, 0, protocol::String());
  // A moment later the category chosen before the start (by a player card) shows as chosen.
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             Ref<core::IVTRefData> table = RefData();
             const int button = problemIndex + 1;
             if (!table || !table->Exist(button)) return;
             if (auto category = table->GetEngineElement<ui::VTUIEventTrigger>(button)) {
               category->OnClick();
             }
           }),
      kCategoryDelay, this);
}

void CustomerServiceViewScript::_OnInit() {
  if (!labelInfo || !VTThriftData()) return;
  std::string text;
  if (const auto& list = VTThriftData()->ServiceProblemList()) {
    for (const auto& entry : list) {
      if (entry) text += Entry(*entry, tips);
    }
  }
  labelInfo->SetText(text);
  // The history reads from its first entry.
  if (Ref<ui::UIScrollView> scroll = labelInfo->Object().GetComponentInParent<ui::UIScrollView>()) {
    scroll->ResetPosition();
  }
}

void CustomerServiceViewScript::PrepareReport(const std::string& playerName) {
  OnIndex(kReportCategory);
  if (!inputInfo) return;
  const std::string pattern = app::ConstDict::Instance()->Get(kReportText);
  inputInfo->SetValue(pattern.empty() ? playerName : Format(pattern, playerName));
  inputInfo->SetSelected(true);
}

void CustomerServiceViewScript::OnAccept() {
  if (!inputInfo || inputInfo->value().empty()) return;
  net::RequestFactory::SendServiceProblemRequest(Submit, problemIndex,
                                                 protocol::String(inputInfo->value()));
  net::RequestFactory::SendServiceProblemRequest(ListQuestions, 0, protocol::String());
  inputInfo->SetValue("");
  inputInfo->SetSelected(true);
}

void CustomerServiceViewScript::_OnFunction(int keyEvent) {
  if (keyEvent >= FirstCategoryKey && keyEvent <= LastCategoryKey) return OnIndex(keyEvent);
  if (keyEvent == SubmitKey) return OnAccept();
  if (keyEvent == CloseKey) return OnBack();
}

}  // namespace vt::mail
