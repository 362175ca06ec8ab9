/*
 * Shows one tier of a general's official ranks and sends the request to rank up. Requests are
 * answered through _OnInit: a whole-tier answer is kept in officialRankData and laid out by
 * SetData, while a one-rank answer updates the stored totals and goes to UpdateData, which
 * refreshes the matching cell. All ranks but the last go to attribute cells, and the last goes to
 * the skill cell. A rank that matches no cell means the general has left the tier, and PlayRankUp
 * loads the rank-up tip. The skill cell and the tier's skill list both open their tip through
 * ShowSkill.
 */
#include "features/generals/pages/official/general_official_rand_page.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/pages/official/official_rank_tips.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralOfficialResponse;
using ui::VTRefDataExtension;

constexpr float kCostCellScale = 0.75f;
// The theme's button words: light with a dark shadow on lacquer, ink on gold.
constexpr glm::vec4 kLacquerLabel{0xf8 / 255.f, 0xf1 / 255.f, 0xdc / 255.f, 1.f};
constexpr glm::vec4 kLacquerLabelShadow{0x4a / 255.f, 0x12 / 255.f, 0x10 / 255.f, 1.f};
constexpr glm::vec4 kGoldLabel{0x1f / 255.f, 0x1a / 255.f, 0x17 / 255.f, 1.f};
constexpr int32_t kTotalTipPriority = 60;
// Least number of '#'-separated parts in the tier's header entry: the sprite name, then the tier
// number.
constexpr int32_t kHeaderParts = 2;
// Least number of parts in a skill entry: icon, held flag, name, description.
constexpr int32_t kSkillEntryParts = 4;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// The last attribute of a rank's map, in the map's order, as name and "+value".
bool LastAttribute(const VTQ_GeneralOfficialResponse& rank, std::string& name, std::string& value) {
  const Map<int8_t, int32_t>& map = rank.AttributeMap();
  if (!map || map.Count() == 0) return false;
  int8_t key = 0;
  int32_t amount = 0;
  for (const auto& [k, v] : map) {
    key = k;
    amount = v;
  }
  name = app::ConstDict::Instance()
             ->GetStringDictValue(OfficialRankAttrItem::kAttributeNames, key)
             .Str();
  value = "+" + std::to_string(amount);
  return true;
}

// Grey for a rank not held; else the label's own colour, which reads on the parchment.
void GreyLabel(core::IVTRefData& table, int id, bool gray) {
  VTRefDataExtension::SetColor(
      table, id,
      gray ? ui::components::kDimmedOnParchment : VTRefDataExtension::GetDefaultColor(table, id));
}

}  // namespace

// The attribute cell. -------------------------------------------------------------------------

void OfficialRankAttrItem::SetData(const Ptr<VTQ_GeneralOfficialResponse>& data) {
  mData = data;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  std::string name, value;
  if (LastAttribute(*data, name, value)) {
    VTRefDataExtension::SetText(*table, AttributeName, name);
    VTRefDataExtension::SetText(*table, AttributeValue, value);
  }
  SetGray(data->State() == 0);
  if (data->State() == 0 && ParentView) ParentView->SetHighLightUpgrade(false);
}

void OfficialRankAttrItem::SetGray(bool gray) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSpriteGray(*table, RankSprite, gray);
  GreyLabel(*table, AttributeName, gray);
  GreyLabel(*table, AttributeValue, gray);
}

void OfficialRankAttrItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OfficialRankAttrItem>();
}

// The skill cell. -----------------------------------------------------------------------------

void OfficialRankSkillItem::SetData(const Ptr<VTQ_GeneralOfficialResponse>& data) {
  mData = data;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  VTRefDataExtension::SetText(*table, RankName, data->Name().Str());
  std::string name, value;
  if (LastAttribute(*data, name, value)) {
    VTRefDataExtension::SetText(*table, AttributeName, name);
    VTRefDataExtension::SetText(*table, ValueOrSkill, value);
  }
  const Ptr<messages::VTQ_GeneralSkillResponse>& skill = data->Skill();
  VTRefDataBaseExtension::SetVisible(*table, SkillIcon, static_cast<bool>(skill));
  VTRefDataBaseExtension::SetVisible(*table, AttributeName, !skill);
  if (skill) {
    VTRefDataExtension::SetTexture(*table, SkillIcon, skill->Skill_icon());
    VTRefDataExtension::SetText(*table, ValueOrSkill, skill->Skill_name().Str());
  }
  SetGray(data->State() == 0);
}

