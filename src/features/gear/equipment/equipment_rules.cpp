/*
 * Holds the helpers the equipment views share and the follower that relays bag events to a list.
 * The helpers keep no state: they read names, icons and sprites from the constants, write them
 * into a view's element table, and send requests or goto commands. BagFollow does keep state:
 * Start puts a Listener on the event bus, each event passes through Pass to the owner's handler,
 * and Stop takes the same Listener off again.
 */
#include "features/gear/equipment/equipment_rules.h"

#include <cstdlib>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::gear::equipment {
namespace {

using ui::VTRefDataExtension;

app::ConstDict& Consts() {
  return *app::ConstDict::Instance();
}

}  // namespace

std::string EquipmentRules::PartName(int32_t part) {
  return Consts().GetStringDictValue(kPartNames, part).Str();
}

int32_t EquipmentRules::PartIcon(int32_t part) {
  return Consts().GetI32DictValue(kPartIcons, part, 0);
}

// Level 7 gives tier 1 and higher 2, so the first two stars take the tier 2 sprite and the other
// three tier 1. Level 5 gives tier 1 and higher 0, so all five look alike.
void EquipmentRules::DrawStars(core::IVTRefData& table, int firstStar, int32_t level) {
  const int32_t tier = level / kStarCount;
  const int32_t higher = level % kStarCount;
  const int32_t sprite = Consts().GetI32DictValue(kStarSprites, tier, 0);
  const int32_t higherSprite = Consts().GetI32DictValue(kStarSprites, tier + 1, 0);
  for (int i = 0; i < kStarCount; ++i) {
    // A template may have fewer stars; the missing ones are skipped without shifting the rest.
    if (!table.Exist(firstStar + i)) continue;
    VTRefDataExtension::SetSpriteName(table, firstStar + i, i < higher ? higherSprite : sprite);
  }
}

std::string EquipmentRules::IntensifyText(int32_t level) {
  return "+" + std::to_string(level);
}

std::string EquipmentRules::AmountText(int32_t amount) {
  // Zero takes this branch too. Only negative amounts become percentages, and their sign is
  // dropped from the text.
  if (amount >= 0) return std::to_string(amount);
  // |amount| / 100 as a decimal with as many places as it needs: -1500 reads 15%, -125 1.25%.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(amount));
  std::string text = std::to_string(magnitude / kProportionRatio);
  if (const int64_t rest = magnitude % kProportionRatio; rest != 0) {
    // A trailing zero is cut and a leading one kept: -150 leaves 50 and reads 1.5%, -105 leaves 5
    // and reads 1.05%.
    text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                           : (rest < 10 ? ".0" : ".") + std::to_string(rest);
  }
  return text + "%";
}

std::vector<std::string> EquipmentRules::AttributeLines(const AttributeMap& attributes) {
  std::vector<std::string> lines;
  if (!attributes) return lines;
  for (const auto& [id, amount] : attributes) {
    // "Attack +120", as the other gear screens write an attribute.
    lines.push_back(ui::AttributeCtrl::GetAttributeName(id) + " +" + AmountText(amount));
  }
  return lines;
}

// Each of the three elements is optional, so panels with different templates can share this
// method.
void EquipmentRules::ShowPartHeader(core::IVTRefData& table, int titleElement, int32_t featureText,
                                    int nameElement, int iconElement, int32_t part) {
  const std::string name = PartName(part);
  if (table.Exist(titleElement)) {
    VTRefDataExtension::SetText(table, titleElement, name + Consts().Get(featureText));
  }
  if (table.Exist(nameElement)) VTRefDataExtension::SetText(table, nameElement, name);
  if (table.Exist(iconElement))
    VTRefDataExtension::SetSpriteName(table, iconElement, PartIcon(part));
}

void EquipmentRules::Send(int8_t operation, int32_t instanceId, int32_t id, int32_t index,
                          int32_t num) {
  // The request takes num ahead of index, the reverse of this method's own parameter order.
  net::RequestFactory::Send_WuQi_Request(operation, instanceId, id, List<int32_t>(), num, index);
}

void EquipmentRules::Goto(int32_t gotoText) {
  // The text is the configuration's own command list; it goes only through the goto interpreter.
  if (auto screens = core::VTServices::Find<ui::IScreenManager>()) {
    screens->Goto(Consts().Get(gotoText), nullptr);
  }
}

bool BagFollow::SameInstance(const messages::VTQ_WuQiBagResponse& a,
                             const messages::VTQ_WuQiBagResponse& b) {
  return a.Instance_id() == b.Instance_id();
}

void BagFollow::Start(Handler onAdded, Handler onChanged, Handler onRemoved) {
  // A second Start keeps the handlers of the first; to change them, call Stop before Start.
  if (listener_) return;
  // The bus is bound to this separate object, not to the BagFollow that owns it.
  listener_ = MakePtr<Listener>();
  listener_->added = std::move(onAdded);
  listener_->changed = std::move(onChanged);
  listener_->removed = std::move(onRemoved);
  auto events = app::GameEventManager::Instance();
  events->Register(state::EquipBagManager::kEntryAddedEvent, Bind(listener_, &Listener::OnAdded));
  events->Register(state::EquipBagManager::kEntryReplacedEvent,
                   Bind(listener_, &Listener::OnChanged));
  events->Register(state::EquipBagManager::kEntryRemovedEvent,
                   Bind(listener_, &Listener::OnRemoved));
}

void BagFollow::Stop() {
  if (!listener_) return;
  // During shutdown the manager may already be gone; then there is nothing to unregister from and
  // the listener is simply dropped.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(state::EquipBagManager::kEntryAddedEvent,
                       Bind(listener_, &Listener::OnAdded));
    events->UnRegister(state::EquipBagManager::kEntryReplacedEvent,
                       Bind(listener_, &Listener::OnChanged));
    events->UnRegister(state::EquipBagManager::kEntryRemovedEvent,
                       Bind(listener_, &Listener::OnRemoved));
  }
  // Cleared last, since the calls above need the same listener to name what they remove. From here
  // IsFollowing is false and Start works again.
  listener_ = nullptr;
}

namespace {
Ptr<app::OutEventParam> Pass(const BagFollow::Handler& handler,
                             const Ptr<app::InputEventParam>& param) {
  // An unset handler means the owner ignores that kind of event. The entry itself is not checked
  // here, so handlers must allow for null; IndexOf answers -1 for it.
  if (handler && param) handler(param->GetParam<BagEntry>(0));
  return nullptr;
}
}  // namespace

Ptr<app::OutEventParam> BagFollow::Listener::OnAdded(const Ptr<app::InputEventParam>& param) {
  return Pass(added, param);
}
Ptr<app::OutEventParam> BagFollow::Listener::OnChanged(const Ptr<app::InputEventParam>& param) {
  return Pass(changed, param);
}
Ptr<app::OutEventParam> BagFollow::Listener::OnRemoved(const Ptr<app::InputEventParam>& param) {
  return Pass(removed, param);
}

}  // namespace vt::gear::equipment
