// The child's equipment page on the child screen, played from the shipped templates: what an
// answer shows, which window follows an upgrade, slots the answer left half empty, and the suit
// bag's choice of suit and its equip key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/children/child_view.h"
#include "features/family/equipment/child_equips_panel.h"
#include "features/family/family_install.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/family/children_suit.h"
#include "protocol/general/general.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "state/equip_bag_manager.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::family {
namespace {

using messages::ChildrenSuitInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ChildrenSuitRequest;
using messages::VTQ_ChildrenSuitResponse;
using messages::VTQ_GeneralResponse;
using Slot = ChildEquipsSlotItem;

constexpr int32_t kChild = 501;

// The body part says which slot a piece fits and the suit part which suit it belongs to. The suit
// bag filters by both, so they are the values that matter to the tests.
Ptr<messages::VTQ_WuQiDetailResponse> Detail(int32_t part, int32_t suit, const std::string& name) {
  auto d = MakePtr<messages::VTQ_WuQiDetailResponse>();
  d->SetName(name);
  d->SetType(ChildEquipsPanel::EQUIP_TYPE);
  d->SetBodyPart(part);
  d->SetSuitPart(suit);
  d->SetIconID(1001);
  d->SetTrait(2);
  return d;
}

// A slot with its piece. The slot index also serves as the body part, so the piece fits where it
// sits, and the suit is always 1.
Ptr<ChildrenSuitInfo> Filled(int8_t index, int32_t instance, int32_t level,
                             const std::string& name) {
  auto slot = MakePtr<ChildrenSuitInfo>();
  slot->SetIndex(index);
  slot->SetInstance_id(instance);
  slot->SetLevel(level);
  auto piece = MakePtr<messages::VTQ_ResourceResponse>();
  piece->SetResource(name);
  piece->SetWuqiDetail(Detail(index, 1, name));
  slot->SetChildrenSuitResource(piece);
  return slot;
}

// Instance id 0 and no piece mark a slot as empty. A slot with an id but no piece counts as taken,
// which a test further down covers.
Ptr<ChildrenSuitInfo> Empty(int8_t index) {
  auto slot = MakePtr<ChildrenSuitInfo>();
  slot->SetIndex(index);
  slot->SetInstance_id(0);
  return slot;
}

// In these tests kind 0 is the full answer that builds the slots, while the others only refill
// slots that exist.
Ptr<VTQ_ChildrenSuitResponse> Answer(int8_t type, List<Ptr<ChildrenSuitInfo>> slots) {
  auto answer = MakePtr<VTQ_ChildrenSuitResponse>();
  answer->SetRespType(type);
  answer->SetChildrenSuitInfoList(slots);
  return answer;
}

class ChildEquipsPanelTest : public vt::testing::FeatureTest {
 protected:
  ChildEquipsPanelTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto page = MakePtr<data::FunctionItem>();
    page->SetId(1036003);
    page->SetType(ChildView::kTabMenuType);
    page->SetFuncName("Equipment");
    // The equipment page is the only tab in the table, so it is the one the child screen opens on.
    page->SetCmd(R"({"Items":[{"ExtraId":6091206}]})");
    data::FunctionItemList table;
    table.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1036003, page}});
    tables->Put("FunctionItemList", table);
    auto child = MakePtr<VTQ_GeneralResponse>();
    child->SetGeneral_id(kChild);
    child->SetName("Liu Xin");
    child->SetGeneralType(1);
    child->SetState(0);
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{child});
    // The detail window and the suit bag are opened by the page itself on a click. Registering
    // them here lets each test click a slot without more setup.
    Openable(EquipDetailView::kSceneId, [this] { OpenPacked(EquipDetailView::kSceneId); });
    Openable(ChildEquipBagView::kSceneId, [this] { OpenPacked(ChildEquipBagView::kSceneId); });
  }
  ~ChildEquipsPanelTest() override { vt::testing::PackedComponents::Uninstall(); }

  void OpenPacked(int id) { OpenTemplate(id, vt::testing::PackedTemplate(id), Row(id)); }

  // Goes through the whole child screen, so the page gets its child the way it does in play. The
  // result is null if the page showing is not the equipment page.
  Ref<ChildEquipsPanel> Open() {
    OpenPacked(ChildView::kSceneId);
    StepFrames(3);
    auto screen = RefCast<ChildView>(TopScreen());
    screen->Init(state::GeneralMgr::Instance()->GetGeneralResponse(kChild));
    StepFrames(3);
    Ref<engine::SceneObject> page = screen->currentShowItem();
    return page ? page->GetComponent<ChildEquipsPanel>() : nullptr;
  }
  void AnswerSuits(const Ptr<VTQ_ChildrenSuitResponse>& answer) {
    Push(ResponseId::ChildrenSuit, answer);
    StepFrames(2);
  }
  // Gives kind and piece of each request in the order sent. It also checks that every request
  // names the child, so each test that calls it covers that too.
  std::vector<std::pair<int8_t, int32_t>> Sent() {
    std::vector<std::pair<int8_t, int32_t>> out;
    for (const auto& r : Requests<VTQ_ChildrenSuitRequest>(RequestId::ChildrenSuit)) {
      EXPECT_EQ(r->GeneralId(), kChild);
      out.push_back({r->ReqType(), r->Instance_id()});
    }
    return out;
  }
  // Looks at the element's own active flag only and says nothing about whether its parents are
  // shown.
  static bool Shows(const Ref<Slot>& slot, int id) {
    return slot->RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  }
  // An element without text reads as empty, the same as one whose text is blank.
  static std::string Text(const Ref<core::IVTRefData>& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*table, id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildEquipsPanelTest, AFullAnswerBuildsTheSlotsAndLaterAnswersRefillThemInPlace) {
  Ref<ChildEquipsPanel> panel = Open();
  ASSERT_TRUE(panel);
  // Opening the page sends one load request, with no piece named.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int8_t, int32_t>>{{0, 0}}));
  // An update before any full answer has no slot to refill.
  AnswerSuits(Answer(3, {Filled(1, 7001, 3, "Tiger Helm")}));
  EXPECT_TRUE(panel->childEquipsSlotItems.empty());

  auto full =
      Answer(0, {Filled(1, 7001, 2, "Tiger Helm"), Filled(2, 7002, 0, "Tiger Mail"), Empty(3)});
  // The bonus list is present but empty, which is what brings up the no bonus mark checked below.
  full->SetAttrList(List<Ptr<messages::ChildrenSuitAttributesAll>>::Make());
  // The suits are given as 2 and then 1 on purpose: the buttons must keep the order of the answer
  // and not be sorted by id.
  full->SetSuitButton(Map<int32_t, protocol::String>{{2, "Crane suit"}, {1, "Tiger suit"}});
  AnswerSuits(full);
  ASSERT_EQ(panel->childEquipsSlotItems.size(), 3u);
  const auto& slots = panel->childEquipsSlotItems;
  EXPECT_TRUE(Shows(slots[0], Slot::Icon));
  EXPECT_EQ(Text(slots[0]->RefData(), Slot::LevelLabel), "+2");
  // Level 0 shows nothing at all, not "+0".
  EXPECT_EQ(Text(slots[1]->RefData(), Slot::LevelLabel), "");
  // An empty slot with nothing for it in the bag offers the finder.
  EXPECT_FALSE(Shows(slots[2], Slot::Icon) || Shows(slots[2], Slot::CanEquipMark));
  EXPECT_TRUE(Shows(slots[2], Slot::NoneMark));
  EXPECT_TRUE(
      panel->RefData()->GetEngineElementSceneObject(ChildEquipsPanel::NoBonusMark)->ActiveSelf());
  EXPECT_EQ(panel->buttons, (std::vector<SuitButton>{{2, "Crane suit"}, {1, "Tiger suit"}}));

  // An answer without buttons keeps them; one for slot 3 refills that slot alone.
  AnswerSuits(Answer(1, {Filled(3, 7003, 1, "Tiger Blade")}));
  // The answer carries no buttons at all, which means no news about them and not that there are
  // none left.
  EXPECT_EQ(panel->buttons.size(), 2u);
  EXPECT_TRUE(Shows(slots[2], Slot::Icon));
  // The answer names only slot 3, so the first slot must still hold its piece 7001.
  EXPECT_EQ(slots[0]->Resp->Instance_id(), 7001);
}

