/*
 * Checks the page that lists one general's fetters and the dialog opened from a cell. SetGeneral
 * sends a list request, an answer pushed by the test fills the cells, and a press on a cell shows
 * the page's single dialog, whose state follows from the stars and ownership found in the general
 * store. The store must therefore be filled before an answer is pushed. The last test leaves the
 * page aside and puts one portrait together by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"
#include "features/generals/pages/fetter/vtq_fetter_gernneral_icon.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/fetter.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralFetterAllResponse;
using messages::VTQ_GeneralFetterRequest;
using messages::VTQ_GeneralFetterResponse;
using messages::VTQ_GeneralResponse;
using ui::VTUITriggerState;
using Page = VTGeneralFetterPageComp;
using View = VTGeneralFetterView;

constexpr int32_t kZhao = 190001;

class HostView : public ui::VTSceneViewerNoneResponse {};

// In these tests state 0 is an owned general and state 1 one that is not owned.
Ptr<VTQ_GeneralResponse> General(int32_t id, int32_t stars, int32_t state) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("General " + std::to_string(id));
  general->SetIcon(190001);
  general->SetStar_lvl(stars);
  general->SetState(state);
  return general;
}

// State 0 stands for a fetter still to be activated, state 1 for an active one that may rise from
// `level`.
Ptr<VTQ_GeneralFetterResponse> Fetter(int32_t id, int8_t state, int32_t level,
                                      const std::vector<int32_t>& members) {
  auto fetter = MakePtr<VTQ_GeneralFetterResponse>();
  fetter->SetFetter_id(id);
  fetter->SetState(state);
  fetter->SetLevel(level);
  fetter->SetName("Fetter " + std::to_string(id));
  // The text holds a backslash and an n, two characters; the dialog must turn the pair into a real
  // line break.
  fetter->SetTotal_desc("First line\\nSecond line");
  auto list = List<int32_t>::Make();
  for (int32_t m : members) list.Add(m);
  fetter->SetGeneral_list(list);
  auto money = MakePtr<messages::VTQ_ResourceResponse>();
  money->SetType(1);
  money->SetResource("Money");
  money->SetNum(1000);
  fetter->SetListResponse({money});
  return fetter;
}

class FetterTest : public vt::testing::FeatureTest {
 protected:
  FetterTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    // {0} takes the level to be reached, not the present one: a fetter on level 2 reads "Rises to
    // level 3".
    SetText(View::kNextLevelText, "Rises to level {0}");
    SetText(View::kTopLevelText, "Highest level");
    // Stars 4, 3, 4 and 2; 190005 is not owned; 199999 the store does not know.
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{
        General(kZhao, 4, 0), General(190002, 3, 0), General(190003, 4, 0), General(190004, 2, 0),
        General(190005, 5, 1)});
    host = OpenScreen<HostView>(160002, [](vt::testing::ScreenBuilder& b) { b.Node(12); });
    app::LoadUnder<Page>(Page::kComponentId, *host->RefData()->GetEngineElementTransform(12),
                         Bind(&*host, [this](Ref<Page> loaded) { page = loaded; }));
    Step();
    ASSERT_TRUE(page);
    zhao = state::GeneralMgr::Instance()->GetGeneralResponse(kZhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  // Pushes a whole list as the server would, then steps six frames so that the cells are made
  // before a test looks at them.
  void Answer(int32_t generalId, const std::vector<Ptr<VTQ_GeneralFetterResponse>>& fetters) {
    auto answer = MakePtr<VTQ_GeneralFetterAllResponse>(int8_t{0});
    answer->SetGeneral_id(generalId);
    auto list = List<Ptr<VTQ_GeneralFetterResponse>>::Make();
    for (const auto& f : fetters) list.Add(f);
    answer->SetListGeneralFetter(list);
    Push(messages::ResponseId::GeneralFetterAll, answer);
    for (int i = 0; i < 6; ++i) Step();
  }
  std::vector<Ptr<VTQ_GeneralFetterRequest>> Sent() {
    return Requests<VTQ_GeneralFetterRequest>(messages::RequestId::GeneralFetter);
  }
  // Returns the page's one dialog: a second call refills the same view, so a Ref kept from an
  // earlier call then shows the newer cell. The cell must exist, as at() throws otherwise.
  Ref<View> OpenDialog(size_t cell) {
    page->items.at(cell)->_OnFunction(VTQFetterItem::OpenKey);
    for (int i = 0; i < 4; ++i) Step();
    return page->generalFetterView;
  }
  std::string Text(core::IVTRefData& table, int id) {
    return *ui::VTRefDataExtension::GetText(table, id);
  }
  VTUITriggerState ButtonState(const Ref<View>& view) {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::ActionButton)->State();
  }

  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Page> page;
  Ptr<VTQ_GeneralResponse> zhao;
};

TEST_F(FetterTest, EachFetterShowsWhatItsGeneralsAllowAndTheButtonStaysPressable) {
  page->SetGeneral(zhao);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), Page::List);
  EXPECT_EQ(Sent()[0]->General_id(), kZhao);
  Answer(kZhao, {Fetter(1, 0, 0, {kZhao, 190002, 190003}), Fetter(2, 0, 0, {kZhao, 190005}),
                 Fetter(3, 1, 2, {kZhao, 190002, 190004}), Fetter(4, 1, 2, {kZhao, 190002, 190003}),
                 Fetter(5, 1, 5, {kZhao, 190002}), Fetter(6, 0, 0, {kZhao, 199999}),
                 Fetter(7, 1, 3, {kZhao, 199999})});
  ASSERT_EQ(page->items.size(), 7u);
  EXPECT_EQ(page->items[0]->state, VTQFetterItem::Activatable);
  EXPECT_EQ(page->items[1]->state, VTQFetterItem::Unowned);
  EXPECT_EQ(page->items[2]->portraits.others.size(), 2u) << "the page's own general is left out";

  // One row for each cell, with the dialog state, the button and the level line expected. An empty
  // level is not checked.
  struct Case {
    size_t cell;
    int32_t state;
    VTUITriggerState button;
    const char* level;
  };
  // Raising needs every member to have more stars than the present level. On level 2, stars 4, 3
  // and 2 fail on the 2 (cell 2), while 4, 3 and 4 pass (cell 3). Cell 4 is on level 5 and counts
  // as at the top although its stars, 4 and 3, are fewer, so the top goes before the stars. Cell 1
  // is held back by 190005, who is not owned.
  for (const Case& c : {
           Case{0, View::Activatable, VTUITriggerState::EnableAndHightLight, ""},
           Case{1, View::Unowned, VTUITriggerState::GrayButEnable, ""},
           Case{2, View::StarsShort, VTUITriggerState::GrayButEnable, "Rises to level 3"},
           Case{3, View::Raisable, VTUITriggerState::EnableAndHightLight, "Rises to level 3"},
           Case{4, View::TopLevel, VTUITriggerState::ShowButDisable, "Highest level"},
           // A general the store does not know counts as owned and as having no stars.
           Case{5, View::Activatable, VTUITriggerState::EnableAndHightLight, ""},
           Case{6, View::StarsShort, VTUITriggerState::GrayButEnable, "Rises to level 4"},
       }) {
    SCOPED_TRACE(c.cell);
    Ref<View> view = OpenDialog(c.cell);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state, c.state);
    EXPECT_EQ(ButtonState(view), c.button);
    if (*c.level) EXPECT_EQ(Text(*view->RefData(), View::LevelLabel), c.level);
    EXPECT_EQ(Text(*view->RefData(), View::TotalDescLabel), "First line\nSecond line");
    // This fetter carries the 1000 cost record like the others, so the missing control comes from
    // its state and not from an empty list.
    if (c.state == View::TopLevel) EXPECT_FALSE(view->control) << "no cost at the top";
  }

  // A grey button still asks: the server decides.
  const size_t before = Sent().size();
  // Cell 1 holds fetter 2, whose button is grey because 190005 is not owned.
  Ref<View> view = OpenDialog(1);
  view->_OnFunction(View::ActionKey);
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), Page::ActivateOrRaise);
  EXPECT_EQ(Sent().back()->Fetter_id(), 2);
}

TEST_F(FetterTest, AnAnswerForAnotherGeneralIsIgnoredAndAChangedFetterRefreshesItsDialogInPlace) {
  page->SetGeneral(zhao);
  Answer(190002, {Fetter(1, 0, 0, {kZhao})});
  EXPECT_TRUE(page->items.empty());
  Answer(kZhao, {Fetter(1, 1, 2, {kZhao, 190003}), Fetter(2, 0, 0, {kZhao})});
  ASSERT_EQ(page->items.size(), 2u);
  Ref<View> view = OpenDialog(0);
  ASSERT_TRUE(view);
  // Both members have 4 stars and the level is 2, so it can rise.
  EXPECT_EQ(view->state, View::Raisable);
  view->OnClose();
  Step();
  EXPECT_FALSE(view->Object().ActiveSelf()) << "closing only hides it";

  // This kind of answer carries one changed fetter instead of a list. The page must put the new
  // record into the cell of that fetter and show the dialog again, although it was closed.
  auto changed = MakePtr<VTQ_GeneralFetterAllResponse>(int8_t{1});
  changed->SetGeneral_id(kZhao);
  changed->SetGeneralFetter(Fetter(1, 1, 4, {kZhao, 190003}));
  Push(messages::ResponseId::GeneralFetterAll, changed);
  Step();
  EXPECT_TRUE(view->Object().ActiveSelf()) << "the dialog shows the new state";
  EXPECT_EQ(page->generalFetterView.Get(), view.Get()) << "the one dialog is kept";
  EXPECT_EQ(view->state, View::StarsShort) << "level 4 needs more than 4 stars";
  EXPECT_EQ(page->items[0]->VTThriftData()->Level(), 4);

  // The same general again refreshes the list without the open animation.
  page->SetGeneral(zhao);
  // A repeated SetGeneral clears the flag, and the filling that follows the answer sets it again.
  EXPECT_FALSE(page->startAnimation);
  Answer(kZhao, {Fetter(1, 1, 4, {kZhao, 190003})});
  EXPECT_TRUE(page->startAnimation);
}

TEST_F(FetterTest, APortraitWithStarsShowsAsManyStarsAsTheGeneralHasAndNoLevelWhenNotOwned) {
  Ref<engine::SceneObject> node = Scene().CreateObject("fetter_icon");
  vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
  Ref<VTQFetterGernneralIcon> icon = node->AddComponent<VTQFetterGernneralIcon>();
  // The portrait has no layout here, so its references are set by hand before SetData uses them.
  icon->GeneralIcon = parts.Sprite(1);
  icon->LevelLabel = parts.Label(2);
  icon->NameLabel = parts.Label(3);
  Ref<engine::SceneObject> stars = parts.Node(4);
  icon->StarTable = stars->AddComponent<ui::UITable>();
  icon->StarObj = Ref<engine::SceneObject>(&parts.Sprite(5)->Object());
  icon->StarObj->SetActive(false);
  // An empty Ref, such as a destroyed star leaves behind, counts as none.
  auto activeStars = [&] {
    int n = 0;
    for (const auto& star : icon->tmpObjects) n += star && star->ActiveSelf() ? 1 : 0;
    return n;
  };
  SetText(ui::components::kLevelText, "Lv.{0}");
  icon->SetData(190001, 30, General(kZhao, 4, 0));
  EXPECT_EQ(activeStars(), 4);
  EXPECT_EQ(icon->LevelLabel->text(), "Lv.30") << "the figure in the corner reads as a level";
  // State 1 means not owned, so the level 12 is held back and its label emptied, while the name
  // and the stars still show.
  icon->SetData(190005, 12, General(190005, 2, 1));
  // The frame gives the first call's stars time to go. Were they kept beside the new ones, the
  // count would be 4 + 2 = 6.
  Step();
  EXPECT_EQ(activeStars(), 2) << "the earlier stars are gone";
  EXPECT_EQ(icon->LevelLabel->text(), "");
  EXPECT_EQ(icon->NameLabel->text(), "General 190005");
}

}  // namespace
}  // namespace vt::generals
