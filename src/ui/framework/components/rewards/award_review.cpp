#include "ui/framework/components/rewards/award_review.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using Awards = List<Ptr<messages::VTQ_ResourceResponse>>;
// How far under the background's top edge the title plate's centre lies, and how far inside its
// top right corner the close button's, as in a window.
constexpr double kTitleDrop = 46;
constexpr double kCloseInset = 36;
// The least room between the title plate's end and the close button's edge.
constexpr int kTitleCloseGap = 6;
// The rewards' names, as a card's names are read: larger than the cell's own caption, which a
// cell drawn smaller elsewhere keeps.
constexpr int kNameSize = 20;

}  // namespace

void AwardReview::Review(AwardReviewSettings settings) {
  Ptr<IScreenManager> screens = Service<IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(kSceneId, Unbound<void(Ref<IVTSceneViewer>)>(
                                   [settings = std::move(settings)](Ref<IVTSceneViewer> viewer) {
                                     if (Ref<AwardReview> review = RefCast<AwardReview>(viewer)) {
                                       review->SetData(settings.awards, settings.title);
                                     }
                                   }));
}

void AwardReview::Review(const Awards& awards, const std::string& title) {
  Review(AwardReviewSettings{awards, title});
}

void AwardReview::SetData(const Awards& awards, const std::string& title) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int n = awards ? awards.Count() : 0;
  // The least width is tested first, so a least width above the most wins.
  int width = n * table->GetElement<int32_t>(WidthPerReward);
  if (width < table->GetElement<int32_t>(LeastWidth)) {
    width = table->GetElement<int32_t>(LeastWidth);
  } else if (width > table->GetElement<int32_t>(MostWidth)) {
    width = table->GetElement<int32_t>(MostWidth);
  }
  // However few the rewards, the title plate keeps clear of the close button on either side of
  // it, so that a long title ("3rd place rewards") is never wider than the window under it.
  Ref<UIWidget> plate = table->GetEngineElement<UIWidget>(TitlePlate);
  Ref<UIWidget> close = table->GetEngineElement<UIWidget>(CloseButton);
  if (plate && close) {
    const int room =
        plate->width() + 2 * (static_cast<int>(kCloseInset) + close->width() / 2 + kTitleCloseGap);
    if (width < room) width = room;
  }
  Ref<UIGrid> grid = table->GetEngineElement<UIGrid>(CellGrid);
  const int perLine = grid ? grid->maxPerLine : kDefaultPerLine;
  const int height = table->GetElement<int32_t>(n > perLine ? MoreLinesHeight : OneLineHeight);
  if (Ref<UIWidget> background = table->GetEngineElement<UIWidget>(Background)) {
    background->SetDimensions(width, height);
  }
  FollowBackground(width, height);

  engine::Transform* cellParent = table->GetEngineElementTransform(CellGrid);
  VTRefDataExtension::UpdateListPoolUnitRef<ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, CellGrid, kItemCell, VTRefDataExtension::kUIComponentResType, cells_,
      awards ? awards : Awards::Make(),
      [this, cellParent](ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& award) {
        core::TransformExtension::Default(cell.GetTransform(), cellParent, true);
        cell.SetMode(ItemCellView::Mode::Normal);
        cell.SetScale(1.0f);
        cell.SetData(award);
        if (Ref<core::IVTRefData> parts = cell.RefData()) {
          if (parts->Exist(ItemCellView::NameLabel) && award) {
            if (Ref<UILabel> name = parts->GetEngineElement<UILabel>(ItemCellView::NameLabel)) {
              name->SetFontSize(kNameSize);
            }
            VTRefDataExtension::SetText(*parts, ItemCellView::NameLabel, award->Resource().Str());
          }
          // A preview shows what is won; the description and the amount needed are the tip's.
          for (int part : {ItemCellView::DescLabel, ItemCellView::RequiredLabel}) {
            if (parts->Exist(part)) core::VTRefDataBaseExtension::SetVisible(*parts, part, false);
          }
        }
        cell.SetClickEvent(Bind(this, &AwardReview::OnCellClick));
      },
      nullptr, true);

  if (!title.empty() && table->Exist(TitleLabel)) {
    VTRefDataExtension::SetText(*table, TitleLabel, title);
  }
}

// The title plate keeps inside the background's top edge and the close button inside its top
// right corner, where a window has them, so that neither floats inside a short window nor hides
// behind a tall one.
void AwardReview::FollowBackground(int width, int height) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* background = table->GetEngineElementTransform(Background);
  if (!background) return;
  const glm::dvec3 centre = background->LocalPosition();
  const double top = centre.y + height / 2.0;
  if (engine::Transform* plate = table->GetEngineElementTransform(TitlePlate)) {
    plate->SetLocalPosition({centre.x, top - kTitleDrop, plate->LocalPosition().z});
  }
  if (engine::Transform* close = table->GetEngineElementTransform(CloseButton)) {
    close->SetLocalPosition(
        {centre.x + width / 2.0 - kCloseInset, top - kCloseInset, close->LocalPosition().z});
  }
}

void AwardReview::OnCellClick(Ref<ItemCellView> cell) {
  ui::ViewUtils::ShowItemTip(cell);
}

void AwardReview::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void AwardReview::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AwardReview>(DescribeScreen<AwardReview>);
}

}  // namespace vt::ui
