#include "features/clan_fight/controller/clan_fight_texts.h"

#include "resources/dialogs/dialog_mgr.h"

namespace vt::clan_fight {
namespace {

// The hint's look: floating up, without an icon or a template of its own.
constexpr int8_t kFloatingStyle = 2;

}  // namespace

void FloatingHint(const std::string& text, uint8_t place) {
  resources::DialogMgr::Instance()->AddHint(text, place, 0, true, kFloatingStyle, 0);
}

}  // namespace vt::clan_fight
