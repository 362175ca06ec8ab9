/*
 * Shows the screens around spending gold: a confirmation with costs and rewards, a notes screen
 * and a tips component. A server message enters through ConfirmationScreen, which loads the view
 * and offers it the record; _OnInit then fills the labels and ShowRewards adds the list. Pressing
 * confirm sends the request carried by that message through ConfirmReplay. Texts that differ by
 * publisher come from ConstDict by way of PublisherText. InstallConfirmationScreen must run before
 * the network services can open the confirmation this way.
 */
#include "resources/confirm/jap_views.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/client_context.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/transform.h"
#include "net/confirm_replay.h"
#include "net/net_services.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::resources {
namespace {

using messages::PlayerAttribute;
using ui::VTRefDataExtension;

// A need of 30 is shown as "-30".
constexpr std::string_view kNeedPattern = "-{0}";

// Looks the entry up under the current publisher's id; callers take an empty result to mean that
// this publisher has no text.
std::string PublisherText(int dictId) {
  return app::ConstDict::Instance()
      ->GetStringDictValue(dictId, app::ClientContext().PublisherId())
      .Str();
}

// Opens the confirmation screen on the server's message; the screen binds it when loaded.
class ConfirmationScreen final : public net::IConfirmationScreen {
 public:
  void Open(const Ptr<messages::VTQ_ConfirmResponse>& message) override {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens || !message) return;
    // The callback captures its own copy of the pointer, since the parameter is a reference that
    // may be gone when loading ends. If the opened viewer is missing or of another class, the cast
    // gives null and the message is not offered.
    screens->LoadAsync(
        GoldSpendConfirmView::kSceneId,
        Unbound<void(Ref<ui::IVTSceneViewer>)>([message](Ref<ui::IVTSceneViewer> opened) {
          if (Ref<GoldSpendConfirmView> view = RefCast<GoldSpendConfirmView>(opened)) {
            view->OfferRecord(message);
          }
        }));
  }
};

}  // namespace

// A publisher with its own goto command is sent there; all others get the common recharge screen.
void GoldRecharge::Open() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  const std::string command = PublisherText(kGotoDict);
  if (!command.empty()) return screens->Goto(command, nullptr);
  screens->LoadAsync(app::SceneIds::kRechargeFrame, nullptr);
}

void GoldSpendConfirmView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_ConfirmResponse>& message = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Without a message or a table the labels keep what they have.
  if (!message || !table) return;
  // Both balances stay zero when there is no player manager, and the cost is then worked out from
  // zero.
  int64_t gold = 0;
  int64_t bought = 0;
  if (state::PlayerMgr::HasInstance()) {
    gold = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::gold);
    bought = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::buy_gold);
  }
  const int64_t need = message->NeedGold();
  const net::ConfirmationCost cost = net::ConfirmationCost::Of(gold, bought, need);
  VTRefDataExtension::SetText(*table, DescLabel, message->ConfirmDesc().Str());
  VTRefDataExtension::SetText(*table, NeedLabel, Format(kNeedPattern, need));
  VTRefDataExtension::SetText(*table, TotalLabel, app::Utils::GetValString(cost.total, kPlainUpTo));
  VTRefDataExtension::SetText(*table, TotalAfterLabel,
                              app::Utils::GetValString(cost.totalAfter, kPlainUpTo));
  // The order is part of the text: bought gold fills the first place and the other gold the
  // second, before and after alike.
  const FormatArg before[] = {bought, gold};
  VTRefDataExtension::SetConstTextFormat(*table, BalanceLabel, kBalanceText, before);
  const FormatArg after[] = {cost.boughtAfter, cost.goldAfter};
  VTRefDataExtension::SetConstTextFormat(*table, BalanceAfterLabel, kBalanceText, after);
  const auto& rewards = message->ReserveResourceList();
  // Returning here keeps the description in its normal place, as the rewards need the room below
  // it.
  if (rewards && !rewards.Empty()) return ShowRewards(rewards);
  // With nothing to show below it, the text takes the middle of the window.
  engine::Transform* desc = table->GetEngineElementTransform(DescLabel);
  engine::Transform* middle = table->GetEngineElementTransform(DescAloneMount);
  if (desc && middle) core::TransformExtension::Default(*desc, middle, true);
}

