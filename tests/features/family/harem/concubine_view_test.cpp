// The concubine screen's children and the card's child marks from the shipped templates, and the
// favour items on a screen of their own.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/children/child_info_panel.h"
#include "features/family/family_install.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_list_view.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "features/family/harem/concubine_up_lv_view.h"
#include "features/family/harem/concubine_view.h"
#include "protocol/family/child_family.h"
#include "protocol/family/concubine.h"
#include "protocol/family/family.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_json.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"

namespace vt::family {
namespace {

using messages::BelleData;
using messages::ChildrenData;
using messages::ResponseId;

Ptr<BelleData> Concubine(std::vector<int32_t> sexes) {
  auto belle = MakePtr<BelleData>();
  belle->SetId(3);
  belle->SetState(1);
  belle->SetName("Diao Chan");
  belle->SetRelationLevel(150);
  belle->SetRelationMaxLevel(5);
  belle->SetFavorDegree(40);
  belle->SetMaxFavorDegree(100);
  std::vector<Ptr<ChildrenData>> children;
  for (size_t k = 0; k < sexes.size(); ++k) {
    auto child = MakePtr<ChildrenData>();
    child->SetIcon(190001);
    child->SetSex(sexes[k]);
    children.push_back(child);
  }
  belle->SetChildrenDataList(List<Ptr<ChildrenData>>(std::move(children)));
  return belle;
}

class ConcubineViewTest : public vt::testing::FeatureTest {
 protected:
  ConcubineViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ConcubineViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  template <class T>
  Ref<T> Open(int sceneId) {
    return RefCast<T>(OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId),
                                   Row(sceneId, {ResponseId::Family})));
  }
  int ActiveChildren(ConcubineView& view) {
    int active = 0;
    for (const Ref<ui::UISprite>& sprite : view.ChildSprites()) {
      if (sprite && sprite->Object().ActiveInHierarchy()) ++active;
    }
    return active;
  }
  int ActiveUnder(ConcubineView& view, int id) {
    engine::Transform* parent = view.RefData()->GetEngineElementTransform(id);
    int active = 0;
    for (int k = 0; parent && k < parent->ChildCount(); ++k) {
      if (parent->GetChild(k).Object().ActiveSelf()) ++active;
    }
    return active;
  }
  Ref<ConcubineListView> OpenList(int32_t count);
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// One portrait per child, each telling its child; a reply without children leaves them, a
// shorter list hides the rest.
TEST_F(ConcubineViewTest, ShowsOnePortraitPerChildAndKeepsThemWithoutTheList) {
  // The portraits' atlases are not loaded here; the portraits ask for them all the same.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<ConcubineView> view = Open<ConcubineView>(ConcubineView::kSceneId);
  ASSERT_TRUE(view);
  Ptr<BelleData> belle = Concubine({1, 2, 1, 2, 1, 2});
  view->Init(belle);
  ASSERT_EQ(view->ChildSprites().size(), 6u);
  EXPECT_EQ(ActiveChildren(*view), 6);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(view->ChildOf(view->ChildSprites()[k]), belle->ChildrenDataList()[k]);
  }
  Ptr<BelleData> without = Concubine({});
  without->__isset.childrenDataList = false;
  without->SetChildrenDataList(nullptr);
  without->__isset.childrenDataList = false;
  view->Init(without);
  EXPECT_EQ(ActiveChildren(*view), 6);
  view->Init(Concubine({2, 1}));
  EXPECT_EQ(ActiveChildren(*view), 2);
  EXPECT_FALSE(view->ChildOf(view->ChildSprites()[3]));
}

// Stepping to another concubine whose record names no children and no attributes shows none,
// not the children and attributes of the one shown before.
// A heart of her rank is drawn at the row's size, its red fill as large as its dark back: a full
// heart reads full and a half heart half, whatever size the heart's template has.
TEST_F(ConcubineViewTest, HerHeartsFillAtTheRowsSize) {
  Ref<ConcubineView> view = Open<ConcubineView>(ConcubineView::kSceneId);
  ASSERT_TRUE(view);
  view->Init(Concubine({}));
  const std::vector<Ref<ConcubineHeart>>& hearts = view->Hearts();
  ASSERT_EQ(hearts.size(), 5U);
  const std::vector<float> shares = {1.F, 0.5F, 0.F, 0.F, 0.F};
  for (size_t k = 0; k < hearts.size(); ++k) {
    ASSERT_TRUE(hearts[k]);
    EXPECT_FLOAT_EQ(hearts[k]->Value(), shares[k]) << "heart " << k;
    auto& parts = *hearts[k]->RefData();
    EXPECT_EQ(ui::VTRefDataExtension::GetWidth(parts, ConcubineHeart::Back), 50) << "heart " << k;
    EXPECT_EQ(ui::VTRefDataExtension::GetWidth(parts, ConcubineHeart::FillSprite), 50)
        << "heart " << k << ": the red fill as large as the back";
  }
}

