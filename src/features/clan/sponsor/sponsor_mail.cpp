/*
 * Shows a forces' letters as a short strip and opens one of them as its own screen. The strip
 * keeps the full list in shortMsgs and draws its first few; each cell carries a message id, which
 * OnClickMail looks up again before loading the letter scene and handing it the letter. That
 * screen fills itself in _OnInit, reports the letter as read, and sends an answer or deletion when
 * a button is pressed. The strip's Response has to be set before its all-mail button does
 * anything.
 */
#include "features/clan/sponsor/sponsor_mail.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/mail/email_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ShortMsgResponse;
using ui::VTRefDataExtension;

const protocol::String kNone("");

}  // namespace

bool SponsorMail::InitUIMail(const LetterList& letters) {
  if (!letters) return false;
  // Compared before shortMsgs is replaced, as the old count would be lost. With 3 letters held, a
  // new list of 3 gives true and a list of 2 gives false; both are stored and drawn.
  const bool more = shortMsgs ? letters.Count() >= shortMsgs.Count() : letters.Count() > 0;
  shortMsgs = letters;
  FillUIMail();
  return more;
}

void SponsorMail::FillUIMail() {
  auto shown = LetterList::Make();
  if (shortMsgs) {
    for (const auto& letter : shortMsgs) {
      // Null entries take no place: from a null followed by six letters, the first five letters
      // are shown. Dropping them here also lets the cell callback use its letter unchecked.
      if (shown.Count() >= MaxShowCount) break;
      if (letter) shown.Add(letter);
    }
  }
  int position = 0;
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, Ptr<ShortMsgResponse>>(
      *this, CellGrid, CellTemplate, _mails, shown,
      [this, &position](ui::EmptyItem& cell, const Ptr<ShortMsgResponse>& letter) {
        // The cell holds the message id, not its position, so a click still finds the right letter
        // after the list has been replaced or reordered.
        cell.LongIndex = letter->MsgID();
        cell.SetLongAction(Bind(this, &SponsorMail::OnClickMail));
        // The cells get 681309901, 681309902 and so on, up to 681309905 with five shown.
        cell.SetTriggerFunctionID(kGuideBase + position++);
      },
      nullptr, nullptr, true);
}

// Searches the whole stored list, not just the shown letters. An id that is no longer there opens
// nothing.
void SponsorMail::OnClickMail(int64_t msgId) {
  if (!shortMsgs) return;
  for (const Ptr<ShortMsgResponse>& letter : shortMsgs) {
    if (!letter || letter->MsgID() != msgId) continue;
    if (auto screens = ui::Service<ui::IScreenManager>()) {
      // Loading finishes later, so the callback holds the letter itself and nothing of the strip;
      // a new list arriving meanwhile does not change which letter opens.
      screens->LoadAsync(kLetterScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                           [letter](Ref<ui::IVTSceneViewer> screen) {
                                             if (auto view = RefCast<SponsorMiniMail>(screen))
                                               view->SetVTThriftData(letter);
                                           }));
    }
    return;
  }
}

void SponsorMail::_OnFunction(int keyEvent) {
  if (keyEvent != AllMailKey || !Response) return;
  // Set before loading starts, so that the mail screen finds the user id in place whenever it
  // comes up. The title is copied into the callback for the same reason.
  mail::EmailView::UserID = Response->Id();
  const std::string title =
      Response->ForcesName().Str() + app::ConstDict::Instance()->Get(kMailTitle);
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(mail::EmailView::kSenderMailScene,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([title](Ref<ui::IVTSceneViewer> s) {
                         if (auto view = RefCast<mail::EmailView>(s)) view->SetTilte(title);
                       }));
  }
}

void SponsorMail::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorMail>([](engine::ComponentDescriber<SponsorMail>&) {});
}

