#pragma once

#include <vector>

#include "base/ref.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::generals {

// The result of a general's weapon star-up (scene 68050): the general before and after, one row
// per attribute with its old and new value, and the skill the new star brings. Opened with a
// dispatch flag, it tells the detail screen when it closes, once.
class GeneralWeaponUpgradeView : public ui::VTSceneViewer<messages::GeneralStarResponse> {
 public:
  static constexpr int kSceneId = 68050;
  enum Element {
    BeforeMount = 1,
    AfterMount = 2,
    DiffGrid = 10,
    DiffTemplate = 11,
    SkillNode = 20,
    SkillIcon = 21,
    SkillLabel = 22,
    Below = 23,
    BelowWithoutSkill = 100,
    BelowWithSkill = 101,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  static constexpr int kResultClosed = 2;
  static constexpr int kSkillText = 7001;
  static constexpr int32_t kIconCard = 100020000;
  static constexpr int kTextureUIImage = 33;
  static constexpr float kDelaySeconds = 0.2f;

  // The general as it was before the star-up the next result view shows.
  static inline Ptr<messages::VTQ_GeneralResponse> OldGeneral;

  bool dispatch = false;
  bool isTapBack = false;

  static void Open(const Ptr<messages::GeneralStarResponse>& resp, bool dispatch);
  void DelayInvoke();
  void _OnFunction(int keyEvent) override;
  void OnBack() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void OnBeforeLoaded(Ref<ui::VTGeneralIconItem> icon);
  void OnAfterLoaded(Ref<ui::VTGeneralIconItem> icon);
  void RaiseClosed();

  Ptr<messages::VTQ_GeneralResponse> before_;
  bool raised_ = false;
  std::vector<Ref<engine::SceneObject>> rows_;
};

}  // namespace vt::generals
