/*
 * Draws an allied city's log, messages and ally slots from a record that it asks for through game
 * events. Ask or the MULTIPLE_CITY_LOGS announcement leads to Init, which rebuilds the whole
 * board, while the two ADD events refresh parts of it for the city on show. The record held in
 * current is shared by all these paths, so it is set before anything is drawn. Keys and slots send
 * requests to the server, and new messages come back as events instead of being drawn at the
 * moment of sending.
 */
#include "features/dungeon_city/board/dungeon_city_message_board.h"

#include "base/format.h"
#include "features/dungeon_city/trade/ally_titles.h"

#include <cmath>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/dungeon/ally.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::dungeon_city {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using Record = Ptr<LocalAllyLogAndMessage>;
using Chat = Ptr<messages::AllyChatResponse>;

constexpr int kCityNames = 20401;
constexpr int8_t kUnread = 0;
constexpr int8_t kRead = 1;
constexpr int kThankPriority = 50;
constexpr const char* kLogColour = "[DFBBB1FF]";
constexpr const char* kColourEnd = "[-]";

void SendAlly(int8_t reqType, int32_t dungeonId, int32_t userId, const std::string& text = {}) {
  net::RequestFactory::Send_Ally_Request(
      reqType, dungeonId, userId, text.empty() ? protocol::String() : protocol::String(text));
}

// Takes channels from 0 to 255 and gives an opaque colour from 0 to 1, so 51 becomes 0.2.
glm::vec4 Colour(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

void Place(core::IVTRefData& table, int id, const glm::vec3& at) {
  if (engine::Transform* part = table.GetEngineElementTransform(id)) part->SetLocalPosition(at);
}

// Sets the whole rotation, not a step added to it, so a row that is laid out again does not turn
// further. At 180 degrees about y a flat picture appears mirrored.
void Turn(core::IVTRefData& table, int id, float yAngle) {
  if (engine::Transform* part = table.GetEngineElementTransform(id))
    part->SetLocalEulerAngles({0, yAngle, 0});
}

// Gives null when the button, its trigger or the tag view is missing, so callers test the result
// once before using it.
Ref<ui::VTNewTagView> RedDot(core::IVTRefData& table, int id) {
  Ref<engine::SceneObject> button = table.GetEngineElementSceneObject(id);
  Ref<ui::VTUIEventTrigger> trigger =
      button ? button->GetComponent<ui::VTUIEventTrigger>() : nullptr;
  return trigger ? trigger->GetVTNewTagView() : nullptr;
}

}  // namespace

// These three registrations are mirrored in _OnDestroy, so an event added here must be removed
// there too. Both city buttons start hidden, since no city is known until Init runs
// ChangeDungeonState.
void DungeonCityMessageBoardView::_OnAwake() {
  VTRefComponentView::_OnAwake();
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::MULTIPLE_CITY_LOGS,
                   Bind(this, &DungeonCityMessageBoardView::MultipleCityLogs));
  events->Register(app::GameEventConst::MULTIPLE_CITY_LOGS_ADD,
                   Bind(this, &DungeonCityMessageBoardView::MultipleCityLogsAdd));
  events->Register(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD,
                   Bind(this, &DungeonCityMessageBoardView::MultipleCityMessageAdd));
  if (Ref<core::IVTRefData> table = RefData()) {
    Base::SetVisible(*table, PrevCityButton, false);
    Base::SetVisible(*table, NextCityButton, false);
  }
}

void DungeonCityMessageBoardView::_OnDestroy() {
  // Instance() is called only if the manager still exists, since the board may be torn down after
  // it at shutdown.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::MULTIPLE_CITY_LOGS,
                       Bind(this, &DungeonCityMessageBoardView::MultipleCityLogs));
    events->UnRegister(app::GameEventConst::MULTIPLE_CITY_LOGS_ADD,
                       Bind(this, &DungeonCityMessageBoardView::MultipleCityLogsAdd));
    events->UnRegister(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD,
                       Bind(this, &DungeonCityMessageBoardView::MultipleCityMessageAdd));
  }
  VTRefComponentView::_OnDestroy();
}

