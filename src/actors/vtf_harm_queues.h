#pragma once

#include <deque>
#include <map>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/random.h"

namespace vt::messages {
class FightActionResponse;
class HarmTargetResponse;
}  // namespace vt::messages

namespace vt::actors {

// The hits of one server action, divided into one queue per action piece: a piece that strikes
// n times gets n hit lists, the first n - 1 carrying shares of the 32-bit damage and the last the
// rest with every other field, so the strikes add up to what the server sent.
class VTFHarmQueues {
 public:
  using Hit = messages::HarmTargetResponse;
  using HitList = List<Ptr<Hit>>;

  // Divides the hits of `response`; `harmSums` holds the strike count of each configured piece
  // (a target entry with no configured piece strikes once).
  void PreprocessHarm(const std::vector<int>& harmSums,
                      const Ptr<messages::FightActionResponse>& response);

  bool Empty() const { return harms_.empty(); }
  // The next hit list of the piece without taking it, or null.
  HitList Peek(int pieceIndex) const;
  // Takes the next hit list of the piece; `isLast` tells whether the queue is now empty. Throws
  // `ArgumentError` for a piece the action has no hits for.
  HitList Take(int pieceIndex, bool& isLast);
  int QueueSize(int pieceIndex) const;
  void Clear() { harms_.clear(); }

  int tempActionId = 0;
  Ptr<messages::FightActionResponse> tempResponse;

  // A copy of a hit for one strike; `isLast` copies what only the last strike shows.
  static Ptr<Hit> cloneHarmResponse(const Hit& hit, bool isLast);
  static HitList cloneHarmResponse(const HitList& hits);

  Random& SplitRandom() { return random_; }

 private:
  std::map<int, std::deque<HitList>> harms_;
  Random random_;
};

}  // namespace vt::actors
