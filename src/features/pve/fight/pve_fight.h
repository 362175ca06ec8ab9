#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/config/conditions.h"

namespace vt::pve {

// The fight kinds of the challenge modes, as the formation editor knows them.
enum class PveFightKind : int32_t {
  Grotto = 6,
  Expedition = 8,
  // A chapter's pass: the one-list chapters, then the chapters with a senior list.
  Chapter = 9,
  SeniorChapter = 44,
  // A trial's kind is this base plus its `trials_id`.
  TrialBase = 10,
  Raid = 51,
  EliteTrial = 102,
};

// What a challenge mode hands the formation editor before its fight: the kind, the conditions on
// the generals, the mode's own fight request and what it does when the editor leaves.
struct PveFightSettings {
  int32_t embattleType = 0;
  Ptr<data::EmbattleConditionItemList> conditions;
  int32_t conditionTextId = 0;
  std::string conditionJson;
  // The formation is set: the mode sends its fight now.
  Callback<void()> onSend;
  // The editor leaves, with the power of the formation it showed last.
  Callback<void(int64_t fightPower)> onBack;
};

// Opens the formation editor (scene 68005) configured for one challenge fight.
void OpenPveFight(PveFightSettings settings);

// A fight answer that arrives while the battle playback covers the mode's screen is kept until
// the screen comes back from the cache; an answer marked `kAtOnce` is applied when it arrives.
template <class Record>
class HeldFightAnswer {
 public:
  static constexpr int kAtOnce = 66;

  // The answer to apply now (kind 66), else null with the answer kept for the return.
  Ptr<Record> Arrive(const Ptr<Record>& answer, int respType) {
    if (respType == kAtOnce) {
      held = nullptr;
      return answer;
    }
    held = answer;
    return nullptr;
  }
  // On the screen's return: the kept answer, once.
  Ptr<Record> TakeOnReturn() {
    Ptr<Record> answer = held;
    held = nullptr;
    return answer;
  }
  bool Holding() const { return static_cast<bool>(held); }

 private:
  Ptr<Record> held;
};

}  // namespace vt::pve
