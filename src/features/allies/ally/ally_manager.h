#pragma once

#include <chrono>
#include <cstdint>
#include <map>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "features/dungeon_city/dungeon_city.h"

namespace vt::protocol {
class TBase;
}

namespace vt::messages {
class VTQ_DungeonAllyAllResponse;
}

namespace vt::allies {

// The keeper of the player's dungeon allies: it turns every ally answer (response 322) into
// events, dialogs and screen updates, keeps each dungeon's log lines, board lines and members for
// the dungeon city's board, and answers the ally screens' asks (search, invite, leave, record).
class AllyManager final : public core::VTSingleton<AllyManager> {
 public:
  using LocalAllyLogAndMessage = dungeon_city::LocalAllyLogAndMessage;
  static constexpr const char* kManagerName = "AllyManager";
  // Events the ally screens raise: open the player search for a dungeon, confirm inviting a found
  // player, confirm leaving a dungeon's group.
  static constexpr int32_t kMatchDialog = 50002003;
  static constexpr int32_t kMatchDialogPriority = 60;
  static constexpr int kLeaveText = 6013;
  static constexpr int kNobodyFoundText = 6041;
  static constexpr int kInviteText = 7002;
  // A dungeon's record is asked for once until its answer comes, or again after this long.
  static constexpr std::chrono::seconds kRecordAskWait{5};

  Callback<void()> OnClosePlayerView;
  Callback<void()> OnOnClosePlayerListView;
  List<Ptr<LocalAllyLogAndMessage>> logsList = List<Ptr<LocalAllyLogAndMessage>>::Make();

  void Start();
  void Destroy();
  void ProcessNetData(const Ptr<protocol::TBase>& reply);

  Ptr<LocalAllyLogAndMessage> RecordOf(int32_t dungeonId) const;

 private:
  using Reply = messages::VTQ_DungeonAllyAllResponse;
  Ptr<app::OutEventParam> OnInvite(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnConfirmInvite(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnConfirmLeave(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGetRecord(const Ptr<app::InputEventParam>& param);
  void OnMatch(const Ptr<Reply>& answer);
  void OnMembers(const Reply& reply);
  void OnSearchResult(const Reply& reply);
  void OnRecord(const Reply& reply);
  void OnHelpUpdate(const Reply& reply);
  void OnBoardLines(const Reply& reply);
  void AskRecordOfFirst(const Reply& reply);
  void AskRecord(int32_t dungeonId);

  std::map<int32_t, std::chrono::steady_clock::time_point> recordAsked;
};

}  // namespace vt::allies
