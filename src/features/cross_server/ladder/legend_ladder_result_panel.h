#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class PlayerLadderInfo;
class VTQ_GeneralResponse;
}  // namespace vt::messages

namespace vt::ui {
class LegendLadderGeneralItem;
}

namespace vt::cross_server {

// The outcome of a ladder challenge (component 69064): the opponent, won or lost with its text,
// the output rate before and after, the generals with the strength they kept, fallen first.
// After a win the player may leave the opponent one of the preset messages, once.
class LegendLadderResultPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    WonSide = 1,
    LostSide = 2,
    Banner = 3,
    CardTemplate = 50,
    WonNameTail = 101,
    WonOtherMark = 102,
    RateBefore = 103,
    RateAfter = 104,
    WonNameHead = 105,
    WonOwnMark = 106,
    WonResultText = 107,
    WonCards = 150,
    LostNameTail = 201,
    LostOtherMark = 202,
    LostNameHead = 205,
    LostOwnMark = 206,
    LostResultText = 207,
    LostCards = 250,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
    WonAnimation = 2000,
    LostAnimation = 2001,
  };
  // A message button's own elements: the mark of the chosen message and its sprite.
  enum MessageElement { ChosenMark = 3, ButtonSprite = 4 };
  enum Key { InfoKey = 100, ReplayKey = 101, CloseKey = 900 };
  // Preset messages are labels 11 to 19, each pressed through button 111 to 119 with its own
  // label's id as key.
  static constexpr int kFirstMessage = 11;
  static constexpr int kLastMessage = 19;
  static constexpr int kMessageButtonOffset = 100;
  static constexpr int kResultTexts = 10806;
  static constexpr int kBannerImages = 10016;

  Ptr<messages::PlayerLadderInfo> Resp;
  int64_t fightId = 0;
  std::vector<Ref<ui::LegendLadderGeneralItem>> gradingGeneralItems;
  bool isSend = false;

  void Init(int8_t state, const Ptr<messages::PlayerLadderInfo>& player, int64_t fightId,
            const List<Ptr<messages::VTQ_GeneralResponse>>& generalList);
  void ShowTip(int8_t state, const std::string& oldStr, const std::string& newStr);
  void OnMessageClick(int code);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();

  static bool Won(int32_t state) { return state >= 10 && state <= 19; }
  static bool Lost(int32_t state) { return state >= 20 && state <= 29; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;

 private:
  // The banner of the page shown.
  void ShowBanner();
};

}  // namespace vt::cross_server
