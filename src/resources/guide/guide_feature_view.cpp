/*
 * Turns the JSON text in the guide step's message into a feature announcement and animates its
 * progress bar. Init parses the text, fills those template elements that exist, sets the bar one
 * step back and starts the opening animation, whose callback moves the bar on. OnNext plays the
 * closing animation and leaves the advance to the base class in that animation's callback.
 */
#include "resources/guide/guide_feature_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

GuideFeatureView::GFItem GuideFeatureView::Parse(const std::string& json) {
  GFItem item;
  // With exceptions turned off, malformed text yields a discarded value, which the object check
  // below rejects along with arrays and bare numbers.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (!root.is_object()) return item;
  auto text = [&](const char* key) {
    auto found = root.find(key);
    return found != root.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  // A value of the wrong type counts as missing: both "3" in quotes and 3.0 give 0, since neither
  // is a JSON integer.
  auto number = [&](const char* key) {
    auto found = root.find(key);
    return found != root.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
  };
  item.title = text("title");
  item.message = text("message");
  item.image = number("image");
  item.progress = number("progress");
  item.maxValue = number("maxValue");
  if (auto found = root.find("resource"); found != root.end() && found->is_object()) {
    auto resource = MakePtr<messages::VTQ_ResourceResponse>();
    try {
      protocol::RecordJson::Read(found->dump(), *resource);
      // Assigned only after Read returns, so a record that failed halfway never reaches the view.
      item.resource = resource;
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): no cell is the answer
      // A reward the record cannot hold shows no cell.
    }
  }
  return item;
}

float GuideFeatureView::Fraction(int32_t progress, int32_t maxValue) {
  // Also avoids dividing by zero. The result is not clamped: 7 of 5 gives 1.4.
  if (maxValue <= 0) return 0;
  return static_cast<float>(progress) / static_cast<float>(maxValue);
}

void GuideFeatureView::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const GFItem item = Parse(data->Message().Str());
  if (table->Exist(Title)) VTRefDataExtension::SetText(*table, Title, item.title);
  if (table->Exist(MessageText)) VTRefDataExtension::SetText(*table, MessageText, item.message);
  if (table->Exist(RewardCell) && item.resource) {
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(RewardCell)) {
      cell->SetResponse(item.resource);
    }
  }
  if (table->Exist(ProgressText)) {
    VTRefDataExtension::SetText(
        *table, ProgressText,
        Format(app::ConstDict::Instance()->Get(kProgressText), item.progress, item.maxValue));
  }
  Ref<ui::UIProgressBar> bar =
      table->Exist(ProgressBar) ? table->GetEngineElement<ui::UIProgressBar>(ProgressBar) : nullptr;
  // The bar starts at the step before this one, empty for the first (whatever the template
  // left in it), and springs to this one once the view has opened.
  if (bar) bar->SetValue(Fraction(std::max(item.progress - 1, 0), item.maxValue));
  // 0 is what Parse leaves for a missing image, so the template's own texture stays.
  if (item.image != 0 && table->Exist(Image)) {
    VTRefDataExtension::SetTexture(*table, Image, item.image,
                                   static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                                   kImagePriority);
  }
  // Progress 3 of 5 starts the bar at 0.4 and ends it at 0.6. The callback captures this by value
  // because item is gone once Init returns.
  const float target = Fraction(item.progress, item.maxValue);
  // Once the view has opened, the bar springs from the step before to this one.
  PlayStepAnimation(OpenAnimation, Bind(this, [this, target] {
                      // The table is fetched again because the callback runs later, when the table
                      // or the bar may no longer be there.
                      Ref<core::IVTRefData> t = RefData();
                      if (!t || !t->Exist(ProgressBar)) return;
                      VTRefDataExtension::SetSliderValue(*t, ProgressBar, target, true,
                                                         VTRefDataExtension::kSliderSpringSeconds);
                    }));
}

void GuideFeatureView::OnNext() {
  if (mCallNext || closing) return;
  // Set before the animation starts, so repeated calls while it plays return above and do not
  // start it again.
  closing = true;
  // The qualified call matters: a plain OnNext() would dispatch back here, stop at the closing
  // check and never advance the guide.
  PlayStepAnimation(CloseAnimation, Bind(this, [this] { AbstractGuideScene::OnNext(); }));
}

}  // namespace vt::resources
