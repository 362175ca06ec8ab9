#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/cross_server/contest.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class EmptyItem;
class ResourcePrefabControl;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::cross_server {

// One player of the match window: portrait, generals, power, awards, supports and the button
// that backs them.
class BattleKingVsItem : public core::VTRefBehaviour {
 public:
  enum Element {
    BackButton = 1,
    Portrait = 2,
    Generals = 3,
    PowerLabel = 4,
    SupportLabel = 5,
    AwardMount = 6,
    WonMark = 7,
    BackedMark = 8,
    Mirrored = 9,
    EmptySlot = 10
  };
  enum PortraitElement { CabinetLabel = 3 };
  static constexpr int kIconPrefab = 100020000;
  static constexpr float kIconScale = 0.75f;
  // Each card's name keeps to about its own place in the row (96 px as drawn on a pitch of 90)
  // and takes a second line for a long name, so that neighbours' names never run together.
  static constexpr int kIconNameWidth = 128;
  static constexpr int kIconNameLines = 2;
  static constexpr int kSupportText = 7056;
  static constexpr int kPowerText = 7057;

  // The award cells, once loaded: what a backer of this player wins, each with its amount (the
  // game's reward cells rather than cost cells, whose have/need count means nothing here).
  Ref<ui::ResourcePrefabControl> ctrl;
  std::vector<Ref<ui::VTGeneralIconItem>> items;
  std::vector<Ref<engine::SceneObject>> emptyItems;
  Ptr<messages::EnterPlayerInfo> Response;
  bool Flip = false;
  // The scene of the screen that opened the window, named in the backing event.
  int32_t Opener = 0;

  void Init(const Ptr<messages::EnterPlayerInfo>& entry);
  void UpDateData();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowGenerals();
  uint64_t filling_ = 0;
};

// The match window (6907809): the two players of one match face to face; the viewer backs one,
// compares them or watches the fight.
class BattleKingVsDetailView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6907809;
  enum Element {
    DecidedMark = 1,
    FirstPlace = 2,
    ContentGrid = 5,
    ItemTemplate = 10,
    CloseButton = 900
  };
  enum Key { WatchKey = 100, CompareKey = 101, CloseKey = 900 };

  std::vector<Ref<BattleKingVsItem>> vsItems;
  Callback<void(int32_t)> OnClickButton;
  int32_t Opener = 0;

  void Init(const List<Ptr<messages::EnterPlayerInfo>>& entries);
  void UpdateData(const Ptr<messages::EnterPlayerInfo>& entry);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// The stage-award window (6907807): a text and one row per award tier.
class BattleKingDetailView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6907807;
  enum Element { TextLabel = 1, RowGrid = 2, RowTemplate = 3, CloseButton = 900 };
  enum RowElement { TierName = 1, TierText = 2, RewardMount = 3 };
  enum Key { CloseKey = 900 };

  void Init(const List<Ptr<messages::AdvanceAward>>& awards, const std::string& text);
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CloseKey) OnBack();
  }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<ui::EmptyItem>> rows_;
};

void DescribeBattleKingWindows(engine::ComponentRegistry& registry);

}  // namespace vt::cross_server
