#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/random.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/world_map/satrap/drive_out_effects.h"
#include "protocol/dungeon/dungeon_city.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine
namespace vt::state {
class VTGeneralItem;
}
namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app
namespace vt::ui {
class FeedbackInformationControl;
}

namespace vt::world_map {

class SatrapGeneralItem;

// One thing a satrap city yields: its name, picture and line, lit while the city has a satrap.
class SatrapOutputItem : public core::VTRefBehaviour {
 public:
  static constexpr int kComponentId = 6800702;
  enum Element {
    NameLabel = 1,
    IconSprite = 2,
    DescLabel = 3,
    ExtraLabel = 40,
    LitAnimation = 100
  };
  enum Key { OpenKey = 1 };

  Callback<void(Ref<SatrapOutputItem>)> OnClickItem;
  int32_t Index = 0;

  const Ptr<messages::OutputData>& Response() const { return response; }
  bool IsActive() const { return active; }
  void Init(const Ptr<messages::OutputData>& record);
  void SetActive(bool value);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::OutputData> response;
  bool active = false;
  std::map<int, glm::vec4> labelColours;
};

// The detail of one yield: its picture, its times and what it gives.
class SatrapOutPutDetailPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6800703;
  enum Element {
    IconSprite = 1,
    TitleLabel = 2,
    TimesLabel = 3,
    DetailLabel = 4,
    OpeningAnimation = 1000,
    ClosingAnimation = 1001
  };
  enum Key { CloseKey = 900 };

  void Init(int32_t iconId, const std::string& title, const std::string& times,
            const std::string& detail);
  void Hide();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// A dungeon city seen as a satrap city (its own scene, opened by a goto command naming the city):
// its name, holder and forces, its satrap, what it yields once governed, and, while robbers hold
// it, their leader. The player appoints or changes the satrap, drives the robbers out, reads a
// yield's detail and goes to the city from here.
class SatrapView final : public ui::VTSceneViewer<messages::VTQ_DungeonAllResponse> {
 public:
  static constexpr int kSceneId = 6800704;
  enum Element {
    CardPanel = 2,
    CardGrid = 4,
    BubbleMount = 7,
    ForcesLabel = 20,
    OutputGrid = 21,
    OutputScroll = 22,
    RobberMark = 101,
    ChangeButton = 102,
    AppointButton = 103,
    OpenedMark = 104,
    ClosedMark = 105,
    ConfirmButton = 106,
    EmptySatrap = 201,
    SatrapPicture = 202,
    SatrapNameArea = 203,
    SelectionFrame = 204,
    SatrapName = 301,
    DriveOutButton = 108,
    CityName = 302,
    CityTitle = 303,
    OwnerLabel = 304,
    GeneralDesc = 305,
    ConfirmLabel = 306,
    TalkText = 401,
    TalkBubble = 501,
    CardTemplate = 10,
    CloseButton = 900,
    CardsOfferedAnimation = 502,
    CardsWithdrawnAnimation = 503,
    ClosingAnimation = 1000,
    DetailMount = 9999
  };
  enum Key {
    DriveOutKey = 1,
    AppointKey = 2,
    ChangeKey = 3,
    DungeonKey = 4,
    CancelKey = 5,
    ConfirmKey = 6,
    CloseKey = 900
  };
  enum BtnFlag { AppointMode = 1, ChangeMode = 2 };
  static constexpr int8_t kCityRequest = 19;
  static constexpr int8_t kDriveOutRequest = 18;
  static constexpr int8_t kAppointRequest = 16;
  static constexpr int8_t kGoverned = 1;
  static constexpr int8_t kRobbers = 0;
  static constexpr int8_t kGovernedOutput = 1;
  static constexpr int8_t kUngovernedOutput = 2;
  static constexpr int kOwnerText = 6018;
  static constexpr int kForcesText = 6019;
  static constexpr int kCurrentSatrapText = 6020;
  static constexpr int kOtherGeneralText = 6021;
  static constexpr int kNoOutputHint = 6108;
  static constexpr int kSecondOutputHint = 6109;
  static constexpr int kThirdOutputHint = 6110;
  static constexpr int kBorrowedGenerals = 10011;
  static constexpr float kLightStep = 0.5f;

  void SetDungeonId(int32_t value);
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;
  void OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect, engine::Transform* parent);
  void ShowDesc(const std::string& text);
  void LocalChange(const Ptr<state::VTGeneralItem>& general);
  void ResetSelectState();
  void OutputItemClick(Ref<SatrapOutputItem> item);
  // The satrap's words in the bubble (501), for as long as the talk table gives the event.
  void GeneralTalk(int16_t eventId, int32_t flagId);
  void DelayTalk();
  void TalkHidden();
  // The cards stay as they are: this screen keeps its generals while it shows.
  void ClearSelfGeneral() {}
  static constexpr int16_t kSatrapTalk = 1;
  static constexpr float kRewardInterval = 0.55f;

  const Ptr<messages::VTQ_DungeonResponse>& City() const { return response; }
  const std::vector<Ref<SatrapOutputItem>>& Outputs() const { return outputItems; }
  const std::vector<Ref<SatrapGeneralItem>>& Cards() const { return satrapGeneralItems; }
  const Ref<SatrapOutPutDetailPanel>& Detail() const { return detailPanel; }
  int Flag() const { return btnFlag; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;
  void _OnCachePop() override;
  void _OnDisable() override;

 private:
  void Clear();
  void InitView();
  void BindOutputs(bool firstRendering);
  void PlayAnimation(bool isActive, size_t from);
  void InitSelfGeneral();
  void PlaceNextCards();
  void OpenCards(int flag);
  void CloseCards();
  void ShowSatrapPicture(int32_t icon);
  Ptr<app::OutEventParam> OnDriveOut(const Ptr<app::InputEventParam>& param);

  Ptr<messages::VTQ_DungeonResponse> response;
  std::vector<Ref<SatrapOutputItem>> outputItems;
  Map<int32_t, int8_t> driveSuccess = Map<int32_t, int8_t>::Make();
  DriveOutEffects driveAnimations;
  int32_t dungeonId = 0;
  bool isBorrowGeneral = false;
  Ref<SatrapOutPutDetailPanel> detailPanel;
  bool loadingDetail = false;
  std::vector<Ref<SatrapGeneralItem>> satrapGeneralItems;
  std::vector<Ptr<state::VTGeneralItem>> ownGenerals;
  int allGeneralCount = -1;
  Ptr<state::VTGeneralItem> currentSelect;
  Ptr<state::VTGeneralItem> initGeneralItem;
  bool isCurrentSatrap = false;
  int btnFlag = 0;
  // The rewards' rising bubbles at element 7, made on their first use.
  Ref<ui::FeedbackInformationControl> feedbackInformationControl;
  Random talkRandom;
  DisposablePtr talkHide;
};

}  // namespace vt::world_map