void OfficialRankSkillItem::SetGray(bool gray) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  GreyLabel(*table, AttributeName, gray);
  VTRefDataExtension::SetSpriteGray(*table, RankSprite, gray);
}

void OfficialRankSkillItem::_OnFunction(int keyEvent) {
  // A rank without a skill has no tip to show, so its click is dropped here.
  if (keyEvent != SkillKey || !CallBack || !mData || !mData->Skill()) return;
  CallBack(Ref<OfficialRankSkillItem>(this));
}

void OfficialRankSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OfficialRankSkillItem>();
}

// The page. -----------------------------------------------------------------------------------

void GeneralOfficialRandPage::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kOfficialResponse);
}

void GeneralOfficialRandPage::_OnDestroy() {
  // The handler goes before the base class is torn down, the reverse of _OnAwake.
  _OnUnregisterResponseHandler(kOfficialResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

std::vector<Ref<OfficialRankAttrItem>> GeneralOfficialRandPage::AttrItems() const {
  std::vector<Ref<OfficialRankAttrItem>> cells;
  Ref<core::IVTRefData> table = const_cast<GeneralOfficialRandPage*>(this)->RefData();
  if (!table) return cells;
  // The walk ends at the first id missing from the table, so the cells must be bound without gaps:
  // with the first, second and fourth present, only two are returned. An id that exists but
  // carries no such component is skipped without ending the walk.
  for (int id = FirstAttrItem; id <= LastAttrItem && table->Exist(id); ++id) {
    if (Ref<OfficialRankAttrItem> cell = table->GetEngineElement<OfficialRankAttrItem>(id)) {
      cells.push_back(cell);
    }
  }
  return cells;
}

Ref<OfficialRankSkillItem> GeneralOfficialRandPage::SkillItem() const {
  Ref<core::IVTRefData> table = const_cast<GeneralOfficialRandPage*>(this)->RefData();
  if (!table || !table->Exist(SkillItemElement)) return nullptr;
  return table->GetEngineElement<OfficialRankSkillItem>(SkillItemElement);
}

void GeneralOfficialRandPage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  // The test is on the Ptr, not on the general's id. A different object stores the general, asks
  // for its ranks and resets the opening animation.
  if (general != general_) {
    general_ = general;
    SetGeneralId(general->General_id());
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
      VTRefDataExtension::ResetAnimation(*table, OpenAnimation);
    }
    return;
  }
  net::RequestFactory::SendGeneralOfficialRequest(LoadRanks, general->General_id());
  // For the same general this is only a refresh. The flag makes SetData skip the opening animation
  // for the next whole-tier answer, after which SetData turns it on again.
  startAnimation = false;
}

// Stores only the id. OnClickUpgrade works from general_, so after this call alone, with no
// general set, an upgrade press sends nothing.
void GeneralOfficialRandPage::SetGeneralId(int32_t id) {
  generalId_ = id;
  net::RequestFactory::SendGeneralOfficialRequest(LoadRanks, id);
}

void GeneralOfficialRandPage::OnClickUpgrade() {
  if (general_) net::RequestFactory::SendGeneralOfficialRequest(RankUp, general_->General_id());
}

void GeneralOfficialRandPage::ShowTotalAttr() {
  // The tip gets the stored whole-tier answer, whose totals _OnInit keeps current after each
  // one-rank answer. Before the first whole tier there is nothing to open.
  if (!officialRankData) return;
  resources::DialogMgr::Instance()->OpenComponent(kTotalTip, kTotalTipPriority, officialRankData);
}

