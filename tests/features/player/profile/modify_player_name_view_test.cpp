/*
 * Drives the rename screen through its packed template: text goes into the name input, the confirm
 * key is pressed, and the requests and hints that follow are counted. The rule for a valid name is
 * tested on its own through the static CheckedName, which gives back the name to send or nothing.
 * After a rename request the screen stays open until an answer with the player's name attribute
 * arrives.
 */
#include <gtest/gtest.h>

#include "features/player/profile/modify_player_name_view.h"
#include "protocol/session/growth_advice.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::RequestId;
using View = ModifyPlayerNameView;

class ModifyPlayerNameViewTest : public vt::testing::FeatureTest {
 protected:
  ModifyPlayerNameViewTest() { View::Describe(Scene().Registry()); }
  // Requests sent while opening are taken away here, so a test that counts requests later sees
  // those caused by its own taps.
  Ref<View> Open() {
    app::VTUserInfo::GameRoleName = "Liu Bei";
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    StepFrames(2);
    TakeRequests();
    return view;
  }
  void Type(View& view, const std::string& name) {
    ui::VTRefDataExtension::SetInputValue(*view.RefData(), View::NameInput, name);
  }
};

TEST_F(ModifyPlayerNameViewTest, NamesAreMeasuredInUtf16UnitsWithoutTheirSpaces) {
  struct Case {
    const char* typed;
    std::optional<std::string> sent;
  };
  // The default bounds show in the pairs: one unit fails, two pass, five pass, six fail. Spaces go
  // before the count, so "A B" is measured as "AB".
  for (const Case& c :
       std::vector<Case>{{"A", std::nullopt},
                         {"A B", "AB"},
                         {"ABCDE", "ABCDE"},
                         {"ABCDEF", std::nullopt},
                         {" 赵 云 ", "赵云"},
                         {"𠀋𠀋", "𠀋𠀋"},  // two letters outside the basic plane: 4 units
                         {"𠀋𠀋𠀋", std::nullopt}}) {  // 6 units
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(View::CheckedName(c.typed), c.sent);
  }
  SetI32(View::kKeepSpaces, 1);
  EXPECT_EQ(View::CheckedName("A B"), "A B") << "spaces kept: three units";
  SetI32(View::kKeepSpaces, 0);
  // New bounds of 1 to 3 turn two earlier outcomes round: "A" now passes at the lower edge, while
  // "ABCD" with four units fails.
  auto bounds = List<int32_t>{1, 3};
  constants->SetI32LDicts(Map<int32_t, List<int32_t>>{{View::kLengthBounds, bounds}});
  PutConstants();
  EXPECT_EQ(View::CheckedName("A"), "A");
  EXPECT_EQ(View::CheckedName("ABCD"), std::nullopt);
}

// The cost cell says what the lord has of the renaming item and what renaming needs, as one
// "have/need" in the shared cells' words, the held count red while short, and follows the bag;
// the separate count and needed count stay hidden.
TEST_F(ModifyPlayerNameViewTest, TheCostReadsHaveOverNeedAndFollowsTheBag) {
  // The two formats stand for enough and for short; {0} takes the held count and {1} the needed
  // one.
  SetText(8004, "{0}/{1}");
  SetText(8005, "[ff0000]{0}[-]/{1}");
  Ref<View> view = Open();
  Ref<ui::ItemCellView> cost = view->RefData()->GetEngineElement<ui::ItemCellView>(View::CostCell);
  ASSERT_TRUE(cost);
  auto text = [&](int id) { return cost->RefData()->GetEngineElement<ui::UILabel>(id)->text(); };
  EXPECT_EQ(text(ui::ItemCellView::HaveNeedLabel), "[ff0000]0[-]/1") << "short: the held count red";
  // Calling the update directly plays the part of a bag change: one held of one needed, so the
  // uncoloured format applies.
  view->UpdatePackageNum(1, view->itemId, nullptr);
  EXPECT_EQ(text(ui::ItemCellView::HaveNeedLabel), "1/1");
  for (int part : {ui::ItemCellView::CountLabel, ui::ItemCellView::RequiredLabel}) {
    EXPECT_FALSE(cost->RefData()->GetEngineElementSceneObject(part)->ActiveSelf()) << part;
  }
}

TEST_F(ModifyPlayerNameViewTest, ConfirmingSendsACheckedNameOrSaysWhyNot) {
  Ref<View> view = Open();
  // Two characters are typed, but the trailing space does not count, which leaves one unit against
  // a minimum of two.
  Type(*view, "Z ");
  view->_OnFunction(View::ConfirmKey);
  EXPECT_EQ(Requests<messages::VTQ_PlayerUpdateRequest>(RequestId::PlayerUpdate).size(), 0u)
      << "one letter is too few";
  EXPECT_EQ(hints.size(), 1u);
  Type(*view, "Lu Su");
  view->_OnFunction(View::ConfirmKey);
  auto sent = Requests<messages::VTQ_PlayerUpdateRequest>(RequestId::PlayerUpdate);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), View::kRename);
  EXPECT_EQ(sent[0]->UserName().Str(), "LuSu");
  ASSERT_TRUE(view) << "the screen waits for the server's new name";
  // The name attribute is what closes the screen; the reference tests false once the frames after
  // it have run.
  SetAttribute(messages::PlayerAttribute::userName, 0);
  StepFrames(3);
  EXPECT_FALSE(view);
}

TEST_F(ModifyPlayerNameViewTest, TheUnchangedNameClosesWithoutARequest) {
  Ref<View> view = Open();
  view->_OnFunction(View::ConfirmKey);
  StepFrames(3);
  EXPECT_FALSE(view);
  EXPECT_TRUE(Requests<messages::VTQ_PlayerUpdateRequest>(RequestId::PlayerUpdate).empty());
}

TEST_F(ModifyPlayerNameViewTest, SubmittingAnEmptyInputBringsTheCurrentNameBack) {
  auto name = MakePtr<messages::UpdatePlayerAttributeResponse>();
  name->SetAttribute_id(static_cast<int16_t>(messages::PlayerAttribute::userName));
  name->SetAttribute_str(protocol::String("Lu Su"));
  // The name is stored before Open sets GameRoleName to "Liu Bei", so getting "Lu Su" back at the
  // end proves the text comes from the player state and not from GameRoleName.
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(messages::PlayerAttribute::userName),
                                       name);
  Ref<View> view = Open();
  Ref<ui::UIInput> input = view->RefData()->GetEngineElement<ui::UIInput>(View::NameInput);
  ASSERT_TRUE(input);
  Type(*view, "Cao");
  input->Submit();
  EXPECT_EQ(input->value(), "Cao") << "a typed name stays";
  Type(*view, "");
  input->Submit();
  EXPECT_EQ(input->value(), "Lu Su");
}

}  // namespace
}  // namespace vt::player
