#pragma once

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/nobility.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::army {

// One badge (signet) of the nobility badge list: its icon, name and description, the part of the
// cell that belongs to its state, the cost of a badge not yet made, and the two badge requests.
class SignetItem : public core::VTRefBehaviour {
 public:
  enum Element {
    IconSprite = 1,
    NameLabel = 2,
    DescLabel = 3,
    WornPart = 100,
    OwnedPart = 101,
    MakePart = 102,
  };
  // The cost cell inside the make part's own table.
  static constexpr int kCostCell = 1;
  enum Key { MakeKey = 100, WearKey = 101 };
  enum State : int32_t { NotMade = 0, Owned = 1, Worn = 2 };
  static constexpr int kGuideAnchorBase = 68030000;

  Ptr<messages::VTQ_NobilityBadgeResponse> NobilityBadgeResponse;
  // The list's hand in the cell, called after the wear request; the list closes in it.
  Callback<void(Ref<SignetItem>)> CallBack;

  void Init(const Ptr<messages::VTQ_NobilityBadgeResponse>& data);
  void ChangeState();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::army