// Fills the screen from its letter and then sends the read request, so each run with a letter and
// a table reports it read.
void SponsorMiniMail::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<ShortMsgResponse>& letter = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!letter || !table) return;
  auto& t = *table;
  VTRefDataBaseExtension::SetVisible(t, NoticeMark, letter->MsgType() == NoticeLetter);
  VTRefDataBaseExtension::SetVisible(t, RefuseButton, letter->MsgType() == QuestionLetter);
  VTRefDataBaseExtension::SetVisible(t, AcceptButton, letter->MsgType() == QuestionLetter);
  // A forces' letters show as written.
  VTRefDataExtension::SetText(t, TitleLabel, letter->Title().Str());
  VTRefDataExtension::SetText(t, SenderLabel, letter->User_name().Str());
  VTRefDataExtension::SetText(t, ContentLabel, letter->MsgContent().Str());
  // A missing list and an empty one both count as no rewards.
  const bool rewards = letter->ResourceList() && letter->ResourceList().Count() > 0;
  VTRefDataBaseExtension::SetVisible(t, NoRewardGroup, !rewards);
  VTRefDataBaseExtension::SetVisible(t, RewardGroup, rewards);
  engine::Transform* body = t.GetEngineElementTransform(Body);
  // The one text body serves both layouts and is moved under the place belonging to the visible
  // group.
  engine::Transform* place = t.GetEngineElementTransform(rewards ? RewardPlace : NoRewardPlace);
  if (body && place) {
    // After the change of parent the local position, rotation and scale are reset, so the body
    // sits exactly on its new place.
    body->SetParent(place, false);
    body->SetLocalPosition(glm::dvec3(0));
    body->SetLocalRotation(glm::quat(1, 0, 0, 0));
    body->SetLocalScale(glm::vec3(1));
  }
  if (rewards) {
    Ref<SponsorMiniMail> self(this);
    ui::ViewUtils::LoadAwards(Ref<engine::Transform>(t.GetEngineElementTransform(RewardMount)),
                              loading, [self](const Ref<ui::ResourcePrefabControl>& cells) {
                                // The award cells may arrive after the screen or its letter has
                                // gone, so both are tested again before building.
                                if (!self || !cells || !self->VTThriftData()) return;
                                cells->StylePivot(ui::Pivot::Center);
                                cells->Build(self->VTThriftData()->ResourceList());
                              });
  }
  net::RequestFactory::SendShortMsgRequest(ReadReq, letter->MsgID(), 0, false, kNone, kNone,
                                           letter->List_type(), protocol::String(),
                                           letter->User_id());
  // With "No#Yes" the refuse button reads No and the accept button Yes. If the text does not yield
  // two parts, both buttons keep their captions.
  if (letter->MsgType() == QuestionLetter && !letter->ExtStr().Str().empty()) {
    // "refuse#accept": any further part is no label's.
    if (const auto labels = FirstTwoParts(letter->ExtStr().Str(), '#')) {
      VTRefDataExtension::SetButtonText(t, RefuseButton, labels->first);
      VTRefDataExtension::SetButtonText(t, AcceptButton, labels->second);
    }
  }
}

// Accept and refuse send the same request and differ only in the flag, true for accept.
void SponsorMiniMail::_OnFunction(int keyEvent) {
  const Ptr<ShortMsgResponse>& letter = VTThriftData();
  if (letter) {
    switch (keyEvent) {
      case AcceptKey:
      case RefuseKey:
        net::RequestFactory::SendShortMsgRequest(AnswerReq, letter->MsgID(), letter->MsgType(),
                                                 keyEvent == AcceptKey, kNone, kNone, 0,
                                                 protocol::String(), letter->User_id());
        break;
      case DeleteKey:
        net::RequestFactory::SendShortMsgRequest(DeleteReq, letter->MsgID(), 0, false, kNone, kNone,
                                                 0, protocol::String(), letter->User_id());
        break;
      default: break;
    }
  }
  // Outside the letter check, so the screen closes for every key, even without a letter, and does
  // not wait for the server's reply.
  OnClose();
}

void SponsorMiniMail::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorMiniMail>(ui::DescribeScreen<SponsorMiniMail>);
}

}  // namespace vt::clan
