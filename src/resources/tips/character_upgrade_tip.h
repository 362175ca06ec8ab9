#pragma once

#include <vector>

#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {

// What to do next after an upgrade (component 79991, response 342): a text and rows of new
// tasks; a row closes the tip and leads to its task.
class CharacterUpgradeTip : public AbstractDialogView {
 public:
  enum Element { TipsLabel = 1, NoticeList = 2, NoticeTemplate = 10 };
  enum RowElement { RowIcon = 1, RowText = 2 };
  enum Key { CloseKey = 3 };
  static constexpr int kComponent = 79991;

  void _OnInit() override;
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CloseKey) OnClose();
  }
  const std::vector<Ref<ui::VTRefData>>& Rows() const { return items; }

 private:
  std::vector<Ref<ui::VTRefData>> items;
};

}  // namespace vt::resources
