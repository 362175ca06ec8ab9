/*
 * Shows a monthly review as a row of named tags, a spoken text, an award box and a result button.
 * _OnInit sorts the replies: a review lays out the tags, a result relights them and may queue an
 * animation, and a claim updates the box. The review has to come first, because it writes the tag
 * names by which a later result finds its tags. It also stores the award list that the award
 * button previews when there is nothing to claim.
 */
#include "features/allies/hub/evaluate_view.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/managers/evaluate_data_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/config/text_tables.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/rewards/award_review.h"

namespace vt::allies {
namespace {

using messages::VTQ_MonthReviewResponse;
using ui::VTRefDataExtension;

enum Answer : int8_t { ReviewAnswer = 0, ResultAnswer = 1, ClaimedAnswer = 2 };
constexpr int8_t kLit = 1;
constexpr int8_t kEveryoneGroup = 0;

// Used both to write the tag names and to look for them again, so that the two texts agree.
std::string NameOfTag(int8_t key) {
  return app::ConstDict::Instance()->GetStringDictValue(EvaluateView::kTagNames, key).Str();
}

}  // namespace

void EvaluateView::_OnInit() {
  const Ptr<VTQ_MonthReviewResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  switch (reply->RespType()) {
    // The award box and the button are refreshed the same way after a review and a result, while a
    // claim touches the box alone.
    case ReviewAnswer: ShowReview(*reply); return ShowAwardAndButton(*reply);
    case ResultAnswer: ShowResult(reply); return ShowAwardAndButton(*reply);
    case ClaimedAnswer: return ShowClaimed(*reply);
    default: return;
  }
}

// A part is an object with an element table of its own. The result is null when the id is missing
// or the object has no such table, and callers must test it.
Ref<core::IVTRefData> EvaluateView::Part(int id) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> part =
      table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
  return part ? part->GetComponent<core::IVTRefData>() : nullptr;
}

// The tags follow the keys in ascending order, one place each.
void EvaluateView::ShowReview(const VTQ_MonthReviewResponse& reply) {
  TalkContent(reply.Content().Str());
  // A reply without a list leaves the earlier awards in place for the preview.
  if (reply.Awardlist()) awards = reply.Awardlist();
  if (!reply.StateMap()) return;
  std::vector<std::pair<int8_t, int8_t>> entries;
  for (const auto& [key, state] : reply.StateMap()) entries.emplace_back(key, state);
  // Sorted so that the places do not depend on the order of the map. Keys 5, 2 and 9 put 2 on
  // FirstTag, 5 on the next element and 9 on the one after.
  std::sort(entries.begin(), entries.end());
  int element = FirstTag;
  for (const auto& [key, state] : entries) ShowTag(element++, key, state);
}

void EvaluateView::ShowTag(int element, int8_t key, int8_t state) {
  Ref<core::IVTRefData> tag = Part(element);
  // With more keys than tag elements, the surplus ones end here without effect.
  if (!tag) return;
  if (tag->Exist(TagName)) VTRefDataExtension::SetText(*tag, TagName, NameOfTag(key));
  // A state other than kLit hides the mark and dims the tag.
  if (tag->Exist(LitMark)) core::VTRefDataBaseExtension::SetVisible(*tag, LitMark, state == kLit);
  if (tag->Exist(TagLook))
    VTRefDataExtension::SetAlpha(*tag, TagLook, state == kLit ? 1.0f : kDimmed);
}

void EvaluateView::ShowResult(const Ptr<VTQ_MonthReviewResponse>& reply) {
  if (reply->__isset.ranking) {
    // The result waits its turn among the dialogs, then plays.
    auto item = MakePtr<resources::VTDialogItem>();
    item->priority = kResultPriority;
    // Copied because the callback runs when the dialog's turn comes, and by then another reply may
    // have taken the place of this one.
    std::string content = reply->Content().Str();
    item->callback = Bind(this, [this, content](bool) { PlayResult(content); });
    resources::DialogMgr::Instance()->Append(item);
  }
  if (!reply->StateMap()) return;
  for (const auto& [key, state] : reply->StateMap()) {
    const std::string name = NameOfTag(key);
    // A result does not rely on the order of the keys: it looks for the tag whose shown text
    // equals the name and changes the first match. A key whose name is on no tag is passed over.
    for (int element = FirstTag; element <= LastTag; ++element) {
      Ref<core::IVTRefData> tag = Part(element);
      const std::string* shown =
          tag && tag->Exist(TagName) ? VTRefDataExtension::GetText(*tag, TagName) : nullptr;
      if (!shown || *shown != name) continue;
      ShowTag(element, key, state);
      break;
    }
  }
}

