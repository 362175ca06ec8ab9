/*
 * Shows the outcome of a ladder fight on one of two sides, won or lost, with a player's name, a
 * result text and a row of general cards. Init stores the player and the fight's id, picks the
 * side from the state and fills it; the button handlers later build their requests from those
 * stored values. A won showing also readies the message buttons: the first click sends one
 * message, greys the other buttons and sets isSend, which blocks further messages until the next
 * won Init. Closing plays the closing animation, then resets the cards and turns the object off.
 */
#include "features/cross_server/ladder/legend_ladder_result_panel.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/fight_result_view.h"
#include "features/cross_server/ladder/legend_ladder_panels.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerLadderInfo;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;
using ui::VTUIEventTrigger;
using ui::VTUITriggerState;

constexpr int kBannerPriority = 50;

// A message button's own table: its chosen mark and its sprite.
Ref<ui::VTRefData> ButtonTable(VTUIEventTrigger& trigger) {
  return trigger.Object().GetComponent<ui::VTRefData>();
}

void ResetButton(VTUIEventTrigger& trigger) {
  trigger.SetState(VTUITriggerState::Normal);
  if (Ref<ui::VTRefData> own = ButtonTable(trigger)) {
    VTRefDataBaseExtension::SetVisible(*own, LegendLadderResultPanel::ChosenMark, false);
    VTRefDataExtension::SetSpriteGray(*own, LegendLadderResultPanel::ButtonSprite, false);
  }
}

}  // namespace

void LegendLadderResultPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both sides start hidden, so neither result shows until Init picks one.
    VTRefDataBaseExtension::SetVisible(*table, WonSide, false);
    VTRefDataBaseExtension::SetVisible(*table, LostSide, false);
  }
}

void LegendLadderResultPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  PlayThen(*this, OpenAnimation, nullptr);
  ShowBanner();
}

void LegendLadderResultPanel::ShowBanner() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A page the dictionary names no banner for keeps the template's plate.
  const int image =
      app::ConstDict::Instance()->GetI32DictValue(kBannerImages, LegendLadderView::CurrentPage, 0);
  if (image <= 0) return;
  VTRefDataExtension::SetTexture(*table, Banner, image,
                                 static_cast<int>(app::VTLResType::TextureUIImage), nullptr,
                                 kBannerPriority);
}

void LegendLadderResultPanel::Init(int8_t state, const Ptr<PlayerLadderInfo>& player,
                                   int64_t fightId,
                                   const List<Ptr<VTQ_GeneralResponse>>& generalList) {
  // Stored ahead of the table check, since the button handlers depend on them. A null player
  // leaves Resp null, and then closing is the one button that still acts.
  Resp = player;
  this->fightId = fightId;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The first showing may come before the panel's table is bound.
  ShowBanner();
  const bool won = Won(state);
  const bool lost = Lost(state);
  VTRefDataBaseExtension::SetVisible(*table, WonSide, won);
  VTRefDataBaseExtension::SetVisible(*table, LostSide, lost);
  if (!player) return;
  // A name without '#' shows whole, in the first part.
  const std::vector<std::string> name =
      battle::FightResultView::SplitName(player->UserName().Str());
  // Reading name[0] relies on SplitName returning at least one part; the second is optional and
  // falls back to an empty tail.
  const std::string& head = name[0];
  const std::string tail = name.size() > 1 ? name[1] : std::string();
  const bool own = player->User_id() == app::VTUserInfo::GameUserId;
  const glm::vec4 colour = own ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor();
  // The remainder keeps the sign of the state: 13 gives 3 and -13 gives -3. The lost side negates
  // it for its key, so -3 looks up text 3.
  const int digit = state % 10;
  // Both sides carry the same name parts under different element ids, so one helper fills either.
  // The name's colour and the choice between the own and the other mark follow from `own`.
  auto showName = [&](int tailId, int headId, int otherId, int ownId) {
    for (int id : {tailId, headId}) {
      if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
        label->SetSupportEncoding(false);
      }
      VTRefDataExtension::SetGradientColor(*table, id, glm::vec4(1), colour);
    }
    VTRefDataExtension::SetText(*table, tailId, tail);
    VTRefDataExtension::SetText(*table, headId, head);
    VTRefDataBaseExtension::SetVisible(*table, otherId, !own);
    VTRefDataBaseExtension::SetVisible(*table, ownId, own);
  };
  auto texts = app::ConstDict::Instance();
  int cards = 0;
  if (won) {
    // A new win allows one new message, so the sent flag and the buttons are reset together; a
    // lost showing leaves both untouched.
    isSend = false;
    cards = WonCards;
    table->VTRefSetAll<VTUIEventTrigger>(
        [](int, VTUIEventTrigger& trigger) { ResetButton(trigger); });
    showName(WonNameTail, WonNameHead, WonOtherMark, WonOwnMark);
    if (table->Exist(WonAnimation))
      VTRefDataExtension::StartAnimation(*table, WonAnimation, true, true);
    VTRefDataExtension::SetText(*table, WonResultText,
                                texts->GetStringDictValue(kResultTexts, digit).Str());
  } else if (lost) {
    cards = LostCards;
    showName(LostNameTail, LostNameHead, LostOtherMark, LostOwnMark);
    if (table->Exist(LostAnimation)) {
      VTRefDataExtension::StartAnimation(*table, LostAnimation, true, true);
    }
    VTRefDataExtension::SetText(*table, LostResultText,
                                texts->GetStringDictValue(kResultTexts, -digit).Str());
  }
  if (!generalList || cards == 0 || !table->Exist(cards)) return;
  auto ordered = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& general : battle::FightResultView::OrderGenerals(generalList)) {
    ordered.Add(general);
  }
  engine::Transform* parent = table->GetEngineElementTransform(cards);
  VTRefDataExtension::UpdateListRef<ui::LegendLadderGeneralItem, Ptr<VTQ_GeneralResponse>>(
      *table, cards, CardTemplate, gradingGeneralItems, ordered,
      [parent](ui::LegendLadderGeneralItem& card, const Ptr<VTQ_GeneralResponse>& general) {
        // The cards of both sides come from one template: each goes under the side shown.
        engine::Transform& at = card.Object().GetTransform();
        // gradingGeneralItems serves both sides, so a card made for a win may be reused for a
        // defeat and must move. Position, scale and layer are then set afresh to suit the new
        // parent; a card already in place is left alone.
        if (parent && at.Parent() != parent) {
          at.SetParent(parent, false);
          at.SetLocalPosition(glm::dvec3(0));
          at.SetLocalScale(glm::vec3(1));
          card.Object().SetLayer(parent->Object().Layer());
        }
        card.Init(general);
      });
  VTRefDataExtension::Reposition(*table, cards, true, true);
}

