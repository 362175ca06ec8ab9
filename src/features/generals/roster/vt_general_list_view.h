#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralHalfImageItem;
class nTweenGroup;
class UIPanel;
}  // namespace vt::ui

namespace vt::generals {

// The roster: the player's owned generals as half-body cards in one table and those not owned
// yet, which the server shows, in a second one below a header. Tabs filter both by soldier type;
// a tap opens the detail hub on the owned generals shown, combines a general whose shards are
// complete or opens the view of one not owned. It follows the general store live and floats the
// gains of a prestige rise over the cards in view.
class VTGeneralListView : public ui::VTSceneViewerNoneResponse,
                          public state::IGeneralUpdateListener {
 public:
  static constexpr int kSceneId = 60201;
  enum Element {
    OuterTable = 1,
    OwnTable = 2,
    NotOwnTable = 3,
    ScrollPanel = 4,
    NotOwnHeader = 5,
    CachePopButton = 10,
    CloseButton = 900
  };
  enum Key { AllKey = 100, FirstSoldierKey = 101, LastSoldierKey = 105, CloseKey = 900 };
  static constexpr int32_t kCardComponent = 100030000;
  static constexpr int32_t kLabelComponent = 88888;
  // A card's shard progress is in thousandths; above this the shards are all there.
  static constexpr int32_t kShardsComplete = 999;
  static constexpr int8_t kCombineRequest = 1;
  static constexpr float kLineSeconds = 0.23f;
  static constexpr float kFocusStrength = 24;
  static constexpr int kSettleSteps = 4;
  static constexpr int kFilterSettleFrames = 5;

  using Card = ui::VTGeneralHalfImageItem;
  using Record = Ptr<messages::VTQ_GeneralResponse>;

  Map<int32_t, Ref<Card>> ownGeneralList = Map<int32_t, Ref<Card>>::Make();
  Map<int32_t, Ref<Card>> notOwnGeneralList = Map<int32_t, Ref<Card>>::Make();
  // The owned generals shown, handed to the hub as they are.
  List<Record> cacheList = List<Record>::Make();
  // The tab whose generals are shown: all of them or one soldier type's.
  int shownTab_ = AllKey;
  Ref<engine::SceneObject> source;
  std::vector<Ref<engine::Transform>> halfTfs;
  std::vector<Ref<ui::nTweenGroup>> animations;
  std::vector<Ref<engine::SceneObject>> aCacheList;
  std::vector<Ref<ui::UIPanel>> cachePanels;
  std::vector<Callback<void()>> _moveFinish;
  int32_t loadCount = 0;

  void _OnFunction(int keyEvent) override;
  void OnFunction(int keyCode);
  void OnClickGeneralItem(Ref<ui::VTGeneralAbstractItem> card);
  void OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish, float duration) override;
  void MoveTo(engine::Transform* target, bool isSpring, Callback<void()> onFinish,
              bool restrictWithinBounds, float strength);

  // The general store.
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>& items) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t type, state::AttributeValueType attributeValueType) override;
  void LoadGeneralList(const Map<int32_t, Ptr<state::VTGeneralItem>>& items);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnCachePush() override;
  void _OnCachePop() override;
  // Every owned and not-owned card reloads its general from the store and redraws.
  void RefreshGeneralAttributes();

 private:
  Ptr<app::OutEventParam> PlayerPrestigeUpdateInfo(const Ptr<app::InputEventParam>& param);
  void CardOverstepScreenCalculate(const std::vector<std::string>& lines);
  void PlayAttbriteAnimation(Ref<engine::Transform> card, const std::vector<std::string>& lines);
  void PlayLine(Ref<engine::Transform> card, const std::string& line);
  void OnLineFinished(Ref<engine::Transform> card, Ref<ui::nTweenGroup> group);
  Ref<ui::nTweenGroup> GetCacheAnimation();
  void OnSourceLoaded(Ref<engine::SceneObject> loaded);

  void SetTableSort();
  void LoadCard(int table, const Record& record, bool counted);
  void OnCardLoaded(Ref<Card> card, int table, Record record, bool counted);
  void OnloadedGeneral();
  void SettleStep();
  void RepositionAll(bool forced);
  void AddCard(Card& card, int table, const Record& record);
  void OnVisibilityRose(int32_t generalId);
  void OnStateChanged(int32_t generalId, int32_t state);
  void OpenHub(const Record& general);
  void RunMoveFinish();

  // Card counts of each table under a line of the spring; the repositioning steps left.
  int settleSteps_ = 0;
  DisposablePtr settle_;
  std::map<engine::Transform*, int> lineCounts_;
  bool sourceLoading_ = false;
};

}  // namespace vt::generals
