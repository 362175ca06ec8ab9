/*
 * Fills the widgets of one row, either from a chat line or from a private conversation record, and
 * handles the taps on it. SetResponse() and SetFriendResponse() store their record and redraw
 * through Init() and Init1(), which share the title and elapsed-time steps. Widgets are found by
 * number in the row's reference table and mostly tested with Exist() first, so layouts may leave
 * parts out. Rows can be filled again with another record, so a redraw also clears or hides what
 * the previous one showed. FitWidth() works on the finished row and therefore has to come after
 * the fill.
 */
#include "features/chat/new_chat_item.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// The tap area of a goto line: a small widget, sized by its collider.
constexpr int kTapAreaSize = 25;
constexpr int kTapAreaDepth = 10;
// The state line's own tap area, beside the player's lines and beside the others'.
constexpr glm::vec3 kOwnStateLineCentre{62.8f, -17.5f, 0};
constexpr glm::vec3 kOtherStateLineCentre{194.8f, -17.5f, 0};
// Measured from the text label's position, where the tap area is put. Half the width is 246.95, so
// the player's own line is covered from x -184.15 to 309.75 and another sender's from -52.15 to
// 441.75.
constexpr glm::vec3 kStateLineSize{493.9f, 105.5f, 0};

std::string ConstText(int id) {
  return app::ConstDict::Instance()->Get(id);
}

bool IsMe(int64_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

// The narrowest the words of a line become when it is fitted to a narrower place.
constexpr int kMinTextWidth = 120;

// The left and right edges of a part of the line, in the line's own units.
std::pair<float, float> EdgesOf(ui::UIWidget& part) {
  // The result is in the parent's coordinates, so parts of one row can be compared. Scale is not
  // applied: a scaled part would give edges that differ from what is drawn.
  const float x = static_cast<float>(part.Object().GetTransform().LocalPosition().x);
  const std::array<glm::vec3, 4>& corners = part.localCorners();
  return {x + corners[0].x, x + corners[2].x};
}

}  // namespace

// The search is for two characters, a backslash and an n, not for a line break. "World\nAll"
// written that way gives "World"; a name without the pair comes back whole, and one that starts
// with it gives an empty text.
std::string ShortChannelName(const std::string& name) {
  const std::size_t cut = name.find("\\n");
  return cut == std::string::npos ? name : name.substr(0, cut);
}

void NewChatItem::SetResponse(Ptr<messages::ChatResponse> line) {
  response = std::move(line);
  Init();
}

// Example: words from 0 to 300, a time from 300 to 380, width 300. The row measures 380, the
// excess is 80, the words shrink to 220 and the time moves left by 80 to start at 220. With width
// 100 the excess is 280, but the words stop at 120 units, so the row still ends at 200, wider than
// asked.
void NewChatItem::FitWidth(int width) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWidget> text = table ? table->GetEngineElement<ui::UIWidget>(TextLabel) : nullptr;
  if (!text) return;
  engine::Transform& own = Object().GetTransform();
  // The line's parts stand about its own place: its width is from the leftmost to the rightmost.
  float lineLeft = std::numeric_limits<float>::max();
  float lineRight = std::numeric_limits<float>::lowest();
  for (int i = 0; i < own.ChildCount(); ++i) {
    if (Ref<ui::UIWidget> part = own.GetChild(i).Object().GetComponent<ui::UIWidget>()) {
      const auto [partLeft, partRight] = EdgesOf(*part);
      lineLeft = std::min(lineLeft, partLeft);
      lineRight = std::max(lineRight, partRight);
    }
  }
  // With no widget among the direct children the limits keep their starting values, and the
  // subtraction below would work on those extremes.
  if (lineRight < lineLeft) return;
  // Rounded up, so that a fraction of a unit too much still counts as a whole one.
  const int excess = static_cast<int>(std::ceil(lineRight - lineLeft)) - width;
  const int narrower = std::max(kMinTextWidth, text->width() - excess);
  const int by = text->width() - narrower;
  // The second test matters for words already at 120 units or fewer: the lower bound would
  // otherwise widen them.
  if (excess <= 0 || by <= 0) return;
  const auto [left, textRight] = EdgesOf(*text);
  for (int i = 0; i < own.ChildCount(); ++i) {
    engine::Transform& child = own.GetChild(i);
    Ref<ui::UIWidget> part = child.Object().GetComponent<ui::UIWidget>();
    // Only parts that begin where the words end, give or take one unit, move along. A part that
    // starts further left, such as one before the words, stays in place. The old right edge is
    // used, which is why the words are narrowed after this loop.
    if (!part || part == text || EdgesOf(*part).first < textRight - 1) continue;
    glm::dvec3 position = child.LocalPosition();
    position.x -= by;
    child.SetLocalPosition(position);
  }
  // The words keep their left edge whatever their pivot.
  text->SetWidth(narrower);
  engine::Transform& words = text->Object().GetTransform();
  glm::dvec3 position = words.LocalPosition();
  // Narrowing happens around the pivot. Centred words from 0 to 300 cut to 220 would stand from 40
  // to 260, so the measured shift is -40 and brings them back to 0.
  position.x += left - EdgesOf(*text).first;
  words.SetLocalPosition(position);
}

