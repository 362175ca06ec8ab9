#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/kings_fight.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// Which contest a stage panel serves: the kings-fight arena, or the legend contest's finals,
// whose player names carry their server before a '.'.
enum class EBattleKingType : int { KingsFight = 0, LegendContest = 1 };

// Raised by a match item when touched: (against_id, the item's object). Only the screen the item
// lies under answers it.
inline constexpr int kMatchTouchedEvent = 6907801;
// Raised by a player of the match window to back them: (against_id, user id, the window's object).

// What a stage screen asks of the panel of one stage.
class IBattleKingPanel {
 public:
  virtual ~IBattleKingPanel() = default;
  virtual void Active(bool show) = 0;
  virtual void Init(const Ptr<messages::KingsFightResponse>& reply) = 0;
  virtual void GenerateItem(const List<Ptr<messages::EnterPlayerInfo>>& entries,
                            EBattleKingType type) = 0;
  virtual void UpdateData(const Ptr<messages::EnterPlayerInfo>& entry) = 0;
};

// A player's name as the contest shows it: for the finals the part after the first '.', or in
// `serverPart` the part before it; a name without '.' stands whole in both. Split between
// characters, never inside one.
std::string ShownPlayerName(const std::string& userName, EBattleKingType type);
std::string ServerPartOfName(const std::string& userName);

// One match of a bracket: its two players' portraits, the backed mark and the greyed looks of
// a beaten player. A touch asks the screen to open the match.
class BattleKingMatchItem : public core::VTRefBehaviour {
 public:
  enum Element { FirstPortrait = 1, SecondPortrait = 2 };
  enum PortraitElement {
    PortraitIcon = 1,
    PortraitBack = 3,
    BackedMark = 4,
    ModelParent = 5,
    ServerLabel = 10
  };
  static constexpr int8_t kBeaten = 2;
  static constexpr int8_t kBacked = 2;

  Ptr<messages::EnterPlayerInfo> firstPlayer;
  Ptr<messages::EnterPlayerInfo> secondPlayer;
  EBattleKingType Type = EBattleKingType::KingsFight;
  int32_t BackGroundSpriteId = 0;
  // The two players' figures, each standing in its own side's portrait.
  ui::PlayerModellingItem firstFigure;
  ui::PlayerModellingItem secondFigure;

  void Init(const Ptr<messages::EnterPlayerInfo>& first,
            const Ptr<messages::EnterPlayerInfo>& second);
  void FillData(int side, const Ptr<messages::EnterPlayerInfo>& entry);
  void UpdateData(const Ptr<messages::EnterPlayerInfo>& entry);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // Keeps the figures drawn over the bracket.
  void Update() override;

 private:
  void ShowSide(int side, const Ptr<messages::EnterPlayerInfo>& entry);

  // Each side's background sprite as the template gave it, which a `BackGroundSpriteId` of 0
  // brings back after a fill that had set another.
  std::string templateBack_[2];
};

// A knockout stage: a fixed number of match items, each filled with two entries in list order.
// A match shows once it has been filled; while none shows, the stage's empty text stands instead.
class BattleKingBracketPanel : public ui::VTRefComponentView, public IBattleKingPanel {
 public:
  enum Element { MatchTemplate = 100, EmptyLabel = 200 };
  static constexpr int32_t kLowerHalfBackground = 1060070;

  std::vector<Ref<BattleKingMatchItem>> items;

  void Active(bool show) override;
  void Init(const Ptr<messages::KingsFightResponse>& reply) override;
  void GenerateItem(const List<Ptr<messages::EnterPlayerInfo>>& entries,
                    EBattleKingType type) override;
  void UpdateData(const Ptr<messages::EnterPlayerInfo>& entry) override;

 protected:
  BattleKingBracketPanel(int places, bool halfBracket)
      : places_(places), halfBracket_(halfBracket) {}
  void _OnAwake() override;

 private:
  // The matches are made once, when the panel's table is first there.
  void MakeItems();
  void ShowEmptyText();
  int places_;
  bool halfBracket_;
  bool made_ = false;
};

class BattleKingLastThirtyTwoPanel : public BattleKingBracketPanel {
 public:
  BattleKingLastThirtyTwoPanel() : BattleKingBracketPanel(16, true) {}
};
class BattleKingLastSixteenPanel : public BattleKingBracketPanel {
 public:
  BattleKingLastSixteenPanel() : BattleKingBracketPanel(8, true) {}
};
class BattleKingQuarterFinalPanel : public BattleKingBracketPanel {
 public:
  BattleKingQuarterFinalPanel() : BattleKingBracketPanel(4, true) {}
};
class BattleKingSemiFinalPanel : public BattleKingBracketPanel {
 public:
  BattleKingSemiFinalPanel() : BattleKingBracketPanel(2, true) {}
};
// The final: one match, always on the template's background.
class BattleKingFinalPanel : public BattleKingBracketPanel {
 public:
  BattleKingFinalPanel() : BattleKingBracketPanel(1, false) {}
};

// One row of the entry stage's ranking.
class BattleKingItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    Contribution = 3,
    Rewards = 4,
    Ranking = 5,
    Badge = 6,
    NoReward = 7,
    OwnMark = 8,
    Background = 10
  };
  static constexpr int kBadges = 100030;

  Ptr<messages::EnterPlayerInfo> Response;

  void Init(const Ptr<messages::EnterPlayerInfo>& entry);
  void ShowBackgroundImg(bool show);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The entry stage: the entered players ranked by contribution, the own row repeated below.
class BattleKingEntryPanel : public ui::VTRefComponentView, public IBattleKingPanel {
 public:
  enum Element { RowList = 1, OwnRow = 2 };
  // The rows the recycling list makes, enough to fill its view.
  static constexpr int kRowsInView = 10;

  std::vector<Ref<BattleKingItem>> items;

  void Active(bool show) override;
  void Init(const Ptr<messages::KingsFightResponse>& reply) override;
  void GenerateItem(const List<Ptr<messages::EnterPlayerInfo>>&, EBattleKingType) override {}
  void UpdateData(const Ptr<messages::EnterPlayerInfo>&) override {}
};

// The last stage: the champion's portrait and figure.
class BattleKingChampionPanel : public ui::VTRefComponentView, public IBattleKingPanel {
 public:
  enum Element { ChampionPortrait = 1 };
  // The champion's figure, under the portrait's element 5.
  ui::PlayerModellingItem host;

  void Active(bool show) override;
  void Init(const Ptr<messages::KingsFightResponse>& reply) override;
  void GenerateItem(const List<Ptr<messages::EnterPlayerInfo>>&, EBattleKingType) override {}
  void UpdateData(const Ptr<messages::EnterPlayerInfo>&) override {}

 protected:
  // Keeps the figure drawn over the panel.
  void Update() override;
};

void DescribeBattleKingPanels(engine::ComponentRegistry& registry);

}  // namespace vt::cross_server
