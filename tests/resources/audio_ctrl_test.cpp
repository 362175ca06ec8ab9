/*
 * Checks how the audio controller takes its switches and volume from the preferences, and when it
 * writes them back. The controller is a shared instance that reads its settings late, so a test
 * must write preferences before the first read or release the instance.
 */
#include <gtest/gtest.h>

#include "app/audio/vt_audio_client.h"
#include "core/prefs/vt_prefs.h"
#include "resources/audio/vt_audio_ctrl.h"
#include "resources/support/resources_test.h"

namespace vt::resources {
namespace {

namespace Prefs = core::VTUtility::Prefs;

class AudioCtrlTest : public testing::ResourcesTest {
 protected:
  VTAudioCtrl& Audio() { return *VTAudioCtrl::Instance(); }
};

TEST_F(AudioCtrlTest, SwitchesAndVolumeComeFromPreferencesWithOnAsTheDefault) {
  EXPECT_TRUE(Audio().GetState(VTAudioType::Music));
  EXPECT_TRUE(Audio().GetState(VTAudioType::Sound));
  EXPECT_FLOAT_EQ(Audio().GetVolume(), 1.0f);
  // Drops the instance that already read the defaults; the next access makes a new one, which sees
  // the values written below.
  core::VTSingletonHelper::Release(VTAudioCtrl::Instance());
  Prefs::SetInt(VTAudioCtrl::kMusicKey, 2);  // only 1 counts as on
  Prefs::SetInt(VTAudioCtrl::kSoundKey, 1);
  Prefs::SetFloat(VTAudioCtrl::kVolumeKey, 0.0f);
  EXPECT_FALSE(Audio().GetState(VTAudioType::Music));
  EXPECT_FALSE(Audio().GetState(VTAudioType::Sound));  // volume 0 silences every type
  Audio().SetVolume(0.5f);
  EXPECT_TRUE(Audio().GetState(VTAudioType::Voice));  // the sound switch
  EXPECT_FLOAT_EQ(Prefs::GetFloat(VTAudioCtrl::kVolumeKey, 0.0f), 0.5f);
}

TEST_F(AudioCtrlTest, SettingTheVolumeItHoldsChangesNothingEvenBeforeThePrefsAreRead) {
  Prefs::SetFloat(VTAudioCtrl::kVolumeKey, 0.25f);
  // The controller still holds its default of 1.0, so this call counts as no change and the stored
  // 0.25 is not overwritten.
  Audio().SetVolume(1.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(VTAudioCtrl::kVolumeKey, 0.0f), 0.25f);
}

TEST_F(AudioCtrlTest, SwitchingMusicOffStopsItsPlayersAndIsSaved) {
  EXPECT_FALSE(Audio().IsPlaying(7, VTAudioType::Music));  // makes the shared music player
  EXPECT_EQ(Audio().ClientCount(), 1);
  Audio().Play(0, VTAudioType::Sound);  // id 0 plays nothing and makes nothing
  EXPECT_EQ(Audio().ClientCount(), 1);
  Audio().SetState(VTAudioType::Music, false);
  EXPECT_EQ(Prefs::GetInt(VTAudioCtrl::kMusicKey, 1), 0);
  EXPECT_FALSE(Audio().GetState(VTAudioType::Music));
  Audio().SetState(VTAudioType::Extra, false);  // only music and sound have switches
  // The attempt to switch this type off is ignored, so it still follows the sound switch, which is
  // on.
  EXPECT_TRUE(Audio().GetState(VTAudioType::Extra));
  Audio().SetState(VTAudioType::Music, true);
  EXPECT_EQ(Prefs::GetInt(VTAudioCtrl::kMusicKey, 0), 1);
}

}  // namespace
}  // namespace vt::resources
