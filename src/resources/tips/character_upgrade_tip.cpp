/*
 * Shows a text and a list of notices from one response record, and makes each row that has an
 * event trigger a button. Everything is wired in _OnInit: the list update fills a row through one
 * callback and lays the list out through another. Tapping a row closes the tip and then opens the
 * row's target screen.
 */
#include "resources/tips/character_upgrade_tip.h"

#include "protocol/session/growth_advice.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void CharacterUpgradeTip::_OnInit() {
  PlayAnimOn();
  auto record = Record<messages::VTQ_playerUpdateNotifyResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (table->Exist(TipsLabel))
    VTRefDataExtension::SetText(*table, TipsLabel, record->TipsText().Str());
  // The text is already set here, so a record without notices still shows it.
  if (!record->__isset.playerUpdateNotifyList || !table->Exist(NoticeList)) return;
  using Notice = Ptr<messages::VTQ_playerUpdateNotify>;
  VTRefDataExtension::UpdateListRef<ui::VTRefData, Notice>(
      *table, NoticeList, NoticeTemplate, items,
      record->PlayerUpdateNotifyList() ? record->PlayerUpdateNotifyList() : List<Notice>::Make(),
      [this](ui::VTRefData& row, const Notice& notice) {
        if (!notice) return;
        if (row.Exist(RowIcon)) {
          VTRefDataExtension::SetTexture(row, RowIcon, notice->Icon(),
                                         VTRefDataExtension::kTextureUIImage, nullptr,
                                         kImagePriority);
        }
        if (row.Exist(RowText)) VTRefDataExtension::SetText(row, RowText, notice->Describe().Str());
        Ref<ui::VTUIEventTrigger> button = row.Object().GetComponent<ui::VTUIEventTrigger>();
        // A row without a trigger keeps its icon and text but does not react to taps.
        if (!button) return;
        // The tip closes first, then the row leads to its task.
        const std::string target = notice->QuestTarget().Str();
        button->key = 0;
        // Old triggers are dropped first, so filling the same row again does not leave two
        // handlers on it.
        button->triggers.clear();
        ui::VTUIEventTrigger::EventTrigger entry;
        ui::EventDelegate::Add(entry.delegates, Bind(this, [this, target] {
                                 OnClose();
                                 // With no target, a tap just closes the tip.
                                 if (target.empty()) return;
                                 if (auto screens = ui::Service<ui::IScreenManager>()) {
                                   screens->Goto(target, nullptr);
                                 }
                               }));
        button->triggers.push_back(std::move(entry));
      },
      [this] {
        // The table is fetched afresh, since the one read above is not captured and may be null by
        // now.
        if (Ref<core::IVTRefData> t = RefData())
          VTRefDataExtension::Reposition(*t, NoticeList, true, false);
      });
}

}  // namespace vt::resources
