#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::testing {

// A strategy slot with no strategy chosen (the duel's, an occupied city's) says what it is for and
// that it is to be chosen: its kind's sign, the kind's name and "Choose", not a bare box. Answers
// the slot's empty mark, or nothing (a failure already reported) when the slot has none.
inline Ref<engine::SceneObject> ExpectAnUnchosenSlotSaysItsKind(ui::GeneralOneVsStrategyItem& slot,
                                                                std::string_view kind) {
  if (!slot.RefData()) {
    ADD_FAILURE() << "the slot has no elements";
    return nullptr;
  }
  Ref<engine::SceneObject> empty =
      slot.RefData()->GetEngineElementSceneObject(ui::GeneralOneVsStrategyItem::EmptyMark);
  if (!empty) {
    ADD_FAILURE() << "the slot has no empty mark";
    return nullptr;
  }
  EXPECT_TRUE(empty->ActiveSelf());
  Ref<ui::UISprite> sign = empty->GetComponentInChildren<ui::UISprite>(true);
  EXPECT_TRUE(sign && !sign->spriteName().empty()) << "the kind's sign";
  std::string words;
  for (const Ref<ui::UILabel>& label : empty->GetComponentsInChildren<ui::UILabel>(true)) {
    words += label->text() + "|";
  }
  EXPECT_NE(words.find(kind), std::string::npos) << words;
  EXPECT_NE(words.find("Choose"), std::string::npos) << "a tap chooses one: " << words;
  return empty;
}

// Once a strategy is chosen its sign takes the slot's place and the empty mark goes.
inline void ExpectAChosenStrategyTakesTheSlot(ui::GeneralOneVsStrategyItem& slot,
                                              const engine::SceneObject& empty) {
  EXPECT_FALSE(empty.ActiveSelf()) << "a chosen strategy hides the mark";
  Ref<engine::SceneObject> icon =
      slot.RefData()->GetEngineElementSceneObject(ui::GeneralOneVsStrategyItem::Icon);
  EXPECT_TRUE(icon && icon->ActiveSelf()) << "the strategy's sign";
}

}  // namespace vt::testing
