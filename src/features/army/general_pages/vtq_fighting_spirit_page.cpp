/*
 * Runs the soul page of one general: its title, attributes, skill slots, costs and upgrade
 * buttons. SetGeneral picks the general and asks for its soul; answers come in through _OnInit,
 * which hands feeding data to the consume panel and the rest to SetData. SetData keeps soul
 * answers in SoulData, and Soul() reads them back for work that finishes later, such as slots that
 * load one by one. Clicks send requests and leave the shown values to the next answer. Soul and
 * skill answers that name a general other than generalId are dropped.
 */
#include "features/army/general_pages/vtq_fighting_spirit_page.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/cost_row.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/hub/general_information_view.h"
#include "net/request_factory.h"
#include "protocol/config/screen_config.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralSoulSkillResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Costs = List<Ptr<VTQ_ResourceResponse>>;

constexpr const char* kShortColour = "[FF1111]";
// Any other sex value shows the male mark, so one of the two marks is visible and the other
// hidden.
constexpr int8_t kFemale = 2;
// Index, show type and template serve both paths of ShowRaisedHint, so a change here affects the
// hub's hint and the floating one alike.
constexpr int kHintIndex = 1;
constexpr int kHintShowType = 2;
constexpr int kHintTemplate = 0;
constexpr float kCostScale = 1.0f;

using ui::components::Sprite;
using ui::components::Text;
using ui::components::Visible;

}  // namespace

int64_t VTQFightingSpiritPage::Held(const VTQ_ResourceResponse& cost) {
  if (cost.Type() == kMoneyCost) {
    auto player = state::PlayerMgr::Instance();
    const int64_t money = player->GetAttributeI64(messages::PlayerAttribute::money);
    // The 64-bit amount is preferred; a zero there falls back to the 32-bit attribute, so money
    // recorded in just the smaller one is still counted.
    return money != 0 ? money : player->GetAttributeI32(messages::PlayerAttribute::money);
  }
  // Costs of every type other than money are counted in the bag by their resource id.
  return state::PlayerBagMgr::Instance()->GetItemNumByK2(cost.Resource_id());
}

int VTQFightingSpiritPage::AttributeElement(int attributeId) {
  // The elements do not follow the order of the ids: 5 comes after 7 and 8, and 19 lands at offset
  // 5, not 4. Ids without a case share OtherAttribute, and ShowSoul shows the extra row when it
  // meets one of them.
  switch (attributeId) {
    case 7: return FirstAttribute;
    case 8: return FirstAttribute + 1;
    case 5: return FirstAttribute + 2;
    case 14: return FirstAttribute + 3;
    case 19: return FirstAttribute + 5;
    default: return OtherAttribute;
  }
}

std::string VTQFightingSpiritPage::CostText(const VTQ_ResourceResponse& cost, int64_t held) {
  // Holding exactly the cost is enough. An item cost of 5 with 3 held gives "[FF1111]3[-]/5" and
  // with 7 held "7/5". Money shows the held amount without the need: a cost of 500 gives
  // "[FF1111]200[-]" when 200 is held and "800" when 800 is.
  const bool short_ = held < cost.Num();
  if (cost.Type() == kMoneyCost) {
    const std::string money = std::to_string(held);
    return short_ ? std::string(kShortColour) + money + "[-]" : money;
  }
  const std::string need = "/" + std::to_string(cost.Num());
  if (short_) return std::string(kShortColour) + std::to_string(held) + "[-]" + need;
  return std::to_string(held) + need;
}

void VTQFightingSpiritPage::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  // Paired with the unregistering in _OnDestroy; both must name the same response.
  _OnRegisterResponseHandler(kSoulResponse);
  FindFlyingTexture();
  // The picture stays hidden until FlyUnlockedSkill has a skill to fly.
  if (UpgradeSkillTexture) UpgradeSkillTexture->SetActive(false);
}

