#pragma once

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/source_finder.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// One place where an item can be obtained: its name, picture, what it says, how often it can be
// used today, and why it is closed. A click goes there through the goto commands, or tells the
// player it is not open.
class FindItemView : public core::VTRefThriftBehaviour<messages::VTQ_FindResponse> {
 public:
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    DescLabel = 3,
    CountLabel = 4,
    ClosedLabel = 5,
    GoButton = 6
  };
  enum Key { GoKey = 1 };
  static constexpr int kHaveNeedText = 1005;
  static constexpr int kNotOpenText = 50013;
  static constexpr int kMessagePriority = 60;
  static constexpr int kTextureUIImage = 33;

  void OnFunction();
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::generals