void NewChatItem::SetFriendResponse(Ptr<messages::FriendResponse> record) {
  friendRecord = std::move(record);
  if (friendRecord) Init1();
}

// Also reached through Modification(), after the stored line itself was changed. Markup is
// switched before any text is set, and both the system mark and the portrait are set either way,
// so a row can change between a system line and a player's line.
void NewChatItem::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  const bool system = response->User_id() == kSystemSender;
  // Only the server's own lines may carry markup; players' words and names are shown as typed.
  for (int id : {TextLabel, NameLabel, TitleLabel}) {
    if (!table->Exist(id)) continue;
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
      label->SetSupportEncoding(system);
    }
  }
  if (table->Exist(TextLabel)) {
    VTRefDataExtension::SetText(*table, TextLabel, response->Content().Str());
    ShowElapsed(response.Get());
    // Comes after the text because the tap area takes its size from the label. Without a text
    // label in the layout there is neither a tap area nor an elapsed time.
    MakeTapArea();
  }
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, response->User_name().Str());
  }
  if (table->Exist(TitleLabel)) {
    VTRefDataExtension::SetText(*table, TitleLabel, response->CabinetName().Str());
  }
  if (table->Exist(SystemMark)) VTRefDataBaseExtension::SetVisible(*table, SystemMark, system);
  if (table->Exist(Portrait)) {
    VTRefDataBaseExtension::SetVisible(*table, Portrait, !system);
    if (!system) VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, response->Icon(), true);
  }
  ShowTitles(response->TitleMap(), response->Title_icon1(), response->Title_icon2(),
             response->Title_icon3());
  if (response->Msg_type() == kStateLine) ShowLineState();
}

std::string NewChatItem::AgeOf(const messages::ChatResponse* line) {
  // A time of 0 or below counts as missing, the same as an unset field.
  if (!line || !line->__isset.chatTime || line->ChatTime() <= 0) return {};
  const std::string elapsed =
      app::Utils::GetTimeDDHHMMSS(app::Utils::GetTimeSpan(line->ChatTime()));
  return Format(ConstText(kElapsedText), elapsed);
}

// A reused view must not keep the age of the record it showed before.
void NewChatItem::ShowElapsed(const messages::ChatResponse* line) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TimeLabel)) return;
  VTRefDataExtension::SetText(*table, TimeLabel, AgeOf(line));
}

void NewChatItem::ShowLineState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  // Only state 4 selects the claimed sprite and text; any other value selects the claim pair.
  const bool claimed = response->Msg_state() == kClaimedState;
  if (table->Exist(StateSprite)) {
    VTRefDataExtension::SetSpriteName(*table, StateSprite, claimed ? kClaimedSprite : kClaimSprite);
  }
  if (table->Exist(StateLabel)) {
    VTRefDataExtension::SetText(*table, StateLabel, ConstText(claimed ? kClaimedText : kClaimText));
  }
}

// A line with a goto command gets a tap area over its text (over the whole state line for lines
// with a state), which runs the command and lets a drag scroll the list.
void NewChatItem::MakeTapArea() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform& own = Object().GetTransform();
  // Earlier tap areas go before the command is tested, so a row reused for a line without a
  // command is no longer tappable. The loop runs backwards because each removal shifts the
  // children after it.
  for (int i = own.ChildCount() - 1; i >= 0; --i) {
    engine::SceneObject& child = own.GetChild(i).Object();
    if (child.Name() == kColliderName)
      Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&child));
  }
  if (!table || response->GotoCmd().Empty()) return;
  Ref<engine::SceneObject> text = table->GetEngineElementSceneObject(TextLabel);
  Ref<ui::UIWidget> textWidget = table->GetEngineElement<ui::UIWidget>(TextLabel);
  if (!text) return;
  Ref<engine::SceneObject> area =
      Object().Scene().CreateObject(kColliderName, &Object().GetTransform());
  area->SetLayer(Object().Layer());
  area->GetTransform().SetLocalPosition(text->GetTransform().LocalPosition());
  Ref<ui::UIWidget> widget = area->AddComponent<ui::UIWidget>();
  widget->SetDimensions(kTapAreaSize, kTapAreaSize);
  widget->SetDepth(kTapAreaDepth);
  Ref<engine::BoxCollider> box = area->AddComponent<engine::BoxCollider>();
  if (response->Msg_type() == kStateLine) {
    box->center = IsMe(response->User_id()) ? kOwnStateLineCentre : kOtherStateLineCentre;
    box->size = kStateLineSize;
  } else {
    const float w = textWidget ? static_cast<float>(textWidget->width()) : 0.0f;
    const float h = textWidget ? static_cast<float>(textWidget->height()) : 0.0f;
    // The box hangs right and down from the label's position, which fits a label anchored at its
    // top left: 200 by 40 gives the centre (100, -20).
    box->center = {w / 2, -h / 2, 0};
    box->size = {w, h, 0};
  }
  Ref<ui::UIButton> button = area->AddComponent<ui::UIButton>();
  ui::EventDelegate::Add(button->onClick, Bind(this, &NewChatItem::ClickUText));
  Ref<ui::UIDragScrollView> drag = area->AddComponent<ui::UIDragScrollView>();
  drag->scrollView = Object().GetComponentInParent<ui::UIScrollView>();
}

