#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/map.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/player_state_tables.h"
#include "state/state_services.h"

namespace vt::messages {
class UpdateHintListResponse;
}  // namespace vt::messages

namespace vt::state {

// One live mark: its count, and whether it goes when its button is used.
struct NewTagData {
  int32_t id = 0;
  int32_t num = 0;
  bool dispear = false;
};

// The red dots with counts that buttons show while something waits behind them. The server's
// hints and the quest store make marks live; the new-tag table says which button shows which
// mark in which context. Marks form a tree: a parent stays while a child is live and counts
// its live children. Buttons are reached through the guide engine's targets.
class NewTagMgr final
    : public core::DefaultThriftDictDataManager<data::VTNewTagItemList, data::VTNewTagItem, int32_t,
                                                NewTagMgr> {
 public:
  using Row = Ptr<data::VTNewTagItem>;

  void Load() override;
  void OnSingletonReset() override;

  // A guide target of the function registered or went.
  void Register(int32_t functionId);
  void Unregister(int32_t functionId);

  int32_t ExtraId() const { return extraId; }
  void SetExtraId(int32_t value);
  int32_t DungeonId() const { return dungeonId; }
  void SetDungeonId(int32_t value);

  // Response 237.
  void Update(const Ptr<messages::UpdateHintListResponse>& response);
  void Update(int32_t tagId, int32_t count, bool disappearsOnUse);
  void OnHandle(int32_t functionId);

  Row GetItemFG(int32_t functionId, int32_t extra, int32_t dungeon);
  int32_t GetChildCount(int32_t tagId);
  int32_t GetParentId(int32_t tagId);
  static Ptr<NewTagInfo> ToInfo(const Row& row);
  std::string Debug();

  const std::vector<int32_t>& ValidFunctionIds() const { return validFunctionIds; }
  const Map<int32_t, NewTagData>& TagDict() const { return tagDict; }

 private:
  void PushFunction(int32_t functionId);
  void Add(int32_t tagId, int32_t count, bool disappearsOnUse);
  void Remove(int32_t tagId);
  void updateTag(int32_t tagId, int32_t count);
  void UpdateParent(int32_t childTagId, int32_t childCount, bool isNew);
  static void Push(const Ref<INewTagTarget>& target, int32_t count, const Row& row);

  std::vector<int32_t> validFunctionIds;
  Map<int32_t, NewTagData> tagDict = Map<int32_t, NewTagData>::Make();
  std::vector<int32_t> functionIds;
  int32_t dungeonId = 0;
  int32_t extraId = 0;
};

}  // namespace vt::state