// There are three cases: a finished list is rebuilt at once, a list still loading is left to
// finish, and otherwise loading starts. If rewards A start the load and B arrive before it ends, B
// replaces A in pendingRewards_, no second list is loaded, and the callback builds B.
void GoldSpendConfirmView::ShowRewards(const Rewards& rewards) {
  // A later confirmation shown on the same screen rebuilds the list it has.
  pendingRewards_ = rewards;
  if (rewardList_) return rewardList_->Build(rewards);
  if (loadingRewards_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Set before the load is requested, so that another call made meanwhile does not mount a second
  // list.
  loadingRewards_ = true;
  Ref<engine::Transform> mount(table->GetEngineElementTransform(RewardMount));
  ui::ViewUtils::LoadConsumable(mount, [self = Ref<GoldSpendConfirmView>(this)](
                                           const Ref<ui::ConsumablePrefabControl>& list) {
    if (!self || !list) return;
    self->loadingRewards_ = false;
    self->rewardList_ = list;
    // The cell prefab and scale are set before Build, which creates the list's content.
    list->SetPrefabItemId(kRewardCell);
    list->StyleItemScale(1);
    // Reads the member rather than the rewards of the call that began the load, so the latest ones
    // are shown.
    list->Build(self->pendingRewards_);
  });
}

void GoldSpendConfirmView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ConfirmKey: {
      const Ptr<messages::VTQ_ConfirmResponse>& message = VTThriftData();
      // Sent as the request's class writes it again; a failure is logged and nothing goes out.
      if (message) {
        const std::string& bytes = message->Request().Str();
        // The length is passed along with the pointer because the request is binary: a zero byte
        // inside it must not end it early.
        net::ConfirmReplay::Send(message->RequestType(),
                                 {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      }
      // The screen closes whether or not there was a message to send.
      return OnClose();
    }
    // Going to recharge does not call OnClose here, unlike the other two keys.
    case RechargeKey: return GoldRecharge::Open();
    case CloseKey: return OnClose();
    default: return;
  }
}

void GoldNotesView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& texts = *app::ConstDict::Instance();
  const std::string heading = texts.Get(kHeadingText);
  // Heading and note are handled separately; an empty text leaves its label unchanged.
  if (!heading.empty()) VTRefDataExtension::SetText(*table, HeadingLabel, heading);
  const std::string note = texts.Get(kNoteText);
  if (note.empty()) return;
  const std::string text =
      NoteText(note, PublisherText(kFirstPublisherDict), PublisherText(kSecondPublisherDict));
  if (!text.empty()) VTRefDataExtension::SetText(*table, NoteLabel, text);
}

// The pattern names the seller, then adds a remark; a publisher without one of them gets the
// sentences that it has, never a pattern with its places left open.
std::string GoldNotesView::NoteText(const std::string& pattern, const std::string& seller,
                                    const std::string& remark) {
  // The remark may be empty as well; the caller then leaves the label alone.
  if (seller.empty()) return remark;
  // With the pattern "Sold by {0}. {1}", seller "A" and no remark, this gives "Sold by A. ", and
  // the loop below removes the trailing space.
  std::string text = Format(pattern, seller, remark);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void OpenJapGoldTips::_OnStart() {
  VTRefBehaviour::_OnStart();
  // The part is hidden at start, after the base class has done its own start work; without a table
  // nothing is hidden.
  if (Ref<core::IVTRefData> table = RefData()) {
    core::VTRefDataBaseExtension::SetVisible(*table, HiddenPart, false);
  }
}

void DescribeConfirmViews(engine::ComponentRegistry& registry) {
  registry.Register<GoldSpendConfirmView>(ui::DescribeScreen<GoldSpendConfirmView>);
  registry.Register<GoldNotesView>(ui::DescribeScreen<GoldNotesView>);
  registry.Register<OpenJapGoldTips>([](engine::ComponentDescriber<OpenJapGoldTips>& d) {
    // The method is registered under a text name, which does not follow along if the C++ method is
    // renamed.
    d.Method("OpenJapGoldTipScene", &OpenJapGoldTips::OpenJapGoldTipScene);
  });
}

// ConfirmationScreen is local to this source, so this call is how other code puts it to use.
void InstallConfirmationScreen() {
  net::NetServices::SetConfirmationScreen(MakePtr<ConfirmationScreen>());
}

}  // namespace vt::resources
