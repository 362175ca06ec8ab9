// The rows of the older activity hub: challenges and activities, calendar days, stamina gifts.
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/allies/hub/activity_hub_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// Sent with the gift's id when the player presses the claim button of a stamina gift.
enum ClaimOperation : int8_t { Claim = 1 };
// Sent with a day's number by the calendar row that signs itself.
enum SignOperation : int8_t { SignDay = 1 };
constexpr int kTexturePriority = 50;
constexpr int kDialogComponent = 50002001;
constexpr int kDialogPriority = 60;
// The reward cells of a gift hide their name, description and marks.
const std::vector<int> kGiftCellHidden = {1, 4, 5, 7, 8, 9, 15, 16, 23};

std::string ConstText(int id) {
  return app::ConstDict::Instance()->Get(id);
}

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

// An id the row's table does not hold is skipped, so a row without that element still fills its
// others.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

}  // namespace

// A challenge or an activity. --------------------------------------------------------------

void ChallengeItem::SetVTThriftData(Ptr<messages::ChallengeResponse> record) {
  thriftData = std::move(record);
  FillChallenge();
}

// Activities go into their own field and leave thriftData alone, which is what makes _OnFunction
// ignore a press on an activity row.
void ChallengeItem::SetVTThriftData2(Ptr<messages::ActivityResponse> record) {
  activityRecord = std::move(record);
  FillActivity();
}

// Fills the row from thriftData; without a record or a table the row keeps what it showed.
void ChallengeItem::FillChallenge() {
  Ref<core::IVTRefData> table = RefData();
  if (!thriftData || !table) return;
  const messages::ChallengeResponse& challenge = *thriftData;
  Say(*table, NameLabel, challenge.ChallengeName().Str());
  Say(*table, RewardLabel, challenge.Award().Str());
  if (table->Exist(Picture))
    VTRefDataExtension::SetTexture(*table, Picture, challenge.Image(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kTexturePriority);
  // The presence of the condition field locks a challenge, not its text. The same test guards
  // _OnFunction.
  const bool locked = challenge.__isset.condition;
  // The count and the lock text exclude each other: exactly one of the two labels is shown.
  Visible(*table, CountLabel, !locked);
  Visible(*table, LockLabel, locked);
  if (locked) {
    Say(*table, LockLabel, challenge.Condition().Str());
  } else {
    // Times is optional: when set it is formatted into the count text, otherwise a fixed text
    // without a number stands in.
    Say(*table, CountLabel,
        challenge.__isset.times
            ? Format(ConstText(ActivityHubView::kChallengeCountText), challenge.Times())
            : ConstText(ActivityHubView::kChallengeText));
  }
  const VTUITriggerState state =
      locked ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal;
  // The picture turns grey under the same state that disables the button, so the two cannot
  // disagree here.
  if (table->Exist(Picture))
    VTRefDataExtension::SetTextureGray(*table, Picture, state == VTUITriggerState::ShowButDisable);
  if (table->Exist(Button)) {
    // The guide id is the base plus the challenge's id: challenge 7 gives 690112007. Activities
    // and gifts start from other bases.
    VTRefDataExtension::SetEventTrigger(*table, Button, state, {}, 0,
                                        kChallengeGuide + challenge.ChallengeId());
    // The button's red dot counts what is left to do, so its count becomes the row's count.
    if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(Button)) {
      if (Ref<ui::VTNewTagView> dot = button->GetVTNewTagView())
        dot->BindUpdate(Bind(this, &ChallengeItem::UpdateNum));
    }
  }
  // A refresh of the button soon after may enable it again; a locked challenge stays locked.
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             // The table and the record are fetched again when the 0.8 seconds are over, so a row
             // refilled in the meantime is judged by its newer challenge.
             Ref<core::IVTRefData> parts = RefData();
             if (!parts || !thriftData || !parts->Exist(Button)) return;
             if (thriftData->__isset.condition && !thriftData->Condition().Str().empty())
               VTRefDataExtension::SetButtonState(*parts, Button, VTUITriggerState::ShowButDisable);
           }),
      kRelockSeconds, this);
}

