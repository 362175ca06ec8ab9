/*
 * Runs a quiz screen from server replies: _OnInit reads the parts each reply marks as set and
 * passes them to the ranking, the questions or the countdown. questInfos holds the questions, and
 * fData the one now open; FillQuestInfo picks it, ShowQuestion types it out with its answers, and
 * OnAnswerClick sends the choice. A reply with the changed question then moves the quiz on through
 * UpdateQuestionsData. EndAnswers closes the play when time runs out or no question is left, and
 * clears fData so that a question still waiting to be shown is dropped.
 */
#include "features/activities/games/answer_view.h"

#include <algorithm>
#include <memory>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::QuestInfo;
using messages::TopPlayerResponse;
using messages::VTQ_ActivityQuestResponse;
using ui::VTRefDataExtension;

// The ranking's clip (centre and size) with the player's own row under it, and without: the row
// takes the bottom of the ranking's area.
const glm::vec4 kClipWithSelf(0, 49, 276, 396);
// Both regions end at the same upper edge, 49 + 396 / 2 = 247 and 0 + 494 / 2 = 247. The lower
// edge moves from -247 to -149, which leaves 98 units for the own row; change centre and height
// together or the upper edge shifts.
const glm::vec4 kClipWithoutSelf(0, 0, 276, 494);
constexpr float kTick = 1.0f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

using ui::components::Visible;

// An id missing from the binding table reads as 0, so callers need no check of their own.
int32_t IntValue(core::IVTRefData& table, int id) {
  return table.Exist(id) ? table.GetElement<int32_t>(id) : 0;
}

}  // namespace

void AnswerView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // Both end marks start hidden; EndAnswers shows the one that fits how the quiz ended.
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, TimeUpMark, false);
    Visible(*table, AllDoneMark, false);
  }
}

void AnswerView::_OnInit() {
  const Ptr<VTQ_ActivityQuestResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  // A reply may carry only some of the fields. What it leaves out keeps its earlier value on the
  // screen and in the members.
  const auto& set = reply->__isset;
  if (set.titleImage && table->Exist(TitlePicture))
    VTRefDataExtension::SetTexture(*table, TitlePicture, reply->TitleImage());
  if (set.back_image && table->Exist(BoardPicture))
    VTRefDataExtension::SetTexture(*table, BoardPicture, reply->Back_image());
  if (set.content) helpContent = reply->Content().Str();
  if (set.type_id) _typeId = reply->Type_id();
  if (set.top) {
    FillRankingData();
    // Replies that carry a ranking can come again and again, so the flag keeps each of them from
    // starting one more repeating request.
    if (!_startReckontime) {
      _startReckontime = true;
      // The first request goes out a minute from now, not at once.
      StartCoroutineRepeatWaitForSeconds(
          0, kRankingEvery,
          [this] {
            // _typeId is read when the request goes out, so a type from a later reply is used
            // without restarting the routine.
            net::RequestFactory::SendVTQ_ActivityQuestRequest(RankingOperation, 0,
                                                              protocol::String(), _typeId);
          },
          [] { return false; }, nullptr);
    }
  }
  // The full list goes in before the single changed question, so that a reply with both applies
  // the change to the new list.
  if (set.questInfoList) FillQuestionsData();
  if (set.questInfo) UpdateQuestionsData();
  if (set.duration) {
    _tickTime = reply->Duration();
    // A routine already started is kept: it reads _tickTime at each step and carries on from the
    // new duration. The direct Tick shows the time at once, as the routine's own first step comes
    // a second later.
    if (!disposable) {
      Tick();
      disposable = StartCoroutineRepeatWaitForSeconds(
          0, kTick, [this] { Tick(); }, [this] { return _tickTime < 0; }, nullptr);
    }
  }
}

// One step of the countdown: the time left, then a second less; once below one the answers go.
void AnswerView::Tick() {
  Ref<core::IVTRefData> table = RefData();
  // Below zero means the countdown is over, which is also what stops the routine.
  if (!table || _tickTime < 0) return;
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              Text(kCountdownText) + app::Utils::GetTimeResidue(_tickTime, false));
  --_tickTime;
  // From 3 the label shows 3, 2 and 1, and the step that shows 1 also ends the answers. Setting -1
  // here stops later steps from ending them twice.
  if (_tickTime < 1) {
    _tickTime = -1;
    EndAnswers(TimeUpMark);
  }
}

void AnswerView::EndAnswers(int mark) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The cells are only switched off and stay in actionItems, where the next question's fill finds
  // them.
  for (const Ref<ui::ActionItem>& cell : actionItems) {
    if (cell) cell->Object().SetActive(false);
  }
  // Typing has to stop before the label is emptied, or its next step would write the question
  // back.
  if (typing) StopRoutine(typing);
  VTRefDataExtension::SetText(*table, QuestionLabel, "");
  Visible(*table, mark, true);
  fData = nullptr;
}

