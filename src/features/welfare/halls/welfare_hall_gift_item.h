#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/session/gift_table.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// How a gift template shows its gift; set in the template.
enum class WelfareHallGiftItemStyle : int32_t {
  None = 0,
  Title = 1,
  Award = 2,
  QR = 3,
  DescAward = 4,
  GoDwon = 5
};

// One gift of the welfare hall's page: its title, picture, claim marks and reward cells, as its
// template's style shows them. A claimable gift is claimed by its button; another one with a goto
// command takes the player there.
class WelfareHallGiftItem : public core::VTRefThriftBehaviour<messages::VTQ_TableGift> {
 public:
  enum Element {
    TitleLabel = 1,
    // The QR picture or, in the download style, the picture; also the reward grid.
    PictureOrGrid = 2,
    IconSprite = 3,
    AttributeSprite = 4,
    ClaimMark = 5,
    ClaimedMark = 6,
    CellTemplate = 999
  };
  enum Key { ClaimKey = 100 };
  // The words of the claim button: for a gift to follow elsewhere, and for one to claim.
  enum Word { GoWord = 3000, ClaimWord = 3001 };
  enum GiftState : int8_t { NotYet = 0, Claimable = 1, Claimed = 2 };

  WelfareHallGiftItemStyle itemStyle = WelfareHallGiftItemStyle::None;
  Callback<void(Ref<WelfareHallGiftItem>)> OnClickGetAward;
  // Set before a changed gift is bound, so that the rebind keeps its reward cells.
  bool IsUpdate = false;

  // Takes the hall's reward cell template, unless the gift's own template has one.
  void SetSourceItem(const Ref<ui::ItemCellView>& cell);
  void Show();
  void Hide();
  int CellCount() const { return static_cast<int>(_cacheList.size()); }
  void _OnFunction(int keyEvent) override;

  // The slot of reward k (from 0) of an award-style gift of n rewards.
  static int AwardSlot(int n, int k) { return 10 * n + 1 + k; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowTitle(const messages::VTQ_TableGift& gift);
  void ShowMarks(const messages::VTQ_TableGift& gift, bool claimedOnNotYet);
  void ShowAwardSlots(const messages::VTQ_TableGift& gift);
  void ShowAwardGrid(const messages::VTQ_TableGift& gift);
  Ref<ui::ItemCellView> MakeCell(engine::Transform* parent,
                                 const Ptr<messages::VTQ_ResourceResponse>& reward);
  void ClearCells();

  std::vector<Ref<ui::ItemCellView>> _cacheList;
};

}  // namespace vt::welfare