// The flying picture and its timeline are the template's; the table may bind them only after
// the page wakes.
void VTQFightingSpiritPage::FindFlyingTexture() {
  Ref<core::IVTRefData> table = RefData();
  if (UpgradeSkillTexture || !table || !table->Exist(FlyingTexture)) return;
  UpgradeSkillTexture = table->GetEngineElementSceneObject(FlyingTexture);
  if (UpgradeSkillTexture) TweenGroup = UpgradeSkillTexture->GetComponent<ui::nTweenGroup>();
}

void VTQFightingSpiritPage::_OnDestroy() {
  _OnUnregisterResponseHandler(kSoulResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

// A different general resets the page and loads it afresh, while the same general only replaces
// the record and asks for the soul again, leaving the present display up until the answer comes.
void VTQFightingSpiritPage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  Ref<core::IVTRefData> table = RefData();
  if (!GeneralData || general->General_id() != GeneralData->General_id()) {
    GeneralData = general;
    // From here on generalId is the new one, so answers still under way for the previous general
    // fail the check in SetData.
    SetGeneralId(general->General_id());
    if (table && table->Exist(OpenAnimation)) {
      // Only put back to its start here; _OnInit plays it when the Loaded answer arrives.
      VTRefDataExtension::ResetAnimation(*table, OpenAnimation);
    }
    // SetData collects unlock levels only while this list is empty, so it must be cleared for the
    // new general's levels to be taken.
    unlockLvs.clear();
    // The last general's soul is not shown for this one, whose answer is still to come.
    SoulData = nullptr;
    if (table) {
      Visible(*table, MaleMark, general->Sex() != kFemale);
      Visible(*table, FemaleMark, general->Sex() == kFemale);
    }
    ShowSpiritFace(general->General_id(), general->Icon());
    return;
  }
  GeneralData = general;
  net::RequestFactory::SendVTQGeneralSoulRequest(Load, generalId, 0);
  // Keeps the opening animation from replaying on a mere refresh. _OnInit turns the flag on again
  // after the next Loaded answer, so the suppression lasts for one answer.
  startAnimation = false;
}

void VTQFightingSpiritPage::ShowSpiritFace(int32_t id, int32_t iconId) {
  // The soul is drawn as the general's own face; a face that loads after the page has moved on
  // to another general is dropped.
  app::VTGeneralIconLoader::LoadIconTexture(
      iconId, Bind(this, [this, id](Ptr<engine::Texture> texture, bool) {
        Ref<core::IVTRefData> table = RefData();
        if (!texture || !table || !GeneralData || GeneralData->General_id() != id) return;
        // Both marks take the face, whichever is visible; SetGeneral has already chosen between
        // them by sex.
        for (int mark : {MaleMark, FemaleMark}) {
          if (table->Exist(mark)) VTRefDataExtension::SetTexture(*table, mark, texture);
        }
      }));
}

// Sets the id that answers are matched against and asks for that general's soul. The last argument
// of the request is a skill id, and 0 is passed where no single skill is meant.
void VTQFightingSpiritPage::SetGeneralId(int32_t id) {
  generalId = id;
  net::RequestFactory::SendVTQGeneralSoulRequest(Load, generalId, 0);
}

Ptr<messages::VTQ_GeneralSoulResponse> VTQFightingSpiritPage::Soul() const {
  // SoulData is a whole answer, so its flag is tested too. Callers have to expect null, for
  // instance between a change of general and the first answer for the new one.
  return SoulData && SoulData->__isset.generalSoul ? SoulData->GeneralSoul() : nullptr;
}

void VTQFightingSpiritPage::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  const Ptr<messages::VTQ_GeneralSoulAllResponse>& answer = VTThriftData();
  if (!answer) return;
  // Feeding data is for the panel alone and ends here. Without a loaded panel it is dropped, which
  // is why OnFunction asks for it only once the panel exists.
  if (answer->RespType() == FeedData) {
    if (generalConsumePanel && answer->__isset.fullView) {
      generalConsumePanel->Init(answer->FullView());
    }
    return;
  }
  SetData(answer);
  // Answers to upgrades redraw the page in place; the opening animation is kept for loads.
  if (answer->RespType() == Loaded) {
    Ref<core::IVTRefData> table = RefData();
    if (startAnimation && table && table->Exist(OpenAnimation)) {
      VTRefDataExtension::StartAnimation(*table, OpenAnimation);
    }
    startAnimation = true;
  }
}

