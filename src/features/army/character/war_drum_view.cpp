/*
 * Shows the war drum as an offer to buy or, once its level is above 0, as a drum that can be
 * upgraded. The tab requests the record and routes each answer: a full one picks the panel to show
 * and fills it, while an upgrade answer only refreshes the drum panel. That refresh relies on the
 * level list which an earlier full answer left in the panel, so a full answer has to come first.
 * Neither button alters the display itself: one starts a payment, the other sends a request, and
 * the panels change when an answer arrives.
 */
#include "features/army/character/war_drum_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::army {
namespace {

constexpr float kCostScale = 0.8f;

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kMessagePriority = 60;

using ui::components::Visible;

// Null when the table lacks the id, the element has no object or the object lacks the component,
// so callers can fetch and test a panel in one `if`.
template <class T>
Ref<T> Part(core::IVTRefData& table, int id) {
  if (!table.Exist(id)) return nullptr;
  Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// The tab. --------------------------------------------------------------------------------------

void WarDrumTabView::_OnAwake() {
  CharacterTab::_OnAwake();
  // Both panels start hidden, since only a full answer tells which of the two applies.
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, OfferPanel, false);
    Visible(*table, DrumPanel, false);
  }
}

void WarDrumTabView::Load() {
  net::RequestFactory::Send_VTQ_FightDrumRequest(kLoadRequest);
}

void WarDrumTabView::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_FightDrumAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // An upgrade answer leaves the panels' visibility and the character's model as the last full
  // answer set them.
  if (answer->RespType() == UpgradeAnswer) {
    if (auto panel = Part<WarDrumActivationPanel>(*table, DrumPanel)) panel->UpdateData(answer);
    return;
  }
  if (answer->RespType() != FullAnswer) return;
  // Level 0 stands for a drum not yet bought: it shows the offer and hides the model, while level
  // 1 and above does the reverse.
  const bool bought = answer->Level() > 0;
  if (Ref<CharacterView> host = Host()) host->CharacterModelActive(bought);
  Visible(*table, OfferPanel, !bought);
  Visible(*table, DrumPanel, bought);
  if (!bought) {
    if (auto panel = Part<WarDrumNotActivationPanel>(*table, OfferPanel)) panel->Init(answer);
  } else if (auto panel = Part<WarDrumActivationPanel>(*table, DrumPanel)) {
    panel->Init(answer);
  }
}

void WarDrumTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarDrumTabView>(DescribeTab<WarDrumTabView>);
  WarDrumActivationPanel::Describe(registry);
  WarDrumNotActivationPanel::Describe(registry);
}

// The offer. ------------------------------------------------------------------------------------

void WarDrumNotActivationPanel::Init(const Ptr<messages::VTQ_FightDrumAllResponse>& answer) {
  // Kept before the checks because the buy button reads it later; a null answer therefore also
  // clears the offer, and `OnFunction` then does nothing.
  _data = answer;
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (table->Exist(ContentLabel)) {
    VTRefDataExtension::SetText(*table, ContentLabel, answer->Content().Str());
  }
  if (table->Exist(TimeLabel)) VTRefDataExtension::SetText(*table, TimeLabel, answer->Time().Str());
  if (table->Exist(PriceLabel)) {
    VTRefDataExtension::SetTextFormat(
        *table, PriceLabel, app::ConstDict::Instance()->Get(kPriceText), answer->Amount());
  }
}

void WarDrumNotActivationPanel::OnFunction() {
  if (!_data) return;
  // The drum changes only with the server's next record of it, whatever the payment says.
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(_data->Amount(), _data->Goods_id(), kShop);
  }
}

void WarDrumNotActivationPanel::_OnFunction(int keyEvent) {
  if (keyEvent == BuyKey) OnFunction();
}

// The drum. -------------------------------------------------------------------------------------

void WarDrumActivationPanel::Init(const Ptr<Answer>& answer) {
  if (!answer) return;
  // The list and the maximum have to be set before `UpdateData`, which returns at once without a
  // list and compares the current level with the maximum.
  all = answer->DrumList();
  _maxLvl = answer->Max_level();
  UpdateData(answer);
}

