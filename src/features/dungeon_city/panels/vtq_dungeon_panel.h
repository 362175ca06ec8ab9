#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Value;
}  // namespace vt::engine

namespace vt::dungeon_city {

class DungeonExtendItem;
class DungeonItem;
class DungeonListItem;
class DungeonRewardItem;

// The dungeon panel (68004): the maps of one dungeon, the map the player is on unfolded into its
// dungeon generals. A general in reach is fought through the formation editor, a reached map is
// chosen for its sweep offer, and the unfolded map's award is taken once its boss is passed.
class VTQDungeonPanel : public ui::VTSceneViewer<messages::VTQ_DungeonAllResponse> {
 public:
  static constexpr int kSceneId = 68004;
  enum Element { MapList = 1, ListItemTemplate = 2, ExtendItemTemplate = 3, TitleLabel = 4 };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { DungeonState = 1, SweepResult = 2 };
  enum ReqType : int8_t {
    DungeonReq = 1,
    FightReq = 2,
    SuppressReq = 3,
    ChooseMapReq = 4,
    SweepReq = 5,
    TakeAwardReq = 6
  };
  static constexpr int kSweepRewardText = 6031;
  static constexpr int kBossNotPassedText = 6032;
  static constexpr float kUnfoldDelay = 0.5f;
  static constexpr const char* kTitleMethod = "SetTitle";

  Ptr<messages::VTQ_DungeonMapResponse> CurrentMapdata;
  Ptr<messages::VTQ_DungeonMapResponse> SuppressData;
  Ref<DungeonExtendItem> ExtendItem;
  Ref<DungeonListItem> FakeDungeonItem;

  void SetTitle(const std::string& title);
  void SetTitleByName(const engine::Value& title);
  void SetData(const Ptr<messages::VTQ_DungeonAllResponse>& data);
  void OnClickDungeonListItem(DungeonListItem& item);
  void OnClickDungeonItem(DungeonItem& item);
  void OnClickDungeonReward(DungeonRewardItem& item);
  void RefreshListByGetAward();
  void OnBack() override;

  const std::vector<Ref<engine::SceneObject>>& Entries() const { return TmpObjs; }
  int32_t AnswersTaken() const { return answersTaken; }
  // The panel while it is open (it takes the dungeon's answers then), or null.
  static Ref<VTQDungeonPanel> Open();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  void ClearEntries();
  void Unfold();
  void Fold();
  int32_t DungeonId() const;

  Ptr<messages::VTQ_DungeonAllResponse> mData;
  std::vector<Ref<engine::SceneObject>> TmpObjs;
  int32_t answersTaken = 0;
};

}  // namespace vt::dungeon_city
