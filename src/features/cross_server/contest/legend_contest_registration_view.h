#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class PlayerRegister;
class ThisServerTopPlayer;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
class PlayerModellingItem;
}  // namespace vt::ui

namespace vt::cross_server {

// The registration states of the contest; any other value is taken as closed.
enum class RegisterState : int8_t { Open = 0, Registered = 1, Closed = 2 };

// A panel of the registration screen: the contest's rewards, the time left to sign up and the
// sign-up button.
class IUIGroupControl {
 public:
  virtual ~IUIGroupControl() = default;
  virtual void Init(const List<Ptr<messages::VTQ_ResourceResponse>>& awardList,
                    const List<Ptr<messages::ThisServerTopPlayer>>& attributeList,
                    int8_t registerState, int32_t countdown) = 0;
  virtual void UpdateData(int8_t registerState) = 0;
};

// What both registration panels do; they differ in their element ids and in the top players
// that only the second one shows.
class RegistrationPanel : public core::VTRefBehaviour, public IUIGroupControl {
 public:
  static constexpr int kRegisteredPrefixText = 6164;
  static constexpr int kOpenPrefixText = 6155;
  static constexpr int kClosedText = 6156;
  static constexpr int kSignUpLabels = 21006;
  static constexpr int kSignUpLabel = 3;
  static constexpr int kLongTimeLeft = 10800;
  static constexpr const char* kTickMethod = "TimeTick";

  int32_t residueTime = 0;
  std::string prefixStr;

  void Init(const List<Ptr<messages::VTQ_ResourceResponse>>& awardList,
            const List<Ptr<messages::ThisServerTopPlayer>>& attributeList, int8_t registerState,
            int32_t countdown) override;
  void UpdateData(int8_t registerState) override;
  void TimeTick();
  // The sign-up button.
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 protected:
  virtual int RewardCell(int i) const = 0;
  virtual int CountdownLabel() const = 0;
  virtual int SignUpButton() const = 0;
  virtual void ShowTopPlayers(const List<Ptr<messages::ThisServerTopPlayer>>& players) {
    (void)players;
  }

 private:
  void FillRewards(const List<Ptr<messages::VTQ_ResourceResponse>>& awards);

  // The reward cells, kept for the next filling.
  std::vector<Ref<ui::ItemCellView>> cells_;
};

// The registration panel of a contest without top players (the first contest).
class UIGroupCtrl_First : public RegistrationPanel {
 public:
  enum Element { SignUp = 1, FirstReward = 2, Countdown = 5 };
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int RewardCell(int i) const override { return FirstReward + i; }
  int CountdownLabel() const override { return Countdown; }
  int SignUpButton() const override { return SignUp; }
};

class LegendContestModelItem;

// The registration panel with the own server's top players as figures to worship.
class UIGroupCtrl_Second : public RegistrationPanel {
 public:
  enum Element {
    PlayerList = 1,
    PlayerTemplate = 2,
    NoPlayers = 4,
    FirstReward = 10,
    Countdown = 13,
    SignUp = 14
  };
  std::vector<Ref<LegendContestModelItem>> items;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int RewardCell(int i) const override { return FirstReward + i; }
  int CountdownLabel() const override { return Countdown; }
  int SignUpButton() const override { return SignUp; }
  void ShowTopPlayers(const List<Ptr<messages::ThisServerTopPlayer>>& players) override;
};

// One top player of the own server: his figure, name, war-zone progress and worship button.
class LegendContestModelItem : public core::VTRefBehaviour {
 public:
  enum Element { FigureMount = 1, NameLabel = 2, WorshipButton = 3, ProgressLabel = 4 };
  enum Key { WorshipKey = 1, CardKey = 2 };
  static constexpr int kFigureAttribute = 106;
  static constexpr int kMountAttribute = 107;
  static constexpr int kBannerAttribute = 108;
  static constexpr int kEffectsAttribute = 124;

  std::unique_ptr<ui::PlayerModellingItem> _model;
  Ptr<messages::ThisServerTopPlayer> Response;

  LegendContestModelItem();
  ~LegendContestModelItem() override;
  void Init(const Ptr<messages::ThisServerTopPlayer>& p);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // The figure's own renderers are put back in order each frame, above the row's sprites.
  void Update() override;
};

// The registration stage of the legend-of-empire contest (scene 68094): the contest's number,
// and one of two panels by whether the own server has top players yet.
class LegendContestRegistrationView : public ui::VTSceneViewerNoneResponse, public IView {
 public:
  static constexpr int kSceneId = LegendContestManager::kRegistrationScene;
  enum Element {
    FirstPanel = 1,
    SecondPanel = 2,
    ContestNumber = 6,
    LadderButton = 800,
    CloseButton = 900
  };
  enum Key { LadderKey = 800, CloseKey = 900 };
  static constexpr int kContestNumberText = 7074;
  static constexpr int8_t kFirstContest = 1;

  Ptr<messages::PlayerRegister> _response;
  IUIGroupControl* _ctrl = nullptr;

  void InitData(const Ptr<protocol::TBase>& data) override;
  void UpdateData(int code, const Ptr<protocol::TBase>& data) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  // The panel in use, kept as a handle so that a destroyed panel is never called.
  Ref<RegistrationPanel> panel_;
};

}  // namespace vt::cross_server
