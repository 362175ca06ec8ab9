/*
 * Plays decoded sounds on SDL_mixer channels, or runs silently when no device opens. LoadClip
 * decodes bytes into a chunk that the clip owns; Play puts the chunk on a free channel and returns
 * that channel with a fresh serial. Channels are reused, so calls that take a voice first check
 * through Owns that the channel still carries its serial. Open settles silent mode once, and
 * silent_ then keeps later calls away from the mixer.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "base/error.h"
#include "base/log.h"

namespace vt::engine {

// Defined here so that the header needs no SDL_mixer types; the chunk is released with
// Mix_FreeChunk.
struct AudioClip::Samples {
  explicit Samples(Mix_Chunk* decoded) : chunk(decoded, &Mix_FreeChunk) {}
  std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk;
};

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, float length)
    : name_(std::move(name)), samples_(std::move(samples)), length_(length) {}

// Defaulted here because deleting samples_ needs the complete Samples type.
AudioClip::~AudioClip() = default;

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kStartChannels = 16;
// Play doubles the channels from 16 through 32, 64 and 128 up to this limit.
constexpr int kMaxChannels = 256;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64. The clamp matters because SDL_mixer takes
// a negative volume as a query and changes nothing.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Open() {
  bool ownsSdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ownsSdlAudio) {
    LogWarning("No audio device ({}); the client runs silently", SDL_GetError());
    return std::unique_ptr<AudioSystem>(new AudioSystem(true, false));
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    LogWarning("No audio device ({}); the client runs silently", Mix_GetError());
    // SDL audio has already started here, so it is shut down again and the silent system owns
    // nothing to close.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::unique_ptr<AudioSystem>(new AudioSystem(true, false));
  }
  return std::unique_ptr<AudioSystem>(new AudioSystem(false, true));
}

AudioSystem::AudioSystem(bool silent, bool ownsSdlAudio)
    : silent_(silent), ownsSdlAudio_(ownsSdlAudio) {
  // Serial 0 marks a channel that has played nothing yet; nextSerial_ starts at 1.
  if (!silent_) serials_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
}

AudioSystem::~AudioSystem() {
  ReleaseRefs();
  if (!ownsSdlAudio_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr AudioSystem::LoadClip(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (silent_) return MakePtr<AudioClip>(std::string(name), nullptr, 0.0f);
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes the mixer close the stream, also when decoding fails.
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (chunk == nullptr) {
    throw ArgumentError(
        fmt::format("{}: not a sound the mixer can decode ({})", name, Mix_GetError()));
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The chunk is already converted to the device's format, so that format gives its length: 16-bit
  // stereo has 4 bytes a frame, and 176400 bytes at 44100 Hz last 1 second.
  int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  float length = frequency > 0 && bytesPerFrame > 0
                     ? static_cast<float>(chunk->alen) / bytesPerFrame / frequency
                     : 0.0f;
  return MakePtr<AudioClip>(std::string(name), std::make_unique<AudioClip::Samples>(chunk), length);
}

AudioClipPtr AudioSystem::LoadClipFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ArgumentError(fmt::format("{}: cannot be read", path));
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  return LoadClip(bytes, path);
}

bool AudioSystem::Owns(AudioVoice voice) const {
  return !silent_ && voice.channel >= 0 && voice.channel < ChannelCount() &&
         serials_[static_cast<std::size_t>(voice.channel)] == voice.serial;
}

AudioVoice AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
  if (silent_ || clip.GetSamples() == nullptr) return {};
  Mix_Chunk* chunk = clip.GetSamples()->chunk.get();
  // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && ChannelCount() < kMaxChannels) {
    // Every channel busy: grow the mixer rather than drop the sound.
    int count = Mix_AllocateChannels(std::min(ChannelCount() * 2, kMaxChannels));
    // ChannelCount reads this size, so it must follow the count the mixer really allocated.
    serials_.resize(static_cast<std::size_t>(count), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    LogWarning("{}: no free audio channel", clip.Name());
    return {};
  }
  // A channel keeps the volume of its previous sound, so it is set for each new one.
  Mix_Volume(channel, MixerVolume(volume));
  std::uint32_t serial = nextSerial_++;
  serials_[static_cast<std::size_t>(channel)] = serial;
  return {channel, serial};
}

bool AudioSystem::IsPlaying(AudioVoice voice) const {
  // A finished sound keeps its serial until the channel is reused, so the mixer is asked too.
  // Paused channels count as playing.
  return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

bool AudioSystem::IsPaused(AudioVoice voice) const {
  // Mix_Paused alone can still report a channel that was halted while paused.
  return IsPlaying(voice) && Mix_Paused(voice.channel) != 0;
}

void AudioSystem::Stop(AudioVoice voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void AudioSystem::SetVolume(AudioVoice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioSystem::Pause(AudioVoice voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void AudioSystem::Resume(AudioVoice voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

void AudioSystem::StopAll() {
  if (!silent_) Mix_HaltChannel(-1);
}

void AudioSystem::PauseAll(bool pause) {
  if (silent_) return;
  if (pause) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void AudioSystem::SetListenerVolume(float volume) {
  // Stored even when silent, so ListenerVolume still returns what was set.
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!silent_) Mix_MasterVolume(MixerVolume(listenerVolume_));
}

}  // namespace vt::engine