void VTQFightingSpiritPage::SetData(const Ptr<messages::VTQ_GeneralSoulAllResponse>& answer) {
  const auto& set = answer->__isset;
  const Ptr<messages::VTQ_GeneralSoulResponse> soul =
      set.generalSoul ? answer->GeneralSoul() : nullptr;
  // A late answer about the general shown before is not this one's.
  if (soul && soul->General_id() != generalId) return;
  const Ptr<VTQ_GeneralSoulSkillResponse> skill =
      set.generalSoulSkill ? answer->GeneralSoulSkill() : nullptr;
  // A skill record whose general id is 0 is let through; any other id has to match generalId.
  if (skill && skill->General_id() != 0 && skill->General_id() != generalId) return;
  switch (answer->RespType()) {
    case Loaded:
    case SoulRaised:
      if (soul) {
        // Stored before anything is drawn, because FlyUnlockedSkill, OnSlotLoaded and the button
        // check read Soul() and not the local variable.
        SoulData = answer;
        if (unlockLvs.empty() && soul->SkillList()) {
          // A missing skill still adds a 0, so that positions here keep matching positions in the
          // skill list and the slot elements; FlyUnlockedSkill relies on that.
          for (const auto& s : soul->SkillList()) unlockLvs.push_back(s ? s->UnlockLevel() : 0);
        }
        ShowSoul(*soul);
      }
      if (answer->RespType() == SoulRaised) {
        // The flight depends on unlockLvs and SoulData, both filled above. The hint follows even
        // when the answer carries no soul.
        if (soul) FlyUnlockedSkill(soul->Soul_level());
        ShowRaisedHint();
      }
      if (soul) {
        ShowSkills(soul);
        ShowCosts(soul->ItemConditionList());
      }
      break;
    case SkillRaised:
    case SkillTop:
      if (!skill) break;
      for (const Ref<ui::SpiritSkillItem>& slot : spiritSkills) {
        // Slots are found by skill id, not by position, since this answer brings a single skill
        // and no place in the list.
        if (slot && slot->Data() && slot->Data()->Skill_id() == skill->Skill_id()) {
          slot->SetData(skill, Soul());
        }
      }
      // Refreshes a tip that has been loaded before; without this test ShowTip would start loading
      // one.
      if (skillTip) ShowTip(skill);
      break;
    case OnceKeyDone:
      // Only the skills named in the answer are refreshed, and slots that have no data yet match
      // nothing. The slots are given the soul stored earlier, because this answer is not kept in
      // SoulData.
      if (soul && soul->SkillList()) {
        for (const auto& s : soul->SkillList()) {
          if (!s) continue;
          for (const Ref<ui::SpiritSkillItem>& slot : spiritSkills) {
            if (slot && slot->Data() && slot->Data()->Skill_id() == s->Skill_id()) {
              slot->SetData(s, Soul());
            }
          }
        }
      }
      break;
    // An unknown answer type leaves the page as it was, the one-key button included.
    default: return;
  }
  // Levels or costs may have changed, and OnOnceKeyUpgradeSoulSkill disables the button when it
  // sends, so its state is worked out anew after each answer handled above.
  CheckOnceKeyUpgradeSoulSkillButtonState();
}

// The detail hub says that the soul rose, at its own hint place; a page shown without its hub
// says it among the game's floating hints.
void VTQFightingSpiritPage::ShowRaisedHint() {
  const std::string text = app::ConstDict::Instance()->Get(kUpgradedText);
  auto hub = RefCast<ui::VTSceneViewerCore>(
      resources::SceneMgr::Instance()->Get(generals::GeneralInformationView::kSceneId));
  if (hub) return hub->AddHint(text, kHintIndex, 0, true, kHintShowType, kHintTemplate);
  auto hint = MakePtr<data::UIHintItem>();
  hint->SetIndex(kHintIndex);
  hint->SetPrefabId(kHintTemplate);
  hint->SetShowType(kHintShowType);
  hint->SetWaitfor(true);
  hint->SetMessage(text);
  resources::DialogMgr::Instance()->AddHint(hint);
}