void GeneralOfficialRandPage::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return OnClickUpgrade();
    case TotalKey: return ShowTotalAttr();
    default: break;
  }
}

void GeneralOfficialRandPage::_OnInit() {
  const Ptr<messages::VTQ_GeneralOfficialAllResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->Type() == OneRank) {
    // VTThriftData now holds the one-rank answer, so its totals are copied into the tier answer
    // kept from before. With no tier stored yet they are dropped.
    if (officialRankData) {
      officialRankData->SetTotal_property(answer->Total_property());
      officialRankData->SetTotal_add_tupo(answer->Total_add_tupo());
      officialRankData->SetTotal_desc(answer->Total_desc());
    }
    UpdateData(answer->GeneralOfficial());
    // In a one-rank answer every entry is a skill; there is no header in front as in a whole tier.
    if (answer->StrList() && !answer->StrList().Empty()) FillSkillData(answer->StrList());
    return;
  }
  if (answer->Type() != WholeTier) return;
  // Runs before the entries are checked, so the ranks appear even when the answer carries no
  // strings.
  SetData(answer);
  const List<protocol::String>& entries = answer->StrList();
  if (!entries || entries.Empty()) return;
  // The first entry heads the tier; the rest are its skills. The server's list stays as it came.
  ShowTierHeader(entries[0].Str());
  List<protocol::String> rest = List<protocol::String>::Make();
  // Four entries give one header and three skills; a single entry gives an empty skill list.
  for (int i = 1; i < entries.Count(); ++i) rest.Add(entries[i]);
  FillSkillData(rest);
}

// An entry such as "s#3" sets sprite "s" and the text for tier 3. An entry with fewer than two
// parts changes nothing.
void GeneralOfficialRandPage::ShowTierHeader(const std::string& entry) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || entry.empty()) return;
  const std::vector<std::string> parts = SplitAt(entry, '#');
  if (static_cast<int32_t>(parts.size()) < kHeaderParts) return;
  VTRefDataExtension::SetSpriteName(*table, TierSprite, parts[0]);
  // A number that cannot be parsed counts as 0 and so shows the text for no tier.
  const int32_t tier = TryParseInt32(parts[1]).value_or(0);
  VTRefDataExtension::SetText(*table, TierText,
                              tier < 1 ? Text(kNoTierText) : SafeFormat(Text(kTierText), tier));
}

void GeneralOfficialRandPage::SetData(const Ptr<messages::VTQ_GeneralOfficialAllResponse>& data) {
  // Kept before the checks below, so ShowTotalAttr has its data even if the answer has no rank
  // list.
  officialRankData = data;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table || !data->__isset.generalOfficialList || !data->GeneralOfficialList()) return;
  const List<Ptr<VTQ_GeneralOfficialResponse>>& ranks = data->GeneralOfficialList();
  const int n = ranks.Count();
  // A tier without ranks shows nothing; one of more ranks than cells shows those that fit.
  if (n == 0) return;
  const std::vector<Ref<OfficialRankAttrItem>> cells = AttrItems();
  // The last rank is left for the skill cell. With 5 cells, 6 ranks fill all of them; 4 ranks fill
  // three, and the loop below hides the other two; of 8 ranks, the first five and the last are
  // shown.
  for (int i = 0; i < n - 1 && i < static_cast<int>(cells.size()); ++i) {
    cells[static_cast<size_t>(i)]->ParentView = Ref<GeneralOfficialRandPage>(this);
    cells[static_cast<size_t>(i)]->SetData(ranks[i]);
  }
  for (size_t i = static_cast<size_t>(std::max(n - 1, 0)); i < cells.size(); ++i) {
    cells[i]->Object().SetActive(false);
  }
  Ptr<VTQ_GeneralOfficialResponse> held;
  // The last rank in the list with State 1 wins: states 1, 1, 0 pick the second. Its costs are
  // shown; with no rank held the cost row is left as it is.
  for (const Ptr<VTQ_GeneralOfficialResponse>& rank : ranks) {
    if (rank && rank->State() == 1) held = rank;
  }
  const Ptr<VTQ_GeneralOfficialResponse>& last = ranks[n - 1];
  if (held) SetCost(held, false);
  if (last) VTRefDataExtension::SetText(*table, OfficialName, last->Name().Str());
  if (Ref<OfficialRankSkillItem> skillItem = SkillItem(); skillItem && last) {
    skillItem->ParentView = Ref<GeneralOfficialRandPage>(this);
    skillItem->SetData(last);
    skillItem->CallBack = Bind(this, &GeneralOfficialRandPage::ShowMiniSkillTip);
  }
  // Must come after the cells are filled, because a cell with State 0 switches the highlight off.
  // The last rank's state has the final say.
  SetHighLightUpgrade(last && last->State() == 1);
  if (startAnimation && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
  }
  startAnimation = true;
}

