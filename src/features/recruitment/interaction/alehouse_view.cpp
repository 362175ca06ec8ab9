/*
 * Shows a city's two lottery pools with their prices and countdowns, and sends the draws made from
 * their side panels. ComponentLoadFinish keeps the city in the static DungeonId and asks for the
 * pools; OnParseResponse passes the matching answer to SetTBase, and _OnInit sends the record to
 * ShowPools or ShowDrawn by its response type. The tab and its open side panel work from the same
 * pool record: the tab's Tick lowers Cd_time once a second, while the panel only redraws from it.
 * A panel therefore has to be given its pool through Fill before it can count or draw.
 */
#include "features/recruitment/interaction/alehouse_view.h"

#include <vector>

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/element_value.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/help_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::recruitment {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

// The one answer this tab listens for; registering, unregistering and the filter in
// OnParseResponse must all use the same id.
constexpr auto kLotteryAnswer = static_cast<int16_t>(messages::ResponseId::GeneralLotteryAll);
constexpr int kReadyText = 6117;
constexpr int kFreeDrawText = 6061;
constexpr int kTimeLeftText = 7022;
constexpr int kPriceText = 6063;
constexpr int kDiscountText = 7091;
constexpr int kNoDiscountText = 7092;
// The ten-draw count beside the discounted button, read as a number of draws.
constexpr int kTenCountText = 6066;
constexpr int kRoleHalfImage = 31;
constexpr char kHelpSeparator = '#';
// A pool's price stands alone under its countdown, so its cell is drawn large enough for its
// have and need to read.
constexpr float kCostCellScale = 0.9f;

std::string Const(int id) {
  return app::ConstDict::Instance()->Get(id);
}

void Send(int8_t reqType, int32_t lotteryType, int32_t number, int32_t dungeonId) {
  net::RequestFactory::Send_VTQ_GeneralLotteryRequest(reqType, lotteryType, number, dungeonId);
}

// Builds a cost into the cells already held, or loads the cells under the mount first and builds
// when they arrive. The callback writes through the address of `cells`, so that must be a field of
// `owner`. `hidden` is kept as a bare pointer until the load ends and must live that long; the
// callers here pass null. A null cost changes nothing, so an earlier price stays.
void LoadCosts(core::IVTRefData& table, int mountId, Ref<ui::ConsumablePrefabControl>& cells,
               const Ptr<messages::VTQ_ResourceResponse>& cost, const std::vector<int>* hidden,
               engine::Component& owner) {
  if (!cost) return;
  // Cells that are already loaded keep the scale they got on arrival, so only their content is
  // rebuilt.
  if (cells) return cells->Build(cost, hidden);
  engine::Transform* mount = table.GetEngineElementTransform(mountId);
  if (!mount) return;
  Ref<engine::Component> self(&owner);
  Ref<ui::ConsumablePrefabControl>* slot = &cells;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(mount),
      [self, slot, cost, hidden](const Ref<ui::ConsumablePrefabControl>& made) {
        // The slot belongs to the owner, so it is only touched while the owner lives.
        if (!self || !made) return;
        *slot = made;
        made->StyleItemScale(kCostCellScale);
        made->Build(cost, hidden);
      });
}

}  // namespace

void ShowPoolCountdown(core::IVTRefData& table, int labelId,
                       const messages::VTQ_GeneralLotteryResponse& pool) {
  // Zero and negative times both count as run out, so 0 gives the ready text and 1 still gives a
  // time.
  if (pool.Cd_time() < 1) {
    Ext::SetText(table, labelId, Const(kReadyText) + Const(kFreeDrawText));
    Ext::SetGradientColor(table, labelId, AlehouseTabView::TopColor, AlehouseTabView::ReadyColor);
    return;
  }
  const std::string time = app::Utils::GetTimeHHMMSS(pool.Cd_time());
  const FormatArg args[] = {time};
  // Only the time-left pattern goes through the formatter; the free-draw text is appended
  // afterwards and is never read as a pattern.
  Ext::SetText(table, labelId, FormatArgs(Const(kTimeLeftText), args) + Const(kFreeDrawText));
  Ext::SetGradientColor(table, labelId, AlehouseTabView::TopColor, AlehouseTabView::NomalColor);
}

