/*
 * Checks components whose models, cells or bubbles turn up after they were asked for.
 * HeldRoleLoader stands in for the role loader and keeps requests until Arrive, while the
 * fixture's own loader can hold cell loads until Release, so a test can bind new data between
 * request and arrival. After the handover the tests count children and shown cells, since
 * leftovers of an outdated binding would show up there.
 */
#include <gtest/gtest.h>

#include "actors/role_records.h"
#include "component_fixture.h"
#include "state/state_services.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui::testing {
namespace {

// Role models made on request and handed over when the test says.
class HeldRoleLoader final : public state::IRoleLoader {
 public:
  explicit HeldRoleLoader(engine::Scene& scene) : scene_(scene) {}
  void Load(const Ptr<data::VTFRoleGenerateTemplete>&, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    // A template carries no role id here, so -1 marks the entry and ends up in the object's name.
    held.push_back({-1, parent, onLoaded});
  }
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    held.push_back({roleId, parent, onLoaded});
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>&, int32_t) override {
    ++buffers;
  }
  // Hands over the held models, the one asked first first.
  void Arrive() {
    // The list is moved out first: a callback that asks for another model then appends to an empty
    // held and leaves this loop's vector alone. Such a request waits for the next Arrive.
    auto now = std::move(held);
    held.clear();
    for (auto& h : now) {
      Ref<engine::SceneObject> role = scene_.CreateObject(
          "role " + std::to_string(h.roleId), h.parent ? &h.parent->GetTransform() : nullptr);
      if (h.onLoaded) h.onLoaded(role);
    }
  }
  struct Held {
    int32_t roleId;
    Ref<engine::SceneObject> parent;
    OnLoaded onLoaded;
  };
  std::vector<Held> held;
  int buffers = 0;

 private:
  engine::Scene& scene_;
};

Ptr<messages::VTQ_GeneralResponse> GeneralWithImage(int32_t image, int32_t soldierImage,
                                                    int32_t potential) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  general->SetImage(image);
  general->SetSoldier_image(soldierImage);
  general->SetPotential(potential);
  return general;
}

class LateArrivalsTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The registration comes before any component of a test is created, so their role requests
    // land in roles.
    core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
    OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(1); });
  }
  engine::Transform* Holder() { return TopScreen()->RefData()->GetEngineElementTransform(1); }
  Ptr<HeldRoleLoader> roles = MakePtr<HeldRoleLoader>(Scene());
};

TEST_F(LateArrivalsTest, OnlyTheModelOfTheLatestBindingIsShown) {
  Ref<engine::SceneObject> node = Scene().CreateObject("preview", Holder());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Node(VTGeneralRoleCreator::GeneralAnchor);
  // Nodes 400 to 403 are the places of the four soldiers; 403, the last, is checked below.
  for (int i = 0; i < 4; ++i) b.Node(400 + i);
  Ref<VTGeneralRoleCreator> preview = node->AddComponent<VTGeneralRoleCreator>();
  preview->SetVTThriftData(GeneralWithImage(3000, 12, 4));
  preview->SetVTThriftData(GeneralWithImage(3000, 12, 4));  // a quick second binding
  // Each binding asks for 1 + 4 models, so two make 10. Entry 1 is the first binding's first
  // soldier, whose image 12 was turned into role 10012.
  ASSERT_EQ(roles->held.size(), 10u) << "a general and four soldiers, twice";
  EXPECT_EQ(roles->held[1].roleId, 10012) << "soldier roles are offset";
  roles->Arrive();
  Step();
  // All ten models were handed over, yet 4 soldiers and one child at node 403 remain, so the first
  // binding's soldiers were dropped on arrival or gone after the step.
  EXPECT_EQ(preview->Soldiers().size(), 4u) << "the first binding's soldiers are not shown";
  ASSERT_TRUE(preview->General());
  EXPECT_EQ(preview->General()->GetTransform().Parent(),
            preview->RefData()->GetEngineElementTransform(VTGeneralRoleCreator::GeneralAnchor));
  EXPECT_EQ(preview->RefData()->GetEngineElementTransform(403)->ChildCount(), 1);
  EXPECT_EQ(roles->buffers, 1);

  preview->PoolPush();
  Step();
  EXPECT_TRUE(preview->Soldiers().empty());
  EXPECT_EQ(preview->RefData()->GetEngineElementTransform(403)->ChildCount(), 0);
}