// Switches the button's sprites, label and words together between two looks. A missing button, or
// a missing component on it, is passed over.
void GeneralOfficialRandPage::SetHighLightUpgrade(bool highlighted) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(UpgradeButton)) return;
  Ref<engine::SceneObject> button = table->GetEngineElementSceneObject(UpgradeButton);
  if (!button) return;
  const char* sprite = highlighted ? kHighlightSprite : kNormalSprite;
  // The sprite name goes to both the button and the sprite on the same object, which keeps the two
  // in step.
  if (Ref<ui::UIButton> look = button->GetComponent<ui::UIButton>()) look->SetNormalSprite(sprite);
  if (Ref<ui::UISprite> back = button->GetComponent<ui::UISprite>()) back->SetSpriteName(sprite);
  // The words take the colour of the look they sit on, so that they read on either.
  if (Ref<ui::UILabel> label = button->GetComponentInChildren<ui::UILabel>(true)) {
    label->SetColor(highlighted ? kLacquerLabel : kGoldLabel);
    label->SetEffectStyle(highlighted ? ui::UILabel::Effect::Shadow : ui::UILabel::Effect::None);
    label->SetEffectColor(kLacquerLabelShadow);
  }
  VTRefDataExtension::SetButtonText(*table, UpgradeButton,
                                    Text(highlighted ? kUpgradeText : kNormalText));
}

// The flag can only turn the highlight on; false leaves it as it is. The highlight is handled
// before the null check, so it is applied even without a rank.
void GeneralOfficialRandPage::SetCost(const Ptr<VTQ_GeneralOfficialResponse>& data,
                                      bool highlighted) {
  if (highlighted) SetHighLightUpgrade(true);
  if (!data) return;
  if (control) return control->Build(data->ListResponse());
  // Until the cost row exists, the wanted rank waits here. The callback reads it when the row is
  // ready, so if SetCost runs again in the meantime, the later rank's costs are built.
  pendingCost = data;
  ui::LoadCostRow(*this, &GeneralOfficialRandPage::control, &GeneralOfficialRandPage::loadingCosts,
                  CostPoint, [](GeneralOfficialRandPage& page, ui::ConsumablePrefabControl& list) {
                    if (!page.pendingCost) return;
                    list.StyleItemScale(kCostCellScale);
                    list.Build(page.pendingCost->ListResponse());
                  });
}

// Finds the rank's place by its official level. In a tier of levels 1 to 6, an answer for 3
// refreshes an attribute cell, 6 refreshes the skill cell and highlights the button, and 7 matches
// neither and leads to PlayRankUp, with no cost update and no hint.
void GeneralOfficialRandPage::UpdateData(const Ptr<VTQ_GeneralOfficialResponse>& officialData) {
  if (!officialData) return;
  bool highlighted = false;
  bool shown = false;
  for (const Ref<OfficialRankAttrItem>& cell : AttrItems()) {
    if (cell->Data() && cell->Data()->Official_level() == officialData->Official_level()) {
      cell->SetData(officialData);
      shown = true;
      break;
    }
  }
  if (!shown) {
    Ref<OfficialRankSkillItem> skillItem = SkillItem();
    if (skillItem && skillItem->Data() &&
        skillItem->Data()->Official_level() == officialData->Official_level()) {
      skillItem->SetData(officialData);
      highlighted = true;
    } else {
      // The rank left the tier: the rank-up tip plays, then the next tier is asked for.
      return PlayRankUp();
    }
  }
  SetCost(officialData, highlighted);
  // The hint appears only while the general information view is the top scene, not when another
  // scene covers it.
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    Ref<ui::IVTSceneViewer> top = screens->TopScene();
    if (top && top->SceneId() == GeneralInformationView::kSceneId) {
      resources::DialogMgr::Instance()->AddHint(Text(kRankUpHint), 1, 0, true, 2, 0);
    }
  }
}

