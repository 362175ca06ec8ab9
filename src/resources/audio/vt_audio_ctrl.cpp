/*
 * Keeps the music and sound switches and the volume in preferences, and passes play, pause, replay
 * and stop on to audio clients. Two structures share the work: dict holds the one shared player
 * per audio type, while mClients holds every registered client, shared players included. Calls
 * that start a sound by id go through dict or a client on a given object; calls for a whole type
 * go through ClientsOf over mClients. Preferences are read on first need by LoadPrefs. The second
 * controller stores its settings under the same keys but drives no clients.
 */
#include "resources/audio/vt_audio_ctrl.h"

#include <algorithm>

#include "app/audio/vt_audio_client.h"
#include "app/loader/vt_loader.h"
#include "base/format.h"
#include "core/extensions/scene_extensions.h"
#include "core/prefs/vt_prefs.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::resources {
namespace {

namespace Prefs = core::VTUtility::Prefs;

const char* TypeName(VTAudioType type) {
  switch (type) {
    case VTAudioType::None: return "None";
    case VTAudioType::Music: return "Music";
    case VTAudioType::Sound: return "Sound";
    case VTAudioType::Extra: return "Extra";
    case VTAudioType::ALL: return "ALL";
    case VTAudioType::Voice: return "Voice";
  }
  // Reached by a number outside the enum, which the cast from int in ScreenAudioService lets
  // through; the player object is then named "VTAudioClient []".
  return "";
}

// The audio system is reached through the scene's listener, so the result is null without a scene
// or while the scene has no listener.
engine::AudioSystem* FindAudioSystem() {
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return nullptr;
  Ref<engine::AudioListener> listener = scene->FindComponent<engine::AudioListener>();
  return listener ? listener->System() : nullptr;
}

}  // namespace

void VTAudioCtrl::LoadPrefs() {
  if (_loadedPrefs) return;
  _loadedPrefs = true;
  // A missing key counts as on, and only a stored 1 reads as on: 0 or 2 both give off.
  _music = Prefs::GetInt(kMusicKey, 1) == 1;
  _sound = Prefs::GetInt(kSoundKey, 1) == 1;
  _volume = Prefs::GetFloat(kVolumeKey, 1.0f);
}

void VTAudioCtrl::LoadAudioClip(int32_t audioId, Callback<void(engine::AudioClipPtr)> onLoaded,
                                core::IDisposableOnDestroy*, Trackable* user) {
  app::VTLoader::LoadAsset(
      audioId, app::VTLResType::Audio, app::VTLAssetKind::AudioClip,
      app::VTLLoaded::FromFunction({},
                                   [onLoaded](const app::VTLAsset& asset, bool error) {
                                     // A failed load ends here without calling onLoaded, so a
                                     // caller must not wait on the callback to learn of an error.
                                     if (error || !asset.asset) return;
                                     // Looked up when the asset arrives, not when it is requested,
                                     // because the scene and its listener may have changed in
                                     // between.
                                     engine::AudioSystem* system = FindAudioSystem();
                                     if (system == nullptr) return;
                                     engine::AudioClipPtr clip;
                                     try {
                                       clip = system->LoadClip(asset.asset->Bytes(),
                                                               asset.asset->Name());
                                     } catch (const ArgumentError&) {
                                       return;  // not a sound: nobody is called
                                     }
                                     if (clip && onLoaded) onLoaded(clip);
                                   }),
      user ? Ref<Trackable>(user) : nullptr, kLoadPriority);
}

void VTAudioCtrl::Register(app::VTAudioClient* client) {
  Ref<app::VTAudioClient> ref(client);
  // A client is kept once however often it registers, so a call for its type reaches it a single
  // time.
  if (!ref || std::find(mClients.begin(), mClients.end(), ref) != mClients.end()) return;
  mClients.push_back(ref);
}

