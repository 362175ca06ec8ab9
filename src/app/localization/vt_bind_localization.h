#pragma once

#include <functional>
#include <string>

#include "app/localization/i_localization.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::app {

// Fills the text of a label or an input field with the text of one id in the current language.
// `InstallKitTextSetter` tells it how a text reaches the widget kit's labels and input fields.
class VTBindLocalization : public engine::Component, public ILocalization {
 public:
  // Puts `text` into `target` (a label's text, an input field's value); false for a component of
  // another kind, which is left alone.
  using TextSetter = std::function<bool(engine::Component& target, const std::string& text)>;
  static void SetTextSetter(TextSetter setter) { textSetter_ = std::move(setter); }
  // A label takes the text as its text, an input field as its value.
  static void InstallKitTextSetter();

  int32_t id = 0;  // the text id; 0 binds nothing
  Ref<engine::Component> bindComp;
  std::string localization = "zh-CN";

  void SetLocalization(const std::string& key) override;
  int GetLocalizationInstanceId() override { return cacheInstanceId(); }
  int cacheInstanceId();
  void UpdateText();

  // Equal when their engine instance ids are; an absent one equals one whose id is 0.
  static bool CompareBindLocalization(const VTBindLocalization* lhs, const VTBindLocalization* rhs);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline TextSetter textSetter_;
  int mInstancxeId = -1;
};

}  // namespace vt::app
