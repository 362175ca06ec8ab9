#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/pairup_idiom.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::activities {

class SpellingIdiomItem;
class SpellingIdiomRankItem;
class SpellingIdiomRewardItem;

// The idiom spelling (scene 6907915): tiles carrying pieces of four-character idioms. The player
// picks two, which appear side by side, and submits them; the server says whether they make an
// idiom. Right answers count towards reward targets claimed one after the other, wrong ones cost a
// guess, and a prompt may be asked for. A countdown, a ranking with its rewards and the rules sit
// beside the board.
class SpellingIdiomView : public ui::VTSceneViewer<messages::VTQ_SpellingIdiomResponse> {
 public:
  static constexpr int kSceneId = 6907915;
  enum Element {
    CountdownLabel = 1,
    ContinuousLabel = 2,
    NeededLabel = 3,
    PromptsLabel = 4,
    GuessesLabel = 5,
    ClaimableMark = 6,
    AllClaimedMark = 7,
    TimeUpMark = 8,
    FirstPickLabel = 10,
    SecondPickLabel = 11,
    RankingList = 20,
    PromptTimeline = 22,
    RightTimeline = 23,
    WrongTimeline = 24,
    PromptText = 99,
    PromptPopup = 100,
    // Boards of up to 6, 8, 10 and more slots.
    SmallBoard = 101,
    MiddleBoard = 102,
    LargeBoard = 103,
    WideBoard = 104,
    RankingTemplate = 200,
    OwnRankingRow = 201,
    TargetCellMount = 202,
    GotoLabel = 300,
    RewardPanelMount = 999
  };
  // A board's own elements: its slots 1 to N and the tile template.
  enum BoardElement { TileTemplate = 50 };
  enum Key {
    ClosePromptKey = 100,
    HelpKey = 101,
    PromptKey = 105,
    SubmitKey = 106,
    CloseKey = 900
  };
  enum RespType : int8_t { Opening = 0, Prompted = 1, Judged = 2, Claimed = 3 };
  enum Operation : int8_t { PromptOperation = 1, SubmitOperation = 2 };
  static constexpr int32_t kRight = 1;
  static constexpr int32_t kNewBoard = 2;
  static constexpr int kNeededText = 6338;
  static constexpr int kPromptsText = 6339;
  static constexpr int kGuessesText = 6340;
  static constexpr int kPromptFormatText = 6341;
  static constexpr int kPickTwoText = 6342;
  static constexpr int kNoGuessText = 6343;
  static constexpr int kNoPromptText = 6344;
  static constexpr int kRankingRewardsTitle = 6271;
  static constexpr int kRewardPanel = 6025501;
  static constexpr int kPicks = 2;
  static constexpr float kUnpickDelay = 0.5f;
  static constexpr float kTick = 1.0f;

  std::vector<Ref<SpellingIdiomRankItem>> spellingIdiomRankItems;
  Ptr<messages::SpellingIdiomRewardInfo> spellingIdiomRewardInfo;
  Ref<SpellingIdiomRewardItem> rewardPanel;
  List<Ptr<messages::SpellingIdiomRewardInfo>> awardReList;
  std::vector<Ref<SpellingIdiomItem>> spellingIdiomItems;
  std::vector<int32_t> indexList;
  std::string _helpContent;
  int32_t _countDownTime = 0;
  Ref<ui::ItemCellView> _cacheItem;
  int32_t _promptCount = 0;
  int32_t _guessCount = 0;
  int32_t _canGetNumber = 0;
  Ref<SpellingIdiomItem> spellingIdiom;
  int _spellingIdiomCount = 0;

  // The board element for `allNumber` slots.
  static int BoardFor(int32_t allNumber);

  void HandleGotoMsg(const std::string& text) override;
  void OnClickReward();
  void OnReturnBack();
  void OnClickSpellingIdiom(SpellingIdiomItem& tile);
  void RankItemClick(Ref<SpellingIdiomRankItem> row);
  void TickTime();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void LayOut(const List<Ptr<messages::SpellingIdiom>>& tiles, int32_t allNumber);
  void StartCountdown(int32_t seconds);
  void FillRanking();
  void RefreshTarget(const List<Ptr<messages::SpellingIdiomRewardInfo>>& targets);
  void ShowTargetCell();
  void RefreshCounters();
  void ApplyAnswer();
  void UnpickAll();
  void PreviewRewards(Ref<SpellingIdiomRankItem> row);
  void Hint(int text);
  bool loadingPanel = false;
  bool loadingCell = false;
  DisposablePtr countdown;
};

// A tile: its piece of an idiom, the slot it lies in, and its pick and unpick timelines.
class SpellingIdiomItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1, PickTimeline = 10, UnpickTimeline = 11 };

  Ptr<messages::SpellingIdiom> Resp;
  std::function<void(SpellingIdiomItem&)> OnClickSpellingIdiom;
  int32_t Index = 0;
  std::string Name;

  void Init(const Ptr<messages::SpellingIdiom>& tile);
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
};

// A ranking row: the player's name as typed, the score, the medal of the first three (the place's
// number below them, in the medal's place) and the button that previews the rank's rewards.
class SpellingIdiomRankItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ScoreLabel = 2, MedalSprite = 3, RewardButton = 4, PlaceLabel = 5 };
  enum Key { RowKey = 1, RewardKey = 4 };
  static constexpr int kScoreText = 7058;
  static constexpr int kLastMedal = 3;

  Callback<void(Ref<SpellingIdiomRankItem>)> OnItemClick;
  Callback<void(Ref<SpellingIdiomRankItem>)> OnAwardClick;
  Ptr<messages::TopPlayerResponse> topPlayerResponse;

  void Init(const Ptr<messages::TopPlayerResponse>& record);
  void OnFunction();
  void OnFunctionItem();
  void _OnFunction(int key) override { key == RewardKey ? OnFunction() : OnFunctionItem(); }
};

// One line of the reward list: a target's description, its first reward and, once claimed, the
// mark that says so.
class SpellingRewardTargetItem : public core::VTRefBehaviour {
 public:
  enum Element { DescLabel = 1, CellMount = 2, ClaimedMark = 3 };

  Ref<ui::ItemCellView> _cacheItem;

  void Init(const Ptr<messages::SpellingIdiomRewardInfo>& info);

 private:
  bool loadingCell = false;
};

// The list of every reward target, opened over the board.
class SpellingIdiomRewardItem : public core::VTRefBehaviour {
 public:
  enum Element { Rows = 1, RowTemplate = 2, OpenTimeline = 1000, CloseTimeline = 1001 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<SpellingRewardTargetItem>> items;

  void Init(const List<Ptr<messages::SpellingIdiomRewardInfo>>& list);
  void OnClose();
  void _OnFunction(int key) override {
    if (key == CloseKey) OnClose();
  }

 protected:
  void _OnEable() override;
};

}  // namespace vt::activities