void AnswerView::FillRankingData() {
  const Ptr<VTQ_ActivityQuestResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table || !reply->Top()) return;
  VTRefDataExtension::UpdateListRef<ui::RankingItem, Ptr<TopPlayerResponse>>(
      *this, RankingList, RankingTemplate, rankingItems, reply->Top(),
      [this](ui::RankingItem& row, const Ptr<TopPlayerResponse>& entry) {
        row.OnItemClick = Bind(this, &AnswerView::ShowRewards);
        row.ConciseInit(entry);
      },
      nullptr, nullptr, true);
  // The player's own entry is looked up in the ranking itself, so the separate row appears only
  // while the player is among the listed ones.
  Ptr<TopPlayerResponse> own;
  for (const Ptr<TopPlayerResponse>& entry : reply->Top()) {
    if (entry && entry->User_id() == app::VTUserInfo::GameUserId) {
      own = entry;
      break;
    }
  }
  if (table->Exist(RankingPanel)) {
    if (Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(RankingPanel)) {
      panel->SetBaseClipRegion(own ? kClipWithSelf : kClipWithoutSelf);
    }
  }
  Visible(*table, SelfHolder, static_cast<bool>(own));
  if (own && table->Exist(SelfHolder) && table->Exist(RankingTemplate)) {
    // The own row is made once and then refilled on each ranking; when the player drops out, only
    // its holder is hidden.
    if (!_self) {
      _self =
          VTRefDataBaseExtension::Instantiate<ui::RankingItem>(*table, SelfHolder, RankingTemplate);
      if (_self) {
        _self->Object().SetActive(true);
        _self->OnItemClick = Bind(this, &AnswerView::ShowRewards);
      }
    }
    if (_self) {
      _self->ConciseInit(own);
      if (Ref<core::IVTRefData> parts = _self->RefData(); parts && parts->Exist(kSelfMarkElement)) {
        VTRefDataExtension::SetSpriteName(*parts, kSelfMarkElement,
                                          IntValue(*table, SelfMarkSprite));
      }
    }
  }
  if (table->Exist(RankingTemplate)) {
    if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(RankingTemplate)) {
      // Turned on after the rows have been filled, and left on for later rankings.
      grid->animateSmoothly = true;
    }
  }
}

void AnswerView::ShowRewards(Ref<ui::RankingItem> row) {
  if (!row || !row->Response) return;
  // The review gets deep copies, so nothing it does to them reaches the rewards held by the
  // ranking entry.
  List<Ptr<messages::VTQ_ResourceResponse>> copy =
      List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (const auto& rewards = row->Response->ResourceList()) {
    for (const auto& reward : rewards) {
      if (reward) copy.Add(app::Utils::DeepCopyByBin(reward));
    }
  }
  ui::AwardReview::Review(copy, Text(kAwardTitleText));
}

bool AnswerView::CalculationCount() {
  Ref<core::IVTRefData> table = RefData();
  // With no list there is nothing to answer, which counts as finished, as does an empty list (0 of
  // 0).
  if (!questInfos) return true;
  int answered = 0;
  int right = 0;
  for (const Ptr<QuestInfo>& question : questInfos) {
    if (!question) continue;
    // Right and wrong both count as answered. States Right, Wrong and Open show "2/3" and "1", and
    // the result is false because one question remains.
    if (question->State() == Right || question->State() == Wrong) ++answered;
    if (question->State() == Right) ++right;
  }
  if (table) {
    VTRefDataExtension::SetTextFormat(*table, CountLabel, "{0}/{1}", answered, questInfos.Count());
    VTRefDataExtension::SetTextFormat(*table, RightLabel, "{0}", right);
  }
  return answered == questInfos.Count();
}

void AnswerView::FillQuestionsData() {
  questInfos = VTThriftData()->QuestInfoList();
  FillQuestInfo(false);
}

void AnswerView::UpdateQuestionsData() {
  const Ptr<QuestInfo>& changed = VTThriftData()->QuestInfo();
  if (!changed || !questInfos) return;
  for (const Ptr<QuestInfo>& kept : questInfos) {
    // Questions are matched by id. Content and answers are replaced only if the change carries
    // them, while the state is always taken over, since it decides which question comes next.
    if (!kept || kept->Quest_id() != changed->Quest_id()) continue;
    if (changed->__isset.content) kept->SetContent(changed->Content());
    if (changed->__isset.answerList) kept->SetAnswerList(changed->AnswerList());
    kept->SetState(changed->State());
  }
  FillQuestInfo(true);
}