void GeneralOfficialRandPage::PlayRankUp() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TipParent)) return;
  // The rank handed to the tip is the one the skill cell still holds, that is the last of the tier
  // on screen and not the rank just received. It is null if there is no skill cell. Rank and
  // general are taken now, so a later SetGeneral does not change what the tip shows.
  Ptr<VTQ_GeneralOfficialResponse> rank = SkillItem() ? SkillItem()->Data() : nullptr;
  Ptr<messages::VTQ_GeneralResponse> general = general_;
  app::LoadUnder<OfficialUpgradeTip>(
      kRankUpTip, *table->GetEngineElementTransform(TipParent),
      Unbound<void(Ref<OfficialUpgradeTip>)>([rank, general](Ref<OfficialUpgradeTip> tip) {
        if (tip) tip->SetData(rank, general);
      }));
}

void GeneralOfficialRandPage::ShowMiniSkillTip(Ref<OfficialRankSkillItem> skillCell) {
  if (!skillCell || !skillCell->Data() || !skillCell->Data()->Skill()) return;
  const Ptr<messages::VTQ_GeneralSkillResponse> skill = skillCell->Data()->Skill();
  ShowSkill(skill->Skill_name().Str(), skill->Desc().Str(), skill->Skill_icon());
}

void GeneralOfficialRandPage::ShowSkill(const std::string& name, const std::string& desc,
                                        int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TipParent)) return;
  // The callback owns copies of the strings, since the references passed in may be gone by the
  // time the tip has loaded.
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId, *table->GetEngineElementTransform(TipParent),
      Unbound<void(Ref<resources::OfficialMiniSkillTip>)>(
          [name, desc, icon](Ref<resources::OfficialMiniSkillTip> tip) {
            if (tip) tip->SetSkillData(name, desc, icon);
          }));
}

// Builds the tier's skill cells from entries like "120#1#Name#Text", which shows icon 120 in
// colour; with 0 as the second part the icon is grey. Only the first four parts are read, and an
// entry with fewer leaves its cell unfilled.
void GeneralOfficialRandPage::FillSkillData(const List<protocol::String>& entries) {
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, protocol::String>(
      *this, TierSkillList, TierSkillTemplate, skills, entries,
      [this](ui::EmptyItem& cell, const protocol::String& entry) {
        const std::vector<std::string> parts = SplitAt(entry.Str(), '#');
        Ref<core::IVTRefData> table = cell.RefData();
        if (static_cast<int32_t>(parts.size()) < kSkillEntryParts || !table) return;
        const int32_t icon = TryParseInt32(parts[0]).value_or(0);
        // A held flag that does not parse counts as 0, so the skill is shown as not held.
        const bool held = TryParseInt32(parts[1]).value_or(0) != 0;
        VTRefDataExtension::SetTexture(*table, 1, icon);
        VTRefDataExtension::SetTextureGray(*table, 1, !held);
        const std::string& name = parts[2];
        const std::string& desc = parts[3];
        // The action captures name and desc by value; both refer into parts, which ends with this
        // call.
        cell.SetAction(Bind(this, [this, name, desc, icon] { ShowSkill(name, desc, icon); }));
      },
      nullptr, nullptr, true);
}

// Registers the two cell types along with the page, so one call covers all three.
void GeneralOfficialRandPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralOfficialRandPage>();
  OfficialRankAttrItem::Describe(registry);
  OfficialRankSkillItem::Describe(registry);
}

}  // namespace vt::generals
