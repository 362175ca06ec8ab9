#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/family/harem/belle_data.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Routine;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class UIGrid;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::family {

class ConcubineUpLVPanel;

// The order of a concubine's events everywhere: open ones before finished ones, then by id.
bool EventBefore(const messages::BelleEvent& a, const messages::BelleEvent& b);
void SortEvents(List<Ptr<messages::BelleEvent>>& events);

// One condition of an event: its number, its name or the resource it asks for, and how far it is.
class ConcubineEventProgressItem : public core::VTRefBehaviour {
 public:
  enum Element { IdLabel = 1, NameLabel = 2, ProgressLabel = 3, CellMount = 4, DoneMark = 5 };
  static constexpr float kCellScale = 0.65f;

  void Init(const Ptr<messages::EventAward>& condition, int32_t eventState);
  bool CanFinishState();
  // The resource cells report whether the player holds all they list.
  void OnCellsChecked(bool owned);
  // The resource cells, once they have come.
  Ref<ui::ConsumablePrefabControl> Cells() const { return _ctrl; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::ConsumablePrefabControl> _ctrl;
  bool loading_ = false;
  int32_t _state = 0;
};

// One event (scene 60904): its picture, story, conditions and rewards; while her favour
// condition is open, the favour panel stands where the finish button would.
class ConcubineEventView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineEventScene;
  enum Element {
    Background = 1,
    NameLabel = 2,
    FinishedMark = 3,
    RewardLabel = 4,
    StoryLabel = 5,
    FinishButton = 6,
    RewardMount = 7,
    ConditionRows = 10,
    ConditionTemplate = 11,
    HeartTemplate = 12,
    FavourPanel = 50,
    OtherBackground = 51
  };
  enum Key { FinishKey = 100, CloseKey = 900 };
  static constexpr int8_t kFavourCondition = 1;
  static constexpr float kRewardScale = 0.65f;

  Callback<void()> OnCloseCallBack;
  Ptr<messages::BelleEvent> Resp;

  void SetHeartElement(const Ref<engine::SceneObject>& heart);
  void UpdateData();
  void UpdateLvPanelData(const Ptr<messages::BelleData>& belle, bool isUpdate);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnBack() override;
  void OnChangeBackground();
  void OnChangeBackground1();
  Ref<ConcubineUpLVPanel> Panel() const;
  // The condition rows, in the event's order.
  const std::vector<Ref<ConcubineEventProgressItem>>& ConditionItems() const {
    return concubineEventProgressItems;
  }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  bool isLoading = false;
  std::vector<Ref<ConcubineEventProgressItem>> concubineEventProgressItems;
  std::optional<int32_t> _backgroundId;
};

// One event's card in the event list.
class ConcubineEventItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    RewardLabel = 2,
    Picture = 3,
    FinishedMark = 4,
    ReadyMark = 5,
    RewardMount = 10,
    EntryAnimation = 100,
    StateAnimation = 101,
    Body = 999
  };
  static constexpr float kRewardScale = 0.4f;

  Ptr<messages::BelleEvent> Response;
  Callback<void(Ref<ConcubineEventItem>)> OnClickItem;

  void Init(const Ptr<messages::BelleEvent>& event);
  void StartCardAnimation();
  void StartStateAnimation();
  void SetItemAlpha(float alpha);
  // Fades the card's body out over `seconds`, then runs `onFaded`.
  void FadeOut(float seconds, Callback<void()> onFaded);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  bool isLoading = false;
};

// A concubine's events (scene 60903), open ones first; coming back from an event that was
// finished meanwhile, its card fades out and the list settles into the new order.
class ConcubineEventListView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineEventListScene;
  enum Element { Grid = 1, CardTemplate = 2, HeartTemplate = 12, CardStep = 14, GlideSpring = 100 };
  enum Key { CloseKey = 900 };
  static constexpr float kFadeSeconds = 0.5f;
  // Frame ends between binding the new order and leaving the grid to its plain layout again.
  static constexpr int kSettleFrames = 5;
  static constexpr float kDefaultCardStep = 0.05f;

  std::vector<Ref<ConcubineEventItem>> concubineEventItems;
  Ptr<messages::BelleData> Resp;

  void SetHeartElement(const Ref<engine::SceneObject>& heart);
  void Init(const Ptr<messages::BelleData>& belle);
  void UpdateData(bool arrived);
  void ProcessAnimation();
  void _OnFunction(int keyEvent) override;
  bool NeedPlayAnimation() const { return _needPlayAnimation; }
  int DataCount() const { return dataCount; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  // `onBound`, when given, runs once the cards are bound instead of starting their animations.
  void BindCards(bool animate, std::function<void()> onBound = nullptr);
  void OpenItem(Ref<ConcubineEventItem> card);
  void Settle();
  void OrderCards();
  List<Ptr<messages::BelleEvent>> KeepEachCardsEvent(
      const List<Ptr<messages::BelleEvent>>& sorted) const;
  engine::Routine SettleGrid();
  int CompareCards(engine::Transform& a, engine::Transform& b);
  Ref<ui::UIGrid> CardGrid();
  void CardAppeared();
  void StartStateAnimations();

  Ref<ConcubineEventItem> _currentItem;
  // Cards of the current fill still to come in.
  int dataCount = 0;
  bool _needPlayAnimation = false;
};

}  // namespace vt::family
