/*
 * Runs two ladder popups, a list of layers to pick from and a list of past fights, along with the
 * animation helper that both open and close through. Init fills a popup's rows through
 * UpdateListRef. A picked layer travels from its row through OnClickMenuItem to the panel's
 * OnClickItem, while a fight row keeps its record in Resp and builds its requests from it. Parts
 * are reached by number through a table that may not be bound yet, so the code tests the table
 * first. Closing turns the object off once the closing animation has ended.
 */
#include "features/cross_server/ladder/legend_ladder_panels.h"

#include <cstdlib>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/ladder/legend_ladder_items.h"
#include "protocol/cross_server/ladder.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::FightRecord;
using ui::VTRefDataExtension;

// A fight's result line on the record's parchment row: a green and a red that read on it.
constexpr glm::vec4 kWonColour{46.0f / 255, 125.0f / 255, 50.0f / 255, 1};
constexpr glm::vec4 kLostColour{198.0f / 255, 40.0f / 255, 40.0f / 255, 1};
constexpr int kMillisecondsPerSecond = 1000;

// A colour given as six or eight hex digits, with or without '#'; white when it is not one.
glm::vec4 HexColour(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 && text.size() != 8) return glm::vec4(1);
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 16);
  // strtoul stops at the first character that is no hex digit, so anything but the terminator here
  // means the text was not wholly a number: "12G456" stops at the G and gives white.
  if (*end != '\0') return glm::vec4(1);
  const bool alpha = text.size() == 8;
  // Six digits move up one byte and take a full alpha: 2E7D32 becomes 2E7D32FF, which splits into
  // 46, 125, 50 and 255. Eight digits already carry their alpha in the last two.
  const unsigned long rgba = alpha ? value : (value << 8) | 0xFF;
  return glm::vec4(static_cast<float>((rgba >> 24) & 0xFF) / 255.f,
                   static_cast<float>((rgba >> 16) & 0xFF) / 255.f,
                   static_cast<float>((rgba >> 8) & 0xFF) / 255.f,
                   static_cast<float>(rgba & 0xFF) / 255.f);
}

std::string TextValue(const core::IVTRefData& table, int id) {
  std::string value;
  table.VTRefSet<std::string>(id, [&](const std::string& v) { value = v; });
  return value;
}

int IntValue(const core::IVTRefData& table, int id) {
  int value = 0;
  table.VTRefSet<int>(id, [&](const int& v) { value = v; });
  return value;
}

// A window's title is a plate that holds its label.
Ref<ui::UILabel> TitleLabelOf(core::VTRefBehaviour& panel, int id) {
  Ref<core::IVTRefData> table = panel.RefData();
  Ref<engine::SceneObject> plate = table ? table->GetEngineElementSceneObject(id) : nullptr;
  return plate ? plate->GetComponentInChildren<ui::UILabel>() : nullptr;
}

void SetTitleText(core::VTRefBehaviour& panel, int id, const std::string& text) {
  if (Ref<ui::UILabel> label = TitleLabelOf(panel, id)) label->SetTextProperty(text);
}

std::string TitleOf(core::VTRefBehaviour& panel, int id) {
  Ref<ui::UILabel> label = TitleLabelOf(panel, id);
  return label ? label->text() : std::string();
}

}  // namespace

// Without a table nothing plays and `then` is dropped, so a panel closed in that state stays
// active. A missing animation still runs `then`, which lets a template without a closing animation
// close.
void PlayThen(core::VTRefBehaviour& owner, int animation, Callback<void()> then) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!table) return;
  if (!table->Exist(animation)) {
    if (then) then();
    return;
  }
  VTRefDataExtension::StartAnimation(*table, animation, true, true, std::move(then));
}

// The layer list. -----------------------------------------------------------------------------

void LegendLadderPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  PlayThen(*this, OpenAnimation, nullptr);
}

void LegendLadderPanel::Init(const std::vector<LegendLadderView::Layer>& layerButtons) {
  auto layers = List<LegendLadderView::Layer>::Make();
  for (const auto& layer : layerButtons) layers.Add(layer);
  Ref<LegendLadderPanel> self(this);
  VTRefDataExtension::UpdateListRef<LegendLadderMenuItem, LegendLadderView::Layer>(
      *this, ItemParent, ItemTemplate, legendLadderMenuItems, layers,
      [self](LegendLadderMenuItem& item, const LegendLadderView::Layer& layer) {
        // The callback is set on each fill, before Init, so that rows reused from an earlier fill
        // and new ones both report to this panel.
        if (self) item.OnClickItem = Bind(self.Get(), &LegendLadderPanel::OnClickMenuItem);
        item.Init(layer);
      },
      nullptr, nullptr, true);
}

// Without a listener the pick is ignored and the list stays open.
void LegendLadderPanel::OnClickMenuItem(Ref<LegendLadderMenuItem> menuItem) {
  if (!OnClickItem) return;
  OnClickItem(menuItem);
  OnClose();
}

void LegendLadderPanel::OnClose() {
  PlayThen(*this, CloseAnimation, Bind(this, [this] { Object().SetActive(false); }));
}

void LegendLadderPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void LegendLadderPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderPanel>();
}

// A fight record. -----------------------------------------------------------------------------

int64_t LegendLadderRecordItem::AgeMilliseconds(int32_t fightTime) {
  // The cast comes before the product: 3,000,000 seconds, about 35 days, is 3,000,000,000
  // milliseconds, beyond the 2,147,483,647 an int32_t can hold.
  return static_cast<int64_t>(fightTime) * kMillisecondsPerSecond;
}

