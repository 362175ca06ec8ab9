// Goto texts arrive in chat lines, mails and notices. Any text either parses into a command list
// or gives none; parsing never fails in another way.
#include <cstdint>
#include <string>

#include "base/error.h"
#include "resources/screens/scene_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)vt::resources::SceneMgr::ParseGoto(text);
  } catch (const vt::Error&) {
  }
  return 0;
}
