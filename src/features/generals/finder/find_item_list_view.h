#pragma once

#include <vector>

#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/source_finder.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class FindItemView;

using Sources = List<Ptr<messages::VTQ_FindResponse>>;
// The places of an answer by kind: kinds in the order each first comes, places in their order.
List<Sources> GroupSources(const Sources& finds);

// One kind of source of the finder: its title and up to four places, or one wide entry when
// the kind has a single place.
class FindItemListView : public core::VTRefPoolBehaviour {
 public:
  enum Element { TitleLabel = 1, EntryGrid = 2, SingleEntry = 10, FirstSlot = 20 };
  static constexpr int Max = 4;

  void SetList(const List<Ptr<messages::VTQ_FindResponse>>& sources);
  const List<Ptr<messages::VTQ_FindResponse>>& GetList() const { return list_; }
  static void Describe(engine::ComponentRegistry& registry);
  // Back in the pool the kind shows no place, so a reuse never flashes the last one's.
  void OnPoolPush() override;

 private:
  void HideEntries();
  void CloseUp();
  List<Ptr<messages::VTQ_FindResponse>> list_;
};

}  // namespace vt::generals
