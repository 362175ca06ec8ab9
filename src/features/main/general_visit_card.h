#pragma once

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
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
    OfficeLabel = 6
  };
  enum Key { OpenKey = 1 };
  enum Event {
    CityDataEvent = 6820120,
    VisitProgressEvent = 6820121,
    CityShownEvent = 6820122,
    GeneralRefreshEvent = 6820125,
  };
  static constexpr int kPotentialAttribute = 7;
  static constexpr int kPotentialText = 22001;
  static constexpr int kProgressText = 1005;
  static constexpr int kPortraitType = 31;
  static constexpr int8_t kCityAnswer = 1;
  static constexpr int8_t kOfficeShown = 2;
  static constexpr float kArrivalSeconds = 1.2f;

  void ShowHeroCardProcess(const Ptr<messages::VTQ_GeneralVisitResponse>& record, bool animate);
  void OnClickHeroCard();
  void _OnFunction(int) override { OnClickHeroCard(); }
  const Ptr<messages::VTQ_GeneralVisitResponse>& Record() const { return _response; }

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnCityData(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnVisitProgress(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnCityShown(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGeneralRefresh(const Ptr<app::InputEventParam>& param);

  Ptr<messages::VTQ_GeneralVisitResponse> _response;
  bool isPlayGeneralAni = false;
};

}  // namespace vt::main
