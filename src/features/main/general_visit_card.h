#pragma once

#include <glm/glm.hpp>

#include "app/events/game_event_const.h"
#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/main/vt_menu_feature_notice.h"
#include "protocol/general/visit.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::main {

// The HUD's card of one general's visit in the dungeon city: portrait, name, potential and the
// visit's progress. A general reporting progress on the city map updates it a moment later; a
// tap opens that general.
class GeneralVisitCard : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    PotentialLabel = 3,
    ProgressLabel = 4,
    ProgressBar = 5,
    OfficeLabel = 6,
    FlyTarget = 7,
    FlyingIcon = 8,
    FlyingSprite = 9,
    FlyingName = 10,
    StartAnimation = 11,
    LandAnimation = 12,
    StartEffectHome = 14,
    AnimatedBar = 15,
    AnimatedLabel = 16,
  };
  // The part of the HUD that gives way to the card.
  static constexpr int kHudGivesWay = 10;
  static constexpr int kStartEffect = 110090;
  static constexpr int kLandEffect = 110150;
  static constexpr float kFlyOffset = 200;
  enum Key { OpenKey = 1 };
  static constexpr int kPotentialAttribute = 7;
  static constexpr int kPotentialText = 22001;
  static constexpr int kProgressText = 1005;
  static constexpr int kPortraitType = 31;
  static constexpr int8_t kCityAnswer = 1;
  static constexpr int8_t kOfficeShown = 2;
  static constexpr float kArrivalSeconds = 1.2f;

  void ShowHeroCardProcess(const Ptr<messages::VTQ_GeneralVisitResponse>& record, bool animate);
  // The progress label and the still bar of the record on the card.
  void RefreshGeneralRate();
  // The animated bar after a refresh: full for a finished visit, empty after the last battle.
  void RefreshGeneralRateAnimation();
  // The flight of the general's icon from where the general stands into the card.
  void AnimationPoint(const Ptr<messages::VTQ_GeneralVisitResponse>& record,
                      const glm::dvec3& worldPosition);
  void OnClickHeroCard();
  bool IsPlayGeneralAni() const { return isPlayGeneralAni; }

  // Registers the card's handlers of its events (not resident): the HUD does when it wakes, as
  // the card, hidden in the template, may not have woken.
  static void RegisterEvents(const Ref<GeneralVisitCard>& card);
  // The card's events.
  Ptr<app::OutEventParam> OnCityData(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnVisitProgress(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnCityShown(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGeneralRefresh(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnNoticeUpdated(const Ptr<app::InputEventParam>& param);
  static constexpr int kEvents[] = {
      app::GameEventConst::INIT_SINGLE_GENERAL_DATA, app::GameEventConst::RRESH_SINGLE_GENERAL_DATA,
      app::GameEventConst::RRESH_HIDE_GENERAL_DATA, main::VTMenuFeatureNotice::kNoticeUpdatedEvent,
      app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA};
  void _OnFunction(int) override { OnClickHeroCard(); }
  const Ptr<messages::VTQ_GeneralVisitResponse>& Record() const { return _response; }

 private:
  void HudGivesWay(bool giveWay);
  void MoveBar(int element, float value, bool spring, float seconds);

  Ptr<messages::VTQ_GeneralVisitResponse> _response;
  bool isPlayGeneralAni = false;
  Ref<engine::SceneObject> effectObj;
};

}  // namespace vt::main