TEST_F(ConcubineViewTest, AnotherConcubineWithoutChildrenOrAttributesShowsNoneOfTheLast) {
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<ConcubineView> view = Open<ConcubineView>(ConcubineView::kSceneId);
  ASSERT_TRUE(view);
  Ptr<BelleData> first = Concubine({1, 2});
  protocol::RecordJson::Read(R"({"Id": 3, "State": 1, "Name": "Diao Chan", "RelationMaxLevel": 5,
      "AttrList": {"0": ["Charm +120", "Grace +80"], "1": ["Generals' attack +2%"]}})",
                             *first);
  view->Init(first);
  EXPECT_EQ(ActiveChildren(*view), 2);
  EXPECT_EQ(ActiveUnder(*view, ConcubineView::WonAttributes), 2);
  EXPECT_EQ(ActiveUnder(*view, ConcubineView::WonSecondAttributes), 1);

  Ptr<BelleData> other = Concubine({});
  other->SetId(4);
  other->SetName("Zhen Ji");
  other->SetChildrenDataList(nullptr);
  other->__isset.childrenDataList = false;
  view->Init(other);
  EXPECT_EQ(ActiveChildren(*view), 0);
  EXPECT_EQ(ActiveUnder(*view, ConcubineView::WonAttributes), 0);
  EXPECT_EQ(ActiveUnder(*view, ConcubineView::WonSecondAttributes), 0);
}

// The child panel opens beside the tapped portrait: right of the first and of every fifth, left
// of the others.
TEST_F(ConcubineViewTest, TheChildPanelOpensBesideTheTappedPortrait) {
  // The portraits' atlases are not loaded here; the portraits ask for them all the same.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<ConcubineView> view = Open<ConcubineView>(ConcubineView::kSceneId);
  ASSERT_TRUE(view);
  view->Init(Concubine({1, 2, 1, 2, 1, 2}));
  StepFrames(2);
  struct Case {
    size_t index;
    double shift;
  };
  for (const Case& c : {Case{0, 0.85}, Case{1, -0.85}, Case{4, 0.85}, Case{5, -0.85}}) {
    components->loads.clear();
    Ref<ui::UISprite> portrait = view->ChildSprites()[c.index];
    view->ClickChildItem(portrait);
    StepFrames(2);
    ASSERT_EQ(components->loads, std::vector<int>{ChildInfoPanel::kComponentId}) << c.index;
    engine::Transform* mount =
        view->RefData()->GetEngineElementTransform(ConcubineView::ChildPanelMount);
    ASSERT_TRUE(mount && mount->ChildCount() > 0);
    const engine::Transform& panel = mount->GetChild(mount->ChildCount() - 1);
    EXPECT_NEAR(panel.Position().x, portrait->Object().GetTransform().Position().x + c.shift, 1e-6)
        << c.index;
  }
  components->loads.clear();
  view->ClickChildItem(nullptr);
  EXPECT_TRUE(components->loads.empty());
}

// The card marks each child by its sex, as many marks as children.
TEST_F(ConcubineViewTest, TheCardMarksEachChildBySex) {
  Ref<ConcubineListView> list = Open<ConcubineListView>(ConcubineListView::kSceneId);
  ASSERT_TRUE(list);
  engine::Transform* grid = list->RefData()->GetEngineElementTransform(ConcubineListView::CardGrid);
  ASSERT_TRUE(grid);
  Ref<engine::SceneObject> card = core::VTRefDataBaseExtension::Instantiate(
      *list->RefData(), grid, ConcubineListView::CardTemplate);
  ASSERT_TRUE(card);
  Ref<ConcubineListItem> item = card->GetComponentInChildren<ConcubineListItem>();
  ASSERT_TRUE(item);
  item->Init(Concubine({1, 2, 2}));
  std::vector<std::string> names;
  for (const Ref<ui::UISprite>& mark : item->_children) {
    if (mark && mark->Object().ActiveInHierarchy()) names.push_back(mark->spriteName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"child_sex_1", "child_sex_2", "child_sex_2"}));
}

