#pragma once

#include <string>
#include <vector>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/screen_config.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {

class UIWidget;
class VTPlayerAttributeItem;

// The frame most screens share: a picture or plain coloured background, a title, the close and
// help buttons and the groups of counters, as a pooled component bound to the background record
// of the screen's configuration. The screen base places it into its element 10000.
class VTUIBackground : public core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData> {
 public:
  enum Element {
    TitleLabel = 1,
    Frame = 2,
    CloseButton = 3,
    LeftCloseButton = 5,
    LeftGroup = 20,
    RightGroup = 21,
    BackgroundImage = 30,
    PlainBackground = 31,
    FadedPart = 32,
    OpenAnimation = 50,
    CloseAnimation = 51,
  };
  static constexpr int kBackGuideSuffix = 9999;
  // The templates of the counters: left (unless the attribute names its own), right, bag item.
  enum CounterTemplate { LeftCounter = 100, RightCounter = 101, BagCounter = 103 };
  // What the right-hand counters follow.
  enum class AttributeType { PlayerAttribute = 0, BagItem = 1 };
  static constexpr int kCurrencyAttributes = 100018;

  EventDelegateList onBack = EventDelegateList::Make();
  EventDelegateList onHelp = EventDelegateList::Make();

  void SetBackEvent(Callback<void()> callback) { EventDelegate::Set(onBack, std::move(callback)); }
  void SetHelpEvent(Callback<void()> callback) { EventDelegate::Set(onHelp, std::move(callback)); }
  void OnBack() override { EventDelegate::Execute(onBack); }
  void OnHelp() { EventDelegate::Execute(onHelp); }
  // Taps on the background no longer close the window.
  void DisableBackgroundCloseEvent();
  // The open and close animations; `action` runs at once, without waiting for them.
  void PlayAnimOn(Callback<void()> action);
  void PlayAnimOff(Callback<void()> action);
  void SetTitle(const std::string& title);
  void SetBackground(int backgroundImage);
  static void SetRect(UIWidget& w, const data::VTUIRect& data);

  // A right-hand counter for a resource: an attribute's counter is reconfigured, a bag item's
  // re-initialised when there is one, else one is added in front.
  void AddRightAttribute(AttributeType type, const Ptr<messages::VTQ_ResourceResponse>& data);
  void RemoveRightAttribute(AttributeType type, const Ptr<messages::VTQ_ResourceResponse>& data);
  // The bag counter bound to that very record, or null.
  Ref<engine::SceneObject> GetRightAttributeItem(const Ptr<messages::VTQ_ResourceResponse>& data);
  const std::vector<Ref<core::VTRefBehaviour>>& RightAttributes() const { return rightAttributes; }
  const std::vector<Ref<VTPlayerAttributeItem>>& LeftAttributes() const { return leftAttributes; }

  void OnPoolPop() override;
  void OnPoolPush() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void SetCloseButtons(int guide);
  void FillCounters(const data::VTUIBackgroundData& record);
  Ref<core::VTRefBehaviour> AddCounter(int templateId);
  void ClearCounters();
  static int32_t AttributeOf(const messages::VTQ_ResourceResponse& data);

  std::vector<Ref<VTPlayerAttributeItem>> leftAttributes;
  std::vector<Ref<core::VTRefBehaviour>> rightAttributes;
};

}  // namespace vt::ui
