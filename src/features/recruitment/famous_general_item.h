#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/famous_general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::recruitment {

class FamousGeneralDetailView;
class FamousGeneralView;

// One famous general of the ladder: name and half figure, and either the lock's reason or the
// stars won over its stages, its own reward boxes and the button that opens its stages; the
// completed mark once all fifteen stars and every box are won.
class FamousGeneralItem : public core::VTRefThriftBehaviour<messages::FamousGeneral> {
 public:
  enum Element {
    NameLabel = 1,
    HalfImage = 2,
    ActionButton = 3,
    LockLabel = 4,
    DescLabel = 5,
    StarSlider = 6,
    BoxList = 7,
    CompletedMark = 8,
    HideButtonAnimation = 10,
    ShowButtonAnimation = 11,
    BoxTemplate = 100,
    DetailPart = 101
  };
  enum Key { ActionKey = 1, OpenKey = 2 };
  enum ButtonState { NoButton = 0, FirstChallenge = 1, ChallengeAgain = 2, SweepButton = 3 };
  static constexpr int kStarsOfCompletion = 15;
  static constexpr int kLevelText = 20802;
  static constexpr int kButtonSprites = 20803;
  static constexpr int kButtonTexts = 20804;
  static constexpr int kLockedText = 20808;
  static constexpr int kLockedClaimableText = 20809;
  static constexpr int kHalfImageType = 31;
  static constexpr int kHalfImagePriority = 50;

  Ref<FamousGeneralView> Parent;
  int Index = 0;
  Ref<FamousGeneralDetailView> detailView;
  std::vector<Ref<class FamousGeneralAwardBoxItem>> awards;
  int32_t stars = 0;
  bool isOpen = false;
  bool _buttonVisible = true;

  bool IsOpen() const { return isOpen; }
  bool IsCompleted() const;
  void OpenInfo(int32_t times, int32_t dungeonId, int32_t gotoFunctionId);
  void SetButtonVisible(bool visible);
  void setButtonState(int state);
  void AwardBoxListDrawingHisAward();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowOpen(core::IVTRefData& table, const messages::FamousGeneral& record);
  void ShowLocked(core::IVTRefData& table, const messages::FamousGeneral& record, bool levelTooLow);
};

// A reward box: its picture, name and state; a claimable box is claimed, a locked one shows what
// it holds.
class FamousGeneralAwardBoxItem
    : public core::VTRefThriftBehaviour<messages::VTQ_AwardBoxRensponse> {
 public:
  enum Element { IconSprite = 1, NameLabel = 2, StateLabel = 3, ClaimableAnimation = 1000 };
  enum State : int8_t { Locked = 0, Claimable = 1, Claimed = 2 };
  static constexpr int kStateTexts = 20806;

  // The colour of the state's word: a locked box in red, one to claim in green, a claimed one in
  // the muted brown of settled things, so that "Claimed" never reads as "Locked".
  static glm::vec4 StateColour(int8_t state);

  int32_t generalId = 0;
  int32_t parentGeneralId = 0;

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::recruitment