// The favour screen shows her hearts and her items; a tap gives one, and on a full bar a press
// sends nothing and closes the screen (the concubine screen under it then opens her event, which
// the harem journey walks).
TEST_F(ConcubineViewTest, TheFavourScreenGivesItemsAndClosesOnAFullBar) {
  Ptr<BelleData> belle = Concubine({});
  auto entry = MakePtr<messages::UpdateBelleResource>();
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetResource_id(5001);
  entry->SetResource(resource);
  entry->SetFavorDegree(10);
  belle->SetUpdateResources(List<Ptr<messages::UpdateBelleResource>>({entry, entry}));
  Ref<ConcubineUpLVView> favour = Open<ConcubineUpLVView>(ConcubineUpLVView::kSceneId);
  ASSERT_TRUE(favour);
  favour->Init(belle);
  ASSERT_EQ(favour->_items.size(), 2u);
  ASSERT_EQ(favour->_progressList.size(), 5u);
  EXPECT_FLOAT_EQ(favour->_progressList[0]->Value(), 1.0f);
  EXPECT_FLOAT_EQ(favour->_progressList[1]->Value(), 0.5f);
  EXPECT_EQ(favour->_items[1]->Index, 1);
  EXPECT_EQ(favour->_items[1]->ConcubineId, 3);
  favour->_items[1]->OnFunction(0);
  favour->_items[1]->OnFunctionRelease();
  const auto sent = Requests<messages::VTQ_FamilyRequest>(messages::RequestId::Family);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), UseFavourItem);
  EXPECT_EQ(sent[0]->Index(), 1);
  belle->SetFavorDegree(100);
  favour->UpdateData(true);
  favour->_items[0]->OnFunction(0);
  favour->_items[0]->OnFunctionRelease();
  StepFrames(2);
  EXPECT_EQ(Requests<messages::VTQ_FamilyRequest>(messages::RequestId::Family).size(), 1u);
  EXPECT_FALSE(favour);
}

// A condition row keeps its count in sight: red while wanting, green once reached, and total over
// total in green on a done event whatever the progress holds; the finish check hides none.
TEST_F(ConcubineViewTest, ConditionRowsShowTheirCountAndADoneEventShowsEveryTotal) {
  auto condition = [](int32_t id, int32_t complete, int32_t total) {
    auto award = MakePtr<messages::EventAward>();
    award->SetId(id);
    award->SetName("Talk with her");
    award->SetComplete(complete);
    award->SetTotal(total);
    return award;
  };
  struct Case {
    int32_t state;
    std::vector<std::string> counts;
    std::vector<bool> marks;
  };
  for (const Case& c : std::vector<Case>{
           {0, {"[FF0000]2[-][00FF00]/5[-]", "[00FF00]7[-][00FF00]/5[-]"}, {false, true}},
           {1, {"[00FF00]5[-][00FF00]/5[-]", "[00FF00]5[-][00FF00]/5[-]"}, {true, true}}}) {
    Ref<ConcubineEventView> view = Open<ConcubineEventView>(ConcubineEventView::kSceneId);
    ASSERT_TRUE(view);
    auto event = MakePtr<messages::BelleEvent>();
    event->SetId(8);
    event->SetState(c.state);
    event->SetAwardList(List<Ptr<messages::EventAward>>({condition(1, 2, 5), condition(2, 7, 5)}));
    view->Resp = event;
    view->UpdateData();
    view->UpdateLvPanelData(Concubine({}), false);
    ASSERT_EQ(view->ConditionItems().size(), 2u) << "state " << c.state;
    for (size_t k = 0; k < 2; ++k) {
      core::IVTRefData& row = *view->ConditionItems()[k]->RefData();
      const std::string* count =
          ui::VTRefDataExtension::GetText(row, ConcubineEventProgressItem::ProgressLabel);
      ASSERT_TRUE(count);
      EXPECT_EQ(*count, c.counts[k]) << "state " << c.state << " row " << k;
      EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(
          row, ConcubineEventProgressItem::ProgressLabel, false))
          << "state " << c.state << " row " << k;
      EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(row, ConcubineEventProgressItem::DoneMark,
                                                         false),
                c.marks[k])
          << "state " << c.state << " row " << k;
    }
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&view->Object()));
  }
}

