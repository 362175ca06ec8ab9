/*
 * Builds a tabbed screen around one shared bag list and steers that list from whichever tab is
 * shown. Starting mounts the list before the base class starts, and when no tab is showing yet the
 * first one is opened through its own button handler. Showing a tab reads an extra id from its
 * command text, looks the id up in a config table and passes both the id and the mapped kind to
 * the bag panel through static setters.
 */
#include "features/gear/godhead/godhead_weapon_view.h"

#include <exception>

#include "app/loader/load_under.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/components/component_text.h"

namespace vt::gear {
namespace {

using ui::components::Consts;

// The extra id of a tab's first goto command: the tab's component, and the key of its bag kind.
std::optional<int32_t> FirstExtraId(const Ptr<data::FunctionItem>& entry) {
  // Each gap on the way, from a missing entry or unreadable text to an empty list, ends in
  // nullopt, which ShowSubComponent takes as leaving the bag list alone.
  if (!entry || entry->Cmd().Empty()) return std::nullopt;
  auto list = MakePtr<data::VTGotoCmdList>();
  try {
    protocol::RecordJson::Read(entry->Cmd().Str(), *list);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!list->Items() || list->Items().Count() == 0 || !list->Items()[0]) return std::nullopt;
  return list->Items()[0]->ExtraId();
}

}  // namespace

engine::Transform* GodheadWeaponView::Element(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
}

void GodheadWeaponView::_OnStart() {
  // The bag list comes first, so that the first tab finds it when it sets its kind.
  if (engine::Transform* mount = Element(BagMount)) {
    app::LoadUnder<GodheadBagPanel>(GodheadBagPanel::kComponentId, *mount,
                                    Unbound<void(Ref<GodheadBagPanel>)>([](auto) {}));
  }
  NavigationView::_OnStart();
}

void GodheadWeaponView::Load3DModelBackGround() {
  engine::Transform* mount = Element(BackdropParent);
  if (!mount) return;
  app::LoadUnder<engine::SceneObject>(kBackdropComponent, *mount,
                                      Unbound<void(Ref<engine::SceneObject>)>([](auto) {}),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void GodheadWeaponView::NavigationItemPostProcess() {
  // The first tab opens with the screen.
  const auto& items = NavigationItems();
  // A tab that is already showing is kept, since running the first one would replace it.
  if (items.empty() || !items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

void GodheadWeaponView::ShowSubComponent(ui::UINavigationItem& item) {
  NavigationView::ShowSubComponent(item);
  std::optional<int32_t> extraId = FirstExtraId(item.Data);
  if (!extraId) return;
  Map<int32_t, int32_t> types = Consts().GetI32Dict(kTypeDict);
  // An id without a mapping returns before either setter, so the filter and the kind change
  // together or not at all.
  if (!types || !types.ContainsKey(*extraId)) return;
  GodheadBagPanel::SetFiltrateType(*extraId);
  GodheadBagPanel::SetCurrentType(types.Get(*extraId));
}

void GodheadWeaponView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadWeaponView>(ui::DescribeScreen<GodheadWeaponView>);
}

}  // namespace vt::gear
