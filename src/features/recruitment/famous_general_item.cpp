/*
 * Draws one famous general of the ladder from its record and handles presses on it and on its
 * reward boxes. Drawing starts in _OnInit, which settles isOpen, picks the open or the locked
 * look, hands the record on to an attached detail view and checks whether that view can fold away.
 * Opening and closing the stages go through the parent FamousGeneralView, which calls back into
 * OpenInfo once the ladder has moved. The star total, isOpen and _buttonVisible stay on the item,
 * so later presses and redraws depend on them.
 */
#include "features/recruitment/famous_general_item.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_view.h"
#include "protocol/family/child_fight.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"

namespace vt::recruitment {
namespace {

using core::VTRefDataBaseExtension;
using messages::FamousGeneral;
using ui::VTRefDataExtension;

using ui::components::Visible;

// True while a box is still locked or claimable, as both states lie below Claimed (2). Null
// entries are skipped, and an empty list gives false: a general without boxes has nothing left to
// claim.
bool AnyBoxBelowClaimed(const FamousGeneral& record) {
  for (const auto& box : record.AwardBoxList()) {
    if (box && box->State() < FamousGeneralAwardBoxItem::Claimed) return true;
  }
  return false;
}

int32_t StarsOf(const FamousGeneral& record) {
  int32_t sum = 0;
  for (const auto& stage : record.ChildFamousGeneralList()) {
    if (stage) sum += stage->Star_nun();
  }
  return sum;
}

// The previous famous general has every stage open or won and a stage box waiting to be
// claimed: the lock names what is left to do there.
bool ClaimableBefore(const Ptr<FamousGeneral>& before) {
  if (!before || !before->ChildFamousGeneralList() || before->ChildFamousGeneralList().Count() == 0)
    return false;
  bool claimable = false;
  for (const auto& stage : before->ChildFamousGeneralList()) {
    // One missing or locked stage settles the answer at once, even if an earlier stage had a
    // claimable box, so the result is known only after the last stage.
    if (!stage || stage->State() < FamousGeneralDetailView::OpenStage) return false;
    if (stage->AwardBox() && stage->AwardBox()->State() == FamousGeneralAwardBoxItem::Claimable) {
      claimable = true;
    }
  }
  return claimable;
}

}  // namespace

// Reads the stars field instead of summing again, so ShowOpen has to store the new total before it
// asks. Fifteen stars with one box still claimable do not count as completed.
bool FamousGeneralItem::IsCompleted() const {
  const Ptr<FamousGeneral>& record = VTThriftData();
  return record && stars >= kStarsOfCompletion && !AnyBoxBelowClaimed(*record);
}

void FamousGeneralItem::_OnInit() {
  const Ptr<FamousGeneral>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t level =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
  // Both conditions have to hold: at level 30 with a required level of 35 the item stays locked
  // even if the record says open. levelTooLow is kept apart because ShowLocked picks its text by
  // it.
  const bool levelTooLow = level < record->RequiredLevel();
  isOpen = !levelTooLow && record->IsOpen();
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, record->General_name().Str());
  }
  if (table->Exist(HalfImage)) {
    // Copied into the callback, so the texture is greyed by the state this draw found. The
    // callback fetches RefData again and does nothing if there is none.
    const bool grey = !isOpen;
    VTRefDataExtension::SetTexture(*table, HalfImage, record->Image_id(), kHalfImageType,
                                   Bind(this,
                                        [this, grey] {
                                          if (Ref<core::IVTRefData> parts = RefData()) {
                                            VTRefDataExtension::SetTextureGray(*parts, HalfImage,
                                                                               grey);
                                          }
                                        }),
                                   kHalfImagePriority);
  }
  if (isOpen) {
    ShowOpen(*table, *record);
  } else {
    ShowLocked(*table, *record, levelTooLow);
  }
  if (detailView) detailView->SetVTThriftData(record);
  AwardBoxListDrawingHisAward();
}

