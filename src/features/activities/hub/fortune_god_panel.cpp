/*
 * Runs a guessing panel with two choice cards, a counter and a main reward, all driven by server
 * replies. OnData sends the state request for a quest, and _OnInit branches on the reply's type: a
 * state answer rebuilds the choices, a guess answer updates them through Reveal, and a claim
 * answer redraws the counter. The cards hold copies of the panel's choice records and send the
 * guess themselves. A state answer has to come before a guess answer, because Reveal only updates
 * choices that are already listed.
 */
#include "features/activities/hub/fortune_god_panel.h"

#include "app/config/const_dict.h"
#include "base/error.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_FortuneGodResponse;
using ui::VTRefDataExtension;

using ui::components::Visible;

// Builds the counter text from two configured texts, a prefix and a pattern. With num 3 and maxNum
// 7 an empty pattern gives the prefix followed by "3/7", and a pattern that Format rejects falls
// back to the same form instead of letting the error escape into the reply handling.
std::string CountText(int32_t num, int32_t maxNum) {
  const std::string prefix = app::ConstDict::Instance()->Get(FortuneGodPanel::kCounterText);
  const std::string pattern = app::ConstDict::Instance()->Get(FortuneGodPanel::kCountText);
  try {
    return prefix + Format(pattern.empty() ? "{0}/{1}" : pattern, num, maxNum);
  } catch (const FormatError&) {
    return prefix + std::to_string(num) + "/" + std::to_string(maxNum);
  }
}

}  // namespace

void FortuneGodPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kFortuneGodResponse);
}

// Undoes the registration of _OnAwake before the base class tears down, so the two calls must keep
// naming the same response.
void FortuneGodPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kFortuneGodResponse);
  VTRefThriftComponentView::_OnDestroy();
}

void FortuneGodPanel::OnData(const ActivityGroup& group) {
  // A null or empty group, or a null first entry, leaves questId and the cards as they were.
  // Further entries are ignored.
  if (!group || group.Empty() || !group[0]) return;
  questId = group[0]->QuestID();
  net::RequestFactory::SendVTQ_FortuneGodRequset(StateOperation, questId, 0);
}

// Null when there is no table or the layout lacks the element, so callers test the result before
// using it.
Ref<OperationalActivityGuessItem> FortuneGodPanel::Card(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element)
             ? table->GetEngineElement<OperationalActivityGuessItem>(element)
             : nullptr;
}

void FortuneGodPanel::ShowCounter(const VTQ_FortuneGodResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A negative Num means there is no counter: the label is emptied and the mark shown instead.
  // Zero is a real count and reads as 0 of MaxNum.
  const bool none = reply.Num() < 0;
  VTRefDataExtension::SetText(*table, CounterLabel,
                              none ? "" : CountText(reply.Num(), reply.MaxNum()));
  Visible(*table, NoCounterMark, none);
  VTRefDataExtension::SetText(*table, AwardNameLabel, reply.AwardName().Str());
  if (table->Exist(AwardIcon))
    VTRefDataExtension::SetSpriteName(*table, AwardIcon, reply.AwardIcon());
}

void FortuneGodPanel::_OnInit() {
  const Ptr<VTQ_FortuneGodResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Both the reply and the binding table are dereferenced below without further tests.
  if (!reply || !table) return;
  switch (reply->RespType()) {
    case StateAnswer: {
      if (table->Exist(Background))
        VTRefDataExtension::SetTexture(*table, Background, reply->BgImage());
      VTRefDataExtension::SetText(*table, NameLabel, reply->Name().Str());
      VTRefDataExtension::SetText(*table, DescLabel, reply->Desc().Str());
      VTRefDataExtension::SetText(*table, AwardDescLabel, reply->AwardDesc().Str());
      ShowCounter(*reply);
      // Reveal looks choices up by id in this list, so choices of an earlier state must not linger
      // in it.
      clickItems.clear();
      auto choice = [&](int32_t id, int32_t icon, const protocol::String& text,
                        const protocol::String& caption, int card) {
        ClickItemObject item{id,     icon, text.Str(), caption.Str(), reply->SelectedId() == id,
                             questId};
        clickItems.push_back(item);
        // Init also turns the card's click area on, so the lock for a choice already picked has to
        // run after both cards are filled.
        if (Ref<OperationalActivityGuessItem> view = Card(card)) view->Init(item);
      };
      // A choice the reply leaves out gets no record, and its card is not touched.
      if (reply->__isset.id1)
        choice(reply->Id1(), reply->Icon1(), reply->Text1(), reply->TextStr1(), FirstCard);
      if (reply->__isset.id2)
        choice(reply->Id2(), reply->Icon2(), reply->Text2(), reply->TextStr2(), SecondCard);
      // A pick was made: neither card takes another.
      for (const ClickItemObject& item : clickItems) {
        if (!item.IsGuess) continue;
        for (int card : {int(FirstCard), int(SecondCard)}) {
          if (Ref<OperationalActivityGuessItem> view = Card(card)) view->DisableClick(false);
        }
        // One picked choice is enough to lock both cards, so the search ends here.
        break;
      }
      if (table->Exist(OpenAnimation))
        VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
      // The reward is claimable from Num equal to MaxNum upwards, for example 5 of 5. OnFunction
      // uses the same test to choose between claiming and previewing, so change them together.
      if (reply->Num() >= reply->MaxNum() && table->Exist(ClaimableAnimation)) {
        VTRefDataExtension::StartAnimation(*table, ClaimableAnimation);
      }
      return;
    }
    case GuessAnswer:
      Reveal(*reply, reply->Id1(), reply->Icon1(), reply->Text1().Str(), reply->TextStr1().Str(),
             FirstCard, FirstReveal);
      Reveal(*reply, reply->Id2(), reply->Icon2(), reply->Text2().Str(), reply->TextStr2().Str(),
             SecondCard, SecondReveal);
      // Only the counter text is refreshed after a guess; the award's name and icon stay as the
      // last ShowCounter call set them.
      VTRefDataExtension::SetText(*table, CounterLabel, CountText(reply->Num(), reply->MaxNum()));
      if (reply->Num() >= reply->MaxNum() && table->Exist(ClaimableAnimation)) {
        VTRefDataExtension::StartAnimation(*table, ClaimableAnimation);
      }
      return;
    case ClaimAnswer:
      ShowCounter(*reply);
      // After a claim the count may still reach MaxNum, and then the icon keeps its tweens.
      if (reply->Num() < reply->MaxNum() && table->Exist(AwardIcon)) {
        // The reward icon stops moving once it can no longer be claimed.
        Ref<engine::SceneObject> icon = table->GetEngineElementSceneObject(AwardIcon);
        for (const Ref<ui::UITweener>& tween : icon->GetComponents<ui::UITweener>()) {
          if (tween) icon->Scene().Destroy(Ref<engine::Component>(tween.Get()));
        }
        // A tween may have left the icon at some in-between size, so its scale is put back to 1.
        icon->GetTransform().SetLocalScale(glm::dvec3(1));
      }
      return;
    default: return;
  }
}