void DungeonCityMessageBoardView::ComponentLoadFinish(const engine::Value& extraData) {
  // A value of any other kind counts as city 0, and the request is still made.
  const int32_t dungeonId =
      extraData.Kind() == engine::ValueKind::Int ? static_cast<int32_t>(extraData.AsInt()) : 0;
  Ask(dungeonId, false);
}

// Asks the ally activities for a city's record: the kept one comes at once, else it is announced
// later (which the board then takes, as it asked for it).
void DungeonCityMessageBoardView::Ask(int32_t dungeonId, bool fromKey) {
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_MULTIPLE_LOGS, app::MakeInput(dungeonId),
      Bind(this, [this, fromKey](const Ptr<app::OutEventParam>& answer) {
        if (!answer) return;
        const Record record = answer->GetParam<Record>(0);
        // For the previous and next keys the answer also says whether an announcement is to be
        // awaited. That flag lets MultipleCityLogs take a city other than the current one. If a
        // record came along, it is drawn at once.
        if (fromKey) {
          isClickRequest = answer->GetParam<bool>(1);
          if (record) Init(record);
          return;
        }
        // Opening the board again on the record it already shows does not rebuild it, so the rows
        // and the divider stay as they are.
        if (record && record != current) Init(record);
      }));
}

Ptr<app::OutEventParam> DungeonCityMessageBoardView::MultipleCityLogs(
    const Ptr<app::InputEventParam>& param) {
  const Record record = param ? param->GetParam<Record>(0) : nullptr;
  if (!record) return nullptr;
  // An announcement for another city is not this board's, unless the player asked for it.
  if (current && !isClickRequest && current->DungeonId() != record->DungeonId()) return nullptr;
  Init(record);
  // The request is used up by one announcement. With city 3 on show and city 5 asked for, the
  // record of 5 is taken here, and a later unasked one for city 7 is ignored again.
  isClickRequest = false;
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityMessageBoardView::MultipleCityLogsAdd(
    const Ptr<app::InputEventParam>& param) {
  // The first parameter here is the city's id, not a record as in MultipleCityLogs. The record in
  // current is read again for the log and the allies, and the message rows are left alone.
  if (!current || !param || param->GetParam<int32_t>(0) != current->DungeonId()) return nullptr;
  ShowLog();
  ShowAllies();
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityMessageBoardView::MultipleCityMessageAdd(
    const Ptr<app::InputEventParam>& param) {
  if (!current || !param || param->GetParam<int32_t>(0) != current->DungeonId()) return nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  engine::Transform* parent = table->GetEngineElementTransform(LineTable);
  Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(LineTemplate);
  // Adds rows just for messages that have none yet, found by comparing the message pointers held
  // by the rows. With rows for a and b and a list of a, b and c, only c gets a row. Two messages
  // with the same words still get a row each, being separate objects.
  for (const Chat& message : current->AllyChatList()) {
    if (!message) continue;
    bool shown = false;
    for (const Ref<DungeonCityMessageItem>& item : items)
      shown = shown || (item && item->Response() == message);
    if (shown || !parent || !source) continue;
    Ref<DungeonCityMessageItem> made =
        Base::Instantiate<DungeonCityMessageItem>(parent, source.Get());
    if (!made) continue;
    made->Object().SetActive(true);
    made->Init(message);
    items.push_back(made);
    // The message is on show now, so it is marked as read. Otherwise the next Init of this record
    // would put the divider before it.
    message->SetMsg_state(kRead);
  }
  Ext::Reposition(*table, LineTable, false, true);
  DragMessageViewToLastItem();
  SendRead();
  return nullptr;
}

// The request names the city and the player but no message, so one call after a batch is enough.
void DungeonCityMessageBoardView::SendRead() {
  if (current) SendAlly(ReadReq, current->DungeonId(), app::VTUserInfo::GameUserId);
}

void DungeonCityMessageBoardView::Init(const Record& record) {
  // Set first, because ChangeDungeonState, ShowLog, ShowAllies and SendRead below all read current
  // instead of taking the record as an argument.
  current = record;
  ChangeDungeonState();
  // The old divider sits among the message rows under the same parent. It is destroyed immediately
  // so that it no longer counts as a child when the new rows are ordered, laid out and measured.
  if (line) {
    line->Scene().DestroyImmediate(line);
    line = nullptr;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  Ext::SetText(
      *table, TitleLabel,
      app::ConstDict::Instance()->GetStringDictValue(kCityNames, record->DungeonId()).Str());
  ShowLog();
  // Both slots are emptied before ShowAllies fills them. ShowAllies touches just as many slots as
  // there are allies, so without this step a city with one ally would keep the second ally of the
  // city before. SendValue gives an empty slot the city for its invitation.
  for (int id : {FirstSlot, SecondSlot}) {
    Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(id);
    Ref<DungeonCityAllyDromelItem> slot =
        part ? part->GetComponent<DungeonCityAllyDromelItem>() : nullptr;
    if (!slot) continue;
    slot->ClearUI();
    slot->OnSendDromel = Bind(this, &DungeonCityMessageBoardView::OnSendDromel);
    slot->SendValue = record->DungeonId();
  }
  ShowAllies();
  const auto chats = record->AllyChatList();
  if (!chats) return;
  // Scrolling shifts the panel and its clip offset together, so both go back to zero. Resetting
  // one alone would leave the new rows displaced from the visible window.
  if (Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(LinePanel)) {
    panel->GetTransform().SetLocalPosition({0, 0, 0});
    if (Ref<ui::UIPanel> clip = panel->GetComponent<ui::UIPanel>()) clip->SetClipOffset({0, 0});
  }
  if (!table->Exist(LineTable) || !table->Exist(LineTemplate)) return;
  // Both flags are filled by the callback below through references, and anyUnread is read right
  // after the list is updated. The callback must therefore run within UpdateListRef and not be
  // kept for later.
  bool divided = false;
  bool anyUnread = false;
  Ext::UpdateListRef<DungeonCityMessageItem, Chat>(
      *this, LineTable, LineTemplate, items, chats,
      [this, &divided, &anyUnread](DungeonCityMessageItem& item, const Chat& message) {
        item.Init(message);
        if (!message || message->Msg_state() != kUnread) return;
        anyUnread = true;
        if (divided) return;
        divided = true;
        // The divider goes right before the first message not read yet.
        Ref<core::IVTRefData> rows = RefData();
        engine::Transform* parent = rows ? rows->GetEngineElementTransform(LineTable) : nullptr;
        Ref<engine::SceneObject> source =
            rows ? rows->GetEngineElementSceneObject(DividerTemplate) : nullptr;
        if (!parent || !source) return;
        line = core::TransformExtension::InstantiateChild(*parent, *source);
        if (!line) return;
        line->SetActive(true);
        // The divider takes the index of the unread row and pushes that row down by one. If the
        // first unread message is at index 4, the divider becomes 4 and the message 5.
        line->GetTransform().SetSiblingIndex(item.GetTransform().SiblingIndex());
      });
  // The rows must be laid out before the scroll, since DragMessageViewToLastItem judges by the
  // position of the last one.
  Ext::Reposition(*table, LineTable, false, true);
  DragMessageViewToLastItem();
  if (!anyUnread) return;
  SendRead();
  // Messages are marked as read after the rows are built, because the callback above needs the
  // unread state to place the divider. A record with nothing unread returns earlier and sends no
  // request.
  for (const Chat& message : chats) {
    if (message) message->SetMsg_state(kRead);
  }
}

void DungeonCityMessageBoardView::ShowLog() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> log = table ? table->GetEngineElementSceneObject(LogLabel) : nullptr;
  // Without a current record an empty list is passed, which makes LogText return an empty string
  // and so clears the label.
  FillMessage1(current ? current->DungeonAllyLogList() : nullptr,
               log ? log->GetComponent<ui::UILabel>().Get() : nullptr);
}

void DungeonCityMessageBoardView::ShowAllies() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current || !current->UserList()) return;
  int index = 0;
  for (const auto& ally : current->UserList()) {
    // Allies are matched to slots by position: the first goes to element 100 and the second to
    // 101. The ids of the slots must therefore stay consecutive.
    Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(FirstSlot + index++);
    if (Ref<DungeonCityAllyDromelItem> slot =
            part ? part->GetComponent<DungeonCityAllyDromelItem>() : nullptr)
      slot->Init(ally);
  }
}

