#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/chat/chat_mgr.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class UIPanel;
}

namespace vt::chat {

class TalkItem;

// The mini chat strip that keeps the ten newest lines of every channel the chat screen knows and
// unfolds from two lines to a large area by its toggle button. A tap opens the chat screen on the
// newest line's channel; each ally channel has a button while it has unseen lines.
class MiniChatExtendView : public core::VTRefBehaviour, public IChatUpdateListener {
 public:
  enum Element {
    Background = 1,
    TextPanel = 3,
    BackgroundPanel = 4,
    LineTemplate = 10,
    FoldedLines = 11,
    UnfoldedLines = 12,
    AllyButtons = 200,
    FoldButton = 2222,
    FoldArrow = 2223
  };
  enum Key { OpenKey = 1, FoldKey = 2 };
  // The strip as a UI component of its own (template mini_chat_extend).
  static constexpr int kComponent = 6005510;
  static constexpr int kMaxLines = 10;
  static constexpr int8_t kQuietLine = 3;
  static constexpr int kAllyChannels = 24107;
  static constexpr int kAdaptiveWidth = 10300;
  static constexpr int kDefaultChannel = 1;
  static constexpr float kSpeed = 5.0f;
  static constexpr float kSnap = 0.2f;

  int GetHashKey() override;
  bool UpdateChat(const Ptr<messages::ChatResponse>& line) override;
  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void UpdateNewChatSum(int) override {}
  void OnFunction();
  void OnShowState();
  void _OnFunction(int keyEvent) override;

  bool IsOpenExtend() const { return isOpenExtend; }
  bool IsTrigger() const { return isTrigger; }
  int8_t LastChanel() const { return lastChanel; }
  const std::vector<Ref<TalkItem>>& Items() const { return items; }

 protected:
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  void Trim();
  void SetAlpha();
  void ShowAllyButton(const Ptr<messages::ChatResponse>& line);
  void SwapTables();
  void Animate(float deltaTime);
  void StopAnimation();
  void SetBackgroundHeight(int height);
  int LineTable() const { return isOpenExtend ? UnfoldedLines : FoldedLines; }
  Ptr<app::OutEventParam> OnAllyChannelOpened(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnLineChanged(const Ptr<app::InputEventParam>& param);

  Ref<ui::UIPanel> p;
  Ref<ui::UIPanel> p1;
  glm::vec4 showClipRegion{0};
  glm::vec4 showClipRegion1{0};
  int32_t bgWidth = 0;
  int32_t adaptiveWidth = 0;
  std::vector<Ref<TalkItem>> items;
  int8_t lastChanel = 0;
  glm::vec2 buttonInitPos{0};
  // The unfolded places fit the template: the strip grows upwards from its folded two lines.
  glm::vec2 buttonExtendPos{216.0f, 296.0f};
  glm::vec4 displayInitAre{0};
  glm::vec4 displayExtendAre{0.0f, 135.0f, 480.0f, 362.0f};
  glm::vec4 bgDisplayInitAre{0};
  glm::vec4 bgDisplayExtendAre{0.0f, 135.0f, 480.0f, 362.0f};
  glm::vec2 bgSpriteSize{0};
  glm::vec2 bgSpriteSize1{480.0f, 362.0f};
  double bgInitY = 0;
  bool isOpenExtend = false;
  bool isTrigger = false;
  bool started_ = false;
  DisposablePtr animation_;
};

}  // namespace vt::chat
