#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/army/formation/formation_editor_settings.h"
#include "protocol/cross_server/ladder.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class LegendLadderRankPanel;
class EmptyItem;
class ItemCellView;
}  // namespace vt::ui

namespace vt::cross_server {

class LegendLadderCardItem;
class LegendLadderMenuItem;
class LegendLadderPanel;
class LegendLadderRecordPanel;
class LegendLadderResultPanel;

// The operations of the ladder's one request (218).
enum class LadderRequest : int8_t {
  Layers = 0,
  Challenge = 1,
  Ranking = 2,
  Records = 3,
  SaveDefence = 4,
  MyLayer = 5,
  Replay = 6,
  ClaimRanking = 7,
  CounterChallenge = 8,
  LeaveMessage = 9,
  Layer = 10,
  LayerFullness = 11,
  // Sent by a control of a server-made ladder screen; this screen handles no answer to it.
  OtherOperation = 14,
};

// What one ladder request carries besides its operation; the page always goes along.
struct LadderRequestArgs {
  int32_t layerNum = 0;
  int32_t rankingId = 0;
  int32_t userId = 0;
  std::string leavingMsg;
  int64_t fightId = 0;
};
void SendLadderRequest(LadderRequest reqType, const LadderRequestArgs& args = {});

// Opens the ladder as the configuration's goto says, with the request for its pages.
void OpenLadder();

// The legend-of-empire ladder (scene 69063): the layers of one ladder page, the player cards of
// the layer shown, the own layer with its output and the challenge count; the layer list, the
// ranking, the fight records and a challenge's result open as panels over it.
class LegendLadderView : public ui::VTSceneViewer<messages::VTQ_CrossServiceLadderResponse> {
 public:
  static constexpr int kSceneId = 69063;
  enum Element {
    MenuParent = 1,
    MenuScroll = 2,
    CardGrid = 3,
    PageBanner = 4,
    ShownOnWake = 5,
    FirstGuideButton = 10,
    LastGuideButton = 14,
    CountdownLabel = 20,
    OwnLayerLabel = 50,
    ChallengesLabel = 51,
    OutputTimeLabel = 52,
    FirstOutputCell = 80,
    FirstOutputRate = 90,
    MenuTemplate = 100,
    CardTemplate = 101,
    PageBar = 500,
    PageParent = 501,
    PageTemplate = 502,
    PageAnimation = 503,
    PageBarWidget = 550,
    // The gold line under the page bar, as wide as the bar.
    PageBarUnderline = 551,
    PanelMount = 999,
  };
  enum Key {
    LayersKey = 100,
    ShopKey = 101,
    RankingKey = 102,
    RecordsKey = 103,
    DefenceKey = 104,
    MyLayerKey = 105,
    GotoMyLayerKey = 106,
    OtherOperationKey = 200,
    CloseKey = 900,
  };
  enum Answer : int8_t {
    LayersAnswer = 0,
    ChallengeAnswer = 1,
    RankingAnswer = 2,
    RecordsAnswer = 3,
    MyLayerAnswer = 5,
    RankingTimeAnswer = 7,
    CounterAnswer = 8,
    CardsAnswer = 10,
    FullnessAnswer = 11,
    PagesAnswer = 13,
  };
  static constexpr int32_t kLayerPanel = 6906301;
  static constexpr int32_t kResultPanel = 69064;
  static constexpr int32_t kRecordPanel = 69066;
  static constexpr int kLayerSuffixText = 6188;
  static constexpr int kChallengeSuffixText = 6189;
  static constexpr int kRateSuffixText = 6190;
  static constexpr int kForbiddenText = 6226;
  static constexpr int kBannerImages = 10016;
  static constexpr int kOpenGotoText = 7076;
  static constexpr int32_t kGuideBase = 69062992;
  static constexpr int32_t kPageGuideBase = 6906301;
  static constexpr const char* kCountdownMethod = "CountdownTick";
  static constexpr const char* kOutputMethod = "TickTime";

  // A layer of the current page, shared by the view's menu and the layer panel.
  class LayerButton {
   public:
    int32_t Id() const { return id_; }
    void SetId(int32_t v) { id_ = v; }
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    bool IsFull() const { return isFull_; }
    void SetIsFull(bool v) { isFull_ = v; }

