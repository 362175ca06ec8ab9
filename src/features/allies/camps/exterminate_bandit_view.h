#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class RobberInfo;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::allies {

// The operations of the bandit extermination (request 228's `reqType`).
enum class BanditOp : int8_t {
  State = 0,
  Build = 1,
  Fight = 2,
  Watch = 3,
  ClaimOne = 4,
  ClaimAll = 5
};

// One bandit of the extermination: name, title, power, portrait and formation, the marks of
// its fight and award, and the keys that fight it, replay the fight and take its award.
class ExterminateBanditItem : public core::VTRefBehaviour {
 public:
  enum Element {
    FightingMark = 5,
    BeatenMark = 6,
    AwardMark = 7,
    ClaimedMark = 8,
    FormationGrid = 9,
    CellScale = 10,
    AwardAnimation = 12,
    EmptyTemplate = 13,
    NameLabel = 101,
    PowerLabel = 102,
    TitleHolder = 103,
    TitleLabel = 104,
    SmallPortrait = 105,
    BeatenPortraitMark = 106,
    LargePortrait = 107,
  };
  enum Key { FightKey = 101, WatchKey = 102, ClaimKey = 103 };
  static constexpr int kIconPrefab = 100020000;
  static constexpr int8_t kFighting = 1;
  static constexpr int8_t kBeaten = 2;
  static constexpr int8_t kAwardReady = 1;
  static constexpr int8_t kAwardTaken = 2;

  Ptr<messages::RobberInfo> Resp;
  Callback<void(BanditOp, int64_t)> OnOperation;
  std::vector<Ref<ui::VTGeneralIconItem>> items;
  std::vector<Ref<engine::SceneObject>> iconItems;
  std::vector<Ref<engine::SceneObject>> emptyItems;

  void Init(const Ptr<messages::RobberInfo>& bandit);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowFormation(const messages::RobberInfo& bandit);
  void ClearFormation();
  Ref<engine::SceneObject> PlainCell(float scale);
  uint64_t filling_ = 0;
};

// The bandit extermination of the multi-city dungeon: a row per bandit in the slots 1 to n,
// and the overall award, previewed, claimed or shown taken by its state.
class ExterminateBanditView : public ui::VTSceneViewer<messages::VTQ_AnnihilateRobberResponse> {
 public:
  static constexpr int kSceneId = 6801308;
  enum Element { ClaimedMark = 5, RowTemplate = 10, BuildAnimation = 11, CloseButton = 900 };
  enum Key { AwardKey = 100, CloseKey = 900 };
  enum ReplyKind { BuildReply = 1, FightReply = 2, ClaimReply = 4 };
  enum AwardState : int32_t { Preview = 0, Claimable = 1, Claimed = 2, PreviewAgain = 3 };

  List<Ptr<messages::VTQ_ResourceResponse>> _awards;
  std::vector<Ref<ExterminateBanditItem>> _items;
  std::optional<int32_t> _awardsState;
  std::optional<int32_t> _dungeonId;

  void OnOperation(BanditOp op, int64_t id);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Build(const List<Ptr<messages::RobberInfo>>& bandits);
  void UpdateRows(const List<Ptr<messages::RobberInfo>>& bandits);
  void OpenFightResult(const Ptr<messages::VTQ_AnnihilateRobberResponse>& reply);
  void Send(BanditOp op, int32_t userId, int64_t fightId);
};

}  // namespace vt::allies
