#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/disposable.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/bag/recharge/reward_list.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/item/growth_fund.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

class GrowthFundButtonItem;
class GrowthFundItem;

// The growth fund: fund groups sold for money, each a tab with its own countdown; the chosen
// group shows its description, its price and the quests whose rewards a bought group pays out.
class GrowthFundView : public ui::VTSceneViewerDoubleResponse<messages::VTQ_FundResponse,
                                                              messages::ActivityQuestResponse> {
 public:
  static constexpr int kSceneId = 60310;
  enum Element {
    CountdownLabel = 1,
    FirstDesc = 2,
    AwardLabel = 3,
    SecondDesc = 4,
    QuestPanel = 5,
    ButtonTemplate = 10,
    ButtonGrid = 11,
    QuestTemplate = 20,
    QuestList = 21,
    BuyButton = 22,
    CloseButton = 900
  };
  enum Key { BuyKey = 22, CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 0, StateAnswer = 2 };
  static constexpr int8_t kBought = 1;

  void Clear();
  void TypeButtonClick(Ref<GrowthFundButtonItem> item);
  void OnTickTime(Ref<GrowthFundButtonItem> item);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<GrowthFundButtonItem>>& Buttons() const { return buttons; }
  const std::vector<Ref<GrowthFundItem>>& Items() const { return items; }
  std::optional<int> NodeId() const { return _nodeId; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnInit2() override;

 private:
  std::vector<Ref<GrowthFundButtonItem>> buttons;
  std::vector<Ref<GrowthFundItem>> items;
  Map<int8_t, Ptr<messages::FundInfo>> fundMap;
  std::optional<int> _nodeId;
  Ref<GrowthFundButtonItem> current;
};

// One fund group's tab, counting its offer down every second.
class GrowthFundButtonItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2 };
  const Ptr<messages::FundInfo>& Response() const { return response; }
  std::function<void(Ref<GrowthFundButtonItem>)> OnClick;
  std::function<void(Ref<GrowthFundButtonItem>)> OnTickTime;

  void Init(const Ptr<messages::FundInfo>& resp, int guideId);
  void TickTime();
  void OnSelect();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  int GuideId() const { return guideId; }

 private:
  Ptr<messages::FundInfo> response;
  int guideId = 0;
  DisposablePtr tick;
};

// One quest of a fund group: its text, rewards and whether it can be claimed.
class GrowthFundItem : public core::VTRefBehaviour {
 public:
  enum Element { QuestLabel = 1, RewardMount = 2, ClaimButton = 3, InProgress = 4 };
  static constexpr int8_t kClaimRequest = 1;
  static constexpr int8_t kClaimable = 1;
  // A reward shows its picture and count alone: name, level, description, bar, tip and the
  // other texts of the cell stay hidden.
  static inline const std::vector<int> kRewardHiddenParts = {1, 4, 5, 7, 8, 9, 15, 16, 23};
  const Ptr<messages::ActivityQuestMsgResponse>& Response() const { return response; }
  const RewardList& Rewards() const { return control; }

  void Init(const Ptr<messages::ActivityQuestMsgResponse>& quest);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  Ptr<messages::ActivityQuestMsgResponse> response;
  RewardList control;
};

}  // namespace vt::bag
