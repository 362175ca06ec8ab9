/*
 * Keeps the live marks and their counts in tagDict and tells buttons what to show. Hints reach
 * Update, which adds, changes or removes a mark; updateTag then sends the count to the button, and
 * UpdateParent carries a mark's coming or going up the tree. When a button registers or a context
 * id changes, the stored counts are pushed again. Register accepts only the function ids gathered
 * by Load, so the table has to be loaded first.
 */
#include "state/new_tag_mgr.h"

#include <algorithm>

#include "base/format.h"
#include "core/logging/x_logger.h"
#include "protocol/session/hints.h"

namespace vt::state {
namespace {

Ref<INewTagTarget> FindTarget(int32_t functionId) {
  auto guide = FindService<IGuideEngine>();
  return guide ? guide->FindGuideTarget(functionId) : nullptr;
}

std::string Pair(float x, float y) {
  return "(" + FormatValue(x) + ", " + FormatValue(y) + ")";
}

}  // namespace

std::string NewTagInfo::ToString() const {
  return "prefabId=" + std::to_string(prefabId) + "tagOffset=" + Pair(tagOffsetX, tagOffsetY) +
         "boundsOffset=" + Pair(boundsOffsetX, boundsOffsetY) +
         "boundsSize=" + Pair(boundsSizeX, boundsSizeY);
}

void NewTagMgr::Load() {
  DefaultThriftDictDataManager::Load();
  validFunctionIds.clear();
  // The loaded record itself: asking for the dictionary would load again when the table is absent.
  const auto& table = _Data();
  if (!table || !table->Items()) return;
  const Dict& rows = table->Items();
  for (const auto& [tagId, row] : rows) {
    (void)tagId;
    // Rows with function id 0 are left out, and several rows of one function give a single entry.
    if (!row || row->FunctionId() == 0) continue;
    if (std::find(validFunctionIds.begin(), validFunctionIds.end(), row->FunctionId()) ==
        validFunctionIds.end()) {
      validFunctionIds.push_back(row->FunctionId());
    }
  }
}

void NewTagMgr::OnSingletonReset() {
  functionIds.clear();
  tagDict.Clear();
  DefaultThriftDictDataManager::OnSingletonReset();
}

void NewTagMgr::Register(int32_t functionId) {
  if (std::find(validFunctionIds.begin(), validFunctionIds.end(), functionId) ==
      validFunctionIds.end()) {
    return;
  }
  // A repeated registration sends nothing. The first one sends the current count at once, so a
  // button that appears after its hint still shows the mark.
  if (std::find(functionIds.begin(), functionIds.end(), functionId) != functionIds.end()) return;
  functionIds.push_back(functionId);
  PushFunction(functionId);
}

void NewTagMgr::Unregister(int32_t functionId) {
  auto found = std::find(functionIds.begin(), functionIds.end(), functionId);
  if (found != functionIds.end()) functionIds.erase(found);
}

void NewTagMgr::SetExtraId(int32_t value) {
  extraId = value;
  // Walks a copy, since a target that registers or unregisters when told of its count would change
  // functionIds under the loop.
  const auto tracked = functionIds;
  for (int32_t functionId : tracked) PushFunction(functionId);
}

void NewTagMgr::SetDungeonId(int32_t value) {
  dungeonId = value;
  const auto tracked = functionIds;
  for (int32_t functionId : tracked) PushFunction(functionId);
}

NewTagMgr::Row NewTagMgr::GetItemFG(int32_t functionId, int32_t extra, int32_t dungeon) {
  // The extra id goes before the dungeon id: with extra 7 and dungeon 30 the context is 7, with
  // extra 0 it is 30. A row without an extra id fits every context, and the first fit in the walk
  // wins.
  const int32_t context = extra != 0 ? extra : dungeon;
  const Dict& rows = _Dict();
  if (!rows) return nullptr;
  for (const auto& [tagId, row] : rows) {
    (void)tagId;
    if (!row || row->FunctionId() != functionId) continue;
    if (!row->__isset.extraId || row->ExtraId() == context) return row;
  }
  return nullptr;
}

void NewTagMgr::Push(const Ref<INewTagTarget>& target, int32_t count, const Row& row) {
  target->OnTagNew(count, count >= 1 ? ToInfo(row) : nullptr);
}

void NewTagMgr::PushFunction(int32_t functionId) {
  Row row = GetItemFG(functionId, extraId, dungeonId);
  Ref<INewTagTarget> target = FindTarget(functionId);
  if (!row || !target) return;
  const NewTagData* live = tagDict.Find(row->TagId());
  Push(target, live ? live->num : 0, row);
}

void NewTagMgr::Update(const Ptr<messages::UpdateHintListResponse>& response) {
  auto hints = response->HintList();
  if (!hints) return;
  for (const auto& hint : hints) {
    if (hint) Update(hint->Id(), hint->Num(), hint->ClickDispear());
  }
}

void NewTagMgr::Update(int32_t tagId, int32_t count, bool disappearsOnUse) {
  if (NewTagData* live = tagDict.Find(tagId)) {
    // A new count on a live mark leaves the parent alone, because parents count live children and
    // not their numbers: going from 3 to 5 changes this mark only. The flag given when it was
    // added is kept.
    if (count != 0) {
      live->num = count;
      updateTag(tagId, count);
    } else {
      Remove(tagId);
    }
    return;
  }
  if (count > 0) Add(tagId, count, disappearsOnUse);
}

void NewTagMgr::Add(int32_t tagId, int32_t count, bool disappearsOnUse) {
  // Stored before the parent is told, because GetChildCount finds live children through tagDict.
  tagDict.Set(tagId, NewTagData{tagId, count, disappearsOnUse});
  updateTag(tagId, count);
  UpdateParent(tagId, count, true);
}

void NewTagMgr::Remove(int32_t tagId) {
  if (!tagDict.ContainsKey(tagId)) return;
  // A mark with a live child stays, even when a hint says 0 or its button is used; it goes with
  // its last child.
  if (Row row = GetItem(tagId); row && row->Children()) {
    for (int32_t child : row->Children()) {
      if (tagDict.ContainsKey(child)) return;
    }
  }
  tagDict.Remove(tagId);
  updateTag(tagId, 0);
  UpdateParent(tagId, 0, false);
}

void NewTagMgr::updateTag(int32_t tagId, int32_t count) {
  Row row = GetItem(tagId);
  if (!row) return;
  // The count is already in tagDict, so a mark held back here by its context or a missing button
  // can still be sent by PushFunction later.
  if (row->__isset.extraId && row->ExtraId() != extraId && row->ExtraId() != dungeonId) return;
  Ref<INewTagTarget> target = FindTarget(row->FunctionId());
  if (!target) return;
  Push(target, count, row);
}

void NewTagMgr::UpdateParent(int32_t childTagId, int32_t childCount, bool isNew) {
  Row child = GetItem(childTagId);
  if (!child || child->ParentId() == 0) return;
  const int32_t parentId = child->ParentId();
  NewTagData* parent = tagDict.Find(parentId);
  if (childCount == 0) {
    if (!parent) return;
    const int32_t live = GetChildCount(parentId);
    // With three live children, losing one leaves the parent at 2. Losing the last removes it, and
    // that removal climbs on to the parent's own parent.
    if (live == 0) return Remove(parentId);
    parent->num = live;
    return updateTag(parentId, live);
  }
  if (!isNew) return;
  if (parent) {
    parent->num = GetChildCount(parentId);
    return updateTag(parentId, parent->num);
  }
  // The first live child brings its parent to life with count 1, and Add repeats this for the
  // level above.
  Add(parentId, 1, true);
}

// Counts the live children rather than adding up their numbers: two children at 5 and 2 give 2.
int32_t NewTagMgr::GetChildCount(int32_t tagId) {
  Row row = GetItem(tagId);
  if (!row || !row->Children()) return 0;
  int32_t count = 0;
  for (int32_t child : row->Children()) {
    if (tagDict.ContainsKey(child)) ++count;
  }
  return count;
}

int32_t NewTagMgr::GetParentId(int32_t tagId) {
  Row row = GetItem(tagId);
  return row ? row->ParentId() : 0;
}

void NewTagMgr::OnHandle(int32_t functionId) {
  Row row = GetItemFG(functionId, extraId, dungeonId);
  if (!row) return;
  const NewTagData* live = tagDict.Find(row->TagId());
  if (live && live->dispear) Remove(row->TagId());
}

Ptr<NewTagInfo> NewTagMgr::ToInfo(const Row& row) {
  auto info = MakePtr<NewTagInfo>();
  info->prefabId = row->PrefabId();
  info->tagOffsetX = static_cast<float>(row->TagOffsetX());
  info->tagOffsetY = static_cast<float>(row->TagOffsetY());
  info->boundsOffsetX = static_cast<float>(row->BoundOffsetX());
  info->boundsOffsetY = static_cast<float>(row->BoundOffsetY());
  info->boundsSizeX = static_cast<float>(row->BoundSizeX());
  info->boundsSizeY = static_cast<float>(row->BoundSizeY());
  return info;
}

// Lists the live marks and then the table rows; the same text is logged and returned.
std::string NewTagMgr::Debug() {
  std::string text;
  for (const auto& [tagId, mark] : tagDict) {
    (void)tagId;
    text += Format("-->Id=[{0}], Num=[{1}], Dispear=[{2}]", mark.id, mark.num, mark.dispear);
    text += "\n";
  }
  text += "-----------------------------\n";
  if (const Dict& rows = _Dict()) {
    for (const auto& [tagId, row] : rows) {
      if (!row) continue;
      text += Format("-->Id=[{0}], FunctionId=[{1}], ExtraId=[{2}], Parent=[{3}]", tagId,
                     row->FunctionId(), row->ExtraId(), row->ParentId());
      text += "\n";
    }
  }
  core::XLogger::LogError(text);
  return text;
}

}  // namespace vt::state