// Fills the same elements from activityRecord, but the count label carries the activity's date
// text and the lock label the level it needs.
void ChallengeItem::FillActivity() {
  Ref<core::IVTRefData> table = RefData();
  if (!activityRecord || !table) return;
  const messages::ActivityResponse& activity = *activityRecord;
  Say(*table, NameLabel, activity.ActivityName().Str());
  Say(*table, RewardLabel, activity.Details().Str());
  Say(*table, CountLabel, activity.DateTime().Str());
  // FillChallenge hides this label for a locked challenge, so an activity shows it explicitly.
  Visible(*table, CountLabel, true);
  if (table->Exist(Picture))
    VTRefDataExtension::SetTexture(*table, Picture, activity.Icon(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kTexturePriority);
  VTUITriggerState state = VTUITriggerState::Normal;
  // The required level itself is enough: with 30 required, level 29 is too low and level 30
  // passes.
  const bool tooLow = Attribute(PlayerAttribute::playerLevel) < activity.RequiredLevel();
  Visible(*table, LockLabel, tooLow);
  if (tooLow) {
    Say(*table, LockLabel,
        Format(ConstText(ActivityHubView::kLevelText), activity.RequiredLevel()));
    // The level is tested first, so a player below it gets a disabled button whatever the
    // activity's state.
    state = VTUITriggerState::ShowButDisable;
  } else if (activity.State() == 0 || activity.State() == 2 || activity.State() == 4) {
    state = VTUITriggerState::ShowButDisable;
  }
  // The button's text follows the activity's state even when the level disables it. Activity 12
  // gets guide id 690111012.
  if (table->Exist(Button))
    VTRefDataExtension::SetEventTrigger(
        *table, Button, state,
        app::ConstDict::Instance()
            ->GetStringDictValue(ActivityHubView::kActivityButtonTexts, activity.State())
            .Str(),
        0, kActivityGuide + activity.ActivityId());
}

// Called by the button's red dot with its new count; it replaces the text FillChallenge put in the
// count label.
void ChallengeItem::UpdateNum(int n) {
  if (Ref<core::IVTRefData> table = RefData())
    Say(*table, CountLabel, Format(ConstText(ActivityHubView::kChallengeCountText), n));
}

// Rows without a challenge, which includes activity rows, and locked challenges do nothing here.
void ChallengeItem::_OnFunction(int) {
  if (!thriftData || thriftData->__isset.condition) return;
  // The tab is noted before Goto, while the hub can still be asked which one is current.
  ActivityHubView::LeaveForChallenge();
  resources::SceneMgr::Instance()->Goto(thriftData->GotoCmd().Str());
}

// A calendar day. --------------------------------------------------------------------------

void MonthQianDaoItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::MonthQianDao>& day = VTThriftData();
  if (!day || !table) return;
  if (Ref<ui::ItemCellView> cell = table->Exist(RewardCell)
                                       ? table->GetEngineElement<ui::ItemCellView>(RewardCell)
                                       : nullptr) {
    // A reward shows its count alone, not the held-against-needed figures of a cost.
    cell->SetModeInvisible(ui::ItemCellView::Mode::Normal);
    cell->SetResponse(PtrCast<protocol::TBase>(day->AwardList()));
  }
  // A level below 1 means the day has no VIP condition, so both VIP elements are hidden.
  if (day->Vip_level() < 1) {
    Visible(*table, VipLabel, false);
    Visible(*table, VipMark, false);
  } else {
    Visible(*table, VipLabel, true);
    Say(*table, VipLabel, Format(ConstText(ActivityHubView::kVipLabelText), day->Vip_level()));
    // The mark needs a signable day and a high enough level: for a level 2 day, a VIP 3 player
    // sees it until the day is signed, a VIP 1 player does not.
    Visible(*table, VipMark,
            day->State() == Signable && Attribute(PlayerAttribute::vipLvl) >= day->Vip_level());
  }
  Visible(*table, SignedMark, day->State() == Signed);
  // A day of a VIP level above the player's waits for the player; only the others sign alone.
  if (day->State() != Signable) return;
  // For example, a signable day of VIP level 3 is left alone for a player of level 2, while a day
  // of level 0 goes on to sign.
  if (day->Vip_level() >= 1 && Attribute(PlayerAttribute::vipLvl) < day->Vip_level()) return;
  // The number is copied for the delayed call, which therefore needs neither the row nor its
  // record.
  const int32_t number = day->Day();
  StartCoroutineWaitForSeconds(kAutoSignSeconds, [number] {
    net::RequestFactory::SendMonthQianDaoRequest(SignDay, number);
  });
}

