/*
 * Drives the hexagram page through its own key handlers and through answers pushed as if the
 * server had sent them, then checks the requests it sends and what its table shows. The fixture
 * loads the page under a bare object with two hexagrams in the bag store. Each step of a test
 * follows one loop: call the page, read the newest request, push an answer, step frames and look.
 * Nothing answers by itself, so a request stays open until the test pushes its reply. The last
 * test leaves the fixture's page aside and loads one through the hub's page cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/gear/gear_install.h"
#include "features/gear/hexagram/general_resignation_panel.h"
#include "features/gear/hexagram/general_resignation_panels.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/general/general.h"
#include "protocol/general/hexagram.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/equip_bag_manager.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::HexagramInfo;
using messages::VTQ_GeneralHexagramRequest;
using messages::VTQ_GeneralHexagramResponse;
using Page = GeneralResignationPanel;

constexpr int32_t kGuanYu = 190002;

// Builds a bag entry whose body part decides which slot it fits: 7501 with part 0 is offered for
// the first slot, while 7502 with part 1 is not.
Ptr<messages::VTQ_WuQiBagResponse> Hexagram(int32_t id, const std::string& name, int8_t part) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetName(name);
  detail->SetType(5);
  detail->SetBodyPart(part);
  detail->SetTrait(3);
  detail->SetLevel(1);
  detail->SetAttributeMap1(Map<int8_t, int32_t>({{1, 120}}));
  auto item = MakePtr<messages::VTQ_WuQiBagResponse>();
  item->SetInstance_id(id);
  item->SetNum(1);
  item->SetDetail(detail);
  return item;
}

// Without a worn piece the slot gets neither a resource nor an instance id, which is how an empty
// slot is sent. With one, both are taken from the bag entry, so the slot and the bag name the same
// piece.
Ptr<HexagramInfo> Slot(int8_t index, const Ptr<messages::VTQ_WuQiBagResponse>& worn = nullptr) {
  auto info = MakePtr<HexagramInfo>();
  info->SetIndex(index);
  if (worn) {
    auto resource = MakePtr<messages::VTQ_ResourceResponse>();
    resource->SetWuqiDetail(worn->Detail());
    info->SetHexagramResource(resource);
    info->SetInstance_id(worn->Instance_id());
  }
  return info;
}

// The page loaded as the hub loads it, with the bag store's hexagrams.
class GeneralResignationTest : public vt::testing::FeatureTest {
 protected:
  // The order matters: the registry, components, texts and bag are set up before the page loads,
  // so that it finds them from its first frame.
  GeneralResignationTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The label is filled from this pattern, so a hexagram of level 1 reads "Lv.1" in the tests.
    SetText(GeneralResignationItem::kLevelText, "Lv.{0}");
    SetText(GeneralResignationSelectItem::kWearText, "Wear");
    SetText(GeneralResignationSelectItem::kReplaceText, "Replace");
    state::EquipBagManager::Instance()->Start();
    state::EquipBagManager::Instance()->Init(List<Ptr<messages::VTQ_WuQiBagResponse>>(
        {Hexagram(7501, "Qian Hexagram", 0), Hexagram(7502, "Kun Hexagram", 1)}));
    Ref<engine::SceneObject> root = Scene().CreateObject("hub");
    // The page arrives through the callback, which is why the tests that use it assert it before
    // anything else.
    app::LoadUnder<Page>(Page::kComponentId, root->GetTransform(),
                         Unbound<void(Ref<Page>)>([this](Ref<Page> made) { page = made; }));
    StepFrames(2);
    general->SetGeneral_id(kGuanYu);
  }
  ~GeneralResignationTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The frames after the push let the page take in the answer, so expectations can follow
  // directly.
  void Answer(const Ptr<VTQ_GeneralHexagramResponse>& answer) {
    Push(messages::ResponseId::GeneralHexagram, answer);
    StepFrames(3);
  }
  // With no slots given, the answer's list is left unset rather than set to an empty one.
  static Ptr<VTQ_GeneralHexagramResponse> Answered(int8_t kind, int8_t state,
                                                   List<Ptr<HexagramInfo>> slots = nullptr) {
    auto answer = MakePtr<VTQ_GeneralHexagramResponse>();
    answer->SetRespType(kind);
    answer->SetState(state);
    if (slots) answer->SetHexagramInfoList(slots);
    return answer;
  }
  // Holds the requests sent since the test began, oldest first: back() is the latest, and a size
  // that has grown by one proves a new request.
  std::vector<Ptr<VTQ_GeneralHexagramRequest>> Asked() {
    return Requests<VTQ_GeneralHexagramRequest>(messages::RequestId::GeneralHexagram);
  }
  bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // A missing label yields a plain marker, so a comparison fails with a readable message instead
  // of reading through null.
  std::string TextOf(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : "no text";
  }
  template <class T>
  Ref<T> Loaded(int mount) {
    Ref<engine::SceneObject> at = page->RefData()->GetEngineElementSceneObject(mount);
    return at ? at->GetComponentInChildren<T>() : nullptr;
  }

  // Built by its initializer before the constructor's body runs, which passes it to Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<Page> page;
  Ptr<messages::VTQ_GeneralResponse> general = MakePtr<messages::VTQ_GeneralResponse>();
};

// Locked, unlocked, a hexagram chosen for an empty slot and raised: the page's whole road.
TEST_F(GeneralResignationTest, UnlockingOpensEightSlotsAndAChosenHexagramIsWornAndRaised) {
  ASSERT_TRUE(page);
  // Setting the general is enough to send the load request; no key is pressed.
  page->SetGeneral(general);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->GeneralId(), kGuanYu);
  auto locked = Answered(Page::LoadAnswer, 0);
  auto seal = MakePtr<messages::VTQ_ResourceResponse>();
  seal->SetResource("Trigram seal");
  seal->SetNum(1);
  locked->SetUnblockResource(seal);
  Answer(locked);
  core::IVTRefData& table = *page->RefData();
  EXPECT_TRUE(Shown(table, Page::LockedGroup));
  EXPECT_FALSE(Shown(table, Page::UnlockedGroup));
  EXPECT_EQ(page->lockSprites.size(), 8u);
  EXPECT_TRUE(page->control) << "the unlock cost shows";
  EXPECT_EQ(page->findSource, seal);

  page->OnFunction(Page::UnlockKey);
  EXPECT_EQ(Asked().back()->ReqType(), Page::UnlockRequest);
  Answer(Answered(Page::UnlockedAnswer, 1));
  StepFrames(60);
  EXPECT_FALSE(Shown(table, Page::LockedGroup));
  EXPECT_FALSE(Shown(table, Page::CostCaption));
  // The locks of the earlier answer go once the slots show open.
  for (const Ref<engine::SceneObject>& lock : page->lockSprites) EXPECT_FALSE(lock->ActiveSelf());
  ASSERT_EQ(page->itemsDict.size(), 8u);
  Ref<GeneralResignationItem> first = page->itemsDict[Page::FirstSlot];
  ASSERT_TRUE(first);
  EXPECT_TRUE(Shown(*first->RefData(), GeneralResignationItem::CanWearMark))
      << "the bag holds a hexagram for the first slot";
  // The bag holds only parts 0 and 1, so the third slot has nothing to offer.
  EXPECT_FALSE(
      Shown(*page->itemsDict[Page::FirstSlot + 2]->RefData(), GeneralResignationItem::CanWearMark));

  first->OnFunction(GeneralResignationItem::ChooseCode);
  StepFrames(3);
  Ref<GeneralResignationListPanel> list = Loaded<GeneralResignationListPanel>(Page::ListMount);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->items.size(), 1u) << "only the first slot's hexagram";
  // The slot is still empty, so the button offers to wear and not to replace.
  EXPECT_EQ(TextOf(*list->items[0]->RefData(), GeneralResignationSelectItem::ButtonLabel), "Wear");
  list->items[0]->OnFunction();
  StepFrames(30);
  auto wear = Asked().back();
  EXPECT_EQ(wear->ReqType(), Page::WearRequest);
  EXPECT_EQ(wear->Type(), Page::WearChange);
  EXPECT_EQ(wear->Instance_id(), 7501);
  // The list variable was not reassigned; a Ref turns false once its object is gone.
  EXPECT_FALSE(list) << "the list closes before the answer";

  auto qian = Hexagram(7501, "Qian Hexagram", 0);
  Answer(Answered(Page::ChangedAnswer, 1, List<Ptr<HexagramInfo>>({Slot(0, qian), Slot(1)})));
  // The label only has to contain the name, so other text around it does not fail the test.
  EXPECT_NE(TextOf(*first->RefData(), GeneralResignationItem::NameLabel).find("Qian Hexagram"),
            std::string::npos);
  EXPECT_EQ(TextOf(*first->RefData(), GeneralResignationItem::LevelLabel), "Lv.1");

  first->OnFunction(GeneralResignationItem::DetailsCode);
  StepFrames(3);
  ASSERT_TRUE(page->generalResignationItemPanel);
  // This reference points into the open panel, so it must not be read after the take-off below
  // closes that panel.
  core::IVTRefData& panel = *page->generalResignationItemPanel->RefData();
  EXPECT_EQ(TextOf(panel, GeneralResignationItemPanel::LevelLabel), "Lv.1");
  page->generalResignationItemPanel->OnFunction(Page::RaiseOperation);
  EXPECT_EQ(Asked().back()->ReqType(), Page::RaiseRequest);
  EXPECT_EQ(Asked().back()->Instance_id(), 7501);
  // The level is raised before the slot is built, so the answer carries 2, and both the slot and
  // the open panel must move from "Lv.1" to "Lv.2".
  qian->Detail()->SetLevel(2);
  Answer(Answered(Page::RaisedAnswer, 1, List<Ptr<HexagramInfo>>({Slot(0, qian)})));
  EXPECT_EQ(TextOf(*first->RefData(), GeneralResignationItem::LevelLabel), "Lv.2");
  EXPECT_EQ(TextOf(panel, GeneralResignationItemPanel::LevelLabel), "Lv.2");

  page->generalResignationItemPanel->OnFunction(Page::TakeOffOperation);
  EXPECT_EQ(Asked().back()->Type(), Page::TakeOffChange);
  // No answer is pushed for the take-off: the panel closes on the operation itself.
  StepFrames(30);
  EXPECT_FALSE(page->generalResignationItemPanel) << "the closed panel is forgotten";
}

// The same general asks again and keeps his slots on show; another general hides them first.
TEST_F(GeneralResignationTest, AnotherGeneralHidesTheSlotsUntilHisAnswerCame) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Answer(Answered(Page::LoadAnswer, 1, List<Ptr<HexagramInfo>>({Slot(0), Slot(1)})));
  ASSERT_TRUE(page->itemsDict[Page::FirstSlot]);
  page->SetGeneral(general);
  EXPECT_TRUE(page->itemsDict[Page::FirstSlot]->Object().ActiveSelf());
  EXPECT_EQ(Asked().size(), 2u);
  auto other = MakePtr<messages::VTQ_GeneralResponse>();
  other->SetGeneral_id(190003);
  page->SetGeneral(other);
  // No frame is stepped and no answer pushed since the change, so the hiding has to happen inside
  // SetGeneral.
  EXPECT_FALSE(page->itemsDict[Page::FirstSlot]->Object().ActiveSelf());
  EXPECT_EQ(Asked().back()->GeneralId(), 190003);
}

// While the hub waits in the cache and memory runs low, it lets go of the hexagram page; it loads
// again on its key.
TEST_F(GeneralResignationTest, TheHubLetsGoOfThePageWhenMemoryRunsLowInTheCache) {
  Ref<engine::SceneObject> hub = Scene().CreateObject("page hub");
  Ref<ui::VTRefData> table = hub->AddComponent<ui::VTRefData>();
  Ref<engine::SceneObject> mount = Scene().CreateObject("mount", &hub->GetTransform());
  // The mount must be in the table before Show, which is handed only the table to place the page.
  table->SetElement(Page::kHubMount, engine::Value(mount));
  ui::GeneralPageCache pages;
  pages.Show(Page::kHubKey, *table, general, nullptr);
  StepFrames(3);
  ASSERT_TRUE(pages.Find(Page::kHubKey));
  // The result of 1 matches the single page shown above.
  EXPECT_EQ(pages.OnMemoryLevel(ui::VTGCMemLevel::GC_Low, true), 1);
  EXPECT_FALSE(pages.Find(Page::kHubKey));
}

}  // namespace
}  // namespace vt::gear
