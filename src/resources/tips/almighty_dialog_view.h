#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::engine {
class Transform;
}

namespace vt::messages {
class VTQ_AlmightyResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
class VTRefData;
}  // namespace vt::ui

namespace vt::resources {

// The exchange dialog of an almighty general (component 69075): what the exchange needs and
// what it uses, on the sub-panel laid out for that many entries; its button sends the exchange.
class AlmightyDialogView : public AbstractDialogView {
 public:
  enum Element { WidthWidget = 3, NameLabel = 4, RowTemplate = 10, FirstSubPanel = 20 };
  // Sub-panel 19 + n holds n entries, for n = 1 to 4.
  static constexpr int kSubPanelBase = 19;
  static constexpr int kSubPanels = 4;
  // The parts of a sub-panel and of a row.
  enum PanelElement { NeedList = 1, UseList = 5, Picture = 100 };
  // A row's cell sits in its slot, above its count.
  enum RowElement { CellSlot = 1, CountLabel = 2 };
  enum Key { ExchangeKey = 100 };
  static constexpr int kComponent = 69075;
  static constexpr int kWidthPerEntry = 65;
  static constexpr int8_t kExchangeRequest = 0;
  // The cell's part that the entries leave empty.
  static constexpr int kCellCountPart = 8;
  static constexpr const char* kHaveNeedText = "{0}{1}/{2}[-]";
  static constexpr const char* kShortColour = "[ff0000]";
  static constexpr const char* kEnoughColour = "[00ff00]";
  static constexpr const char* kUseText = "[00ff00]{0}/{1}[-]";
  static constexpr const char* kNeedText = "[FF0000]{0}[-]";

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The sub-panel in use, or null.
  const Ref<ui::VTRefData>& SubPanel() const { return panel; }
  const std::vector<Ref<ui::ItemCellView>>& Cells() const { return cells; }

 private:
  using Entries = List<Ptr<messages::VTQ_ResourceResponse>>;
  // How a cell shows an entry: a needed entry leaves its count part empty; a used one opens
  // the item tip when tapped.
  enum class CellStyle { Need, Use };

  Ref<ui::VTRefData> ShowSubPanel(int entries);
  void WithPicture(const messages::VTQ_AlmightyResponse& record);
  void WithoutPicture(const messages::VTQ_AlmightyResponse& record);
  // A row of template 10 under the sub-panel's part `k`, its count text and its cell.
  void Row(int k, const Ptr<messages::VTQ_ResourceResponse>& entry, const std::string& count,
           CellStyle style);
  void BindList(int listId, std::vector<Ref<ui::VTRefData>>& rows, const Entries& entries,
                const std::function<std::string(const messages::VTQ_ResourceResponse&)>& count,
                CellStyle style);
  // A pooled cell made under `createUnder` and moved into `row`.
  void MakeCell(engine::Transform* createUnder, const Ref<ui::VTRefData>& row,
                const Ptr<messages::VTQ_ResourceResponse>& entry, CellStyle style);

  Ptr<messages::VTQ_AlmightyResponse> responseData;
  Ref<ui::VTRefData> panel;
  std::vector<Ref<ui::VTRefData>> needRows;
  std::vector<Ref<ui::VTRefData>> useRows;
  std::vector<Ref<ui::VTRefData>> givenRows;
  std::vector<Ref<ui::ItemCellView>> cells;
};

}  // namespace vt::resources