// Her events show open ones first, each card unseen until its turn comes. Coming back from an
// event finished meanwhile fades its card out over half a second, then the cards glide into the
// new order and the grid returns to its plain layout; without an update nothing moves.
TEST_F(ConcubineViewTest, AFinishedEventsCardFadesAndTheCardsGlideToTheirNewOrder) {
  Ref<ConcubineEventListView> list = Open<ConcubineEventListView>(ConcubineEventListView::kSceneId);
  ASSERT_TRUE(list);
  Ptr<BelleData> belle = Concubine({});
  std::vector<Ptr<messages::BelleEvent>> events;
  for (auto [id, state] : {std::pair{3, 1}, std::pair{7, 0}, std::pair{5, 0}}) {
    auto event = MakePtr<messages::BelleEvent>();
    event->SetId(id);
    event->SetState(static_cast<int8_t>(state));
    event->SetName("Event " + std::to_string(id));
    events.push_back(event);
  }
  // Event 7 can be finished now: its one condition is met.
  auto met = MakePtr<messages::EventAward>();
  met->SetComplete(2);
  met->SetTotal(2);
  events[1]->SetAwardList(List<Ptr<messages::EventAward>>({met}));
  belle->SetBelleEventList(List<Ptr<messages::BelleEvent>>(events));
  list->Init(belle);
  StepFrames(1);
  auto shownIds = [&] {
    std::vector<std::pair<glm::dvec3, int32_t>> placed;
    for (const auto& card : list->concubineEventItems) {
      if (card && card->Response)
        placed.emplace_back(card->GetTransform().LocalPosition(), card->Response->Id());
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
      return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
    });
    std::vector<int32_t> ids;
    ids.reserve(placed.size());
    for (const auto& [at, id] : placed) ids.push_back(id);
    return ids;
  };
  auto alphaOf = [](ConcubineEventItem& card) {
    return ui::VTRefDataExtension::GetAlpha(*card.RefData(), ConcubineEventItem::Body);
  };
  ASSERT_EQ(list->concubineEventItems.size(), 3u);
  EXPECT_FLOAT_EQ(alphaOf(*list->concubineEventItems[2]), 0) << "the last card waits its turn";
  StepFrames(60);
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{5, 7, 3}));
  for (const auto& card : list->concubineEventItems) {
    EXPECT_FLOAT_EQ(alphaOf(*card), 1);
    // Only the card that can be finished shines.
    auto picture = card->RefData()->GetEngineElement<ui::UITexture>(ConcubineEventItem::Picture);
    ASSERT_TRUE(picture && picture->material());
    EXPECT_EQ(picture->material()->GetFloat(ui::VTPralUtils::ShaderPropertyEnableShiny) > 0,
              card->Response->Id() == 7)
        << card->Response->Id();
  }

  // Back from an unfinished event, or without an update: nothing moves and the arming is gone.
  Ref<ConcubineEventItem> first = list->concubineEventItems[0];
  ASSERT_EQ(first->Response->Id(), 5);
  first->OnFunction(0);
  list->UpdateData(true);
  list->ProcessAnimation();
  EXPECT_FALSE(list->NeedPlayAnimation());
  StepFrames(10);
  EXPECT_FLOAT_EQ(alphaOf(*first), 1);

  // The finish brings a new open event, 9.
  events[2]->SetState(1);
  auto next = MakePtr<messages::BelleEvent>();
  next->SetId(9);
  next->SetState(0);
  next->SetName("Event 9");
  belle->BelleEventList().Add(next);
  list->UpdateData(true);
  list->ProcessAnimation();
  StepFrames(15);
  const float halfway = alphaOf(*first);
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, 0.9f);
  Ref<ui::UIGrid> grid =
      list->RefData()->GetEngineElement<ui::UIGrid>(ConcubineEventListView::Grid);
  ASSERT_TRUE(grid);
  const glm::dvec3 from = first->GetTransform().LocalPosition();
  StepFrames(19);
  // On its way from the first place to the last, not jumping there.
  const glm::dvec3 between = first->GetTransform().LocalPosition();
  EXPECT_LT(between.y, from.y);
  EXPECT_GT(between.y, from.y - 146);
  StepFrames(120);
  EXPECT_EQ(first->Response->Id(), 5) << "each card keeps its event as it glides";
  EXPECT_DOUBLE_EQ(first->GetTransform().LocalPosition().y, from.y - 146);
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{7, 9, 3, 5}));
  EXPECT_EQ(grid->sorting, ui::UIGrid::Sorting::None);
  EXPECT_FALSE(grid->animateSmoothly);
  for (const auto& card : list->concubineEventItems) EXPECT_FLOAT_EQ(alphaOf(*card), 1);
}

