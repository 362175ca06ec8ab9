/*
 * Holds one city id for the whole tabbed screen and hands it to whichever tab is on show. The id
 * changes through a goto message or through the previous and next keys; both paths store it first,
 * then tell the shown tab and redraw the title and arrows. A tab hears of the city as an engine
 * message, so it must register a method under that message's name. Tabs reach back into the screen
 * to put their cost counters on the shared background and to take them off again.
 */
#include "features/recruitment/interaction/general_interactive_view.h"

#include <optional>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/resource.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::recruitment {
namespace {

using ui::VTUIBackground;
// Both HandleGotoMsg and MoveTo take this id to mean that there is no city to go to, and leave the
// screen as it is.
constexpr int32_t kNoDungeon = -1;

// AddCost and RemoveCost both derive the kind here, because a counter is removed by kind and
// resource together and the two must agree.
VTUIBackground::AttributeType CounterKind(const messages::VTQ_ResourceResponse& resource) {
  return resource.ItemDetail() ? VTUIBackground::AttributeType::BagItem
                               : VTUIBackground::AttributeType::PlayerAttribute;
}

}  // namespace

// The text "0" asks for the player's current city and any other number is the city id itself. Text
// that is no number ends here, after the base class has had its turn.
void GeneralInteractiveView::HandleGotoMsg(const std::string& msg) {
  NavigationView::HandleGotoMsg(msg);
  const std::optional<int32_t> parsed = TryParseInt32(msg);
  if (!parsed) return;
  int32_t value = *parsed;
  if (value == 0) value = state::PlayerMgr::Instance()->GetCurrentMultiDungeonId();
  // A player who has reached no multi-player city yet keeps the city the screen had, rather
  // than asking the tabs for a city that does not exist.
  if (value == kNoDungeon) return;
  // Stored before ReadyFinish, which sends this field and takes no id of its own.
  currentDungeonId = value;
  // A goto that reaches the screen once its first tab is shown reloads that tab for the city.
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
  ShowDungeon();
}

// ShowDungeon gives up quietly while there is no element table, so a city chosen early gets
// another chance to be drawn once the background has loaded.
void GeneralInteractiveView::OnLoadedBackgroundComp(VTUIBackground& background) {
  NavigationView::OnLoadedBackgroundComp(background);
  ShowDungeon();
}

void GeneralInteractiveView::_OnFunction(int keyEvent) {
  auto player = state::PlayerMgr::Instance();
  switch (keyEvent) {
    case PrevDungeonKey: return MoveTo(player->GetPrevMultiDungeonId(currentDungeonId));
    case NextDungeonKey: return MoveTo(player->GetNextMultiDungeonId(currentDungeonId));
    case CloseKey: return OnBack();
    default: return;
  }
}

void GeneralInteractiveView::MoveTo(int32_t dungeonId) {
  if (dungeonId == kNoDungeon) return;
  currentDungeonId = dungeonId;
  // The tab on show reloads at once; hidden ones are told when they are next shown.
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
  ShowDungeon();
}

void GeneralInteractiveView::ShowDungeon() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ui::VTRefDataExtension::SetText(
      *table, TitleLabel,
      app::ConstDict::Instance()->GetStringDictValue(kDungeonNames, currentDungeonId).Str());
  ui::ViewUtils::CheckPassMultipleDungeonCity(*table, currentDungeonId, PrevDungeonButton,
                                              NextDungeonButton);
}

// A resource that already has a counter is passed over, so a tab may call this again for each full
// list it receives.
void GeneralInteractiveView::AddCost(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  Ref<VTUIBackground> background = BackgroundComp();
  if (!background || !resource || background->GetRightAttributeItem(resource)) return;
  background->AddRightAttribute(CounterKind(*resource), resource);
}

void GeneralInteractiveView::RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  Ref<VTUIBackground> background = BackgroundComp();
  if (!background || !resource) return;
  background->RemoveRightAttribute(CounterKind(*resource), resource);
}

// The first matching tab wins, and an id that no tab carries does nothing.
void GeneralInteractiveView::ClickButton(int32_t guideId) {
  for (const Ref<ui::UINavigationItem>& item : NavigationItems()) {
    if (item && item->Data && item->Data->Guid() == guideId) return item->_OnFunction(0);
  }
}

engine::Transform* GeneralInteractiveView::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabParent) : nullptr;
}

engine::Transform* GeneralInteractiveView::ComponentParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabComponentParent) : nullptr;
}

// The id travels widened to 64 bits in an engine value; the visit tabs narrow it again in
// ComponentLoadFinish.
void GeneralInteractiveView::ReadyFinish(engine::SceneObject& subComponent) {
  subComponent.SendMessage(kTabMessage, engine::Value(static_cast<int64_t>(currentDungeonId)));
}

// The first tab opens with the screen.
void GeneralInteractiveView::NavigationItemPostProcess() {
  const auto& items = NavigationItems();
  // A tab already on show is left alone, so building the items again does not throw the player
  // back to the first one.
  if (items.empty() || !items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

void GeneralInteractiveView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralInteractiveView>(
      [](engine::ComponentDescriber<GeneralInteractiveView>& d) {
        ui::DescribeScreen<GeneralInteractiveView>(d);
      });
}

}  // namespace vt::recruitment
