#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <optional>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "glm/vec3.hpp"
#include "protocol/general/general.h"
#include "state/diff_attribute_mgr.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class GeneralStarResponse;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::generals {

// A growth page whose weapons can rise a star: the hub plays its upgrade before the result view
// and keeps its buttons locked while the card's own animation runs.
class IWeaponStarPage {
 public:
  virtual ~IWeaponStarPage() = default;
  virtual int32_t PageGeneralId() const = 0;
  virtual void PlayUpgradeAnim(Callback<void()> onEnd) = 0;
  virtual void LockButton() = 0;
};

// Opens the weapon star-up result view; `dispatch` makes it tell the hub when it closes.
using WeaponResultOpener = void (*)(const Ptr<messages::GeneralStarResponse>& star, bool dispatch);

// The detail screen of one owned general (scene 160002): its big card, the previous and next
// general of the opener's list, four base pages that sit in the template and are moved on or off
// screen, and the growth pages by key, loaded on first use through the page registry. It carries
// the swap and upgrade entries, freezes the card while a weapon upgrade plays and hands weapon
// star-ups to the result view.
class GeneralInformationView : public ui::VTSceneViewerNoneResponse,
                               public state::IDiffAttributeListener,
                               public ui::ISignalReceiver {
 public:
  static constexpr int kSceneId = 160002;
  enum Element {
    CardMount = 1,
    ButtonRowFrame = 2,
    CombineContainer = 11,
    LastContainer = 19,
    HighPotentialMark = 71,
    CombinePage = 100,
    FirstBasePage = 111,
    LastBasePage = 114,
    StarLevelUpResult = 1001,
    AwakenButton = 20000,
    SwapButton = 20001,
    ButtonRow = 20002,
    CloseButton = 900
  };
  enum Key {
    PreviousKey = 1,
    NextKey = 2,
    CombineKey = 11,
    FirstPageKey = 12,
    SkillReviewKey = 19,
    AwakenKey = 16,
    FirstWideKey = 20,
    LastPageKey = 22,
    SwapKey = 500,
    UpgradeKey = 501,
    CloseKey = 900
  };
  static constexpr int32_t kBigCard = 100030001;
  static constexpr int32_t kDefaultPageConst = 23003;
  static constexpr int kDefaultPageButton = 20;
  static constexpr int32_t kHighPotential = 11;
  static constexpr int32_t kAwakenPotential = 10;
  static constexpr int kCardBackAnimation = 32;
  static constexpr int kCardFrontAnimation = 33;
  static constexpr int kCardBackPart = 60;
  // Events the hub hears and raises.
  static constexpr int kStarResultDoneEvent = 6000202;
  static constexpr int kFreeze = 1;
  static constexpr int kResultClosed = 2;
  // Screens the hub opens by scene id.
  static constexpr int kUpgradeDialog = 16000201;
  static constexpr int kGeneralChangeDialog = 80002;
  static constexpr int8_t kSwapAsk = 0;
  enum SwapAnswer : int8_t { SwapCandidates = 0, SwapList = 1, SwapDone = 2 };
  static inline const glm::dvec3 hidePos{90000, 0, 0};
  // The page tabs of the side column, top to bottom.
  static constexpr std::array<int32_t, 14> kPageTabs{20, 26, 27, 28, 21, 22, 23,
                                                     24, 25, 29, 37, 34, 35, 36};

  using Record = Ptr<messages::VTQ_GeneralResponse>;

  Ref<ui::VTGeneralHalfImageItem> generalHalfItem;
  List<Record> _GeneralResponses;
  int32_t currentIndex = -1;
  Record currentGeneral;
  Record swapGeneral;
  Ref<ui::IGeneralPage> currentPage;
  Ref<ui::IGeneralPage> combinePanel;
  int32_t upgradeGeneralId = 0;
  bool _loadingCard = false;
  std::optional<int32_t> panelId;
  // The page a side button opens has no tab: its tab row shows none pressed, and the back key
  // returns to the tab that was pressed before (its id and key) rather than closing the screen.
  std::optional<int32_t> _tabBeforeSidePage;
  int _lastTabKey = FirstBasePage;

  // Where the result view of a weapon star-up comes from; set by the weapons' install.
  static inline WeaponResultOpener openWeaponResult = nullptr;

  void Init(const List<Record>& generalResponses, const Record& clickGeneral, bool setDefaultPage);
  void CurrentSelectGeneralInfo(const Record& general, bool getCurrentIndex, bool setDefaultPage);
  void UpdateGeneralStar(const Ptr<messages::GeneralStarResponse>& resp);
  void HandleGotoExtraEvent(int extraId) override;
  // A goto's message names a page by its tab's key ("11" the combined page): the hub shows that
  // page for its current general, its tab pressed. Any other message does nothing.
  void HandleGotoMsg(const std::string& msg) override;
  void _OnFunction(int keyEvent) override;
  // The back key leaves a side button's page for the tab page before it; else the screen closes.
  void OnBack() override;
  void OnFunction(int keyCode);
  void ClickGeneralFriend(int code);
  // The match button's action.
  void OnClickMatch();
  void OnClickCard(Ref<ui::VTGeneralAbstractItem> card);
  void ButtonStateCheck();
  void LeaveTabsForSidePage();
  void ShowSelectPanel(int triggerId);
  void switchBasePage(int keyCode);
  void UpdateDiffAttribute(const Ptr<state::DiffAttribute>& item) override;
  void OnHandleSignal(const std::any& arg) override;
  // The pages this hub has loaded by key (tests look into it).
  const ui::GeneralPageCache& Pages() const { return pages_; }
  // The skill review page, once its key has loaded it.
  Ref<ui::IGeneralPage> generalSkillReview() const { return pages_.Find(SkillReviewKey); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override;
  void _OnCachePush() override;
  void _OnCachePop() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> UpgradeGeneral_Frozen(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpgradeGeneralFakeLevel(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSelectGeneral(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSwapAnswer(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpgradeEvent(const Ptr<app::InputEventParam>& param);
  void Step(int by);
  void Swap();
  void OpenUpgradeDialog();
  void OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card);
  void BindCard(ui::VTGeneralHalfImageItem& card);
  void OnPageShown(Ref<ui::IGeneralPage> page);
  void OnStarResultPlayed();
  void OpenResult(const Ptr<messages::GeneralStarResponse>& resp, bool dispatch);
  // Puts base page `shown` in its place and the others off screen; 0 parks them all.
  void ParkBasePages(int shown);
  // The element of the tab that opens page `keyCode`; 0 when no tab does.
  int PageTab(int keyCode);
  void RepositionButtonRow();
  void RepositionFrame();

  ui::GeneralPageCache pages_;
  bool registered_ = false;
};

}  // namespace vt::generals
