/*
 * Fills three lists in a chain: categories at start, the topics of the pressed category, then the
 * pictures and texts of the pressed topic. Each list is bound through UpdateListRef, whose
 * completion callback presses the first entry of the next level by calling the click handler
 * directly. The item vectors are members because they are passed again at each refill, and click
 * actions are replaced on each binding.
 */
#include "resources/guide/assistant_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "base/numbers.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;
// Frames ResetScroll waits, counted at end of frame, once the list concerned has been filled.
constexpr int kTopicScrollFrames = 2;
constexpr int kContentScrollFrames = 3;

// Keeps empty pieces and returns at least one: "a=b=" split at "=" gives "a", "b" and "". The
// separator must not be empty, or the search would never move on.
std::vector<std::string> SplitText(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A category or topic button: the caption on its button, else on its text element.
void SetCaption(ui::VTRefData& item, const std::string& caption) {
  if (Ref<ui::VTUIEventTrigger> button = item.Object().GetComponent<ui::VTUIEventTrigger>()) {
    button->SetButtonText(caption);
  } else if (item.Exist(AssistantView::ItemText)) {
    VTRefDataExtension::SetText(item, AssistantView::ItemText, caption);
  }
}

}  // namespace

// "12|Hello=Bye" gives (12, "Hello") and (0, "Bye"). Pieces after the second are dropped, so
// "5|a|b" gives (5, "a"), and an empty text still gives one entry, (0, "").
std::vector<std::pair<int32_t, std::string>> AssistantView::ParseContent(const std::string& text) {
  std::vector<std::pair<int32_t, std::string>> entries;
  for (const std::string& entry : SplitText(text, CONTENT_SEQ)) {
    std::vector<std::string> parts = SplitText(entry, CONTENT_SEQ1);
    // An entry without its picture part shows its text alone.
    if (parts.size() < 2) {
      entries.emplace_back(0, entry);
      continue;
    }
    entries.emplace_back(TryParseInt32(parts[0]).value_or(0), parts[1]);
  }
  return entries;
}

void AssistantView::WireClick(ui::VTRefData& item, Callback<void()> onClick) {
  Ref<ui::VTUIEventTrigger> button = item.Object().GetComponent<ui::VTUIEventTrigger>();
  if (!button) return;
  // One click entry, replaced on every binding: the item now stands for another record.
  button->key = 0;
  button->triggers.clear();
  ui::VTUIEventTrigger::EventTrigger entry;
  entry.type = ui::VTUIEventTrigger::EventType::OnClick;
  ui::EventDelegate::Add(entry.delegates, std::move(onClick));
  button->triggers.push_back(std::move(entry));
}

// Changes the toggle only; callers follow it with the matching click handler to fill the next
// list.
void AssistantView::ShowChosen(ui::VTRefData& item) {
  // A press checks its own tab; the list's first one is checked here when it is pressed for the
  // player, which unchecks the group's others.
  if (Ref<ui::UIToggle> toggle = item.Object().GetComponent<ui::UIToggle>())
    toggle->Set(true, false);
}

void AssistantView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  _contentDatas.reserve(6);
  // Gathers at most five placed items, ids 100 to 104 in rising order, into the vector that
  // OnClickSubBtn later passes on for the content list.
  for (int id = FirstContentItem; id <= LastContentItem; ++id) {
    if (!table->Exist(id)) continue;  // a template may place fewer items in advance
    if (Ref<ui::VTRefData> item = table->GetEngineElement<ui::VTRefData>(id)) {
      _contentDatas.push_back(item);
    }
  }
  auto categories = List<std::pair<int32_t, std::string>>::Make();
  if (Map<int32_t, protocol::String> dict =
          app::ConstDict::Instance()->GetStringDict(BTN_CONFIG_ID)) {
    for (const auto& [key, caption] : dict) categories.Add({key, caption.Str()});
  }
  // Sorting by key makes categories[0], the one opened below, the lowest key whatever order the
  // dictionary yields.
  std::sort(categories.Items().begin(), categories.Items().end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  _btns.reserve(15);
  VTRefDataExtension::UpdateListRef<ui::VTRefData, std::pair<int32_t, std::string>>(
      *table, CategoryList, CategoryTemplate, _btns, categories,
      [this](ui::VTRefData& item, const std::pair<int32_t, std::string>& category) {
        SetCaption(item, category.second);
        // Copied because the click comes long after this binding, when the reference may no longer
        // be valid.
        const int32_t key = category.first;
        WireClick(item, Bind(this, [this, key] { OnClickBtn(key); }));
      },
      [this, categories] {
        // Without a category or a button nothing is opened, and selectedCategory keeps its initial
        // -1.
        if (categories.Empty() || _btns.empty()) return;
        if (_btns.front()) ShowChosen(*_btns.front());
        OnClickBtn(categories[0].first);
      },
      nullptr, true);
}

