#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

// What both mini chat strips share: they follow every channel of the chat store, clone a line
// per new line of a channel the chat screen knows into their line table, drop the oldest past
// their limit, keep a button per ally channel with unseen lines, and open the chat screen on the
// newest line's channel when tapped. The strips differ in their limit, their table and what they
// do around a line.
class MiniChatStrip : public core::VTRefBehaviour, public IChatUpdateListener {
 public:
  enum Element {
    Background = 1,
    TextPanel = 3,
    BackgroundPanel = 4,
    LineTemplate = 10,
    FoldedLines = 11,
    AllyButtons = 200
  };
  enum Key { OpenKey = 1 };
  static constexpr int8_t kQuietLine = 3;
  static constexpr int kAllyChannels = 24107;
  static constexpr int kAdaptiveWidth = 10300;
  static constexpr int kDefaultChannel = 1;
  static constexpr int kHistoryLines = 2;

  int GetHashKey() override;
  bool UpdateChat(const Ptr<messages::ChatResponse>& line) override;
  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void UpdateNewChatSum(int) override {}
  void OnFunction();

  int8_t LastChannel() const { return lastChannel; }
  const std::vector<Ref<TalkItem>>& Items() const { return items; }

 protected:
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;

  // The table the lines are cloned into.
  virtual int LineTable() const { return FoldedLines; }
  virtual std::size_t MaxLines() const = 0;
  // A line that is not a quiet one arrived, before its channel is looked up.
  virtual void OnLineArrived() {}
  // A line was shown, or could not be (its channel is unknown).
  virtual void OnLineHandled() {}
  // The oldest line past the limit was dropped, or there was none to drop.
  virtual void OnTrimmed() {}
  // The strip bound its parts, before it asks the store for its lines.
  virtual void OnBound(core::IVTRefData& table) { (void)table; }
  // The tables whose layout trims the lines.
  virtual std::vector<int> TrimmingTables() const { return {FoldedLines}; }

  void Trim();

  Ref<ui::UIPanel> textPanel;
  Ref<ui::UIPanel> backgroundPanel;
  glm::vec4 textOpenClip{0};
  glm::vec4 backgroundOpenClip{0};
  int32_t bgWidth = 0;
  int32_t adaptiveWidth = 0;
  std::vector<Ref<TalkItem>> items;
  int8_t lastChannel = 0;

 private:
  void ShowAllyButton(const Ptr<messages::ChatResponse>& line);
  Ptr<app::OutEventParam> OnAllyChannelOpened(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnLineChanged(const Ptr<app::InputEventParam>& param);

  bool started_ = false;
};

}  // namespace vt::chat
