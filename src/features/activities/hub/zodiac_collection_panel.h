#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/activities/hub/i_activity_data.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/activity/zodiac.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::activities {

class TreasureBoxItem;
class OperationalActivityCollectItem;

// The hub's zodiac collection panel (component 6701007): special goods to collect, a bar that
// fills towards the main reward with treasure boxes at their thresholds, and the main reward
// with its claim. It asks the server for its own state each time its row is chosen.
class ZodiacCollectionPanel : public ui::VTRefThriftComponentView<messages::VTQ_ZodiacResponse>,
                              public IActivityData {
 public:
  static constexpr int kComponentId = 6701007;
  static constexpr int16_t kZodiacResponse = 371;
  // What the player has collected; the trials' tries left today have a text of their own.
  static constexpr int kCountText = 21011;
  enum Element {
    NameLabel = 1,
    Thumb = 2,
    Progress = 3,
    GoodsGrid = 4,
    AwardNameLabel = 5,
    AwardIcon = 6,
    MainButton = 7,
    CountLabel = 8,
    GoodsTemplate = 10,
    BoxTemplate = 11,
    ClaimAnimation = 20,
    Background = 21,
    SceneTexture = 22,
    BoxParent = 100
  };
  enum Key { PreviewKey = 100, MainKey = 101 };
  enum Operation : int8_t {
    StateOperation = 0,
    ClaimOperation = 1,
    CollectOperation = 2,
    BoxOperation = 3,
    ExpiredOperation = 4
  };
  enum Answer : int8_t {
    StateAnswer = 0,
    ClaimAnswer = 1,
    CollectAnswer = 2,
    BoxAnswer = 3,
    ExpiredAnswer = 4
  };

  int32_t questId = 0;
  std::vector<Ref<TreasureBoxItem>> boxItems;
  std::vector<Ref<OperationalActivityCollectItem>> collectItems;
  List<Ptr<messages::VTQ_ResourceResponse>> reviewAwards;
  int32_t maxPro = 0;

  void OnData(const ActivityGroup& group) override;
  void OnUpdateData(const ActivityEntry&) override {}
  ActivityEntry GetLocalData(int32_t) override { return nullptr; }
  Ref<engine::SceneObject> GetSceneObject() override { return Ref<engine::SceneObject>(&Object()); }
  void Clear();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  // The bar's share for `value`, empty while the bar has no full value.
  float Share(int32_t value) const;
  void SetBar(float share);
  void PlaceBoxes(const List<Ptr<messages::ZodiacAwardResponse>>& boxes);
  void BindGoods(const List<Ptr<messages::SpecialGoodsResponse>>& goods);
  void UpdateBoxes(const List<Ptr<messages::ZodiacAwardResponse>>& boxes);
  void ShowAwardDialog();
};

// A treasure box on the zodiac bar: its picture and threshold; it opens once the bar reaches it
// and otherwise shows what it holds.
class TreasureBoxItem : public core::VTRefBehaviour {
 public:
  enum Element {
    BoxIcon = 1,
    ThresholdLabel = 2,
    Glow = 3,
    OpenedAnimation = 4,
    ReadyAnimation = 5
  };
  enum State : int8_t { Ready = 1, Opened = 2 };
  static constexpr int kThresholdText = 7058;

  std::function<void(TreasureBoxItem&)> OnClickItem;
  Ptr<messages::ZodiacAwardResponse> Response;

  void Init(const Ptr<messages::ZodiacAwardResponse>& record);
  void UpdateData(const Ptr<messages::ZodiacAwardResponse>& record);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

// A special good of the zodiac panel: its item, held against the count, its countdown (or the
// marks of none and of one run out), a collect button and a way to where it is found. A good
// gone for today keeps its collect button grey and deaf.
class OperationalActivityCollectItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CellMount = 1,
    CountLabel = 2,
    NoCountdown = 3,
    Expired = 4,
    CountdownLabel = 5,
    CollectButton = 6
  };
  enum Key { CollectKey = 100, FindKey = 101 };
  static constexpr int kCountText = 1005;
  static constexpr const char* kTickMethod = "TickTime";

  std::function<void(OperationalActivityCollectItem&, int8_t)> OnClickItem;
  Ptr<messages::SpecialGoodsResponse> Response;
  Ref<ui::ItemCellView> itemData;
  int32_t residueTime = 0;

  void Init(const Ptr<messages::SpecialGoodsResponse>& goods);
  void TickTime();
  void _OnFunction(int keyEvent) override;
  // A timed good whose time has run out: gone for today.
  bool IsGone() const;

 private:
  bool cellLoading = false;
};

void DescribeZodiacPanel(engine::ComponentRegistry& registry);

}  // namespace vt::activities
