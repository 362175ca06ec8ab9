#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/chat/chat_mgr.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::chat {

// The mini chat strip of the main screen: the two newest lines of every channel the chat screen
// knows; a tap opens the chat screen on the channel of the newest line. Lines too long for the
// strip end in an ellipsis, and a player's markup is shown as typed.
class MiniChatView : public core::VTRefBehaviour, public IChatUpdateListener {
 public:
  enum Element { OlderLine = 11, NewerLine = 12 };
  enum Key { OpenKey = 1 };
  static constexpr int kLines = 2;
  static constexpr int kSpecialLine = 3;
  static constexpr int kLineText = 1021;

  int GetHashKey() override;
  bool UpdateChat(const Ptr<messages::ChatResponse>& line) override;
  void UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) override;
  void UpdateNewChatSum(int) override {}
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  int8_t LastChanel() const { return lastChanel; }
  const std::vector<Ptr<messages::ChatResponse>>& Items() const { return items; }
  // What a line shows: the sender's name and the words, or the words alone.
  static std::string Compose(const messages::ChatResponse& line);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void Show();
  Ptr<app::OutEventParam> OnLineChanged(const Ptr<app::InputEventParam>& param);

  std::vector<Ptr<messages::ChatResponse>> items;
  int8_t lastChanel = 0;
};

}  // namespace vt::chat
