#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class UISprite;
class UITable;

// A row of point sprites (stars, trait points) in its own binding table: the first `Size`
// points show; `SimpleLevel` lights the first points and dims the rest.
class VTGeneralPoints : public core::VTRefBehaviour {
 public:
  static constexpr int kPointSprites = 100026;
  static constexpr int kLitPoint = 5;
  static constexpr int kUnlitPoint = 0;

  // Every sprite element of the row's table, in the table's order; looked up once.
  const std::vector<Ref<UISprite>>& Points();
  Ref<UITable> Table();
  int32_t Size() const { return size; }
  void SetSize(int32_t value);
  int32_t SimpleLevel() const { return simpleLevel; }
  void SetSimpleLevel(int32_t value);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<UISprite>> points;
  bool pointsFound = false;
  Ref<UITable> table;
  bool tableFound = false;
  int32_t size = 0;
  int32_t simpleLevel = 0;
};

}  // namespace vt::ui
