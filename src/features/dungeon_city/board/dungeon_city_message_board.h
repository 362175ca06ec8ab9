#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/dungeon_city/dungeon_city.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class Transform;
class Value;
}  // namespace vt::engine

namespace vt::ui {
class nTweenGroup;
class UILabel;
}  // namespace vt::ui

namespace vt::dungeon_city {

class DungeonCityMessageItem;
class DungeonCityAllyDromelItem;

// The message board of an allied city, shown by the chat for the city's allies: what happened
// (the log), what the allies wrote, and two places to thank an ally for help or invite a friend.
// It keeps no data: the ally activities keep each city's record and announce its changes.
class DungeonCityMessageBoardView : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 680100400;
  static constexpr int32_t kThankAnimation = 680100401;
  enum Element {
    TitleLabel = 1,
    MessageInput = 2,
    LineTable = 10,
    LineTemplate = 11,
    LinePanel = 12,
    DividerTemplate = 13,
    PrevCityButton = 51,
    NextCityButton = 52,
    FirstSlot = 100,
    SecondSlot = 101,
    LogLabel = 301
  };
  enum Key { PrevCityKey = 101, NextCityKey = 102, SendKey = 103 };
  enum ReqType : int8_t { ThankReq = 10, PostReq = 14, ReadReq = 15 };
  static constexpr float kThankGap = 0.15f;

  std::vector<Ref<DungeonCityMessageItem>> items;

  const Ptr<LocalAllyLogAndMessage>& Current() const { return current; }
  Ref<engine::SceneObject> Divider() const { return line; }
  void ComponentLoadFinish(const engine::Value& extraData);
  void ClickRequest() { isClickRequest = true; }
  Ptr<app::OutEventParam> MultipleCityLogs(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> MultipleCityLogsAdd(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> MultipleCityMessageAdd(const Ptr<app::InputEventParam>& param);
  void Init(const Ptr<LocalAllyLogAndMessage>& record);
  void ChangeDungeonState();
  static void FillMessage1(const List<Ptr<messages::VTQ_DungeonAllyLogResponse>>& logs,
                           ui::UILabel* label);
  // The log's text: the newest first, each line a coloured block of its time and text.
  static std::string LogText(const List<Ptr<messages::VTQ_DungeonAllyLogResponse>>& logs);
  void DragMessageViewToLastItem();
  void OnFunction(int code);
  void OnSendDromel(Ref<DungeonCityAllyDromelItem> slot);
  void PlayAnimation(int32_t helpNum, Ref<engine::Transform> parent);

  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void Ask(int32_t dungeonId, bool fromKey);
  void ShowLog();
  void ShowAllies();
  void SendRead();
  void PlayOne(Ref<engine::Transform> parent);

  Ptr<LocalAllyLogAndMessage> current;
  Ref<engine::SceneObject> line;
  bool isClickRequest = false;
  std::vector<Ref<ui::nTweenGroup>> ntws;
};

// One message of the board, laid out to the right for the player's own and to the left for
// others'.
class DungeonCityMessageItem : public core::VTRefBehaviour {
 public:
  enum Element {
    SideMark = 1,
    NameLabel = 2,
    TitleLabel = 3,
    Portrait = 4,
    Bubble = 5,
    TextLabel = 6,
    TimeLabel = 7
  };
  enum Key { PlayerKey = 100 };
  static constexpr int kBubbleMargin = 26;

  const Ptr<messages::AllyChatResponse>& Response() const { return response; }
  void Init(const Ptr<messages::AllyChatResponse>& value);
  bool ResetLayout();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  Ptr<messages::AllyChatResponse> response;
};

// An ally's place on the board: the ally with the help given and the thank key, or an empty
// place whose key invites a friend.
class DungeonCityAllyDromelItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    HelpLabel = 3,
    ActionButton = 4,
    FilledPart = 5,
    PrivilegeMark = 6,
    SecondPrivilegeMark = 7
  };
  static constexpr int kInviteText = 6054;
  static constexpr int kThankText = 6055;
  static constexpr int kHelpText = 7018;
  static constexpr const char* kSendValueMethod = "SetSendValue";

  const Ptr<messages::VTQ_DungeonAllyUserResponse>& Response() const { return response; }
  int32_t SendValue = 0;
  Callback<void()> OnInviteAlly;
  Callback<void(Ref<DungeonCityAllyDromelItem>)> OnSendDromel;

  void ClearUI();
  void Init(const Ptr<messages::VTQ_DungeonAllyUserResponse>& resp);
  void UpdateData();
  void OnClickPoto();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

 private:
  Ptr<messages::VTQ_DungeonAllyUserResponse> response;
};

}  // namespace vt::dungeon_city
