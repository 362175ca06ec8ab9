#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "base/ptr.h"
#include "features/chat/mini_chat_strip.h"

namespace vt::chat {

// The mini chat strip that keeps the ten newest lines of every channel the chat screen knows and
// unfolds from two lines to a large area by its toggle button. A tap opens the chat screen on the
// newest line's channel; each ally channel has a button while it has unseen lines.
class MiniChatExtendView : public MiniChatStrip {
 public:
  enum Element {
    Background = MiniChatStrip::Background,
    FoldedLines = MiniChatStrip::FoldedLines,
    UnfoldedLines = 12,
    FoldButton = 2222,
    FoldArrow = 2223
  };
  enum Key { OpenKey = MiniChatStrip::OpenKey, FoldKey = 2 };
  // The strip as a UI component of its own (template mini_chat_extend).
  static constexpr int kComponent = 6005510;
  static constexpr std::size_t kMaxLines = 10;
  // Folded, the strip shows this many of the newest lines, whole.
  static constexpr std::size_t kFoldedLines = 2;
  static constexpr float kSpeed = 5.0f;
  static constexpr float kSnap = 0.2f;

  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void OnShowState();
  void _OnFunction(int keyEvent) override;

  bool IsOpenExtend() const { return isOpenExtend; }
  bool IsTrigger() const { return isTrigger; }

 protected:
  int LineTable() const override { return isOpenExtend ? UnfoldedLines : FoldedLines; }
  std::size_t MaxLines() const override { return kMaxLines; }
  void OnLineHandled() override { SetAlpha(); }
  void OnTrimmed() override;
  void OnBound(core::IVTRefData& table) override;
  std::vector<int> TrimmingTables() const override { return {FoldedLines, UnfoldedLines}; }

 private:
  void SetAlpha();
  void SwapTables();
  void Animate(float deltaTime);
  void StopAnimation();
  void SetBackgroundHeight(int height);
  void ShowNewestFolded();

  glm::vec2 buttonInitPos{0};
  // The unfolded places fit the template: the strip grows upwards from its folded two lines.
  glm::vec2 buttonExtendPos{216.0f, 296.0f};
  glm::vec4 displayInitAre{0};
  glm::vec4 displayExtendAre{0.0f, 135.0f, 480.0f, 362.0f};
  glm::vec4 bgDisplayInitAre{0};
  glm::vec4 bgDisplayExtendAre{0.0f, 135.0f, 480.0f, 362.0f};
  glm::vec2 bgInitSize{0};
  glm::vec2 bgExtendedSize{480.0f, 362.0f};
  double bgInitY = 0;
  // Where the folded table stands in the strip, and where its first line stands in it.
  double foldedTableY_ = 0;
  std::optional<double> firstLineY_;
  bool isOpenExtend = false;
  bool isTrigger = false;
  DisposablePtr animation_;
};

}  // namespace vt::chat
