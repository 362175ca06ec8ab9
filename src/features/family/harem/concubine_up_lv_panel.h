#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/family/harem/belle_data.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
}

namespace vt::family {

// One favour item of a concubine: the item, how many the player owns and the favour one use
// gives. A tap uses one; a hold repeats the use at the configured pace, each time waiting for
// the server's answer, and ends the hold once its total time is reached.
class ConcubineUpLVItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ButtonLabel = 2, CellMount = 3, FavourLabel = 4, OwnedLabel = 5 };
  static constexpr int32_t kHoldLengthText = 359;
  static constexpr int32_t kHoldPaceText = 360;
  static constexpr int32_t kFavourText = 6246;
  static constexpr int32_t kItemCell = 100010000;
  // The press length that begins a hold, in seconds.
  static constexpr float kLongPressTime = 0.25f;
  static constexpr int kSimpleMode = 5;

  int32_t Index = 0;
  int32_t ConcubineId = 0;
  bool WaitServerCallBack = false;
  bool IsFull = false;
  Callback<void()> OnFullTrigger;

  float longPressingTime = 0;
  float longPressingMaxTime = 0;
  float longPressingIntervalTime = 0;
  float longPressingIntervalMaxTime = 0;
  bool isPress = false;
  bool isLongPress = false;
  float pressTime = 0;

  void Init(const Ptr<messages::UpdateBelleResource>& entry);
  void OnFunction(int code);
  void OnPress() { OnFunction(0); }
  void OnFunctionRelease();
  // One frame of the hold, `delta` seconds of game time long, at game time `now`.
  void Step(float now, float delta);
  const Ptr<messages::UpdateBelleResource>& Entry() const { return entry_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void Update() override;

 private:
  void ShowCounts();
  void Use(FamilyOperation operation);

  Ptr<messages::UpdateBelleResource> entry_;
  Ref<ui::ItemCellView> item;
  bool loadingCell_ = false;
};

// The favour panel of a concubine's event: her hearts, the full-bar mark and one button per
// favour item she accepts. The event screen fills it and tells it when the server's update of
// the concubine arrived, which lets a waiting hold go on.
class ConcubineUpLVPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    ItemRow = 1,
    ItemTemplate = 2,
    HeartRow = 3,
    FullMark = 4,
    BubbleMount = 5,
    HeartTemplate = 12
  };
  static constexpr int kHeartSize = 50;

  std::vector<Ref<ConcubineUpLVItem>> _items;
  std::vector<Ref<ConcubineHeart>> _progressList;

  void SetHeartElement(const Ref<engine::SceneObject>& heart);
  void UpdateData(const Ptr<messages::BelleData>& belle, bool isUpdate);
  void AttributeBubble(const std::vector<std::string>& texts);

  static void Describe(engine::ComponentRegistry& registry);
};

// Fills a favour form from the concubine's record: hearts of `heartSize`, the full mark and one
// button per favour item, each pressed on a full bar running `onFull`. `isUpdate` says the
// server's update arrived, which lets a waiting hold go on.
void FillFavourItems(core::IVTRefData& table, std::vector<Ref<ConcubineUpLVItem>>& items,
                     std::vector<Ref<ConcubineHeart>>& hearts, const messages::BelleData& belle,
                     bool isUpdate, int heartSize, const Callback<void()>& onFull);
// Floats the attribute texts a favour answer brought over the form's bubble mount.
void FloatFavourTexts(core::IVTRefData& table, const std::vector<std::string>& texts);

}  // namespace vt::family
