#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/input/picking.h"
#include "protocol/item/war_drum.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class UILabel;
class UISprite;
class UIWidget;
}  // namespace vt::ui

namespace vt::army {

// One level's row on the drum page: its star, name and bonus (reached levels in green), the row
// growing once to hold a long bonus.
class DrumAttrsItem : public core::VTRefBehaviour {
 public:
  static constexpr const char* kReachedStar = "4070050";
  static constexpr const char* kUnreachedStar = "4070000";
  static constexpr int kOneLineHeight = 28;

  Ref<ui::UISprite> BgSprite;
  Ref<ui::UISprite> StarSprite;
  Ref<ui::UILabel> NameLabel;
  Ref<ui::UILabel> DescLabel;
  Ref<ui::UIWidget> MainWidget;
  Ref<ui::UIWidget> ExpSlider;
  Ptr<messages::VTQ_FightDrumResponse> mData;
  bool ResetHeight = false;

  void SetData(const Ptr<messages::VTQ_FightDrumResponse>& level, int32_t currentLevel);

  static void Describe(engine::ComponentRegistry& registry);
};

// The war drum page of the lord's viewer: the offer and its price until the drum is bought; then
// one to three drums as the level grows, a star and a bonus row per level and the gold the next
// level costs. The drums answer a click with their beat.
class DrumPage : public core::VTRefBehaviour {
 public:
  using Answer = messages::VTQ_FightDrumAllResponse;
  enum Element {
    OfferGroup = 1,
    PriceLabel = 2,
    TimeLabel = 3,
    DrumGroup = 4,
    StarRows = 5,
    BonusRows = 6,
    TapDrum = 7,
    UpgradeButton = 8,
    GoldLabel = 16,
    FirstDrum = 17,
    SecondDrum = 18,
    ThirdDrum = 19,
    StarTemplate = 20,
    BonusTemplate = 21,
    FirstCompanion = 22,
    SecondCompanion = 23,
    ThirdCompanion = 24,
    FirstPlace = 30,
    LastPlace = 35
  };
  enum Key { UpgradeKey = 100, ActiveKey = 101 };
  enum AnswerKind : int8_t { FullAnswer = 0, UpgradeAnswer = 1 };
  static constexpr int8_t kUpgradeRequest = 1;
  // The offer whose price stands alone; any other shows its discount.
  static constexpr int32_t kFullPriceGoods = 13;
  static constexpr int kPriceText = 6803102;
  static constexpr int kDiscountText = 6803103;
  static constexpr int kFormerPrice = 6803104;
  static constexpr int kNoGoldText = 50005;
  static constexpr int kMessagePriority = 60;
  static constexpr const char* kInteract = "Interact";

  // Authored with the page: the drum skins by index (sprite names), the three drums' pictures and
  // the six places the drums stand at; pictures and places not authored are the page's
  // elements 17 to 19 and 30 to 35.
  std::vector<std::string> DrumTexs;
  std::vector<Ref<ui::UISprite>> DrumMaterials;
  std::vector<Ref<engine::SceneObject>> Points;
  Ref<engine::SceneObject> ParentViewer;
  Ptr<Answer> mData;
  std::vector<Ref<engine::SceneObject>> StarObjs;
  std::vector<Ref<DrumAttrsItem>> AttrsObjs;
  int32_t CurrentGold = 0;

  void SetData(const Ptr<Answer>& answer);
  void OnClickUpgrade();
  void OnClickActive() {}
  void RemoveStarTempObjs();
  int32_t Level() const { return level_; }
  void _OnFunction(int keyEvent) override;

  // Beats a drum: its animation's "Interact" and its sound, unless the sound still plays.
  static void Interact(engine::SceneObject& drum);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowOffer(const Answer& answer);
  void BuildRows(const Answer& answer);
  void RefreshRows(const Answer& answer);
  void MarkStars(int32_t level);
  void ShowCost(const Answer& answer, int32_t level);
  void LayoutDrums(int32_t level);
  void FindDrumParts();
  int32_t level_ = 0;
  int32_t maxLevel_ = 0;
  bool costKnown_ = false;
};

// A drum that answers a click on its own collider with its beat, whatever lies above it.
class DrumInteractiveTrigger : public core::VTRefBehaviour {
 public:
  std::optional<engine::RaycastHit> lastHit;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Update() override;
};

}  // namespace vt::army
