#pragma once

#include <string>
#include <vector>

#include "base/map.h"
#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {

// A weapon resonance rose (component 79998): the resonance's name and its attributes at the
// level reached beside those of the next level; a first activation compares from zero and the
// top level shows its values twice.
class ResonateUpgradeTip : public ClosingDialogView {
 public:
  enum Element { NameLabel = 1, RowTemplate = 2, CurrentRows = 10, NextRows = 11 };
  static constexpr int kComponent = 79998;
  static constexpr int32_t kLevelText = 7017;
  static constexpr int32_t kAttributeText = 7048;
  static constexpr int32_t kNames[] = {6086, 6087, 6088, 6089};
  static constexpr const char* kCurrentColour = "[AADEDBFF]";
  static constexpr const char* kNextColour = "[6EFF6EFF]";

  void _OnInit() override;
  void OnBack() override { OnClose(); }
  // The texts of one column: the level's title, then one line per attribute.
  static std::vector<std::string> Lines(int32_t level, const Map<int8_t, int32_t>& attributes,
                                        const std::string& colour);

 private:
  void Fill(int parent, const std::vector<std::string>& lines,
            std::vector<Ref<ui::VTRefData>>& rows);

  std::vector<Ref<ui::VTRefData>> currentRows;
  std::vector<Ref<ui::VTRefData>> nextRows;
};

}  // namespace vt::resources