// A filled map decides alone which widgets get which sprite, and the three numbers are then
// ignored. Otherwise they spread over five widgets: the first to 400, the second to 401 and 403,
// the third to 402 and 404.
void NewChatItem::ShowTitles(const Map<int32_t, int32_t>& titleMap, int32_t firstTitleSprite,
                             int32_t secondTitleSprite, int32_t thirdTitleSprite) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](int id, int32_t number) {
    if (!table->Exist(id)) return;
    VTRefDataExtension::SetSpriteName(*table, id, number);
    if (Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(id)) {
      if (Ref<ui::UISpriteAnimation> flip = part->GetComponent<ui::UISpriteAnimation>()) {
        // An animated title picks its frames by name prefix, so the prefix has to follow the new
        // number or the animation would go on with the old title's frames.
        flip->SetNamePrefix(std::to_string(number));
      }
    }
  };
  if (titleMap && !titleMap.Empty()) {
    for (const auto& [id, number] : titleMap) show(id, number);
    return;
  }
  show(FirstTitle, firstTitleSprite);
  show(FirstTitle + 1, secondTitleSprite);
  show(FirstTitle + 3, secondTitleSprite);
  show(FirstTitle + 2, thirdTitleSprite);
  show(FirstTitle + 4, thirdTitleSprite);
}

// A conversation of the private chat's list: its newest line, the partner and the unread count.
void NewChatItem::Init1() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !friendRecord) return;
  // Can be null; the text then becomes empty and ShowElapsed() clears the time.
  const Ptr<messages::ChatResponse>& newest = friendRecord->ChatInfo();
  for (int id : {TextLabel, NameLabel, TitleLabel}) {
    if (!table->Exist(id)) continue;
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
      // Off without the exception Init() makes for the system sender.
      label->SetSupportEncoding(false);
    }
  }
  if (table->Exist(TextLabel)) {
    VTRefDataExtension::SetText(*table, TextLabel, newest ? newest->Content().Str() : "");
  }
  ShowElapsed(newest.Get());
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, friendRecord->UserName().Str());
  }
  if (table->Exist(TitleLabel)) {
    VTRefDataExtension::SetText(*table, TitleLabel, friendRecord->User_desc().Str());
  }
  if (table->Exist(SystemMark)) VTRefDataBaseExtension::SetVisible(*table, SystemMark, false);
  if (table->Exist(Portrait)) {
    VTRefDataBaseExtension::SetVisible(*table, Portrait, true);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, friendRecord->Icon(), true);
  }
  ShowTitles(friendRecord->TitleMap(), friendRecord->Title_icon1(), friendRecord->Title_icon2(),
             friendRecord->Title_icon3());
  if (table->Exist(UnreadMark)) {
    if (Ref<ui::VTNewTagView> mark = table->GetEngineElement<ui::VTNewTagView>(UnreadMark)) {
      mark->OnTagNew(friendRecord->Unread());
    }
  }
}

void NewChatItem::SetChannelType(const ChannelType* channel) {
  if (!channel) {
    channelType.reset();
    return;
  }
  // A copy is kept, so the caller's channel need not outlive the call. It is stored before the
  // table is tested, so GetChannelType() answers even in a layout without a tag.
  channelType = *channel;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChannelTag)) return;
  VTRefDataExtension::SetText(*table, ChannelTag,
                              Format("【{0}】", ShortChannelName(channel->ChannelName)));
  VTRefDataExtension::SetColor(*table, ChannelTag, channel->ChannelColor);
}

void NewChatItem::ClickUText() {
  if (!response || response->GotoCmd().Empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>())
    screens->Goto(response->GotoCmd().Str(), nullptr);
  if (response->Msg_type() != kStateLine) return;
  // Written into the message record, not just the view, so a later redraw of the same record keeps
  // the tapped state.
  response->SetMsg_state(kTappedState);
  ShowLineState();
}

void NewChatItem::OnFunction() {
  // The conversation partner takes precedence when both records are set. A chat line opens a card
  // only if it carried a sender id.
  if (friendRecord) return ui::ViewUtils::OpenPlayerInfoView(friendRecord->User_id(), true);
  if (response && response->__isset.user_id) {
    ui::ViewUtils::OpenPlayerInfoView(response->User_id(), true);
  }
}

void NewChatItem::_OnFunction(int keyEvent) {
  if (keyEvent == NameKey) return OnFunction();
  if (keyEvent != OpenConversationKey || !friendRecord) return;
  // Listeners get the whole record first, then the request goes out with the partner's id; nothing
  // here waits for the reply.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SELECT_PLAYER_SECRET,
                                              app::MakeInput(friendRecord));
  net::RequestFactory::SendFriendsRequest(kOpenConversationRequest, friendRecord->User_id(),
                                          protocol::String(""), protocol::String(), 0, nullptr);
}

}  // namespace vt::chat
