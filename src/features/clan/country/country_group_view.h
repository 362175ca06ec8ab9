#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class CountryGroupPlayerItem;

// The overview's group panel: the members of the country record's ally list, one row each; a
// pick sends the country request of the panel's type for that member and closes the panel.
class CountryGroupView : public core::VTRefBehaviour {
 public:
  enum Element {
    RowGrid = 1,
    RowTemplate = 2,
    ScrollPanel = 3,
    EmptyNote = 4,
    OpenAnimation = 10,
    CloseAnimation = 11
  };
  enum Key { CloseKey = 900 };

  int8_t reqType = 0;
  std::vector<Ref<CountryGroupPlayerItem>> items;

  void OnOpen();
  void SetData(const List<Ptr<messages::DungeonAllyResponse>>& list);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// One member of the group panel: portrait, name, group and level.
class CountryGroupPlayerItem : public core::VTRefThriftBehaviour<messages::DungeonAllyResponse> {
 public:
  enum Element { Portrait = 1, NameLabel = 2, GroupLabel = 3, LevelLabel = 4 };

  Ref<CountryGroupView> ParentView;
  int8_t reqType = 0;

  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::clan
