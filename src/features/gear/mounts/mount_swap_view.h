#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/army_screens.h"
#include "protocol/item/player_mount.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_MountsSkinResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::army {
class MountSkinItem;
}

namespace vt::ui {
class ConsumablePrefabControl;
class MountAttributeItem;
}  // namespace vt::ui

namespace vt::gear {

// One mount on a card of the swap screen: name, picture, taming level and team attributes.
class SwapMountItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Picture = 2, LevelLabel = 3, AttributeList = 4, RowTemplate = 5 };
  static constexpr int kTameText = 7017;

  Ptr<messages::VTQ_MountsSkinResponse> MountsSkinResponse;
  std::vector<Ref<ui::MountAttributeItem>> rightItems;

  void Init(const Ptr<messages::VTQ_MountsSkinResponse>& skin);

  static void Describe(engine::ComponentRegistry& registry);
};

// The mount swap screen (scene 1600021504): the mount chosen in the mount list on the left, the
// swap cost, the player's other mounts to choose from and the chosen one on the right; the swap
// is sent after a confirmation.
class MountSwapView : public ui::VTSceneViewer<messages::VTQ_PlayerMountsResponse>,
                      public army::IMountSwapView {
 public:
  static constexpr int kSceneId = app::SceneIds::kMountSwap;
  static constexpr int kConfirmText = 7075;
  static constexpr int kNotOwnedText = 22818;
  static constexpr int kRiderText = 22817;
  static constexpr int kLordText = 22816;
  static constexpr int32_t kLordRider = -1;
  static constexpr int32_t kNoRider = 0;
  static constexpr int8_t kNotOwned = 0;
  static constexpr int kCellOpenType = 0;
  enum Element {
    ChoosePrompt = 1,
    RightParent = 2,
    LeftParent = 3,
    CardTemplate = 4,
    SwapButton = 5,
    CostMount = 11,
    ChoiceList = 20,
    CellTemplate = 21,
    ListAnimation = 50,
    SelectionFrame = 51
  };
  enum Key { ListKey = 1, SwapKey = 2 };
  enum Request : int8_t { CostRequest = 9, SwapRequest = 10 };
  enum Answer : int8_t { CostAnswer = 9 };

  Ref<ui::ConsumablePrefabControl> control;
  List<Ptr<messages::VTQ_MountsSkinResponse>> _mountsSkinList;
  Ptr<messages::VTQ_MountsSkinResponse> _mountSkinResponse;
  std::vector<Ref<army::MountSkinItem>> mountSkinItems;
  Ref<SwapMountItem> swapMount;
  Ref<SwapMountItem> leftMount;

  void SetSkins(const List<Ptr<messages::VTQ_MountsSkinResponse>>& skins,
                const Ptr<messages::VTQ_MountsSkinResponse>& skin) override;
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnChoose(Ref<army::MountSkinItem> cell);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;

 private:
  void FillList();
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  std::string RiderText(int32_t generalId, bool* known) const;
  void OnSwapAnswered(bool confirmed);
  bool costsLoading_ = false;
  List<Ptr<messages::VTQ_ResourceResponse>> costsWanted_;
};

}  // namespace vt::gear