void LegendLadderResultPanel::ShowTip(int8_t state, const std::string& oldStr,
                                      const std::string& newStr) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool won = Won(state);
  // Rates are shown for a win only; any other state writes empty strings, which clears the values
  // of an earlier showing.
  VTRefDataExtension::SetText(*table, RateBefore, won ? oldStr : std::string());
  VTRefDataExtension::SetText(*table, RateAfter, won ? newStr : std::string());
}

void LegendLadderResultPanel::OnMessageClick(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || isSend || !table) return;
  // `code` does double duty: it is the key of the click and the id of the label that holds the
  // message, while the button sits at `code` + kMessageButtonOffset. A label without text gives an
  // empty message.
  const std::string* text = VTRefDataExtension::GetText(*table, code);
  const std::string message = text ? *text : std::string();
  Ref<VTUIEventTrigger> chosen =
      table->Exist(code + kMessageButtonOffset)
          ? table->GetEngineElement<VTUIEventTrigger>(code + kMessageButtonOffset)
          : nullptr;
  if (chosen) {
    if (Ref<ui::VTRefData> own = ButtonTable(*chosen)) {
      VTRefDataBaseExtension::SetVisible(*own, ChosenMark, true);
    }
  }
  table->VTRefSetAll<VTUIEventTrigger>([&chosen](int, VTUIEventTrigger& trigger) {
    // The chosen button keeps its normal state under its mark; the others are disabled and greyed.
    // If no button was found, all triggers in the table are disabled.
    if (chosen && &trigger == chosen.Get()) return trigger.SetState(VTUITriggerState::Normal);
    trigger.SetState(VTUITriggerState::ShowButDisable);
    if (Ref<ui::VTRefData> own = ButtonTable(trigger)) {
      VTRefDataExtension::SetSpriteGray(*own, ButtonSprite, true);
    }
  });
  SendLadderRequest(LadderRequest::LeaveMessage,
                    {.userId = Resp->User_id(), .leavingMsg = message, .fightId = fightId});
  // Set on sending, not on a reply, so a second click before any answer sends nothing.
  isSend = true;
}

void LegendLadderResultPanel::OnFunction(int code) {
  // Closing and messages come before the Resp test: closing must work without a player, and
  // OnMessageClick makes its own test.
  if (code == CloseKey) return OnClose();
  if (code >= kFirstMessage && code <= kLastMessage) return OnMessageClick(code);
  if (!Resp) return;
  switch (code) {
    case InfoKey:
      if (Resp->User_id() != 0) ui::ViewUtils::OpenPlayerInfoView(Resp->User_id());
      return;
    case ReplayKey:
      // The replay request does not wait for the closing animation to end.
      OnClose();
      return SendLadderRequest(LadderRequest::Replay, {.fightId = fightId});
    default: break;
  }
}

void LegendLadderResultPanel::OnClose() {
  PlayThen(*this, CloseAnimation, Bind(this, [this] {
    // The cards are reset inside the callback, so they stay filled while the closing animation
    // plays. They remain in gradingGeneralItems for the next Init to reuse.
    for (const auto& card : gradingGeneralItems) {
      if (card) card->ResetItem();
    }
    Object().SetActive(false);
  }));
}

void LegendLadderResultPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderResultPanel>();
}

}  // namespace vt::cross_server
