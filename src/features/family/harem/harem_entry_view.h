#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::family {

// One family play mode of the harem entry: its name and picture; a tap runs its goto command.
class HaremGameplayItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Picture = 2 };

  Ptr<messages::FamilyChallengeResponse> Resp;

  void Init(const Ptr<messages::FamilyChallengeResponse>& record);
  void SetGuildId(int32_t guideId);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The harem's hub: the harem's and the children's pictures and summaries, the family play modes,
// and the ways into the concubine list and the child list.
class HaremEntryView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = 60900;
  enum Element {
    BellePicture = 1,
    ChildrenPicture = 2,
    BelleCountLabel = 3,
    ChildrenCountLabel = 4,
    BellePowerLabel = 5,
    ChildrenPowerLabel = 6,
    PlayList = 10,
    PlayTemplate = 11,
    ConcubinesButton = 40,
    ChildListButton = 50
  };
  enum Key { ConcubinesKey = 100, ChildrenKey = 101, CloseKey = 900 };
  // Guide anchors of the play modes, one per position from this one up.
  static constexpr int32_t kFirstPlayAnchor = 60900101;
  static constexpr int32_t kNoChildrenForPlayText = 6282;
  static constexpr int32_t kNoChildrenText = 6283;
  static constexpr int32_t kMessageComponent = 50002002;

  std::vector<Ref<HaremGameplayItem>> haremGameplayItems;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void UpdateData(const messages::VTQ_FamilyResponse& reply);
};

// Whether the player owns a child general now.
bool HasChildren();
// Shows that the player has no children yet, with the constant text `textId`.
void ShowNoChildren(int32_t textId);

}  // namespace vt::family