void AnswerView::FillQuestInfo(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // This also refreshes both counters, so it has to run even when the quiz is not finished.
  if (CalculationCount()) return EndAnswers(AllDoneMark);
  fData = nullptr;
  for (const Ptr<QuestInfo>& question : questInfos) {
    // The first open question in list order is taken, and the others wait their turn.
    if (question && question->State() == Open) {
      fData = question;
      break;
    }
  }
  if (!fData) return;
  // Only a change after an answer pauses, so that the outcome can be seen; a fresh list shows its
  // question without delay.
  const float delay =
      isUpdate && table->Exist(NextQuestionDelay) ? table->GetElement<float>(NextQuestionDelay) : 0;
  Ptr<QuestInfo> question = fData;
  // The routine keeps the question it was started for. ShowQuestion compares it with fData and
  // does nothing if another was picked or the answers ended during the pause.
  StartCoroutineWaitForSeconds(delay, [this, question] { ShowQuestion(question); });
}

void AnswerView::ShowQuestion(const Ptr<QuestInfo>& question) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !question || question != fData) return;
  const std::string text = question->Content().Str();
  // The typing time is shared out over the text: 30 units get 0.15 / 30 = 0.005 seconds each, so
  // long and short questions take about equally long. The minimum of 1 avoids dividing by zero on
  // an empty text.
  PlayTextAnimation(kTypingSeconds / static_cast<float>(std::max(1, Utf16Length(text))), text);
  const List<protocol::String>& answers = question->AnswerList();
  if (!answers) return;
  // Cleared before the fill, which appends one text per cell, so that index i here and in
  // actionItems means the same answer.
  boundAnswers.clear();
  const int32_t ground = IntValue(*table, AnswerSprite);
  VTRefDataExtension::UpdateListRef<ui::ActionItem, protocol::String>(
      *this, AnswerList, AnswerTemplate, actionItems, answers,
      [this, ground](ui::ActionItem& cell, const protocol::String& answer) {
        // A reused cell keeps no label of the answer it showed before.
        if (Ref<core::IVTRefData> parts = cell.RefData()) {
          VTRefDataExtension::SetText(*parts, ui::ActionItem::HeadLabel, "");
        }
        cell.SetSprite(ground);
        cell.SetText(answer.Str());
        cell.OnItemClick = Bind(this, &AnswerView::OnAnswerClick);
        boundAnswers.push_back(answer.Str());
      },
      [this] {
        for (const Ref<ui::ActionItem>& cell : actionItems) {
          // OnAnswerClick locked the cells for the previous question, so they must be made to
          // respond again.
          if (cell) cell->RespondState(true);
        }
      },
      nullptr, true);
}

void AnswerView::PlayTextAnimation(float step, const std::string& text) {
  // Two typings at once would overwrite each other on the same label.
  if (typing) StopRoutine(typing);
  // The step and the stop condition are separate callbacks that outlive this call, so they share
  // one counter on the heap.
  auto shown = std::make_shared<int>(0);
  const int length = Utf16Length(text);
  auto next = [this, shown, length, text] {
    if (*shown >= length) return;
    ++*shown;
    if (Ref<core::IVTRefData> table = RefData()) {
      // Never half of a character that takes two units.
      VTRefDataExtension::SetText(*table, QuestionLabel, Utf16Truncate(text, *shown));
    }
  };
  // The first unit appears at once; a text of four units then needs three timed steps.
  next();
  typing = StartCoroutineRepeatWaitForSeconds(
      0, step, next, [shown, length] { return *shown >= length; }, nullptr);
}

void AnswerView::OnAnswerClick(Ref<ui::ActionItem> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table) return;
  std::string answer;
  for (size_t i = 0; i < actionItems.size() && i < boundAnswers.size(); ++i) {
    if (actionItems[i] == cell) answer = boundAnswers[i];
  }
  cell->SetSprite(IntValue(*table, ChosenSprite));
  for (const Ref<ui::ActionItem>& other : actionItems) {
    // Every cell is locked, the chosen one too, so a question is answered once; ShowQuestion
    // unlocks them.
    if (other) other->RespondState(false);
  }
  // After EndAnswers there is no open question, and a late click sends nothing.
  if (fData) {
    net::RequestFactory::SendVTQ_ActivityQuestRequest(AnswerOperation, fData->Quest_id(),
                                                      protocol::String(answer), 0);
  }
}

void AnswerView::HandleGotoMsg(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, GotoLabel, text);
}

void AnswerView::OnHelpContent() {
  if (auto help = ui::Service<ui::IHelpService>()) help->OpenView(helpContent, false, "");
}

void AnswerView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey: return OnHelpContent();
    case CloseKey: return OnBack();
    default: return;
  }
}

void AnswerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnswerView>([](engine::ComponentDescriber<AnswerView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnHelpContent", &AnswerView::OnHelpContent);
  });
}

}  // namespace vt::activities
