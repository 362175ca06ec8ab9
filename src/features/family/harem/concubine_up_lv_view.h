#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "features/family/harem/belle_data.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::family {

class ConcubineUpLVItem;

// The favour form on a screen of its own (scene 6090401), opened from the concubine screen: her
// hearts at full size and one button per favour item, each used by a tap or held. Once her bar
// is full a press closes it and opens her current event on the concubine screen, where the
// bar's fill turns into a rank.
class ConcubineUpLVView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineUpLvScene;
  static constexpr int kHeartSize = 60;
  enum Key { CloseKey = 900 };

  std::vector<Ref<ConcubineUpLVItem>> _items;
  std::vector<Ref<ConcubineHeart>> _progressList;
  Ptr<messages::BelleData> resp;

  void Init(const Ptr<messages::BelleData>& belle);
  void UpdateData(bool isUpdate);
  void AttributeBubble(const std::vector<std::string>& texts);
  void SetHeartElement(const Ref<engine::SceneObject>& heart);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void OnFull();
};

}  // namespace vt::family
