#pragma once

#include "base/ptr.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::resources {

// The dungeon city's ward the player stands in.
class IDungeonWard : public core::IService {
 public:
  virtual int32_t DungeonId() = 0;
};

// A new general (components 79997, 79999 and 80000 by potential below, at and above 10): the
// general's card; the player recruits the general or lets the chance go. Closing refreshes the
// visits, tells the guide and, for a general above potential 10 whose gift was not declined,
// asks for the recruit gift.
class RecruitGeneralTip : public AbstractDialogView {
 public:
  enum Element { CardHolder = 2, ShareNote = 100, ShareButton = 101, ShareGroup = 200 };
  enum Key { RecruitKey = 1, DeclineKey = 2, ShareKey = 3 };
  static constexpr int kLowComponent = 79997;
  static constexpr int kMiddleComponent = 79999;
  static constexpr int kHighComponent = 80000;
  static constexpr int32_t kGiftPotential = 10;
  static constexpr int8_t kRecruitRequest = 5;
  static constexpr int8_t kGiftRequest = 99;
  static constexpr int kClosedEvent = 6803902;
  static constexpr int8_t kClosedCondition = 40;
  static constexpr int kCardPrefab = 100030002;
  static constexpr int32_t kHiddenParts = 21803;
  static constexpr int kShareScene = 800001;

  // The component of a new general by potential.
  static int ComponentOf(int32_t potential);

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose() override;
  bool IsShowGift() const { return isShowGift; }

 private:
  bool isShowGift = true;
  Ptr<messages::VTQ_GeneralResponse> gData;
};

}  // namespace vt::resources
