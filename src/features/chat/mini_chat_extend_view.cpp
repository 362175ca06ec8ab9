#include "features/chat/mini_chat_extend_view.h"

#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/talk_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Frames the moved lines take to lay themselves out before the tables swap.
constexpr int kUnfoldFrames = 3;
constexpr int kFoldFrames = 1;

template <class V>
V Towards(const V& from, const V& to, float f) {
  return from + (to - from) * f;
}

}  // namespace

void MiniChatExtendView::OnBound(core::IVTRefData& table) {
  if (table.Exist(FoldButton)) {
    const glm::dvec3 at = VTRefDataBaseExtension::GetPosition(table, FoldButton, true);
    buttonInitPos = {at.x, at.y};
  }
  if (table.Exist(Background)) {
    bgInitSize = {bgWidth, VTRefDataExtension::GetHeight(table, Background)};
    bgInitY = VTRefDataBaseExtension::GetPosition(table, Background, true).y;
  }
  displayInitAre = textOpenClip;
  bgDisplayInitAre = backgroundOpenClip;
  if (table.Exist(FoldedLines))
    foldedTableY_ = VTRefDataBaseExtension::GetPosition(table, FoldedLines, true).y;
}

void MiniChatExtendView::OnTrimmed() {
  if (!isOpenExtend) ShowNewestFolded();
}

// Folded, the table keeps every line but only the newest two show: the table rises by the lines
// above them, which go out of the strip's top, so that no line is ever cut at its foot.
void MiniChatExtendView::ShowNewestFolded() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(FoldedLines) || items.empty()) return;
  std::erase_if(items, [](const Ref<TalkItem>& item) { return !item; });
  if (items.empty()) return;
  // The first line laid out stands at the table's top; later layouts keep that place.
  if (!firstLineY_ && items.size() == 1)
    firstLineY_ = items.front()->GetTransform().LocalPosition().y;
  const double top = firstLineY_.value_or(items.front()->GetTransform().LocalPosition().y);
  const std::size_t first = items.size() > kFoldedLines ? items.size() - kFoldedLines : 0;
  const double rise = top - items[first]->GetTransform().LocalPosition().y;
  glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, FoldedLines, true);
  at.y = foldedTableY_ + rise;
  VTRefDataBaseExtension::SetPosition(*table, FoldedLines, at, true);
}

void MiniChatExtendView::UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) {
  MiniChatStrip::UpdateChatList(lines);
  if (!lines || lines.Empty()) SetAlpha();
}

void MiniChatExtendView::SetAlpha() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float alpha = items.empty() ? 0.0f : 1.0f;
  for (int id : {FoldButton, Background}) {
    if (table->Exist(id)) VTRefDataExtension::SetAlpha(*table, id, alpha);
  }
}

void MiniChatExtendView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OpenKey: return OnFunction();
    case FoldKey: return OnShowState();
    default: break;
  }
}

// Folding and unfolding: the lines move to the other state's table, which shows once they have
// been laid out; the panels, the background and the button glide to their new places.
void MiniChatExtendView::OnShowState() {
  if (isTrigger) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  isOpenExtend = !isOpenExtend;
  const int to = LineTable();
  engine::Transform* target = table->Exist(to) ? table->GetEngineElementTransform(to) : nullptr;
  if (target) {
    for (const Ref<TalkItem>& item : items) {
      if (item) item->GetTransform().SetParent(target, false);
    }
    VTRefDataExtension::Reposition(*table, to, false, true, true);
  }
  core::VTTickHelper::Waitfor(Bind(this, &MiniChatExtendView::SwapTables),
                              isOpenExtend ? kUnfoldFrames : kFoldFrames,
                              core::FrameCountType::EndOfFrame, this);
  isTrigger = true;
  animation_ = core::VTTickHelper::Update(Bind(this, &MiniChatExtendView::Animate), this);
}

void MiniChatExtendView::SwapTables() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int shown = LineTable();
  const int hidden = isOpenExtend ? FoldedLines : UnfoldedLines;
  if (table->Exist(hidden)) VTRefDataBaseExtension::SetVisible(*table, hidden, false);
  if (table->Exist(shown)) {
    VTRefDataBaseExtension::SetVisible(*table, shown, true);
    VTRefDataExtension::Reposition(*table, shown, false, true, true);
  }
}

void MiniChatExtendView::Animate(float deltaTime) {
  if (!isTrigger) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float f = std::min(1.0f, deltaTime * kSpeed);
  auto glide = [&](const Ref<ui::UIPanel>& panel, const glm::vec4& target) {
    if (!panel) return;
    glm::vec4 next = Towards(panel->baseClipRegion(), target, f);
    if (glm::length(next - target) < kSnap) next = target;
    panel->SetBaseClipRegion(next);
  };
  glide(textPanel, isOpenExtend ? displayExtendAre : displayInitAre);
  glide(backgroundPanel, isOpenExtend ? bgDisplayExtendAre : bgDisplayInitAre);
  const float targetHeight = isOpenExtend ? bgExtendedSize.y : bgInitSize.y;
  if (table->Exist(Background)) {
    const float height = static_cast<float>(VTRefDataExtension::GetHeight(*table, Background));
    const float next = Towards(height, targetHeight, f);
    VTRefDataExtension::SetHeight(
        *table, Background, static_cast<int>(isOpenExtend ? std::ceil(next) : std::trunc(next)));
  }
  if (!table->Exist(FoldButton)) return StopAnimation();
  const glm::vec2 target = isOpenExtend ? buttonExtendPos : buttonInitPos;
  const glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, FoldButton, true);
  glm::vec2 next = Towards(glm::vec2(at.x, at.y), target, f);
  const float depth = Towards(static_cast<float>(at.z), 0.0f, f);
  if (glm::length(next - target) >= kSnap) {
    VTRefDataBaseExtension::SetPosition(*table, FoldButton, {next.x, next.y, depth}, true);
    return;
  }
  VTRefDataBaseExtension::SetPosition(*table, FoldButton, {target.x, target.y, 0}, true);
  SetBackgroundHeight(static_cast<int>(targetHeight));
  // The button may arrive before the panels: they end on their areas with it, or a folded strip
  // would keep a sliver of the large area, and of the lines above its two.
  if (textPanel) textPanel->SetBaseClipRegion(isOpenExtend ? displayExtendAre : displayInitAre);
  if (backgroundPanel)
    backgroundPanel->SetBaseClipRegion(isOpenExtend ? bgDisplayExtendAre : bgDisplayInitAre);
  if (table->Exist(FoldArrow)) {
    if (engine::Transform* arrow = table->GetEngineElementTransform(FoldArrow)) {
      arrow->SetLocalRotation(
          glm::quat(glm::radians(glm::vec3(0, 0, isOpenExtend ? 180.0f : 0.0f))));
    }
  }
  StopAnimation();
}

// The background grows and shrinks from its bottom edge, which stays with the folded strip.
void MiniChatExtendView::SetBackgroundHeight(int height) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Background)) return;
  VTRefDataExtension::SetHeight(*table, Background, height);
  glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, Background, true);
  at.y = bgInitY + (height - bgInitSize.y) / 2.0;
  VTRefDataBaseExtension::SetPosition(*table, Background, at, true);
}

void MiniChatExtendView::StopAnimation() {
  isTrigger = false;
  if (animation_) animation_->Dispose();
  animation_ = nullptr;
}

}  // namespace vt::chat
