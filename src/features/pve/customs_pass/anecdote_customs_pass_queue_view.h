#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "protocol/combat/customs_pass.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

// The passes of a chapter with a senior list (code 230): the checkpoint to fight now with its
// event and conditions, and the enemy generals of it and of every later checkpoint queued on a
// grid of twenty portraits; the fight starts here, and each win moves the queue on.
class AnecdoteCustomsPassQueueView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6811201;
  static constexpr int kGridNodes = 20;
  static constexpr int kNamedNodes = 5;
  static constexpr int kNextRowFirst = 21;
  static constexpr int kNextRowLast = 25;
  static constexpr int kTopDepth = 101;
  enum Element {
    CellTemplate = 50,
    EventLabel = 52,
    ConditionLabel = 53,
    TitleLabel = 54,
    AdvanceAnimation = 502,
    RefreshAnimation = 503,
    AllPassedAnimation = 504,
    NormalLook = 600,
    NormalBanner = 650,
    SeniorLook = 601,
    SeniorBanner = 651
  };
  enum Cell { PictureLayer = 1, NameLabel = 2, OtherPictureLayer = 3 };
  enum Key { FightKey = 100, CloseKey = 900 };

  int16_t ReqCode = 0;
  FightKindByCode etDict = ChapterFightKinds();
  List<Ptr<messages::ChimenCheckpointInfo>> checkpointInfos =
      List<Ptr<messages::ChimenCheckpointInfo>>::Make();
  Ptr<messages::ChimenCheckpointInfo> current;
  AnecdoteType currentAnecdoteType = AnecdoteType::AnecdoteNomal;
  // The enemy generals still to place: picture id and name.
  std::vector<std::pair<int32_t, std::string>> generals;

  std::string Title();
  void SetTitle(const std::string& title);

  void Init(const List<Ptr<messages::ChimenCheckpointInfo>>& checkpoints, AnecdoteType type);
  void UpdateData(const List<Ptr<messages::ChimenCheckpointInfo>>& checkpoints);
  void PassLevel();
  void OnFunction(int code);
  void FillOneGroupGeneralData();
  // Back from the battle.
  void _OnCachePop() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnFunction(int keyEvent) override;
  void PlayAnimOff(Callback<void()> callback) override;

 private:
  Ref<ui::VTRefData> CellOf(int node, bool make);
  void ResetNode(int node);
  void FillPanel();
  void CollectGenerals();
  void PlaceNext(int node);
  void Preload();
  void RefreshGrid();
  void ShowTexts();
};

}  // namespace vt::pve
