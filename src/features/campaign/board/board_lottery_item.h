#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::messages {
class DrawResourceResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign::board {

// One slot or card of a board's lottery: its face, its reward's cell and count, its touch and
// drag, and its cover and open effects. A tap runs the click action its lottery set, if any.
class BoardLotteryItem : public core::VTRefBehaviour {
 public:
  enum Element {
    FacePart = 1,
    CellHolder = 2,
    CountLabel = 3,
    PrizeMark = 4,
    CoverAnim = 200,
    OpenAnim = 201
  };
  using ClickAction = Callback<void(Ref<BoardLotteryItem>)>;
  // A record with this state holds the prize.
  static constexpr int32_t kPrizeState = 1;

  Ptr<messages::DrawResourceResponse> Resp;
  ClickAction OnClickItem;

  const Ref<ui::ItemCellView>& Cell() const { return _item; }
  bool ColliderOn() const;

  // The face shows in the spin stage and hides once a prize is drawn; the collider is on only
  // in the other stages.
  void SetStep(int32_t drawType);
  void ActiveCollider(bool on);
  void ActiveDragScroll(bool on);
  void PlayAnimationCover();
  void PlayAnimationOpen();
  void EnableAniComp(int partId, bool on);
  void _OnFunction(int keyEvent) override;

 protected:
  // The reward's cell under part 2, made once from the item pool, and its count in part 3.
  void ShowResource(const Ptr<messages::VTQ_ResourceResponse>& resource, float cellScale,
                    bool hideCellFrame);

 private:
  Ref<ui::ItemCellView> _item;
  bool cellLoading = false;
  Ptr<messages::VTQ_ResourceResponse> cellRecord;
};

}  // namespace vt::campaign::board
