#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/bag/recharge/reward_list.h"
#include "protocol/general/growth_shop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

class GeneralGrowthShopItem;
class GeneralGrowthShopMenuItem;

// The growth shop of a general just recruited: packs in tabs, paid with money or bought from the
// server. A bought pack leaves its tab; an emptied tab goes, and the screen closes with the last.
class GeneralGrowthShopView : public ui::VTSceneViewer<messages::VTQ_GenralAwardResponse> {
 public:
  static constexpr int kSceneId = 60309;
  enum Element {
    LowPortrait = 2,
    SpeechAnimation = 3,
    SpeechLabel = 4,
    TitleLabel = 5,
    Picture = 6,
    HighPortrait = 7,
    TabTable = 20,
    PackTable = 21,
    PackTemplate = 100,
    TabTemplate = 101,
    PortraitThreshold = 200,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 0, BoughtAnswer = 1 };
  static constexpr int8_t kBuyRequest = 1;
  static constexpr int kWelcomeText = 6206;
  static constexpr int kThanksText = 6207;
  static constexpr int kTextureRoleHalfImage = 31;

  void OnSelectMenuItem(Ref<GeneralGrowthShopMenuItem> tab);
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<GeneralGrowthShopMenuItem>>& MenuItems() const { return menuItems; }
  const std::vector<Ref<GeneralGrowthShopItem>>& ShopItems() const { return shopItems; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Bought(int32_t packId);
  void SelectFirstTab();

  std::vector<Ref<GeneralGrowthShopMenuItem>> menuItems;
  std::vector<Ref<GeneralGrowthShopItem>> shopItems;
  Ref<GeneralGrowthShopMenuItem> selected;
};

// One tab of the growth shop.
class GeneralGrowthShopMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2 };
  const Ptr<messages::GenralAwardGroup>& Resp() const { return resp; }
  std::function<void(Ref<GeneralGrowthShopMenuItem>)> OnSelect;

  void Init(const Ptr<messages::GenralAwardGroup>& group);
  void OnSelectItem();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  Ptr<messages::GenralAwardGroup> resp;
};

// One pack of the growth shop.
class GeneralGrowthShopItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, RewardMount = 2, BuyButton = 4, BoughtAnimation = 5 };
  // The position step of `BoughtAnimation` that starts from where the cell stands.
  static constexpr int kBoughtStep = 1;
  const Ptr<messages::GenralAwardInfo>& Resp() const { return resp; }
  std::function<void(Ref<GeneralGrowthShopItem>)> OnBuyCallBack;

  void Init(const Ptr<messages::GenralAwardInfo>& pack);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  void PlayAnimation(std::function<void()> onEnd);

 private:
  Ptr<messages::GenralAwardInfo> resp;
  RewardList _control;
};

}  // namespace vt::bag