void DungeonCityMessageBoardView::ChangeDungeonState() {
  Ref<core::IVTRefData> table = RefData();
  if (current && table)
    ui::ViewUtils::CheckPassMultipleDungeonCity(*table, current->DungeonId(), PrevCityButton,
                                                NextCityButton);
}

std::string DungeonCityMessageBoardView::LogText(
    const List<Ptr<messages::VTQ_DungeonAllyLogResponse>>& logs) {
  std::string text;
  if (!logs) return text;
  // The list is walked from its end, so the last entry comes out on top. Entries A at 10:00 and B
  // at 10:05 give the block of B first, then that of A. The index is signed, so an empty list
  // starts at -1 and skips the loop.
  for (int i = logs.Count() - 1; i >= 0; --i) {
    const auto& entry = logs[i];
    if (!entry) continue;
    // The server's lines are shown as they are: only the colour around them is markup.
    text += kLogColour + ui::PralText::StripSymbols(entry->Time().Str()) + "\n" +
            ui::PralText::StripSymbols(entry->Msg().Str()) + kColourEnd + "\n";
  }
  return text;
}

void DungeonCityMessageBoardView::FillMessage1(
    const List<Ptr<messages::VTQ_DungeonAllyLogResponse>>& logs, ui::UILabel* label) {
  if (label) label->SetText(LogText(logs));
}

