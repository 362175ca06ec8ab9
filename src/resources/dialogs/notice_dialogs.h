#pragma once

#include <any>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "core/services/i_service.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/tips/sub_view_tip_window.h"

namespace vt::resources {

// A short animated text (component 16000209, queued by `DialogMgr::OpenAnimationTip`): it
// closes itself when its animation ends and tells game event 6804801 that it has.
class AnimationTip : public AbstractDialogView {
 public:
  enum Element { TextLabel = 1, ShowAnimation = 500 };
  static constexpr int kClosedEvent = 6804801;

  void _OnInit() override;
  void OnClose() override;
};

// A feature that opens soon (component 67052, from the HUD's feature notice strip): its title,
// condition, description and picture; the picture's arrival starts the tip's animation.
class FeatureNoticeView : public ClosingDialogView {
 public:
  enum Element {
    TitleLabel = 1,
    ConditionLabel = 2,
    DescriptionLabel = 3,
    Picture = 4,
    ShowAnimation = 100
  };
  static constexpr int kComponent = 67052;

  void _OnInit() override;
};

// A new function after a level rise (component 68043): its text and picture; the button plays
// the tip out, closes it and goes to the function.
class NewFuncTipView : public AbstractDialogView {
 public:
  enum Element { Picture = 1, TextLabel = 2, ShowAnimation = 10, LeaveAnimation = 11 };
  enum Key { GoKey = 1 };
  static constexpr int kComponent = 68043;

  void _OnInit() override;
  void OnFunction();
  void _OnFunction(int keyEvent) override;

 private:
  void Leave();
  bool leaving = false;
};

// An ability of a child's star rise, as the tip that flies its icon to it sees it; the family
// feature's ability cells give it.
class IStarAbilityItem {
 public:
  virtual ~IStarAbilityItem() = default;
  virtual int32_t SkillIcon() const = 0;
  virtual std::string SkillName() const = 0;
  virtual glm::dvec3 WorldPosition() const = 0;
  virtual void Refresh() = 0;
};

// The icon of a new ability flies to its cell (content 80006 of the sub-view container); the
// cell refreshes and the container closes when it lands.
class IconFlyPosTip : public SubViewTipWindow {
 public:
  enum Element { FlyingIcon = 1, NameLabel = 2 };
  static constexpr int kContent = 80006;
  // The container's part hidden while the icon flies.
  static constexpr int kContainerFrame = 999;
  static constexpr float kFlySeconds = 0.5f;

  // datas: [the ability cell: a `Ref<engine::Component>` that is an `IStarAbilityItem`].
  void Init(const std::vector<std::any>& datas) override;

 private:
  void Landed();
  IStarAbilityItem* Ability() const;
  Ref<engine::Component> cell;
};

}  // namespace vt::resources
