#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/runtime/t_base.h"

namespace vt::ui {

class UIGrid;
class UITable;

// Button and function-unlock states, shared with the guide.
enum class VTUITriggerState : int {
  Null = -500,
  Normal = 0,
  Hide = -100,
  ShowButDisable = -200,
  GrayButEnable = -300,
  EnableAndHightLight = 100,
};

struct NewTagInfo;

// A guide anchor as the guide manager sees it.
class IGuide {
 public:
  virtual ~IGuide() = default;
  virtual int GetFunctionId() const = 0;
  virtual void SetState(VTUITriggerState state) = 0;
  virtual void SetGuideItem(const Ptr<protocol::TBase>& item) = 0;
  virtual void OnActive() = 0;
  virtual void OnTagNew(int num, const NewTagInfo* info) = 0;
};

// Makes a component with a function id a guide anchor: registered under the id with the guide
// while it exists, so that the guide can find and press it, function-unlock states reach it, and
// its red-dot mark can be shown and cleared. A store-review build hides the anchors of the
// functions listed in constant 500009.
class VTGuideNotify : public core::VTRefBehaviour, public IGuide {
 public:
  static constexpr int kReviewHiddenFunctions = 500009;

  int Guid() const { return guid_; }
  // Re-registers under the new id; leaving an id hides the red dot at element 3.
  void SetGuid(int value);
  // The id a template gives, before the anchor wakes and registers.
  void SetAuthoredGuid(int value) { guid_ = value; }
  int GetFunctionId() const override { return guid_; }
  VTUITriggerState State() const { return mState; }

  void SetState(VTUITriggerState state) override;
  void SetGuideItem(const Ptr<protocol::TBase>& item) override { (void)item; }
  // An authoring aid: gives an anchor without id the first free id of its screen (the screen
  // object's name as a number, times 1000, plus 1, 2, ...).
  void CreateFunctionId();
  // The unlock appearance: a scale tween when the anchor has one, and the layout around it.
  void OnActive() override;
  void OnTagNew(int num, const NewTagInfo* info) override {
    (void)num;
    (void)info;
  }

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDestroy() override;
  virtual void registerToGuide();
  virtual void unregisterFromGuide();

  int guid_ = 0;
  VTUITriggerState mState = VTUITriggerState::Null;

 private:
  // The nearest grid and table above the anchor, looked up once.
  Ref<UIGrid> ParentGrid();
  Ref<UITable> ParentTable();

  Ref<UIGrid> mGrid;
  Ref<UITable> mTable;
  bool gridFound_ = false;
  bool tableFound_ = false;
};

}  // namespace vt::ui
