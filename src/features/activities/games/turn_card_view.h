#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/linkup.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ShopInputPanel;
}

namespace vt::activities {

class TurnCardItem;

// The turning cards (scene 6907911): a board of face-down cards and a target picture. A turn
// flips a card, which the server reveals: the target opens with a lucky flip, anything else with
// a plain one, and cards the server links shine together. Turns can be bought, the board
// refreshed, the rules read and the time left watched.
class TurnCardView : public ui::VTSceneViewer<messages::VTQ_ActivityLinkupResponse> {
 public:
  static constexpr int kSceneId = 6907911;
  enum Element {
    CardGrid = 1,
    CardTemplate = 2,
    // Values of the binding table: the refresh button's sprite while free refreshes are left,
    // and once none are.
    FreeRefreshSprite = 50,
    PaidRefreshSprite = 51,
    TargetPicture = 100,
    TurnsLabel = 101,
    BoardPicture = 200,
    GotoLabel = 300,
    CountdownLabel = 400,
    HelpButton = 600,
    BuyButton = 601,
    RefreshesLabel = 602,
    RefreshButton = 603
  };
  enum Key { BuyKey = 100, RefreshKey = 101, HelpKey = 999, CloseKey = 900 };
  enum Operation : int8_t { FlipOperation = 1, BuyOperation = 2, RefreshOperation = 3 };
  enum PanelElement {
    PanelTurns = 7,
    PanelPrice = 8,
    PanelMost = 9,
    PanelIcon = 10,
    PanelStock = 11
  };
  static constexpr int kTurnedText = 6275;
  static constexpr int kRefreshQuestion = 6276;
  static constexpr int kNoTurnsText = 6277;
  static constexpr int kFreeRefreshText = 6278;
  static constexpr int kPaidRefreshText = 6279;
  static constexpr int kRefreshesText = 7051;
  static constexpr int kTurnsText = 7058;
  static constexpr int kCountdownText = 7102;
  static constexpr int kPanelTurnsText = 7103;
  static constexpr int kPanelMostText = 7104;
  static constexpr int kPanelPriceText = 7105;
  static constexpr int kRedDotPrefab = 300500;
  static constexpr int32_t kNoBuying = -1;

  std::optional<int32_t> _backgroundImg;
  int32_t _buyMaxCount = 0;
  Ptr<messages::VTQ_ResourceResponse> _cost;
  std::string _helpContent;
  int32_t _refreshCount = 0;
  int32_t _targetBgImg = 0;
  int32_t _targetImg = 0;
  int32_t _time = 0;
  int32_t _turnNum = 0;
  std::string _mineIntegral;
  int32_t _resIcon = 0;
  Ref<TurnCardItem> currentClick;
  List<Ptr<messages::LinkupInfo>> linkupInfos;
  std::vector<Ref<TurnCardItem>> turnCardItems;

  void FillCardData();
  void UpDataCardData(const List<Ptr<messages::LinkupInfo>>& list);
  void EnableCards(bool enable);
  void RestCards();
  void HandleGotoMsg(const std::string& text) override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void Flip(TurnCardItem& card);
  void Refresh();
  void OpenBuyPanel();
  void SetUpBuyPanel(ui::ShopInputPanel& panel);
  void StartCountdown();
  void ShowRefreshDot();
  Ref<TurnCardItem> CardOf(int32_t id);
  engine::RoutineHandle countdown;
};

// A card of the board: its picture, and the flips, the reset and the link effect it plays.
class TurnCardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Picture = 1,
    Face = 2,
    LuckyFlip = 50,
    PlainFlip = 51,
    ResetFlip = 52,
    LinkEffect = 100,
    GlowTemplate = 101
  };
  enum State : int8_t { FaceDown = 0, Turned = 1, Linked = 2 };

  Ptr<messages::LinkupInfo> Resp;
  std::function<void(TurnCardItem&)> OnClickCard;
  Ref<engine::SceneObject> _effect;

  void Init(const Ptr<messages::LinkupInfo>& info);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  void LuckyOpen(std::function<void()> whenDone);
  void BadOpen(std::function<void()> whenDone);
  void CardReset(int32_t backImage);
  void EnableCardCollider(bool enable);
  void UpdateImage();
  void LightInstance();
  void SuccessLink();

 private:
  void Play(int timeline, std::function<void()> whenDone);
};

}  // namespace vt::activities
