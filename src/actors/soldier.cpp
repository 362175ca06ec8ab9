/*
 * Plays a soldier's sounds and passes its hit point changes to the behaviour bridge, which is
 * found at first need and then kept.
 */
#include "actors/soldier.h"

#include "actors/vt_ai_soldier.h"
#include "app/audio/i_audio_ctrl.h"
#include "app/utils/utils.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"

namespace vt::actors {

void Soldier::PlaySound(int audioId) {
  // A draw of 49 still plays, 50 does not.
  if (app::Utils::GetRand(0, 100) > kSoundChanceLimit) return;
  if (Ptr<app::IAudioCtrl> audio = core::VTServices::Find<app::IAudioCtrl>()) {
    audio->Play(audioId, &GetTransform(), app::VTAudioType::Sound, false, false);
  }
}

Ref<actors::VTAISoldier> Soldier::ai() {
  if (!_ai) _ai = core::SceneObjectExtension::GetComponentSafe<actors::VTAISoldier>(Object(), true);
  return _ai;
}

void Soldier::ChangeHp(int64_t changeVal) {
  // The soldier's own Hp field is not touched here.
  if (Ref<actors::VTAISoldier> bridge = ai()) bridge->OnChangeHp(changeVal);
}

}  // namespace vt::actors
