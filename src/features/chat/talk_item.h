#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/chat/new_chat_item.h"
#include "protocol/session/chat.h"

namespace vt::chat {

// One line of the mini chat: the channel's tag in its colour, its name, and the sender's words
// cut with "..." where they would run below the label. A player's markup is shown as typed.
class TalkItem : public core::VTRefBehaviour {
 public:
  enum Element { ChannelSprite = 1, ChannelLabel = 2, TextLabel = 3 };
  static constexpr int kLineText = 1021;

  Ptr<messages::ChatResponse> Response;

  void Init(const Ptr<messages::ChatResponse>& line, const ChannelType* channel);
  void Modification();
  const std::string& GetContent() const { return sContent; }
  // The printed width of the words: by the glyphs of the label's bitmap font, else as the label
  // prints them; 0 without words or label.
  int TextTotalWidth();
  // `text` shortened before its character `hiddenIndex` (of its `plainLength` markup-free ones),
  // the first that falls below the label.
  static std::string CutText(const std::string& text, int plainLength, int hiddenIndex);
  // What a line says: the sender's name and the words, or the words alone.
  static std::string Compose(const messages::ChatResponse& line);

 private:
  std::string sContent;
};

// The button of one ally channel in the mini chat: shown while that channel has unseen lines;
// its tap opens the chat screen on the channel.
class AllyChatChannelItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1 };
  static constexpr int kChannelNames = 24102;

  Callback<void()> OnClickCallBack;

  void Init(int32_t channelType);
  int32_t ChannelId() const { return _channelId; }
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  int32_t _channelId = 0;
};

}  // namespace vt::chat
