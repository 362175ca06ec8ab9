#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine_runner.h"
#include "protocol/general/visit.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Value;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_BagResponse;
}  // namespace vt::messages

namespace vt::ui {
class ResourcePrefabControl;
class ItemCellView;
class nTweenGroup;
}  // namespace vt::ui

namespace vt::recruitment {

class GeneralInteractiveView;

// One target of a visit tab: a general of the city with the visits left, its progress and its
// visit button. It follows the player's count of the general's token in the bag.
class VisitItem : public core::VTRefBehaviour,
                  public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  using Entry = Ptr<messages::VTQ_GeneralVisitResponse>;
  enum Element {
    OfficePart = 7,
    StarsPart = 8,
    AwakenMarkTwo = 19,
    AwakenMarkThree = 23,
    DegreeLabel = 2,
    DegreeSlider = 3,
    NameLabel = 4,
    VisitsLabel = 5,
    TraitSprite = 9,
    PotentialLabel = 10,
    PortraitSprite = 11,
    PictureTexture = 12,
    OwnedMark = 13,
    PortraitTexture = 14,
    ButtonLabel = 20,
    VisitButton = 110,
    FirstGreyPart = 101,
    LastGreyPart = 116,
    OddBackSprite = 997,
    EvenBackSprite = 998,
    BackSprite = 999,
    GeneralButton = 1000,
    SourceButton = 1001
  };
  // The visit button of the template asks for one visit.
  enum Key { VisitOnceKey = 1, OpenGeneralKey = 102 };
  // A bag token's item id is the general's id less this.
  static constexpr int32_t kTokenOffset = 90000;
  static constexpr int32_t kGeneralGuideOffset = 300000;
  static constexpr int32_t kSourceGuideOffset = 400000;

  Callback<void(Ref<VisitItem>, int32_t)> OnClickVisit;
  int32_t currentVisitNum = 0;

  const Entry& VTQ_GeneralVisitResponse() const { return entry; }
  // The portrait the row shows: the general's own picture (his record's icon in the general
  // store), else the entry's icon, which is his id there.
  int32_t PortraitIcon() const;
  // Binds the row to its entry and to the bag count of the entry's token.
  void SetVTQ_GeneralVisitResponse(Entry value);
  // Fills the row from its entry; an update tweens the progress.
  virtual void Fill(bool isUpdate);
  virtual Ref<engine::Transform> AnimationMount();
  void UpdateVisitNumber(const engine::Value& number);
  void ResetGuid();
  void SetBackImage(int i);

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;
  void FillShared(core::IVTRefData& table);
  virtual int OpenKey() const { return OpenGeneralKey; }
  virtual void ShowTokenCount(int32_t count, bool tween);

  Entry entry;

 private:
  void StopListening();
  int32_t listenedItem = 0;
  bool greyed = false;
};

// A row of the ward tab: a target whose general the player does not own yet, with its war
// progress and description in place of the degrees and ranks.
class WardItem : public VisitItem {
 public:
  enum WardElement { WarSlider = 2, DescLabel = 7, WarPart = 8 };
  enum WardKey { OpenWardGeneralKey = 103 };

  void Fill(bool isUpdate) override;
  Ref<engine::Transform> AnimationMount() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int OpenKey() const override { return OpenWardGeneralKey; }
  void ShowTokenCount(int32_t count, bool tween) override;
};

// What the visit tab and the ward tab share: the city's targets from the visit store as rows, the
// cost of a visit, the ten-times switch and the gain animations of visits made. The two differ
// in the events they hear, the texts and the few steps that `VisitTabView` and `WardTabView` name.
class VisitTabBase : public ui::VTRefThriftComponentView<messages::VTQ_GeneralVisitAllResponse> {
 public:
  using Record = Ptr<messages::VTQ_GeneralVisitAllResponse>;
  enum Element {
    RowTable = 1,
    CountLabel = 2,
    TipsLabel = 3,
    CostMount = 4,
    RowTemplate = 10,
    PlaceholderTemplate = 11,
    ToggleMark = 22
  };
  enum Answer : int8_t { FullList = 0, OneEntry = 1 };
  static constexpr int8_t kVisitRequest = 1;
  static constexpr int32_t kTenVisits = 10;
  static constexpr int kGainAnimation = 6803905;
  static constexpr float kGainSeconds = 0.18f;
  static constexpr float kCostCellScale = 0.6f;

