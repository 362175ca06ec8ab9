/*
 * Declares the guessing panel, the record that describes one choice, and the card that draws it.
 * The panel keeps the records and hands each card a copy; the card sends the guess, and the panel
 * applies the server's answer to record and card alike. Operations go out in requests, and answers
 * come back as the reply's type.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/hub/i_activity_data.h"
#include "protocol/activity/zodiac.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::activities {

// Declared ahead because the panel refers to its cards, while the card's full definition needs the
// panel's nested ClickItemObject.
class OperationalActivityGuessItem;

// The hub's fortune-god panel (component 6701006): two choices to guess between, the server's
// reveal of the right one, and a counter of good guesses that fills towards a main reward.
class FortuneGodPanel : public ui::VTRefThriftComponentView<messages::VTQ_FortuneGodResponse>,
                        public IActivityData {
 public:
  static constexpr int kComponentId = 6701006;
  static constexpr int16_t kFortuneGodResponse = 370;
  static constexpr int kCounterText = 6141;
  static constexpr int kCountText = 1005;
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    AwardDescLabel = 3,
    CounterLabel = 4,
    AwardNameLabel = 5,
    AwardIcon = 6,
    NoCounterMark = 7,
    Background = 8,
    FirstCard = 10,
    SecondCard = 11,
    OpenAnimation = 50,
    // Each reveal belongs to the card of the same rank: FirstReveal to FirstCard, SecondReveal to
    // SecondCard.
    FirstReveal = 51,
    SecondReveal = 52,
    ClaimableAnimation = 100
  };
  enum Operation : int8_t { StateOperation = 0, GuessOperation = 1, ClaimOperation = 2 };
  enum Answer : int8_t { StateAnswer = 0, GuessAnswer = 1, ClaimAnswer = 2 };

  struct ClickItemObject {
    int32_t Id = 0;
    int32_t ImageId = 0;
    std::string SpeakTxt;
    std::string DwonTxt;
    // True when the reply's selected id equals Id, so it marks the player's pick and not whether
    // the pick was right.
    bool IsGuess = false;
    int32_t QuestId = 0;
  };

  // Rebuilt by each state answer and edited in place by a guess answer.
  std::vector<ClickItemObject> clickItems;
  // Stays 0 until OnData accepts a group; the panel's own requests use it.
  int32_t questId = 0;

  void OnData(const ActivityGroup& group) override;
  void OnUpdateData(const ActivityEntry&) override {}
  // This panel never gives up an entry for a claimed quest.
  ActivityEntry GetLocalData(int32_t) override { return nullptr; }
  Ref<engine::SceneObject> GetSceneObject() override { return Ref<engine::SceneObject>(&Object()); }
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void FirstCardAnimationEnd();
  void SecondCardAnimationEnd();

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ref<OperationalActivityGuessItem> Card(int element);
  void ShowCounter(const messages::VTQ_FortuneGodResponse& reply);
  void Reveal(const messages::VTQ_FortuneGodResponse& reply, int32_t id, int32_t icon,
              const std::string& text, const std::string& caption, int card, int animation);
};

// A choice of the fortune-god panel: its picture (the card's click area), the picked mark, its
// speech and its caption.
class OperationalActivityGuessItem : public core::VTRefBehaviour {
 public:
  enum Element { Picture = 1, PickedMark = 2, SpeechLabel = 3, CaptionLabel = 4 };
  enum Key { PickKey = 1 };

  FortuneGodPanel::ClickItemObject Data;
  // False until Init; drawing and guessing do nothing before that.
  bool HasData = false;

  void Init(const FortuneGodPanel::ClickItemObject& choice);
  void UpdateData();
  void DisableClick(bool enable);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

void DescribeFortunePanel(engine::ComponentRegistry& registry);

}  // namespace vt::activities
