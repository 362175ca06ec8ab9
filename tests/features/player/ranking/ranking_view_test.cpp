/*
 * Tests of the ranking view, its rows and the worship view that opens from it. Opening builds the
 * first answer, in which one type brings its rows and two come without, and Fetched builds the
 * later answer for a single type. The tests push these, choose types through their items and read
 * back requests, labels and visibility. Others fill a RankingItem or WorshipItem directly, to
 * check one row's texts, sprites and colours without a new answer. The view, the row items and the
 * answers share their objects, so a change made to a response in a test is seen by the view at its
 * next fill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/player/ranking/ranking_view.h"
#include "protocol/item/gold_consume_rank.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::TopPlayerResponse;
using messages::TopRequest;
using ui::RankingItem;
using ui::VTRefDataExtension;
using View = RankingView;

// The ranked value is text and falls by 1000 with each place: place 1 has "2999000" and place 30
// has "2970000". A value read from a row therefore tells which place filled it.
Ptr<TopPlayerResponse> Ranked(int32_t place, int32_t userId, int32_t contrast = 5) {
  auto row = MakePtr<TopPlayerResponse>();
  row->SetTop_id(place);
  row->SetTop_name(std::to_string(3000000 - place * 1000));
  row->SetUser_id(userId);
  row->SetUser_name("Guan Yu " + std::to_string(place));
  row->SetContrast(contrast);
  return row;
}

// The row count tells three cases apart: a negative one leaves the list unset, 0 sets an empty
// list, and a positive one fills it with places from 1. Type(3, "Level", -1) is a type whose rows
// have not come, Type(4, "Fetched", 0) one that was answered and has none.
Ptr<messages::TopTypeResponse> Type(int8_t resp, const char* name, int rows) {
  auto type = MakePtr<messages::TopTypeResponse>();
  type->SetResp(resp);
  type->SetType_name(name);
  type->SetType_value(std::string(name) + " of the realm");
  if (rows >= 0) {
    auto list = List<Ptr<TopPlayerResponse>>::Make();
    for (int k = 1; k <= rows; ++k) list.Add(Ranked(k, 3000 + k));
    type->SetTop(list);
  }
  return type;
}

// The first type alone carries rows, 30 of them, so choosing one of the other two has to ask the
// server. The single leader has state 0, not yet worshipped, which is what makes the view open the
// worship view on this answer.
Ptr<messages::TopResponse> Opening() {
  auto answer = MakePtr<messages::TopResponse>();
  answer->SetRespType(View::TypesAndWorship);
  answer->SetTop(List<Ptr<messages::TopTypeResponse>>{Type(2, "Power", 30), Type(3, "Level", -1),
                                                      Type(4, "Clans", -1)});
  auto leader = MakePtr<messages::TopWorshipResponse>();
  leader->SetState(0);
  leader->SetName("Zhuge Liang");
  answer->SetTopWorshipList(List<Ptr<messages::TopWorshipResponse>>{leader});
  return answer;
}

// Carries one type in place of the list of types, and resp has to match the type that was asked
// for, such as 4 for the clans.
Ptr<messages::TopResponse> Fetched(int8_t resp, int rows) {
  auto answer = MakePtr<messages::TopResponse>();
  answer->SetRespType(View::OneRanking);
  answer->SetTopTypeResponse(Type(resp, "Fetched", rows));
  return answer;
}

class RankingViewTest : public vt::testing::FeatureTest {
 protected:
  RankingViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    // Maps a place to the number of its medal sprite. Place 2 is expected to show the sprite
    // "4090002", and places from 4 on have no entry.
    SetI32Dict(ui::RankingRules::kMedalDict,
               Map<int32_t, int32_t>{{1, 4090001}, {2, 4090002}, {3, 4090003}});
    SetText(ui::RankingRules::kNewText, "New");
    SetText(ui::RankingRules::kUnchangedText, "Unchanged");
    SetText(RankingItem::kUnrankedText, "Unranked");
    SetText(RankingItem::kRankFormatText, "No. {0}");
  }
  ~RankingViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::Top})));
    StepFrames(2);
    return view;
  }
  bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // Taking the requests empties the queue, so some tests call this and ignore the result, to start
  // counting from that point.
  std::vector<Ptr<TopRequest>> Tops() {
    std::vector<Ptr<TopRequest>> found;
    for (const net::RequestWrapperPtr& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(RequestId::Top))
        found.push_back(PtrCast<TopRequest>(rw->request));
    }
    return found;
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(RankingViewTest, TheOpeningShowsTheTypesAndTheFirstTypesRows) {
  Ref<View> view = Open();
  // Read before the answer is pushed: opening the view must by itself send one request, for the
  // opening answer.
  auto asked = Tops();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), View::kOpening);
  Push(ResponseId::Top, Opening());
  ASSERT_EQ(view->typeItems.size(), 3u);
  // The chosen item must be the same object as the first tab, since choosing is told by identity.
  ASSERT_EQ(view->currentItem, view->typeItems[0]);
  // The first type's tab shows as chosen, though no one tapped it.
  Ref<ui::UIToggle> firstTab =
      view->typeItems[0]->RefData()->GetEngineElement<ui::UIToggle>(RankingTypeItem::Button);
  ASSERT_TRUE(firstTab);
  EXPECT_TRUE(firstTab->value());
  core::IVTRefData& table = *view->RefData();
  EXPECT_EQ(TextOf(View::HeaderLabel), "Power of the realm");
  // Thirty rows are more than the template has slots, so every slot must be in use.
  for (int id = View::FirstRow; id <= View::LastRow; ++id) EXPECT_TRUE(Shown(table, id)) << id;
  EXPECT_EQ(openableScreens->loads, std::vector<int32_t>{RankingWorshipView::kSceneId})
      << "a leader not yet worshipped opens the worship view";
}

// The list shows whole rows: none is cut by its foot, nor peeps over it as a sliver.
TEST_F(RankingViewTest, TheListShowsItsRowsWhole) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  // A few more frames let the list settle before its rows are measured against its edges.
  StepFrames(5);
  EXPECT_EQ(
      vt::testing::WholeRows(*view->RefData(), View::RowScroll, View::FirstRow, View::LastRow), 6);
}

TEST_F(RankingViewTest, ATypeIsAskedForOnceAndAnEmptyAnswerAsksNoMore) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  // Clears the request sent on opening, so that the next count covers the tap alone.
  Tops();
  view->typeItems[2]->OnFunction();  // clans: no rows yet
  auto asked = Tops();
  ASSERT_EQ(asked.size(), 1u);
  // A type is asked for by its own number: the clans came with Resp 4, and so the request type is
  // 4.
  EXPECT_EQ(asked[0]->ReqType(), 4);
  // The list in this answer is empty, not unset. Were an empty list taken for rows still to come,
  // each such answer would send the next request without end.
  Push(ResponseId::Top, Fetched(4, 0));  // still no rows
  EXPECT_TRUE(Tops().empty());
  EXPECT_TRUE(Shown(*view->RefData(), View::EmptyHint));
  view->typeItems[1]->OnFunction();  // level: its rows come
  // The hint was on for the empty clans and must go when the level rows arrive.
  Push(ResponseId::Top, Fetched(3, 20));
  EXPECT_FALSE(Shown(*view->RefData(), View::EmptyHint));
  // Drops the request that the first tap on the level type sent, so the second tap is judged
  // alone.
  Tops();
  view->typeItems[1]->OnFunction();  // shown from memory
  EXPECT_TRUE(Tops().empty());
}

TEST_F(RankingViewTest, RowsAreRecycledByTheAbsoluteIndexWithinTheRanking) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  core::IVTRefData& table = *view->RefData();
  Ref<ui::UIWrapContent> wrap = table.GetEngineElement<ui::UIWrapContent>(View::RowList);
  // The lowest index is 1 - count, so 50 rows run from 0 down to -49. A single row is the
  // exception: the formula gives 0, but -1 is expected, which keeps minIndex below maxIndex.
  for (auto [count, minIndex] : std::vector<std::pair<int, int>>{{1, -1}, {50, -49}}) {
    SCOPED_TRACE(count);
    auto rows = List<Ptr<TopPlayerResponse>>::Make();
    for (int k = 1; k <= count; ++k) rows.Add(Ranked(k, 3000 + k));
    // The rows are written straight into the chosen type's response and the list is built again,
    // which spares an answer for each count.
    view->currentItem->Response->SetTop(rows);
    view->InitList();
    EXPECT_EQ(wrap->minIndex, minIndex);
    EXPECT_EQ(wrap->maxIndex, 0);
    // The second slot shows for 50 rows and must be hidden for one.
    EXPECT_EQ(Shown(table, View::FirstRow + 1), count > 1);
  }
  Ref<RankingItem> row = table.GetEngineElement<RankingItem>(View::FirstRow);
  // Fifty rows are bound by now. Index -37 means element 37, which has place 38.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row->Object()), 0, -37);
  EXPECT_EQ(row->Response->Top_id(), 38);
  // Elements run from 0 to 49, so -50 is the first index past the end, and the row must keep place
  // 38.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row->Object()), 0, -50);
  EXPECT_EQ(row->Response->Top_id(), 38) << "past the end fills nothing";
}

// A ranking shorter than the view after a longer one leaves its spare rows hidden, also when the
// list moves: they hold the earlier ranking's names.
TEST_F(RankingViewTest, AShorterRankingKeepsItsSpareRowsHiddenAsTheListMoves) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  core::IVTRefData& table = *view->RefData();
  Ref<ui::UIWrapContent> wrap = table.GetEngineElement<ui::UIWrapContent>(View::RowList);
  ASSERT_TRUE(wrap);
  // The long ranking goes first, so that the slots from the third on hold names of the 20 when the
  // two rows arrive.
  for (int count : {20, 2}) {
    auto rows = List<Ptr<TopPlayerResponse>>::Make();
    for (int k = 1; k <= count; ++k) rows.Add(Ranked(k, 3000 + k));
    view->currentItem->Response->SetTop(rows);
    view->InitList();
    StepFrames(2);
  }
  // Called by hand to stand for a move of the list: the wrapping must not switch the spare rows on
  // again.
  wrap->WrapContent();
  for (int id = View::FirstRow; id <= View::LastRow; ++id)
    EXPECT_EQ(Shown(table, id), id < View::FirstRow + 2) << id;
}

// The contrast of a text colour on the rows' dark ground (#2a2622), as the web's guidelines count
// it.
double ContrastOnRow(const glm::vec4& colour) {
  // Undoes the screen's gamma for one channel from 0 to 1: very dark values are divided, the
  // others raised to a power.
  auto linear = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  auto luminance = [&](double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const double text = luminance(colour.r, colour.g, colour.b);
  const double ground = luminance(0x2a / 255.0, 0x26 / 255.0, 0x22 / 255.0);
  // The lighter of the two goes on top, so the result is at least 1 whichever is the text. The
  // ground's luminance is about 0.02, so white text gives about 15, and a text needs a luminance
  // of roughly 0.26 to reach 4.5. The colour's alpha is not counted.
  return (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
}

TEST_F(RankingViewTest, TheChangeSinceTheLastRankingShowsAsMarkerNumberOrText) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  Ref<RankingItem> row = view->RefData()->GetEngineElement<RankingItem>(View::FirstRow);
  core::IVTRefData& parts = *row->RefData();
  struct Case {
    int32_t contrast;
    const char* marker;  // empty: the special text instead
    const char* text;
  };
  // A change of 0 and the value -1000 are special: they show words and no marker. So -1000 is not
  // a fall by a thousand places but the sign of a new entry.
  for (const Case& c : std::vector<Case>{
           {5, "4090010", "5"}, {-3, "4090020", "-3"}, {0, "", "Unchanged"}, {-1000, "", "New"}}) {
    SCOPED_TRACE(c.contrast);
    // One row is filled again for all four cases, so each fill must also undo what the one before
    // it showed.
    row->Init(Ranked(4, 3004, c.contrast));
    // The first character of an empty string is its closing zero, so this is false for the two
    // cases without a marker.
    const bool marked = *c.marker != 0;
    EXPECT_EQ(Shown(parts, RankingItem::ChangeMarker), marked);
    EXPECT_EQ(Shown(parts, RankingItem::SpecialLabel), !marked);
    if (marked) {
      EXPECT_EQ(*VTRefDataExtension::GetSpriteName(parts, RankingItem::ChangeMarker), c.marker);
      EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::ChangeLabel), c.text);
      const glm::vec4 colour = VTRefDataExtension::GetColor(parts, RankingItem::ChangeLabel);
      // The green channel is above 0.9 exactly when the change is positive, so one line checks
      // both colours.
      EXPECT_EQ(colour.g > 0.9f, c.contrast > 0) << "a rise in green, a fall in red";
      EXPECT_GE(ContrastOnRow(colour), 4.5) << "readable on the row's dark ground";
    } else {
      EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::SpecialLabel), c.text);
    }
  }
  // Medals for the first three only; the short form's place text from the fourth on.
  row->Init(Ranked(2, 3002));
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(parts, RankingItem::MedalSprite), "4090002");
  row->ConciseInit(Ranked(3, 3003));
  // Place 3 has a medal, so the place text must be empty, not left over from an earlier fill.
  EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::RankLabel), "");
  row->ConciseInit(Ranked(12, 3012));
  // Place 12 has no medal, and the sprite name "0" must replace the medal set for place 3 just
  // before.
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(parts, RankingItem::MedalSprite), "0");
  EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::RankLabel), "No. 12");
  // The gold form: nothing spent shows "-", no place its text.
  auto gold = MakePtr<messages::GoldConsumeRankInfo>();
  // Rank 0 stands for no place and gives "Unranked", not "No. 0".
  gold->SetRank(0);
  gold->SetPay_gold(0);
  gold->SetName("Lu Su");
  row->Init(gold, std::nullopt);
  EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::ValueLabel), "-");
  EXPECT_EQ(*VTRefDataExtension::GetText(parts, RankingItem::RankLabel), "Unranked");
}

// The server sends a row's ranked value as text, which the row shows as sent.
TEST_F(RankingViewTest, ARankedValueStandsAsSent) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  Ref<RankingItem> first = view->RefData()->GetEngineElement<RankingItem>(View::FirstRow);
  // Place 1 was built with 3000000 - 1000, so the text must arrive without grouping or rounding.
  EXPECT_EQ(*VTRefDataExtension::GetText(*first->RefData(), RankingItem::ValueLabel), "2999000");
  // One response serves for all the texts. Its place stays 4 while the value changes.
  Ptr<TopPlayerResponse> row = Ranked(4, 3004);
  // A sign, a word, a comma and an empty text are among the values, so a row that read the text as
  // a number and wrote it out again would change or lose some of them.
  for (const std::string sent : {"2840000", "-12000", "Lv. 56", "12,000", ""}) {
    SCOPED_TRACE(sent);
    row->SetTop_name(sent);
    first->Init(row);
    EXPECT_EQ(*VTRefDataExtension::GetText(*first->RefData(), RankingItem::ValueLabel), sent);
  }
}

TEST_F(RankingViewTest, WorshippingGreysTheButtonAndCountsAtOnce) {
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  Ref<engine::SceneObject> host = Scene().CreateObject("worship");
  auto entry = MakePtr<messages::TopWorshipResponse>();
  entry->SetType(1);
  entry->SetName("Zhuge Liang");
  // The count starts at 128, so a single worship must bring it to 129.
  entry->SetNum(128);
  entry->SetState(0);
  Ref<WorshipItem> item;
  // The item comes through the callback, which writes to a local variable by reference. The check
  // that follows relies on the callback having run before LoadUnder returns.
  app::LoadUnder<WorshipItem>(
      RankingWorshipView::kItemComponent, view->Object().GetTransform(),
      Unbound<void(Ref<WorshipItem>)>([&](Ref<WorshipItem> w) { item = w; }));
  ASSERT_TRUE(item);
  item->Init(entry);
  // Drops the requests sent so far, so that the next ones belong to the worship button.
  Tops();
  item->OnFunction(WorshipItem::WorshipKey);
  auto asked = Tops();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), WorshipItem::kWorship);
  EXPECT_EQ(asked[0]->Worship_type(), 1);
  // No answer has been pushed since the tap: the item adds one itself, and shows 128 + 1 between
  // full-width brackets.
  EXPECT_EQ(*VTRefDataExtension::GetText(*item->RefData(), WorshipItem::CountLabel),
            "\uFF08"
            "129"
            "\uFF09");
  item->OnFunction(WorshipItem::WorshipKey);  // already worshipped: sent, the count stays
  EXPECT_EQ(Tops().size(), 1u);
  // The item changes the entry it was given, not a copy, so the count can be read here. A second
  // tap must not make it 130.
  EXPECT_EQ(entry->Num(), 129);
}

// The leader's figure under the category's name is his fight power, beside a caption that says
// so; without his attributes it is left empty.
TEST_F(RankingViewTest, AWorshippedLeaderShowsHisFightPowerUnderItsCaption) {
  Ref<View> view = Open();
  Ref<WorshipItem> item;
  app::LoadUnder<WorshipItem>(
      RankingWorshipView::kItemComponent, view->Object().GetTransform(),
      Unbound<void(Ref<WorshipItem>)>([&](Ref<WorshipItem> w) { item = w; }));
  ASSERT_TRUE(item);
  auto entry = MakePtr<messages::TopWorshipResponse>();
  entry->SetType(2);
  entry->SetWorship_name("Highest level");
  entry->SetName("Cao Cao");
  entry->SetNum(96);
  auto power = MakePtr<messages::UpdatePlayerAttributeResponse>();
  // The figure is found by its attribute id in the leader's list, and its value is read from the
  // long field.
  power->SetAttribute_id(WorshipItem::TotalFighting);
  power->SetAttribute_value_long(2799000);
  entry->SetAttributeList(List<Ptr<messages::UpdatePlayerAttributeResponse>>{power});
  item->Init(entry);
  Ref<core::IVTRefData> table = item->RefData();
  EXPECT_EQ(*VTRefDataExtension::GetText(*table, WorshipItem::PowerLabel), "2799000");
  EXPECT_EQ(*VTRefDataExtension::GetText(*table, WorshipItem::TitleLabel), "Highest level");
  std::vector<std::string> captions;
  // The captions are searched by their text among the item's labels, so the test does not depend
  // on an id for them.
  for (const Ref<ui::UILabel>& label : item->Object().GetComponentsInChildren<ui::UILabel>(true)) {
    captions.push_back(label->text());
  }
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Fight power"), captions.end());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Times worshipped"), captions.end());

  // The same item is filled a second time without attributes. The power label must be cleared, or
  // it would go on showing 2799000 for a leader whose power is not known.
  entry->SetAttributeList(nullptr);
  item->Init(entry);
  EXPECT_EQ(*VTRefDataExtension::GetText(*table, WorshipItem::PowerLabel), "");
}

TEST_F(RankingViewTest, TheWorshipViewOpensOnceAndOneBackLeavesIt) {
  // Registered before the opening answer is pushed, because that answer is what loads the worship
  // view.
  Openable(RankingWorshipView::kSceneId, [this] {
    OpenTemplate(RankingWorshipView::kSceneId,
                 vt::testing::PackedTemplate(RankingWorshipView::kSceneId),
                 Row(RankingWorshipView::kSceneId, {}));
  });
  Ref<View> view = Open();
  Push(ResponseId::Top, Opening());
  StepFrames(2);
  // The ranking view and the worship view over it make two.
  ASSERT_EQ(Screens().OpenCount(), 2);
  auto worship = RefCast<RankingWorshipView>(Screens().TopScene());
  ASSERT_TRUE(worship);
  ASSERT_EQ(worship->wItems.size(), 1u);
  // The answer to a worship still names a leader not yet worshipped: the open view stays as it
  // is, one item in its slot, and no second view opens over it.
  Push(ResponseId::Top, Opening());
  StepFrames(2);
  // The list still holds the one load from before, so the second answer started none.
  EXPECT_EQ(openableScreens->loads, std::vector<int32_t>{RankingWorshipView::kSceneId});
  EXPECT_EQ(Screens().OpenCount(), 2);
  EXPECT_EQ(worship->wItems.size(), 1u);
  // Filled again, the slots take the new leaders in place of the old.
  worship->Init(Opening()->TopWorshipList());
  EXPECT_EQ(worship->wItems.size(), 1u);
  worship->OnBack();
  StepFrames(2);
  EXPECT_EQ(RefCast<View>(Screens().TopScene()), view) << "one Back leaves the worship view";
  // Opened anew, the rankings' next opening answer shows the worship view again.
  Push(ResponseId::Top, Opening());
  // The loads add up over the test: one for the first opening and one after Back. The guard
  // against a second view must therefore end when the worship view closes.
  EXPECT_EQ(openableScreens->loads.size(), 2u);
}

}  // namespace
}  // namespace vt::player
