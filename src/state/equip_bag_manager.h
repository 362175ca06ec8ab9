#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/list.h"
#include "base/map.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/item/equipment.h"

namespace vt::state {

// The tabs of the equipment bag screen, as the bag query names them.
enum class ToggleItem : uint8_t { None = 0, Chip = 1, Product = 2, Decompose = 3 };

// What happened to the character's equipment, for the equipment views' refresh.
enum class CharacterEquipOperation : int32_t { Add = 0, Remove = 1 };

// The player's equipment bag: every piece, chip, gem, technique part and godhead artifact that no
// general wears, one record per item instance, fed by the equipment answers (response 325). It
// announces changes and the chips' red-dot table on the event bus and answers the bag queries
// that the equipment screens raise there, at once, inside their dispatch. The records handed out
// are the held ones themselves.
class EquipBagManager final : public core::VTSingleton<EquipBagManager> {
 public:
  using Entry = Ptr<messages::VTQ_WuQiBagResponse>;
  using Entries = List<Entry>;
  using RedDots = Map<int32_t, bool>;

  // Item families that the store itself tells apart.
  enum ItemType : int8_t { Equipment = 0, Chip = 1, Gem = 2, TechniquePart = 3 };

  // Events raised.
  static constexpr int kEntryRemovedEvent = 6802303;
  static constexpr int kEntryAddedEvent = 6802304;
  static constexpr int kEntryReplacedEvent = 6802305;
  static constexpr int kCharacterEquipEvent = 6802309;
  static constexpr int kRedDotEvent = 6802311;
  // Queries answered.
  // The soldier-kind key that matches every godhead artifact of a type.
  static constexpr int32_t kAnySoldierKind = 9999;
  // The load request's kind; its answer is a response 325 of the same kind.
  static constexpr int8_t kLoadBagRequest = 7;

  // Registers the queries and asks the server for the bag.
  void Start();
  // Forgets the bag and removes every handler of the query ids.
  void Destroy();

  // A bag list: the first one becomes the bag as it is; later ones are merged entry by entry.
  void Init(const Entries& list);
  void Add(const Entry& entry);
  void Remove(const List<int32_t>& instanceIds);
  // The item went onto a general: it leaves the bag silently.
  void AdornEquip(const Entry& entry);
  // The item came off a general.
  void UnsnatchEquip(const Entry& entry);
  // Recomputes the chips' red-dot table and announces it.
  void RedDotCheckPrompt();

  // A new list of the held entries of item family `type`; null while no bag is held.
  Entries GetAllTypeEquipData(int32_t type) const;
  // The held list itself; null while no bag is held.
  const Entries& GetAllEquipData() const { return responses; }
  const RedDots& RedDotDict() const { return redDotDict; }

 private:
  using Param = Ptr<app::InputEventParam>;
  using Answer = Ptr<app::OutEventParam>;

  Answer OpenEquipBag(const Param& param);
  Answer OpenSelectEquip(const Param& param);
  Answer OpenSelectGem(const Param& param);
  Answer OpenCompseGem(const Param& param);
  Answer HavePartEquip(const Param& param);
  Answer HavePartAdvanceEquip(const Param& param);
  Answer GetEquipItemNumber(const Param& param);
  Answer GetEquipAllTypePart(const Param& param);
  Answer GetGodheadWeaponAllTypeKey(const Param& param);
  Answer GetEquipAllTypeSuite(const Param& param);

  int IndexOf(int32_t instanceId) const;
  // Puts one incoming record into a held bag, with its events.
  void Merge(const Entry& entry);
  // A new list of the held entries that `keep` accepts; empty while no bag is held.
  template <class Keep>
  Entries Filter(Keep keep) const;

  Entries responses;
  // One object for the store's life: every announcement passes this same table.
  RedDots redDotDict = RedDots::Make();
};

}  // namespace vt::state
