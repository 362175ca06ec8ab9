#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/gold_consume_rank.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class RankingItem;
class ResourcePrefabControl;
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::player {

// One piece of a reward's description: a text, or a sprite of a size.
struct DescriptionPiece {
  std::string text;  // the label's text, or the sprite's name
  bool sprite = false;
  int32_t width = 0;
  int32_t height = 0;
};

// Cuts a description into its pieces at braces: the text between them and each token in braces.
// Any piece holding "#" is a sprite "name#width#height" (left out with fewer parts, a size that
// is no whole number or a name holding a brace); any other piece is a text, an empty token in
// braces too.
std::vector<DescriptionPiece> DescriptionPieces(const std::string& desc);

// One reward of the gold-spending event: for a rank (tab 1) or for a spending target (tab 2,
// with its progress and claim button). A claimed row plays its exit animation and hides.
class ExpenditureRankItem : public core::VTRefBehaviour {
 public:
  enum Element {
    TargetOnly = 1,
    RewardMount = 2,
    LabelTemplate = 3,
    SpriteTemplate = 4,
    ProgressLabel = 5,
    ClaimButton = 6,
    PieceTable = 7,
    CellScale = 50,
    CellPadding = 51,
    BelowTargetColour = 100,
    ReachedColour = 101,
    ExitAnimation = 200,
    Parking = 999
  };
  enum Key { ClaimKey = 6 };
  enum Tab { RankRewards = 1, TargetRewards = 2 };
  static constexpr int kNudgeGroup = 1;
  static constexpr int kLeaveGroup = 2;
  static constexpr int8_t kClaim = 1;

  Ptr<messages::GoldConsumeRankInfo> Resp;
  Ref<ui::ResourcePrefabControl> control;
  bool isLoad = false;
  glm::vec4 nudgeFrom{0}, nudgeTo{0}, leaveFrom{0}, leaveTo{0};
  std::vector<Ref<ui::UILabel>> uILabels;
  std::vector<Ref<ui::UISprite>> uISprites;

  void Init(int tab, const Ptr<messages::GoldConsumeRankInfo>& entry);
  // Gives both position steps their designed values back.
  void ResetAnimationData();
  // Plays the exit relative to where the row stands; hidden at its end, then `finish` runs.
  void PlayAnimation(Callback<void()> finish);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void OnCellsLoaded(const Ref<ui::ResourcePrefabControl>& cells);
  void ShowDescription(const std::string& desc);
  void ShowProgress(const messages::GoldConsumeRankInfo& entry);
  Callback<void()> finish_;
  void OnExitFinished();
};

// The gold-spending event: its countdown and description, the ranking with the own row pinned
// apart, and two tabs of rewards, for ranks and for spending targets, the latter claimed one by
// one. Its state is asked for by whatever opens it.
class ExpenditureRankView : public ui::VTSceneViewer<messages::VTQ_GoldConsumeRankResponse> {
 public:
  static constexpr int kSceneId = 60207;
  enum Element {
    CountdownLabel = 1,
    FirstDesc = 2,
    SecondDesc = 3,
    OwnRowParent = 4,
    Background = 5,
    RankTemplate = 10,
    RewardTemplate = 11,
    RankList = 20,
    RewardGrid = 21,
    RewardScroll = 22,
    StartButton = 30,
    CloseButton = 900
  };
  enum Key { RankTabKey = 1, TargetTabKey = 2, CloseKey = 900 };
  enum Answer : int8_t { FullState = 0, ClaimAnswer = 1 };
  static constexpr int kRankRows = 10;
  static constexpr int kOwnNameText = 6222;
  static constexpr const char* kOwnNameColour = "208531";
  static constexpr int kBackgroundType = 33;

  std::vector<Ref<ui::RankingItem>> rankingItems;
  std::vector<Ref<ExpenditureRankItem>> consumeRankInfos;
  List<Ptr<messages::GoldConsumeRankInfo>> rankInfos;
  List<Ptr<messages::GoldConsumeRankInfo>> rankAwards;
  List<Ptr<messages::GoldConsumeRankInfo>> targetAwards;
  std::string helperTxt;
  std::optional<glm::vec4> color;
  int pCount = 0;

  void HandleGotoExtraEvent(int extraId) override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void RankItemClick(Ref<ui::RankingItem> row);
  void OnHelp() override;
  const Ref<ui::RankingItem>& OwnRow() const { return ownRow_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowFullState(const messages::VTQ_GoldConsumeRankResponse& answer);
  void ShowOwnRow(const Ptr<messages::GoldConsumeRankInfo>& own);
  void Claimed(int32_t awardId);
  void OnExitFinished();
  Ref<ui::RankingItem> ownRow_;
};

}  // namespace vt::player
