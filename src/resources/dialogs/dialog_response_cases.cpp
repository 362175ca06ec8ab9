/*
 * Connects server messages to the dialogs and mount screens they lead to.
 * InstallDialogResponseCases() registers one handler per response id, and the registry's dispatch
 * then calls it with the wrapped message. Most handlers check the message's class and pass it to
 * DialogMgr, which queues it; the mount handler also loads scenes, sends a refresh event and
 * requests new data. A handler built on Expect() throws on a wrong class, while one built on As()
 * quietly ignores it.
 */
#include "resources/dialogs/dialog_response_cases.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/family/family.h"
#include "protocol/general/almighty.h"
#include "protocol/general/growth_shop.h"
#include "protocol/item/award.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/sub_view_tips.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {
namespace {

// Both are ids in ConstDict: the first gives the text the prompt shows, the second the goto
// command it carries.
constexpr int32_t kRecruitPromptText = 6205;
constexpr int32_t kRecruitPromptGoto = 9014;
// The place of the general's id in the prompt's goto text.
constexpr std::string_view kGeneralMark = "-1";

using messages::ResponseId;

const auto kGeneralAward = static_cast<int16_t>(ResponseId::GenralAward);
// What to do next after an upgrade: the server's push carries no message the client reads.
constexpr int16_t kCharacterUpgradeResponse = 342;

// Takes the raw number because some ids, such as 342, are handled here without a ResponseId name;
// the overload below converts the named ones.
void InstallCase(int16_t id, net::ResponseCaseRegistry::Case handling) {
  net::ResponseCaseRegistry::Instance()->Install(id, std::move(handling));
}
void InstallCase(ResponseId id, net::ResponseCaseRegistry::Case handling) {
  InstallCase(static_cast<int16_t>(id), std::move(handling));
}

// The message as its case expects it; another class fails the dispatch of that message.
template <class T>
Ptr<T> Expect(const net::ResponseWrapperPtr& rw) {
  // As() yields null when the message is of another class, which is turned into an error naming
  // the response id.
  Ptr<T> message = rw->As<T>();
  if (!message) {
    throw ArgumentError("unexpected message class for response " +
                        std::to_string(rw->responseType));
  }
  return message;
}

// A server record the dialog queue shows: a confirmation, the upgrade hints, an award.
template <class T>
void QueueRecord(const net::ResponseWrapperPtr& rw) {
  // T serves only to check the class; Response() then works out again which kind of record it is.
  DialogMgr::Instance()->Response(Expect<T>(rw));
}

std::string WithGeneral(std::string text, int32_t generalId) {
  const std::string id = std::to_string(generalId);
  // For general 205, "open -1" becomes "open 205". The search goes on behind the inserted id,
  // because an id that itself contained "-1" would otherwise be found and replaced without end.
  // Text without the mark comes back unchanged.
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
  // Other general awards share this response id, so anything but a recruit tip is left without a
  // prompt and without an error.
  if (!award || award->RespType() != recruitTip) return;
  auto confirm = MakePtr<messages::ConfirmmationResponse>();
  confirm->SetContent(app::ConstDict::Instance()->Get(kRecruitPromptText));
  // The command is stored in the record, since OpenConfirmmationDialog() receives no callback here
  // to act on the answer.
  confirm->SetGotoCmd(
      WithGeneral(app::ConstDict::Instance()->Get(kRecruitPromptGoto), award->Genral_id()));
  DialogMgr::Instance()->OpenConfirmmationDialog(confirm, {});
}

// The mount feature's screens, reached by scene id.
// The swap's own answer asks for the mounts again.
constexpr int8_t kMountsAgain = 1;

using messages::VTQ_PlayerMountsResponse;
using MountKind = messages::VTQ_PlayerMountsResponseRespType;

// Opens `sceneId` (or shows it again) and hands it the message once it is up.
void BindRecord(const Ref<IVTSceneViewer>& screen, const Ptr<VTQ_PlayerMountsResponse>& message) {
  // A screen that is not a VTSceneViewerCore cannot take records, and the message is dropped.
  if (Ref<ui::VTSceneViewerCore> viewer = RefCast<ui::VTSceneViewerCore>(screen)) {
    viewer->OfferRecord(message);
  }
}

void LoadAndBind(int32_t sceneId, const Ptr<VTQ_PlayerMountsResponse>& message) {
  // The lambda holds the message by Ptr, so it lives until the scene has loaded.
  SceneMgr::Instance()->LoadAsync(
      sceneId, ScreenLoaded::FromFunction(
                   {}, [message](Ref<IVTSceneViewer> screen) { BindRecord(screen, message); }));
}

void BindIfOpen(int32_t sceneId, const Ptr<VTQ_PlayerMountsResponse>& message) {
  // Does not open anything: when the scene is not there, the answer is dropped, so a late reply
  // cannot bring back a closed screen.
  if (SceneMgr::Instance()->Contain(sceneId))
    BindRecord(SceneMgr::Instance()->Get(sceneId), message);
}

void OnMounts(const net::ResponseWrapperPtr& rw) {
  auto message = Expect<VTQ_PlayerMountsResponse>(rw);
  switch (static_cast<MountKind>(message->RespType())) {
    // These five results all belong on the training screen, which is opened if need be. The
    // attribute library and swap cost below only update a screen that is already open.
    case MountKind::Train:
    case MountKind::Adopt:
    case MountKind::Discard:
    case MountKind::LockCost:
    case MountKind::TrainTen: return LoadAndBind(app::SceneIds::kMountTraining, message);
    case MountKind::AttributeLibrary: return BindIfOpen(app::SceneIds::kMountTraining, message);
    case MountKind::SwapCost: return BindIfOpen(app::SceneIds::kMountSwap, message);
    case MountKind::Swap: {
      // The first value names the inner component for the sub view container. The braces make it a
      // plain int32_t, the type std::any will hold.
      DialogMgr::Instance()->OpenSubView(
          {int32_t{GeneralMountExchangeTip::kComponent}, message->SkinList()});
      // The tip is queued either way, but the refresh event goes out only with a skin list that
      // was really sent.
      if (message->__isset.skinList && message->SkinList()) {
        app::GameEventManager::Instance()->Dispatch(
            app::GameEventConst::REFRESH_GENERAL__MOUNT_SWAP_DATA,
            app::MakeInput(message->SkinList()));
      }
      return net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(kMountsAgain);
    }
    case MountKind::Breakthrough:
      // Str() turns the description into a std::string, so that is the type the tip has to read
      // from the second value.
      return DialogMgr::Instance()->OpenSubView(
          {int32_t{GeneralMountBreachTip::kComponent}, message->BreakthroughDesc().Str()});
    case MountKind::Shared:
      SceneMgr::Instance()->LoadAsync(
          app::SceneIds::kMountTraining,
          ScreenLoaded::FromFunction({}, [message](Ref<IVTSceneViewer> screen) {
            // Share data goes through its own interface instead of OfferRecord(); a screen that
            // does not implement it is left alone.
            if (auto* view = dynamic_cast<IMountShareView*>(screen.Get())) {
              view->ShowShareData(message);
            }
          }));
      return;
    default: return;
  }
}

}  // namespace

