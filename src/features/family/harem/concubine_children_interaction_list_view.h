#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/child_family.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UIScrollView;
}

namespace vt::family {

// One child of a concubine as a card: portrait, faction, relationship and first skill; its button
// runs the child's own goto when the server gave one.
class ConcubineChildrenInteractionItem : public core::VTRefBehaviour {
 public:
  enum Element {
    FactionLabel = 1,
    RelationLabel = 2,
    GotoMark = 4,
    SkillDescLabel = 5,
    Portrait = 6,
    SkillNameLabel = 7,
    EntryAnimation = 100
  };
  enum Key { GotoKey = 100 };
  static constexpr int32_t kFactionText = 7098;
  static constexpr int32_t kSkillNameText = 7099;
  static constexpr int32_t kClanNames = 100055;
  static constexpr int kPortraitPriority = 50;
  static constexpr float kDimmedAlpha = 0.5f;

  Ptr<messages::ChildrenInfo> Resp;

  void Init(const Ptr<messages::ChildrenInfo>& info);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void SetDimmed(bool dimmed);

  static void Describe(engine::ComponentRegistry& registry);
};

// A concubine's children (scene 6090203): a row of cards that slide in, dim while the row is
// dragged and light the card nearest the middle when the finger lifts, bringing it to the centre
// (or, when the whole row fits the view, the row's own middle).
class ConcubineChildrenInteractionListView
    : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = 6090203;
  enum Element { CardParent = 1, CardTemplate = 2, Scroll = 11, OpenOne = 300, OpenSeveral = 301 };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kChildrenReply = 5;
  static constexpr int kSlideWaitFrames = 5;
  static constexpr float kSlideFrom = 769.5f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSnapStrength = 10;

  // A visible card and its offset from the panel's middle, in the panel's space.
  struct CenterItem {
    Ref<ConcubineChildrenInteractionItem> item;
    glm::vec3 Distance{0};
  };

  std::vector<Ref<ConcubineChildrenInteractionItem>> childrenInteractionItems;
  std::vector<CenterItem> visibleList;

  void DragStarted();
  void CheckCurrent();
  // The panel's target for a chosen card `offset` away from the middle: whole units, a half to
  // the even neighbour.
  static glm::vec3 SnapTarget(const glm::vec3& panel, const glm::vec3& offset);
  // The card `CheckCurrent` brought to the centre last.
  Ref<ConcubineChildrenInteractionItem> Current() const { return current_; }

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  Ref<ui::UIScrollView> ScrollView();
  void OnBound();
  void SlideIn();

  Ref<ConcubineChildrenInteractionItem> current_;
};

}  // namespace vt::family
