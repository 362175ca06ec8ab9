#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/character/character_tab.h"
#include "features/army/character/concrete_soldier_panel.h"
#include "protocol/general/soldier_training.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::ui {
class AttributeLabelItem;
}

namespace vt::army {

// One soldier kind in the tab's row of kinds, with its trained level; a tap opens its detail.
class SoldierIndexItem : public core::VTRefBehaviour {
 public:
  enum Element { LevelLabel = 1 };
  enum Key { PressKey = 100 };

  SoldierKind Response;
  vt::Callback<void(Ref<SoldierIndexItem>)> Callback;

  void Init(const SoldierKind& record);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The summed attributes of one soldier kind (component 6802902), with a toggle per kind: turning
// a kind's toggle on asks for its attributes.
class SoldierAttributePanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802902;
  static constexpr int kLineFormat = 7048;
  static constexpr int8_t kAttributesRequest = 3;
  enum Element {
    FirstToggle = 1,
    LastToggle = 5,
    AttributeList = 100,
    AttributeItem = 101,
    DescLabel = 102,
    ShowAnimation = 1000,
    HideAnimation = 1001,
  };
  enum Key { CloseKey = 900 };

  std::vector<Ref<ui::AttributeLabelItem>> labelItems;

  void Open(int kind);
  void Init(const Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse>& att);
  void ClearPanel();
  void Hide();
  void OnFootmanToggle() { OnKindToggle(1); }
  void OnGunmanToggle() { OnKindToggle(2); }
  void OnCavalryToggle() { OnKindToggle(3); }
  void OnArcherToggle() { OnKindToggle(4); }
  void OnCrossbowManToggle() { OnKindToggle(5); }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void OnKindToggle(int kind);
};

// The soldiers tab of the character screen (component 68029): the five soldier kinds with their
// levels; a kind opens its detail panel, where its nodes are trained, and the detail opens the
// kinds' summed attributes. A one-key training's answer is played back node by node.
class SoldierTab : public CharacterTab<messages::VTQ_PlayerSoldiersTrainAllResponse> {
 public:
  static constexpr int kComponentId = 68029;
  static constexpr int16_t kResponseId = 320;
  static constexpr float kReplaySeconds = 0.35f;
  enum Element {
    FirstKind = 1,
    LastKind = 5,
    HiddenFirst = 100,
    HiddenSecond = 101,
    PanelParent = 999,
    AttributeParent = 1000,
  };
  enum RespType : int8_t { Kinds = 0, Nodes = 1, Trained = 2, Attributes = 3, QuickTrained = 4 };
  static constexpr int8_t kKindsRequest = 0;

  Ref<ConcreteSoldierPanel> csp;
  Ref<SoldierAttributePanel> soldierAttribute;
  Ref<SoldierIndexItem> currentClick;

  void ItemClick(Ref<SoldierIndexItem> item);
  void ShowAttCallback(SoldierKind kind);
  // The nodes a one-key answer plays back: those shown and not trained, less the answered ones,
  // then the answered ones in the answer's order.
  static List<SoldierNode> ReplayList(const List<SoldierNode>& waiting,
                                      const List<SoldierNode>& answered);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void ReleasePanels() override;
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDisable() override;

 private:
  void InitKinds(const List<SoldierKind>& kinds, bool bind);
  void ShowKind(const Ref<SoldierIndexItem>& item);
  void Replay(List<SoldierNode> nodes, int index, int serial);

  bool loadingPanel_ = false;
  bool loadingAttributes_ = false;
  int replaySerial_ = 0;
};

}  // namespace vt::army