// A press offers the recharge screen or shows the reward's tip; it never signs the day.
void MonthQianDaoItem::_OnFunction(int) {
  const Ptr<messages::MonthQianDao>& day = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!day || !table) return;
  // Only a day already signed, whose VIP level is above the player's, asks the question. A day of
  // level 0 cannot get here with a VIP level of 0 or more and shows its tip instead.
  if (day->State() == Signed && Attribute(PlayerAttribute::vipLvl) < day->Vip_level()) {
    resources::DialogMgr::Instance()->OpenDialog(
        Format(ConstText(ActivityHubView::kVipQuestionText), day->Vip_level()),
        Unbound<void(bool)>([](bool yes) {
          // The destination comes from the constants; if that entry is empty, even a yes leads
          // nowhere.
          const std::string recharge = ConstText(ActivityHubView::kRechargeGoto);
          if (yes && !recharge.empty()) resources::SceneMgr::Instance()->Goto(recharge);
        }),
        false, kDialogComponent, kDialogPriority, false);
    return;
  }
  // Without an award list there is nothing to explain, so the press has no effect.
  if (day->AwardList() && table->Exist(RewardCell))
    ui::ViewUtils::ShowItemTip(table->GetEngineElement<ui::ItemCellView>(RewardCell));
}

// A stamina gift. --------------------------------------------------------------------------

void TimingStrengthSomeOne::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::TimingStrengthResponse>& gift = VTThriftData();
  if (!gift || !table) return;
  // The rewards may arrive later, through a load, so the texts and the button below do not wait
  // for them.
  BuildRewards();
  Say(*table, NameLabel, gift->Name().Str());
  Say(*table, MessageLabel, gift->Msg().Str());
  Say(*table, DescLabel, gift->Desc().Str());
  if (!table->Exist(ClaimButton)) return;
  // Only state 2 enables the button and lights its dot; every other state disables it but still
  // picks its own text.
  const bool claimable = gift->State() == kClaimable;
  VTRefDataExtension::SetEventTrigger(
      *table, ClaimButton, claimable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable,
      app::ConstDict::Instance()
          ->GetStringDictValue(ActivityHubView::kGiftButtonTexts, gift->State())
          .Str(),
      0, kGiftGuide + gift->Id());
  if (Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(ClaimButton))
    button->OnTagNew(claimable ? 1 : 0);
}

// Works in two passes. While control is empty, the first pass loads the cells and its callback
// calls this method again; the second finds control set and builds the rewards. Later records go
// straight to the build.
void TimingStrengthSomeOne::BuildRewards() {
  const Ptr<messages::TimingStrengthResponse>& gift = VTThriftData();
  if (!gift || !gift->AwardList()) return;
  if (control) return control->Build(gift->AwardList(), &kGiftCellHidden);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount =
      table && table->Exist(RewardMount) ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount), loading_,
      [keeper = Ref<TimingStrengthSomeOne>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        // The handle can be empty by the time the load ends, if the row has been destroyed.
        if (!keeper || !cells) return;
        // control must be set before the repeated call, or that call would start another load
        // instead of building.
        keeper->control = cells;
        // The gift is read again there, so a record replaced during the load is the one whose
        // rewards are shown.
        keeper->BuildRewards();
      });
}

void TimingStrengthSomeOne::_OnFunction(int) {
  const Ptr<messages::TimingStrengthResponse>& gift = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!gift || !table) return;
  // Sends the claim, then changes the button at once without waiting for the reply.
  net::RequestFactory::SendTimingStrengthRequest(Claim, gift->Id());
  if (!table->Exist(ClaimButton)) return;
  // Shows the text of state 1 and guide id 0. The gift's record is not changed, so the next fill
  // sets the button from whatever state its record has.
  VTRefDataExtension::SetEventTrigger(
      *table, ClaimButton, VTUITriggerState::ShowButDisable,
      app::ConstDict::Instance()
          ->GetStringDictValue(ActivityHubView::kGiftButtonTexts, kClaimedText)
          .Str(),
      0, 0);
  if (Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(ClaimButton))
    button->OnTagNew(0);
}

}  // namespace vt::allies
