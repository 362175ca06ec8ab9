#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/dragon_soul.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::messages {
class VTQ_ItemDetailResponse;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::army {

// One potential of the feeding panel's filter: its label and a check mark that a tap toggles.
class FilterItem : public core::VTRefBehaviour {
 public:
  enum Element { DescLabel = 1, CheckMark = 2 };
  enum Key { PressKey = 100 };

  const Ptr<messages::VTQ_LoongSoulTraitResponse>& SoulTraitResponse() const { return trait_; }
  // Told of the row and its new state after each tap.
  Callback<void(Ref<FilterItem>, bool)> Callback;

  void Init(const Ptr<messages::VTQ_LoongSoulTraitResponse>& trait);
  int32_t Trait() const;
  // Whether the row is ticked.
  bool IsVisible();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  Ptr<messages::VTQ_LoongSoulTraitResponse> trait_;
};

// The filter of the feeding panel (component 680310101): one row per potential the soul offers;
// each tick or untick is passed on through `OperationAction`, and closing tells `OnClose`.
class SelectFilterView : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 680310101;
  enum Element { RowGrid = 10, RowTemplate = 11, ShowAnimation = 1000, HideAnimation = 1001 };
  enum Key { CloseKey = 900 };
  enum Operation { AddTrait = 1, RemoveTrait = 2 };

  std::vector<Ref<FilterItem>> filterItems;
  Callback<void()> OnClose;
  Callback<void(int, int32_t)> OperationAction;

  // Rows for `traits`, ticked as `filterPitchList` says.
  void Init(const List<Ptr<messages::VTQ_LoongSoulTraitResponse>>& traits,
            const std::vector<int32_t>& filterPitchList);
  void ItemClick(Ref<FilterItem> row, bool ticked);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Hidden();
};

// The dragon soul's feeding panel (component 6803101): the general souls of the bag, the
// strongest generals' first, filtered by potential; the player picks some or all, sees the
// experience they give, confirms when a strong general's soul is among them and feeds. As the
// souls leave the bag their cells burst, the bar fills once for every level gained and the level
// and experience count up to the answer's.
class DragonSoulSelectPanel : public ui::VTRefComponentView,
                              public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int32_t kComponentId = 6803101;
  static constexpr int8_t kSoulGoodsType = 8;
  static constexpr int32_t kGeneralOffset = 90000;
  static constexpr int kFeedableGenerals = 100017;
  static constexpr int kDefaultTickedBelow = 373;
  static constexpr int32_t kDefaultTickedBelowValue = 10;
  static constexpr int32_t kConfirmPotential = 10;
  static constexpr int kExpWord = 2010;
  static constexpr int kPickedHint = 6179;
  static constexpr int kConfirmText = 6280;
  static constexpr int32_t kConsumedEffect = 110017;
  static constexpr int32_t kGainedEffect = 110018;
  static constexpr float kFillSeconds = 0.15f;
  static constexpr float kFinishSeconds = 0.25f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kRiseDistance = 50;
  static constexpr float kRepositionDelay = 0.6f;
  static constexpr float kExpRate = 4;
  static constexpr float kLevelRate = 2;
  static constexpr float kPopScale = 1.5f;
  static constexpr float kPopSeconds = 0.1f;
  enum Element {
    HiddenOnDisable = 1,
    LevelLabel = 2,
    ExpBar = 3,
    ExpLabel = 4,
    PreviewLabel = 5,
    AllButton = 6,
    CancelButton = 7,
    LevelUpLabel = 8,
    CellGrid = 10,
    CellTemplate = 11,
    CellScroll = 12,
    EffectParent = 998,
    FilterParent = 999,
    ShowAnimation = 1000,
    HideAnimation = 1001,
  };
  // The chosen mark of a cell.
  static constexpr int kCellPicked = 1000;
  enum Key { FeedKey = 100, AllKey = 101, FilterKey = 102, CancelKey = 103, CloseKey = 900 };

  // A kind of soul item in the bag and the pieces of it held.
  struct SoulItem {
    int32_t ItemId = 0;
    int32_t Number = 0;
    Ptr<messages::VTQ_ItemDetailResponse> DetailResponse;
  };

  Ptr<messages::VTQ_LoongSoulResponse> resp;
  std::vector<SoulItem> itemList;
  std::vector<Ref<ui::ItemCellView>> itemData6s;
  std::vector<int32_t> selectIDs;
  std::vector<int32_t> filterPitchList;
  int32_t calculateExp = 0;
  int32_t soulLevel = 0;
  float soulLv = 0;
  float expValue = 0;
  glm::vec3 upLvLabelPos{0};
  bool isInvokeing = false;
  bool isShowTip = true;
  Ref<SelectFilterView> filterView;

  // The potential of the general whose soul `detail` is; 0 for a general the player lacks.
  static int32_t SoulPotential(const messages::VTQ_ItemDetailResponse& detail);

  void Init(const Ptr<messages::VTQ_LoongSoulResponse>& preResp);
  // Keeps the newest answer for the feeding animation.
  void UpdatePanel(const Ptr<messages::VTQ_LoongSoulResponse>& preResp) { resp = preResp; }
  void Hide();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void ItemClick(Ref<ui::ItemCellView> cell);
  void CalculateExp(int32_t itemId, bool isAdd);
  void PitchList();

  // Run by name, so that disabling the panel cancels them.
  void DelayAnimation();
  void LabelAnimation();
  void LevelLabelAnimation();
  void DelayInvoke();

  void UpdateItem(const Ptr<messages::VTQ_BagResponse>& item, int32_t key, int32_t secondKey,
                  core::EUpdateType type) override;
  void UpdateK1ItemList(const Map<int32_t, Ptr<messages::VTQ_BagResponse>>& items) override;
  void UpdateK2ItemList(const Map<int32_t, Ptr<messages::VTQ_BagResponse>>&) override {}
  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  SoulItem* Find(int32_t itemId);
  static bool Picked(ui::ItemCellView& cell);
  static void SetPicked(ui::ItemCellView& cell, bool picked);
  static int32_t CellItemId(ui::ItemCellView& cell);
  void ShowButtons(bool allShown);
  void ShowSoul();
  void Feed();
  void Send();
  void OpenFilter();
  void OnFilterOperation(int operation, int32_t trait);
  void LevelUpStep();
  void FinishStep(bool levelUp);
  void PlayEffect(const Ref<engine::SceneObject>& effect, engine::Transform& at,
                  bool delayAnimation);
  void Pop(int id);
  void Hidden();

  Ref<engine::SceneObject> consumedEffect;
  Ref<engine::SceneObject> gainedEffect;
  bool filterLoading_ = false;
  int fill_ = 0;
};

}  // namespace vt::army
