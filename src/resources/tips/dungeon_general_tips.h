#pragma once

#include <string>

#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::resources {

// The timelines' wait-for-signal steps, released by signal number.
class ITimelineSignals : public core::IService {
 public:
  virtual void Dispatch(int signal, bool oneShot) = 0;
};

// The general met when a dungeon of the dungeon city is passed, with the general's words and the
// visit count; closing it tells the guide (condition 30, advance 4).
class DungeonGeneralTip : public ClosingDialogView {
 public:
  static constexpr int kAnimation = 1000;
  static constexpr int8_t kClosedCondition = 30;
  static constexpr int8_t kClosedAdvance = 4;

  void OnClose() override;

 protected:
  Ptr<messages::VTQ_GeneralResponse> General() const;
  // The talk text (first extra value, when text) and the visit number (second, a signed byte).
  std::string Talk() const;
  int VisitNumber() const;
};

// A general taken captive (component 79994 or 79996).
class CaptiveGeneralTip : public DungeonGeneralTip {
 public:
  enum Element { VisitLabel = 2, TalkLabel = 3, Portrait = 4, TitleLabel = 6, Background = 7 };
  static constexpr int32_t kTitleText = 7026;
  static constexpr int32_t kVisitText = 7027;
  void _OnInit() override;
};

// A general visited (component 79994 or 79996): a tap area over the tip once it has opened.
class VisitGeneralTip : public DungeonGeneralTip {
 public:
  enum Element {
    TitleLabel = 1,
    NameLabel = 2,
    TalkLabel = 3,
    Portrait = 4,
    LateTapArea = 5,
    EarlyTapArea = 6,
    TraitImage = 7,
    TraitMark = 8,
    Icon = 9,
  };
  static constexpr int32_t kTitleText = 20602;
  static constexpr int32_t kTraitImages = 100041;
  static constexpr int32_t kTraitMarks = 100038;
  static constexpr float kTapAreaDelay = 1.2f;
  static constexpr int kSignal = 1;
  void _OnInit() override;
  // Releases the timelines waiting on the tip's signal.
  void OnFunction();

 private:
  void SetTapArea(int id, bool on);
};

}  // namespace vt::resources
