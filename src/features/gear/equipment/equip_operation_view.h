#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_WuQiIndexResponse;
class VTQ_WuQiDetailResponse;
class VTQ_WuQiResonateResponse;
}  // namespace vt::messages

namespace vt::ui {
class AttributeLabelItem;
}

namespace vt::gear::equipment {

class EquipSlotPanel;
class EquipSlotIntensifyPanel;
class EquipSlotRefinePanel;
class EquipSlotInlayPanel;

// The features of the operation view, in the order of its tabs.
enum class ShowPanelType : int8_t {
  EquipSlotPanel = 0,
  EquipSlotIntensifyPanel = 1,
  EquipSlotRefinePanel = 2,
  EquipSlotInlayPanel = 3
};
enum class ViewType : int8_t { Feature = 0, AdditionInfo = 1 };

using SlotRecord = Ptr<messages::VTQ_WuQiIndexResponse>;
using SlotList = List<SlotRecord>;

// One slot of the operation view's row: what it shows follows the feature chosen (the worn
// piece, the intensify level, the refine stars or the gems), with the bag's two marks while the
// slot information feature is shown.
class EquipSubItem : public core::VTRefBehaviour {
 public:
  enum Element {
    IntensifyLabel = 1,
    IconSprite = 2,
    QualityFrame = 3,
    FirstGemIcon = 4,
    FirstGemLevel = 7,
    StarRow = 10,
    FirstStar = 11,
    FirstGemFrame = 20,
    CanEquipMark = 23,
    BetterMark = 24
  };
  enum Key { TapKey = 100 };
  static constexpr const char* kEmptyHoleSprite = "111111";
  static constexpr int kHoleCount = 3;

  Callback<void(Ref<EquipSubItem>)> CallBack;

  const SlotRecord& wuQiIndexResponse() const { return slot_; }
  ShowPanelType CurrentOperationView() const { return currentOperationView; }
  void Init(const SlotRecord& record);
  void HaveEquip(bool isEmpty);
  bool CanEquipShown();
  void FillGemData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem);
  void ShowFeatruePart(ShowPanelType panelType);
  void HideMarks();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> RefreshEquipUI(const Ptr<app::InputEventParam>& param);
  bool Has(int element);
  void Show(int element, bool shown);
  void ShowWornIcon();

  SlotRecord slot_;
  ShowPanelType currentOperationView = ShowPanelType::EquipSlotPanel;
};

// The equipment operation view (component 6802301) inside the equipment tab: a second row of
// the eight slots with the selected one marked, and the feature area holding the chosen
// feature's panel for that slot (put on and take off, intensify, refine, gems). It also shows
// the resonance of the feature's kind and opens its popup.
class EquipOperationView;

// Hands the key of a button under a part that has left its view (the lifted resonance popup) to
// that view, as the button would if the part still lay under it.
class KeyRelay : public core::VTRefBehaviour {
 public:
  Ref<EquipOperationView> target;
  void _OnFunction(int keyEvent) override;
};