void AssistantView::OnClickBtn(int32_t category) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  selectedCategory = category;
  // The category key is an offset into two id ranges: category 3 takes its topic captions from
  // 200003 and its topic texts from 201003.
  List<protocol::String> captions =
      app::ConstDict::Instance()->GetStringList(BTN_CONFIG_ID + category);
  // Topics are positions, not captions, because the same index picks the caption here and the text
  // in contentDict. With no caption list there are no topics, and the callback below opens none.
  auto topics = List<int32_t>::Make();
  if (captions) {
    for (int i = 0; i < captions.Count(); ++i) topics.Add(i);
  }
  const int32_t contentDict = SUB_BTN_CONFIG_ID + category;
  _subBtns.reserve(15);
  VTRefDataExtension::UpdateListRef<ui::VTRefData, int32_t>(
      *table, TopicList, TopicTemplate, _subBtns, topics,
      [this, captions, contentDict](ui::VTRefData& item, const int32_t& index) {
        SetCaption(item, captions[index].Str());
        WireClick(item,
                  Bind(this, [this, contentDict, index] { OnClickSubBtn(contentDict, index); }));
      },
      [this, topics, contentDict] {
        if (!topics.Empty()) {
          if (!_subBtns.empty() && _subBtns.front()) ShowChosen(*_subBtns.front());
          // The handler is called even when the first button is missing, so the content follows
          // the topic list and not its widgets.
          OnClickSubBtn(contentDict, topics[0]);
        }
        ResetScroll(TopicList, kTopicScrollFrames);
      },
      nullptr, true);
}

// Each entry of the parsed text becomes one row. An index of 2 with dictionary 201003 shows the
// third topic of category 3.
void AssistantView::OnClickSubBtn(int32_t contentDict, int32_t index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string text = app::ConstDict::Instance()->GetStringDictValue(contentDict, index).Str();
  auto entries = List<std::pair<int32_t, std::string>>(ParseContent(text));
  VTRefDataExtension::UpdateListRef<ui::VTRefData, std::pair<int32_t, std::string>>(
      *table, ContentList, ContentTemplate, _contentDatas, entries,
      [](ui::VTRefData& item, const std::pair<int32_t, std::string>& entry) {
        if (entry.first != 0 && item.Exist(ItemImage)) {
          VTRefDataExtension::SetTexture(item, ItemImage, entry.first,
                                         VTRefDataExtension::kTextureUIImage, nullptr,
                                         kImagePriority);
        }
        if (item.Exist(ItemText)) VTRefDataExtension::SetText(item, ItemText, entry.second);
      },
      [this] { ResetScroll(ContentScroll, kContentScrollFrames); }, nullptr, true);
}

// The table and element are looked up when the wait ends, not when it is set, so an element gone
// by then is simply skipped. The search for a scroll view goes up one parent and no further.
void AssistantView::ResetScroll(int elementId, int frames) {
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this, elementId] {
             Ref<core::IVTRefData> table = RefData();
             engine::Transform* element =
                 table ? table->GetEngineElementTransform(elementId) : nullptr;
             if (!element) return;
             // The scroll view is the element's own, else the one that holds it.
             Ref<ui::UIScrollView> scroll = element->Object().GetComponent<ui::UIScrollView>();
             if (!scroll && element->Parent()) {
               scroll = element->Parent()->Object().GetComponent<ui::UIScrollView>();
             }
             if (scroll) scroll->ResetPosition();
           }),
      frames, core::FrameCountType::EndOfFrame, this);
}

}  // namespace vt::resources