// Scrolls to the newest message once the lines pass the panel's height (a mended rule: the width
// was compared, so a board taller than wide never scrolled and a wide one always did).
void DungeonCityMessageBoardView::DragMessageViewToLastItem() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* rows = table ? table->GetEngineElementTransform(LineTable) : nullptr;
  Ref<engine::SceneObject> panel = table ? table->GetEngineElementSceneObject(LinePanel) : nullptr;
  if (!rows || !panel || rows->ChildCount() == 0) return;
  Ref<ui::UIPanel> clip = panel->GetComponent<ui::UIPanel>();
  Ref<ui::UIScrollView> scroll = panel->GetComponent<ui::UIScrollView>();
  if (!clip || !scroll) return;
  const engine::Transform& last = rows->GetChild(rows->ChildCount() - 1);
  // Rows run downwards, so the y of the last one is negative and its absolute value is compared
  // with the clip height in w. With a height of 300, a last row at -280 leaves the view alone and
  // one at -340 scrolls it.
  if (std::abs(last.LocalPosition().y) <= clip->finalClipRegion().w) return;
  // The position is reset first so that the drag amount applies from a known state. An amount of 1
  // on both axes is the far end.
  scroll->ResetPosition();
  scroll->SetDragAmount(1, 1, false);
}

void DungeonCityMessageBoardView::OnFunction(int code) {
  if (!current) return;
  auto player = state::PlayerMgr::Instance();
  switch (code) {
    case SendKey: {
      Ref<core::IVTRefData> table = RefData();
      const std::string* typed = table ? Ext::GetInputValue(*table, MessageInput) : nullptr;
      if (!typed || typed->empty()) return;
      // The text is sent before the field is emptied, as typed is a bare pointer to text this
      // function does not own. No row is made here: it appears when MultipleCityMessageAdd or Init
      // draws the message.
      SendAlly(PostReq, current->DungeonId(), app::VTUserInfo::GameUserId, *typed);
      Ext::SetInputValue(*table, MessageInput, "");
      return;
    }
    case PrevCityKey:
    case NextCityKey: {
      const int32_t target = code == PrevCityKey
                                 ? player->GetPrevMultiDungeonId(current->DungeonId())
                                 : player->GetNextMultiDungeonId(current->DungeonId());
      // A target of -1 means there is no city on that side, and the board stays where it is.
      if (target != -1) Ask(target, true);
      return;
    }
    default: return;
  }
}

