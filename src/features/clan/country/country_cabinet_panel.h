#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan/country/country_page.h"
#include "protocol/clan/clan_cabinet.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class CountryCabinetItem;
class CountryCabinetDetailPanel;

// The cabinet, a tab of the country hub: the seats of one country (the own first, the others by
// the arrows), each with its title and holder. The head and the deputies appoint the holders of
// lower seats from the player list and dismiss them; a player without a seat asks the highest
// holder for one by mail, once per login.
class CountryCabinetPanel : public ui::VTRefThriftComponentView<messages::VTQ_ClanCabinetResponse>,
                            public ICountryPage {
 public:
  static constexpr int32_t kComponentId = 6080002;
  static constexpr int32_t kDetailComponent = 6080602;
  enum Element {
    SeatTemplate = 100,
    FlagSprite = 101,
    MyDescLabel = 102,
    ActionButton = 103,
    SeatScroll = 999,
    SwitchAnimation = 1002,
    AfterSwitchAnimation = 1003,
  };
  enum Key { HelpKey = 100, PrevCountryKey = 101, NextCountryKey = 102, ActionKey = 103 };
  enum Answer : int8_t {
    FullList = 0,
    ButtonState = 1,
    Appointed = 2,
    Dismissed = 3,
    Candidates = 4
  };
  static constexpr int32_t kNoSeat = 9999;
  static constexpr int8_t kActionOpen = 1;
  static constexpr int kRequestedText = 6225;
  static constexpr int kMailSubjectText = 6224;
  static constexpr int kMailBodyText = 7087;
  static constexpr int kHeadSeat = 1;
  static constexpr int kLastDeputySeat = 3;

  std::vector<Ref<CountryCabinetItem>> items;
  std::string helpText;
  int32_t currentShowClan = 0;
  int32_t permission = kNoSeat;
  int8_t cacheIndex = 0;
  Ref<CountryCabinetDetailPanel> countryCabinetDetailPanel;

  void ComponentLoadFinish();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  bool CloseInnerPanel() override;
  void OperationCallBack(Ref<CountryCabinetItem> item);
  void CabineDetailCallBack(Ref<CountryCabinetItem> item);
  void CheckPermission(Ptr<messages::CabinetMemberInfo> seat);
  void Dismiss(Ptr<messages::CabinetMemberInfo> seat);
  // The candidate picked in the player list takes the seat asked for.
  void Appoint(Ptr<messages::CabinetMemberInfo> candidate);
  Ref<CountryCabinetItem> ItemOf(int32_t index) const;
  // Whether the player may act on `seat` from its detail panel.
  bool MayActOn(int32_t seatIndex) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnDetailLoaded(Ref<CountryCabinetDetailPanel> panel);
  void ShowList(const messages::VTQ_ClanCabinetResponse& record);
  void RedrawSeats(const messages::VTQ_ClanCabinetResponse& record);
  void RederivePermission();
  void LabelVacantSeats();
  void StepCountry(int32_t step);
  void OpenCandidates(const List<Ptr<messages::CabinetMemberInfo>>& candidates);
  void AskBySeatMail(const messages::CabinetMemberInfo& seat);
  void ShowFlag(int32_t clanId);
};

// One seat of the cabinet: its title, its holder (or the vacant text), the holder's portrait,
// and the key that acts on a vacant seat.
class CountryCabinetItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    HolderLabel = 2,
    Portrait = 3,
    VacantPart = 4,
    HeldPart = 5,
    VacantButton = 6,
    Background = 100
  };
  enum Key { DetailKey = 100, OperationKey = 101 };
  static constexpr int kDeputyVacantText = 6103;
  static constexpr int kVacantText = 6104;
  static constexpr int kAppointText = 6105;
  static constexpr int kAskText = 6106;
  static constexpr int8_t kClosedSeat = 2;

  Callback<void(Ref<CountryCabinetItem>)> OperationCallBack;
  Callback<void(Ref<CountryCabinetItem>)> CabineDetailCallBack;

  const Ptr<messages::CabinetMemberInfo>& Response() const { return response; }
  void Init(const Ptr<messages::CabinetMemberInfo>& seat);
  // A vacant seat's button says what a tap does: appoint to it, or ask the head for it.
  void LabelVacant(bool appoints);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // Whether the seat is held, and by the signed-in player.
  bool Held() const;
  bool HeldByPlayer() const;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::CabinetMemberInfo> response;
};

// The detail of one seat: title, bonus, holder and merit, reward and the condition under which it
// opens, with the two seat actions (dismiss, appoint another) when the player may act on it.
class CountryCabinetDetailPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    NameLabel = 1,
    BonusLabel = 2,
    HolderLabel = 3,
    EfficacyLabel = 4,
    AwardLabel = 5,
    OpenDescLabel = 6,
    DismissButton = 50,
    SwapButton = 51,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CardKey = 100, DismissKey = 101, SwapKey = 102, CloseKey = 900 };

  Ptr<messages::CabinetMemberInfo> operationData;
  Callback<void(Ptr<messages::CabinetMemberInfo>)> DismissCallBack;
  Callback<void(Ptr<messages::CabinetMemberInfo>)> SwapCallBack;

  void Init(const Ptr<messages::CabinetMemberInfo>& info);
  void SetPermission(bool allowed);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

}  // namespace vt::clan
