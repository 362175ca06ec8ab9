/*
 * Holds the technique tree and folds later part states into it. Start registers the two query
 * handlers and requests the tree, LocalCache stores it, and from then on UpdateData finds each
 * incoming technique, child and part in the held tree by id and overwrites the part's state. The
 * merge never adds nodes: an id the tree lacks is skipped. Before LocalCache has run, merges are
 * dropped without an event and the queries answer with a null tree and an empty part list.
 */
#include "state/technique_manager.h"

#include <optional>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"

namespace vt::state {
namespace {

using messages::Artifice;
using messages::ArtificeChild;
using messages::ArtificePart;

// A part's identity: the id of the item that activates it; none without one.
std::optional<int32_t> PartId(const Ptr<ArtificePart>& part) {
  if (!part || !part->ResourceResponse() || !part->ResourceResponse()->WuqiDetail()) {
    return std::nullopt;
  }
  return part->ResourceResponse()->WuqiDetail()->Id();
}

// The list must not be null; UpdateData checks localData before it calls this.
Ptr<Artifice> FindTechnique(const List<Ptr<Artifice>>& list, int32_t id) {
  for (const auto& technique : list) {
    if (technique && technique->Id() == id) return technique;
  }
  return nullptr;
}

Ptr<ArtificeChild> FindChild(const Ptr<Artifice>& technique, int32_t childId) {
  if (!technique->ArtificeChildList()) return nullptr;
  for (const auto& child : technique->ArtificeChildList()) {
    if (child && child->ChildId() == childId) return child;
  }
  return nullptr;
}

Ptr<ArtificePart> FindPart(const Ptr<ArtificeChild>& child, int32_t partId) {
  if (!child->ArtificePartList()) return nullptr;
  for (const auto& part : child->ArtificePartList()) {
    // An empty optional never equals a number, so a null part or one without item detail is passed
    // over here and can't be matched by accident.
    if (PartId(part) == partId) return part;
  }
  return nullptr;
}

// A child is complete when no part is inactive: states 1, 1, 0 are incomplete, and 1, 1, 1 are
// complete. Null parts don't count against it, and a child without a part list counts as complete.
bool IsComplete(const Ptr<ArtificeChild>& child) {
  if (!child->ArtificePartList()) return true;
  for (const auto& part : child->ArtificePartList()) {
    if (part && part->PartState() == TechniqueManager::kPartInactive) return false;
  }
  return true;
}

}  // namespace

void TechniqueManager::Start() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::GET_TECHNIQUE_ALL_DATA,
                   Bind(this, &TechniqueManager::GetTechniqueAllData));
  events->Register(app::GameEventConst::GET_TECHNIQUE_ALL_PART_DATA,
                   Bind(this, &TechniqueManager::GetTechniqueAllPartData));
  net::RequestFactory::SendVTQ_ArtificeRequest(kLoadAllRequest, 0, 0, 0, List<int32_t>());
}

void TechniqueManager::Destroy() {
  // Dropped before the check below, so the tree is released even when the event manager no longer
  // exists.
  localData = nullptr;
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  events->UnAllRegister(app::GameEventConst::GET_TECHNIQUE_ALL_DATA);
  events->UnAllRegister(app::GameEventConst::GET_TECHNIQUE_ALL_PART_DATA);
}

void TechniqueManager::LocalCache(const Techniques& list) {
  localData = list;
}

void TechniqueManager::UpdateData(const Techniques& list,
                                  const Ptr<messages::RenownInfo>& renownInfo, int8_t respType) {
  if (!list || !localData) return;
  PartsByChild changedParts = PartsByChild::Make();
  Children completed = Children::Make();
  Techniques changedTechniques = Techniques::Make();
  for (const auto& incoming : list) {
    if (!incoming) continue;
    Ptr<Artifice> technique = FindTechnique(localData, incoming->Id());
    if (!technique) continue;
    // A technique is listed as changed as soon as it is found in the tree, even if none of its
    // parts turn out to match.
    changedTechniques.Add(technique);
    if (!incoming->ArtificeChildList()) continue;
    for (const auto& incomingChild : incoming->ArtificeChildList()) {
      if (!incomingChild) continue;
      Ptr<ArtificeChild> child = FindChild(technique, incomingChild->ChildId());
      if (!child || !incomingChild->ArtificePartList()) continue;
      for (const auto& incomingPart : incomingChild->ArtificePartList()) {
        std::optional<int32_t> id = PartId(incomingPart);
        if (!id) continue;
        Ptr<ArtificePart> part = FindPart(child, *id);
        if (!part) continue;
        // Writes into the held record, so LocalData, AllParts and the event payload show the new
        // state at once.
        part->SetPartState(incomingPart->PartState());
        // Parts are grouped under the held child and not the incoming one, so handlers can match
        // the keys against the tree they already have.
        if (Parts* parts = changedParts.Find(child)) {
          parts->Add(part);
        } else {
          changedParts.Set(child, Parts{part});
        }
        // Tested after each write. If a child's last two inactive parts arrive together, the first
        // write still leaves one at 0 and the second one completes the child.
        if (IsComplete(child)) completed.Add(child);
      }
    }
  }
  // Sent once, after the whole list is merged, so handlers never see a half-updated tree. It goes
  // out with empty collections too when nothing matched; renownInfo and respType are passed on
  // unchanged.
  app::GameEventManager::Instance()->Dispatch(
      kMergedEvent,
      app::MakeInput(changedParts, completed, changedTechniques, renownInfo, respType));
}

TechniqueManager::Parts TechniqueManager::AllParts() const {
  Parts parts = Parts::Make();
  if (!localData) return parts;
  for (const auto& technique : localData) {
    if (!technique || !technique->ArtificeChildList()) continue;
    for (const auto& child : technique->ArtificeChildList()) {
      if (!child || !child->ArtificePartList()) continue;
      // Null entries are copied along, so whoever reads the flat list has to check each part.
      for (const auto& part : child->ArtificePartList()) parts.Add(part);
    }
  }
  return parts;
}

Ptr<app::OutEventParam> TechniqueManager::GetTechniqueAllData(const Ptr<app::InputEventParam>&) {
  return app::MakeOutput(localData);
}

Ptr<app::OutEventParam> TechniqueManager::GetTechniqueAllPartData(
    const Ptr<app::InputEventParam>&) {
  return app::MakeOutput(AllParts());
}

}  // namespace vt::state
