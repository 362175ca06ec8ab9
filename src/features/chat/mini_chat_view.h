#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "features/chat/mini_chat_strip.h"

namespace vt::chat {

// The mini chat strip of the main screen: the two newest lines of every channel the chat screen
// knows, the background as wide as they are. It stays closed (its panels clipped to a sliver)
// until the first line arrives and then opens. A tap opens the chat screen on the channel of the
// newest line.
class MiniChatView : public MiniChatStrip {
 public:
  enum StripElement { ClosedMark = 20, OpenMark = 21 };
  static constexpr std::size_t kMaxLines = 2;
  // Open for as long as the client runs, once a line came.
  static constexpr float kOpenSeconds = 1e15f;
  static constexpr float kClosedHeight = 0.1f;
  static constexpr float kSpeed = 5.0f;
  static constexpr float kArrival = 0.5f;
  // Past the widest background by this much, an older line gives up its words' room.
  static constexpr int kWidthSlack = 50;

  void _OnFunction(int) override { OnFunction(); }

  float TickTime() const { return tickTime; }
  // The background's width for lines of these widths (tag and words, newest last).
  static int BackgroundWidth(int adaptiveWidth, int newest, int older, int olderLabel);

 protected:
  std::size_t MaxLines() const override { return kMaxLines; }
  void OnLineArrived() override { tickTime = kOpenSeconds; }
  void OnTrimmed() override;
  void OnBound(core::IVTRefData& table) override;

 private:
  void Tick(float);
  // One step of `panel` towards `target`; true when it arrived in this step.
  static bool MoveTowards(ui::UIPanel& panel, const glm::vec4& target, float fraction);
  void ShowMarks(bool open);
  int LineWidth(TalkItem& item);

  glm::vec4 textClosedClip{0};
  glm::vec4 backgroundClosedClip{0};
  float tickTime = 0;
  double bgInitX = 0;
};

}  // namespace vt::chat