void VTAudioCtrl::Unregister(app::VTAudioClient* client) {
  Ref<app::VTAudioClient> ref(client);
  auto found = std::find(mClients.begin(), mClients.end(), ref);
  if (found != mClients.end()) mClients.erase(found);
}

void VTAudioCtrl::SetVolume(float volume) {
  if (volume == _volume) return;
  _volume = volume;
  for (const Ref<app::VTAudioClient>& client : mClients) {
    if (client) client->SetVolume(volume);
  }
  // Written only after a real change; setting the current volume again returns above and touches
  // neither clients nor preferences.
  Prefs::SetFloat(kVolumeKey, volume);
}

float VTAudioCtrl::GetVolume() {
  LoadPrefs();
  return _volume;
}

void VTAudioCtrl::SetState(VTAudioType type, bool val) {
  LoadPrefs();
  bool* flag = type == VTAudioType::Sound   ? &_sound
               : type == VTAudioType::Music ? &_music
                                            : nullptr;
  // Only Sound and Music have a switch. For other types, or when the value stays the same, no
  // client is touched and nothing is saved.
  if (flag == nullptr || *flag == val) return;
  *flag = val;
  // The flag has already changed here, so a client that asks GetState while replaying or stopping
  // gets the new answer.
  for (const Ref<app::VTAudioClient>& client : ClientsOf(type)) {
    if (val) {
      client->Replay();
    } else {
      client->Stop();
    }
  }
  Prefs::SetInt(type == VTAudioType::Sound ? kSoundKey : kMusicKey, val ? 1 : 0);
}

bool VTAudioCtrl::GetState(VTAudioType type) {
  LoadPrefs();
  // Volume zero reports every type as off but leaves the stored switches alone, so raising the
  // volume brings back the earlier state. Types other than Music answer with the sound switch, so
  // Voice follows Sound.
  if (_volume <= 0.0f) return false;
  return type == VTAudioType::Music ? _music : _sound;
}

bool VTAudioCtrl::IsPlaying(int32_t audioId, VTAudioType type) {
  // Asks the shared player only, creating it if needed; the same audio started on a parent
  // transform is not noticed.
  Ref<app::VTAudioClient> player = SharedPlayer(type);
  return player && player->AudioId == audioId && player->IsPlaying();
}

void VTAudioCtrl::Play(int32_t audioId, VTAudioType audioType, bool loop, bool smooth) {
  // Id 0 means no audio. It is tested before SharedPlayer so that such a call creates no player
  // object.
  if (audioId == 0) return;
  if (Ref<app::VTAudioClient> player = SharedPlayer(audioType)) {
    player->Play(audioId, loop, smooth, audioType);
  }
}

void VTAudioCtrl::Play(int32_t audioId, engine::Transform* parent, VTAudioType audioType, bool loop,
                       bool smooth) {
  if (audioId == 0 || parent == nullptr) return;
  // This client is not entered in dict or registered here, so Pause, Replay and Stop reach it only
  // once Register has been called for it.
  Ref<app::VTAudioClient> client =
      core::SceneObjectExtension::GetComponentSafe<app::VTAudioClient>(parent->Object(), true);
  if (client) client->Play(audioId, loop, smooth, audioType);
}

void VTAudioCtrl::Pause(bool isPause, VTAudioType audioType) {
  for (const Ref<app::VTAudioClient>& client : ClientsOf(audioType)) client->Pause(isPause);
}

void VTAudioCtrl::Replay(VTAudioType audioType) {
  for (const Ref<app::VTAudioClient>& client : ClientsOf(audioType)) client->Replay();
}

void VTAudioCtrl::Stop(VTAudioType audioType) {
  for (const Ref<app::VTAudioClient>& client : ClientsOf(audioType)) client->Stop();
}

void VTAudioCtrl::OnApplicationFocus(bool focus) {
  // Losing focus passes true and regaining it false. Voice and Extra clients are not affected.
  Pause(!focus, VTAudioType::Music);
  Pause(!focus, VTAudioType::Sound);
}