void DungeonCityMessageBoardView::OnSendDromel(Ref<DungeonCityAllyDromelItem> slot) {
  const Ptr<messages::VTQ_DungeonAllyUserResponse> ally = slot ? slot->Response() : nullptr;
  if (!ally) return;
  SendAlly(ThankReq, ally->Dungeon_id(), ally->User_id());
  if (!ally->Thank()) return;
  // The animation plays once for each time the ally helped. Thank() has to be read before
  // SetThank(false), which then makes UpdateData show the key as disabled.
  PlayAnimation(ally->Help_times(), Ref<engine::Transform>(&slot->GetTransform()));
  ally->SetThank(false);
  // The thanked ally's key goes grey at once (a mended rule: it stayed lit until the next record).
  slot->UpdateData();
}

// Plays one animation now and leaves the rest to a delayed call with a count one lower. A helpNum
// of 3 plays at about 0, 0.15 and 0.3 seconds, and the last call returns before it sets another
// wait. Zero or less plays nothing.
void DungeonCityMessageBoardView::PlayAnimation(int32_t helpNum, Ref<engine::Transform> parent) {
  if (helpNum < 1) return;
  PlayOne(parent);
  if (helpNum - 1 < 1) return;
  core::VTTickHelper::Waitfor(
      Bind(this, [this, helpNum, parent] { PlayAnimation(helpNum - 1, parent); }), kThankGap, this);
}

void DungeonCityMessageBoardView::PlayOne(Ref<engine::Transform> parent) {
  if (!parent) return;
  // Animations can overlap, so one is taken out of the pool before it starts and cannot be picked
  // again while it runs. It keeps the finish callback given to it when it was loaded, which puts
  // it back into ntws. It may last have played in the other slot, hence the new parent and the
  // rewind.
  if (!ntws.empty()) {
    Ref<ui::nTweenGroup> kept = ntws.front();
    ntws.erase(ntws.begin());
    if (!kept) return;
    core::TransformExtension::Default(kept->GetTransform(), parent.Get(), true);
    kept->ResetToBegin();
    kept->OnStart(true, 1);
    return;
  }
  app::LoadUnder<ui::nTweenGroup>(
      kThankAnimation, *parent,
      Bind(this,
           [this](Ref<ui::nTweenGroup> thanks) {
             if (!thanks) return;
             thanks->ResetToBegin();
             // Every finished animation goes back to the board's pool.
             thanks->SetFinish(Bind(this, [this, thanks] { ntws.push_back(thanks); }));
             thanks->OnStart(true, 1);
           }),
      app::VTLResType::PrefabUIComponent, kThankPriority);
}

// Methods are described under string names, so a renamed method needs its string checked as well.
void DungeonCityMessageBoardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityMessageBoardView>(
      [](engine::ComponentDescriber<DungeonCityMessageBoardView>& d) {
        d.Method("ComponentLoadFinish", &DungeonCityMessageBoardView::ComponentLoadFinish);
        d.Method("ClickRequest", &DungeonCityMessageBoardView::ClickRequest);
      });
  registry.Register<DungeonCityMessageItem>(
      [](engine::ComponentDescriber<DungeonCityMessageItem>&) {});
  registry.Register<DungeonCityAllyDromelItem>(
      [](engine::ComponentDescriber<DungeonCityAllyDromelItem>& d) {
        d.Method("OnClickPoto", &DungeonCityAllyDromelItem::OnClickPoto);
      });
}

