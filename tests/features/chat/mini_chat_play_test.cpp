/*
 * Drives the two chat strips with pushed chat responses and simulated frames, then reads back the
 * labels, panels and scene loads that result. The fixtures install the response cases, fill the
 * channel dictionaries and build the channel data; a test then opens a hand-built or a shipped
 * strip, speaks lines with Say and steps frames before it looks. The width and text-cutting tests
 * need no scene and run tables of cases through static functions. Channel data, the chat screen's
 * selection and MiniChatHelper's stack of anchors are static state, so the order of set-up and the
 * closing Clear calls matter.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "features/chat/chat_install.h"
#include "features/chat/chat_views.h"
#include "features/chat/mini_chat_extend_view.h"
#include "features/chat/mini_chat_helper.h"
#include "features/chat/mini_chat_view.h"
#include "features/chat/talk_item.h"
#include "features/support/hub_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using messages::ChatResponse;
using messages::ResponseId;
using vt::testing::ScreenBuilder;

// Adds nothing of its own: OpenScreen needs a screen type, and the content comes from the lambda
// passed with it.
class Host : public ui::VTSceneViewerNoneResponse {};

// Channels 1 and 3 exist here and 7 does not, which lets a test send a line on a channel without a
// button. The response cases live as long as one test's fixture, so the next test installs its
// own.
class MiniChatPlayTest : public vt::testing::HubTest {
 protected:
  MiniChatPlayTest() {
    InstallResponseCases();
    // Both dictionaries are keyed by channel id, one for names and one for colours, and are filled
    // before InitChannelData builds the channels.
    SetStringDict(24102, {{1, "World"}, {3, "Clan"}});
    SetStringDict(24103, {{1, "FFD700"}, {3, "00FF00"}});
    NewChatViewer::InitChannelData();
  }
  ~MiniChatPlayTest() override { UninstallResponseCases(); }

  void Say(int8_t channel, std::string name, std::string text, int8_t kind = 0) {
    auto line = MakePtr<ChatResponse>();
    line->SetChatType(channel);
    line->SetUser_name(std::move(name));
    line->SetContent(std::move(text));
    line->SetMsg_type(kind);
    Push(ResponseId::Chat, line);
  }
};

// Where a finger taps the strip.
constexpr int kTapArea = 99;

// The line template of both strips: the channel's tag, its name and the words.
void BuildLineTemplate(ScreenBuilder& b, ScreenBuilder& parts) {
  Ref<engine::SceneObject> line = parts.Node(MiniChatStrip::LineTemplate);
  line->AddComponent<ui::VTRefData>();
  // The parts of a line are found through the line's own reference table, not the strip's, so they
  // are built with a second builder rooted at the line.
  ScreenBuilder lineParts(b.Root().Scene(), *line, vt::testing::ScreenTest::kUILayer);
  lineParts.Sprite(TalkItem::ChannelSprite)->SetDimensions(6, 24);
  lineParts.Label(TalkItem::ChannelLabel);
  lineParts.Label(TalkItem::TextLabel)->SetDimensions(300, 30);
  line->AddComponent<TalkItem>();
  // The template stays inactive because it is only a pattern for lines; it must not be seen as a
  // line itself, and an empty strip has no items although the template is there.
  line->SetActive(false);
}

// The main screen's strip as its template lays it out: both panels, the background, the line
// table, the marks of the closed and the open strip.
Ref<MiniChatView> BuildStrip(ScreenBuilder& b) {
  Ref<engine::SceneObject> strip = b.Node(678);
  strip->AddComponent<ui::VTRefData>();
  ScreenBuilder parts(b.Root().Scene(), *strip, vt::testing::ScreenTest::kUILayer);
  for (int id : {MiniChatStrip::BackgroundPanel, MiniChatStrip::TextPanel}) {
    Ref<ui::UIPanel> panel = parts.Node(id)->AddComponent<ui::UIPanel>();
    panel->SetClipping(ui::UIPanel::Clipping::SoftClip);
    // The region is centre x, centre y, width and height. The height of 70 is the one the strip is
    // expected to reach again when it is fully open.
    panel->SetBaseClipRegion({0, 0, 480, 70});
  }
  parts.Sprite(MiniChatStrip::Background)->SetDimensions(96, 70);
  parts.Node(MiniChatStrip::FoldedLines)->AddComponent<ui::UITable>();
  BuildLineTemplate(b, parts);
  parts.Label(MiniChatView::ClosedMark, "No news");
  parts.Label(MiniChatView::OpenMark, "");
  parts.Button(kTapArea, MiniChatView::OpenKey, {-400, -300}, {480, 100});
  // The view goes on last, when the parts it refers to already stand under the strip.
  return strip->AddComponent<MiniChatView>();
}

class MiniChatViewTest : public MiniChatPlayTest {
 protected:
  // The builder lambda fills the local reference while the screen opens. The two frames let the
  // strip run its first updates before a test looks at it.
  Ref<MiniChatView> Open() {
    Ref<MiniChatView> strip;
    OpenScreen<Host>(102, [&](ScreenBuilder& b) { strip = BuildStrip(b); });
    StepFrames(2);
    return strip;
  }
  // Reads the labels in the order the strip holds its items, which the tests expect to be oldest
  // first. The text is the raw one, with any markup still in it.
  static std::vector<std::string> Shown(const Ref<MiniChatStrip>& strip) {
    std::vector<std::string> texts;
    for (const auto& item : strip->Items()) {
      texts.push_back(item->RefData()->GetEngineElement<ui::UILabel>(TalkItem::TextLabel)->text());
    }
    return texts;
  }
  static bool Visible(const Ref<MiniChatView>& strip, int id) {
    return strip->RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  }
  // The fourth component of a clip region is its height, and that is what changes as the strip
  // opens and closes.
  static float ClipHeight(const Ref<MiniChatView>& strip) {
    return strip->RefData()
        ->GetEngineElement<ui::UIPanel>(MiniChatStrip::TextPanel)
        ->baseClipRegion()
        .w;
  }
};

TEST_F(MiniChatViewTest, AnEmptyStripStaysClosedAndATapOpensTheChat) {
  Ref<MiniChatView> strip = Open();
  // Sixty frames give an unwanted opening the time to show; a check right after Open would pass
  // even if the strip were about to unfold.
  StepFrames(60);
  EXPECT_TRUE(strip->Items().empty());
  EXPECT_LE(strip->TickTime(), 0.0f);
  EXPECT_FLOAT_EQ(ClipHeight(strip), MiniChatView::kClosedHeight);
  EXPECT_TRUE(Visible(strip, MiniChatView::ClosedMark));
  EXPECT_FALSE(Visible(strip, MiniChatView::OpenMark));
  Say(1, "Zhang Fei", "ignored", MiniChatStrip::kQuietLine);
  EXPECT_LE(strip->TickTime(), 0.0f) << "a quiet line does not open the strip";
  TapObject(*strip->RefData()->GetEngineElementSceneObject(kTapArea));
  StepFrames(16);
  // The comparison is with the whole list of loads, so a second load of the chat screen, or a load
  // of another one, fails too.
  EXPECT_EQ(hubScreens->loads, std::vector<int>{NewChatViewer::kSceneId});
  EXPECT_EQ(NewChatViewer::SelectIndex(), -1) << "channel 0, which no button has";
}

TEST_F(MiniChatViewTest, TheTwoNewestLinesStayOldestFirstAndTheStripOpensOnTheFirst) {
  Say(1, "Liu Bei", "Morning");  // before the strip exists
  Ref<MiniChatView> strip = Open();
  EXPECT_EQ(Shown(strip), std::vector<std::string>{"Liu Bei: Morning"});
  // The line pushed before the strip existed counts as news, so the strip opens by itself; 120
  // frames let that movement end before its height is measured.
  StepFrames(120);
  EXPECT_FLOAT_EQ(ClipHeight(strip), 70.0f) << "open at its template's area";
  EXPECT_FALSE(Visible(strip, MiniChatView::ClosedMark));
  EXPECT_TRUE(Visible(strip, MiniChatView::OpenMark));

  Say(3, "Guan Yu", "[url=goto:pay]To arms[/url]");
  Say(1, "", "The gates open at dawn.");
  Say(7, "Nobody", "a channel without a button is not shown");
  // Four lines were sent: "Morning", Guan Yu's, the nameless one and the one on channel 7. The
  // last is dropped, and of the other three the two newest remain, so "Morning" goes.
  EXPECT_EQ(Shown(strip), (std::vector<std::string>{"Guan Yu: [url=goto:pay]To arms[/url]",
                                                    "The gates open at dawn."}));
  // Items() alone would not show a line object left behind in the table, so the table's children
  // are counted as well.
  EXPECT_EQ(strip->RefData()
                ->GetEngineElement<ui::UITable>(MiniChatStrip::FoldedLines)
                ->GetTransform()
                .ChildCount(),
            2)
      << "the oldest line is gone from the table";
  // The dropped line on channel 7 came last, yet it must not become the channel that a tap opens.
  EXPECT_EQ(strip->LastChannel(), 1);
  const int background =
      strip->RefData()->GetEngineElement<ui::UIWidget>(MiniChatStrip::Background)->width();
  EXPECT_GT(background, 96) << "the background takes the room of the lines' words";
  TapObject(*strip->RefData()->GetEngineElementSceneObject(kTapArea));
  StepFrames(16);
  EXPECT_EQ(NewChatViewer::SelectIndex(), 0) << "the chat opens on the newest line's channel";
}

// An older width of -1 means there is no older line. The older width covers the whole line and
// olderLabel just its words: with 560 and 300 the rest is 560 - 300 = 260, which wins over a
// newest line of 200 but loses to one of 300. An older line of 520 still counts as within reach of
// 480 and one of 560 does not, so the limit lies between them.
TEST(MiniChatViewWidthTest, TheBackgroundFollowsTheNewestLineOrAWiderOneBefore) {
  struct Case {
    int newest, older, olderLabel, width;
  };
  // The widest background is 480.
  for (const Case& c : std::vector<Case>{{200, -1, 0, 200},        // one line
                                         {700, -1, 0, 480},        // one line, too wide
                                         {300, 200, 300, 300},     // the newest is wider
                                         {200, 300, 300, 300},     // the older is, within reach
                                         {200, 520, 300, 480},     // within reach, capped
                                         {200, 560, 300, 260},     // too wide: its words give way
                                         {300, 560, 300, 300}}) {  // never below the newest
    SCOPED_TRACE(::testing::Message() << c.newest << " " << c.older << " " << c.olderLabel);
    EXPECT_EQ(MiniChatView::BackgroundWidth(480, c.newest, c.older, c.olderLabel), c.width);
  }
  EXPECT_EQ(MiniChatView::BackgroundWidth(0, 700, -1, 0), 700) << "no constant, no widest size";
}

// The unfolding strip, built as its template lays it out: the line template, the two tables, the
// fold button and an ally channel's button.
Ref<MiniChatExtendView> BuildExtendStrip(ScreenBuilder& b) {
  Ref<engine::SceneObject> strip = b.Node(678);
  strip->AddComponent<ui::VTRefData>();
  ScreenBuilder parts(b.Root().Scene(), *strip, vt::testing::ScreenTest::kUILayer);
  parts.Sprite(MiniChatExtendView::Background);
  for (int id : {MiniChatExtendView::FoldedLines, MiniChatExtendView::UnfoldedLines}) {
    parts.Node(id)->AddComponent<ui::UITable>();
  }
  BuildLineTemplate(b, parts);
  parts.Sprite(MiniChatExtendView::FoldButton);
  parts.Node(MiniChatExtendView::AllyButtons);
  // A channel's button has the id AllyButtons plus the channel's id, so 20 here must match the
  // channel that MiniChatExtendTest adds to the dictionaries.
  Ref<engine::SceneObject> ally = parts.Node(MiniChatExtendView::AllyButtons + 20);
  ally->AddComponent<ui::VTRefData>();
  ScreenBuilder(b.Root().Scene(), *ally, vt::testing::ScreenTest::kUILayer)
      .Label(AllyChatChannelItem::NameLabel);
  // The item needs its own reference table, filled with the name label, because NameLabel is
  // looked up in the button and not in the strip.
  ally->AddComponent<AllyChatChannelItem>();
  return strip->AddComponent<MiniChatExtendView>();
}

class MiniChatExtendTest : public MiniChatPlayTest {
 protected:
  // The base constructor has already built the channels without the ally one, so the dictionaries
  // are set again with channel 20 and InitChannelData runs a second time.
  MiniChatExtendTest() {
    // The name holds a backslash and the letter n as two characters, not a line break; the button
    // is expected to show just the part before them, "Ally".
    SetStringDict(24102, {{1, "World"}, {3, "Clan"}, {20, "Ally\\nof the south"}});
    SetStringDict(24103, {{1, "FFD700"}, {3, "00FF00"}, {20, "0000FF"}});
    SetI32Dict(24107, {{20, 3}});
    NewChatViewer::InitChannelData();
  }
  Ref<MiniChatExtendView> OpenExtend() {
    Ref<MiniChatExtendView> strip;
    OpenScreen<Host>(102, [&](ScreenBuilder& b) { strip = BuildExtendStrip(b); });
    StepFrames(2);
    return strip;
  }
  std::vector<std::string> Shown(const Ref<MiniChatExtendView>& strip) {
    std::vector<std::string> texts;
    for (const auto& item : strip->Items()) {
      texts.push_back(item->RefData()->GetEngineElement<ui::UILabel>(TalkItem::TextLabel)->text());
    }
    return texts;
  }
};

TEST_F(MiniChatExtendTest, TenLinesStayWhicheverTableHoldsThemAndAFoldWaitsForTheLastOne) {
  Ref<MiniChatExtendView> strip = OpenExtend();
  EXPECT_TRUE(strip->Items().empty());
  for (int i = 1; i <= 11; ++i) Say(i % 2 ? 1 : 3, "", "line " + std::to_string(i));
  Say(1, "Zhang Fei", "ignored", MiniChatExtendView::kQuietLine);
  ASSERT_EQ(strip->Items().size(), 10u);
  EXPECT_EQ(Shown(strip).front(), "line 2");
  EXPECT_EQ(Shown(strip).back(), "line 11");

  // The open flag turns true at the call itself, while the movement still runs. A second call
  // during it must change nothing, otherwise the flag would be false again.
  strip->OnShowState();
  EXPECT_TRUE(strip->IsOpenExtend());
  strip->OnShowState();
  EXPECT_TRUE(strip->IsOpenExtend()) << "a second tap waits for the first to end";
  // The movement has to end before the next line arrives: the line should then go straight into
  // the unfolded table, and its arrival pushes out the oldest so that ten remain.
  StepFrames(120);
  EXPECT_FALSE(strip->IsTrigger());
  Say(3, "Guan Yu", "To arms");
  ASSERT_EQ(strip->Items().size(), 10u);
  EXPECT_EQ(strip->Items().back()->GetTransform().Parent(),
            strip->RefData()->GetEngineElementTransform(MiniChatExtendView::UnfoldedLines));
  EXPECT_EQ(Shown(strip).back(), "Guan Yu: To arms");
}

// Folded, the shipped strip shows its two newest lines whole, and of the older lines it keeps
// nothing at all: never the head of a third line under the second.
TEST_F(MiniChatExtendTest, TheFoldedShippedStripShowsItsTwoNewestLinesWholeAndNoCutOne) {
  // The registry has to know the chat components before the shipped template is parsed and
  // instantiated, or the GetComponent below could not find the view.
  Install(Scene().Registry());
  Ref<engine::SceneObject> mount;
  OpenScreen<Host>(102, [&](ScreenBuilder& b) { mount = b.Node(678); });
  Ptr<engine::SceneTemplate> shipped = engine::SceneTemplate::Parse(
      vt::testing::PackedTemplate(MiniChatExtendView::kComponent, vt::testing::kComponentResource),
      "strip");
  ASSERT_TRUE(shipped);
  engine::TemplateInstance instance = shipped->Instantiate(Scene(), &mount->GetTransform());
  ASSERT_TRUE(instance.root);
  // Binding fills the reference tables of the new objects; the panel lookup further down relies on
  // them.
  ui::VTRefData::Bind(instance);
  Ref<MiniChatExtendView> strip = instance.root->GetComponent<MiniChatExtendView>();
  ASSERT_TRUE(strip);
  StepFrames(2);
  Ref<ui::UIPanel> panel =
      strip->RefData()->GetEngineElement<ui::UIPanel>(MiniChatStrip::TextPanel);
  // Each line the panel shows whole, "cut" for one it shows a part of.
  auto seen = [&] {
    // Read at each call, since folding and unfolding change the region.
    const glm::vec4 clip = panel->finalClipRegion();
    std::vector<std::string> lines;
    for (const Ref<TalkItem>& item : strip->Items()) {
      // The bounds are taken relative to the panel, which puts them in the same space as its clip
      // region.
      const ui::Bounds box = ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(),
                                                                         &item->GetTransform());
      const float top = clip.y + clip.w / 2;
      const float foot = clip.y - clip.w / 2;
      // Half a unit of tolerance keeps rounding from turning a whole line into a cut one. A line
      // wholly outside the region meets neither condition and adds nothing to the list.
      if (box.min().y >= foot - 0.5f && box.max().y <= top + 0.5f) {
        lines.push_back(item->GetContent());
      } else if (box.min().y < top && box.max().y > foot) {
        lines.push_back("cut");
      }
    }
    return lines;
  };
  for (int lines = 1; lines <= 5; ++lines) {
    Say(1, "", "line " + std::to_string(lines));
    StepFrames(2);
    std::vector<std::string> newest;
    for (int i = std::max(1, lines - 1); i <= lines; ++i)
      newest.push_back("line " + std::to_string(i));
    EXPECT_EQ(seen(), newest) << lines << " lines";
  }
  strip->OnShowState();
  StepFrames(120);
  // The wait before this call is needed, because a call made while the strip still unfolds is
  // ignored and the strip would stay open.
  strip->OnShowState();
  StepFrames(120);
  EXPECT_EQ(seen(), (std::vector<std::string>{"line 4", "line 5"})) << "folded again";
}

TEST_F(MiniChatExtendTest, AnAllyChannelsButtonShowsItsUnseenLineAndOpensTheChatThere) {
  Ref<MiniChatExtendView> strip = OpenExtend();
  auto ally =
      strip->RefData()->GetEngineElement<AllyChatChannelItem>(MiniChatExtendView::AllyButtons + 20);
  EXPECT_FALSE(ally->Object().ActiveSelf());
  EXPECT_EQ(ally->RefData()->GetEngineElement<ui::UILabel>(AllyChatChannelItem::NameLabel)->text(),
            "Ally")
      << "each button names its own channel";
  Say(20, "Ma Chao", "To the south gate");
  EXPECT_TRUE(ally->Object().ActiveSelf());
  ally->OnFunction();
  StepFrames(2);
  EXPECT_FALSE(ally->Object().ActiveSelf());
  EXPECT_EQ(hubScreens->loads, std::vector<int>{NewChatViewer::kSceneId});
  // ChannelTypeGet returns a pointer into the channel list, so equal addresses prove that the
  // selected entry is channel 20 itself.
  EXPECT_EQ(NewChatViewer::ChannelTypeGet(20),
            &NewChatViewer::Channels()[NewChatViewer::SelectIndex()]);
  EXPECT_TRUE(ChatMgr::Instance()->GetLastChatData()->read) << "its lines count as seen";
}

// The stack goes from [home] to [home, map], stays so at the repeated push, and becomes [home,
// map, battle]. With the map destroyed, the first pop drops battle, skips the map and lands on
// home; the second pop has just home left and keeps it.
TEST_F(MiniChatPlayTest, TheStripGoesToItsHostsAndBackHomePastAnchorsThatAreGone) {
  Ref<engine::SceneObject> home = Scene().CreateObject("home");
  Ref<engine::SceneObject> strip = Scene().CreateObject("strip", &home->GetTransform());
  Ref<engine::SceneObject> map = Scene().CreateObject("map");
  Ref<engine::SceneObject> battle = Scene().CreateObject("battle");
  MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                         Ref<engine::Transform>(&strip->GetTransform()));
  MiniChatHelper::PushParentNode(Ref<engine::Transform>(&map->GetTransform()));
  MiniChatHelper::PushParentNode(Ref<engine::Transform>(&map->GetTransform()));
  EXPECT_EQ(MiniChatHelper::ParentNodes().size(), 2u) << "an anchor is held once";
  MiniChatHelper::PushParentNode(Ref<engine::Transform>(&battle->GetTransform()));
  EXPECT_EQ(strip->GetTransform().Parent(), &battle->GetTransform());
  // The map must be gone at once, before the pop. The strip hangs under battle by now, so it
  // survives the map's destruction.
  Scene().DestroyImmediate(map);
  MiniChatHelper::PopParentNode();
  EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform()) << "past the map that is gone";
  MiniChatHelper::PopParentNode();
  EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform());
  EXPECT_EQ(MiniChatHelper::ParentNodes().size(), 1u) << "home stays on the stack";
  // The stack outlives the test's scene, so it is emptied here instead of carrying anchors of
  // destroyed objects into the next test.
  MiniChatHelper::Clear();
}

// Lengths are in UTF-16 units, and each kept part is hidden plus the markup's length minus 2, or
// nothing below zero. "[b]Ride[/b] on" has 14 units and a plain length of 7, so 5 + 7 - 2 = 10
// units stay: "[b]Ride[/b". Each emoji takes two units, so 4 - 2 = 2 keeps exactly one.
TEST(TalkItemTest, AWordyLineIsCutBeforeItsFirstHiddenCharacterAndNeverBeforeItsStart) {
  struct Case {
    std::string text;
    int plainLength;
    int hidden;
    std::string shown;
  };
  for (const Case& c :
       std::vector<Case>{{"Ride to the south gate", 22, 10, "Ride to ..."},
                         {"[b]Ride[/b] on", 7, 5, "[b]Ride[/b..."},  // markup keeps its length
                         {"Ride on", 7, 0, ""},  // nothing fits: no mark on nothing
                         {"a   bc", 6, 5, "a  ..."},
                         {"    bc", 6, 5, "   "},  // blanks get no mark
                         {"曹操来了吗", 5, 4, "曹操..."},
                         {"😀😀😀", 6, 4, "😀..."}}) {  // a pair of UTF-16 units is never split
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TalkItem::CutText(c.text, c.plainLength, c.hidden), c.shown);
  }
}

// A host screen that takes the strip (a map, a fight) draws it with its own panels, and the HUD
// draws it again once it is back: the HUD hides under a full screen, and the strip must not hide
// with it.
TEST_F(MiniChatPlayTest, TheStripIsDrawnByThePanelsOfTheHostItMovesTo) {
  Ref<engine::SceneObject> home = Scene().CreateObject("home");
  Ref<ui::UIPanel> homePanel = home->AddComponent<ui::UIPanel>();
  Ref<engine::SceneObject> host = Scene().CreateObject("host");
  Ref<ui::UIPanel> hostPanel = host->AddComponent<ui::UIPanel>();
  Ref<engine::SceneObject> strip = Scene().CreateObject("strip", &home->GetTransform());
  Ref<ui::UILabel> line = strip->AddComponent<ui::UILabel>();
  MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                         Ref<engine::Transform>(&strip->GetTransform()));
  // A widget gets its panel during the frame updates, so the label's panel is read only after
  // frames have run, here and after each move.
  StepFrames(2);
  // This is the starting point the later checks rest on: without it, a label that had no panel at
  // first would make the return to homePanel say little.
  ASSERT_EQ(line->panel, homePanel);
  MiniChatHelper::PushParentNode(Ref<engine::Transform>(&host->GetTransform()));
  StepFrames(2);
  EXPECT_EQ(line->panel, hostPanel);
  MiniChatHelper::PopParentNode();
  StepFrames(2);
  EXPECT_EQ(line->panel, homePanel);
  MiniChatHelper::Clear();
}

}  // namespace
}  // namespace vt::chat