// One answer raises two slots while the window shows the first. The window must follow its own
// slot and not the last one raised.
TEST_F(ChildEquipsPanelTest, AnOpenDetailWindowKeepsItsOwnSlotWhenAnAnswerUpgradesSeveral) {
  Ref<ChildEquipsPanel> panel = Open();
  AnswerSuits(Answer(0, {Filled(1, 7001, 2, "Tiger Helm"), Filled(2, 7002, 0, "Tiger Mail")}));
  panel->childEquipsSlotItems[0]->OnFunction(1);
  StepFrames(2);
  auto detail = RefCast<EquipDetailView>(TopScreen());
  ASSERT_TRUE(detail);
  EXPECT_EQ(Text(detail->RefData(), EquipDetailView::LevelLabel), "+2");
  // Both slots go up by one level, the first from 2 to 3 and the second from 0 to 1, so "+1" in
  // the window would mean it had taken over the wrong slot.
  AnswerSuits(Answer(3, {Filled(1, 7001, 3, "Tiger Helm"), Filled(2, 7002, 1, "Tiger Mail")}));
  ASSERT_TRUE(detail->_slot);
  EXPECT_EQ(detail->_slot->Index(), 1);
  EXPECT_EQ(Text(detail->RefData(), EquipDetailView::LevelLabel), "+3");

  // Upgrade stays open; take-off sends the slot's piece and closes the window.
  detail->OnFunction(EquipDetailView::UpgradeKey);
  detail->OnFunction(EquipDetailView::TakeOffKey);
  // Gives the window time to close after the take-off, before its end is checked.
  StepFrames(30);
  // After the load come the upgrade, kind 6, and the take-off, kind 2. Both name piece 7001, the
  // one in the window's slot. The second request could not follow if the upgrade had closed the
  // window.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int8_t, int32_t>>{{0, 0}, {6, 7001}, {2, 7001}}));
  // The reference may already read as empty or still point at a destroyed window; either one means
  // it is gone.
  EXPECT_TRUE(!detail || detail->IsDestroyed());
}

