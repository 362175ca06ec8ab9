// The crusade screen's frame: the fight played forward between two replies.
#include <algorithm>
#include <unordered_map>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/allies/crusade/allied_forces_crusade_items.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::allies {
namespace {

using messages::HunsRanking;
using ui::VTRefDataExtension;

constexpr int kFewestBubbles = 3;
constexpr int kMostBubbles = 5;
// A light red: the bubbles' plates are ink, on which a pure red is hard to read.
constexpr const char* kBubbleColour = "[FF7A6E]";

}  // namespace

void AlliedForcesCrusadeView::Update() {
  if (!isInit) return;
  Advance(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void AlliedForcesCrusadeView::Advance(float dt) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int64_t powerSum = 0;
  int64_t killSum = 0;
  bool fighting = false;
  for (const auto& row : rankItems) {
    if (!row) continue;
    row->CalculateData(dt);
    powerSum += row->GetTotalPower();
    killSum += row->GetCurrentKillNum();
    if (row->Resp && row->Resp->Countdown() > 0) fighting = true;
  }
  sortTime += dt;
  const bool second = sortTime >= sortIntervalTime;
  if (second) {
    // The bubbles speak of the total before this frame's count.
    if (totalKillNum != 0) {
      if (!fighting) {
        if (table->Exist(BubbleAnimation))
          VTRefDataExtension::StopAnimation(*table, BubbleAnimation);
      } else {
        if (table->Exist(BubbleAnimation) &&
            !VTRefDataExtension::IsPlayingAnimation(*table, BubbleAnimation))
          VTRefDataExtension::StartAnimation(*table, BubbleAnimation);
        MakeBubbles();
      }
    } else if (fighting) {
      MakeBubbles();
    }
  }
  totalKillNum = killSum;
  totalKillElapseTime += dt;
  if (totalKillElapseTime >= totalKillRefreshTime) {
    totalKillElapseTime = 0;
    ShowTotalKills();
  }
  if (powerSum != totalFighting) {
    totalFighting = powerSum;
    SayText(TotalPowerLabel, app::Utils::GetValString(totalFighting, kPowerCompactFrom));
  }
  AdvanceProgress();
  if (second) {
    sortTime = 0;
    sortHunsRankings.Clear();
    for (const auto& row : rankItems) {
      if (!row || !row->Resp) continue;
      sortHunsRankings.Add(row->Resp);
      row->TickTime();
    }
    std::vector<Ptr<HunsRanking>> sorted(sortHunsRankings.begin(), sortHunsRankings.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a->Num_long() > b->Num_long(); });
    std::unordered_map<const HunsRanking*, int32_t> places;
    for (size_t i = 0; i < sorted.size(); ++i)
      places[sorted[i].Get()] = static_cast<int32_t>(i + 1);
    for (const auto& row : rankItems) {
      if (!row || !row->Resp) continue;
      const int32_t place = places[row->Resp.Get()];
      // The grids change only when a place does.
      if (row->Resp->Rank() != place) layoutDirty_ = true;
      row->SetRank(place);
    }
  }
  repositionTime += dt;
  if (repositionTime >= repositionIntervalTime) {
    repositionTime = 0;
    if (layoutDirty_) RepositionGrids();
    layoutDirty_ = false;
  }
  CollectVisibleRows();
}

void AlliedForcesCrusadeView::MakeBubbles() {
  if (!_feedbackControl) return;
  const auto point = static_cast<size_t>(random.Next(0, kBubblePoints));
  const int count = random.Next(kFewestBubbles, kMostBubbles + 1);
  const auto c = static_cast<float>(totalKillNum);
  std::vector<std::string> bubbles;
  for (int i = 0; i < count; ++i) {
    const auto value = static_cast<int64_t>(random.Range(c - _minRate * c, c + _maxRate * c));
    bubbles.push_back(Format("-{0}", value));
  }
  // Each second's figures tell the enemy's toll as it stood then: those of the last one still
  // waiting for room to rise are stale and give way.
  _feedbackControl->ReplaceInfo(bubbles, _feedBackPoint[point].Get(), kBubbleColour);
}

// The progress bar's segments follow the summed kills; a threshold passed makes its node
// claimable at once, before the next reply confirms it.
void AlliedForcesCrusadeView::AdvanceProgress() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || crusadeAwardItems.empty()) return;
  // A segment's tween starts only when its value changes: one begun again every frame would
  // never leave its start.
  stageTargets_.resize(crusadeAwardItems.size(), -1.0f);
  auto segment = [&](size_t k, float value) {
    const int id = _stageIndex + static_cast<int>(k);
    if (stageTargets_[k] == value || !table->Exist(id)) return;
    stageTargets_[k] = value;
    VTRefDataExtension::SetSliderValue(*table, id, value, true, kTweenSeconds);
  };
  size_t i = 0;
  while (i < crusadeAwardItems.size() &&
         (!crusadeAwardItems[i] || crusadeAwardItems[i]->Threshold() <= totalKillNum))
    ++i;
  if (i == crusadeAwardItems.size()) {
    for (size_t k = 0; k < crusadeAwardItems.size(); ++k) {
      segment(k, 1);
      if (crusadeAwardItems[k] && crusadeAwardItems[k]->State() == Pending)
        crusadeAwardItems[k]->SetAwardState(Claimable);
    }
    return;
  }
  for (size_t k = 0; k < crusadeAwardItems.size(); ++k) {
    if (k != i) segment(k, k < i ? 1.0f : 0.0f);
  }
  const int64_t before =
      i == 0 || !crusadeAwardItems[i - 1] ? 0 : crusadeAwardItems[i - 1]->Threshold();
  const int64_t span = crusadeAwardItems[i]->Threshold() - before;
  // Two equal thresholds leave no span: the segment is full rather than divided by nothing.
  segment(i, span > 0 ? std::clamp(static_cast<float>(static_cast<double>(totalKillNum - before) /
                                                      static_cast<double>(span)),
                                   0.0f, 1.0f)
                      : 1.0f);
  const Ref<AlliedForcesCrusadeAwardItem>& node = crusadeAwardItems[i];
  if (targetItem && targetItem != node) {
    // A node the server already marked claimed stays claimed.
    if (targetItem->State() == Pending) targetItem->SetAwardState(Claimable);
    targetItem = node;
    SetButton(OneKeyButton, ui::VTUITriggerState::Normal);
  } else if (!targetItem) {
    targetItem = node;
  }
}

// The bars share one scale: the largest count among the rows the panel shows.
void AlliedForcesCrusadeView::CollectVisibleRows() {
  list.clear();
  int64_t largest = 0;
  for (const auto& row : rankItems) {
    if (!row || !row->Object().ActiveInHierarchy()) continue;
    if (panel) {
      Ref<ui::UIWidget> widget = row->Object().GetComponent<ui::UIWidget>();
      if (widget && !panel->IsVisible(*widget)) continue;
    }
    list.push_back(row);
    largest = std::max(largest, row->GetCurrentKillNum());
  }
  for (const auto& row : list) row->SetScale(largest);
}

}  // namespace vt::allies
