#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "app/screens/scene_ids.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class UILabel;
}

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The forces donation (scene 6807001): the player picks an amount of military strength with
// minus and plus buttons that step faster the longer they are held, or takes the most allowed,
// and donates it within the daily limit. The amount is the screen's own; the server keeps the
// day's total and answers through the clan-fight controller, which calls `Init` again.
class DonateForcesView : public ui::VTSceneViewerNoneResponse,
                         public clan_fight::IDonateForcesView {
 public:
  static constexpr int kSceneId = app::SceneIds::kDonateForces;
  enum Element {
    ChangedAnimation = 52,
    MinusButton = 200,
    PlusButton = 201,
    MaxButton = 202,
    DonateButton = 203,
    AmountLabel = 250,
    RemainingLabel = 251,
    HoldTimes = 300,
    HoldScalars = 301,
    TipAnimation = 500,
    TipLabel = 501,
    CloseButton = 900,
  };
  enum Code { MaxCode = 100, DonateCode = 101, CloseKey = 900 };
  static constexpr int kLimitText = 7079;
  static constexpr int kNothingChosenText = 6184;
  static constexpr int kLackText = 6186;
  static constexpr int kAtMostText = 6187;
  static constexpr int kTipsList = 10014;
  static constexpr int8_t kDonateReq = 38;
  static constexpr float kLongPressAfter = 0.35f;
  static constexpr int64_t kShortenFrom = 99999;

  std::string successTip;
  int32_t governableV = 0;
  bool isLack = false;
  int32_t currentPreDonateV = 0;
  std::vector<float> times;
  std::vector<int32_t> scalars;
  int32_t currentDonateForces = 0;
  int32_t maxDonateForces = 0;
  int32_t troopsConsumeForces = 0;
  int32_t pAttribute = 0;
  int32_t incrementalValue = 1;
  bool isLimitMax = false;
  float longPressTime = 0;
  float clickTime = 0;
  bool isLongPress = false;
  bool isPress = false;
  bool isNegative = false;

  void Init(const Ptr<messages::DonateForces>& donateForces,
            const List<Ptr<messages::VTQ_ResourceResponse>>& awards) override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void OnButtonOnPress();
  void OnButtonOnPressNegative();
  void OnButtonOnRelease();
  void ProcessLogic();
  void StopState();
  void ButtonState(int rId, bool isNomal);
  void Update() override;
  Ptr<app::OutEventParam> CloseRewardView(const Ptr<app::InputEventParam>& param);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  // The ink each greyed button label had (and its gradient), to give back when its button is
  // normal again.
  struct LabelInk {
    Ref<ui::UILabel> label;
    glm::vec4 color;
    bool gradient;
  };
  std::vector<LabelInk> labelInks_;

  void Hint(const std::string& text);
  void LimitHint();
  void ShowAmount();
  float Now();
};

}  // namespace vt::clan
