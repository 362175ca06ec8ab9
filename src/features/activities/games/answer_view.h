#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "protocol/activity/quiz.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ActionItem;
class RankingItem;
}  // namespace vt::ui

namespace vt::activities {

// The quiz (scene 6907912): questions against the clock, one open at a time, typed out with its
// answers to choose from; how many are answered and how many right; and the ranking of the best
// players with their rewards, asked for again every minute.
class AnswerView : public ui::VTSceneViewer<messages::VTQ_ActivityQuestResponse> {
 public:
  static constexpr int kSceneId = 6907912;
  enum Element {
    RankingList = 1,
    RankingTemplate = 2,
    SelfHolder = 3,
    RankingPanel = 4,
    TitlePicture = 5,
    // Values of the binding table: the own row's mark, an answer's ground and the chosen one's,
    // and the pause between an answered question and the next.
    SelfMarkSprite = 6,
    AnswerSprite = 200,
    ChosenSprite = 201,
    NextQuestionDelay = 202,
    GotoLabel = 100,
    CountLabel = 101,
    RightLabel = 102,
    QuestionLabel = 103,
    TimeUpMark = 104,
    AllDoneMark = 105,
    CountdownLabel = 106,
    AnswerList = 110,
    AnswerTemplate = 111,
    BoardPicture = 112
  };
  enum Key { HelpKey = 999, CloseKey = 900 };
  enum Operation : int8_t { AnswerOperation = 1, RankingOperation = 5 };
  enum State : int8_t { Open = 0, Right = 1, Wrong = 2 };
  static constexpr int kAwardTitleText = 6271;
  static constexpr int kCountdownText = 6272;
  static constexpr int kSelfMarkElement = 16;
  static constexpr float kRankingEvery = 60;
  static constexpr float kTypingSeconds = 0.15f;

  bool _startReckontime = false;
  int32_t _typeId = 0;
  engine::RoutineHandle disposable;
  int32_t _tickTime = 0;
  Ref<ui::RankingItem> _self;
  std::vector<Ref<ui::RankingItem>> rankingItems;
  List<Ptr<messages::QuestInfo>> questInfos;
  std::vector<Ref<ui::ActionItem>> actionItems;
  Ptr<messages::QuestInfo> fData;
  std::string helpContent;

  void HandleGotoMsg(const std::string& text) override;
  void OnHelpContent();
  void OnAnswerClick(Ref<ui::ActionItem> cell);
  void FillRankingData();
  void FillQuestionsData();
  void UpdateQuestionsData();
  void FillQuestInfo(bool isUpdate);
  bool CalculationCount();
  void PlayTextAnimation(float step, const std::string& text);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void ShowQuestion(const Ptr<messages::QuestInfo>& question);
  void EndAnswers(int mark);
  void Tick();
  void ShowRewards(Ref<ui::RankingItem> row);
  // The answer each cell was bound to, by cell: the text sent is the bound one, not the labels.
  std::vector<std::string> boundAnswers;
  engine::RoutineHandle typing;
};

}  // namespace vt::activities