void FamousGeneralItem::ShowOpen(core::IVTRefData& table, const FamousGeneral& record) {
  // Stored first: IsCompleted, the slider and the button's wording all read this total.
  stars = StarsOf(record);
  if (IsCompleted()) {
    Visible(table, ActionButton, false);
    Visible(table, StarSlider, false);
    Visible(table, CompletedMark, true);
  } else {
    Visible(table, CompletedMark, false);
    Visible(table, StarSlider, true);
    if (table.Exist(StarSlider)) {
      // The cast keeps the division out of integers: 9 of 15 stars fill the slider to 0.6 instead
      // of 0.
      VTRefDataExtension::SetSliderValue(table, StarSlider,
                                         static_cast<float>(stars) / kStarsOfCompletion, true);
    }
    // Without a star the button offers a first challenge, otherwise another one. Its visibility
    // follows _buttonVisible, so a redraw while the stages are out does not bring back the button
    // that OpenInfo has hidden.
    setButtonState(stars == 0 ? FirstChallenge : ChallengeAgain);
    Visible(table, ActionButton, _buttonVisible);
  }
  if (AnyBoxBelowClaimed(record) && table.Exist(BoxList)) {
    Visible(table, BoxList, true);
    const int32_t parentId = record.General_id();
    VTRefDataExtension::UpdateListRef<FamousGeneralAwardBoxItem,
                                      Ptr<messages::VTQ_AwardBoxRensponse>>(
        table, BoxList, BoxTemplate, awards, record.AwardBoxList(),
        [parentId](FamousGeneralAwardBoxItem& box,
                   const Ptr<messages::VTQ_AwardBoxRensponse>& data) {
          // Both ids go out with the claim when the box is pressed. For a box on this item the
          // general id is 0 and the parent id is the item's own general.
          box.generalId = 0;
          box.parentGeneralId = parentId;
          box.SetVTThriftData(data);
        });
    VTRefDataExtension::Reposition(table, BoxList, true, true);
  } else {
    Visible(table, BoxList, false);
  }
  Visible(table, LockLabel, false);
  // The description tells what the lock hides; an open item shows its boxes there instead.
  Visible(table, DescLabel, false);
}

void FamousGeneralItem::ShowLocked(core::IVTRefData& table, const FamousGeneral& record,
                                   bool levelTooLow) {
  Ptr<app::ConstDict> texts = app::ConstDict::Instance();
  if (table.Exist(LockLabel)) {
    // A level that is too low takes precedence; the previous general is named when the level
    // suffices but the record is still closed.
    if (levelTooLow) {
      VTRefDataExtension::SetTextFormat(table, LockLabel, texts->Get(kLevelText),
                                        record.RequiredLevel());
    } else {
      Ptr<FamousGeneral> before;
      // The first item has nothing before it. Then before stays null, the name is empty and
      // ClaimableBefore gives false, which selects kLockedText.
      if (Ref<FamousGeneralItem> previous = Parent ? Parent->GetPreposeItem(Index) : nullptr) {
        before = previous->VTThriftData();
      }
      const std::string name = before ? before->General_name().Str() : std::string();
      VTRefDataExtension::SetTextFormat(
          table, LockLabel,
          texts->Get(ClaimableBefore(before) ? kLockedClaimableText : kLockedText), name);
    }
  }
  if (table.Exist(DescLabel)) {
    VTRefDataExtension::SetText(table, DescLabel, record.General_desc().Str());
  }
  Visible(table, LockLabel, true);
  Visible(table, DescLabel, true);
  // Switched off explicitly, because the same item may have been drawn open before. ShowOpen hides
  // the lock and the description for the same reason.
  Visible(table, ActionButton, false);
  Visible(table, StarSlider, false);
  Visible(table, BoxList, false);
  Visible(table, CompletedMark, false);
}

void FamousGeneralItem::setButtonState(int state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ActionButton)) return;
  Ptr<app::ConstDict> texts = app::ConstDict::Instance();
  VTRefDataExtension::SetEventTrigger(*table, ActionButton, ui::VTUITriggerState::Normal,
                                      texts->GetStringDictValue(kButtonTexts, state).Str(),
                                      texts->GetI32DictValue(kButtonSprites, state, 0));
}

void FamousGeneralItem::SetButtonVisible(bool visible) {
  // Remembered before the checks, so the choice outlasts a missing table and ShowOpen can apply it
  // at a later draw.
  _buttonVisible = visible;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (IsCompleted()) return Visible(*table, ActionButton, false);
  // Only an open item shows its button at all.
  if (isOpen) Visible(*table, ActionButton, true);
  const int animation = visible ? ShowButtonAnimation : HideButtonAnimation;
  if (table->Exist(animation)) {
    VTRefDataExtension::StartAnimation(*table, animation, false, true);
  } else if (isOpen) {
    Visible(*table, ActionButton, visible);
  }
}

void FamousGeneralItem::AwardBoxListDrawingHisAward() {
  const Ptr<FamousGeneral>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !detailView) return;
  const auto& stages = record->ChildFamousGeneralList();
  if (!stages || stages.Count() == 0) return;
  // One stage box short of Claimed keeps the stages as they are. Stages without a box do not hold
  // up the folding.
  for (const auto& stage : stages) {
    if (stage && stage->AwardBox() &&
        stage->AwardBox()->State() < FamousGeneralAwardBoxItem::Claimed) {
      return;
    }
  }
  detailView->Object().SetActive(true);
  // Everything here is won and claimed: the stages fold away by themselves.
  if (table->Exist(StarSlider) && VTRefDataExtension::GetSliderValue(*table, StarSlider) >= 1.0f) {
    Ref<FamousGeneralView> view = Parent;
    detailView->SetVisible(false, Unbound<void()>([view] {
                             if (view) view->RepositionLadder();
                           }));
  }
}

