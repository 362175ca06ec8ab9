/*
 * Drives three dialogs on hand-built templates: an exchange that picks one of four sub-panels, an
 * item dialog that loads its description panel, and a star display that plays the old level before
 * the new one. A shared base lays the parts out under one root, adds the view last and hands a
 * queued dialog its record. Small readers turn ref table ids into texts, sprite names or visible
 * panels, so that the tests can compare plain values.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/almighty.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/tips/almighty_dialog_view.h"
#include "resources/tips/child_star_level_up_dialog.h"
#include "resources/tips/item_description_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::resources::testing {
namespace {

using ui::testing::ComponentTest;
using ui::testing::ItemCost;
using ui::testing::Resources;
using Builder = vt::testing::ScreenBuilder;

// Base of the dialog fixtures. OpenView builds node 1 of a host screen in a fixed order: the ref
// table, the parts, then the view, so that the parts and their ids are in place when the view is
// added.
class TipDialogTest : public ComponentTest {
 protected:
  // A view of class T on parts that `build` lays out, given `record`.
  template <class T>
  Ref<T> OpenView(const std::function<void(Builder&, engine::SceneObject&)>& build,
                  Ptr<protocol::TBase> record) {
    Ref<T> view;
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](Builder& b) {
      Ref<engine::SceneObject> root = b.Node(1);
      root->AddComponent<ui::VTRefData>();
      Builder parts(Scene(), *root, kUILayer);
      build(parts, *root);
      view = root->AddComponent<T>();
    });
    // A view that takes queued data gets the record wrapped in a dialog item, even when the record
    // is null. For any other view this branch is not compiled and the record is ignored.
    if constexpr (std::is_base_of_v<AbstractDialogView, T>) {
      auto item = MakePtr<VTDialogItem>();
      item->data = std::move(record);
      view->SetData(item);
    }
    return view;
  }
  static std::string Text(core::IVTRefData& table, int id) { return LabelText(table, id); }
};

// ---- The almighty exchange ----

class AlmightyDialogTest : public TipDialogTest {
 protected:
  using View = AlmightyDialogView;
  static constexpr int kBaseWidth = 300;

  // The dialog as its template lays it out: four sub-panels of four places and a list, and the
  // row template with its cell slot and count.
  Ref<View> Open(Ptr<messages::VTQ_AlmightyResponse> record) {
    return OpenView<View>(
        [this](Builder& b, engine::SceneObject&) {
          b.Sprite(View::WidthWidget)->SetWidth(kBaseWidth);
          b.Label(View::NameLabel);
          for (int id = View::FirstSubPanel; id < View::FirstSubPanel + View::kSubPanels; ++id) {
            // Each sub-panel has a ref table of its own, so the ids 1 to 4, UseList and Picture
            // can be the same in all of them without clashing.
            Ref<engine::SceneObject> panel = b.Node(id);
            panel->AddComponent<ui::VTRefData>();
            Builder parts(Scene(), *panel, kUILayer);
            for (int k = 1; k <= 4; ++k) parts.Node(k);
            parts.Node(View::UseList)->AddComponent<ui::UIGrid>();
            parts.Sprite(View::Picture);
          }
          Ref<engine::SceneObject> row = b.Node(View::RowTemplate);
          row->AddComponent<ui::VTRefData>();
          Builder rowParts(Scene(), *row, kUILayer);
          rowParts.Node(View::CellSlot);
          rowParts.Label(View::CountLabel);
        },
        record);
  }
  // In the layout with a picture, a needed entry shows num/extra, so 2 and 5 read 2/5. A used
  // entry shows expand before its num, as in Seal/3; an empty expand is left unset.
  static Ptr<messages::VTQ_ResourceResponse> Entry(int32_t item, int32_t num, int32_t extra,
                                                   const std::string& expand = "") {
    auto entry = ItemCost(item, num, "Item " + std::to_string(item));
    entry->SetExtra_num(extra);
    if (!expand.empty()) entry->SetExpandStr(expand);
    return entry;
  }
  // The count texts of the rows under part `k` of the sub-panel in use.
  static std::vector<std::string> Counts(View& view, int k) {
    // Children without a ref table are not rows and are skipped. A sub-panel has to be in use
    // before this is called, as its table is read at once.
    std::vector<std::string> texts;
    engine::Transform* place = view.SubPanel()->GetEngineElementTransform(k);
    for (int i = 0; i < place->ChildCount(); ++i) {
      if (auto row = place->GetChild(i).Object().GetComponent<ui::VTRefData>()) {
        texts.push_back(Text(*row, View::CountLabel));
      }
    }
    return texts;
  }
  static std::vector<int> ShownPanels(View& view) {
    std::vector<int> shown;
    for (int id = View::FirstSubPanel; id < View::FirstSubPanel + View::kSubPanels; ++id) {
      if (Shown(*view.RefData(), id)) shown.push_back(id);
    }
    return shown;
  }
};

// A num below extra is red, as in 2/5, and an equal one already counts as enough. The three needed
// entries decide the panel and the added width; the two used ones do not widen the dialog.
TEST_F(AlmightyDialogTest, AnOfferWithAPictureColoursWhatItNeedsAndListsWhatItUses) {
  auto record = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
  record->SetName("Zhao Yun");
  record->SetImage_id(153);
  record->SetGeneral_id(4012);
  record->SetUseType(2);
  record->SetResourceList(Resources{Entry(1001, 2, 5), Entry(1002, 5, 5), Entry(1003, 8, 4)});
  record->SetUseResourceList(Resources{Entry(1004, 3, 0, "Seal"), Entry(1005, 1, 0, "Jade")});
  Ref<View> view = Open(record);
  Step();
  core::IVTRefData& table = *view->RefData();
  EXPECT_EQ(Text(table, View::NameLabel), "Zhao Yun");
  EXPECT_EQ(ui::VTRefDataExtension::GetWidth(table, View::WidthWidget),
            kBaseWidth + 3 * View::kWidthPerEntry);
  EXPECT_EQ(ShownPanels(*view), std::vector<int>{22}) << "the panel for three entries";
  EXPECT_EQ(*ui::VTRefDataExtension::GetSpriteName(*view->SubPanel(), View::Picture), "153");
  EXPECT_EQ(Counts(*view, 1), std::vector<std::string>{"[ff0000]2/5[-]"}) << "short";
  EXPECT_EQ(Counts(*view, 2), std::vector<std::string>{"[00ff00]5/5[-]"});
  EXPECT_EQ(Counts(*view, 3), std::vector<std::string>{"[00ff00]8/4[-]"});
  EXPECT_EQ(Counts(*view, View::UseList),
            (std::vector<std::string>{"[00ff00]Seal/3[-]", "[00ff00]Jade/1[-]"}));
  ASSERT_EQ(view->Cells().size(), 5u);
  for (const auto& cell : view->Cells()) {
    engine::Transform* slot = cell->GetTransform().Parent();
    auto row = slot->Parent()->Object().GetComponent<ui::VTRefData>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetEngineElementTransform(View::CellSlot), slot) << "in its row's slot";
  }
  // A needed entry's cell leaves its own count empty; a used one's keeps its name.
  EXPECT_EQ(Text(*view->Cells()[0]->RefData(), ui::ItemCellView::HaveNeedLabel), "");

  view->OnFunction(View::ExchangeKey);
  auto request = ExpectRequest<messages::VTQ_AlmightyRequest>(
      static_cast<int16_t>(messages::RequestId::Almighty));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ReqType(), View::kExchangeRequest);
  EXPECT_EQ(request->General_id(), 4012);
  EXPECT_EQ(request->UseType(), 2);
}

// Without an image id the two used entries choose panel 21 and fill places 2 and 3. The needed
// entry appears twice: in place 1 with its num, 6, and in the list with its extra on both sides,
// 4/4. That makes four cells from three entries.
TEST_F(AlmightyDialogTest, AnOfferWithoutAPictureShowsWhatItUsesBetweenWhatItNeedsTwice) {
  auto record = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
  record->SetResourceList(Resources{Entry(1001, 6, 4)});
  record->SetUseResourceList(Resources{Entry(1004, 3, 0, "Seal"), Entry(1005, 1, 0, "Jade")});
  Ref<View> view = Open(record);
  Step();
  EXPECT_EQ(ShownPanels(*view), std::vector<int>{21}) << "by what it uses";
  EXPECT_EQ(Counts(*view, 1), std::vector<std::string>{"[FF0000]6[-]"});
  EXPECT_EQ(Counts(*view, 2), std::vector<std::string>{"[00ff00]Seal/3[-]"});
  EXPECT_EQ(Counts(*view, 3), std::vector<std::string>{"[00ff00]Jade/1[-]"});
  EXPECT_EQ(Counts(*view, View::UseList), std::vector<std::string>{"[00ff00]4/4[-]"});
  EXPECT_EQ(view->Cells().size(), 4u);
}

// The picture layout needs the list of needed entries, and a used list does not take its place, so
// no sub-panel comes into use. The second dialog gets an item whose data is null, and its exchange
// key has to send nothing.
TEST_F(AlmightyDialogTest, AnOfferMissingTheListItsLayoutNeedsShowsNoPanelAndSendsNothingBlank) {
  auto pictured = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
  pictured->SetImage_id(153);
  pictured->SetUseResourceList(Resources{Entry(1004, 3, 0, "Seal")});
  Ref<View> view = Open(pictured);
  Step();
  EXPECT_TRUE(ShownPanels(*view).empty());
  EXPECT_FALSE(view->SubPanel());

  Ref<View> empty = Open(nullptr);
  empty->OnFunction(View::ExchangeKey);
  EXPECT_TRUE(TakeRequests().empty()) << "no record, no exchange";
}

// ---- The item dialog ----

class ItemDialogTest : public TipDialogTest {
 protected:
  // Notes the dialog's closes.
  class ProbeTip : public ItemDescriptionTip {
   public:
    int closes = 0;
    // Counts and then passes the call on, so the dialog still closes as usual.
    void OnClose() override {
      ++closes;
      ItemDescriptionTip::OnClose();
    }
  };

  // ProbeTip is declared by this fixture, so it is registered before OpenView adds it as a
  // component. The recipe keeps the panel in made, which turns false when the panel is destroyed.
  void SetUp() override {
    ComponentTest::SetUp();
    Scene().Registry().Register<ProbeTip>();
    loader->recipes[ui::ItemDescription::kPlainPanel] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> node = Scene().CreateObject("description", parent);
      Builder b(Scene(), *node, kUILayer);
      b.Label(ui::ItemDescription::NameLabel);
      b.Node(ui::ItemDescription::CellParent);
      b.Label(ui::ItemDescription::OwnedLabel);
      b.Label(ui::ItemDescription::DescLabel);
      made = node->AddComponent<ui::ItemDescription>();
      return node;
    };
  }
  Ref<ProbeTip> Open() {
    return OpenView<ProbeTip>([](Builder&, engine::SceneObject&) {},
                              ItemCost(1007, 3, "Rice Pouch"));
  }
  Ref<ui::ItemDescription> made;
};

// A load count that stays at 1 after the second _OnInit shows that the panel is reused. Closing
// has to remove the panel and reach OnClose once, not once for the panel and again for the dialog.
TEST_F(ItemDialogTest, TheQueuedItemIsDescribedInThePanelWhoseCloseClosesTheDialog) {
  Ref<ProbeTip> tip = Open();
  Step();
  ASSERT_TRUE(tip->Panel());
  EXPECT_EQ(&tip->Panel()->GetTransform().Parent()->Object(), &tip->Object());
  EXPECT_EQ(Text(*tip->Panel()->RefData(), ui::ItemDescription::NameLabel), "Rice Pouch");
  EXPECT_EQ(loader->loads[ui::ItemDescription::kPlainPanel], 1);

  tip->_OnInit();  // shown again: the same panel, described anew
  EXPECT_EQ(loader->loads[ui::ItemDescription::kPlainPanel], 1);

  tip->_OnFunction(ItemDescriptionTip::CloseKey);
  Step();
  EXPECT_FALSE(made) << "the panel went";
  EXPECT_FALSE(tip->Panel());
  EXPECT_EQ(tip->closes, 1);
}

TEST_F(ItemDialogTest, APanelArrivingAfterTheDialogWentGoesToo) {
  // The loader holds the request back, so the dialog is destroyed while its panel is still on the
  // way. Release then finishes the load with no dialog left to own the panel.
  loader->hold = true;
  Ref<ProbeTip> tip = Open();
  Step();
  Scene().Destroy(Ref<engine::SceneObject>(&tip->Object()));
  Step();
  loader->Release();
  Step();
  EXPECT_FALSE(made);
}

// ---- The child's star rise ----

class ChildStarTest : public TipDialogTest {
 protected:
  using Tip = ChildStarLevelUpDialog;
  static constexpr float kGlowSeconds = 0.2f;

  // Five stars, each in the node of its glow (96 to 100) with one step of its own.
  Ref<Tip> Open() {
    // The dictionary's 100 and 200 show up as sprite names 150 and 250: levels 4 and 5 light stars
    // with 150, levels 6 and 8 with 250. An unlit star is named 0.
    SetI32Dict(100046, {{1, 100}, {2, 200}});
    return OpenView<Tip>(
        [](Builder& b, engine::SceneObject&) {
          for (int star = Tip::FirstStar; star <= Tip::LastStar; ++star) {
            Ref<engine::SceneObject> glow = b.Node(Tip::kGlowBase + star);
            Ref<ui::nTweenGroup> group = glow->AddComponent<ui::nTweenGroup>();
            ui::nTweener step;
            step.target = glow;
            step.nStyle = ui::nTweenStyle::Scale;
            step.tweener.from = glm::vec4(1);
            step.tweener.to = glm::vec4(1.3f);
            step.tweener.duration = kGlowSeconds;
            group->tweens.push_back(step);
            // The star hangs under its glow node, so scaling the glow scales the star with it.
            b.Sprite(star, "", {0, 0}, glow.Get());
          }
        },
        nullptr);
  }
  // A sprite that no level has touched reads as an empty name, not as the 0 of an unlit star,
  // which tells an ignored Init from one that left stars dark.
  static std::vector<std::string> Names(Tip& tip) {
    std::vector<std::string> names;
    for (int star = Tip::FirstStar; star <= Tip::LastStar; ++star) {
      names.push_back(*ui::VTRefDataExtension::GetSpriteName(*tip.RefData(), star));
    }
    return names;
  }
  static float Alpha(Tip& tip, int star) {
    return ui::VTRefDataExtension::GetAlpha(*tip.RefData(), star);
  }
  static bool Glowing(Tip& tip, int glow) {
    return ui::VTRefDataExtension::IsPlayingAnimation(*tip.RefData(), glow);
  }
};

// The row holds five stars, so level 5 fills it and level 6 starts it again with one. The glow is
// 95 plus the old level's last star, 99 for level 4 and 100 for level 5; the pop is on the new
// level's last star, 5 and then 1. Init takes the new level first and the old one second.
TEST_F(ChildStarTest, TheOldLevelsLastStarGlowsThenTheNewStarPops) {
  struct Case {
    int32_t from, to;
    int glow;
    std::vector<std::string> before, after;
    int popped;
  } cases[] = {
      {4, 5, 99, {"150", "150", "150", "150", "0"}, {"150", "150", "150", "150", "150"}, 5},
      {5, 6, 100, {"150", "150", "150", "150", "150"}, {"250", "0", "0", "0", "0"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Ref<Tip> tip = Open();
    tip->Init({c.to, c.from});
    EXPECT_TRUE(Glowing(*tip, c.glow));
    EXPECT_EQ(Names(*tip), c.before);
    for (int star = 1; star <= 5; ++star) {
      EXPECT_EQ(Alpha(*tip, star), c.before[star - 1] == "0" ? 0 : 1) << star;
    }
    StepFrames(60);  // the glow ends
    EXPECT_EQ(Names(*tip), c.after);
    for (int star = 1; star <= 5; ++star) {
      EXPECT_EQ(Alpha(*tip, star), c.after[star - 1] == "0" ? 0 : 1) << star;
    }
    auto pop =
        tip->RefData()->GetEngineElementSceneObject(c.popped)->GetComponent<ui::TweenScale>();
    ASSERT_TRUE(pop) << "the newest star pops";
    EXPECT_FLOAT_EQ(pop->from.x, Tip::kPopScale);
    EXPECT_FLOAT_EQ(pop->to.x, 1);
  }
}

// One value alone or two strings are ignored, while 64-bit numbers are taken as levels.
TEST_F(ChildStarTest, WithoutBothLevelsNothingChangesAndWithoutAGlowTheNewLevelLightsAtOnce) {
  Ref<Tip> tip = Open();
  tip->Init({7});
  EXPECT_EQ(Names(*tip), std::vector<std::string>(5, ""));
  tip->Init({std::string("7"), std::string("6")});
  EXPECT_EQ(Names(*tip), std::vector<std::string>(5, ""));

  // Level 7 ends on star 2, whose glow is 97. With its steps cleared there is nothing to wait for,
  // so level 8 is lit with 8 - 5 = 3 stars before any frame passes.
  tip->RefData()->GetEngineElement<ui::nTweenGroup>(97)->tweens.clear();
  tip->Init({int64_t{8}, int64_t{7}});
  EXPECT_EQ(Names(*tip), (std::vector<std::string>{"250", "250", "250", "0", "0"}));
}

}  // namespace
}  // namespace vt::resources::testing