void VTQFightingSpiritPage::ShowSoul(const messages::VTQ_GeneralSoulResponse& soul) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string name = GeneralData ? GeneralData->Name().Str() : std::string();
  std::string title;
  // The pattern is looked up at run time, so one that does not fit its arguments shows up as an
  // exception here. The title then falls back to the name, a space and the level, instead of the
  // whole redraw failing.
  try {
    title = vt::Format(app::ConstDict::Instance()->Get(kTitleText), name, soul.Soul_level());
  } catch (const std::exception&) {
    title = name + " " + std::to_string(soul.Soul_level());
  }
  Text(*table, TitleLabel, title);
  bool hasOther = false;
  if (const auto attributes = soul.AttributeMap()) {
    for (const auto& [id, value] : attributes) {
      Text(*table, AttributeElement(id), std::to_string(value));
      hasOther = hasOther || AttributeElement(id) == OtherAttribute;
    }
  }
  // Hidden again when each attribute has an element of its own, or when there are none.
  Visible(*table, OtherAttributeRow, hasOther);
}

void VTQFightingSpiritPage::FlyUnlockedSkill(int32_t level) {
  // Only a level that equals an unlock level starts a flight: with unlock levels 1, 10 and 20,
  // reaching 10 gives position 1 and so the element FirstSlot + 1, while reaching 11 ends here. If
  // two skills share a level, the first one flies.
  auto at = std::find(unlockLvs.begin(), unlockLvs.end(), level);
  if (at == unlockLvs.end()) return;
  const int k = static_cast<int>(at - unlockLvs.begin());
  const Ptr<messages::VTQ_GeneralSoulResponse> soul = Soul();
  Ref<core::IVTRefData> table = RefData();
  // The position comes from levels remembered since the general's first answer, so it is checked
  // against the length of the current skill list before use.
  if (!soul || !soul->SkillList() || k >= soul->SkillList().Count() || !table) return;
  const Ptr<VTQ_GeneralSoulSkillResponse>& skill = soul->SkillList()[k];
  FindFlyingTexture();
  if (!skill || !UpgradeSkillTexture || !table->Exist(FirstSlot + k)) return;
  VTRefDataExtension::SetTexture(*table, FlyingTexture, skill->Image_id());
  UpgradeSkillTexture->SetActive(true);
  if (!TweenGroup) return;
  TweenGroup->ResetToBegin();
  const glm::dvec3 target = table->GetEngineElementTransform(FirstSlot + k)->LocalPosition();
  // The end point is taken from the slot's element at the moment of flight, so moving a slot in
  // the template needs no change here. Only the position step of the flight group is redirected,
  // and it must be set before the group starts.
  if (ui::nTweener* step = TweenGroup->GetTweener(kFlightGroup, ui::nTweenStyle::Position)) {
    step->tweener.to = glm::vec4(static_cast<float>(target.x), static_cast<float>(target.y),
                                 static_cast<float>(target.z), 0.0f);
  }
  TweenGroup->OnStart(false, 1);
}

void VTQFightingSpiritPage::ShowSkills(const Ptr<messages::VTQ_GeneralSoulResponse>& soul) {
  if (!soul->SkillList() || soul->SkillList().Empty()) return;
  // The first soul with skills starts all the slot loads and returns; later souls refill the slots
  // already there. The emptiness test above means that a soul without skills loads nothing.
  if (spiritSkills.empty() && !slotsLoading_) {
    Ref<core::IVTRefData> table = RefData();
    if (!table || !table->Exist(WindowParent)) return;
    // Raised before the loop, since spiritSkills stays empty until the first slot arrives and
    // another answer in that time would start a second set of loads.
    slotsLoading_ = true;
    for (int i = 0; i < kSlots; ++i) {
      app::LoadUnder<ui::SpiritSkillItem>(kSkillItemComponent,
                                          *table->GetEngineElementTransform(WindowParent),
                                          Bind(this, &VTQFightingSpiritPage::OnSlotLoaded));
    }
    return;
  }
  // Until the slots are placed, placing fills them with the newest soul.
  if (!slotsPlaced_) return;
  const auto& skills = soul->SkillList();
  // The two lists may differ in length: skills beyond the loaded slots are not shown, and slots
  // beyond the skills keep what they had.
  for (int i = 0; i < skills.Count() && i < static_cast<int>(spiritSkills.size()); ++i) {
    if (spiritSkills[i]) spiritSkills[i]->SetData(skills[i], soul);
  }
}

