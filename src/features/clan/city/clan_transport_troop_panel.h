#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_fight_troop.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// Whether a troop may set out: idle (0), resting (3) or stationed (5); other states are busy.
bool IsTroopAvailable(const messages::ClanFightTroopsResponse& troop);
// Whether a troop has a general in any of its slots, so that it can deliver at all. A troop
// without a formation has none.
bool IsTroopManned(const messages::ClanFightTroopsResponse& troop);

// One own troop in the transport list: name, power and general; a tap picks or drops it.
class ClanTransportTroopItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    Portrait = 3,
    PickedMark = 4,
    PickButton = 5,
    BusyLabel = 6
  };
  static constexpr int64_t kPowerThreshold = 99999999;

  Callback<void(Ref<ClanTransportTroopItem>)> onPlus;
  Callback<void(Ref<ClanTransportTroopItem>)> onMinus;
  int32_t TroopId = 0;

  bool IsSelected() const { return isSelected; }
  void SetIsSelected(bool value);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  bool isSelected = false;
};

// How many times the picked troops deliver (component 6813801 over the transport panel): the
// number between 2 and the largest allowed, what it costs, brings and takes.
class ClanTransportTroopInputPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    TitleLabel = 1,
    Picture = 2,
    CostLabel = 3,
    CostNameLabel = 4,
    NumberInput = 5,
    TroopsLabel = 6,
    ForcesLabel = 7,
    TimeLabel = 8,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Code { PlusCode = 1, MinusCode = 2, MaxCode = 3, SendCode = 4, CloseCode = 900 };

  std::function<bool(int32_t)> AddCallBack;
  std::function<bool(int32_t)> MinusCallBack;
  std::function<bool(int32_t)> InputCallBack;
  std::function<int32_t()> MaxCallBack;
  std::function<void(int32_t)> TransportCallBack;
  int32_t numberValue = 0;
  int32_t _transportTroopCount = 0;
  Ptr<messages::VTQ_ClanBuildingResponse> _response;

  void Init(int32_t defaultValue, const Ptr<messages::VTQ_ClanBuildingResponse>& response,
            int32_t troopCount);
  void OnFunction(int code);
  void OnInput();
  void OnClose();
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void ShowValue();
};

// The transport of own troops to a building (component 68138 under the city screen): the
// troops that can work, available ones first and weakest first, picked one by one or all at
// once, the cost, and the send, at once or after choosing the number of deliveries.
class ClanTransportTroopPanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kInputComponent = 6813801;
  enum Element {
    TitleLabel = 1,
    Picture = 2,
    CostLabel = 3,
    CostNameLabel = 4,
    TimeLabel = 5,
    TroopList = 10,
    TroopTemplate = 100,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Code { PickAllCode = 1, SendCode = 2, HelpCode = 3, NumberCode = 100, CloseCode = 900 };
  static constexpr int8_t kDeliverReq = 2;
  static constexpr int32_t kLeastDeliveries = 2;
  static constexpr int kMaxDeliveries = 22841;
  static constexpr int kPointText = 1022;
  static constexpr int kBusyTexts = 22833;
  static constexpr int kNothingPickedText = 22840;
  static constexpr int kHelpText = 22835;
  static constexpr int kTroopsText = 22839;

  std::vector<Ref<ClanTransportTroopItem>> items;
  Ptr<messages::VTQ_ClanBuildingResponse> _response;
  List<int32_t> cacheTroops = List<int32_t>::Make();
  int32_t PointId = 0;
  int32_t BuildId = 0;
  int32_t _deliverCost = 0;
  int32_t _troopsMaxCount = 0;
  std::string _name;
  std::string _pointName;
  int32_t _icon = 0;

  void Init(const Ptr<messages::VTQ_ClanBuildingResponse>& response, const std::string& name,
            int32_t icon, const std::string& pointName);
  void UpdateTroopState();
  void OnFunction(int keyCode);
  void Hide();
  void OnPlus(Ref<ClanTransportTroopItem> item);
  void OnMinus(Ref<ClanTransportTroopItem> item);
  // Available troops first, then the weaker.
  static bool CompareTransportTroopList(const Ptr<messages::ClanFightTroopsResponse>& a,
                                        const Ptr<messages::ClanFightTroopsResponse>& b);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // What the number panel shows for `deliveries`, filled by the accepted changes.
  void ShowNumber(ClanTransportTroopInputPanel& panel, int32_t deliveries) const;
  // The number of deliveries that may be sent: from 2 to the largest allowed.
  bool IsDeliveryNumber(int32_t deliveries) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void ShowState(ClanTransportTroopItem& item, const messages::ClanFightTroopsResponse& troop);
  void RefreshCost();
  void Send(int32_t deliveries);
  void OpenNumberPanel();
  bool loadingInput = false;
};

}  // namespace vt::clan
