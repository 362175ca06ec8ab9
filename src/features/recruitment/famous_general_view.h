#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "protocol/general/famous_general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class ChildFamousGeneral;
}

namespace vt::recruitment {

class FamousGeneralItem;

// The famous-generals ladder (scene 68016): a row of famous generals, each guarded by a chain of
// stages fought through the formation editor for up to three stars, with reward boxes along the
// way and the sweeps left. Opening a famous general slides its stages out beside it; a goto
// command may name the famous general to scroll to and the stage to open.
class FamousGeneralView : public ui::VTSceneViewer<messages::FamousGeneralResponse> {
 public:
  static constexpr int kSceneId = 68016;
  enum Element {
    LadderList = 1,
    TimesLabel = 2,
    LadderScroll = 3,
    ItemTemplate = 100,
    CloseButton = 900
  };
  enum Key { RefreshKey = 100, CloseKey = 900 };
  enum Request : int8_t {
    LoadRequest = 0,
    ChallengeRequest = 1,
    ClaimRequest = 2,
    SweepRequest = 3,
    RefreshRequest = 4
  };
  static constexpr int kTimesText = 20801;
  static constexpr const char* kOpenMoveEnd = "OpenMoveEndProcess";
  static constexpr const char* kCloseMoveEnd = "CloseMoveEndProcess";

  int32_t maxTimes = 0;
  int32_t times = 0;
  int32_t dungeonId = 0;
  // The ladder's items in ladder order (the list's spare copies are not among them).
  std::vector<Ref<FamousGeneralItem>> items;
  Ref<FamousGeneralItem> current;
  int32_t gotoExtraId = 0;
  int32_t gotoFunctionId = 0;

  Ref<FamousGeneralItem> GetPreposeItem(int index) const;
  void MoveTo(Ref<FamousGeneralItem> item, bool openDetailView);
  void OpenDetailView(Ref<FamousGeneralItem> item);
  void HideDetailView(Ref<FamousGeneralItem> item);
  void updateProgress();
  // The ends of a detail's opening and closing moves.
  void OpenMoveEndProcess();
  void CloseMoveEndProcess();
  void RepositionLadder();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;
  void OnBack() override;
  void HandleGotoExtraEvent(int extraId) override;
  void HandleGotoFunction(int functionId) override;

  // The requests of the ladder, for its items and stages.
  static void SendChallenge(const messages::ChildFamousGeneral& stage);
  static void SendClaim(int32_t generalId, int32_t parentGeneralId, int32_t awardId);
  static void SendSweep(const messages::ChildFamousGeneral& stage, int32_t count);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  Ref<FamousGeneralItem> LastWithId(int32_t generalId) const;
  // Every copy the ladder list made, shown or spare.
  std::vector<Ref<FamousGeneralItem>> copies_;
};

}  // namespace vt::recruitment
