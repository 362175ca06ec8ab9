#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "glm/vec3.hpp"
#include "protocol/activity/fishing.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

class Fish;
class FishAward;
class FishGroup;

// The fishing pond (scene 6807010): twelve spots in three rows of four, each a shoal with its
// count and share. A cast on a spot asks the server, whose answer sends fish swimming from the
// cast spot to others and plays the spot's result; the player's catch fills a bar whose markers
// are claimed once reached. Opened by a goto command that carries its first request.
class FishView : public ui::VTSceneViewer<messages::VTQ_FishingResponse> {
 public:
  static constexpr int kSceneId = 6807010;
  static constexpr int FISH_PREFABID = 100;
  static constexpr int FISH_GROUP_PREFABE = 101;
  enum Element {
    FishParent = 199,
    AwardTemplate = 200,
    ProgressBar = 201,
    AwardParent = 202,
    LoadMount = 666,
    TimesLabel = 300,
    CatchLabel = 301,
    GotoLabel = 302,
    PondPicture = 303,
    OpenedPart = 304
  };
  enum Key { RankingKey = 100, HelpKey = 999, CloseKey = 900 };
  enum Operation : int8_t { Cast = 1, Ranking = 2, Claim = 3 };
  enum class FishDir {
    None = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
  };
  static constexpr int kRows = 3;
  static constexpr int kColumns = 4;
  static constexpr int kSpotCount = kRows * kColumns;
  static constexpr int kMostFishText = 371;
  static constexpr int kRankingTitleText = 6298;
  static constexpr int kRankingColumnTexts = 26023;
  static constexpr double kFishGap = 0.12;
  // The most fish one swim draws: a larger count from the server still ends in the spot's
  // record, without a clone for every fish.
  static constexpr int kMostSwimmingFish = 20;

  int points[kRows][kColumns] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  std::string _helpTxt;
  std::string _unitTxt;
  std::string _timesCaption;
  std::string _catchCaption;
  std::vector<Ref<FishAward>> _fishAwards;
  Map<int32_t, Ref<FishGroup>> _groupDict = Map<int32_t, Ref<FishGroup>>::Make();
  int32_t TapIdx = 0;

  std::pair<int, int> GetXY(int index) const;
  FishDir GetDir(int curPos, int targetPos) const;
  void OnCatch(int32_t idx);
  void FishMoveFinish(int32_t tIdx, bool isLast);
  void HandleGotoMsg(const std::string& msg) override;
  void OnHelp() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowTexts(const messages::VTQ_FishingResponse& reply);
  void ShowAwards(const messages::VTQ_FishingResponse& reply);
  void ShowOpening(const messages::VTQ_FishingResponse& reply);
  void ShowCast(const messages::VTQ_FishingResponse& reply);
  void LayOutPond();
  void OpenRanking();
  Ref<FishGroup> Spot(int32_t index);
  engine::Routine Swim(int32_t from, int32_t to, int count, glm::dvec3 start, glm::dvec3 end,
                       glm::vec3 scale);
};

// One spot of the pond: its shoal (one to ten fish), count and share, tappable while it has fish.
class FishGroup : public core::VTRefBehaviour {
 public:
  enum Element {
    CountLabel = 100,
    ShareLabel = 101,
    TagRow = 102,
    FullPart = 200,
    EmptyPart = 201,
    CatchTimeline = 202,
    MissTimeline = 203,
    Collider = 300
  };
  enum Key { TapKey = 100 };
  static constexpr int kMostShoal = 10;
  static constexpr double kLeaveSeconds = 2.0;

  std::string Unit;
  int32_t Index = 0;
  Callback<void(int32_t)> OnTap;
  glm::vec3 FishScale{1.0f};
  Ptr<messages::FishingInfo> Response;

  void FistInit(int32_t idx);
  void Init(const Ptr<messages::FishingInfo>& info);
  void NumIncrease();
  void ShowFish(int32_t num);
  void OnNetProcess(int8_t state);
  void ActiveCollider(bool active);
  void _OnFunction(int keyEvent) override;

 private:
  engine::Routine Leave();
};

// A fish on its way from one spot to another, facing where it swims.
class Fish : public core::VTRefBehaviour {
 public:
  static constexpr int kFirstPicture = 100;
  static constexpr float kSwimSeconds = 0.25f;

  Map<int, Ref<engine::SceneObject>> _dirFishDict = Map<int, Ref<engine::SceneObject>>::Make();
  int32_t TargetIndx = 0;

  void SetDir(FishView::FishDir dir);
  void SetPosition(const glm::dvec3& world);
  void SetScale(const glm::vec3& local);
  void MovePosition(const glm::dvec3& end, bool isLast, Callback<void(int32_t, bool)> onMoveEnd);
};

// A marker of the catch bar: its reward, threshold and whether it is claimed or can be.
class FishAward : public core::VTRefBehaviour {
 public:
  enum Element {
    Icon = 1,
    ThresholdLabel = 2,
    ClaimedMark = 3,
    TapArea = 4,
    ClaimableTimeline = 1000
  };
  enum State : int32_t { Claimed = 1, Claimable = 2 };

  std::string Unit;
  Ptr<messages::FishingNumberRewardInfo> Resp;

  void Init(const Ptr<messages::FishingNumberRewardInfo>& info);
  void _OnFunction(int keyEvent) override;
};

}  // namespace vt::allies