   private:
    int32_t id_ = 0;
    std::string name_;
    bool isFull_ = false;
  };
  using Layer = std::shared_ptr<LayerButton>;

  std::vector<Layer> layerButtons;
  Ref<LegendLadderPanel> legendLadderPanel;
  Ref<ui::LegendLadderRankPanel> legendLadderRankPanel;
  Ref<LegendLadderRecordPanel> legendLadderRecordPanel;
  Ref<LegendLadderResultPanel> legendLadderResultPanel;
  std::vector<Ref<LegendLadderMenuItem>> legendLadderMenuItems;
  std::vector<Ref<LegendLadderCardItem>> legendLadderCardItems;
  std::vector<Ref<ui::EmptyItem>> pageBtns;
  int32_t _layerMaxMember = 0;
  // The page every screen of the ladder shows; -1 while no ladder view is open.
  static inline int32_t CurrentPage = -1;
  int32_t myLayer = 0;
  std::string cmdGoto;
  int32_t countDownTime = 0;
  int32_t outPutTime = 0;
  Ref<LegendLadderMenuItem> currentMenu;

  // The ladders fought with children, and the editors of those ladders; any other ladder is
  // fought with generals in the usual editor.
  static constexpr int32_t kChildLadder = 2;
  static inline const std::map<int32_t, state::GeneralType> TypeDict{
      {kChildLadder, state::GeneralType::Child}};
  static inline const std::map<int32_t, int32_t> TypeEmbattleViewDict{
      {kChildLadder, army::kChildFormationEditorScene}};
  static state::GeneralType GetFightType();
  static int32_t GetEmbattleViewId();
  static bool ValidBattleResultState(int32_t state);

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The back key closes an open panel first, then the ladder.
  void OnBack() override;
  void OnMenuItemClick(Ref<LegendLadderMenuItem> menuItem);
  void OnInnerMenuItemClick(Ref<LegendLadderMenuItem> menuItem);
  void GotoMyLayer();
  std::string GetPageTitle();
  void SetCountDownTime(int32_t time);
  void FillMineData(int32_t myLayerNum, int32_t challengeNum, int32_t duration,
                    const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts);
  void CountdownTick();
  void TickTime();
  void SetButtonFunctionID();
  void OnPageClick(int32_t index);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // The template is bound from the first frame on: the waking steps run then.
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  // Where the template places the page tabs in their bar, and their margin inside the plate.
  static constexpr double kPageTabsLeftInBar = 90;
  static constexpr double kPageTabsMargin = 15;
  // Puts the page tabs inside the plate of `plateWidth`, which stands centred on the bar; called
  // before the plate takes that width.
  void CentrePageTabs(core::IVTRefData& table, int plateWidth);
  std::optional<double> pageTabsLeft_;
  int pageBarWidth_ = 0;

  void ShowLayers(const messages::VTQ_CrossServiceLadderResponse& answer);
  void ShowResult(const Ptr<messages::VTQ_CrossServiceLadderResponse>& answer);
  void ShowPages(const messages::VTQ_CrossServiceLadderResponse& answer);
  void ShowFullness(const messages::VTQ_CrossServiceLadderResponse& answer);
  // Selects the layer a reply names without a request of its own, then shows its cards.
  void SelectAnswerLayer(const Ptr<messages::VTQ_CrossServiceLadderResponse>& answer);
  void BindCards(const Ptr<messages::VTQ_CrossServiceLadderResponse>& answer);
  void TagCards(const messages::VTQ_CrossServiceLadderResponse& answer);
  void ScrollMenuTo(const Ref<LegendLadderMenuItem>& item);
  void ShowBanner(int32_t page);
  void OpenLayerPanel();
  void OpenRankingPanel();
  void OpenRecordPanel();
  void OpenResult(const Ptr<messages::VTQ_CrossServiceLadderResponse>& answer, std::string oldText,
                  std::string newText);
  void EditDefence();
  engine::Transform* Mount();

  std::vector<Ref<ui::ItemCellView>> outputCells_;
  bool resultLoading_ = false;
  bool layerPanelLoading_ = false;
  bool rankPanelLoading_ = false;
  bool recordPanelLoading_ = false;
};

}  // namespace vt::cross_server
