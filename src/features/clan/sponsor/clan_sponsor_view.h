#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan/sponsor/sponsor_opener.h"
#include "features/clan/sponsor/sponsor_panel.h"
#include "protocol/clan/clan_fight_forces.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::core {
class IVTRefData;
}

namespace vt::ui {
class EmptyItem;
}

namespace vt::clan {

// The sponsorship of one forces (scene 68130): its name, portrait, stars and speech over a tab
// bar of the information tab and one tab per event the server lists, each tab shown by one of
// the screen's panels; a strength gain floats up and a new star opens the star-up tip.
class ClanSponsorView : public ui::VTSceneViewer<messages::VTQ_ClanFightNewResponse>,
                        public IClanSponsorView {
 public:
  static constexpr int kSceneId = kSponsorScene;
  enum Element {
    NameLabel = 1,
    MailStrip = 2,
    StarParent = 3,
    Portrait = 4,
    StarTemplate = 6,
    DescLabel = 15,
    TabParent = 29,
    TabTemplate = 30,
    SpeechLabel = 498,
    SpeechAnimation = 500,
    GainFeedback = 501,
    NewMailAnimation = 666,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t {
    EventPush = 1,
    EventTabs = 4,
    DonationRanking = 9,
    QuestSpeech = 11,
    RelationshipLines = 12,
    QuestRefill = 13,
    OtherQuestRefill = 14,
    QuestRefillAgain = 15
  };
  // The tab's own table: its caption.
  enum TabPart { TabLabel = 1 };
  static constexpr int kInfoTabText = 6313;
  static constexpr int kGainFormat = 6317;
  static constexpr int kRelationshipTitle = 7129;
  static constexpr int kClanNames = 22734;
  // The element id of the information panel, the tab the screen opens on.
  static constexpr int INFOPANLEID = 6813000;
  static constexpr int kGuideBase = 681301;
  static constexpr float kChosenTabDelay = 0.35f;
  static constexpr float kFirstTabDelay = 0.25f;

  // IClanSponsorView
  void SetClickBtnId(std::optional<int32_t> buttonId) override { ClickBtnId = buttonId; }
  void FillForcesData(const Ptr<messages::ClanFightForces>& forces) override;
  Ptr<messages::ClanFightForces> ShowForcesInfo() const override;
  void UpdateForcesData() override;

  void OnTogglePress(Ref<ui::EmptyItem> toggle);
  void _OnFunction(int keyEvent) override;

  std::optional<int32_t> ClickBtnId;
  const std::vector<Ptr<ShowEventData>>& Tabs() const { return _buttonList; }
  const Ptr<ShowEventData>& CurrentTab() const { return _currentShowEventData; }
  const std::vector<Ref<ui::EmptyItem>>& Toggles() const { return uIToggles; }
  // The countdown of a tab in seconds, when it has one.
  std::optional<int32_t> Countdown(const Ptr<ShowEventData>& tab) const;
  IPanleInterface* CurrentPanel() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void BuildTabs(const messages::VTQ_ClanFightNewResponse& answer);
  void MergeEvents(const List<Ptr<messages::ForcesEvent>>& events);
  void OpenRelationshipTip(const messages::VTQ_ClanFightNewResponse& answer);
  void TakeStarDescriptions(const messages::VTQ_ClanFightNewResponse& answer);
  void TakeLetters(const messages::VTQ_ClanFightNewResponse& answer);
  void SwitchOn(Ref<ui::EmptyItem> toggle);
  void ShowStars(int32_t count);
  void CurrentSpeak();
  void Speak(const std::string& text);
  void SecondTick();
  Ptr<ShowEventData> TabOf(const Ref<ui::EmptyItem>& toggle) const;

  std::vector<Ref<ui::EmptyItem>> uIToggles;
  std::vector<std::pair<Ref<ui::EmptyItem>, Ptr<ShowEventData>>> _bindDataDict;
  Ref<ui::EmptyItem> currentSelect;
  // Seconds left of each event tab that has both times; they run below zero unchecked.
  std::vector<std::pair<Ptr<ShowEventData>, int32_t>> _eventTimeDict;
  std::vector<Ptr<ShowEventData>> _buttonList;
  Ref<engine::SceneObject> _currentPanle;
  int32_t _initStrength = 0;
  int32_t _initStar = 0;
  Ptr<ShowEventData> _currentShowEventData;
  std::vector<Ref<core::IVTRefData>> _stars;
};

}  // namespace vt::clan
