#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/character/character_tab.h"
#include "protocol/item/war_drum.h"

namespace vt::ui {
class AttributeItem;
class ConsumablePrefabControl;
class SpriteItem;
}  // namespace vt::ui

namespace vt::army {

// The war drum once bought: a star per level, the bonus of every level (those reached in green),
// the drum of the current level and the cost of the next one, or the maximum-level mark.
class WarDrumActivationPanel : public core::VTRefBehaviour {
 public:
  using Answer = messages::VTQ_FightDrumAllResponse;
  using Levels = List<Ptr<messages::VTQ_FightDrumResponse>>;
  enum Element {
    CostMount = 1,
    DrumMount = 2,
    MaxLevelMark = 3,
    UpgradeControls = 4,
    BonusList = 10,
    BonusTemplate = 11,
    StarList = 12,
    StarTemplate = 13,
  };
  enum Key { UpgradeKey = 100 };
  static constexpr const char* kReachedStar = "4070050";
  static constexpr const char* kUnreachedStar = "4070000";
  static constexpr const char* kReachedColour = "[00FF00FF]";
  static constexpr const char* kUnreachedColour = "[84A49FFF]";
  static constexpr int8_t kUpgradeRequest = 1;

  Levels all;
  Ptr<messages::VTQ_FightDrumResponse> current;
  Ref<engine::SceneObject> drum;
  int32_t _maxLvl = 0;
  Ref<ui::ConsumablePrefabControl> control;
  std::vector<Ref<ui::SpriteItem>> sprites;
  std::vector<Ref<ui::AttributeItem>> attributeItems;

  void Init(const Ptr<Answer>& answer);
  void UpdateData(const Ptr<Answer>& answer);
  void StarLayout(const Levels& levels, int index);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BuildCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  bool loadingCosts_ = false;
};

// The war drum's offer while it is not bought: the offer text, its time and its price; the buy
// button starts the purchase.
class WarDrumNotActivationPanel : public core::VTRefBehaviour {
 public:
  enum Element { ContentLabel = 2, TimeLabel = 3, PriceLabel = 4 };
  enum Key { BuyKey = 100 };
  static constexpr int kPriceText = 6803101;
  static constexpr int32_t kShop = 0;

  Ptr<messages::VTQ_FightDrumAllResponse> _data;

  void Init(const Ptr<messages::VTQ_FightDrumAllResponse>& answer);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The war drum tab of the character screen (component 68031): the offer until the drum is
// bought, then the drum and its levels. The character's model stands only beside a bought drum.
class WarDrumTabView : public CharacterTab<messages::VTQ_FightDrumAllResponse> {
 public:
  static constexpr int kComponentId = 68031;
  static constexpr int16_t kResponseId = 318;
  enum Element { OfferPanel = 1, DrumPanel = 2 };
  enum AnswerKind : int8_t { FullAnswer = 0, UpgradeAnswer = 1 };
  static constexpr int8_t kLoadRequest = 0;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void _OnAwake() override;
  void _OnInit() override;
};

}  // namespace vt::army
