#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/lottery.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::recruitment {

using Pool = Ptr<messages::VTQ_GeneralLotteryResponse>;

// A pool's countdown text: the ready text in a green fade once it has run out, else the time
// left in the tavern's colours.
void ShowPoolCountdown(core::IVTRefData& table, int labelId,
                       const messages::VTQ_GeneralLotteryResponse& pool);

// What the two side panels of the tavern share: the pool they draw from, their countdown and cost
// cells, and the draw of one or ten.
class LotteryPanel : public core::VTRefBehaviour {
 public:
  enum Element { CountdownLabel = 1, OneCostMount = 2, TenCostMount = 3 };
  enum Key { DrawOnceKey = 100, DrawTenKey = 101, CloseKey = 900 };
  static constexpr int32_t kOneDraw = 1;
  static constexpr int32_t kTenDraws = 10;
  static constexpr int kOpenGroup = 1000;
  static constexpr int kCloseGroup = 1001;

  const Pool& Response() const { return pool; }
  virtual void Fill(const Pool& value);
  // Redraws the countdown from the pool; the tab counts it down.
  void ShowCountdown();
  void Hide();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnEable() override;
  void ShowCosts(int mountId, Ref<ui::ConsumablePrefabControl>& cells,
                 const Ptr<messages::VTQ_ResourceResponse>& cost, const std::vector<int>* hidden);

  Pool pool;
  Ref<ui::ConsumablePrefabControl> oneCells;
  Ref<ui::ConsumablePrefabControl> tenCells;
};

// The left pool's side panel: one draw.
class LotteryLeftPanel : public LotteryPanel {
 public:
  void Fill(const Pool& value) override;
  static void Describe(engine::ComponentRegistry& registry);
};

// The right pool's side panel: its draws left, and ten draws at the discounted price when there
// is one.
class LotteryRightPanel : public LotteryPanel {
 public:
  enum RightElement {
    TenCountPart = 4,
    DrawsLeftLabel = 5,
    PriceLabel = 6,
    DiscountLabel = 7,
    SecondPricePart = 8,
    ButtonRow = 9
  };
  void Fill(const Pool& value) override;
  static void Describe(engine::ComponentRegistry& registry);
};

// The tavern tab of a city's generals: two pools side by side with their costs, countdowns and
// pictures; a pool's side panel draws once or ten times, and the generals drawn come in the
// new-general dialog one after another.
class AlehouseTabView
    : public ui::VTRefThriftComponentView<messages::VTQ_GeneralLotteryAllResponse> {
 public:
  static constexpr int32_t kComponentId = 6803400;
  static constexpr int kNewGeneralDialog = 79989;
  static constexpr int kDialogPriority = 84;
  enum Element {
    LeftCountdown = 1,
    LeftCosts = 2,
    MessageLabel = 3,
    VipTipsLabel = 4,
    DrawsLeftLabel = 5,
    LeftImage = 6,
    RightImage = 7,
    RightCountdown = 10,
    RightCosts = 11,
    LeftPanel = 100,
    RightPanel = 101
  };
  enum Key { LeftKey = 100, RightKey = 101, HelpKey = 102 };
  enum Answer : int8_t { PoolsAnswer = 0, DrawnAnswer = 100 };
  enum ReqType : int8_t { LoadReq = 0, DrawReq = 1 };

  static inline const glm::vec4 TopColor{1, 1, 0.74f, 1};
  static inline const glm::vec4 NomalColor{0.79f, 0.58f, 0.30f, 1};
  static inline const glm::vec4 ReadyColor{0, 1, 0, 1};
  // The city of the last load, which the side panels' draws go to.
  static inline int32_t DungeonId = 0;

  std::string message;
  Pool left;
  Pool right;

  void ComponentLoadFinish(const engine::Value& argument);
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void _OnFunction(int keyEvent) override;
  // One second of the pools' countdowns.
  void Tick();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowPools(const Ptr<messages::VTQ_GeneralLotteryAllResponse>& record);
  void ShowDrawn(const Ptr<messages::VTQ_GeneralLotteryAllResponse>& record);
  void TickPool(Pool& pool, int panelId, int labelId, int costId);
  void ShowCosts(int mountId, Ref<ui::ConsumablePrefabControl>& cells,
                 const Ptr<messages::VTQ_ResourceResponse>& cost, const std::vector<int>* hidden);

  Ref<ui::ConsumablePrefabControl> leftCosts;
  Ref<ui::ConsumablePrefabControl> rightCosts;
};

}  // namespace vt::recruitment
