#include "features/chat/mini_chat_view.h"

#include <algorithm>
#include <limits>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/chat/talk_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// The engine's equality of two areas: closer than this squared.
constexpr float kSameArea = 9.9999994e-11f;

glm::vec4 Closed(glm::vec4 area) {
  area.w = MiniChatView::kClosedHeight;
  return area;
}

}  // namespace

void MiniChatView::OnBound(core::IVTRefData& table) {
  if (textPanel) {
    textClosedClip = Closed(textOpenClip);
    textPanel->SetBaseClipRegion(textClosedClip);
    ShowMarks(false);
  }
  if (backgroundPanel) {
    backgroundClosedClip = Closed(backgroundOpenClip);
    backgroundPanel->SetBaseClipRegion(backgroundClosedClip);
  }
  if (table.Exist(Background))
    bgInitX = VTRefDataBaseExtension::GetPosition(table, Background, true).x;
  core::VTTickHelper::FixedUpdate(Bind(this, &MiniChatView::Tick), this);
}

void MiniChatView::ShowMarks(bool open) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(open ? ClosedMark : OpenMark))
    VTRefDataBaseExtension::SetVisible(*table, open ? ClosedMark : OpenMark, false);
  if (table->Exist(open ? OpenMark : ClosedMark))
    VTRefDataBaseExtension::SetVisible(*table, open ? OpenMark : ClosedMark, true);
}

// Open while the timer runs, closed once it ran out: both panels glide to their areas, and the
// marks change when the text panel arrives.
void MiniChatView::Tick(float) {
  const auto delta = static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
  tickTime -= delta;
  const bool open = tickTime > 0;
  const float fraction = delta * kSpeed;
  if (textPanel && MoveTowards(*textPanel, open ? textOpenClip : textClosedClip, fraction))
    ShowMarks(open);
  if (backgroundPanel)
    MoveTowards(*backgroundPanel, open ? backgroundOpenClip : backgroundClosedClip, fraction);
}

bool MiniChatView::MoveTowards(ui::UIPanel& panel, const glm::vec4& target, float fraction) {
  const glm::vec4 area = panel.baseClipRegion();
  const glm::vec4 rest = target - area;
  if (glm::dot(rest, rest) < kSameArea) return false;
  glm::vec4 next = area + rest * fraction;
  if (glm::length(target - next) < kArrival) {
    panel.SetBaseClipRegion(target);
    return true;
  }
  panel.SetBaseClipRegion(next);
  return false;
}

int MiniChatView::LineWidth(TalkItem& item) {
  Ref<core::IVTRefData> line = item.RefData();
  const int tag = line && line->Exist(TalkItem::ChannelSprite)
                      ? VTRefDataExtension::GetWidth(*line, TalkItem::ChannelSprite)
                      : 0;
  return bgWidth + tag + item.TextTotalWidth();
}

int MiniChatView::BackgroundWidth(int adaptiveWidth, int newest, int older, int olderLabel) {
  // Without its constant the background has no widest size, rather than none at all.
  const int widest = adaptiveWidth > 0 ? adaptiveWidth : std::numeric_limits<int>::max() / 2;
  if (older < 0 || newest >= older) return std::min(newest, widest);
  if (older < widest + kWidthSlack) return std::min(older, widest);
  return std::min(std::max(newest, older - olderLabel), widest);
}

// The background follows the lines: as wide as the newest, or the one before when that is wider,
// never wider than the constant allows.
void MiniChatView::OnTrimmed() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || items.empty() || !table->Exist(Background)) return;
  Ref<TalkItem> newest = items.back();
  if (!newest) return;
  int width = 0;
  if (items.size() == 1) {
    width = BackgroundWidth(adaptiveWidth, LineWidth(*newest), -1, 0);
  } else {
    Ref<TalkItem> older = items[items.size() - 2];
    if (!older) return;
    Ref<core::IVTRefData> olderLine = older->RefData();
    const int olderLabel = olderLine && olderLine->Exist(TalkItem::TextLabel)
                               ? VTRefDataExtension::GetWidth(*olderLine, TalkItem::TextLabel)
                               : 0;
    width = BackgroundWidth(adaptiveWidth, LineWidth(*newest), LineWidth(*older), olderLabel);
  }
  VTRefDataExtension::SetWidth(*table, Background, width);
  // It widens from its left edge, where the lines start.
  glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, Background, true);
  at.x = bgInitX + (width - bgWidth) / 2.0;
  VTRefDataBaseExtension::SetPosition(*table, Background, at, true);
}

}  // namespace vt::chat
