#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/treasure_hunt.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
class UILabel;
}  // namespace vt::ui

namespace vt::recruitment {

// The treasure draw's request: a draw of either kind, a claim, or a question for a panel.
void SendTreasure(int8_t reqType, int32_t awardId = 0, bool isSkip = false, int32_t questId = 0);

class TreasureTargetAwardItem;

// The target awards of the treasure draw, earned by draw progress: a claimed one slides out and
// goes to the end of the list.
class TreasureTargetAwardPanel : public core::VTRefBehaviour {
 public:
  enum Element { ItemList = 1, ItemTemplate = 100 };
  using Records = List<Ptr<messages::ReceiveAwardResponse>>;

  void Init(const Records& records);
  void UpdateData(const Records& records,
                  const std::function<void(Ref<TreasureTargetAwardItem>)>& callback = nullptr);
  void Remove(const Records& records);
  const std::vector<Ref<TreasureTargetAwardItem>>& Items() const { return items; }

 private:
  std::vector<Ref<TreasureTargetAwardItem>> items;
};

// One target award: its condition, rewards and claim button, or the claimed mark.
class TreasureTargetAwardItem : public core::VTRefBehaviour {
 public:
  enum Element { TermLabel = 1, RewardMount = 2, ClaimButton = 3, ClaimedMark = 4 };
  enum State : int32_t { Claimable = 1, NotYet = 2, Claimed = 3 };
  static constexpr int kClaimText = 6009;
  static constexpr float kRewardScale = 0.75f;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr double kSlideDistance = 1000;

  const Ptr<messages::ReceiveAwardResponse>& Response() const { return response; }
  void Init(const Ptr<messages::ReceiveAwardResponse>& record);
  void UpData(const Ptr<messages::ReceiveAwardResponse>& record);
  void PlayGetAnimation(std::function<void(Ref<TreasureTargetAwardItem>)> callback);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BuildRewards(const List<Ptr<messages::VTQ_ResourceResponse>>& rewards);

  Ptr<messages::ReceiveAwardResponse> response;
  Ref<ui::ResourcePrefabControl> rCtrl;
  bool loadingRewards = false;
};

class TreasureLuckyAwardItem;

// The draw log (component 6009602): every player's winning lines in blocks of nine, and the
// lucky-winner quests, whose rewards can be previewed or claimed.
class TreasureLogPanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 6009602;
  enum Element {
    BlockTemplate = 1,
    BlockTable = 2,
    QuestTemplate = 3,
    QuestList = 4,
    BlockScroll = 100,
    QuestScroll = 101,
    OpenAnimation = 150,
    CloseAnimation = 151
  };
  static constexpr int COUNT_NUM = 9;
  static constexpr const char* kHideMethod = "OnHide";
  using Lines = List<Ptr<messages::LuckyHeroResponse>>;
  using Quests = List<Ptr<messages::LuckyHeroQuest>>;

  void Init(const Lines& lines);
  void Additional(const Lines& lines);
  void SetResponse(const Lines& lines) { Response = lines; }
  void FillText();
  void FillAwardData(const Quests& quests);
  void UpdateAwardData(const Ptr<messages::LuckyHeroQuest>& quest);
  void OnHide();
  // The blocks `lines` make: nine lines each, the last one shorter, none without lines.
  static std::vector<std::string> Blocks(const Lines& lines);

  const std::vector<Ref<ui::UILabel>>& Labels() const { return labels; }
  const std::vector<Ref<TreasureLuckyAwardItem>>& QuestItems() const { return treasureLuckyAwards; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void ItemSort();
  engine::Routine ScrollBlocks();
  engine::Routine ScrollQuestsBack();

  Lines Response;
  std::vector<Ref<ui::UILabel>> labels;
  std::vector<Ref<TreasureLuckyAwardItem>> treasureLuckyAwards;
  Quests luckyHeroQuests;
};

// One lucky-winner quest: the player's portrait and name, the quest and its button.
class TreasureLuckyAwardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    QuestLabel = 3,
    DescLabel = 4,
    Highlight = 6,
    ActionButton = 7
  };
  enum State : int8_t { Open = 0, Claimable = 1, Claimed = 2 };

  const Ptr<messages::LuckyHeroQuest>& Response() const { return response; }
  void Init(const Ptr<messages::LuckyHeroQuest>& quest);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::LuckyHeroQuest> response;
};

}  // namespace vt::recruitment
