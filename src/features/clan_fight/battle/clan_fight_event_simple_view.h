#pragma once

#include <cstdint>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_event.h"

namespace vt::clan_fight {

// The one line of a point's current event on its battle screen: what happens and the time left,
// counting down once a second while it is shown.
class ClanFightEventSimpleView
    : public core::VTRefThriftBehaviour<messages::ClanFightEventResponse> {
 public:
  enum Element { LineLabel = 1 };
  static constexpr int32_t kLineText = 22731;

  int32_t cdTime = 0;

  void OnUpdate();
  void Refresh();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnEable() override;
  void _OnDisable() override;
};

}  // namespace vt::clan_fight