void EvaluateView::PlayResult(std::string content) {
  Ref<core::IVTRefData> table = RefData();
  // Without the animation the text is shown at once, so the result is not lost.
  if (!table || !table->Exist(ResultAnimation)) return TalkContent(content);
  VTRefDataExtension::StartAnimation(
      *table, ResultAnimation, true, true, Bind(this, [this, content = std::move(content)] {
        // Runs at the end of the result animation, so the text does not give the outcome away
        // early. The table is fetched anew because time has passed.
        TalkContent(content);
        if (Ref<core::IVTRefData> parts = RefData(); parts && parts->Exist(SpeechAnimation))
          VTRefDataExtension::StartAnimation(*parts, SpeechAnimation, true, true);
      }));
}

void EvaluateView::ShowAwardAndButton(const VTQ_MonthReviewResponse& reply) {
  Ref<core::IVTRefData> box = Part(AwardBox);
  if (reply.__isset.awardState && box) {
    // A claimable award starts the waiting animation and leaves the claimed mark alone; in the
    // other states the mark shows just for Claimed.
    if (reply.AwardState() == Claimable) {
      if (box->Exist(WaitingAnimation))
        VTRefDataExtension::StartAnimation(*box, WaitingAnimation, true, true);
    } else if (box->Exist(ClaimedMark)) {
      core::VTRefDataBaseExtension::SetVisible(*box, ClaimedMark, reply.AwardState() == Claimed);
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ResultButton)) {
    VTRefDataExtension::SetButtonState(
        *table, ResultButton,
        reply.State() != 0 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  }
}

void EvaluateView::ShowClaimed(const VTQ_MonthReviewResponse& reply) {
  Ref<core::IVTRefData> box = Part(AwardBox);
  // A claim reply that does not confirm the award as claimed changes nothing.
  if (!box || !reply.__isset.awardState || reply.AwardState() != Claimed) return;
  if (box->Exist(ClaimedMark)) core::VTRefDataBaseExtension::SetVisible(*box, ClaimedMark, true);
  // Ends the animation that ShowAwardAndButton started while the award was waiting.
  if (box->Exist(WaitingAnimation))
    VTRefDataExtension::StopAnimation(*box, WaitingAnimation, false, true);
}

void EvaluateView::TalkContent(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SpeechLabel)) VTRefDataExtension::SetText(*table, SpeechLabel, text);
}

// This overload picks a random line of a group, while the string one shows a given text. An empty
// group or a null line leaves the speech as it was.
void EvaluateView::TalkContent(int8_t groupId) {
  List<Ptr<data::EvaluateItem>> lines =
      app::EvaluateDataManager::Instance()->GetItemsByGroupId(groupId);
  if (!lines || lines.Empty()) return;
  // The upper bound is the last index, so four lines give the bounds 0 and 3. The empty list has
  // been ruled out above.
  const Ptr<data::EvaluateItem>& line = lines[app::Utils::GetRand(0, lines.Count() - 1)];
  if (!line) return;
  const std::string content = line->Content().Str();
  // Lines for everyone are shown as they are. Lines of other groups are patterns that receive the
  // player's role name.
  TalkContent(groupId == kEveryoneGroup ? content : Format(content, app::VTUserInfo::GameRoleName));
}

void EvaluateView::_OnFunction(int keyEvent) {
  const Ptr<VTQ_MonthReviewResponse>& reply = VTThriftData();
  switch (keyEvent) {
    case ResultKey: return net::RequestFactory::SendVTQ_MonthReviewRequset(AskResult);
    case AwardKey:
      // The same key claims or previews: a claimable award is requested from the server, and
      // otherwise the stored list is opened, provided a review has brought one.
      if (reply && reply->AwardState() == Claimable)
        return net::RequestFactory::SendVTQ_MonthReviewRequset(ClaimAward);
      if (awards) ui::AwardReview::Review(awards, "");
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

void EvaluateView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EvaluateView>(ui::DescribeScreen<EvaluateView>);
}

}  // namespace vt::allies