class EquipOperationView : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802301;
  static constexpr int kSlotPanelComponent = 680230101;
  static constexpr int kIntensifyPanelComponent = 680230102;
  static constexpr int kRefinePanelComponent = 680230103;
  static constexpr int kInlayPanelComponent = 680230104;
  static constexpr int kLoadPriority = 50;
  enum Element {
    FirstCell = 10,
    ResonateLevelLabel = 20,
    ResonateNameLabel = 21,
    SelectMarker = 100,
    DefaultTab = 200,
    FeatureArea = 10000,
    AdditionArea = 10001,
    ResonateButton = 20000,
    ResonatePopup = 30001,
    CurrentAttributes = 30004,
    NextAttributes = 30005,
    LineTemplate = 30006,
    NextCondition = 30007,
    CurrentLevel = 30008,
    NextLevel = 30009,
    PopupTitle = 30010
  };
  enum Key {
    EquipKey = 1000,
    IntensifyKey = 1001,
    RefineKey = 1002,
    InlayKey = 1003,
    ResonateKey = 1010,
    ResonateIntensifyKey = 1011,
    ResonateRefineKey = 1012,
    ResonateRankKey = 1013,
    ResonateInlayKey = 1014,
    ClosePopupKey = 1020
  };
  // Resonance kinds (`resonate_type`).
  enum ResonateKind : int8_t { IntensifyKind = 0, RefineKind = 1, RankKind = 2, InlayKind = 3 };
  static constexpr int32_t kResonateLevelText = 7134;
  static constexpr int32_t kResonateNames = 7133;
  static constexpr int32_t kResonateTitles = 7132;
  static constexpr int32_t kCurrentLevelText = 7036;
  static constexpr int32_t kNextLevelText = 7037;
  static constexpr int32_t kLineText = 1011;
  static constexpr int32_t kRateLineText = 1023;
  static constexpr int8_t kRateAttributes[] = {26, 27};
  static constexpr int32_t kRateDivisor = 100;

  using Resonates = List<Ptr<messages::VTQ_WuQiResonateResponse>>;

  Callback<void(SlotRecord)> OnSelectEquip;
  ViewType currentShowView = ViewType::Feature;
  Ref<EquipSubItem> currentPitchOn;
  Ref<EquipSlotPanel> esp;
  Ref<EquipSlotIntensifyPanel> esip;
  Ref<EquipSlotRefinePanel> esrp;
  Ref<EquipSlotInlayPanel> inlayPanel;
  ShowPanelType cachePanelType = ShowPanelType::EquipSlotPanel;
  std::vector<Ref<ui::AttributeLabelItem>> currentLabelItems;
  std::vector<Ref<ui::AttributeLabelItem>> nextLabelItems;

  void Init(const SlotList& slots, ViewType viewType, Callback<void()> dataCallBack);
  void ItemClick(Ref<EquipSubItem> cell);
  void PitchOn(const SlotRecord& record);
  void UpdateSubPanel();
  void OnEquip();
  void OnIntensify();
  void OnRefine();
  void OnInlay();
  void ShowFeatrueView(ShowPanelType panelType);
  void UpdateData(const SlotRecord& record);
  void Hide() {}
  Ref<EquipSubItem> CellOf(int32_t part);

  // Resonance.
  const Resonates& ResonateList() const { return resonateList_; }
  void SetResonateList(const Resonates& list) { resonateList_ = list; }
  void InitResonateLevel(ShowPanelType panelType);
  void InitResonateLevel() { InitResonateLevel(cachePanelType); }
  void OnResonate();
  void OnResonateIntensify() { OpenResonate(IntensifyKind); }
  void OnResonateRefine() { OpenResonate(RefineKind); }
  void OnResonateRank() { OpenResonate(RankKind); }
  void OnResonateInlay() { OpenResonate(InlayKind); }
  void ShowResonateInfo(const Resonates& infos);
  void OnCloseAdditionInfo();
  void OnResonateTrigge();
  static int8_t KindOf(ShowPanelType panelType);
  static std::string ResonateLine(int8_t attribute, int32_t amount);

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  bool Has(int element);
  void Show(int element, bool shown);
  void LiftResonatePopup();
  Resonates OfKind(int8_t kind) const;
  void OpenResonate(int8_t kind) { ShowResonateInfo(OfKind(kind)); }
  // Shows one feature: the loaded panel at once, else its component once it has loaded.
  template <class Panel>
  void SwitchTo(Ref<Panel>& field, int componentId, ShowPanelType feature);
  void HideOthers(ShowPanelType kept);
  template <class Panel>
  void Fill(const Ref<Panel>& panel);

  Resonates resonateList_;
  // The resonance popup once it stands over the character screen rather than under this view.
  Ref<engine::SceneObject> liftedPopup_;
  std::vector<bool> loading_ = std::vector<bool>(4, false);
};

}  // namespace vt::gear::equipment