// The slots are placed once as many have come as the soul has skills (eight at most), with the
// newest soul; a load that fails still counts as come, so that the others are placed.
void VTQFightingSpiritPage::OnSlotLoaded(Ref<ui::SpiritSkillItem> item) {
  // Counts failed loads as well, unlike spiritSkills.size(). With 5 skills the slots are placed at
  // the fifth success; with 8 skills and one failure, size stops at 7 and it is the eighth arrival
  // that triggers the placing.
  ++slotsArrived_;
  if (item) {
    // Slots load under the window itself, so each stays hidden until PlaceSlots moves it to its
    // own element.
    item->Object().SetActive(false);
    spiritSkills.push_back(item);
  }
  const Ptr<messages::VTQ_GeneralSoulResponse> soul = Soul();
  const int wanted = std::min(soul && soul->SkillList() ? soul->SkillList().Count() : 0, kSlots);
  if (!slotsPlaced_ &&
      (static_cast<int>(spiritSkills.size()) >= wanted || slotsArrived_ == kSlots)) {
    slotsPlaced_ = true;
    PlaceSlots();
  }
  if (slotsArrived_ == kSlots) slotsLoading_ = false;
}

void VTQFightingSpiritPage::PlaceSlots() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_GeneralSoulResponse> soul = Soul();
  if (!table || !soul || !soul->SkillList()) return;
  const auto& skills = soul->SkillList();
  for (int i = 0; i < skills.Count() && i < static_cast<int>(spiritSkills.size()); ++i) {
    const Ref<ui::SpiritSkillItem>& slot = spiritSkills[i];
    if (!slot || !table->Exist(FirstSlot + i)) continue;
    slot->GetTransform().SetParent(table->GetEngineElementTransform(FirstSlot + i), false);
    slot->GetTransform().SetLocalPosition({0, 0, 0});
    // Slot numbers start at 1, list positions at 0.
    slot->SetIndex(i + 1);
    slot->OnClickCallBack = Bind(this, &VTQFightingSpiritPage::ShowUpgradeSkillTip);
    slot->SetData(skills[i], soul);
    // Shown last, once it has its place, click handler and data. Slots without a skill are never
    // reached here and stay hidden.
    slot->Object().SetActive(true);
  }
  // The check made at the end of SetData skips inactive slots, so it has to be repeated now that
  // they are visible.
  CheckOnceKeyUpgradeSoulSkillButtonState();
}

void VTQFightingSpiritPage::ShowCosts(const Costs& costs) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // With no costs, all four views and both texts are cleared, and a control that is already loaded
  // is rebuilt with an empty list so that old cells do not linger.
  if (!costs || costs.Empty()) {
    for (int id : {FirstItemView, FirstMoneyView, SecondItemView, SecondMoneyView}) {
      Visible(*table, id, false);
    }
    Text(*table, FirstCostText, "");
    Text(*table, SecondCostText, "");
    if (control) control->Build(Costs::Make());
    return;
  }
  ShowCostRow(*this, &VTQFightingSpiritPage::control, &VTQFightingSpiritPage::costLoading_,
              CostAnchor, costs,
              [costs](VTQFightingSpiritPage& page, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                // The cells tell when what is held changes (an item gained through a cell's own
                // button), so the upgrade button follows without waiting for the next answer.
                Ref<VTQFightingSpiritPage> self(&page);
                loaded.AttachCheckCallBack(Unbound<void(bool)>([self, costs](bool affordable) {
                  if (!self) return;
                  self->SetButton(UpgradeButton, affordable);
                  self->ShowCostTexts(costs);
                }));
                loaded.Build(costs);
                page.SetButton(UpgradeButton, ui::ItemCellView::CheckSelfResources(costs));
              });
  // Set here as well as in the load handler, so the button and texts are right at once, without
  // waiting for the cost row to load.
  SetButton(UpgradeButton, ui::ItemCellView::CheckSelfResources(costs));
  ShowCostTexts(costs);
}