void LegendLadderRecordItem::Init(const Ptr<FightRecord>& d) {
  // The record is kept even when the table is missing, so the buttons can act on it; a null record
  // clears Resp, and OnFunction then ignores the buttons.
  Resp = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  const bool won = d->Fight_state() == kWonState;
  auto texts = app::ConstDict::Instance();
  VTRefDataExtension::SetText(*table, ResultLabel, texts->Get(won ? kWonText : kLostText));
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(ResultLabel)) {
    label->SetEffectStyle(won ? ui::UILabel::Effect::Outline : ui::UILabel::Effect::None);
    // The gradient colours are text values held in the row's own table, so a template can restyle
    // them; a malformed one becomes white in HexColour.
    VTRefDataExtension::SetGradientColor(
        *table, ResultLabel, HexColour(TextValue(*table, won ? WonTopColour : LostTopColour)),
        HexColour(TextValue(*table, won ? WonBottomColour : LostBottomColour)));
  }
  VTRefDataExtension::SetSpriteName(
      *table, ResultSprite,
      std::to_string(IntValue(*table, won ? WonSpriteValue : LostSpriteValue)));
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(OpponentLabel)) {
    // Encoding goes off before the name is set, so colour codes typed into a player's name are
    // shown as plain characters.
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(
      *table, OpponentLabel,
      d->TargetName().Str() + "  " + Format(texts->Get(kLevelText), d->TargetLvl()));
  VTRefDataBaseExtension::SetVisible(*table, MessageButton, !d->LeavingMsg().Str().empty());
  // FightTime is taken as seconds elapsed, not as a clock time: 90 becomes 90000 milliseconds for
  // the formatter.
  const std::string age = app::Utils::GetTimeDDHHMMSS(AgeMilliseconds(d->FightTime()));
  VTRefDataExtension::SetText(*table, AgeLabel, Format(texts->Get(kAgeText), age));
  VTRefDataExtension::SetText(*table, DescriptionLabel, d->FightDesc().Str());
  VTRefDataExtension::SetColor(*table, DescriptionLabel, won ? kWonColour : kLostColour);
}

// Rows are reused for other records, so an open message bubble has to be hidden and its animation
// stopped, or the next record would appear with it.
void LegendLadderRecordItem::Clear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetAlpha(*table, MessageBubble, 0);
  if (table->Exist(MessageAnimation)) {
    VTRefDataExtension::StopAnimation(*table, MessageAnimation, true, true);
  }
}

void LegendLadderRecordItem::OnFunction(int code) {
  if (!Resp) return;
  switch (code) {
    case ReplayKey: return SendLadderRequest(LadderRequest::Replay, {.fightId = Resp->Fight_id()});
    case CounterKey:
      return SendLadderRequest(LadderRequest::CounterChallenge,
                               {.userId = Resp->Target_user_id(), .fightId = Resp->Fight_id()});
    case MessageKey: {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(MessageLabel)) {
        label->SetSupportEncoding(false);
      }
      // The text is written before the animation starts, so the bubble opens with this record's
      // message and not the one it held before.
      VTRefDataExtension::SetText(*table, MessageLabel, Resp->LeavingMsg().Str());
      if (table->Exist(MessageAnimation)) {
        VTRefDataExtension::StartAnimation(*table, MessageAnimation, true, true);
      }
      return;
    }
    case InfoKey: return ui::ViewUtils::OpenPlayerInfoView(Resp->Target_user_id());
    default: break;
  }
}

void LegendLadderRecordItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderRecordItem>();
}

// The record panel. ---------------------------------------------------------------------------

void LegendLadderRecordPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  _str = TitleOf(*this, TitleLabel);
}

void LegendLadderRecordPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  PlayThen(*this, OpenAnimation, nullptr);
  for (const auto& row : recordItems) {
    if (row) row->Clear();
  }
}

void LegendLadderRecordPanel::SetTitle(const std::string& v) {
  // A panel loaded under a shown screen wakes before its parts are bound to its table: the
  // template's title is then taken here, before the first name is put before it.
  if (_str.empty()) _str = TitleOf(*this, TitleLabel);
  // Once _str is held, the title is built from it and not from the label's current text, so
  // repeated calls do not pile up: "A" then "B" gives "B" plus the template's title, without the
  // "A".
  SetTitleText(*this, TitleLabel, v + _str);
}

void LegendLadderRecordPanel::Init(const List<Ptr<FightRecord>>& fightRecordList) {
  if (!fightRecordList) {
    // Without a list the rows already made are switched off but stay in recordItems, ready for a
    // later fill.
    for (const auto& row : recordItems) {
      if (row) row->Object().SetActive(false);
    }
    return;
  }
  VTRefDataExtension::UpdateListRef<LegendLadderRecordItem, Ptr<FightRecord>>(
      *this, RowParent, RowTemplate, recordItems, fightRecordList,
      [](LegendLadderRecordItem& row, const Ptr<FightRecord>& record) {
        // A row made or bound again shows no message until it is asked for.
        row.Clear();
        row.Init(record);
      });
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, RowParent, true, true);
  }
}

void LegendLadderRecordPanel::OnClose() {
  PlayThen(*this, CloseAnimation, Bind(this, [this] { Object().SetActive(false); }));
}

void LegendLadderRecordPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void LegendLadderRecordPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderRecordPanel>();
  // The row type is registered along with its panel, so one call to the panel's Describe covers
  // both.
  LegendLadderRecordItem::Describe(registry);
}

}  // namespace vt::cross_server
