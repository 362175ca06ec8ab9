#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/list.h"
#include "base/map.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/item/artifice.h"

namespace vt::state {

// The player's technique tree: techniques of children of parts, each part activated by giving up
// a technique-part item of the equipment bag. It keeps the tree as the server's full answer sent
// it, writes the part states of later answers into those same records and announces each merge
// with one event, which the techniques tab turns into display updates. It answers the queries for
// the whole tree and for the flat list of parts.
class TechniqueManager final : public core::VTSingleton<TechniqueManager> {
 public:
  using Techniques = List<Ptr<messages::Artifice>>;
  using Parts = List<Ptr<messages::ArtificePart>>;
  using Children = List<Ptr<messages::ArtificeChild>>;
  using PartsByChild = Map<Ptr<messages::ArtificeChild>, Parts>;

  static constexpr int kMergedEvent = 6803702;
  // The request of the full tree; its answer carries the same kind.
  static constexpr int8_t kLoadAllRequest = 0;
  static constexpr int8_t kPartInactive = 0;

  // Registers the queries and asks for the whole tree.
  void Start();
  // Forgets the tree and removes every handler of the query ids.
  void Destroy();

  // A full answer: the given list becomes the tree.
  void LocalCache(const Techniques& list);
  // A part-state answer (kinds 3 and 4): merged into the held records, then announced.
  void UpdateData(const Techniques& list, const Ptr<messages::RenownInfo>& renownInfo,
                  int8_t respType);

  const Techniques& LocalData() const { return localData; }
  // Every part of every child of every technique, in tree order; empty without a tree.
  Parts AllParts() const;

 private:
  Ptr<app::OutEventParam> GetTechniqueAllData(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> GetTechniqueAllPartData(const Ptr<app::InputEventParam>& param);

  Techniques localData;
};

}  // namespace vt::state