// Side panels. -----------------------------------------------------------------------------------

void LotteryPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  // Runs each time the panel is switched on, so every opening plays the group; a template without
  // that group just appears.
  if (table && table->Exist(kOpenGroup)) Ext::StartAnimation(*table, kOpenGroup, false, true);
}

// With a closing group the panel stays active while it plays, and the deactivation is handed over
// as the animation's callback. Without one the panel goes at once, so a template may leave the
// group out.
void LotteryPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  Callback<void()> hide = Bind(this, [this] { Object().SetActive(false); });
  if (table && table->Exist(kCloseGroup)) {
    Ext::StartAnimation(*table, kCloseGroup, false, true, hide);
  } else {
    hide();
  }
}

void LotteryPanel::ShowCountdown() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !pool) return;
  ShowPoolCountdown(*table, CountdownLabel, *pool);
  // The single-draw price shows only while time is left; at 0 the label offers the free draw
  // instead.
  Base::SetVisible(*table, OneCostMount, pool->Cd_time() > 0);
}

void LotteryPanel::ShowCosts(int mountId, Ref<ui::ConsumablePrefabControl>& cells,
                             const Ptr<messages::VTQ_ResourceResponse>& cost,
                             const std::vector<int>* hidden) {
  if (Ref<core::IVTRefData> table = RefData())
    LoadCosts(*table, mountId, cells, cost, hidden, *this);
}

// Keeps the tab's record itself, so later ticks show here too. The overriding panels call this
// first because they read `pool` right after it.
void LotteryPanel::Fill(const Pool& value) {
  pool = value;
  ShowCountdown();
}

void LotteryPanel::_OnFunction(int keyEvent) {
  // Closing comes before the pool check, so a panel that was never filled can still be closed.
  if (keyEvent == CloseKey) return Hide();
  if (!pool) return;
  switch (keyEvent) {
    case DrawOnceKey:
      // The city comes from the tab's static field, which spares the panel a reference to the tab.
      // The answer goes to the tab's handler as well, not to this panel.
      return Send(AlehouseTabView::DrawReq, pool->Lottery_type(), kOneDraw,
                  AlehouseTabView::DungeonId);
    case DrawTenKey:
      return Send(AlehouseTabView::DrawReq, pool->Lottery_type(), kTenDraws,
                  AlehouseTabView::DungeonId);
    default: return;
  }
}

void LotteryLeftPanel::Fill(const Pool& value) {
  LotteryPanel::Fill(value);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !pool) return;
  // Element 3 is this panel's price caption, although the shared enum gives that number to the
  // ten-draw mount; the left panel shows no ten-draw cost.
  Ext::SetConstText(*table, 3, kPriceText);
  // Its price shows as a cost cell shows one: a currency by what it asks, an item by have and
  // need.
  ShowCosts(OneCostMount, oneCells, pool->OneResource(), nullptr);
}

void LotteryLeftPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LotteryLeftPanel>([](engine::ComponentDescriber<LotteryLeftPanel>& d) {
    d.Method("Hide", &LotteryLeftPanel::Hide);
  });
}

void LotteryRightPanel::Fill(const Pool& value) {
  LotteryPanel::Fill(value);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !pool) return;
  Ext::SetText(*table, DrawsLeftLabel, std::to_string(pool->Surplus_lottery_num()));
  Ext::SetConstText(*table, PriceLabel, kPriceText);
  ShowCosts(OneCostMount, oneCells, pool->OneResource(), nullptr);
  // Both the field flag and a non-null cost are needed. A flagged but null discount falls back to
  // the ordinary ten-draw cost and the no-discount text.
  const bool discounted = pool->__isset.vipTenResource && pool->VipTenResource();
  Base::SetVisible(*table, TenCountPart, discounted);
  if (pool->TenResource()) {
    const FormatArg count[] = {pool->TenResource()->Num()};
    Ext::SetConstTextFormat(*table, TenCountPart, kTenCountText, count);
  }
  // When the chosen cost is null the cells are left as they were, since LoadCosts returns early.
  ShowCosts(TenCostMount, tenCells, discounted ? pool->VipTenResource() : pool->TenResource(),
            nullptr);
  Base::SetVisible(*table, SecondPricePart, false);
  if (discounted) {
    const FormatArg args[] = {pool->Discount()};
    Ext::SetConstTextFormat(*table, DiscountLabel, kDiscountText, args);
  } else {
    Ext::SetConstText(*table, DiscountLabel, kNoDiscountText);
  }
  // The row is laid out last, once the parts above have their final texts and visibility.
  Ext::Reposition(*table, ButtonRow);
}

void LotteryRightPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LotteryRightPanel>([](engine::ComponentDescriber<LotteryRightPanel>& d) {
    d.Method("Hide", &LotteryRightPanel::Hide);
  });
}

// The tab. ---------------------------------------------------------------------------------------

void AlehouseTabView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kLotteryAnswer);
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both side panels start hidden, whatever the template says, and appear when their pool is
    // tapped.
    Base::SetVisible(*table, LeftPanel, false);
    Base::SetVisible(*table, RightPanel, false);
  }
  app::SecondUpdater::Register(Bind(this, &AlehouseTabView::Tick));
}

void AlehouseTabView::_OnDestroy() {
  _OnUnregisterResponseHandler(kLotteryAnswer);
  // The binding is made anew here, so it has to name the same object and method as the one given
  // to Register in _OnAwake.
  app::SecondUpdater::Unregister(Bind(this, &AlehouseTabView::Tick));
  VTRefThriftComponentView::_OnDestroy();
}

// The argument may be a number or text, so "12" gives 12 and unreadable text gives 0. The city is
// stored before the request goes out because later draws read it from the same field.
void AlehouseTabView::ComponentLoadFinish(const engine::Value& argument) {
  DungeonId = IntOf(argument);
  Send(LoadReq, 0, 0, DungeonId);
}

void AlehouseTabView::OnParseResponse(const core::ResponseWrapper& resp) {
  if (resp.responseType == kLotteryAnswer) SetTBase(resp.response);
}

// Response type 0 redraws the pools and 100 shows drawn generals; any other type leaves the tab as
// it is.
void AlehouseTabView::_OnInit() {
  const Ptr<messages::VTQ_GeneralLotteryAllResponse>& record = VTThriftData();
  if (!record) return;
  switch (record->RespType()) {
    case PoolsAnswer: return ShowPools(record);
    case DrawnAnswer: return ShowDrawn(record);
    default: return;
  }
}

void AlehouseTabView::ShowPools(const Ptr<messages::VTQ_GeneralLotteryAllResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The server message carries the label text and the help text, split at the separator. "A#B#C"
  // shows "A", keeps "B" for the help key and drops the rest. Without a separator the whole
  // message is shown and the earlier help text stays.
  std::string text = record->Msg().Str();
  if (auto cut = text.find(kHelpSeparator); cut != std::string::npos) {
    const std::string rest = text.substr(cut + 1);
    message = rest.substr(0, rest.find(kHelpSeparator));
    text = text.substr(0, cut);
  }
  const auto& pools = record->ListResponse();
  // Position decides the side: the first pool is left, the second right, and further ones are
  // ignored. A missing pool becomes null, which makes Tick and the key handler skip that side.
  left = pools && pools.Count() > 0 ? pools[0] : nullptr;
  right = pools && pools.Count() > 1 ? pools[1] : nullptr;
  // Fills the countdowns now instead of a second later. It also counts one second: a pool that
  // arrives with 10 shows 10 and holds 9 when the cost visibility below is read.
  Tick();
  if (left) {
    Base::SetVisible(*table, LeftCosts, left->Cd_time() > 0);
    ShowCosts(LeftCosts, leftCosts, left->OneResource(), nullptr);
    Ext::SetTexture(*table, LeftImage, left->Image(), kRoleHalfImage);
  }
  if (right) {
    Base::SetVisible(*table, RightCosts, right->Cd_time() > 0);
    ShowCosts(RightCosts, rightCosts, right->OneResource(), nullptr);
    Ext::SetText(*table, VipTipsLabel, right->Vip_tips().Str());
    Ext::SetText(*table, DrawsLeftLabel, std::to_string(right->Surplus_lottery_num()));
    Ext::SetTexture(*table, RightImage, right->Image(), kRoleHalfImage);
  }
  Ext::SetText(*table, MessageLabel, text);
  auto panel = [&](int id, const Pool& pool) {
    Ref<LotteryPanel> shown = table->GetEngineElement<LotteryPanel>(id);
    // Only a panel that is open is refilled here; a closed one gets its pool when it is next
    // tapped.
    if (shown && shown->Object().ActiveSelf() && pool) shown->Fill(pool);
  };
  panel(LeftPanel, left);
  panel(RightPanel, right);
}

