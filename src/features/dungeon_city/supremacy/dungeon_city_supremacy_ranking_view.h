#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/supremacy.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::dungeon_city {

class DungeonCitySupremacyAllRankingItem;

// The whole ranking of one dungeon's supremacy contest, opened over the contest's tab: six
// recycled rows in a scrolling list, the player's own row pinned beneath, and the neighbouring
// dungeons' rankings.
class DungeonCitySupremacyRankingView
    : public ui::VTRefThriftComponentView<messages::VTQ_WorldDungeonPVPResponse> {
 public:
  static constexpr int32_t kComponentId = 60206;
  static constexpr int kRowCount = 6;
  enum Element {
    TitleLabel = 1,
    EmptyLabel = 5,
    ScrollView = 19,
    WrapList = 20,
    PrevDungeonButton = 51,
    NextDungeonButton = 52,
    FirstRow = 100,
    OwnRowMount = 500,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { PrevDungeonKey = 102, NextDungeonKey = 103 };

  Ref<DungeonCitySupremacyAllRankingItem> mineRanking;

  // The dungeon of the ranking on show (0 before the first).
  int32_t ShownDungeonId() const { return shownDungeonId; }
  void OnFunction(int code);
  void Hide();
  void RequestJoin(Ref<DungeonCitySupremacyAllRankingItem> row);
  // Whether `d` is another member of the player's alliance in the bound record.
  bool IsAlly(const Ptr<messages::PlayerRankingPVPResponse>& d) const;

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnRowLoaded(Ref<DungeonCitySupremacyAllRankingItem> row);
  void OnOwnRowLoaded(Ref<DungeonCitySupremacyAllRankingItem> row);
  void FillList(const List<Ptr<messages::PlayerRankingPVPResponse>>& list);
  void ShowOwnRow(const Ptr<messages::PlayerRankingPVPResponse>& own);
  void HideOwnRow();
  void MoveTo(int32_t dungeonId);

  int nextRowId = FirstRow;
  bool loadingOwnRow = false;
  // The dungeon of the last ranking shown: the keys and the join read it, whatever kind of
  // answer came after it.
  int32_t shownDungeonId = 0;
  List<Ptr<messages::PlayerRankingPVPResponse>> shown;
};

// One rank of the whole ranking: medal, rank, name, clan, portrait, the alliance's size, the
// rank's rewards and the join key for a leader with room.
class DungeonCitySupremacyAllRankingItem : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6020601;
  static constexpr int32_t kOwnBackground = 11010100;
  static constexpr int32_t kListBackground = 11010060;
  enum Element {
    NameLabel = 1,
    Medal = 2,
    RankLabel = 3,
    AllyCountLabel = 4,
    Portrait = 5,
    OwnMark = 6,
    Background = 7,
    AwardMount = 8,
    LeaderMark = 9,
    FirstPlaceMark = 10,
    AllyLabel = 11,
    ClanLabel = 12,
    JoinButton = 20
  };
  enum Key { PlayerKey = 100, JoinKey = 101 };
  using AllyCheck = std::function<bool(const Ptr<messages::PlayerRankingPVPResponse>&)>;

  Ptr<messages::PlayerRankingPVPResponse> Response;
  Callback<void(Ref<DungeonCitySupremacyAllRankingItem>)> OnClickItem;
  Ref<ui::ResourcePrefabControl> rCtrl;
  std::vector<int> customAwardVisible{1, 4, 5, 7, 8, 9, 15, 16, 21, 23};

  void Init(const Ptr<messages::PlayerRankingPVPResponse>& d, bool isAlone,
            const AllyCheck& allyCheck);
  void LoadResourcePrefabControl();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void ShowAwards();
  bool loadingAwards = false;
};

}  // namespace vt::dungeon_city