void FamousGeneralItem::OpenInfo(int32_t times, int32_t dungeonId, int32_t gotoFunctionId) {
  SetButtonVisible(false);
  if (detailView) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DetailPart)) return;
  Ref<FamousGeneralDetailView> detail =
      table->GetEngineElement<FamousGeneralDetailView>(DetailPart);
  if (!detail) return;
  engine::Transform& at = detail->GetTransform();
  if (at.Parent() != &GetTransform()) {
    at.SetParent(&GetTransform(), false);
    at.Object().SetLayer(Object().Layer());
  }
  // Attached and filled in before it gets its record and is shown, so that the values are in place
  // when the detail draws. A set detailView also marks this item as opened for OnFunction and for
  // the view.
  detailView = detail;
  detail->Parent = Ref<FamousGeneralItem>(this);
  detail->times = times;
  detail->dungeonId = dungeonId;
  detail->gotoFunctionId = gotoFunctionId;
  detail->SetVTThriftData(VTThriftData());
  detail->SetVisible(true);
  // The stages widen this item's column: the ladder makes room beside it.
  if (Parent) Parent->RepositionLadder();
}

void FamousGeneralItem::OnFunction(int keyEvent) {
  // A locked item ignores presses. On an open one ActionKey toggles the stages, while OpenKey does
  // nothing when they are already out.
  if (!isOpen || !Parent) return;
  Ref<FamousGeneralItem> self(this);
  switch (keyEvent) {
    case ActionKey:
      if (detailView) return Parent->HideDetailView(self);
      return Parent->OpenDetailView(self);
    case OpenKey:
      if (!detailView) Parent->OpenDetailView(self);
      return;
    default: break;
  }
}

void FamousGeneralItem::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

void FamousGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FamousGeneralItem>();
}

// The reward box. -------------------------------------------------------------------------------

glm::vec4 FamousGeneralAwardBoxItem::StateColour(int8_t state) {
  constexpr glm::vec4 kLockedRed{0x9e / 255.F, 0x2b / 255.F, 0x25 / 255.F, 1};
  constexpr glm::vec4 kClaimableGreen{0x2e / 255.F, 0x6b / 255.F, 0x2a / 255.F, 1};
  constexpr glm::vec4 kClaimedBrown{0x5f / 255.F, 0x54 / 255.F, 0x44 / 255.F, 1};
  // A value outside the known states is coloured as locked.
  switch (state) {
    case Claimable: return kClaimableGreen;
    case Claimed: return kClaimedBrown;
    default: return kLockedRed;
  }
}

void FamousGeneralAwardBoxItem::_OnInit() {
  const Ptr<messages::VTQ_AwardBoxRensponse>& box = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!box || !table) return;
  if (table->Exist(IconSprite)) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, box->Award_icon());
  }
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, box->Award_name().Str());
  }
  if (table->Exist(StateLabel)) {
    VTRefDataExtension::SetText(
        *table, StateLabel,
        app::ConstDict::Instance()->GetStringDictValue(kStateTexts, box->State()).Str());
    VTRefDataExtension::SetColor(*table, StateLabel, StateColour(box->State()));
  }
  if (!table->Exist(ClaimableAnimation)) return;
  // The other states stop the animation explicitly, because a box that was claimable at the last
  // draw may still be playing it.
  if (box->State() == Claimable) {
    VTRefDataExtension::StartAnimation(*table, ClaimableAnimation);
  } else {
    VTRefDataExtension::StopAnimation(*table, ClaimableAnimation, true);
  }
}

void FamousGeneralAwardBoxItem::OnFunction() {
  const Ptr<messages::VTQ_AwardBoxRensponse>& box = VTThriftData();
  if (!box) return;
  switch (box->State()) {
    case Claimable:
      // The animation stops at once, without waiting for the answer. The state itself is not
      // changed here, so the word and its colour follow when the box is drawn with a new record.
      FamousGeneralView::SendClaim(generalId, parentGeneralId, box->Award_id());
      if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ClaimableAnimation)) {
        VTRefDataExtension::StopAnimation(*table, ClaimableAnimation, true);
      }
      return;
    // A locked box previews its contents under its own name; a claimed one reaches the default and
    // does nothing.
    case Locked: return ui::AwardReview::Review({box->ResourceList(), box->Award_name().Str()});
    default: break;
  }
}

void FamousGeneralAwardBoxItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void FamousGeneralAwardBoxItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FamousGeneralAwardBoxItem>();
}

}  // namespace vt::recruitment
