#pragma once

#include <cstdint>
#include <string>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/services/vt_services.h"
#include "protocol/config/map_layout.h"
#include "protocol/dungeon/dungeon_map.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class AllyChatResponse;
class VTQ_ClanFightBarbariansInfo;
class VTQ_DungeonAllyLogResponse;
class VTQ_DungeonAllyUserResponse;
}  // namespace vt::messages

namespace vt::ui {
class nTweenGroup;
}

namespace vt::dungeon_city {

class DungeonCityView;

// The scene ids of the dungeon city's screens, for the features that open them.
constexpr int32_t kSingleCityScene = app::SceneIds::kDungeonCity;
constexpr int32_t kMultipleCityScene = app::SceneIds::kMultipleCity;

// Runs a goto command text (from the configuration or the server) through the screen manager,
// which keeps it to the commands and scenes it knows.
void RunGoto(const std::string& command);

// The open dungeon city view of `sceneId` (68040 or 68010), or null.
Ref<DungeonCityView> OpenCityView(int32_t sceneId);

// The base of everything that stands on a city map (buildings, level and function items): the
// view that placed it, the building position it stands for and its map entry. Setting the entry
// gives the item's button the entry's function id as its guide id, so that guides and goto
// commands find the button by function.
template <class T>
class DungeonCityMapItem : public core::VTRefThriftBehaviour<T> {
 public:
  Ref<DungeonCityView> ParentView;
  int32_t BuildPosId = 0;

  const Ptr<data::VTMapItem>& MapData() const { return _mapData; }
  void SetMapData(const Ptr<data::VTMapItem>& value) {
    _mapData = value;
    OnMapData();
  }

 protected:
  // The entry was set (the item's own `SetMapData` step).
  virtual void OnMapData();

  Ptr<data::VTMapItem> _mapData;
};

// A map entry that runs the goto command of its map position, after its own short animation
// when the template gives one. Entries of other features (idle hunting) derive from it.
class DungeonCityFunctionItem : public DungeonCityMapItem<messages::VTQ_DungeonPathResponse> {
 public:
  Ref<ui::nTweenGroup> anim;

  // The item's button.
  void OnFunction();
  void handleEvent();
  // The function type of the item's map entry (its function id modulo 100); -1 without one.
  int32_t FunctionType() const;

 protected:
  void _OnFunction(int keyEvent) override;
};

// One dungeon's record of its allies as the ally activities keep it (the record that events
// 6801002 and 6801003 carry): the log lines of what happened, the allies' messages and the
// allies themselves.
class LocalAllyLogAndMessage {
 public:
  int32_t DungeonId() const { return dungeonId; }
  void SetDungeonId(int32_t value) { dungeonId = value; }
  const List<Ptr<messages::VTQ_DungeonAllyLogResponse>>& DungeonAllyLogList() const { return logs; }
  void SetDungeonAllyLogList(List<Ptr<messages::VTQ_DungeonAllyLogResponse>> value) {
    logs = std::move(value);
  }
  const List<Ptr<messages::AllyChatResponse>>& AllyChatList() const { return chats; }
  void SetAllyChatList(List<Ptr<messages::AllyChatResponse>> value) { chats = std::move(value); }
  const List<Ptr<messages::VTQ_DungeonAllyUserResponse>>& UserList() const { return users; }
  void SetUserList(List<Ptr<messages::VTQ_DungeonAllyUserResponse>> value) {
    users = std::move(value);
  }

 private:
  int32_t dungeonId = 0;
  List<Ptr<messages::VTQ_DungeonAllyLogResponse>> logs;
  List<Ptr<messages::AllyChatResponse>> chats;
  List<Ptr<messages::VTQ_DungeonAllyUserResponse>> users;
};

// Events of the ally activities for the multi-city message board: a dungeon's record (a
// `Ptr<LocalAllyLogAndMessage>`); the asking for one (a dungeon id; the answer is the kept record
// or null, then the record comes later, and a flag); a log line or messages added (a dungeon id).

// Events the ally activities raise when members join (with the first-match flag as a second
// value) or leave a multi-city dungeon; each carries a list of `VTQ_DungeonAllyUserResponse`.

// One camp of the ally activities on a multi-city map.
struct AllyCamp {
  int32_t id = 0;
  int32_t buildPosition = 0;
  int32_t ownerUserId = 0;
  int32_t state = 0;
};

// The barbarian camp on a multi-city map, as the ally activities draw it: its attack and its
// countdown, the award once the attack is beaten; its buttons report codes to `onOperation`.
class IBarbarianBuilding {
 public:
  virtual ~IBarbarianBuilding() = default;
  virtual void Init(const Ptr<messages::VTQ_ClanFightBarbariansInfo>& attackInfo,
                    int32_t countdown) = 0;
  virtual void SetOperationCallback(Callback<void(int32_t)> onOperation) = 0;
  virtual void DestroyState() = 0;
};

// The bandit camp on a multi-city map: its countdown (running out calls `onTickEnd` and hides
// the camp), its fight and award marks (each shown for 1).
class IExterminateBanditBuilding {
 public:
  virtual ~IExterminateBanditBuilding() = default;
  virtual void SetTickEnd(Callback<void()> onTickEnd) = 0;
  virtual void SetTickTime(int32_t countDown) = 0;
  virtual void ShowFightIcon(int8_t isFight) = 0;
  virtual void ShowAwardIcon(int8_t isAward) = 0;
};

// What the ally activities give the multi-city map: its camps, and the camp behaviour of a
// function item's object. Filled by the ally activities; without it the camps stay hidden.
class IAllyCamps : public core::IService {
 public:
  virtual List<AllyCamp> Camps(int32_t dungeonId) = 0;
  virtual Ptr<IBarbarianBuilding> BarbarianBuilding(engine::SceneObject& camp) = 0;
  virtual Ptr<IExterminateBanditBuilding> ExterminateBanditBuilding(engine::SceneObject& camp) = 0;
};

// The idle-hunting controller, told when the player enters and leaves a multi-city dungeon and
// which user stands in which city. Filled by the PvE modes; without it nobody hears.
class IIdleHuntingCtrl : public core::IService {
 public:
  virtual void OnEnterDungeon(int32_t dungeonId) = 0;
  virtual void OnExitDungeon() = 0;
  // `userIndex`: user id -> city key (1 to 3).
  virtual void AddUserIndex(int32_t dungeonId, const Map<int32_t, int32_t>& userIndex) = 0;
};

}  // namespace vt::dungeon_city