TEST_F(LateArrivalsTest, ABagRowShowsTheNewestRecordsOnceItsCellsArrive) {
  Ref<engine::SceneObject> node = Scene().CreateObject("row", Holder());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  for (int p = 1; p <= ItemCellList::kCells; ++p) b.Node(p);
  Ref<ItemCellList> row = node->AddComponent<ItemCellList>();
  // Builds records with ids from 1001 upward, each holding 5 items and needing 5 for a synthesis,
  // which is why IsCanUse holds below.
  auto records = [](int count) {
    ItemCellList::Records list = ItemCellList::Records::Make();
    for (int i = 0; i < count; ++i) {
      auto item = MakePtr<messages::VTQ_BagResponse>();
      item->SetItemId(1001 + i);
      item->SetNums(5);
      item->SetSynthesis_num(5);
      auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
      detail->SetItemId(1001 + i);
      detail->SetGoodsName("Item");
      detail->SetDescription("");
      item->SetItemDetail(detail);
      list.Add(item);
    }
    return list;
  };
  // With hold set, both SetData calls run before a cell exists; Release then delivers the cells,
  // and they must be filled from the 3 newer records, not the 7 older ones.
  loader->hold = true;
  row->SetData(records(7));
  row->SetData(records(3));  // the bag changed while the cells were on their way
  loader->Release();
  int shown = 0;
  for (const auto& cell : row->Datas()) shown += cell && cell->Object().ActiveSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(row->Datas()[0]->IsCanUse()) << "five of five can be combined";

  // The list is kept in a variable so that the second SetData gets the same one. The 99 written in
  // between is a marker: a refill would put the record's 5 back.
  ItemCellList::Records full = records(7);
  row->SetData(full);
  row->Datas()[6]->SetItemNum(99);
  row->SetData(full);
  EXPECT_EQ(row->Datas()[6]->ItemNum(), 99) << "the very same records are not shown again";
  EXPECT_FALSE(row->AddData(records(1)[0])) << "seven cells in view leave no room";
  row->SetData(records(6));
  EXPECT_FALSE(row->Datas()[6]->Object().ActiveSelf());
  EXPECT_TRUE(row->AddData(records(1)[0]));
  EXPECT_TRUE(row->Datas()[6]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(LateArrivalsTest, FloatingTextsOfBothKindsAllRiseInTurn) {
  SetText(7048, "{0} x{1}");
  std::vector<Ref<UILabel>> bubbles;
  // Each bubble is built with a tween group on its root and the label on a child, and the labels
  // are collected in the order they were made.
  loader->recipes[FeedbackInformationControl::kBubblePrefab] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> bubble = Scene().CreateObject("bubble", parent);
    bubble->AddComponent<nTweenGroup>();
    Ref<engine::SceneObject> text = Scene().CreateObject("text", &bubble->GetTransform());
    bubbles.push_back(text->AddComponent<UILabel>());
    return bubble;
  };
  Ref<FeedbackInformationControl> feedback =
      Scene().CreateObject("feedback", Holder())->AddComponent<FeedbackInformationControl>();
  feedback->AddInfo(ItemCost(1001, 3, "Iron Sword"), Holder(), "");
  feedback->AddInfo(std::string("Level up"), Holder(), "[FFD57C]");
  EXPECT_EQ(feedback->Queued(), 1) << "the first bubble rises at once";
  StepFrames(40);
  EXPECT_EQ(feedback->Queued(), 0) << "the text waits for no further call";
  ASSERT_FALSE(bubbles.empty());
  // Name and count fill {0} and {1} of text 7048, giving Iron Sword x3; a plain string skips that
  // format and gets its colour tag put in front.
  EXPECT_EQ(bubbles.front()->text(), "Iron Sword x3");
  EXPECT_EQ(bubbles.back()->text(), "[FFD57C]Level up");
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(LateArrivalsTest, AnotherPlayersModelIsReplacedAndSurfacesWaitForTheirModels) {
  PlayerModellingItem model;
  Ref<engine::SceneObject> parent = Scene().CreateObject("parent", Holder());
  // Both requests are held when the second Init runs, so Arrive delivers two models for one parent
  // and the outdated one has to go.
  model.Init(1, 2, 3, parent, nullptr);
  model.Init(4, 5, 6, parent, nullptr);  // the first is still on its way
  roles->Arrive();
  Step();
  EXPECT_EQ(parent->GetTransform().ChildCount(), 1) << "only the latest model stays";
  model.Recycle();
  Step();
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);

  Ref<RoleSurface> surface = Scene().CreateObject("surface", Holder())->AddComponent<RoleSurface>();
  bool called = false;
  surface->PlayAnimation(actors::VTFMotionState::Run, [&] { called = true; });
  EXPECT_FALSE(called) << "without a role nothing plays and nothing is told";

  Ref<engine::SceneObject> node = Scene().CreateObject("portrait", Holder());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Sprite(PlayerPotoItem::Portrait);
  b.Sprite(PlayerPotoItem::LargePortrait);
  b.Label(PlayerPotoItem::NameLabel);
  Ref<PlayerPotoItem> portrait = node->AddComponent<PlayerPotoItem>();
  SetI32(363, 500);  // where the large half images begin
  portrait->Init(499, "Cao Cao", true, "[FF0000]", "Server 3", true);
  EXPECT_TRUE(Shown(*portrait->RefData(), PlayerPotoItem::Portrait));
  // The limit belongs to the large side: 499 shows Portrait, 500 hides it and shows LargePortrait.
  portrait->Init(500, "Cao Cao", true, "[FF0000]", "Server 3", true);
  EXPECT_FALSE(Shown(*portrait->RefData(), PlayerPotoItem::Portrait));
  EXPECT_TRUE(Shown(*portrait->RefData(), PlayerPotoItem::LargePortrait));
  EXPECT_EQ(LabelText(*portrait->RefData(), PlayerPotoItem::NameLabel), "[FF0000]Cao Cao");
}

}  // namespace
}  // namespace vt::ui::testing