// The two slots lack data at different depths: one has no piece, the other a piece without its
// detail. Both have an instance id, so they must not be taken for empty slots.
TEST_F(ChildEquipsPanelTest, AFilledSlotWithoutItsPieceShowsTakenAndOpensNothing) {
  Ref<ChildEquipsPanel> panel = Open();
  auto bare = Filled(1, 7001, 2, "Tiger Helm");
  bare->SetChildrenSuitResource(nullptr);
  auto blank = Filled(2, 7002, 1, "Tiger Mail");
  blank->ChildrenSuitResource()->SetWuqiDetail(nullptr);
  AnswerSuits(Answer(0, {bare, blank}));
  ASSERT_EQ(panel->childEquipsSlotItems.size(), 2u);
  for (const auto& slot : panel->childEquipsSlotItems) {
    // No icon can be drawn, and neither the equip mark nor the finder may be offered, since the
    // slot is in use.
    EXPECT_FALSE(Shows(slot, Slot::Icon) || Shows(slot, Slot::CanEquipMark) ||
                 Shows(slot, Slot::NoneMark));
    slot->OnFunction(1);
  }
  StepFrames(2);
  // The clicks must not have asked for any window, because there is no detail to show in it.
  EXPECT_TRUE(openableScreens->loads.empty());
}

TEST_F(ChildEquipsPanelTest, TheSuitBagOpensOnTheFirstSuitWithAFittingPieceAndEquipsIt) {
  auto bag = state::EquipBagManager::Instance();
  // The bag is started before it is filled, and filled before the page opens, so the slot can tell
  // at once that a piece fits.
  bag->Start();
  auto item = [](int32_t instance, int32_t part, int32_t suit) {
    auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
    entry->SetInstance_id(instance);
    entry->SetDetail(Detail(part, suit, "Crane Blade"));
    return entry;
  };
  // Piece 8001 fits slot 3 and belongs to suit 2. Piece 8002 belongs to suit 1 but fits slot 4, so
  // suit 1 has nothing for the slot that is clicked.
  bag->Init(List<Ptr<messages::VTQ_WuQiBagResponse>>{item(8001, 3, 2), item(8002, 4, 1)});
  Ref<ChildEquipsPanel> panel = Open();
  auto full = Answer(0, {Empty(3)});
  full->SetSuitButton(Map<int32_t, protocol::String>{{1, "Tiger suit"}, {2, "Crane suit"}});
  AnswerSuits(full);
  Ref<Slot> slot = panel->childEquipsSlotItems[0];
  // An empty slot with a fitting piece in the bag shows the equip mark. Without piece 8001 it
  // would offer the finder.
  EXPECT_TRUE(Shows(slot, Slot::CanEquipMark));
  slot->OnFunction(1);
  StepFrames(2);
  auto window = RefCast<ChildEquipBagView>(TopScreen());
  ASSERT_TRUE(window);
  // The suit it opens on shows chosen, as a click on its tab would leave it.
  ASSERT_EQ(window->suiteButtons.size(), 2u);
  auto chosen = [](const Ref<ui::EmptyItem>& tab) {
    return tab->Object().GetComponent<ui::UIToggle>()->value();
  };
  // The first tab is suit 1, which has a piece in the bag but none for slot 3, so the window
  // passes over it and opens on suit 2.
  EXPECT_FALSE(chosen(window->suiteButtons[0]));
  EXPECT_TRUE(chosen(window->suiteButtons[1]));
  // The list holds only what matches both suit and slot, which leaves 8001 out of the two pieces.
  ASSERT_EQ(window->equipSuiteItems.size(), 1u);
  EXPECT_EQ(window->equipSuiteItems[0]->Resp->Instance_id(), 8001);
  window->equipSuiteItems[0]->OnFunction(ChildEquipBagView::EquipKey);
  StepFrames(30);
  // Equipping sends kind 1 with the instance id of the piece from the bag, after the load request
  // of the page.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int8_t, int32_t>>{{0, 0}, {1, 8001}}));
  EXPECT_TRUE(!window || window->IsDestroyed());
}

}  // namespace
}  // namespace vt::family