  // The city of the last load, which the visits go to; shared by every tab of its kind.
  static inline int32_t DungeonId = 0;

  std::vector<Ref<VisitItem>> _items;
  std::map<int32_t, int32_t> playCountDict;
  std::vector<Ref<ui::nTweenGroup>> animations;
  std::vector<Ref<ui::nTweenGroup>> allAnimations;
  std::vector<Ref<engine::SceneObject>> costLabel;
  int32_t initCount = 1;

  void ComponentLoadFinish(const engine::Value& argument);
  void OnTogglePress();
  void UpdateData(VisitItem& row, const VisitItem::Entry& entry);
  Ref<ui::ResourcePrefabControl> CostList() const { return rCtrl; }

 protected:
  void _OnAwake() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnInit() override;

  virtual bool& ToggleState() const = 0;
  virtual int QueryEvent() const = 0;
  virtual int ListEvent() const = 0;
  virtual int TipsText() const = 0;
  virtual int ButtonTextId() const = 0;
  virtual int ButtonLabelElement() const { return VisitItem::ButtonLabel; }
  virtual bool IsWard() const { return false; }
  // A full list's step after the rows are bound.
  virtual void AfterFullList(const Record&) {}

  Ptr<app::OutEventParam> OnList(const Ptr<app::InputEventParam>& param);
  void OnQueryAnswer(const Ptr<app::OutEventParam>& result);
  Ref<GeneralInteractiveView> Screen() const;
  void LabelButtons();

 private:
  void FillFullList(const Record& record);
  void FillEntry(const Record& record);
  void ShowCosts(const Record& record);
  void LabelCostCells(const std::vector<Ref<ui::ItemCellView>>& cells);
  void OnVisit(Ref<VisitItem> row, int32_t number);
  void ResetAnimations();
  void RemoveCosts();
  void PlayGain(Ref<VisitItem> row, int32_t icon);
  engine::Routine GainRoutine(Ref<VisitItem> row, int32_t icon);
  void OnGainLoaded(Ref<VisitItem> row, int32_t icon, Ref<ui::nTweenGroup> group);
  void PlaceGain(VisitItem& row, int32_t icon, ui::nTweenGroup& group);

  Ref<ui::ResourcePrefabControl> rCtrl;
  bool loadingCosts = false;
  std::map<int32_t, engine::RoutineHandle> gainRoutines;
};

// The visit tab: the city's targets whose general the player owns.
class VisitTabView : public VisitTabBase {
 public:
  static constexpr int32_t kComponentId = 6803900;
  static inline bool WardToggleState = false;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  bool& ToggleState() const override { return WardToggleState; }
  int QueryEvent() const override;
  int ListEvent() const override;
  int TipsText() const override { return 6011; }
  int ButtonTextId() const override { return 7138; }
};

// The ward tab: the city's targets whose general the player does not own yet. Its first empty
// list moves the screen on to the next tab.
class WardTabView : public VisitTabBase {
 public:
  static constexpr int32_t kComponentId = 6803910;
  static constexpr int32_t kNextTabGuide = 100040;
  static constexpr float kSwitchSeconds = 0.15f;
  static constexpr int MAX_IRON_NUM = 8;
  static inline bool WardToggleState = false;

  bool IsInit = true;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  bool& ToggleState() const override { return WardToggleState; }
  int QueryEvent() const override;
  int ListEvent() const override;
  int TipsText() const override { return 6012; }
  int ButtonTextId() const override { return 7137; }
  int ButtonLabelElement() const override { return 1; }
  bool IsWard() const override { return true; }
  void AfterFullList(const Record& record) override;

 private:
  Ptr<app::OutEventParam> OnResetGuid(const Ptr<app::InputEventParam>& param);
  void MakePlaceholders(int count);

  std::vector<Ref<engine::SceneObject>> placeholders;
  engine::RoutineHandle switchRoutine;
};

}  // namespace vt::recruitment
