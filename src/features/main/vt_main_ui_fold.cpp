#include "features/main/vt_main_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/main/hud_table.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/particle_move_shiny.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

// The HUD's fold-out row: its toggle beside the first row, the red dots of the folded buttons on
// the toggle, and the fold that fades the extra buttons out and in one after another.
namespace vt::main {
namespace {

using ui::VTRefDataExtension;

// The shine of a new-tag view sits at this element of its binding table.
constexpr int kShineElement = 10;

bool Near(float a, float b) {
  return std::abs(a - b) < 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

}  // namespace

// The fold-out table. -----------------------------------------------------------------------

int VTMainUI::AlwaysShown() {
  Ref<core::IVTRefData> table = RefData();
  std::optional<int> authored;
  if (table && table->Exist(AlwaysShownCount)) {
    table->VTRefSet<int>(AlwaysShownCount, [&](const int& v) { authored = v; });
  }
  return authored ? *authored : app::ConstDict::Instance()->GetI32(kAlwaysShown);
}

void VTMainUI::CheckMoreButton(int8_t type) {
  if (isButtonAnimationing) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> toggle = Part(MoreToggle);
  if (!table || !toggle) return;
  const int element = type + kTableOffset;
  HudTable layout = HudTable::Of(*table, element);
  if (!layout) return;
  std::vector<engine::Transform*> children = layout.Children();
  const bool needed = static_cast<int>(children.size()) > AlwaysShown();
  toggle->SetActive(needed);
  VTRefDataExtension::SetAlpha(*table, MoreLabel, needed ? 1.0f : 0.0f);
  SetMoreButtonDirection(needed && isShowAllButton);
  if (!needed) return;
  const int last = layout.Columns() - 1;
  if (last < 0 || last >= static_cast<int>(children.size())) return;
  float gap = kDefaultGap;
  table->VTRefSet<float>(MoreGap, [&](const float& v) { gap = v; });
  engine::Transform* holder = toggle->GetTransform().Parent();
  engine::Transform* tableTransform = table->GetEngineElementTransform(element);
  if (!holder || !tableTransform) return;
  const glm::dvec3 child = children[static_cast<std::size_t>(last)]->LocalPosition();
  const double x = child.x + gap;
  if (!Near(static_cast<float>(holder->LocalPosition().x), static_cast<float>(x))) {
    holder->SetLocalPosition({x, child.y + tableTransform->LocalPosition().y, 0});
  }
  if (!holder->Object().ActiveSelf()) holder->Object().SetActive(true);
}

void VTMainUI::SetMoreButtonDirection(bool open) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> toggle = Part(MoreToggle);
  if (!table || !toggle) return;
  // The turn about the vertical axis; the other axes keep what the template gave them.
  if (!toggleAngles_) toggleAngles_ = toggle->GetTransform().LocalEulerAngles();
  glm::vec3 angles = *toggleAngles_;
  angles.y = open ? 0.0f : 180.0f;
  toggle->GetTransform().SetLocalEulerAngles(angles);
  VTRefDataExtension::SetConstText(*table, MoreLabel, open ? kOpenText : kClosedText);
}

// Which way the toggle faces: its turn about the vertical axis, 0 open and 180 closed.
float VTMainUI::ToggleFacing() {
  Ref<engine::SceneObject> toggle = Part(MoreToggle);
  if (!toggle || !toggle->ActiveInHierarchy()) return 0;
  const glm::vec3 forward = toggle->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
  return forward.z;
}

bool VTMainUI::MoreButtonIsOpen() {
  return ToggleFacing() > 0.999f;
}

bool VTMainUI::MoreButtonClose() {
  return ToggleFacing() < -0.999f;
}

// After each layout of the fold-out table its first row shows, whatever the fold.
void VTMainUI::FirstRow() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  HudTable layout = HudTable::Of(*table, FoldOutMenu + kTableOffset);
  std::vector<engine::Transform*> children = layout.Children();
  firstCol.clear();
  for (std::size_t i = 0; i < children.size() && static_cast<int>(i) < layout.Columns(); ++i) {
    firstCol.emplace_back(&children[i]->Object());
  }
  for (const Ref<engine::SceneObject>& child : firstCol) {
    if (Ref<VTMenuItem> button = child->GetComponent<VTMenuItem>()) button->ShowMe();
  }
}

const std::vector<Ref<engine::SceneObject>>& VTMainUI::GetMoreButtons() {
  buttons.clear();
  Ref<engine::SceneObject> holder = Part(FoldOutMenu + kTableOffset);
  if (!holder) return buttons;
  engine::Transform& t = holder->GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    Ref<engine::SceneObject> child(&t.GetChild(i).Object());
    if (std::find(firstCol.begin(), firstCol.end(), child) == firstCol.end())
      buttons.push_back(child);
  }
  return buttons;
}

void VTMainUI::MoreButtonRedDot(bool show) {
  Ref<engine::SceneObject> toggle = Part(MoreToggle);
  if (!toggle) return;
  if (Ref<ui::VTUIEventTrigger> trigger = toggle->GetComponent<ui::VTUIEventTrigger>())
    trigger->OnTagNew(show ? 1 : 0);
}

