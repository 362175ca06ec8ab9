#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "features/campaign/board/board_records.h"

namespace vt::core {
class IVTRefData;
class VTBaseRefBehaviour;
}  // namespace vt::core

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::campaign::board {

class BoardAvatar;
class BoardBuffItem;
class BoardEventView;
class BoardScoreBoxItem;
class BoardSiteItem;

// What both boards' screens share: the sites cloned under their holders, the link lines coloured
// by state, the treasure boxes, the avatar's walk, the score boxes along the points bar, the buff
// strip with its fly-in and its queue of detail dialogs, the count-down and the time-out. A board
// screen derives from it beside its screen base, turns its answers into the board's records and
// says how its requests go out.
class BoardMap {
 public:
  enum Element {
    SiteTemplate = 1,
    AvatarPart = 2,
    ChestTemplate = 3,
    EventMarkerTemplate = 4,
    PropIconSprite = 5,
    MapPanel = 7,
    BuffTemplate = 8,
    BuffGrid = 9,
    IntegralLabel = 12,
    SurplusLabel = 13,
    FlyingIconHolder = 14,
    FlyingIconTemplate = 15,
    LineMarkerTemplate = 16,
    CountDownLabel = 17,
    IntegralBar = 18,
    ScoreBoxTemplate = 19,
    ScoreBoxHolder = 20,
    BarFillEnd = 30,
    SiteHolder = 100,
    LineSprite = 500,
    LineColour = 700,
    PropItemValue = 750,
    PropIconValue = 751,
    BuffDetailDelayValue = 752
  };
  enum ChestElement { ChestSprite = 1 };
  enum FlyingIconElement { FlyingIconTexture = 1 };
  static constexpr int32_t kTimeOutText = 6288;
  static constexpr int32_t kDayText = 7003;
  // Shown when a move has had no answer in `kMoveAnswerSeconds`.
  static constexpr int32_t kNoMoveAnswerText = 7190;
  static constexpr float kMoveAnswerSeconds = 10.0f;
  static constexpr float flyTime = 0.25f;
  static constexpr float kBuffWait = 0.3f;
  static constexpr float kNextDetailDelay = 0.25f;
  static constexpr float kSpringStrength = 12.0f;

  virtual ~BoardMap() = default;

  int32_t CurSiteId() const { return _curSite; }
  bool IsMoving() const { return _isMoving; }
  bool IsWaitingForMove() const { return _sendToServer; }
  const std::vector<Ref<BoardSiteItem>>& Sites() const { return _posItems; }
  const std::vector<Ref<BoardScoreBoxItem>>& ScoreBoxes() const {
    return childChessGameScoreBoxItems;
  }
  const std::vector<Ref<BoardBuffItem>>& BuffCells() const { return _uList; }
  const std::map<int32_t, Ref<engine::SceneObject>>& EventMarkers() const { return eventStateDict; }
  const std::map<int32_t, Ref<engine::SceneObject>>& Chests() const { return _siteAwards; }
  Ref<BoardSiteItem> FindSite(int32_t siteId) const;

  // The click action of every site.
  void TapSite(Ref<BoardSiteItem> item);

 protected:
  // The screen the board lives in.
  virtual core::VTBaseRefBehaviour& BoardOwner() = 0;
  virtual void SendMove(int32_t siteId) = 0;
  virtual void SendClaim(int32_t integral) = 0;
  // The event dialog's scene for a buff's detail.
  virtual int32_t BuffDetailScene() const = 0;
  // The avatar arrived on the site of a move.
  virtual void OnArrived() = 0;
  // The time-out dialog was confirmed.
  virtual void CloseBoard() = 0;

  Ref<core::IVTRefData> BoardTable();
  Ref<BoardAvatar> Avatar();

  // A second full state replaces the sites, markers, lines' markers, boxes and score boxes.
  void ClearBoard();
  void InitChessboard(const std::vector<BoardSite>& sites);
  void InitLogicLinkLine(const std::vector<BoardLine>& lines);
  // Takes the changed lines' states; lines the board does not show are skipped.
  void UpdateBlockLines(const std::optional<std::vector<BoardLine>>& lines);
  void SetTreasureBox(const Map<int32_t, int32_t>& chests);
  void SetPassChessboard(const List<int32_t>& siteIds);
  void ResetSites(const List<int32_t>& siteIds);
  // Takes the changed sites' records; their event markers go.
  void UpdateSites(const std::vector<BoardSite>& sites);
  // Puts the avatar on a site at once; false when the board has no such site.
  bool SetAvatar(int32_t siteId);
  void SpringToAvatar();
  // Marks the tapped site as holding a fight, once.
  void MarkMoveTarget();

  // The answer to a move: the avatar walks to the tapped site in `walkSeconds`, or stays when the
  // answer names the site it stands on. Returns whether it walks (`OnArrived` follows).
  bool AnswerMove(int32_t siteId, float walkSeconds, std::optional<char>* direction = nullptr);

  void InitBuff(const std::vector<BoardBuff>& all);
  void AddBuffs(const std::vector<BoardBuff>& arrived);
  // Removes the cells of these buffs' icons; none at all clears the strip.
  void RemoveBuffs(const std::vector<int32_t>& keys);
  // The first cell of that icon goes; no match changes nothing.
  void RemoveBuff(int32_t key);
  void ClearBuff();
  void SortOutBuffList();

  void SetScoreBox(const std::vector<BoardScoreBox>& boxes);
  void UpdateScoreBoxes(const std::vector<BoardScoreBox>& boxes);
  void ShowIntegral(int32_t integral, int32_t textId);
  void ShowSurplus(int32_t surplus, int32_t textId);
  void ShowHp();

  void StartCountDown(int32_t seconds);
  void TimeOut();
  // Shows the count of the board's prop item: in plain digits through the text `textId`, or
  // alone in its short form (a unit above 99999) when `textId` is 0.
  void ShowPropCount(int32_t itemId, int32_t count, int32_t countLabel, int32_t textId);

  // The server offered the lottery: the next reward dialog to close opens it again, a moment
  // later, through the board screen's key `lotteryKey`.
  void OfferLottery() { _openLotteryView = true; }
  void ReopenOfferedLottery(int lotteryKey);
  static constexpr float kLotteryReopenDelay = 0.2f;

  int32_t _curHp = 0;
  int32_t _maxHp = 0;

 private:
  // A callback bound to the board's screen that finds the board again when it runs.
  Callback<void()> Later(std::function<void(BoardMap&)> step);
  void SetLogicLineColor(int element, int8_t state);
  void PlaceAlongBar(core::IVTRefData& table, int holder, float ratio);
  void GetBuff();
  void AddBuff(const BoardBuff& buff);
  void ShowBuffDetailView(const BoardBuff& buff);
  void OpenBuffDetailView(const BoardBuff& buff);
  void Tick();
  void FollowWalk();

  struct ShownLine {
    BoardLine record;
    int element = 0;
  };

  int32_t _curSite = 0;
  Ref<BoardSiteItem> _moveTarget;
  bool _sendToServer = false;
  bool _isMoving = false;
  DisposablePtr moveAnswerWait;
  std::vector<Ref<BoardSiteItem>> _posItems;
  std::vector<Ref<engine::SceneObject>> siteClones;
  std::map<int32_t, Ref<engine::SceneObject>> eventStateDict;
  std::vector<ShownLine> lineNodes;
  std::vector<Ref<engine::SceneObject>> lineMarkers;
  std::map<int32_t, Ref<engine::SceneObject>> _siteAwards;
  std::vector<Ref<BoardScoreBoxItem>> childChessGameScoreBoxItems;
  std::vector<BoardBuff> _list;
  std::vector<BoardBuff> buffs;
  bool flying = false;
  std::deque<BoardBuff> _buffQueue;
  Ref<BoardEventView> _buffDetailView;
  bool detailOpening = false;
  std::vector<Ref<BoardBuffItem>> _uList;
  int32_t _residueTime = 0;
  DisposablePtr _timer;
  bool _openLotteryView = false;
};

}  // namespace vt::campaign::board