// Has to run before the first of these messages is dispatched, as the handlers are known to the
// registry only from then on.
void InstallDialogResponseCases() {
  InstallCase(ResponseId::PlayerMounts, &OnMounts);
  InstallCase(kGeneralAward, &OpenRecruitPrompt);
  InstallCase(ResponseId::Confirmmation, &QueueRecord<messages::ConfirmmationResponse>);
  InstallCase(ResponseId::PlayerUpgradeHintList,
              &QueueRecord<messages::PlayerUpgradeHintListResponse>);
  InstallCase(ResponseId::Award, &QueueRecord<messages::VTQ_AwardResponse>);
  InstallCase(ResponseId::Almighty, [](const net::ResponseWrapperPtr& rw) {
    DialogMgr::Instance()->OpenAlmightyDialog(Expect<messages::VTQ_AlmightyResponse>(rw));
  });
  InstallCase(ResponseId::MountsAll, [](const net::ResponseWrapperPtr& rw) {
    auto mounts = Expect<messages::VTQ_MountsAllResponse>(rw);
    const auto newMount = static_cast<int32_t>(messages::VTQ_MountsAllResponseRespType::Riding);
    // The same message also answers other mount requests; only the Riding type announces a mount,
    // and just its skin record goes to the dialog.
    if (mounts->RespType() == newMount) {
      DialogMgr::Instance()->OpenGetNewMountDialog(mounts->SkinResponse());
    }
  });
  InstallCase(ResponseId::Family, [](const net::ResponseWrapperPtr& rw) {
    auto family = rw->As<messages::VTQ_FamilyResponse>();
    const auto newConcubine =
        static_cast<int8_t>(messages::VTQ_FamilyResponseRespType::NewConcubine);
    // Family messages of other types, or of another class, end here without a dialog.
    if (family && family->RespType() == newConcubine) {
      DialogMgr::Instance()->OpenGetNewConcubineDialog(family);
    }
  });
  InstallCase(kCharacterUpgradeResponse, [](const net::ResponseWrapperPtr& rw) {
    // The payload is passed on as it came, with no class check, because the tip is opened by the
    // id alone.
    DialogMgr::Instance()->OpenCharacterUpgradeTip(rw->response);
  });
}

}  // namespace vt::resources
