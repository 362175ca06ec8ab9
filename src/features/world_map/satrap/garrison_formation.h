#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "features/world_map/satrap/formation_filler.h"

namespace vt::army {
class MultiEmbattleView;
class MultiEmbattleItem;
}  // namespace vt::army

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::world_map {

// What sets the two openers of the garrison formation apart.
struct GarrisonOpener {
  // The city selected at opening and after one-key filling.
  int32_t selectedCity = 0;
  // {1} of the placed-count text.
  int32_t seatLimit = 0;
  bool closeAfterSave = true;
};

// The garrison formation of the player's world-map cities (the multi-team dialog 6802705, one
// entry a city): built from the world map's kept cities, saved as one request. Its opener keeps
// it; each opening builds it anew.
class GarrisonFormation : public Trackable {
 public:
  static constexpr int32_t kSceneId = app::SceneIds::kGarrisonFormation;
  static constexpr int8_t kSaveGarrison = 17;
  static constexpr int8_t kLockedCity = 0;
  static constexpr int8_t kOccupiedCity = 3;

  // Opens the dialog for `opener` and fills it once it has loaded.
  void Open(GarrisonOpener opener);

  void Build(Ref<army::MultiEmbattleView> dialog, GarrisonOpener opener);

 private:
  void OnInitEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem> entry, Slots slots);
  void OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed);
  bool OnValidSaveEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSaveEmbattles(Troops troops);
  void OnOneKey(Map<int32_t, GeneralRecord> generals);
  void OnOneDismiss();
  void ShowSummary(const Slots& slots);
  int8_t StateOf(int32_t city) const;

  Ref<army::MultiEmbattleView> s;
  GarrisonOpener opener;
  Map<int32_t, std::string> btnValue = Map<int32_t, std::string>::Make();
  Map<int32_t, int32_t> stateValue = Map<int32_t, int32_t>::Make();
  Troops generalFormation = Troops::Make();
  List<int32_t> lockeddungeonIdList = List<int32_t>::Make();
  List<int32_t> occupieddungeonIdList = List<int32_t>::Make();
};

}  // namespace vt::world_map