bool DungeonCityMessageItem::ResetLayout() {
  Ref<core::IVTRefData> table = RefData();
  // The side depends on response, so Init stores the message before calling this. The result is
  // returned even without a table, because Init needs it for the title.
  const bool own = response && response->User_id() == app::VTUserInfo::GameUserId;
  if (!table) return own;
  Place(*table, SideMark, own ? glm::vec3(190.5f, 2.4f, 0) : glm::vec3(-147, 2.4f, 0));
  // The pivot is set before the position, so that the coordinates apply to the corner the text
  // grows from: leftwards from 142 for the player's own name, rightwards from -102 for others'.
  Ext::SetPivot(*table, NameLabel, own ? ui::Pivot::TopRight : ui::Pivot::TopLeft);
  Place(*table, NameLabel, own ? glm::vec3(142, 43.5f, 0) : glm::vec3(-102, 43.5f, 0));
  Place(*table, TimeLabel, own ? glm::vec3(-205, 34, 0) : glm::vec3(180, 34, 0));
  Turn(*table, Portrait, own ? 180 : 0);
  Turn(*table, Bubble, own ? 0 : 180);
  Place(*table, Bubble, own ? glm::vec3(158, 20, 0) : glm::vec3(-115, 20, 0));
  Ext::SetColor(*table, Bubble, own ? Colour(29, 46, 51) : Colour(67, 67, 67));
  Place(*table, TextLabel, own ? glm::vec3(-173, 5, 0) : glm::vec3(-91, 5, 0));
  Ext::SetColor(*table, TextLabel, own ? Colour(168, 215, 227) : Colour(197, 174, 126));
  return own;
}

void DungeonCityMessageItem::Init(const Chat& value) {
  response = value;
  const bool own = ResetLayout();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !value) return;
  Ext::SetText(*table, TimeLabel, value->ChatTime().Str());
  Ext::SetGeneralSpriteIcon(*table, Portrait, value->Icon(), true, false);
  // Players' names, titles and words are shown as typed.
  SetTypedText(*table, NameLabel, value->User_name().Str());
  // The title stands right beside the name, so the name's text must be set before its width is
  // read. With a width of 80, another's title starts at -102 + 80 = -22, and the player's own ends
  // at 142 - 80 = 62 and grows to the left.
  if (engine::Transform* name = table->GetEngineElementTransform(NameLabel)) {
    const int width = Ext::GetWidth(*table, NameLabel);
    Ext::SetPivot(*table, TitleLabel, own ? ui::Pivot::TopRight : ui::Pivot::TopLeft);
    const glm::dvec3 at = name->LocalPosition();
    Place(*table, TitleLabel,
          {static_cast<float>(at.x) + (own ? -width : width), static_cast<float>(at.y), 0});
  }
  SetTypedText(*table, TitleLabel, value->CabinetName().Str());
  SetTypedText(*table, TextLabel, value->Content().Str());
  // The bubble follows the height of the text, so this comes after the text is set: a text 40 high
  // gives a bubble of 66.
  if (table->Exist(Bubble) && table->Exist(TextLabel))
    Ext::SetHeight(*table, Bubble, Ext::GetHeight(*table, TextLabel) + kBubbleMargin);
}

void DungeonCityMessageItem::OnFunction(int code) {
  if (code == PlayerKey && response) ui::ViewUtils::OpenPlayerInfoView(response->User_id(), true);
}