// Applies an answer's level to the list kept by `Init`. Only the level is read from the answer, so
// an upgrade answer need not bring the list again.
void WarDrumActivationPanel::UpdateData(const Ptr<Answer>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!all || !answer || !table) return;
  current = nullptr;
  // Stays -1 when no record has the answer's level, which makes `StarLayout` draw every star and
  // bonus as unreached.
  int index = -1;
  for (int k = 0; k < all.Count(); ++k) {
    if (all[k] && all[k]->Level() == answer->Level()) {
      current = all[k];
      index = k;
      break;
    }
  }
  StarLayout(all, index);
  // The old model goes before the level is checked, so an unknown level leaves the mount empty
  // instead of showing the previous drum.
  if (drum) drum->Scene().Destroy(drum);
  drum = nullptr;
  // A level the list does not know shows no level's cost, drum nor upgrade.
  const bool atMax = current && current->Level() == _maxLvl;
  Visible(*table, MaxLevelMark, atMax);
  // With a maximum of 10, level 9 shows the controls and level 10 the mark; with no current record
  // both stay hidden.
  Visible(*table, UpgradeControls, current && !atMax);
  if (!current) return BuildCosts(nullptr);
  BuildCosts(atMax ? nullptr : current->UpgradeConditionList());
  if (!table->Exist(DrumMount)) return;
  app::LoadUnder<engine::SceneObject>(current->Icon(), *table->GetEngineElementTransform(DrumMount),
                                      Bind(this,
                                           [this](Ref<engine::SceneObject> model) {
                                             if (!model) return;
                                             // Tested again because a load begun by an earlier
                                             // update may have filled `drum` after it was cleared
                                             // above; without this two models would stand on the
                                             // mount.
                                             if (drum) drum->Scene().Destroy(drum);
                                             drum = model;
                                           }),
                                      app::VTLResType::PrefabUIComponent);
}

void WarDrumActivationPanel::BuildCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  ShowCostRow(*this, &WarDrumActivationPanel::control, &WarDrumActivationPanel::loadingCosts_,
              CostMount, costs,
              [](WarDrumActivationPanel& panel, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                // Decided from the panel's state when this runs, not from `costs`, so the row is
                // built for the level that is current at that moment. At the maximum level, or
                // with no cost list, it gets an empty list.
                const bool showCost = panel.current && panel.current->Level() != panel._maxLvl;
                loaded.Build(showCost && panel.current->UpgradeConditionList()
                                 ? panel.current->UpgradeConditionList()
                                 : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
              });
}

// `index` is the place of the current level in `levels`, and entries up to and including it count
// as reached: an index of 2 lights the first three.
void WarDrumActivationPanel::StarLayout(const Levels& levels, int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !levels) return;
  if (table->Exist(StarList) && table->Exist(StarTemplate)) {
    int k = 0;
    // `k` counts the calls, so the result relies on the items being filled in the order of
    // `levels`.
    VTRefDataExtension::UpdateListRef<ui::SpriteItem, Ptr<messages::VTQ_FightDrumResponse>>(
        *table, StarList, StarTemplate, sprites, levels,
        [&k, index](ui::SpriteItem& star, const auto&) {
          star.Init(k++ <= index ? kReachedStar : kUnreachedStar);
        });
    VTRefDataExtension::Reposition(*table, StarList, true, true);
  }
  if (table->Exist(BonusList) && table->Exist(BonusTemplate)) {
    int k = 0;
    VTRefDataExtension::UpdateListRef<ui::AttributeItem, Ptr<messages::VTQ_FightDrumResponse>>(
        *table, BonusList, BonusTemplate, attributeItems, levels,
        [&k, index](ui::AttributeItem& row, const Ptr<messages::VTQ_FightDrumResponse>& level) {
          const bool reached = k++ <= index;
          // A null record still takes up a row, with empty texts, so the count stays in step with
          // `index`.
          const std::string desc = level ? level->Desc().Str() : std::string();
          row.InitImage(level ? level->Name().Str() : std::string(),
                        (reached ? kReachedColour : kUnreachedColour) + desc,
                        reached ? kReachedStar : kUnreachedStar);
        });
    VTRefDataExtension::Reposition(*table, BonusList, true, true);
  }
}

void WarDrumActivationPanel::OnFunction() {
  if (!current) return;
  // The check reports a missing cost through the callback, which opens it as a dialog; the request
  // goes out only when the check passes. The level shown stays as it is until the answer reaches
  // `UpdateData`.
  const bool owned = ui::ItemCellView::CheckSelfResources(
      current->UpgradeConditionList(), [](const std::string& message, const auto&) {
        resources::DialogMgr::Instance()->OpenMessage(
            message, true, resources::DialogMgr::kMessageDialog, kMessagePriority);
      });
  if (owned) net::RequestFactory::Send_VTQ_FightDrumRequest(kUpgradeRequest);
}

void WarDrumActivationPanel::_OnFunction(int keyEvent) {
  if (keyEvent == UpgradeKey) OnFunction();
}

void WarDrumActivationPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarDrumActivationPanel>();
}

void WarDrumNotActivationPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarDrumNotActivationPanel>();
}

}  // namespace vt::army
