#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/entertain.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::recruitment {

// The generals on offer, shown as half-body cards under a title: the entertaining tab's preview
// and the treasure draw's.
class EntertainPreviewPanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 6803601;
  static constexpr int kCardComponent = 100030000;
  enum Element { TitleLabel = 1, CardList = 10 };
  enum CardPart { CardFootPart = 42, NotOwnedPart = 55 };
  static constexpr int kOpenGroup = 1000;
  static constexpr int kCloseGroup = 1001;

  // The generals of these ids that the general store holds, marked as owned or not.
  void Init(const List<int32_t>& generalIds);
  void Init(const std::vector<Ptr<messages::VTQ_GeneralResponse>>& generals, bool showNotHaveTip);
  // Fills the title's pattern with `value`.
  void SetTitle(const std::string& value);
  void Hide();
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::VTGeneralHalfImageItem>>& Cards() const { return cards; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  void ShowCard(ui::VTGeneralHalfImageItem& card, const Ptr<messages::VTQ_GeneralResponse>& general,
                bool showNotHaveTip);
  std::vector<Ref<ui::VTGeneralHalfImageItem>> cards;
};

// One general on offer in the entertaining tab: his half-body card, whether he serves the
// player, the count of his tokens, and the lock that keeps him through a refresh.
class EntertainItem : public core::VTRefBehaviour {
 public:
  enum Element {
    StateLabel = 1,
    LockMark = 2,
    LockMarkTwo = 3,
    AwardMount = 4,
    CardMount = 5,
    TokenLabel = 6
  };
  enum Key { LockKey = 100 };
  static constexpr int kCardComponent = 100030000;
  static constexpr int kCardFootPart = 42;

  Ptr<messages::VTQ_GeneralResponse> Response;
  // Asked with the new lock state and the row; false refuses the change.
  std::function<bool(bool, Ref<EntertainItem>)> LockCallback;
  Ref<ui::VTGeneralHalfImageItem> generalItem;
  bool isClick = false;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  void ToggleLock();
  void ResetLock();
  void ShowLock();
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void ShowStateTexts();
  void OnCard(Ref<ui::VTGeneralHalfImageItem> card);
  bool loadingCard = false;
};

// The entertaining tab of a city's generals: a set of generals chosen by the server, entertained
// for a price or a free turn, whose rewards land on their rows; a refresh for another set keeps
// up to two locked generals; a preview lists the generals on offer.
class EntertainTabView : public ui::VTRefThriftComponentView<messages::EntertainResponse> {
 public:
  static constexpr int32_t kComponentId = 6803600;
  static constexpr int kMaxLocks = 2;
  enum Element {
    EntertainCostMount = 1,
    RefreshCostMount = 2,
    TipOneLabel = 3,
    TipTwoLabel = 4,
    HiddenPart = 5,
    RowList = 10,
    RowTemplate = 11,
    RewardTemplate = 20,
    FreeRefreshLabel = 101,
    CountdownLabel = 102,
    FreeEntertainLabel = 111,
    PreviewMount = 999
  };
  enum Key { EntertainKey = 100, RefreshKey = 101, PreviewKey = 102 };
  enum ReqType : int8_t {
    LoadReq = 0,
    EntertainReq = 1,
    RefreshReq = 2,
    PreviewReq = 3,
    LockReq = 4
  };

  std::vector<Ref<EntertainItem>> heroListItems;
  std::vector<Ref<ui::ItemCellView>> rewardCells;
  Ref<EntertainPreviewPanel> previewPanel;
  int64_t tickTime = -1;
  List<int32_t> lockGenerals = List<int32_t>::Make();

  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void _OnFunction(int keyEvent) override;
  bool Lock(bool lock, Ref<EntertainItem> row);
  // One second of the countdown to the next free turn.
  void Tick();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowEntertainCost(const messages::EntertainResponse& record);
  void ShowRefreshCost(const messages::EntertainResponse& record);
  void ShowFreeEntertains(const messages::EntertainResponse& record);
  void ShowFreeRefreshes(const messages::EntertainResponse& record);
  void ShowGenerals(const messages::EntertainResponse& record);
  void ShowRewards(const messages::EntertainResponse& record);
  void OpenPreview();
  void OnPreviewLoaded(Ref<EntertainPreviewPanel> panel);

  Ref<ui::ConsumablePrefabControl> entertainCost;
  Ref<ui::ConsumablePrefabControl> refreshCost;
  bool loadingPreview = false;
};

}  // namespace vt::recruitment
