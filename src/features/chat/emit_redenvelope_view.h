#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/activity/red_packets.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::chat {

// Sending a red envelope (scene 60015): how many (kept within the kind's bounds, whether typed or
// stepped) and the message, which falls back to the template's words when emptied.
class EmitRedenvelopeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60015;
  enum Element {
    NameLabel = 1,
    AmountLabel = 2,
    AmountIcon = 3,
    NumberInput = 4,
    MessageInput = 5,
    EditHint = 6
  };
  enum Key { LessKey = 1, MoreKey = 2, SendKey = 3, CloseKey = 900 };

  Callback<void(int32_t id, int32_t number, const std::string& message)> OnEmit;
  bool CanEditor = false;

  void Init(const Ptr<messages::RedPacketsInfo>& kind);
  void OnEditorNum();
  void OnEditorText();
  void _OnFunction(int keyEvent) override;
  int32_t Number() const { return modificationNum; }
  const std::string& Tip() const { return tip; }

 private:
  void WriteNumber();

  int32_t id = 0;
  int32_t minNum = 0;
  int32_t maxNum = 0;
  int32_t modificationNum = 0;
  std::string defaultTip;
  std::string tip;
};

}  // namespace vt::chat
