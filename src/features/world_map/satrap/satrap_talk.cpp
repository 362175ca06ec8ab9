/*
 * Picks and writes a talk line, and separately brings up the bubble that holds it. Say returns the
 * seconds the bubble should stay, and the caller is expected to pass them to its own hide timer
 * after calling Show.
 */
#include "features/world_map/satrap/satrap_talk.h"

#include "app/managers/general_talk_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

// The bubble stays a little past the talk's own duration, so its last words can be read.
constexpr float kTalkLinger = 0.6f;

}  // namespace

float SatrapTalk::Say(core::IVTRefData& table, int textId, int16_t eventId, int32_t flagId,
                      Random& random) {
  auto talks = app::GeneralTalkManager::Instance();
  Ptr<data::GeneralTalkItem> row = talks->GetItem(eventId);
  if (!row) return -1;
  // A missing line leaves the label's text alone, yet the duration is still returned, so a bubble
  // can show with the words it had.
  if (List<protocol::String> lines = talks->GetTalkDicByEventId(eventId, flagId);
      lines && !lines.Empty()) {
    ui::VTRefDataExtension::SetText(table, textId, lines[random.Next(lines.Count())].Str());
  }
  return static_cast<float>(row->Duration()) / 1000.0f + kTalkLinger;
}

void SatrapTalk::Show(core::IVTRefData& table, int textId, int bubbleId) {
  if (engine::Transform* talk = table.GetEngineElementTransform(textId)) {
    // The text's parent may have been switched off by the screen, and the bubble's visibility
    // alone would not bring it back.
    if (talk->Parent()) talk->Parent()->Object().SetActive(true);
  }
  core::VTRefDataBaseExtension::SetVisible(table, bubbleId, true);
  ui::VTRefDataExtension::StartAnimation(table, bubbleId, false, true);
}

}  // namespace vt::world_map
