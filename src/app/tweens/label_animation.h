#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
class UITable;
class nTweenGroup;
}  // namespace vt::ui

namespace vt::app {

// Animates every change of a number label: a count up or down over some frames, a coloured
// badge with the difference and an animation group, or the group with a count that a signal of
// the group starts (and whose end signals the group back). The label hands it each new text
// instead of showing it.
class LabelAnimation final : public core::VTRefBehaviour, public ui::ILabelListener {
 public:
  enum class Style : std::int32_t { None = 0, NumStep = 1, TweenGroup = 2, Mix = 3 };
  // The optional switch of the binding table: absent or true listens to the label.
  static constexpr int kListenElement = 10;
  static constexpr const char* S_1 = "[00ff00]+{0}[-]";
  static constexpr const char* S_2 = "[ff0000]{0}[-]";

  Style mStyle = Style::None;
  int MaxFrame = 50;
  bool updateTable = false;
  int StartNumStepSignal = 101;
  int EndNumStempSendSignal = 102;
  std::string cacheOldVal;
  std::string cacheNewVal;

  void OnChangeValue(const std::string& oldVal, const std::string& newVal) override;
  // The enclosing table, looked up once.
  Ref<ui::UITable> Table();

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void SetValue(const std::string& text);
  void ShowBadge(const std::string& oldVal, const std::string& newVal);
  void HideBadge();
  void RunGroup(const Ref<ui::nTweenGroup>& group);
  void StartNumStep();
  void Count(int64_t from, int64_t to, bool sendSignal);
  Ref<ui::nTweenGroup> Group();

  Ref<ui::UILabel> mLabel;
  std::string _strNewVal;
  Ref<ui::UITable> mTable;
  bool tableLookedUp_ = false;
};

}  // namespace vt::app
