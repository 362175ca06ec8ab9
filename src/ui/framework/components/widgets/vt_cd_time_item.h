#pragma once

#include <cstdint>
#include <string>

#include "core/components/vt_base_mono.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/stores/base_update_manager.h"
#include "protocol/session/push_and_cooldown.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class UIWidget;
class UITable;

// One of the server's cool-down timers as a label that counts down once a second and shows the
// timer's text once it has run out.
class VTCDTimeItem : public core::VTRefThriftBehaviour<messages::CDTimeResponse>,
                     public core::IUpdateListener<messages::CDTimeResponse, int32_t> {
 public:
  enum Element { TimeLabel = 1 };
  static constexpr int kColours = 70002;

  bool IsUsable() const;
  void UpdateItem(const Ptr<messages::CDTimeResponse>& item, int32_t key,
                  core::EUpdateType type) override;
  void UpdateItemList(const Map<int32_t, Ptr<messages::CDTimeResponse>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;
};

// Another player's portrait, name and fight power; a tap opens that player's information.
class VTPlayerItem : public core::VTRefBehaviour {
 public:
  enum Element { PortraitSprite = 1, NameLabel = 2, FightLabel = 3 };
  enum Key { OpenKey = 1 };

  int32_t UserId() const { return _userId; }
  void SetUserId(int32_t value) { _userId = value; }
  int32_t Icon() const { return _icon; }
  void SetIconProperty(int32_t value) {
    _icon = value;
    SetIcon(value);
  }
  const std::string& Name() const { return _name; }
  void SetNameProperty(const std::string& value) {
    _name = value;
    SetName(value);
  }
  int32_t FightOp() const { return _fightOp; }
  void SetFightOpProperty(int32_t value) {
    _fightOp = value;
    SetFightOp(value);
  }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  virtual void SetIcon(int32_t icon);
  virtual void SetName(const std::string& name);
  virtual void SetFightOp(int32_t fightOp);

 private:
  int32_t _userId = 0;
  int32_t _icon = 0;
  std::string _name;
  int32_t _fightOp = -1;
};

// Switches a renderer on a few frames after the template shows.
class VTRenderDelayActive : public core::VTMono {
 public:
  Ref<engine::Component> mRender;
  int frames = 2;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

// Lays the enclosing table out again whenever a widget changes size.
class VTWidgetDimensionsChangedHelper : public engine::Component {
 public:
  Ref<UIWidget> widget;
  Ref<UITable> table;
  void OnDimensionsChanged();
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
};

// Fills the label of its object from the constant dictionary, per publisher where configured.
class ConstStringGetter : public core::VTMono {
 public:
  int32_t mainId = 0;
  int32_t secondId = 0;
  // The publisher id the per-publisher texts are chosen by when no publisher information is
  // installed.
  static inline int32_t publisherId = 0;
  // The text for the configuration, or empty when the constants have none.
  static std::string Text(int32_t mainId, int32_t secondId, int32_t publisher);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

}  // namespace vt::ui
