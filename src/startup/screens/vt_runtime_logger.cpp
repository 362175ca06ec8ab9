#include "startup/screens/vt_runtime_logger.h"

#include <memory>

#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "base/date_time.h"
#include "core/lifecycle/vt_configure.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/http_client.h"
#include "startup/startup_services.h"

namespace vt::startup {
void RuntimeLogHelper::Send(int logType, const std::string& logMessage,
                            const std::string& extraMessage) {
  if (ServerURL.empty()) return;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.urls = {ServerURL};
  std::string publisher;
  std::string package;
  std::string openId;
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    publisher = std::to_string(sdk->Publisher());
    package = sdk->PackageName();
    openId = sdk->OpenUserId();
  }
  request.form = {{"GameId", core::VTConfigure::ProjectNickName()},
                  {"PublisherId", publisher},
                  {"PackageName", package},
                  {"OpenId", openId},
                  {"ServerId", std::to_string(app::VTUserInfo::GameServerId)},
                  {"RoleName", app::VTUserInfo::GameRoleName},
                  {"LogType", std::to_string(logType)},
                  {"LogMessage", logMessage},
                  {"ExtraMessage", extraMessage},
                  {"Time", DateTime::Now().ToString()}};
  if (engine::HttpClient* http = app::AppPlatform::Http()) http->Send(std::move(request), {});
}

void RuntimeLogHelper::SendException(std::exception_ptr exception, const std::string& logMessage) {
  Send(Exception, logMessage, core::ExceptionExtension::GetDetailMessage(exception, GetTrace(), 0));
}

void RuntimeLogHelper::SendLog(const std::string& logMessage) {
  Send(Log, logMessage, {});
}

void RuntimeLogHelper::SendWarning(const std::string& logMessage) {
  Send(Warning, logMessage, {});
}

void RuntimeLogHelper::SendError(const std::string& logMessage) {
  Send(Error, logMessage, GetTrace());
}

std::string RuntimeLogHelper::GetTrace() {
  return {};
}

VTRuntimeLogger& VTRuntimeLogger::Instance() {
  if (!instance_) instance_ = std::make_unique<VTRuntimeLogger>();
  return *instance_;
}

void VTRuntimeLogger::Regist() {
  core::XLogger::Regist(&Instance());
}

void VTRuntimeLogger::Unregist() {
  core::XLogger::Unregist(&Instance());
}

bool VTRuntimeLogger::HandleMessage(const core::XLoggerMessage& message) {
  // What the sending itself logs is not sent again.
  if (inSend_) return false;
  core::XLoggerMessage copy = message;
  auto send = [copy] {
    inSend_ = true;
    if (copy.exception) {
      RuntimeLogHelper::SendException(copy.exception, copy.text);
    } else if (copy.type == core::LogType::Error) {
      RuntimeLogHelper::SendError(copy.text);
    } else if (copy.type == core::LogType::Warning) {
      RuntimeLogHelper::SendWarning(copy.text);
    } else {
      RuntimeLogHelper::SendLog(copy.text);
    }
    inSend_ = false;
  };
  // Lines come from any thread; the HTTP client is asked from the main one.
  if (!core::EngineHost::PostToMainThread(send)) send();
  return false;
}

}  // namespace vt::startup
