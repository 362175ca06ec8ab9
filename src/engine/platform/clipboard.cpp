/*
 * Passes text to and from SDL's clipboard, checking first that the video subsystem is up.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>

#include <string>

namespace vt::engine {

PlatformResult SdlClipboard::SetText(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return PlatformResult::Unavailable;
  // SDL reads up to a null, which a view need not have.
  std::string copy(text);
  return SDL_SetClipboardText(copy.c_str()) == 0 ? PlatformResult::Done : PlatformResult::Failed;
}

std::optional<std::string> SdlClipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string result(text);
  // SDL allocated this buffer, so SDL must free it.
  SDL_free(text);
  return result;
}

}  // namespace vt::engine
