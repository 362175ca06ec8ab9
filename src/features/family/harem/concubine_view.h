#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/disposable.h"
#include "features/family/harem/belle_data.h"
#include "protocol/family/child_family.h"
#include "protocol/family/family.h"
#include "resources/tips/get_new_mount_tip.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::family {

// One concubine (scene 60902): her figure, name, clan, trait and story, her rank as hearts and
// favour, her attributes and children, her price while not yet won, and a line she says. From
// here her current event, her event list and her children open, and the steps to the neighbours
// on the list. The list hands her record in; the screen asks nothing of the server for it.
class ConcubineView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineScene;
  enum Element {
    NotWonGroup = 1,
    WonGroup = 2,
    HeartTemplate = 12,
    ClanLabel = 100,
    NameLabel = 101,
    TraitBadge = 102,
    TalkBubble = 103,
    TalkLabel = 104,
    StoryLabel = 105,
    ChildParent = 106,
    ChildTemplate = 107,
    ChildrenHeading = 115,
    NoChildrenLabel = 116,
    NotWonAttributes = 108,
    AttributeTemplate = 109,
    PriceMount = 110,
    PriceBar = 111,
    PriceLabel = 112,
    FigureMount = 113,
    WonAttributes = 200,
    FillingGroup = 201,
    FullGroup = 202,
    RankLabel = 203,
    NextRankLabel = 204,
    RankPair = 205,
    FavourLabel = 206,
    HeartRow = 207,
    FullMark = 208,
    FillingMark = 209,
    WonSecondAttributes = 220,
    NotWonSecondAttributes = 221,
    ChildPanelMount = 999,
    FirstPairPortrait = 10,
    FirstPairLabel = 20,
    EventButton = 30,
    ChildrenButton = 31,
    FavourButton = 32,
    TalkIn = 600,
    TalkOut = 601,
    FigureTapped = 602,
    OpenFromList = 800,
    OpenByStep = 801
  };
  // FullBarEventKey opens her event as EventKey does: the level-up screen sends it once her
  // favour bar is full.
  enum Key {
    EventKey = 100,
    FullBarEventKey = 101,
    ChildrenKey = 102,
    EventListKey = 103,
    FavourKey = 104,
    PrevKey = 201,
    NextKey = 202,
    CloseKey = 900
  };
  static constexpr int32_t kClanNames = 100056;
  static constexpr int16_t kTalkEvent = 2;
  static constexpr int kMaxPairs = 4;
  // The child panel sits beside the tapped portrait: right of the first one and of each fifth,
  // where a row of portraits ends, else left.
  static constexpr double kChildPanelShift = 0.85;
  static constexpr int kChildrenPerRow = 5;
  // Her price is shown in the common item cell, at its own size.
  static constexpr int32_t kCostCell = 100010000;

  Callback<void(int32_t)> OnPrev;
  Callback<void(int32_t)> OnNext;
  std::string LastAttbrite;

  void Init(const Ptr<messages::BelleData>& belle);
  void UpdateData();
  void OpenViewAnimation(bool toggled);
  void SetHeartElement(const Ref<engine::SceneObject>& heart);
  void OnClickBeauty();
  void ClickCostItem();
  void ClickChildItem(const Ref<ui::UISprite>& sprite);
  void ClickTappedChild();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void TalkContent();

  const Ptr<messages::BelleData>& Current() const { return _current; }
  const Ref<engine::SceneObject>& ShownFigure() const { return _cur; }
  const std::string& TalkLine() const { return talkLine_; }
  const std::vector<Ref<ConcubineHeart>>& Hearts() const { return _progressList; }
  const std::vector<Ref<ui::UISprite>>& ChildSprites() const { return _children; }
  Ptr<messages::ChildrenData> ChildOf(const Ref<ui::UISprite>& sprite) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void ShowFigure();
  void OnFigureLoaded(int32_t imageId, Ref<engine::SceneObject> figure);
  // `another` when the parts last showed another concubine: a list her record leaves out is then
  // none, not the one on show.
  void ShowAttributes(const messages::BelleData& belle, bool full, bool another);
  void AcquireItem(const messages::BelleData& belle);
  void ShowChildren(const messages::BelleData& belle, bool another);
  void OnCostCell(Ref<ui::ItemCellView> cell);
  void FillLabels(int parentId, const std::vector<std::string>& texts,
                  std::vector<Ref<engine::SceneObject>>& labels);
  void Step(bool next);
  void OpenEvent();
  void OpenFavour();
  void StopTalk();

  Ptr<messages::BelleData> _current;
  // The id of the concubine whose attributes and children are on show (0: none yet).
  int32_t _shownId = 0;
  Ref<ui::ConsumablePrefabControl> consumablePrefabControl;
  bool _isLoading = false;
  std::vector<Ref<ConcubineHeart>> _progressList;
  std::map<int32_t, Ref<engine::SceneObject>> _dict;
  Ref<engine::SceneObject> _cur;
  bool _isLoadingGo = false;
  std::vector<Ref<engine::SceneObject>> _attributeLabels;
  std::vector<Ref<engine::SceneObject>> _secondAttributeLabels;
  std::vector<Ref<engine::SceneObject>> _rankPairLabels;
  std::vector<Ref<ui::UISprite>> _children;
  std::vector<std::pair<Ref<ui::UISprite>, Ptr<messages::ChildrenData>>> _childDict;
  Callback<void()> onAdd;
  std::string talkLine_;
  DisposablePtr talkExit_;
};

// The concubine screen's last attribute text for the rank-up dialog, while that screen is open.
class ConcubineScreenText final : public resources::IConcubineScreen {
 public:
  std::string LastAttbrite() override;
};

}  // namespace vt::family