// Hands each general to the dialog manager separately, so ten drawn generals make ten calls. Null
// entries are skipped.
void AlehouseTabView::ShowDrawn(const Ptr<messages::VTQ_GeneralLotteryAllResponse>& record) {
  if (!record->GeneralResponseList()) return;
  auto dialogs = resources::DialogMgr::Instance();
  for (const Ptr<messages::VTQ_GeneralResponse>& general : record->GeneralResponseList()) {
    if (general) dialogs->SetData(general, kNewGeneralDialog, std::string(), 0);
  }
}

void AlehouseTabView::ShowCosts(int mountId, Ref<ui::ConsumablePrefabControl>& cells,
                                const Ptr<messages::VTQ_ResourceResponse>& cost,
                                const std::vector<int>* hidden) {
  if (Ref<core::IVTRefData> table = RefData())
    LoadCosts(*table, mountId, cells, cost, hidden, *this);
}

void AlehouseTabView::Tick() {
  TickPool(left, LeftPanel, LeftCountdown, LeftCosts);
  TickPool(right, RightPanel, RightCountdown, RightCosts);
}

// The panel and the tab's label are both drawn before the time is lowered, so they show the same
// second. A pool that reaches 0 stays there, because the early return stops it from going
// negative.
void AlehouseTabView::TickPool(Pool& pool, int panelId, int labelId, int costId) {
  Ref<core::IVTRefData> table = RefData();
  if (!pool || !table) return;
  if (Ref<LotteryPanel> panel = table->GetEngineElement<LotteryPanel>(panelId))
    panel->ShowCountdown();
  ShowPoolCountdown(*table, labelId, *pool);
  if (pool->Cd_time() < 1) return;
  pool->SetCd_time(pool->Cd_time() - 1);
  if (pool->Cd_time() > 0) Base::SetVisible(*table, costId, true);
}

// The keys double as element ids: LeftKey and LeftPanel are both 100, RightKey and RightPanel both
// 101. Showing the element by key therefore opens the side panel, which is then filled from its
// pool.
void AlehouseTabView::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A pool's tap first shows its element.
  if (table->Exist(keyEvent)) Base::SetVisible(*table, keyEvent, true);
  auto fill = [&](int id, const Pool& pool) {
    if (!pool) return;
    if (Ref<LotteryPanel> panel = table->GetEngineElement<LotteryPanel>(id)) panel->Fill(pool);
  };
  switch (keyEvent) {
    case LeftKey: return fill(LeftPanel, left);
    case RightKey: return fill(RightPanel, right);
    case HelpKey: return resources::HelpViewer::OpenView(message, false, "");
    default: return;
  }
}

// Registers the side panels too, so one call covers the whole tab.
void AlehouseTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AlehouseTabView>([](engine::ComponentDescriber<AlehouseTabView>& d) {
    d.Method("ComponentLoadFinish", &AlehouseTabView::ComponentLoadFinish);
  });
  LotteryLeftPanel::Describe(registry);
  LotteryRightPanel::Describe(registry);
}

}  // namespace vt::recruitment
