#pragma once

#include <string>
#include <vector>

#include "base/map.h"
#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {

// The names of the attributes, as the attribute lists of the shared components show them.
class IAttributeNames : public core::IService {
 public:
  virtual std::string AttributeName(int32_t attributeId) = 0;
};

// The prestige level rose (component 68044): the level before and after, and each attribute's
// value now and at the next level side by side.
class PlayerPrestigeTip : public ClosingDialogView {
 public:
  enum Element { LevelLabel = 1, AttributeRows = 2, NextLevelLabel = 5, RowTemplate = 10 };
  enum RowElement { CurrentValue = 2, NextValue = 3 };
  static constexpr int kComponent = 68044;
  static constexpr int32_t kLevelText = 21410;
  static constexpr int32_t kRowText = 7008;
  // Keys of a level's map that hold no attribute: the level itself and three other values.
  static constexpr int8_t kLevelKey = 50;
  static constexpr int8_t kOtherKeys[] = {60, 61, 62};

  // Prestige level -> (attribute id -> value).
  using Levels = Map<int32_t, Map<int8_t, int32_t>>;

  void _OnInit() override;
  // The current level, -1 when no level's map names one.
  int32_t Level() const { return level; }
  const std::vector<Ref<ui::VTRefData>>& Rows() const { return attributeItems; }

 private:
  std::vector<Ref<ui::VTRefData>> attributeItems;
  int32_t level = -1;
};

}  // namespace vt::resources