// Returns a new vector, so callers can loop over it while a client registers or unregisters
// itself, which would invalidate iterators into mClients.
std::vector<Ref<app::VTAudioClient>> VTAudioCtrl::ClientsOf(VTAudioType type) const {
  std::vector<Ref<app::VTAudioClient>> found;
  for (const Ref<app::VTAudioClient>& client : mClients) {
    if (client && client->AudioType == type) found.push_back(client);
  }
  return found;
}

Ref<app::VTAudioClient> VTAudioCtrl::SharedPlayer(VTAudioType type) {
  // An entry whose reference has become empty counts as missing, and the new player then replaces
  // it under the same type.
  if (auto found = dict.find(type); found != dict.end() && found->second) return found->second;
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return nullptr;
  Ref<engine::SceneObject> object = scene->CreateObject(
      Format("{0} [{1}]", std::string("VTAudioClient"), std::string(TypeName(type))));
  if (auto helper = core::VTSingletonHelper::Instance()) {
    object->GetTransform().SetParent(&helper->GetTransform(), false);
  }
  Ref<engine::AudioSource> source = object->AddComponent<engine::AudioSource>();
  // The source is set silent and disabled before the client is added, so it does not start by
  // itself.
  source->playOnAwake = false;
  source->SetEnabled(false);
  Ref<app::VTAudioClient> client = object->AddComponent<app::VTAudioClient>();
  client->AudioType = type;
  dict[type] = client;
  // Registration is what lets volume changes and calls for a whole type reach the shared player.
  Register(client.Get());
  return client;
}

void VTAudioCtrl::OnSingletonRelease() {
  ReleasePlayers();
}

void VTAudioCtrl::ReleasePlayers() {
  for (auto& [type, client] : dict) {
    if (client) client->Object().Scene().Destroy(Ref<engine::SceneObject>(&client->Object()));
  }
  dict.clear();
  // Runs after the objects are destroyed, to drop entries whose references are now empty; clients
  // that still live stay registered.
  std::erase_if(mClients, [](const Ref<app::VTAudioClient>& client) { return !client; });
}

void VTAudioCtrlPluginSdk::LoadPrefs() {
  if (_loadedPrefs) return;
  _loadedPrefs = true;
  // Uses the keys and defaults of VTAudioCtrl, so a choice saved by either controller is read by
  // the other.
  _music = Prefs::GetInt(VTAudioCtrl::kMusicKey, 1) == 1;
  _sound = Prefs::GetInt(VTAudioCtrl::kSoundKey, 1) == 1;
  _volume = Prefs::GetFloat(VTAudioCtrl::kVolumeKey, 1.0f);
}

void VTAudioCtrlPluginSdk::SetVolume(float volume) {
  if (volume == _volume) return;
  _volume = volume;
  Prefs::SetFloat(VTAudioCtrl::kVolumeKey, volume);
}

float VTAudioCtrlPluginSdk::GetVolume() {
  LoadPrefs();
  return _volume;
}

void VTAudioCtrlPluginSdk::SetState(VTAudioType type, bool val) {
  LoadPrefs();
  bool* flag = type == VTAudioType::Sound   ? &_sound
               : type == VTAudioType::Music ? &_music
                                            : nullptr;
  // As in VTAudioCtrl, types without a switch are ignored and an unchanged value is not written.
  if (flag == nullptr || *flag == val) return;
  *flag = val;
  Prefs::SetInt(type == VTAudioType::Sound ? VTAudioCtrl::kSoundKey : VTAudioCtrl::kMusicKey,
                val ? 1 : 0);
}

bool VTAudioCtrlPluginSdk::GetState(VTAudioType type) {
  LoadPrefs();
  // Volume zero again hides the switches without changing them.
  if (_volume <= 0.0f) return false;
  return type == VTAudioType::Music ? _music : _sound;
}

}  // namespace vt::resources
