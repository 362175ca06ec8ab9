/*
 * Declares the screen that lists attribute texts from a family reply, together with the element
 * ids and the close key it expects in its layout.
 */
#pragma once

#include <vector>

#include "features/family/harem/belle_data.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::family {

// What the concubines bring together (scene 6090101), as lines the server writes.
class ConcubineAttributeView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineAttributeScene;
  enum Element { LineList = 1, LineTemplate = 2 };
  enum Key { CloseKey = 900 };

  void Init(const List<protocol::String>& lines);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  // The rows made so far, in line order; rows beyond the current list stay here inactive, ready
  // for a longer one.
  std::vector<Ref<engine::SceneObject>> lines_;
};

}  // namespace vt::family
