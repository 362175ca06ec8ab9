#include "features/chat/talk_item.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/new_chat_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/bm_font.h"
#include "ui/toolkit/text/bm_glyph.h"
#include "ui/toolkit/text/pral_font.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_emoji_label.h"

namespace vt::chat {
namespace {

using ui::VTRefDataExtension;

constexpr const char* kLineFallback = "{0}: {1}";
constexpr const char* kCutMark = "...";
// The characters before the first hidden one that make room for the mark.
constexpr int kCutRoom = 2;
// How far, in pixels, a line may reach below the label and still count as shown: rounding.
constexpr float kLineSlack = 0.5f;

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return ui::PralText::IsSpace(c); });
}

}  // namespace

std::string TalkItem::Compose(const messages::ChatResponse& line) {
  if (line.User_name().Empty()) return line.Content().Str();
  std::string pattern = app::ConstDict::Instance()->Get(kLineText);
  return Format(pattern.empty() ? kLineFallback : pattern, line.User_name().Str(),
                line.Content().Str());
}

// The first character below the label: the text ends a little before it, with the mark. A cut
// that would fall before the start keeps nothing rather than reading outside the text, and a
// character is never cut in two.
std::string TalkItem::CutText(const std::string& text, int plainLength, int hiddenIndex) {
  const int cut = std::max(0, Utf16Length(text) - plainLength + hiddenIndex - kCutRoom);
  std::string shown = Utf16Truncate(text, cut);
  if (!shown.empty() && !IsBlank(shown)) shown += kCutMark;
  return shown;
}

void TalkItem::Init(const Ptr<messages::ChatResponse>& line, const ChannelType* channel) {
  Response = line;
  Ref<core::IVTRefData> table = RefData();
  if (table && channel) {
    if (table->Exist(ChannelSprite)) {
      VTRefDataExtension::SetColor(*table, ChannelSprite, channel->ChannelColor);
    }
    if (table->Exist(ChannelLabel)) {
      VTRefDataExtension::SetText(*table, ChannelLabel, ShortChannelName(channel->ChannelName));
    }
  }
  Modification();
}

void TalkItem::Modification() {
  if (!Response) return;
  sContent = Compose(*Response);
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UILabel> label =
      table && table->Exist(TextLabel) ? table->GetEngineElement<ui::UILabel>(TextLabel) : nullptr;
  if (!label) return;
  // Only the server's own lines keep their markup.
  const bool markup = Response->User_id() == NewChatItem::kSystemSender;
  label->SetSupportEncoding(markup);
  Ref<ui::UIEmojiLabel> emoji = RefCast<ui::UIEmojiLabel>(label);
  const bool useEmoji = emoji && emoji->UseEmoji();
  if (emoji) emoji->SetUseEmoji(false);
  std::string shown = sContent;
  const std::string plain = markup ? ui::PralText::StripSymbols(sContent) : sContent;
  const int plainLength = Utf16Length(plain);
  const int width = label->width();
  const int height = label->height();
  // Measured with room below the label, so that every character has its printed place. A
  // character is hidden when the line it prints on reaches below the label's height, counted
  // from the label's top: its middle may still lie inside while its lower half, and so the line,
  // is clamped away. The positions are taken before the pivot moves them, from the top edge down.
  const ui::UILabel::Overflow overflow = label->overflowMethod();
  label->SetOverflowMethod(ui::UILabel::Overflow::ResizeHeight);
  if (plainLength > 0) {
    std::vector<glm::vec3> corners;
    std::vector<int> indices;
    label->SetTextProperty(sContent);
    label->PrintExactPositions(ToUtf16(sContent), corners, indices);
    // A character without a place of its own (the second half of an emoji, a space a line broke
    // at) prints where the one before it does.
    float depth = 0;
    for (int i = 0; i < plainLength; ++i) {
      auto found = std::find(indices.begin(), indices.end(), i);
      const std::size_t first = 2 * static_cast<std::size_t>(found - indices.begin());
      if (found != indices.end() && first + 1 < corners.size())
        depth = -std::min(corners[first].y, corners[first + 1].y);
      if (depth <= static_cast<float>(height) + kLineSlack) continue;
      shown = CutText(sContent, plainLength, i);
      break;
    }
  }
  label->SetOverflowMethod(overflow);
  label->SetDimensions(width, height);
  label->SetText(shown);
  if (emoji) emoji->SetUseEmoji(useEmoji);
}

int TalkItem::TextTotalWidth() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UILabel> label =
      table && table->Exist(TextLabel) ? table->GetEngineElement<ui::UILabel>(TextLabel) : nullptr;
  const std::u16string plain = ToUtf16(ui::PralText::StripSymbols(sContent));
  if (!label || plain.empty()) return 0;
  // A label of the theme's outline font has no glyph table: it measures what it prints.
  if (!label->bitmapFont() || !label->bitmapFont()->bmFont()) {
    return static_cast<int>(std::ceil(label->printedSize().x));
  }
  ui::BMFont* font = label->bitmapFont()->bmFont();
  int width = 0;
  for (char16_t c : plain) {
    if (const ui::BMGlyph* glyph = font->GetGlyph(c)) width += glyph->advance;
  }
  return width;
}

void AllyChatChannelItem::Init(int32_t channelType) {
  _channelId = channelType;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NameLabel)) return;
  // Each button names its own channel.
  const ChannelType* channel = NewChatViewer::ChannelTypeGet(channelType);
  VTRefDataExtension::SetText(*table, NameLabel,
                              channel ? ShortChannelName(channel->ChannelName) : std::string());
}

void AllyChatChannelItem::OnFunction() {
  Object().SetActive(false);
  if (!OnClickCallBack) return;
  OnClickCallBack();
  ChatMgr::Instance()->ViewChannelMessage(_channelId);
  NewChatViewer::SelectChannelOfType(_channelId);
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(NewChatViewer::kSceneId, nullptr);
  }
}

}  // namespace vt::chat
