/*
 * Checks how the detail screen of another player turns one server answer into a text block, a
 * figure and a paged carousel of generals. Each test opens the packed screen template, waits for
 * its parts to arrive, pushes a built answer through the response route and reads the labels, page
 * visibility and index range back. A recorder of part loads is shared through the fixture, so
 * tests can also tell which parts were asked for and how often. The parts must have arrived before
 * the helpers that reach into them are called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "protocol/general/general.h"
#include "protocol/session/player_attribute.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/components/generals/loop_general_item.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::QueryPlayerDetailResponse;
using messages::ResponseId;
using View = OtherPlayerDetailInfoView;
using Carousel = OtherPlayerGeneralInfo;
using Info = OtherPlayerCharacterInfo;

// Returns "(none)" both for an id missing from the table and for an element that is no label, so a
// wrong id gives a readable mismatch instead of a null dereference.
std::string LabelText(core::IVTRefData& table, int id) {
  Ref<ui::UILabel> label = table.Exist(id) ? table.GetEngineElement<ui::UILabel>(id) : nullptr;
  return label ? label->text() : std::string("(none)");
}

Ptr<messages::UpdatePlayerAttributeResponse> Attribute(int16_t id, int32_t value) {
  auto attribute = MakePtr<messages::UpdatePlayerAttributeResponse>();
  attribute->SetAttribute_id(id);
  attribute->SetAttribute_value(value);
  return attribute;
}

// Builds generals with ids from 100 up, so a count of 0 gives an empty list rather than a null
// one. The answer's kind is a parameter because the screen reacts to it.
Ptr<QueryPlayerDetailResponse> Detail(int generals, int8_t respType = View::DetailAnswer) {
  auto detail = MakePtr<QueryPlayerDetailResponse>();
  detail->SetRespType(respType);
  detail->SetUser_id(2002);
  detail->SetUserName("[FF0000]Zhuge Liang");
  detail->SetFighting_long(1284500);
  detail->SetNobilityName("Marquis of Wu");
  auto list = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  for (int k = 0; k < generals; ++k) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(100 + k);
    general->SetName("General " + std::to_string(k));
    list.Add(general);
  }
  detail->SetGeneralList(list);
  detail->SetDesc_list({"Clan: Shu Han", "Title: Marquis", "City: Chengdu", "Since: 184"});
  detail->SetAttributeList({Attribute(Info::ExtraRole, 5)});
  return detail;
}

class OtherPlayerDetailInfoViewTest : public vt::testing::FeatureTest {
 protected:
  OtherPlayerDetailInfoViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
  }
  // The general type is static state of the item class and would outlive the test, so it is put
  // back to General for whatever runs next.
  ~OtherPlayerDetailInfoViewTest() override {
    ui::LoopGeneralItem::SetGeneralType(ui::LoopGeneralItem::GeneralType::General);
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::QueryPlayerDetail})));
    StepFrames(2);
    return view;
  }
  // Dereferences the info part without a check, so it may be called only once that part has
  // loaded.
  core::IVTRefData& InfoOf(View& view) {
    return *view.playerInfoComponent->GetComponent<Info>()->RefData();
  }
  Ref<Carousel> CarouselOf(View& view) { return view.generalComponent->GetComponent<Carousel>(); }
  // Counts over the fixture's whole life: loads from an earlier opening within the same test are
  // included.
  int Loads(int id) const {
    return static_cast<int>(std::count(packed->loads.begin(), packed->loads.end(), id));
  }
  // Initialized before the constructor's body runs, which is why it can be installed there.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(OtherPlayerDetailInfoViewTest, TheAnswerFillsTheBlockAndTheCarouselWhicheverComesFirst) {
  Ref<View> view = Open();
  ASSERT_TRUE(view->playerInfoComponent && view->generalComponent && view->modelComponent);
  Push(ResponseId::QueryPlayerDetail, Detail(7));
  StepFrames(2);
  core::IVTRefData& info = InfoOf(*view);
  EXPECT_EQ(LabelText(info, Info::NameLabel), "[FF0000]Zhuge Liang");
  EXPECT_EQ(LabelText(info, Info::PowerLabel), "1284500");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(LabelText(info, Info::FirstLine + i).empty());
  EXPECT_EQ(LabelText(info, Info::FirstLine + 3), "Since: 184");
  EXPECT_EQ(Loads(Info::kExtraRoleBase + 5), 1) << "attribute 161 of 5 asks for role 105";

  Ref<Carousel> carousel = CarouselOf(*view);
  core::IVTRefData& pages = *carousel->RefData();
  // Seven generals at three to a page make three pages, and the indices run downwards from 0: 1 -
  // 3 = -2.
  EXPECT_EQ(carousel->wrapRankList->minIndex, -2);
  EXPECT_EQ(carousel->wrapRankList->maxIndex, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(pages, Carousel::FirstPage + i, true), i < 3)
        << i;
  }
  Ref<ui::LoopGeneralItem> last =
      pages.GetEngineElement<ui::LoopGeneralItem>(Carousel::FirstPage + 2);
  ASSERT_EQ(last->PlacedCards(), 3);
  EXPECT_EQ(Loads(Carousel::kPowerTextComponent), 1);
}

TEST_F(OtherPlayerDetailInfoViewTest, PagesAndTheirIndexRangeFollowTheCount) {
  struct Case {
    int records, pages, minIndex;
  };
  // The lower index is 1 - pages for none (1) and for six (-5), but a single page gives -1, not 0.
  // Sixteen records need six pages, more than the five page widgets, so all five show.
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {2, 1, -1}, {3, 1, -1}, {16, 6, -5}}) {
    SCOPED_TRACE(c.records);
    Ref<View> view = Open();
    Ptr<QueryPlayerDetailResponse> detail = Detail(c.records);
    detail->SetAttributeList(nullptr);
    Push(ResponseId::QueryPlayerDetail, detail);
    Ref<Carousel> carousel = CarouselOf(*view);
    EXPECT_EQ(carousel->Pages(), c.pages);
    EXPECT_EQ(carousel->wrapRankList->minIndex, c.minIndex);
    core::IVTRefData& pages = *carousel->RefData();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(pages, Carousel::FirstPage + i, true),
                i < c.pages);
    }
    EXPECT_EQ(Loads(Info::kExtraRoleBase), 0) << "no attribute list, no figure";
    // Closes the screen and lets the closing run before the next case opens it afresh.
    view->OnBack();
    StepFrames(2);
  }
}

// Kind 1 differs from the detail kind, so the four generals and the name it carries must not reach
// the screen.
TEST_F(OtherPlayerDetailInfoViewTest, AnAnswerOfTheCardsKindAndAReturnChangeNothing) {
  Ref<View> view = Open();
  Push(ResponseId::QueryPlayerDetail, Detail(4, 1));
  EXPECT_EQ(LabelText(InfoOf(*view), Info::NameLabel), "Zhuge Liang")
      << "the card's answer leaves the template's text";
  const size_t before = packed->loads.size();
  // Holding the object as well as the load count also catches a part being replaced without a new
  // load.
  Ref<engine::SceneObject> info = view->playerInfoComponent;
  view->PlayAnimOn(nullptr);  // the open step again, as on a return from the cache
  EXPECT_EQ(packed->loads.size(), before) << "the parts are kept, not loaded again";
  EXPECT_EQ(view->playerInfoComponent, info);
}

}  // namespace
}  // namespace vt::player
