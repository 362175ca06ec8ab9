#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::campaign::board {

using Rewards = List<Ptr<messages::VTQ_ResourceResponse>>;

// What both boards' pieces show of their servers' records, whose two message families name the
// same things differently. Each board's screen converts its answers into these; an optional field
// is one the server may leave out, which an update then does not change.

// One site of a board.
struct BoardSite {
  int32_t id = 0;
  std::optional<std::string> name;
  std::optional<int32_t> icon;
  std::optional<int8_t> state;
  int32_t afterId = 0;
  int32_t leftId = 0;
};

// One link line between sites.
struct BoardLine {
  int32_t id = 0;
  std::optional<int32_t> icon;
  std::optional<int8_t> state;
  int32_t afterId = 0;
  int32_t leftId = 0;
};

// One score box along the points bar.
struct BoardScoreBox {
  int32_t integral = 0;
  int32_t state = 0;
  int32_t icon = 0;
  Rewards rewards;
};

// One buff, by the key of the server's buff map.
struct BoardBuff {
  int32_t key = 0;
  int32_t icon = 0;
  std::string eventName;
  std::string title;
  int32_t integral = 0;
  int32_t bufferIcon = 0;
  std::string bufferDesc;
};

// The event of a site reached.
struct BoardEvent {
  std::string title;
  std::string eventName;
  int32_t icon = 0;
  int32_t integral = 0;
  std::string desc;
  Rewards drops;
  int32_t type = 0;
  int32_t ruleType = 0;
};

// The kinds of a site's event and of a special event's rule, the same on both boards.
enum EventType : int32_t { BossEvent = 1, DialogEvent = 2, OtherDialogEvent = 3, SpecialEvent = 4 };
enum SpecialRule : int32_t { TransferRule = 0, LinesRule = 2, BuffsRule = 3 };
// The site state that carries an unsettled event, shown with the event marker.
constexpr int8_t kEventSiteState = 3;

// The conversions both boards share: their records of lines, buffs and score boxes carry the same
// fields, but for the names of a line's two ends, which the caller gives as its record's getters.
template <class Info, class End>
std::optional<std::vector<BoardLine>> LinesFrom(const List<Ptr<Info>>& records, End afterId,
                                                End leftId) {
  if (!records) return std::nullopt;
  std::vector<BoardLine> lines;
  for (const auto& info : records) {
    if (!info) continue;
    BoardLine line;
    line.id = info->Id();
    if (info->__isset.icon) line.icon = info->Icon();
    if (info->__isset.state) line.state = info->State();
    line.afterId = ((*info).*afterId)();
    line.leftId = ((*info).*leftId)();
    lines.push_back(line);
  }
  return lines;
}

template <class Info>
std::vector<BoardBuff> BuffsFrom(const Map<int32_t, Ptr<Info>>& records) {
  std::vector<BoardBuff> buffs;
  if (!records) return buffs;
  for (const auto& [key, info] : records) {
    if (!info) continue;
    BoardBuff buff;
    buff.key = key;
    buff.icon = info->Icon();
    buff.eventName = info->Event_name().Str();
    buff.title = info->Title().Str();
    buff.integral = info->Integral();
    buff.bufferIcon = info->Buffer_icon();
    buff.bufferDesc = info->Buffer_desc().Str();
    buffs.push_back(buff);
  }
  return buffs;
}

template <class Info>
std::vector<int32_t> BuffKeysFrom(const Map<int32_t, Ptr<Info>>& records) {
  return records ? records.Keys() : std::vector<int32_t>();
}

template <class Info>
std::vector<BoardScoreBox> ScoreBoxesFrom(const List<Ptr<Info>>& records) {
  std::vector<BoardScoreBox> boxes;
  if (!records) return boxes;
  for (const auto& info : records) {
    if (info)
      boxes.push_back({info->Integral(), info->State(), info->Icon(), info->ReserveResource()});
  }
  return boxes;
}

}  // namespace vt::campaign::board
