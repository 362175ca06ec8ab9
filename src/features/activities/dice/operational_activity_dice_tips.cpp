/*
 * Fills the two tips that the dice screen opens. Both take their list out of the first `std::any`
 * they are given and stay empty when it is missing or of another type. The results tip then adds
 * its lines one at a time through a chain of delayed calls, scrolling after each; the targets tip
 * fills all its rows from one list update. Each target row loads its reward cell asynchronously,
 * so a row can be given new data before its cell arrives.
 */
#include "features/activities/dice/operational_activity_dice_tips.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
// A claimed target's words: the deep green of the claimed mark, which reads on the row's
// parchment (a pure green would not).
const glm::vec4 kClaimedGreen(0.18f, 0.49f, 0.196f, 1);
// The reward's slot is drawn smaller than a full cell, so that it sits inside its row's rims.
constexpr float kAwardCellScale = 0.8f;

}  // namespace

// The results tip. --------------------------------------------------------------------------

void DiceQuickThrowResultsTip::Init(const std::vector<std::any>& datas) {
  // The pointer form of `any_cast` gives null on a type mismatch instead of throwing. The list is
  // copied because `ShowText` removes each line as it shows it.
  if (datas.empty()) return;
  const auto* texts = std::any_cast<List<protocol::String>>(&datas[0]);
  if (texts == nullptr || !*texts || texts->Empty()) return;
  ShowText(texts->Copy());
}

void DiceQuickThrowResultsTip::ShowText(List<protocol::String> texts) {
  if (texts.Empty()) {
    StartCoroutineWaitForSeconds(kLastScroll, [this] { OnScrollView(); });
    return;
  }
  // Each round waits, shows the first line, drops it and calls `ShowText` with the rest, so even
  // the first line comes after a pause. Three lines appear at about 0.3, 0.6 and 0.9 seconds, and
  // the empty list then asks for one last scroll 0.1 seconds later. A fade lasts longer than the
  // pause, so several lines fade in at once.
  StartCoroutineWaitForSeconds(kLineEvery, [this, texts]() mutable {
    Ref<core::IVTRefData> table = RefData();
    if (!table) return;
    const std::string line = texts[0].Str();
    texts.RemoveAt(0);
    Ref<ui::UILabel> label =
        VTRefDataBaseExtension::Instantiate<ui::UILabel>(*table, LineGrid, LineTemplate);
    VTRefDataExtension::Reposition(*table, LineGrid, true, true);
    if (label) {
      label->Object().SetActive(true);
      label->SetTextProperty(line);
      // The label starts clear, or it would flash at full strength before its fade.
      label->SetAlpha(0);
      ui::TweenAlpha::Begin(label->Object(), kLineFade, 1);
    }
    OnScrollView();
    ShowText(texts);
  });
}

// Once the last line lies at or past the bottom of the view, the view shows the end.
void DiceQuickThrowResultsTip::OnScrollView() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LineGrid) || !table->Exist(LineScroll)) return;
  engine::Transform* grid = table->GetEngineElementTransform(LineGrid);
  if (!grid || grid->ChildCount() == 0) return;
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(LineScroll);
  Ref<ui::UIPanel> panel = scroll ? scroll->Object().GetComponent<ui::UIPanel>() : nullptr;
  if (!panel) return;
  const engine::Transform& last = grid->GetChild(grid->ChildCount() - 1);
  // Rows run down from the grid's origin, so the offset is compared without its sign: with a clip
  // height of 300, a last line at y = -320 scrolls the view and one at -280 leaves it alone.
  if (std::abs(last.LocalPosition().y) >= panel->baseClipRegion().w) {
    scroll->SetDragAmount(1, 1, false);
  }
}

// The targets tip. --------------------------------------------------------------------------

void DiceMarchRewardsTip::Init(const std::vector<std::any>& datas) {
  if (datas.empty()) return;
  const auto* awards = std::any_cast<List<Ptr<messages::MarchNumAward>>>(&datas[0]);
  if (awards == nullptr || !*awards) return;
  VTRefDataExtension::UpdateListRef<DiceTargetItem, Ptr<messages::MarchNumAward>>(
      *this, TargetGrid, RowTemplate, items, *awards,
      [](DiceTargetItem& row, const Ptr<messages::MarchNumAward>& award) { row.Init(award); },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, TargetGrid, true, true);
        }
      });
}

void DiceTargetItem::Init(const Ptr<messages::MarchNumAward>& award) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !award) return;
  const bool claimed = award->State() == kClaimed;
  // Read once, before the first `SetColor` below; read later, it could pick up the claimed green
  // and a reused row would never get its own colour back.
  if (!plainColour) plainColour = VTRefDataExtension::GetColor(*table, DescLabel);
  VTRefDataExtension::SetColor(*table, DescLabel, claimed ? kClaimedGreen : *plainColour);
  VTRefDataExtension::SetText(*table, DescLabel, award->Desc().Str());
  if (table->Exist(ClaimedMark)) VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, claimed);
  const bool hasAward = award->Award() && !award->Award().Empty();
  shownAward = hasAward ? award->Award()[0] : nullptr;
  // An existing cell is reused, and hidden when the new target has no reward.
  if (awardCell) {
    awardCell->Object().SetActive(hasAward);
    if (hasAward) awardCell->SetData(shownAward);
    return;
  }
  // While a load is under way no second one starts, as that would put two cells on one mount; the
  // callback reads `shownAward`, which is already the newest reward.
  if (!hasAward || !table->Exist(AwardMount) || awardLoading) return;
  awardLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, AwardMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        // Cleared before the null check, so that a load that brought nothing can be tried again by
        // the next `Init`.
        awardLoading = false;
        if (!cell) return;
        awardCell = cell;
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        cell->SetScale(kAwardCellScale);
        // The target shown now, should the row have been given another while the cell came.
        cell->Object().SetActive(static_cast<bool>(shownAward));
        if (shownAward) cell->SetData(shownAward);
      }));
}

void DescribeDiceTips(engine::ComponentRegistry& registry) {
  registry.Register<DiceQuickThrowResultsTip>();
  registry.Register<DiceMarchRewardsTip>();
  registry.Register<DiceTargetItem>();
}

}  // namespace vt::activities
