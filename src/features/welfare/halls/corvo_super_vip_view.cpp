/*
 * Shows what must be paid and either the contact or its mask, redrawn from two sides: a parsed
 * message and a change in the amount paid. Both go through Refresh, which sets each label anew, so
 * neither depends on what the other drew before. Listen follows the base class's own start.
 */
#include "features/welfare/halls/corvo_super_vip_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::welfare {
namespace {

using ui::VTRefDataExtension;
using ui::components::ConstFormat;

}  // namespace

void CorvoSuperVipView::_OnStart() {
  SuperVipContactView::_OnStart();
  Listen();
}

// Presence is tested, not the value: an amount of 0 that was sent is used as it is.
int32_t CorvoSuperVipView::Needed() const {
  return needPayCount ? *needPayCount : app::ConstDict::Instance()->GetI32(kDefaultNeeded, 0);
}

void CorvoSuperVipView::OnMessage(const Parsed& parsed) {
  // The message's own texts as they are, even empty: the defaults stand in on payments only.
  Refresh(Needed(), PayGold(), lumoNum, maskLumoSymbol);
  LoadImage(parsed);
}

// Each text falls back by itself: a message that brought a contact but no mask shows its own
// contact and the default mask.
void CorvoSuperVipView::OnPayGold(int32_t payGold) {
  auto consts = app::ConstDict::Instance();
  Refresh(Needed(), payGold, lumoNum.empty() ? consts->Get(kDefaultContact) : lumoNum,
          maskLumoSymbol.empty() ? consts->Get(kDefaultMask) : maskLumoSymbol);
}

void CorvoSuperVipView::Refresh(int32_t needed, int32_t payGold, const std::string& contact,
                                const std::string& mask) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool reached = Reached(needed, payGold);
  VTRefDataExtension::SetText(*table, NeededLabel, ConstFormat(kNeededFormat, needed));
  VTRefDataExtension::SetText(*table, ContactLabel, reached ? contact : mask);
  // Once the amount is reached the label is emptied, or the last missing sum would stay on screen.
  VTRefDataExtension::SetText(
      *table, MissingLabel,
      reached ? std::string() : ConstFormat(kMissingFormat, Missing(needed, payGold)));
  VTRefDataExtension::SetText(*table, SecondNeededLabel, ConstFormat(kSecondNeededFormat, needed));
  core::VTRefDataBaseExtension::SetVisible(*table, ReachedPart, reached);
}

// Keys other than 100 end here and are not passed to the base class.
void CorvoSuperVipView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return RunActionGoto();
    default: break;
  }
}

void CorvoSuperVipView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CorvoSuperVipView>(ui::DescribeScreen<CorvoSuperVipView>);
}

}  // namespace vt::welfare
