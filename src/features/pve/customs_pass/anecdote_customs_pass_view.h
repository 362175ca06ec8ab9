#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/customs_pass.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

// The formation editor's fight kind of a chapter's pass, by the code of the chapter screen.
using FightKindByCode = std::map<int16_t, int32_t>;
FightKindByCode ChapterFightKinds();
// The kind for `reqCode`; 0 for a code that has no chapter fights.
int32_t ChapterFightKind(const FightKindByCode& kinds, int16_t reqCode);

// Opens the formation editor for one checkpoint; its send asks the server for the fight under
// `reqCode`. A code without chapter fights opens nothing.
void OpenChapterFight(const FightKindByCode& kinds, int16_t reqCode,
                      const messages::ChimenCheckpointInfo& checkpoint, int32_t medalType);

// One checkpoint of a chapter on the pass map: open ones (state 1) take a tap, which shows their
// conditions; later ones show their closed look; passed ones neither.
class AnecdoteCustomsPassItem : public core::VTRefBehaviour {
 public:
  // A pass still ahead shows the first of its enemy generals: his face and his name.
  enum Element { NotPassedLook = 2, OpenLook = 3, EnemyFace = 4, EnemyName = 5 };
  enum Key { SelectKey = 1 };

  Ptr<messages::ChimenCheckpointInfo> Response;
  Callback<void(Ref<AnecdoteCustomsPassItem>)> OnClickThis;

  void Init(const Ptr<messages::ChimenCheckpointInfo>& checkpoint);
  void OnFunction();
  // Still to fight: open now (1) or later (0).
  bool Pending() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override;
};

// The pop-up of an open checkpoint: its event and conditions, the enemy generals, and the button
// that prepares the fight.
class AnecdoteCustomsPassConditionPanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6811102;
  enum Element {
    GeneralList = 1,
    GeneralTemplate = 2,
    EventLabel = 3,
    ConditionLabel = 4,
    OpenAnimation = 500,
    CloseAnimation = 501
  };
  enum Key { FightKey = 100, CloseKey = 900 };

  Callback<void()> OnClickItem;

  void Init(const Ptr<messages::ChimenCheckpointInfo>& checkpoint);
  void OnFunction();
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnFunction(int keyEvent) override;

 private:
  std::vector<Ref<ui::VTRefData>> cells;
};

// The passes of a one-list chapter (code 212): up to eight checkpoints on the map, the open one's
// conditions on a tap; the chapter's picture and tip come from the chapter screen. Once every
// checkpoint is passed it plays its closing look and leaves.
class AnecdoteCustomsPassView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6811101;
  static constexpr int kMaxItems = 8;
  enum Element {
    FirstSlot = 1,
    TitleLabel = 9,
    ItemTemplate = 100,
    BackgroundTexture = 50,
    TipLabel = 51,
    AllPassedLook = 60,
    PanelMount = 999
  };
  enum Key { CloseKey = 900 };
  static constexpr int32_t kAllPassedText = 6171;

  std::vector<Ref<AnecdoteCustomsPassItem>> items;
  std::string Title;
  int16_t ReqCode = 0;
  FightKindByCode etDict = ChapterFightKinds();

  void Init(const List<Ptr<messages::ChimenCheckpointInfo>>& checkpoints);
  void UpdateData(const List<Ptr<messages::ChimenCheckpointInfo>>& checkpoints, bool allPassed);
  void SetBackGroundImge(int32_t imageId);
  void SetTip(const std::string& text);
  void SetTitle(const std::string& title);
  // Back from the battle.
  void _OnCachePop() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override;
  void PlayAnimOff(Callback<void()> callback) override;

 private:
  void ShowConditions(Ref<AnecdoteCustomsPassItem> item);
};

}  // namespace vt::pve
