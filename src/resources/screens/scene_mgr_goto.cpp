// Goto commands: parsing a goto text and running its commands one after the other.

#include <cctype>

#include "core/logging/x_logger.h"
#include "core/serialize/vt_serialize.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/security.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {
namespace {

// The type name given to the JSON reader, which returns a general record that ReadJson then casts
// to the list.
constexpr const char* kGotoListClass = "com.vantory.data.VTGotoCmdList";

// The special scene ids of a goto command.
enum GotoSid {
  RechargeSid = 100,
  WebPageSid = 101,
  ExitGameSid = 102,
  SdkPageSid = 150,
  FirstReservedSid = 160,
  SecondReservedSid = 161,
  StorySid = 170,
  GuideSid = 171,
};

Ptr<data::VTGotoCmdList> ReadJson(std::string_view text) {
  Ptr<protocol::TBase> record = core::VTUtility::Serialize::JSON::ToObject(text, kGotoListClass);
  Ptr<data::VTGotoCmdList> list = PtrCast<data::VTGotoCmdList>(record);
  // A record of another type and a list without items both come back as null, so callers need only
  // one null check.
  return list && list->Items() ? list : nullptr;
}

bool LooksLikeJson(std::string_view text) {
  for (char c : text) {
    // The cast matters because isspace is undefined for a negative char, which a UTF-8 byte can
    // be.
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    return c == '{' || c == '[';
  }
  return false;
}

bool IsWebAddress(std::string_view url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

std::string SceneMgr::GotoEncryKey() {
  return core::Deployment().gotoKey;
}

Ptr<data::VTGotoCmdList> SceneMgr::ParseGoto(const std::string& msg) {
  if (msg.empty()) return nullptr;
  // Hexadecimal digits never start with a brace or bracket, so the first non-blank character
  // decides: " {" is read as JSON, "7B" goes to decryption.
  if (LooksLikeJson(msg)) return ReadJson(msg);
  std::optional<std::string> plain = core::VTUtility::DesDecryptHex(msg, GotoEncryKey());
  if (!plain || !LooksLikeJson(*plain)) return nullptr;
  return ReadJson(*plain);
}

void SceneMgr::Goto(const std::string& msg, Callback<void()> onFinish) {
  Goto(ParseGoto(msg), std::move(onFinish));
}

void SceneMgr::Goto(const Ptr<data::VTGotoCmdList>& data, Callback<void()> onFinish) {
  // An empty or unparsed list ends here without calling onFinish.
  if (!data || !data->Items() || data->Items().Count() == 0) return;
  HandleGoto(data, 0, std::move(onFinish));
}

void SceneMgr::HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                          Callback<void()> onFinish) {
  if (!data || !data->Items() || index < 0 || index >= data->Items().Count()) return;
  Ptr<data::VTGotoCmd> cmd = data->Items()[index];
  if (!cmd) return;
  // A command with a non-zero sid is settled inside this block, which returns on each path, so its
  // guid and request are not looked at.
  if (cmd->__isset.sid && cmd->Sid() != 0) {
    const int32_t sid = cmd->Sid();
    switch (sid) {
      case RechargeSid:
        if (auto pay = ui::Find<ui::IPayService>())
          pay->Recharge(cmd->ExtraId(), cmd->FunctionId(), 0);
        return;
      case WebPageSid: {
        const std::string url = cmd->Msg().Str();
        if (!IsWebAddress(url)) {
          core::XLogger::LogWarningFormat("Goto web address refused [{0}]", {url});
          return;
        }
        if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(url);
        return;
      }
      case ExitGameSid:
        if (auto game = ui::Find<ui::IGameControl>()) game->ExitGame();
        return;
      case SdkPageSid:
        if (auto pages = ui::Find<ui::IPlatformPages>()) {
          pages->EnterUI(cmd->Msg().Str());
        }
        return;
      case FirstReservedSid:
      case SecondReservedSid: return;
      case StorySid:
        if (auto starter = ui::Find<ui::IStoryGuideStarter>()) starter->ActiveStory(cmd->ExtraId());
        // Runs as soon as ActiveStory returns, and also when no starter service is found.
        if (onFinish) onFinish();
        return;
      case GuideSid:
        if (auto starter = ui::Find<ui::IStoryGuideStarter>()) starter->ActiveGuide(cmd->ExtraId());
        return;
      default: break;
    }
    if (sid < 0) {
      // A negative sid closes a screen: -120 removes scene 120. The list stops here, even if more
      // commands follow.
      Remove(-sid, false, true);
      if (onFinish) onFinish();
      return;
    }
    // The load may end after this call has returned, so the lambda holds its own copies of the
    // list, index and callback. The opened screen takes over from the same index; with a null
    // screen, onFinish is not called.
    LoadAsync(sid,
              ScreenLoaded::FromFunction({}, [data, index, onFinish](Ref<IVTSceneViewer> screen) {
                if (screen) screen->Goto(data, index, false, onFinish);
              }));
    return;
  }
  if (cmd->__isset.guid && cmd->Guid() != 0) {
    if (auto guide = ui::Service<ui::IGuideService>()) {
      Ref<ui::IGuide> target = guide->FindFunction(cmd->Guid());
      // A target that is not an event trigger gives null, and the list simply goes on.
      if (auto* button = dynamic_cast<ui::VTUIEventTrigger*>(target.Get())) {
        button->HandleTriggers(true, false, &ui::VTSceneViewerCore::eventTypes());
      }
    }
  }
  if (cmd->__isset.request && cmd->Request()) {
    net::RequestWrapperPtr request =
        net::RequestProtocolManager::Instance()->Json2Request(cmd->Request().Str());
    if (request) net::RequestFactory::SendRequest(request);
  }
  // With three commands, index 0 leads to 1 and then 2; there 3 < 3 fails and onFinish runs once.
  // The request above is sent without waiting for its answer.
  if (index + 1 < data->Items().Count()) return HandleGoto(data, index + 1, std::move(onFinish));
  if (onFinish) onFinish();
}

}  // namespace vt::resources
