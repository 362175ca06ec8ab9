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
  enum Element {
    TemplateCard = 1,
    CardHolder = 2,
    ShowAnimation = 3,
    FirstExtraCard = 10,
    SecondExtraCard = 11,
    ShareNote = 100,
    ShareButton = 101,
    ShareGroup = 200,
    ShareGrid = 201,
  };
  // Parts of a card's own table.
  enum CardElement {
    CategoryLabel = 24,
    SkillIcon = 700,
    SkillDesc = 701,
    SkillName = 702,
    FightingCapacity = 703,
  };
  // A general of this type comes on the half-length card the template holds.
  static constexpr int8_t kTemplateCardType = 1;
  static constexpr int32_t kCategoryText = 7017;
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
  // Shows the general on a card made under `holder`; the main card closes the tip when tapped
  // and names the general's category.
  void AddCard(int holder, bool main);
  void ShowOnTemplateCard(core::IVTRefData& table);
  void PlayShow();

  bool isShowGift = true;
  Ptr<messages::VTQ_GeneralResponse> gData;
};

}  // namespace vt::resources
