#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/main/vt_menu_item.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// The map the player is on, announced by the map screens (event 1001).
enum class VTMapType : int32_t {
  Null = 0,
  Multiple = 1,
  Single = 10,
  BigSingle = 11,
  Special = 20,
  World = 999
};

// The heads-up display over the game's screens from entering the game server to the return to
// login: the function buttons of the server's entries (one table per menu type), the buttons that
// open the game's screens, the player's counters and the home of the mini chat. A screen the
// client does not have yet is announced by a notice rather than left silent.
class VTMainUI : public core::VTRefBehaviour, public state::IPlayerUpdateListener {
 public:
  static constexpr int kTemplateId = 104;
  enum Element {
    TracePanel = 50,
    MiniChatHome = 678,
    FirstCounter = 200,
    DefaultButtonTemplate = 101,
  };
  // The HUD's own buttons: each opens one screen.
  enum Key {
    GotoKey = 100,
    TraceKey = 102,
    ChatKey = 110,
    MailKey = 111,
    WorldMapKey = 112,
    GeneralsKey = 113,
    BagKey = 114,
    QuestsKey = 115,
    ShopKey = 116,
    SettingsKey = 117,
  };
  enum Event {
    MapTypeEvent = 1001,
    MenuEvent = 1011,
    AddedEvent = 1013,
    RemovedEvent = 1014,
    ChangedEvent = 1015,
    TraceStateEvent = 1007,
  };
  static constexpr int kNoticeFunctions = 10001;
  static constexpr int kNoticeTiming = 10002;
  static constexpr int kAskNotice = 1;
  // The big map button and the entries it takes on the world map, in a single dungeon and on
  // the multi-city map.
  static constexpr int32_t kBigMapButton = 100001;
  static constexpr int32_t kWorldMapEntry = 110;
  static constexpr int32_t kSingleDungeonEntry = 111;
  static constexpr int32_t kMultipleCityEntry = 112;
  static constexpr int kGotoText = 9011;
  static constexpr int kNotYetText = 6001;
  static constexpr int kTableOffset = 1000;
  // The menu types built from the function table when the HUD wakes, in this order.
  static constexpr int8_t kTableMenus[] = {99, 98, 20, 21, 22, 23, 24};

  // The scene each of the HUD's own keys opens.
  static int SceneOfKey(int key);

  void _OnFunction(int keyEvent) override;
  // Asks the server again for the notices of the entries the configuration lists.
  void ButtonsDataRequest();
  bool TracePanelOut() const { return isMoreBtn; }
  VTMapType MapType() const { return mapType; }
  Ref<VTMenuItem> GetFunc(int32_t id) const;
  const std::map<int8_t, std::vector<Ref<VTMenuItem>>>& Buttons() const { return funcDict; }

  Ptr<app::OutEventParam> ChangeReturnIcon(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpdateOperations(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> AddFunctionButton(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> RemoveFunctionButton(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> UpdateFunctionButton(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTraceState(const Ptr<app::InputEventParam>& param);

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void CreateButton(int8_t type, const List<Ptr<data::FunctionItem>>& items);
  void AddButton(const Ptr<data::FunctionItem>& entry);
  void OpenScene(int sceneId);
  void Reposition(int8_t type);
  void ToggleTracePanel();

  VTMapType mapType = VTMapType::World;
  bool isMoreBtn = true;
  DisposablePtr noticeRequests_;
  std::map<int32_t, Ref<VTMenuItem>> funcs;
  std::map<int8_t, std::vector<Ref<VTMenuItem>>> funcDict;
};

}  // namespace vt::main
