// A friend conversation log is read back from the device, where anything may have written it.
// Any text reads as entries or as nothing; entries that read write back to a text that reads as
// the same entries.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/chat/chat_manager.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  using vt::chat::ChatManager;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = ChatManager::ReadLog(text);
  if (!entries) return 0;
  const std::string again = ChatManager::WriteLog(*entries);
  auto reread = ChatManager::ReadLog(again);
  if (!reread || ChatManager::WriteLog(*reread) != again) __builtin_trap();
  // The lines made of the entries give the same entries.
  if (ChatManager::WriteLog(
          ChatManager::getListChatLogEntry(ChatManager::getListChatResponse(*reread))) != again) {
    __builtin_trap();
  }
  return 0;
}
