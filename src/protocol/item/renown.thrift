// The renown record.

namespace * com.dromel.messages
namespace py vtq.item.renown

/** The player's renown: level, bonus and experience. */
struct RenownInfo {
  /** Renown level. */
  1: optional i32 level
  /** The technique bonus of the current level. */
  2: optional i32 addition
  /** The technique bonus of the next level. */
  3: optional i32 nextAddition
  /** Renown experience gathered toward the next level. */
  4: optional i32 exp
  /** The experience the next level needs. */
  5: optional i32 maxExp
}