// A folded button's red dot shows on the toggle instead; its shine is switched off.
void VTMainUI::CheckMoreButtonRedDot() {
  Ref<engine::SceneObject> toggle = Part(MoreToggle);
  if (!toggle || !toggle->ActiveInHierarchy()) return;
  bool any = false;
  for (const Ref<engine::SceneObject>& button : GetMoreButtons()) {
    if (!button) continue;
    for (const Ref<ui::VTNewTagView>& view :
         button->GetComponentsInChildren<ui::VTNewTagView>(true)) {
      any = any || (view && view->Object().ActiveInHierarchy() && view->TagNum() > 0);
    }
    ShineParticles(*button, false);
  }
  MoreButtonRedDot(any);
}

void VTMainUI::ShineParticles(engine::SceneObject& button, bool on) {
  for (const Ref<ui::VTNewTagView>& view : button.GetComponentsInChildren<ui::VTNewTagView>(true)) {
    if (!view) continue;
    Ref<core::IVTRefData> parts = view->RefData();
    Ref<engine::SceneObject> home = parts && parts->Exist(kShineElement)
                                        ? parts->GetEngineElementSceneObject(kShineElement)
                                        : Ref<engine::SceneObject>(&view->Object());
    if (!home) continue;
    for (const Ref<ui::ParticleMoveShiny>& shine :
         home->GetComponentsInChildren<ui::ParticleMoveShiny>(true)) {
      if (!shine) continue;
      for (const Ref<actors::VTFParticle>& particle :
           shine->Object().GetComponentsInChildren<actors::VTFParticle>(true)) {
        if (particle) particle->SetVisible(on);
      }
    }
  }
}

void VTMainUI::ReadFoldTimings() {
  if (firstFadeSeconds) return;
  std::optional<float>* timings[] = {&firstFadeSeconds,      &firstFadeClosedAlpha,
                                     &firstFadeOpenAlpha,    &secondFadeSeconds,
                                     &secondFadeClosedAlpha, &secondFadeOpenAlpha};
  auto constants = app::ConstDict::Instance();
  for (int i = 0; i < 6; ++i) {
    const std::string text = constants->GetStringDictValue(kFoldTimings, i).Str();
    *timings[i] = text.empty() ? 0.0f : std::strtof(text.c_str(), nullptr);
  }
}

void VTMainUI::ToggleMore() {
  if (isButtonAnimationing) return;
  const bool open = MoreButtonIsOpen();
  isShowAllButton = !open;
  SetMoreButtonDirection(isShowAllButton);
  std::vector<Ref<engine::SceneObject>> list = GetMoreButtons();
  Ref<core::IVTRefData> table = RefData();
  const int columns = table ? HudTable::Of(*table, FoldOutMenu + kTableOffset).Columns() : 0;
  // Those that stay on show beyond the first row do not fold.
  const int keep = std::clamp(AlwaysShown() - columns, 0, static_cast<int>(list.size()));
  list.erase(list.begin(), list.begin() + keep);
  if (open) std::reverse(list.begin(), list.end());
  ReadFoldTimings();
  FoldAnimation(std::move(list), 0, open);
  MoreButtonRedDot(false);
  if (!open) Reposition(FoldOutMenu + kTableOffset, true);
}

// One button after the other: a first fade, then the shine, then a second fade.
void VTMainUI::FoldAnimation(std::vector<Ref<engine::SceneObject>> list, int index, bool closing) {
  // A button that went before its turn ends the chain, so no animation stays marked as running.
  if (index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) {
    isButtonAnimationing = false;
    return;
  }
  isButtonAnimationing = true;
  Ref<engine::SceneObject> button = list[static_cast<std::size_t>(index)];
  Ref<ui::TweenAlpha> fade = ui::TweenAlpha::Begin(
      *button, firstFadeSeconds.value_or(0),
      closing ? firstFadeClosedAlpha.value_or(0) : firstFadeOpenAlpha.value_or(1));
  if (!fade) {
    isButtonAnimationing = false;
    return;
  }
  fade->SetOnFinished(Bind(this, [this, list, index, closing, button] {
    // The next steps start outside the fade's own finish, which they change.
    core::VTTickHelper::Waitfor(Bind(this, [this, list, index, closing,
                                            button] { SecondFade(list, index, closing, button); }),
                                0.0f, this);
  }));
}

void VTMainUI::SecondFade(const std::vector<Ref<engine::SceneObject>>& list, int index,
                          bool closing, const Ref<engine::SceneObject>& button) {
  // A button that went meanwhile ends the chain, so no animation is left marked as running.
  if (!button) {
    isButtonAnimationing = false;
    return;
  }
  ShineParticles(*button, !closing);
  if (Ref<ui::TweenAlpha> second = ui::TweenAlpha::Begin(
          *button, secondFadeSeconds.value_or(0),
          closing ? secondFadeClosedAlpha.value_or(0) : secondFadeOpenAlpha.value_or(1))) {
    second->RemoveAllOnFinished();
  }
  FoldAnimation(list, index + 1, closing);
}

}  // namespace vt::main
