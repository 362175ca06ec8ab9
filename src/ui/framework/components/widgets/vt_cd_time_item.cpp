/*
 * Holds several small components that keep labels and widgets in step with data, independent of
 * each other. The timer item listens to the cool-down manager, takes over the record with its own
 * id and draws it in _OnInit. The player cell stores each value and draws it through an
 * overridable method. The others act once on awake, apart from the size helper, which stays hooked
 * to its widget. ConstStringGetter also offers its text lookup as a static call for other code.
 */
#include "ui/framework/components/widgets/vt_cd_time_item.h"

#include "ui/framework/screens/framework_services.h"

#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "state/cd_time_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {
using Ext = VTRefDataExtension;
constexpr int kPublisherGroup = 1000;
}  // namespace

bool VTCDTimeItem::IsUsable() const {
  const auto& record = VTThriftData();
  // A missing record counts as usable, as does a timer at 0 even when its own flag says no.
  return !record || record->IsCanUse() || record->CdTime() == 0;
}

void VTCDTimeItem::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  state::CDTimeManager::Instance()->Register(this, true);
}

void VTCDTimeItem::UpdateItem(const Ptr<messages::CDTimeResponse>& item, int32_t key,
                              core::EUpdateType) {
  const auto& record = VTThriftData();
  // Updates are told apart by id alone. Until a record has been set there is no id to compare, so
  // they are ignored.
  if (!record || !item || key != record->Id()) return;
  SetVTThriftData(item);
}

void VTCDTimeItem::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  const auto& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Any time below 1, negative ones included, shows the record's description; 75 shows as a
  // formatted time.
  Ext::SetText(*table, TimeLabel,
               record->CdTime() < 1 ? record->Desc().Str()
                                    : app::Utils::GetTimeHHMMSS(record->CdTime(), false, 1));
  Ext::SetColor(*table, TimeLabel, app::ColorDict::GetColor(kColours, record->Color(), 1.0f));
}

void VTCDTimeItem::_OnDestroy() {
  VTRefThriftBehaviour::_OnDestroy();
  // Asks for the instance only if there still is one, as the manager may be gone before the item
  // at shutdown.
  if (state::CDTimeManager::HasInstance()) state::CDTimeManager::Instance()->Unregister(this);
}

void VTCDTimeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTCDTimeItem>();
}

// The player cell. --------------------------------------------------------------------------

void VTPlayerItem::SetIcon(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An icon of 0 hides the portrait, so a reused cell does not keep the previous player's picture.
  core::VTRefDataBaseExtension::SetVisible(*table, PortraitSprite, icon != 0);
  if (icon != 0) Ext::SetGeneralSpriteIcon(*table, PortraitSprite, icon, true, false);
}

void VTPlayerItem::SetName(const std::string& name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An empty name hides the label and leaves its old text unwritten.
  core::VTRefDataBaseExtension::SetVisible(*table, NameLabel, !name.empty());
  if (!name.empty()) Ext::SetText(*table, NameLabel, name);
}

void VTPlayerItem::SetFightOp(int32_t fightOp) {
  if (Ref<core::IVTRefData> table = RefData()) {
    // Unlike the portrait and the name, no value hides this label; 0 is written as "0".
    Ext::SetText(*table, FightLabel, std::to_string(fightOp));
  }
}

void VTPlayerItem::_OnFunction(int keyEvent) {
  VTRefBehaviour::_OnFunction(keyEvent);
  // A user id of 0 stands for a cell without a player, so a tap on it opens nothing.
  if (keyEvent != OpenKey || _userId == 0) return;
  if (auto cards = FindComponentService<IPlayerCards>()) cards->OpenPlayerInfoView(_userId);
}

void VTPlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTPlayerItem>();
}

// Utilities. --------------------------------------------------------------------------------

void VTRenderDelayActive::_OnAwake() {
  VTMono::_OnAwake();
  if (!mRender) return;
  // Nothing here switches the renderer off, so the template has to carry it disabled for the delay
  // to show. The callback keeps its own reference and tests it, as the renderer may be gone when
  // the frames have passed.
  StartCoroutineWaitEndOfFrame(
      [render = mRender] {
        if (render) render->SetEnabled(true);
      },
      frames);
}

void VTRenderDelayActive::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTRenderDelayActive>([](engine::ComponentDescriber<VTRenderDelayActive>& d) {
    d.Field("mRender", &VTRenderDelayActive::mRender).Field("frames", &VTRenderDelayActive::frames);
  });
}

void VTWidgetDimensionsChangedHelper::Awake() {
  // References set in the template win; only missing ones are looked up, the widget on this object
  // and the table among its parents.
  if (!widget) widget = GetComponent<UIWidget>();
  // Assigned and not added, so this takes the place of a callback the widget had before.
  if (widget) widget->onChange = Bind(this, &VTWidgetDimensionsChangedHelper::OnDimensionsChanged);
  if (!table) table = GetComponentInParent<UITable>();
}

void VTWidgetDimensionsChangedHelper::OnDimensionsChanged() {
  if (table) table->SetRepositionNow(true);
}

void VTWidgetDimensionsChangedHelper::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTWidgetDimensionsChangedHelper>(
      [](engine::ComponentDescriber<VTWidgetDimensionsChangedHelper>& d) {
        d.Field("widget", &VTWidgetDimensionsChangedHelper::widget)
            .Field("table", &VTWidgetDimensionsChangedHelper::table);
      });
}

std::string ConstStringGetter::Text(int32_t mainId, int32_t secondId, int32_t publisher) {
  auto& consts = components::Consts();
  // With a second id the list is tried first, then the dictionary, and the publisher plays no
  // part.
  if (secondId != 0) {
    std::string text = consts.GetStringListValue(mainId, secondId).Str();
    if (text.empty()) text = consts.GetStringDictValue(mainId, secondId).Str();
    return text;
  }
  std::string text = consts.Get(mainId);
  // A plain text under the main id wins over the entries per publisher.
  if (!text.empty()) return text;
  Map<int32_t, protocol::String> byPublisher = consts.GetStringDict(mainId);
  if (!byPublisher) return {};
  // The publisher's own entry, else that of its group (the last three digits 0), else entry 0.
  for (int32_t key : {publisher, publisher / kPublisherGroup * kPublisherGroup, 0}) {
    // Publisher 3007 tries 3007, then 3007 / 1000 * 1000 = 3000, then 0. An entry that exists ends
    // the search even if its text is empty.
    if (const protocol::String* found = byPublisher.Find(key)) return found->Str();
  }
  return {};
}

void ConstStringGetter::_OnAwake() {
  VTMono::_OnAwake();
  Ref<UILabel> label = GetComponent<UILabel>();
  if (!label) return;
  // The publisher the client runs for, from the start-up services once they are installed.
  Ptr<IPublisherInfo> publisher = Service<IPublisherInfo>();
  std::string text = Text(mainId, secondId, publisher ? publisher->PublisherId() : publisherId);
  // With no text found the label keeps what the template wrote.
  if (!text.empty()) label->SetTextProperty(text);
}

void ConstStringGetter::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConstStringGetter>([](engine::ComponentDescriber<ConstStringGetter>& d) {
    // publisherId is static, one value shared by all getters, so it is not described as a field.
    d.Field("mainId", &ConstStringGetter::mainId).Field("secondId", &ConstStringGetter::secondId);
  });
}

}  // namespace vt::ui
