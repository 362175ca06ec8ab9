/*
 * Shows a level up dialog: the new level, a list of awards, and label and value pairs parsed from
 * the clan fight's texts. _OnAwake makes the pairs transparent, then _OnInit fills those that have
 * text and makes them opaque. The flag isShowInfo, taken from the record in _OnInit, picks the
 * opening animation and later the matching closing one in OnClose. Both go through Play, which
 * runs its end callback even when there is no animation to play.
 */
#include "resources/tips/player_level_up_view.h"

#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

}  // namespace

void PlayerLevelUpView::_OnAwake() {
  AbstractDialogView::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A line is its label and its value: both stay hidden until the clan fight fills them, or a
  // plain level up shows the template's sample figures with no label beside them.
  for (int line = 0; line < kInfoLines; ++line) {
    // With a base and a step of 10 the three lines use the element pairs 10 and 11, 20 and 21, 30
    // and 31.
    const int id = FirstInfoLine + InfoLineStep * line;
    for (int part : {id, id + 1}) {
      if (table->Exist(part)) VTRefDataExtension::SetAlpha(*table, part, 0);
    }
  }
}

void PlayerLevelUpView::Play(int animation, Callback<void()> onEnd) {
  Ref<core::IVTRefData> table = RefData();
  // A missing tween counts as one that has already ended: onEnd must still run, since OnClose
  // relies on it to close the dialog.
  if (!table || !table->Exist(animation) || !table->GetEngineElement<ui::nTweenGroup>(animation)) {
    if (onEnd) onEnd();
    return;
  }
  VTRefDataExtension::StartAnimation(*table, animation, true, false, std::move(onEnd));
}

void PlayerLevelUpView::_OnInit() {
  PlayAnimOn();
  auto record = Record<messages::PlayerUpgradeHintListResponse>();
  Ref<core::IVTRefData> table = RefData();
  // Without its record the dialog shows its template as it is.
  if (!record || !table) return;
  // The flag follows the field's presence, not its content: a field set to a null list plays the
  // info animation with no lines filled.
  isShowInfo = record->__isset.clanFingInfo;
  Play(isShowInfo ? OpenWithInfo : OpenPlain, nullptr);
  if (isShowInfo && record->ClanFingInfo()) {
    const auto& lines = record->ClanFingInfo();
    // The loop has no cap at kInfoLines; a fourth text maps to 40 and 41, and the Exist checks
    // skip elements the template lacks.
    for (int i = 0; i < lines.Count(); ++i) {
      const std::string& line = lines[i].Str();
      const std::size_t at = line.find(kInfoSeparator);
      if (at == std::string::npos) continue;  // the pair stays empty and transparent
      const int first = FirstInfoLine + InfoLineStep * i;
      std::string second = line.substr(at + 1);
      // Text past a second separator is dropped: "Power#+50#x" gives the label "Power" and the
      // value "+50". With no second separator find returns npos and substr keeps the whole rest.
      second = second.substr(0, second.find(kInfoSeparator));
      if (table->Exist(first)) {
        VTRefDataExtension::SetText(*table, first, line.substr(0, at));
        VTRefDataExtension::SetAlpha(*table, first, 1);
      }
      if (table->Exist(first + 1)) {
        VTRefDataExtension::SetText(*table, first + 1, second);
        VTRefDataExtension::SetAlpha(*table, first + 1, 1);
      }
    }
  }
  if (table->Exist(LevelLabel)) {
    VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(record->New_level()));
  }
  if (!table->Exist(AwardList)) return;
  using Reward = Ptr<messages::VTQ_ResourceResponse>;
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Reward>(
      *this, AwardList, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      cells, record->AwardResourceList() ? record->AwardResourceList() : List<Reward>::Make(),
      [](ui::ItemCellView& cell, const Reward& reward) {
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        cell.SetScale(1);
        cell.SetResponse(reward);
      });
}

void PlayerLevelUpView::OnClose() {
  Play(isShowInfo ? CloseWithInfo : ClosePlain,
       Bind(this, [this] { AbstractDialogView::OnClose(); }));
}

}  // namespace vt::resources
