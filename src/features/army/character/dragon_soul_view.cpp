/*
 * Shows the dragon soul's level, experience and attributes on its tab, and opens the feeding panel
 * from there. Load sends the request and _OnInit draws the answer, keeping it in `resp`, which
 * OnFunction later hands to the panel. While the panel is open it also receives each drawn answer,
 * so both work from the same object. The attribute lines are filled by a static helper that needs
 * only a table and an answer.
 */
#include "features/army/character/dragon_soul_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/upgrade_driver.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using AttributeMap = Map<int8_t, int32_t>;

using ui::components::Text;

// Fills the lines of a column from `first` on and hides the template's lines beyond them.
void FillColumn(core::IVTRefData& table, int first, const AttributeMap& values) {
  const auto lines = ui::AttributeCtrl::AttributeDictToListSupportFloat(
      values, DragonSoulAttributes::kLineText, DragonSoulAttributes::kRatio);
  for (int i = 0; i < DragonSoulAttributes::kMostLines; ++i) {
    const int id = first + i;
    if (!table.Exist(id)) continue;
    const bool shown = i < static_cast<int>(lines.size());
    if (shown) VTRefDataExtension::SetText(table, id, lines[i]);
    VTRefDataBaseExtension::SetVisible(table, id, shown);
  }
}

}  // namespace

// Writes the missing map back into the answer, so later readers of the same object find it
// completed too. If both maps are missing, neither column is touched.
void DragonSoulAttributes::FillAttributeValue(core::IVTRefData& table,
                                              messages::VTQ_LoongSoulResponse& resp) {
  // Level 0 has no current values yet: every attribute the next level brings starts at 0.
  if (!resp.AttributeMap() && resp.NextAttributeMap()) {
    AttributeMap zero = AttributeMap::Make();
    // For example, next values {3: 500, 5: 20} give current values {3: 0, 5: 0}, so both columns
    // list the same attributes.
    for (const auto& [id, value] : resp.NextAttributeMap()) zero.Set(id, 0);
    resp.SetAttributeMap(zero);
  }
  if (resp.AttributeMap()) FillColumn(table, CurrentLines, resp.AttributeMap());
  // The top level has no next values: the next column repeats the current one.
  if (!resp.NextAttributeMap() && resp.AttributeMap())
    resp.SetNextAttributeMap(resp.AttributeMap());
  if (resp.NextAttributeMap()) FillColumn(table, NextLines, resp.NextAttributeMap());
}

std::string DragonSoulTabView::LevelText(int32_t level) {
  return app::ConstDict::Instance()->Get(kLevelText) + std::to_string(level);
}

std::string DragonSoulTabView::ExpText(int32_t exp, int32_t upgrade) {
  try {
    return vt::Format(app::ConstDict::Instance()->Get(kExpText), exp, upgrade);
  } catch (const std::exception&) {
    // The pattern comes from configuration and may not fit the two numbers; 30 of 100 then reads
    // "30/100" instead of the exception leaving the tab half drawn.
    return std::to_string(exp) + "/" + std::to_string(upgrade);
  }
}

void DragonSoulTabView::_OnStart() {
  CharacterTab::_OnStart();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(HiddenOnCreate)) {
    VTRefDataBaseExtension::SetVisible(*table, HiddenOnCreate, false);
  }
}

void DragonSoulTabView::Load() {
  net::RequestFactory::Send_VTQ_LoongSoulRequest(LoadRequest, nullptr);
}

void DragonSoulTabView::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_LoongSoulResponse>& answer = VTThriftData();
  if (!answer) return;
  // Kept before the kind is checked, so `resp` changes even for an answer that redraws nothing.
  resp = answer;
  if (answer->RespType() != Initial && answer->RespType() != Fed) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, LevelLabel, LevelText(answer->Level()));
  if (table->Exist(ExpBar)) {
    // The clamp keeps the slider within 0 and 1 whatever share the experience gives.
    VTRefDataExtension::SetSliderValue(
        *table, ExpBar, std::clamp(BarShare(answer->Exp(), answer->Upgrade()), 0.0f, 1.0f));
  }
  Text(*table, ExpLabel, ExpText(answer->Exp(), answer->Upgrade()));
  DragonSoulAttributes::FillAttributeValue(*table, *answer);
  // The open panel animates a feeding towards this answer.
  if (selectPanel && selectPanel->Object().ActiveInHierarchy()) selectPanel->UpdatePanel(answer);
}

void DragonSoulTabView::_OnFunction(int keyEvent) {
  if (keyEvent == FeedKey) OnFunction();
}

void DragonSoulTabView::OnFunction() {
  // A panel loaded earlier is switched on again and given the newest answer instead of being
  // loaded a second time.
  if (selectPanel) {
    selectPanel->Object().SetActive(true);
    selectPanel->Init(resp);
    return;
  }
  engine::Transform* mount = PanelMount(PanelParent);
  // Until the load has called back, further presses are dropped; otherwise each would add another
  // panel under the mount.
  if (panelLoading_ || !mount) return;
  panelLoading_ = true;
  app::LoadUnder<DragonSoulSelectPanel>(DragonSoulSelectPanel::kComponentId, *mount,
                                        Bind(this, [this](Ref<DragonSoulSelectPanel> panel) {
                                          // Cleared before the null check, so a failed load can be
                                          // tried again with the next press.
                                          panelLoading_ = false;
                                          if (!panel) return;
                                          selectPanel = panel;
                                          FollowTab(panel->Object(), false);
                                          // `resp` is read when the load ends, not when the key
                                          // was pressed, so an answer that came in between is
                                          // used.
                                          panel->Init(resp);
                                        }));
}

void DragonSoulTabView::ReleasePanels() {
  if (!selectPanel) return;
  Scene().Destroy(Ref<engine::SceneObject>(&selectPanel->Object()));
  // Forgetting the panel makes the next press load a new one instead of switching on a destroyed
  // object.
  selectPanel = nullptr;
}

void DragonSoulTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DragonSoulTabView>(
      [](engine::ComponentDescriber<DragonSoulTabView>& d) { DescribeTab<DragonSoulTabView>(d); });
}

}  // namespace vt::army