void DungeonCityAllyDromelItem::ClearUI() {
  // A null response is what marks the slot as empty: OnFunction then invites instead of thanking,
  // and UpdateData does nothing.
  response = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetSpriteName(*table, Portrait, "0");
  Base::SetVisible(*table, FilledPart, false);
  Base::SetVisible(*table, PrivilegeMark, false);
  Ext::SetText(*table, NameLabel, "");
  Ext::SetText(*table, HelpLabel, "");
  Ext::SetButtonText(*table, ActionButton, app::ConstDict::Instance()->Get(kInviteText));
  // The slot may have held an ally already thanked, whose key was disabled. The invitation needs
  // it enabled again.
  Ext::SetButtonState(*table, ActionButton, ui::VTUITriggerState::Normal);
  ClearAllyTitles(*table, 0);
  if (Ref<ui::VTNewTagView> dot = RedDot(*table, ActionButton)) dot->OnTagNew(0);
}

void DungeonCityAllyDromelItem::Init(const Ptr<messages::VTQ_DungeonAllyUserResponse>& resp) {
  response = resp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  Ext::SetGeneralSpriteIcon(*table, Portrait, resp->Icon(), true, false);
  SetTypedText(*table, NameLabel, resp->User_name().Str());
  Ext::SetButtonText(*table, ActionButton, app::ConstDict::Instance()->Get(kThankText));
  // A value of 1 shows the first mark, 2 shows both, and 0 shows neither.
  Base::SetVisible(*table, PrivilegeMark, resp->IsPrivilegeCard() > 0);
  Base::SetVisible(*table, SecondPrivilegeMark, resp->IsPrivilegeCard() == 2);
  Base::SetVisible(*table, FilledPart, true);
  ShowAllyTitles(*table, resp->TitleMap(), resp->Title_icon1(), resp->Title_icon2(),
                 resp->Title_icon3());
  // The parts that change after a thank are left to UpdateData, so that OnSendDromel can refresh
  // them without filling the whole slot again.
  UpdateData();
}

void DungeonCityAllyDromelItem::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  const FormatArg helped[] = {response->Help_times()};
  Ext::SetConstTextFormat(*table, HelpLabel, kHelpText, helped);
  Ext::SetButtonState(
      *table, ActionButton,
      response->Thank() ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  // The dot is given the number of helps whether or not the ally can still be thanked. OnFunction
  // clears it after a click.
  if (Ref<ui::VTNewTagView> dot = RedDot(*table, ActionButton))
    dot->OnTagNew(response->Help_times());
}

void DungeonCityAllyDromelItem::OnClickPoto() {
  if (response) ui::ViewUtils::OpenPlayerInfoView(response->User_id(), true);
}

void DungeonCityAllyDromelItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  // Every key of the slot leads to the same action, and response decides which one it is.
  OnFunction();
}

void DungeonCityAllyDromelItem::OnFunction() {
  if (!response) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    // The city is copied now, because the slot may be given another SendValue before the contacts
    // screen has loaded. The callback holds just this number and does not refer to the slot.
    const int32_t dungeonId = SendValue;
    screens->LoadAsync(
        app::SceneIds::kMailContacts,
        Unbound<void(Ref<ui::IVTSceneViewer>)>([dungeonId](Ref<ui::IVTSceneViewer> contacts) {
          if (Ref<engine::SceneObject> at = contacts ? contacts->GetSceneObject() : nullptr)
            at->SendMessage(kSendValueMethod, engine::Value(dungeonId));
        }));
    return;
  }
  if (OnSendDromel) OnSendDromel(Ref<DungeonCityAllyDromelItem>(this));
  if (Ref<core::IVTRefData> table = RefData()) {
    // The dot is cleared after the callback, not before: OnSendDromel on the board may run
    // UpdateData, which sets the dot to the help count again. With 3 helps it would otherwise go
    // back to 3 right after the thank.
    if (Ref<ui::VTNewTagView> dot = RedDot(*table, ActionButton)) dot->OnTagNew(0);
  }
}

}  // namespace vt::dungeon_city