void VTQFightingSpiritPage::ShowCostTexts(const Costs& costs) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !costs || costs.Empty()) return;
  const Ptr<VTQ_ResourceResponse>& first = costs[0];
  if (first) {
    // The second view takes the first record's icon; the second record's type decides below
    // which of the two views stays.
    Sprite(*table, SecondItemView, first->Icon());
    const int64_t held = Held(*first);
    // Within the pair one view shows and the other hides, by the type of the cost. A type that is
    // neither money nor item leaves the text and both views as they were.
    if (first->Type() == kMoneyCost || first->Type() == kItemCost) {
      Text(*table, FirstCostText, CostText(*first, held));
      Visible(*table, FirstItemView, first->Type() == kItemCost);
      Visible(*table, FirstMoneyView, first->Type() == kMoneyCost);
    }
  }
  if (costs.Count() > 1 && costs[1]) {
    const Ptr<VTQ_ResourceResponse>& second = costs[1];
    Sprite(*table, SecondMoneyView, second->Icon());
    const int64_t held = Held(*second);
    if (second->Type() == kMoneyCost || second->Type() == kItemCost) {
      Text(*table, SecondCostText, CostText(*second, held));
      Visible(*table, SecondItemView, second->Type() == kItemCost);
      Visible(*table, SecondMoneyView, second->Type() == kMoneyCost);
    }
  } else {
    // A single cost, or an empty second record, clears the second place, which may still show the
    // previous soul's cost.
    Visible(*table, SecondItemView, false);
    Visible(*table, SecondMoneyView, false);
    Text(*table, SecondCostText, "");
  }
}

