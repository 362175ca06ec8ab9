#pragma once

#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::messages {
class VTQ_GeneralAdvanceInfoResponse;
}

namespace vt::resources {

// A general's star rose (component 63002): the general's icon card and fighting capacity before
// and after, then, row by row, the stars lighting up and the attack, defence and health compared.
class GeneralUpStarTip : public ClosingDialogView {
 public:
  enum Element {
    OldCard = 1,
    NewCard = 2,
    OldFighting = 3,
    NewFighting = 4,
    StarsDone = 5,
    AttributeTemplate = 11,
    StarTemplate = 12,
    StarRowTemplate = 13,
    AttributeRows = 20,
    StarRow = 23,
    OldStars = 50,
    NewStars = 60,
  };
  static constexpr int kComponent = 63002;
  static constexpr int kClosedEvent = 6000205;
  static constexpr int kCardPrefab = 100020000;
  static constexpr int32_t kStarTitle = 6245;
  static constexpr int32_t kAttributeSuffix = 6095;
  static constexpr int32_t kRiseText = 1019;
  static constexpr int32_t kFallText = 1020;
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kFadeSeconds = 0.5f;

  void _OnInit() override;
  // Once the tip has opened the rows begin; a second call does nothing.
  void StartAnimation();
  void OnClose() override;
  // Stars cloned so far under the old and the new row.
  int OldStarsShown() const { return oldShown; }
  int NewStarsShown() const { return newShown; }

 protected:
  void _OnInitAfterAnim() override;

 private:
  void StarRowStep();
  void AttributeRow(int index);
  void CloneUnder(int parent, int templateId);

  Ptr<messages::VTQ_GeneralAdvanceInfoResponse> oldResp;
  Ptr<messages::VTQ_GeneralAdvanceInfoResponse> newResp;
  int star = 0;
  int oldShown = 0;
  int newShown = 0;
  // Whether the opening has played (it may end before the records are read), and the rows begun.
  bool opened = false;
  bool started = false;
};

}  // namespace vt::resources
