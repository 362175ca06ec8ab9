/*
 * Counts seconds down into one label of the owner's binding table. SetCountDownTime ends the
 * earlier countdown, starts a repeating tick and takes the first step itself; each TickTime
 * writes, lowers the count and finally stops the tick and writes the end text.
 */
#include "features/world_map/satrap/countdown_label.h"

#include <utility>

#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_base_mono.h"
#include "core/timing/vt_tick_helper.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {

CountdownLabel::CountdownLabel(core::VTBaseMono& holder, int label, std::string end)
    : owner(&holder), element(label), endText(std::move(end)) {}

void CountdownLabel::Stop() {
  if (tick) tick->Dispose();
  tick = nullptr;
}

void CountdownLabel::SetCountDownTime(int32_t seconds, bool clearOnStop) {
  Stop();
  if (seconds == kStopped) {
    if (clearOnStop) Write("");
    return;
  }
  if (!owner) return;
  countDownTime = seconds;
  // The first value shows at once, then one a second.
  tick = core::VTTickHelper::Repeat(Bind(owner.Get(), [this] { TickTime(); }), 1.0f, 1.0f,
                                    owner.Get());
  // Must follow the assignment of `tick`: from 1 second this very step reaches the end, and its
  // Stop() has to find the tick to dispose it.
  TickTime();
}

void CountdownLabel::TickTime() {
  Write(app::Utils::GetTimeHHMMSS(countDownTime, true, 1));
  // From 3 the label shows 3, then 2; the third step writes 1 and replaces it at once with the end
  // text. While running, Remaining() is thus one below the value shown.
  --countDownTime;
  if (countDownTime >= 1) return;
  Stop();
  Write(endText);
}

void CountdownLabel::Write(const std::string& text) {
  auto* bound = owner ? dynamic_cast<core::IVTRefDataMono*>(owner.Get()) : nullptr;
  Ref<core::IVTRefData> table = bound ? bound->RefData() : nullptr;
  if (table && table->Exist(element)) ui::VTRefDataExtension::SetText(*table, element, text);
}

}  // namespace vt::world_map
