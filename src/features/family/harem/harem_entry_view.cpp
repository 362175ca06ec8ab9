/*
 * Drives the harem's hub from the server's family replies. Waking sends the entry request; _OnInit
 * then reads the reply the base screen holds, rebinds the play cards when it is a challenges
 * reply, and refreshes pictures and summaries from the fields that are set. Key presses do nothing
 * until a reply is held. The two child helpers at the top are shared by the cards and the screen,
 * which both answer with a message instead of opening anything while the player owns no child
 * general.
 */
#include "features/family/harem/harem_entry_view.h"

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/family/children/child_list_view.h"
#include "features/family/harem/belle_data.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::family {
namespace {

using messages::FamilyChallengeResponse;
using messages::VTQ_FamilyResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kImagePriority = 50;
constexpr int kRoleHalfImage = static_cast<int>(app::VTLResType::TextureRoleHalfImage);
constexpr int kUIImage = static_cast<int>(app::VTLResType::TextureUIImage);

// The server's words for a part, as it sent them.
void Say(core::IVTRefData& table, int id, const protocol::String& text) {
  // A layout that lacks the part is passed over.
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text.Str());
}

}  // namespace

// Looks at the player's own generals, not at the reply. Before the general manager exists the
// answer is false, the same as for a player without children.
bool HasChildren() {
  if (!state::GeneralMgr::HasInstance()) return false;
  const auto children = state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::Child);
  return children && !children.Empty();
}

void ShowNoChildren(int32_t textId) {
  resources::DialogMgr::Instance()->OpenMessage(app::ConstDict::Instance()->Get(textId), false,
                                                HaremEntryView::kMessageComponent);
}

void HaremGameplayItem::Init(const Ptr<FamilyChallengeResponse>& record) {
  // Stored ahead of the check, so a null record also replaces the one a reused card held, and a
  // tap on that card then does nothing.
  Resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  Say(*table, NameLabel, record->ChallengeName());
  if (table->Exist(Picture)) {
    VTRefDataExtension::SetTexture(*table, Picture, record->Image(), kUIImage, nullptr,
                                   kImagePriority);
  }
}

void HaremGameplayItem::SetGuildId(int32_t guideId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(Picture)) {
    button->SetGuid(guideId);
  }
}

// The goto command comes from the server: it runs through the screen manager's goto runner,
// which opens only what its commands and their limits allow.
void HaremGameplayItem::OnFunction(int code) {
  (void)code;
  if (!Resp) return;
  // Comes before the command is looked at: a player without children gets the message even when
  // the record carries no command.
  if (!HasChildren()) return ShowNoChildren(HaremEntryView::kNoChildrenForPlayText);
  if (Resp->__isset.gotoCmd && !Resp->GotoCmd().Str().empty()) {
    resources::SceneMgr::Instance()->Goto(Resp->GotoCmd().Str());
  }
}

void HaremGameplayItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<HaremGameplayItem>([](engine::ComponentDescriber<HaremGameplayItem>& d) {});
}

void HaremEntryView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The answer to this request is what _OnInit waits for.
  SendFamily(AskEntry);
}

void HaremEntryView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  // A tap beside the content therefore does not close the hub; leaving goes through CloseKey and
  // OnBack.
  background.DisableBackgroundCloseEvent();
}

void HaremEntryView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_FamilyResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  // Another kind of reply leaves the cards alone but still reaches UpdateData below.
  if (reply->RespType() == ChallengesReply && reply->__isset.challengeList) {
    const List<Ptr<FamilyChallengeResponse>>& plays = reply->ChallengeList();
    int position = 0;
    VTRefDataExtension::UpdateListRef<HaremGameplayItem, Ptr<FamilyChallengeResponse>>(
        *this, PlayList, PlayTemplate, haremGameplayItems, plays,
        [&position](HaremGameplayItem& item, const Ptr<FamilyChallengeResponse>& play) {
          item.Init(play);
          // The counter starts at 0 for each reply, so the first card bound gets 60900101 and the
          // second 60900102. The lambda holds a reference to this local, so it must not be kept
          // beyond the call.
          item.SetGuildId(kFirstPlayAnchor + position++);
        },
        nullptr, nullptr, true);
    // Laid out in the frame they arrive in: left to the grid's next update, the new cards stand
    // on one another for a frame, and a tap then meets the card above the one it aimed at.
    VTRefDataExtension::Reposition(*RefData(), PlayList, true, true);
  }
  UpdateData(*reply);
}

// Needs a reply and a RefData, both checked by _OnInit. Each field is tested for being set, so a
// partial reply changes its own parts and keeps the rest as shown.
void HaremEntryView::UpdateData(const VTQ_FamilyResponse& reply) {
  core::IVTRefData& table = *RefData();
  if (reply.__isset.belleImage && table.Exist(BellePicture)) {
    VTRefDataExtension::SetTexture(table, BellePicture, reply.BelleImage(), kRoleHalfImage, nullptr,
                                   kImagePriority);
  }
  if (reply.__isset.childrenImage && table.Exist(ChildrenPicture)) {
    VTRefDataExtension::SetTexture(table, ChildrenPicture, reply.ChildrenImage(), kRoleHalfImage,
                                   nullptr, kImagePriority);
  }
  if (reply.__isset.belleNumDesc) Say(table, BelleCountLabel, reply.BelleNumDesc());
  if (reply.__isset.belleFightingDesc) Say(table, BellePowerLabel, reply.BelleFightingDesc());
  if (reply.__isset.childrenNumDesc) Say(table, ChildrenCountLabel, reply.ChildrenNumDesc());
  if (reply.__isset.childrenFightingDesc) {
    Say(table, ChildrenPowerLabel, reply.ChildrenFightingDesc());
  }
  // Grey but still pressable: the press explains that children come later.
  VTRefDataExtension::SetButtonState(
      table, ChildListButton,
      HasChildren() ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable);
}

void HaremEntryView::OnFunction(int code) {
  if (!VTThriftData()) return;
  switch (code) {
    case ConcubinesKey:
      // The request for the list goes out from the load callback, not before the load. The lambda
      // captures nothing, so it does not depend on this screen still being there.
      return resources::SceneMgr::Instance()->LoadAsync(
          kConcubineListScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                   [](Ref<ui::IVTSceneViewer>) { SendFamily(AskConcubines); }));
    case ChildrenKey:
      // The greyed button still sends its key, so the missing children have to be caught here.
      if (!HasChildren()) return ShowNoChildren(kNoChildrenText);
      return resources::SceneMgr::Instance()->LoadAsync(ChildListView::kSceneId);
    case CloseKey: return OnBack();
    default: break;
  }
}

void HaremEntryView::Describe(engine::ComponentRegistry& registry) {
  // Registering the screen brings its card type along; InstallHarem names only the screen.
  HaremGameplayItem::Describe(registry);
  registry.Register<HaremEntryView>(
      [](engine::ComponentDescriber<HaremEntryView>& d) { ui::DescribeScreen<HaremEntryView>(d); });
}

}  // namespace vt::family
