#pragma once

namespace vt::core {

// Counts the fights being played on the screens open now: fighters that move, strike and fall on
// their own, as a battle report plays back or a hang-up fight runs. A component that plays one
// holds a `FightPlayback` for as long as it plays. A screen with a fight in play never rests,
// whatever it is drawn with, so the frame figures read the count to tell such a screen from one
// that should stand still.
class FightPlayback {
 public:
  FightPlayback();
  ~FightPlayback();
  FightPlayback(const FightPlayback&) = delete;
  FightPlayback& operator=(const FightPlayback&) = delete;

  // How many are held now.
  static int Playing();
};

}  // namespace vt::core
