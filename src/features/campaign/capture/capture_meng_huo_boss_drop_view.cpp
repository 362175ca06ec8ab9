/*
 * Fills two lists of the capture event from server answers: the bosses, and the player's past
 * fights. Each screen's _OnInit first checks that the answer carries its own request type, then
 * passes the entries to UpdateListRef with a callback that runs the row's Init. A boss row only
 * draws what it is given, while a fight row also keeps its record, because its keys later read the
 * fight and opponent ids from it.
 */
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// A player's name or text shows as typed, never as markup.
void SetTyped(core::IVTRefData& table, int id, const std::string& text) {
  // Encoding goes off before the text is set, so the label never holds the new name while it still
  // reads markup. Where the id has no UILabel, this step is skipped and SetText is still called.
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(table, id, text);
}

}  // namespace

void CaptureMengHuoBossDropItem::Init(const Ptr<messages::CaptureMengHuoBossInfo>& boss) {
  Ref<core::IVTRefData> table = RefData();
  // A null boss leaves whatever the row showed before; nothing is blanked.
  if (!table || !boss) return;
  SetTyped(*table, NameLabel, boss->TarName().Str());
  app::ConstDict& texts = *app::ConstDict::Instance();
  VTRefDataExtension::SetText(
      *table, PowerLabel,
      Format(texts.Get(kPowerText), app::Utils::GetValString(boss->Fighting(), kShortValueLimit)));
  VTRefDataExtension::SetText(*table, IntegralLabel,
                              Format(texts.Get(kIntegralText),
                                     app::Utils::GetValString(boss->Integral(), kShortValueLimit)));
  // Set for both outcomes, so a row filled again for another boss does not keep the old mark:
  // state 1 shows it, any other state hides it.
  VTRefDataBaseExtension::SetVisible(*table, BeatenMark, boss->State() == kBeaten);
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(boss->Level()));
  ui::components::ShowHalfPortrait(*table, LowHalfImage, HighHalfImage, boss->Icon());
}

void CaptureMengHuoBossDropView::_OnInit() {
  const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer = VTThriftData();
  // The isset test tells a list that was not sent from one that is empty: without a list the grid
  // stays as it is, while an empty list still goes on to UpdateListRef.
  if (!answer || answer->ReqType() != kListBosses || !answer->__isset.captureBossList) return;
  VTRefDataExtension::UpdateListRef<CaptureMengHuoBossDropItem,
                                    Ptr<messages::CaptureMengHuoBossInfo>>(
      *this, BossGrid, BossTemplate, bosses, answer->CaptureBossList(),
      [](CaptureMengHuoBossDropItem& item, const Ptr<messages::CaptureMengHuoBossInfo>& boss) {
        item.Init(boss);
      },
      nullptr, nullptr, true);
}

void CaptureMengHuoBossDropView::Describe(engine::ComponentRegistry& registry) {
  // The row is a plain behaviour and not a screen, so it is registered without DescribeScreen.
  registry.Register<CaptureMengHuoBossDropItem>();
  registry.Register<CaptureMengHuoBossDropView>(ui::DescribeScreen<CaptureMengHuoBossDropView>);
}

void CaptureMengHuoWarReportItem::Init(const Ptr<messages::CaptureMengHuoFightRecord>& record) {
  // Stored ahead of the check below, so a null record also disarms the row's keys, though the old
  // texts remain.
  _data = record;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  SetTyped(*table, TargetNameLabel, record->TargetName().Str());
  VTRefDataExtension::SetText(*table, FightingLabel, std::to_string(record->Fighting()));
  VTRefDataExtension::SetText(*table, FightDescLabel, record->FightDesc().Str());
  // State 1 shows the won mark and 0 the lost mark; any other value counts as not won for the
  // portrait and shows neither mark.
  const bool won = record->Fight_state() == Won;
  VTRefDataExtension::SetGeneralSpriteIcon(*table, PortraitSprite, record->TargetIcon(), true, won);
  VTRefDataBaseExtension::SetVisible(*table, WonMark, won);
  VTRefDataBaseExtension::SetVisible(*table, LostMark, record->Fight_state() == Lost);
  // A camp or boss fought has no lord whose information the button could open.
  const int32_t opponent = record->Target_user_id();
  // The button is optional in the layout. The player's own id hides it just as id 0 does.
  if (table->Exist(OpponentButton)) {
    VTRefDataBaseExtension::SetVisible(*table, OpponentButton,
                                       opponent != 0 && opponent != app::VTUserInfo::GameUserId);
  }
}

void CaptureMengHuoWarReportItem::_OnFunction(int keyEvent) {
  // Keys pressed before Init, or after it was given a null record, do nothing.
  if (!_data) return;
  switch (keyEvent) {
    case ReplayKey: return net::RequestFactory::SendFightReplayRequest(_data->Fight_id(), 0);
    case PlayerInfoKey: return ui::ViewUtils::OpenPlayerInfoView(_data->Target_user_id(), true);
    default: return;
  }
}

void CaptureMengHuoWarReport::_OnInit() {
  const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer = VTThriftData();
  if (!answer || answer->ReqType() != kListWarReport) return;
  const auto& records = answer->FightRecord();
  // An empty report leaves the fights already shown.
  if (!records || records.Empty()) return;
  VTRefDataExtension::UpdateListRef<CaptureMengHuoWarReportItem,
                                    Ptr<messages::CaptureMengHuoFightRecord>>(
      *this, RecordGrid, RecordTemplate, _reportItems, records,
      [](CaptureMengHuoWarReportItem& item,
         const Ptr<messages::CaptureMengHuoFightRecord>& record) { item.Init(record); },
      nullptr, nullptr, true);
}

void CaptureMengHuoWarReport::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoWarReportItem>();
  registry.Register<CaptureMengHuoWarReport>(ui::DescribeScreen<CaptureMengHuoWarReport>);
}

}  // namespace vt::campaign