void VTQFightingSpiritPage::SetButton(int id, bool usable) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id)) return;
  // An unusable button gets the ShowButDisable state; nothing here hides it.
  VTRefDataExtension::SetButtonState(
      *table, id, usable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

void VTQFightingSpiritPage::OnClickUpgrade() {
  // Sends without checking the costs itself; the page follows when the SoulRaised answer arrives.
  if (GeneralData) net::RequestFactory::SendVTQGeneralSoulRequest(RaiseSoul, generalId, 0);
}

void VTQFightingSpiritPage::ShowUpgradeSkillTip(Ref<ui::SpiritSkillItem> item) {
  if (!item || !item->Data()) return;
  // Remembered for OnUpgradeSoulSkill, because the tip's callback carries no skill id. A slot
  // without data opens no tip and leaves the earlier id in place.
  tmpSkillId = item->Data()->Skill_id();
  ShowTip(item->Data());
}

void VTQFightingSpiritPage::ShowTip(const Ptr<VTQ_GeneralSoulSkillResponse>& skill) {
  const Ptr<messages::VTQ_GeneralSoulResponse> soul = Soul();
  // Level 0 is passed while no soul is held.
  const int32_t level = soul ? soul->Soul_level() : 0;
  if (skillTip) {
    skillTip->Object().SetActive(true);
    return skillTip->SetData(skill, level, Bind(this, &VTQFightingSpiritPage::OnUpgradeSoulSkill));
  }
  Ref<core::IVTRefData> table = RefData();
  if (tipLoading_ || !table || !table->Exist(WindowParent)) return;
  // Blocks a second load until this one ends. A failed load also lowers the flag, so a later click
  // can try again.
  tipLoading_ = true;
  app::LoadUnder<ui::VTQGeneralUpgradeSkillTip>(
      ui::VTQGeneralUpgradeSkillTip::kComponentId, *table->GetEngineElementTransform(WindowParent),
      Bind(this, [this, skill, level](Ref<ui::VTQGeneralUpgradeSkillTip> tip) {
        tipLoading_ = false;
        if (!tip) return;
        skillTip = tip;
        tip->SetData(skill, level, Bind(this, &VTQFightingSpiritPage::OnUpgradeSoulSkill));
      }));
}

void VTQFightingSpiritPage::OnUpgradeSoulSkill() {
  // -1 stands for no skill picked yet.
  if (tmpSkillId == -1) return;
  net::RequestFactory::SendVTQGeneralSoulRequest(RaiseSkill, generalId, tmpSkillId);
}

void VTQFightingSpiritPage::OnOnceKeyUpgradeSoulSkill() {
  net::RequestFactory::SendVTQGeneralSoulRequest(OnceKey, generalId, 0);
  // Disabled at once, so the request is not sent again while the answer is awaited; the check at
  // the end of SetData decides whether it comes back.
  SetButton(OnceKeyButton, false);
}

void VTQFightingSpiritPage::OnFunction(int key) {
  if (key != FeedKey) return;
  if (generalConsumePanel) {
    // A loaded panel is reused, but its data is requested on each opening, so it does not rely on
    // what it showed last time.
    net::RequestFactory::SendVTQGeneralSoulRequest(FeedPanel, generalId, 0);
    generalConsumePanel->Object().SetActive(true);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (panelLoading_ || !table || !table->Exist(WindowParent)) return;
  panelLoading_ = true;
  app::LoadUnder<generals::GeneralConsumePanel>(
      generals::GeneralConsumePanel::kComponentId, *table->GetEngineElementTransform(WindowParent),
      Bind(this, [this](Ref<generals::GeneralConsumePanel> panel) {
        panelLoading_ = false;
        if (!panel) return;
        // Assigned before the request goes out, so that the feeding data finds a panel when
        // _OnInit receives it.
        generalConsumePanel = panel;
        net::RequestFactory::SendVTQGeneralSoulRequest(FeedPanel, generalId, 0);
      }));
}

void VTQFightingSpiritPage::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return OnClickUpgrade();
    case OnceKeyKey: return OnOnceKeyUpgradeSoulSkill();
    // Keys that are not handled here go on to OnFunction, which reacts to FeedKey alone.
    default: return OnFunction(keyEvent);
  }
}

// Puts away the picture that FlyUnlockedSkill made visible. Nothing in this class calls it
// directly; it is bound by name in Describe.
void VTQFightingSpiritPage::HideAnimTex() {
  if (UpgradeSkillTexture) UpgradeSkillTexture->SetActive(false);
}

void VTQFightingSpiritPage::CheckOnceKeyUpgradeSoulSkillButtonState() {
  const Ptr<messages::VTQ_GeneralSoulResponse> soul = Soul();
  bool usable = false;
  for (const Ref<ui::SpiritSkillItem>& slot : spiritSkills) {
    // Locked, empty and hidden slots do not count, so the button stays disabled until PlaceSlots
    // has shown the slots.
    if (!slot || slot->IsLock || !slot->Data() || !slot->Object().ActiveSelf()) continue;
    const auto& skill = slot->Data();
    // One skill is enough: it must be affordable and its level must differ from the soul's. With a
    // soul at level 12, an affordable skill at 10 enables the button and one at 12 does not.
    // Without a soul the result is always false.
    if (ui::ItemCellView::CheckSelfResources(skill->ItemConditionList()) && soul &&
        skill->Skill_level() != soul->Soul_level()) {
      usable = true;
      break;
    }
  }
  SetButton(OnceKeyButton, usable);
}

void VTQFightingSpiritPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQFightingSpiritPage>(
      [](engine::ComponentDescriber<VTQFightingSpiritPage>& d) {
        // These names are what the component is bound by, so renaming a method must leave its
        // string as it is or change it wherever it is used.
        d.Method("OnClickUpgrade", &VTQFightingSpiritPage::OnClickUpgrade)
            .Method("OnOnceKeyUpgradeSoulSkill", &VTQFightingSpiritPage::OnOnceKeyUpgradeSoulSkill)
            .Method("HideAnimTex", &VTQFightingSpiritPage::HideAnimTex);
      });
}

}  // namespace vt::army