// A choice's new picture and texts show when its reveal ends.
void FortuneGodPanel::Reveal(const VTQ_FortuneGodResponse& reply, int32_t id, int32_t icon,
                             const std::string& text, const std::string& caption, int card,
                             int animation) {
  // Records are matched by id and changed in place; an id that no state answer listed changes
  // nothing.
  for (ClickItemObject& item : clickItems) {
    if (item.Id != id) continue;
    item.ImageId = icon;
    item.SpeakTxt = text;
    item.DwonTxt = caption;
    item.IsGuess = reply.SelectedId() == item.Id;
    Ref<OperationalActivityGuessItem> view = Card(card);
    if (view) {
      // The card receives the new record without being redrawn, so the old picture stays up while
      // the reveal plays. UpdateData, called from the animation's end, is what makes the change
      // visible.
      view->Data = item;
      // Runs for both choices, picked or not, so no second guess can be tapped.
      view->DisableClick(false);
    }
    Ref<core::IVTRefData> table = RefData();
    // Only the picked choice goes on to a reveal and a redraw; the other keeps its present look.
    if (!item.IsGuess || !table) continue;
    if (table->Exist(animation)) {
      VTRefDataExtension::StartAnimation(
          *table, animation, false, true,
          Bind(this, card == FirstCard ? &FortuneGodPanel::FirstCardAnimationEnd
                                       : &FortuneGodPanel::SecondCardAnimationEnd));
    } else if (view) {
      // Without a reveal animation no end callback will come, so the card is redrawn at once.
      view->UpdateData();
    }
  }
}

void FortuneGodPanel::FirstCardAnimationEnd() {
  if (Ref<OperationalActivityGuessItem> view = Card(FirstCard)) view->UpdateData();
}

void FortuneGodPanel::SecondCardAnimationEnd() {
  if (Ref<OperationalActivityGuessItem> view = Card(SecondCard)) view->UpdateData();
}

// The key is ignored: a press claims the reward when the counter is full, and otherwise opens a
// preview of the award list if the reply carries one.
void FortuneGodPanel::OnFunction(int) {
  const Ptr<VTQ_FortuneGodResponse>& reply = VTThriftData();
  if (!reply) return;
  if (reply->Num() >= reply->MaxNum()) {
    return net::RequestFactory::SendVTQ_FortuneGodRequset(ClaimOperation, questId, 0);
  }
  if (reply->AwardList()) ui::AwardReview::Review(reply->AwardList(), "");
}

// A choice. ---------------------------------------------------------------------------------

void OperationalActivityGuessItem::Init(const FortuneGodPanel::ClickItemObject& choice) {
  Data = choice;
  // Must be set before UpdateData, which returns early while it is false.
  HasData = true;
  UpdateData();
  DisableClick(true);
}

// Draws the card from Data alone, so whoever changes Data decides when the change appears.
void OperationalActivityGuessItem::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !HasData) return;
  if (table->Exist(Picture)) VTRefDataExtension::SetTexture(*table, Picture, Data.ImageId);
  VTRefDataExtension::SetText(*table, SpeechLabel, Data.SpeakTxt);
  VTRefDataExtension::SetText(*table, CaptionLabel, Data.DwonTxt);
  Visible(*table, PickedMark, Data.IsGuess);
}

// The flag goes straight to the picture's collider: true makes the card clickable and false locks
// it, despite the method's name.
void OperationalActivityGuessItem::DisableClick(bool enable) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Picture))
    VTRefDataExtension::SetBoxColliderEnable(*table, Picture, enable);
}

// Sends the guess with the quest id stored in the choice, so the card needs no link to its panel.
// Nothing changes locally until the answer arrives.
void OperationalActivityGuessItem::OnFunction() {
  if (!HasData) return;
  net::RequestFactory::SendVTQ_FortuneGodRequset(FortuneGodPanel::GuessOperation, Data.QuestId,
                                                 Data.Id);
}

void DescribeFortunePanel(engine::ComponentRegistry& registry) {
  registry.Register<FortuneGodPanel>([](engine::ComponentDescriber<FortuneGodPanel>& d) {
    d.Method("FirstCardAnimationEnd", &FortuneGodPanel::FirstCardAnimationEnd);
    d.Method("SecondCardAnimationEnd", &FortuneGodPanel::SecondCardAnimationEnd);
  });
  registry.Register<OperationalActivityGuessItem>();
}

}  // namespace vt::activities
