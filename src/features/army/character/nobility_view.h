#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "features/army/character/character_tab.h"
#include "features/army/character/signet_item.h"
#include "protocol/general/nobility.h"
#include "resources/tips/sub_view_tip_window.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
class UILabel;
}  // namespace vt::ui

namespace vt::army {

// The badge list of the nobility pages: one `SignetItem` per badge in a grid. It comes in with
// its opening timeline each time it is shown and leaves with its closing one once a badge is worn.
class NobilityListPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6803001;
  enum Element { BadgeGrid = 10, BadgeTemplate = 11, OpenAnimation = 1000, CloseAnimation = 1001 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<SignetItem>> signetItems;

  void Init(const List<Ptr<messages::VTQ_NobilityBadgeResponse>>& badgeList);
  // Redraws the cell of the same badge; nothing when none shows it.
  void UpdateData(const Ptr<messages::VTQ_NobilityBadgeResponse>& badge);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void BindData(SignetItem& cell, const Ptr<messages::VTQ_NobilityBadgeResponse>& badge);
  void ItemClick(Ref<SignetItem> cell);
};

// The names of every rank, in the sub-view dialog.
class NobilityAllTip : public resources::SubViewTipWindow {
 public:
  static constexpr int kComponentId = 6803002;
  enum Element { LabelTemplate = 1, LabelList = 2 };

  void Init(const std::vector<std::any>& datas) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<ui::UILabel>> labels_;
};

// What the nobility screen and the nobility tab share: the current and the next rank with their
// salaries, the bonuses and experience of the current one, the promotion cost, the salary button
// and the badge answers. `Base` is the screen's or the tab's base; the few differences are the
// virtual steps below.
template <class Base>
class NobilityBody : public Base {
 public:
  using Answer = messages::VTQ_NobilityAllResponse;
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;

  static constexpr int16_t kResponseId = 330;
  static constexpr int kExpText = 1005;
  static constexpr int kMessagePriority = 60;
  static constexpr float kBarSeconds = 0.2f;
  static constexpr const char* kBonusSeparator = "\n";
  enum Element {
    BadgePanel = 1,
    CurrentBadge = 2,
    CurrentName = 3,
    CurrentLevel = 4,
    NextBadge = 5,
    NextName = 6,
    BonusLabel = 50,
    BadgeDescLabel = 51,
    ExpBar = 52,
    ExpLabel = 53,
    SuppressDescLabel = 54,
    CurrentSalaryList = 80,
    NextSalaryList = 81,
    SalaryCellTemplate = 82,
    CostMount = 100,
    SalaryButton = 200,
    BadgePanelMount = 999,
  };
  // The salary button's own table: its due marker.
  static constexpr int kSalaryDueMarker = 3;
  enum Key { PromoteKey = 100, SalaryKey = 101, BadgesKey = 102, RankNamesKey = 103 };
  enum Request : int8_t {
    LoadRequest = 0,
    PromoteRequest = 1,
    SalaryRequest = 2,
    BadgesRequest = 3,
    RankNamesRequest = 6
  };
  enum AnswerKind : int8_t {
    AllAnswer = 0,
    RanksAnswer = 1,
    SalaryAnswer = 2,
    BadgesAnswer = 3,
    OneBadgeAnswer = 4,
    SomeBadgesAnswer = 5,
    RankNamesAnswer = 6
  };
  enum SalaryStateValue : int32_t { SalaryDue = 0, SalaryClaimed = 1 };

  Ptr<Answer> resp;
  // The rank whose progress the bar shows; -1 before the first fill.
  int32_t nobilityId = -1;
  std::vector<Ref<ui::ItemCellView>> currentSalarys;
  std::vector<Ref<ui::ItemCellView>> nextSalarys;
  std::string sb;
  Costs consumeList;
  Ref<ui::ConsumablePrefabControl> control;

  void FillNobilityData(const List<Ptr<messages::VTQ_NobilityResponse>>& list, int v);
  void FillConsumeData(const Costs& list);
  void SalaryState(int32_t awardState);
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
  // The badge panel the answers go to, shown first when `show`; null when there is none.
  virtual Ref<NobilityListPanel> ListPanel(bool show) = 0;
  // Button 102 of the badge list.
  virtual void OpenBadges() = 0;
  // Button 103 of the rank names.
  virtual void OpenRankNames() {}
  virtual void ShowRankNames() {}
  // A claimed salary: greyed but pressable on the screen, not pressable in the tab.
  virtual void SetSalaryClaimed(core::IVTRefData& table, bool claimed) = 0;

 private:
  void FillBothRanks();
  void Promote();
  void TweenBar(float value, Callback<void()> then);
};

// The nobility screen: the nobility pages on a screen of their own, with the function bar.
class NobilityView : public NobilityBody<ui::VTSceneViewer<messages::VTQ_NobilityAllResponse>> {
 public:
  static constexpr int kSceneId = 68032;
  static constexpr int kModelComponent = 1000000;
  static constexpr int8_t kNavigationGroup = 15;
  static constexpr uint8_t kNavigationIndex = 5;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void UINavigationComponent(ui::UINavigation& navigation) override;
  Ref<NobilityListPanel> ListPanel(bool show) override;
  void OpenBadges() override;
  void SetSalaryClaimed(core::IVTRefData& table, bool claimed) override;
};

// The nobility tab of the character screen (component 68030). It asks again each time it is
// shown and loads its badge list the first time the list is asked for.
class NobilityTabView : public NobilityBody<CharacterTab<messages::VTQ_NobilityAllResponse>> {
 public:
  static constexpr int kComponentId = 68030;

  Ref<NobilityListPanel> nobilityListPanel;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void ReleasePanels() override;
  void _OnAwake() override;
  Ref<NobilityListPanel> ListPanel(bool show) override;
  void OpenBadges() override;
  void OpenRankNames() override;
  void ShowRankNames() override;
  void SetSalaryClaimed(core::IVTRefData& table, bool claimed) override;

 private:
  bool loadingPanel_ = false;
};

}  // namespace vt::army