// Her price while she is not won: the common item cell, and her bar and count beside it follow
// the player's holding as it changes, without another answer from the server.
TEST_F(ConcubineViewTest, HerPriceFollowsTheItemsThePlayerHolds) {
  constexpr int32_t kGift = 3101;
  auto bag = [](int32_t count) {
    auto answer = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    entry->SetInstanceID(800);
    entry->SetItemId(kGift);
    entry->SetNums(count);
    answer->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(answer);
  };
  bag(4);
  Ref<ConcubineView> view = Open<ConcubineView>(ConcubineView::kSceneId);
  ASSERT_TRUE(view);
  Ptr<BelleData> belle = Concubine({});
  belle->SetState(0);
  auto price = MakePtr<messages::VTQ_ResourceResponse>();
  price->SetType(0);
  price->SetNum(10);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(kGift);
  price->SetItemDetail(detail);
  belle->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{price});
  view->Init(belle);
  StepFrames(4);
  core::IVTRefData& table = *view->RefData();
  auto count = [&] {
    const std::string* text = ui::VTRefDataExtension::GetText(table, ConcubineView::PriceLabel);
    return text ? *text : std::string();
  };
  EXPECT_EQ(count(), "4/10");
  EXPECT_FLOAT_EQ(ui::VTRefDataExtension::GetSliderValue(table, ConcubineView::PriceBar), 0.4f);
  EXPECT_NE(std::find(components->loads.begin(), components->loads.end(), ConcubineView::kCostCell),
            components->loads.end())
      << "the common item cell";
  bag(10);
  StepFrames(4);
  EXPECT_EQ(count(), "10/10");
  EXPECT_FLOAT_EQ(ui::VTRefDataExtension::GetSliderValue(table, ConcubineView::PriceBar), 1.0f);
}

// The concubine list answered with `count` concubines.
Ref<ConcubineListView> ConcubineViewTest::OpenList(int32_t count) {
  Ref<ConcubineListView> list = Open<ConcubineListView>(ConcubineListView::kSceneId);
  if (!list) return nullptr;
  auto answer = MakePtr<messages::VTQ_FamilyResponse>();
  answer->SetRespType(1);
  std::vector<Ptr<BelleData>> concubines;
  for (int32_t id = 1; id <= count; ++id) {
    Ptr<BelleData> belle = Concubine({});
    belle->SetId(id);
    concubines.push_back(belle);
  }
  answer->SetBelleDataList(List<Ptr<BelleData>>(concubines));
  Push(ResponseId::Family, answer);
  StepFrames(1);
  return list;
}

// A tapped card glides to the middle of a long list and opens its screen when the glide ends:
// the first, one in the middle and the last, which cannot reach the middle and stops at the
// list's end, each open once.
TEST_F(ConcubineViewTest, EveryCardOfALongListOpensOnceItsGlideEnds) {
  int opened = 0;
  Openable(ConcubineView::kSceneId, [&opened] { ++opened; });
  Ref<ConcubineListView> list = OpenList(14);
  ASSERT_TRUE(list);
  StepFrames(90);
  ASSERT_EQ(list->concubineItems.size(), 14u);
  for (size_t index : {size_t{6}, size_t{13}, size_t{0}}) {
    SCOPED_TRACE(::testing::Message() << "card " << index);
    opened = 0;
    list->OpenCard(list->concubineItems[index]);
    StepFrames(2);
    if (index == 6) EXPECT_EQ(opened, 0) << "the card opens when its glide ends, not at once";
    StepFrames(150);
    EXPECT_EQ(opened, 1);
  }
}

// On the first fill the concubines' cards come in one after another, each unseen until its turn.
TEST_F(ConcubineViewTest, TheConcubinesCardsComeInOneAfterAnother) {
  Ref<ConcubineListView> list = OpenList(4);
  ASSERT_TRUE(list);
  auto alphaOf = [](const Ref<ConcubineListItem>& card) {
    return ui::VTRefDataExtension::GetAlpha(*card->RefData(), ConcubineListItem::Body);
  };
  ASSERT_EQ(list->concubineItems.size(), 4u);
  EXPECT_FLOAT_EQ(alphaOf(list->concubineItems.back()), 0) << "the last card waits its turn";
  StepFrames(90);
  for (const auto& card : list->concubineItems) EXPECT_FLOAT_EQ(alphaOf(card), 1);
}

}  // namespace
}  // namespace vt::family
