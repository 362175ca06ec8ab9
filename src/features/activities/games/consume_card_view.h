#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/consume_card.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
class UILabel;
}  // namespace vt::ui

namespace vt::activities {

class ConsumeCardItem;
class ConsumeCardMark;

// The consume cards (scene 6907913): the player's spending against a row of reward cards, one per
// spending threshold. A reached card's threshold turns green; its rewards are claimed one by one
// or all at once; the next card to reach blinks. Beside the cards: the rules, the group titles and
// a special reward bought through the platform's payment.
class ConsumeCardView : public ui::VTSceneViewer<messages::VTQ_ActivityActiveResponse> {
 public:
  static constexpr int kSceneId = 6907913;
  enum Element {
    CardGrid = 1,
    CardTemplate = 2,
    DescList = 3,
    DescTemplate = 4,
    PurchaseButton = 5,
    // The title of each entry type sits at this base plus the type.
    TitleBase = 100,
    AmountLabel = 200,
    AmountIcon = 201,
    PriceLabel = 202,
    GotoLabel = 300,
    SpecialNameBought = 350,
    SpecialName = 351,
    SpecialPicture = 352
  };
  enum Key { PurchaseKey = 100, CloseKey = 900 };
  enum RespType : int8_t { Whole = 0, Changed = 1 };
  enum SpecialState : int8_t { Blink = 0, Bought = 1 };
  enum Operation : int8_t { ClaimOperation = 1 };
  static constexpr int kBoughtText = 6273;
  static constexpr int kBuyText = 6274;
  // Cards made in one frame: a long board builds over several.
  static constexpr int kCardsPerFrame = 7;
  static constexpr int32_t kNoAmount = -1;

  // One card: its threshold and every entry of that threshold, in arrival order.
  struct AwardItemInfo {
    int32_t Degree = 0;
    std::vector<Ptr<messages::ActiveInfo>> ActiveInfos;
  };

  std::vector<Ref<ConsumeCardItem>> consumeCardItems;
  std::vector<Ref<ui::UILabel>> uILabels;
  std::optional<int32_t> goodsId;
  std::optional<int32_t> price;
  std::optional<int32_t> shopId;

  void HandleGotoMsg(const std::string& text) override;
  void InstanceAwards(std::vector<AwardItemInfo> cards, int32_t amount, int generation);
  void InstanceComplete(int32_t amount);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowWhole(const messages::VTQ_ActivityActiveResponse& reply);
  void ShowSpecial(int8_t state);
  void ClearBoard();
  // Counts the boards asked for: a build still spreading over frames stops once a later whole
  // activity replaces its board.
  int boardGeneration = 0;
};

// The claim mark laid over one reward cell of a card: claimable, or claimed.
class ConsumeCardMark : public core::VTRefBehaviour {};

// A reward card: its threshold, a reward list per entry with its claim marks, and a claim-all
// button; it blinks while it is the card to reach.
class ConsumeCardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    DegreeLabel = 1,
    // Entry i's reward list hangs at this base plus i, its claimed-state group at 10 + i, and
    // its mark table at (2 + i) x 10.
    RewardMountBase = 2,
    ClaimedGroupBase = 10,
    MarkTemplate = 6,
    BlinkTween = 7,
    ClaimAllButton = 50,
    // Values of the card's table: the reward cells' scale.
    CellScale = 5
  };
  enum MarkElement { ClaimableMark = 1, ClaimedMark = 2, MarkCell = 20 };
  enum Key { FirstEntryKey = 100, ClaimAllKey = 102 };
  enum EntryState : int8_t { NotReached = 0, Claimable = 1, Claimed = 2 };
  static constexpr int kMarkTableFactor = 10;
  static constexpr int kEntryKeyBase = 100;
  // A reached threshold turns green: a dark green, which reads on the card's parchment.
  static constexpr glm::vec4 kReachedColour{0x1f / 255.0f, 0x5a / 255.0f, 0x2a / 255.0f, 1};
  // The room between reward cells; a reward cell's side before its scale.
  static constexpr float kCellPaddingX = 4;
  static constexpr float kCellPaddingY = 4;
  static constexpr float kCellSide = 96;

  ConsumeCardView::AwardItemInfo AwardItemInfo;
  // Reward lists by mount element; an entry without a list is one being loaded.
  std::map<int, Ref<ui::ResourcePrefabControl>> rpcDict;
  std::map<int, std::vector<Ref<ConsumeCardMark>>> warpDict;

  void Init(ConsumeCardView::AwardItemInfo card);
  void UpdateData(const messages::ActiveInfo& entry);
  void RefreshData();
  void ShowButton();
  void DegreeLabelColorSet(int32_t amount);
  void NeedPlayCardTween(bool play);
  void OnFunction(int key);
  void _OnFunction(int key) override { OnFunction(key); }

 private:
  void BuildRewards(int mount, const Ptr<messages::ActiveInfo>& entry);
  void RaiseMarks(int entryIndex);
  void LiftMarks(int entryIndex);
  void BindMarks(int entryIndex, const messages::ActiveInfo& entry);
};

}  // namespace vt::activities
