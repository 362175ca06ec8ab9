#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/screens/scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_FightDrumAllResponse;
class VTQ_PlayerSoldiersTrainAllResponse;
}  // namespace vt::messages

namespace vt::army {

class DrumPage;

// The lord's hall (scene 68035): six pages, one shown at a time. Page 1 presents the lord,
// page 2 holds the war drum page and page 6 the troop-training page, which a later feature
// provides through `ISoldierTrainPageSlot`; each page is loaded on its first showing and is
// handed every answer of its kind that reaches the screen.
class VTQLordViewer : public ui::SceneViewer {
 public:
  static constexpr int kSceneId = 68035;
  static constexpr int kDrumPageComponent = 6803120;
  static constexpr int16_t kDrumResponse = 318;
  static constexpr int16_t kSoldiersResponse = 320;
  static constexpr int kFirstPage = 1;
  static constexpr int kDrumPageIndex = 2;
  static constexpr int kTrainPageIndex = 6;
  static constexpr int kLastPage = 6;
  enum Element {
    LordName = 101,
    LordLevel = 102,
    LordPortrait = 103,
    TrainPageButton = 206,
    CloseButton = 900
  };
  // The page buttons' keys: 200 + the page.
  enum Key { FirstPageKey = 201, LastPageKey = 206, CloseKey = 900 };
  static constexpr int8_t kLoadRequest = 0;

  void OnSwitchPage(int index);
  void SetDrumData(const Ptr<messages::VTQ_FightDrumAllResponse>& response);
  void SetSoldierTrainData(const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& response);
  int CurrentPage() const { return page_; }
  const Ref<DrumPage>& Drum() const { return drumPage_; }

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnEable() override;
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override;

 private:
  void ShowLord();
  void LoadDrumPage();
  void OnDrumPageLoaded(Ref<DrumPage> page);
  void LoadTrainPage();
  void OnTrainPageLoaded(Ref<engine::SceneObject> page);

  int page_ = 0;
  Ref<DrumPage> drumPage_;
  bool drumPageLoading_ = false;
  // The latest drum answer, kept for a page that is still loading.
  Ptr<messages::VTQ_FightDrumAllResponse> drumAnswer_;
  Ref<engine::SceneObject> trainPage_;
  bool trainPageLoading_ = false;
  Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse> trainAnswer_;
};

}  // namespace vt::army
