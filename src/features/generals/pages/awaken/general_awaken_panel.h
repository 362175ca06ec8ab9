#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/awakening.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::generals {

class SpecialAttributeItem;

// Where an awakening level stands: the row of five stars it shows, its stage and the keys of the
// stage's name and description in the constants.
struct AwakenStage {
  int32_t starKey = 0;
  int32_t litStars = 0;
  int32_t stage = 1;
  int32_t nameKey = 2;
  int32_t descKey = 0;
};
AwakenStage AwakenStageOf(int32_t level);

// The holy awakening's confirmation over the awakening page (component 1600020601): the current
// and next attributes with their stars, the stage, the special attributes, the whole cost, and
// the substitute item that covers a shortage.
class GeneralHolyPanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 1600020601;
  enum Element {
    SpecialTable = 10,
    CostTable = 11,
    // Shown while no special attribute is listed.
    EmptyHint = 12,
    StageName = 50,
    StageNameToo = 51,
    StageLine = 52,
    DescLabel = 53,
    // The attributes at the reached stage and at the next, each over its row of stars.
    CurrentText = 100,
    NextText = 101,
    CurrentStars = 200,
    NextStars = 300,
    SubstituteSprite = 500,
    SubstituteLabel = 501,
    SubstituteItemValue = 600,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { ConfirmKey = 100, SubstituteTipKey = 200, CloseKey = 900 };

  Callback<void()> OnClickButton;

  Ref<core::IVTRefData> Init() { return RefData(); }
  void SetHolyItem(int64_t replaceCount, int64_t totalNeedNum, bool isSatisfy);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  bool closing_ = false;
};

// Every special attribute of awakening in groups of five (component 1600020602).
class GeneralAwakenAttributePanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 1600020602;
  enum Element {
    LineTemplate = 1,
    // Shown while no special attribute is listed.
    EmptyHint = 2,
    ItemTable = 10,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { CloseKey = 900 };

  Ref<core::IVTRefData> Init() { return RefData(); }
  Ref<engine::SceneObject> GetLineSprite();
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// The awakening page of a general (component 16000206, the detail hub's key 16): the current and
// next awakening attributes, each as a text and a row of five stage stars, the stage's name, the
// special attributes awakening levels open, and the cost of the next awakening with the awaken
// button. The holy panel and the attribute list open over it; a holy awakening that raises the
// general's star level opens the awakening tip with the general before and after.
class GeneralAwakenPanel : public core::VTRefThriftBehaviour<messages::VTQ_GeneralAwakenResponse>,
                           public ui::IGeneralPage,
                           public state::IGeneralUpdateListener {
 public:
  static constexpr int32_t kComponentId = 16000206;
  static constexpr int16_t kAwakenResponse = 352;
  enum Element {
    CurrentTextToo = 0,
    Portrait = 1,
    OrdinaryGroup = 2,
    HolyGroup = 3,
    SpecialTemplate = 4,
    CostCell = 5,
    CostBar = 6,
    CostLabel = 7,
    SpecialGroup = 8,
    HolyCostTemplate = 9,
    SpecialTable = 10,
    // Shown while no special attribute is listed.
    EmptyHint = 11,
    StageName = 50,
    CurrentText = 100,
    NextText = 101,
    CurrentStars = 200,
    NextStars = 300,
    CurrentStarsToo = 400,
    SubPanelMount = 999,
    HolyAnimation = 1000,
    RotationTween = 1001,
  };
  enum Key { AwakenKey = 100, SourceKey = 101, HolyKey = 102, AttributesKey = 103 };
  enum Request : int8_t { Query = 0, Awaken = 1 };
  enum RespType : int8_t { FullData = 0, AwakenAnswer = 1 };
  enum Operation : int8_t { Ordinary = 1, Holy = 2 };
  static constexpr int kStarImages = 100046;
  static constexpr int kStageNames = 100091;
  static constexpr int kStageDescs = 100092;
  static constexpr int kStageLineText = 7088;
  static constexpr int kStageDescText = 7089;
  static constexpr int32_t kGlowEffect = 110166;
  static constexpr int32_t kBrightGlowEffect = 110167;
  static constexpr int32_t kSubstituteItem = 996;
  static constexpr int kEffectRenderQueue = 5005;
  static constexpr int kLastStage = 6;

  using Texts = Map<protocol::String, protocol::String>;
  using EffectLoaded = std::function<void(const Ref<engine::SceneObject>&)>;

  std::string sb;
  std::vector<Ref<SpecialAttributeItem>> items;
  Ptr<messages::VTQ_GeneralResponse> currentGeneral;
  Ptr<messages::VTQ_GeneralResponse> beforeHolyGeneral;
  Texts nextDict;
  Texts currentDict;
  Texts holyDict;
  bool isHoly = false;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void FillData(core::IVTRefData& table, const Texts& map, int textId, int starId,
                const EffectLoaded& onEffectLoaded);
  void FillStageData(core::IVTRefData& table, int32_t level, int starId,
                     const EffectLoaded& onEffectLoaded);
  static int32_t GetCurrentLv(const Texts& map);
  void RotationAnimation(bool on);
  void ResetUIWidgetAlphaValue();

  void UpdateGeneralAttribute(const std::any& value, const std::any& oldValue, int32_t generalId,
                              int32_t attributeType, state::AttributeValueType valueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void FillOrdinaryCost(core::IVTRefData& table);
  void BindSpecials(core::IVTRefData& table, int32_t level);
  std::vector<Ref<SpecialAttributeItem>> ShownItems() const;
  std::string StageTitle(int32_t level) const;
  void OnHolyLoaded(Ref<GeneralHolyPanel> panel);
  void FillHoly(GeneralHolyPanel& panel);
  void ConfirmHoly();
  void OnAttributesLoaded(Ref<GeneralAwakenAttributePanel> panel);

  bool listening_ = false;
};

}  // namespace vt::generals
