#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/concubine.h"
#include "protocol/item/resource.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::family {

// The harem's screens, by scene id.
constexpr int32_t kConcubineListScene = 60901;
constexpr int32_t kConcubineScene = 60902;
constexpr int32_t kConcubineEventListScene = 60903;
constexpr int32_t kConcubineEventScene = 60904;
constexpr int32_t kConcubineUpLvScene = 6090401;
constexpr int32_t kConcubineAttributeScene = 6090101;

// The family request's operations, as the harem sends them.
enum FamilyOperation : int8_t {
  AskEntry = 0,
  AskConcubines = 1,
  AskConcubineChildren = 5,
  UseFavourItem = 7,
  FinishEvent = 9,
  AskAttributes = 11,
  EndFavourHold = 12,
};

// The family reply's kinds the harem reads.
enum FamilyReply : int8_t { ChallengesReply = 0, ConcubinesReply = 1, AttributesReply = 11 };

// Sends one family request.
void SendFamily(FamilyOperation operation, int32_t id = 0, int32_t index = 0);

// Copies into `record` every field that `update` carries but the id and the children's texts
// (`ChildrenStr`), which only a full record brings; the events are merged one by one by their
// `Id`, each but its rewards, new ones appended. The record object itself changes, so every screen
// that holds it sees the news.
void MergeBelleData(messages::BelleData& record, const messages::BelleData& update);

// How many of a resource the player owns.
using OwnedCount = std::function<int64_t(const Ptr<messages::VTQ_ResourceResponse>&)>;

// The concubine list's order: won ones first; among those not yet won, the one whose first cost
// the player owns more of (none counts as owning nothing); then by id, so that the order never
// depends on the order the server sent.
bool ConcubineBefore(const messages::BelleData& a, const messages::BelleData& b,
                     const OwnedCount& owned);
void SortConcubines(List<Ptr<messages::BelleData>>& concubines, const OwnedCount& owned);

// The count of a resource the player owns, through the item cells' own lookup.
int64_t OwnedOfResource(const Ptr<messages::VTQ_ResourceResponse>& resource);

// One heart of a relation row: its fill (a bar from 0 to 1, drawn by its red sprite) and the
// pulse of the heart that grows next.
class ConcubineHeart : public core::VTRefBehaviour {
 public:
  enum Element { Fill = 1, Back = 2, FillSprite = 3, Pulse = 100 };

  void Show(float value, bool pulse);
  void Resize(int size);
  float Value() const { return value; }
  bool Pulsing() const { return pulsing; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  float value = 0;
  bool pulsing = false;
};

// The row of hearts shared by the concubine card, screen and favour panels: one heart per level
// step; `level` is in hundredths of a heart. A partly filled heart pulses, else the first empty
// one. `size` 0 keeps the template's size.
void ShowHearts(core::IVTRefData& table, int parentId, int templateId,
                std::vector<Ref<ConcubineHeart>>& hearts, int32_t heartCount, int32_t level,
                int size);

}  // namespace vt::family
