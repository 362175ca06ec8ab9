/*
 * Shows one general's medal with its level, attributes, costs and skills, and sends the press that
 * unlocks or raises it. SetGeneral queries the server and OnFunction asks for the step; either
 * answer arrives in _OnInit, which fills the skill list, then runs FillData at once or after the
 * pressed button's animation. FillData unlocks the skills the new level has reached, so the list
 * must be filled before it. The pressed key is held in actionCode from the request until its
 * answer, and medalLv keeps the level unclamped, below 0 for a locked medal.
 */
#include "features/generals/pages/medal/general_medal_panel.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::GenralMedalSkill;
using ui::VTRefDataExtension;

constexpr float kCostCellScale = 0.75f;
constexpr float kScrollAfterList = 0.2f;
constexpr float kScrollAfterFill = 0.3f;
constexpr float kScrollStrength = 6.0f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// Resp is replaced even when the skill is null, but the visible parts then keep their former
// content. State 0 means locked; another value shows the picture in colour and hides the mark.
void GeneralMedalItem::Init(const Ptr<GenralMedalSkill>& skill) {
  Resp = skill;
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  const bool locked = skill->State() == 0;
  VTRefDataExtension::SetText(*table, NameLabel, skill->Name().Str());
  VTRefDataBaseExtension::SetVisible(*table, LockMark, locked);
  if (locked) VTRefDataExtension::SetAlpha(*table, LockMark, 1);
  VTRefDataExtension::SetTexture(*table, Picture, skill->Image());
  VTRefDataExtension::SetTextureGray(*table, Picture, locked);
}

// The state on Resp becomes 1 before the animation starts, so a second call returns at once and
// ScrollToFirstLocked already passes this skill over. The mark and the grey go only when the
// animation ends.
void GeneralMedalItem::UnLock() {
  if (!Resp || Resp->State() != 0) return;
  Resp->SetState(1);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto done = Bind(this, [this] {
    if (Ref<core::IVTRefData> t = RefData()) {
      VTRefDataBaseExtension::SetVisible(*t, LockMark, false);
      VTRefDataExtension::SetTextureGray(*t, Picture, false);
    }
  });
  // Without an animation element the end state is applied directly, so the skill never stays grey
  // for want of one.
  if (!table->Exist(UnlockAnimation)) return done();
  VTRefDataExtension::StartAnimation(*table, UnlockAnimation, true, true, done);
}

void GeneralMedalItem::_OnFunction(int keyEvent) {
  if (keyEvent == TipKey && OnClickItem) OnClickItem(Ref<GeneralMedalItem>(this));
}

void GeneralMedalItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMedalItem>();
}

void GeneralMedalPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kMedalResponse);
}

void GeneralMedalPanel::_OnDestroy() {
  // Mirrors _OnAwake in reverse: the handler is removed before the base class is torn down.
  _OnUnregisterResponseHandler(kMedalResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

void GeneralMedalPanel::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, HighPotentialPart,
                                     general->Potential() > kHighPotential);
  // The lock mark and shade are set from the general only when the id changes. The query below
  // goes out on every call, so setting the same general again refreshes the page.
  if (general->General_id() != generalId) {
    generalId = general->General_id();
    const bool locked = general->Medal_level() < 0;
    VTRefDataBaseExtension::SetVisible(*table, LockedMark, locked);
    VTRefDataExtension::SetAlpha(*table, LockedShade, locked ? 1.0f : 0.0f);
  }
  net::RequestFactory::SendVTQ_GenralMedalRequest(Query, generalId);
}

// A press before the first answer is ignored. The code does double duty: _OnInit takes it as the
// element id of the animation to play, so a button's key must equal its animation's id for one to
// be seen.
void GeneralMedalPanel::OnFunction(int code) {
  if (!VTThriftData()) return;
  actionCode = code;
  net::RequestFactory::SendVTQ_GenralMedalRequest(UnlockOrRaise, generalId);
}

void GeneralMedalPanel::_OnInit() {
  const Ptr<messages::VTQ_GenralMedalResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  medalLv = answer->MedalLevel();
  if (answer->GenralMedalSkillList()) {
    VTRefDataExtension::UpdateListRef<GeneralMedalItem, Ptr<GenralMedalSkill>>(
        *this, SkillTable, SkillTemplate, generalMedalItems, answer->GenralMedalSkillList(),
        [this](GeneralMedalItem& item, const Ptr<GenralMedalSkill>& skill) {
          item.OnClickItem = Bind(this, &GeneralMedalPanel::ShowSkillTip);
          item.Init(skill);
        },
        nullptr, nullptr, true);
    ScrollToFirstLocked(kScrollAfterList);
  }
  // A medal that is still locked after the request has nothing to celebrate: with medalLv at -1
  // the key is dropped and FillData runs directly.
  if (actionCode != -1 && medalLv < 0) actionCode = -1;
  // The pressed button's animation plays before the page shows the new level.
  if (actionCode != -1 && table->Exist(actionCode)) {
    VTRefDataExtension::StartAnimation(*table, actionCode, true, true,
                                       Bind(this, &GeneralMedalPanel::FillData));
  } else {
    FillData();
  }
  // The groups and the cost mount follow the answer at once, without waiting for the animation
  // that may delay FillData.
  const bool unlocked = answer->MedalLevel() >= 0;
  VTRefDataBaseExtension::SetVisible(*table, UnlockedGroup, unlocked);
  VTRefDataBaseExtension::SetVisible(*table, LockedGroup, !unlocked);
  if (answer->ConsumeList())
    BuildCosts(answer->ConsumeList(), unlocked ? CostMount : LockedCostMount);
  // Cleared so that the answer to a later plain query does not replay the animation.
  actionCode = -1;
}

void GeneralMedalPanel::BuildCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs,
                                   int mount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(mount)) return;
  engine::Transform* place = table->GetEngineElementTransform(mount);
  // One cost list serves both mounts: it is moved under the other when the medal passes from
  // locked to unlocked, then rebuilt.
  if (control) {
    if (control->GetTransform().Parent() != place) control->GetTransform().SetParent(place, false);
    control->Build(costs);
    return;
  }
  if (loadingCosts) return;
  loadingCosts = true;
  Ref<GeneralMedalPanel> self(this);
  // Calls made while the list loads return early, so the callback builds from the latest answer
  // and not from the costs that started the load.
  ui::ViewUtils::LoadConsumable(place, [self](const Ref<ui::ConsumablePrefabControl>& list) {
    if (!self) return;
    self->loadingCosts = false;
    self->control = list;
    const Ptr<messages::VTQ_GenralMedalResponse>& latest = self->VTThriftData();
    if (!list || !latest || !latest->ConsumeList()) return;
    list->StyleItemScale(kCostCellScale);
    list->Build(latest->ConsumeList());
  });
}

void GeneralMedalPanel::FillData() {
  const Ptr<messages::VTQ_GenralMedalResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // A locked medal is drawn as level 0, so -1 never reaches the icon lookup or the labels.
  const int32_t level = answer->MedalLevel() >= 0 ? answer->MedalLevel() : 0;
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  VTRefDataExtension::SetSpriteName(*table, MedalIcon,
                                    dict->GetI32DictValue(kIconSprites, level, 0));
  VTRefDataExtension::SetText(*table, LevelNumber, std::to_string(level));
  VTRefDataExtension::SetText(*table, CurrentLevelLabel, SafeFormat(Text(kLevelText), level));
  // The top is reached when the next level equals the current one: level 5 with next 5 shows the
  // top text, while level 5 with next 6 shows 6.
  VTRefDataExtension::SetText(*table, NextLevelLabel,
                              level == answer->NextMedalLevel()
                                  ? Text(kTopLevelText)
                                  : SafeFormat(Text(kLevelText), level + 1));
  if (answer->AttributeMap() && answer->NextAttributeMap()) {
    using Lines = ui::AttributeCtrl::Lines;
    Lines now = ui::AttributeCtrl::AttributeDictToList(answer->AttributeMap(),
                                                       ui::AttributeCtrl::kLineText);
    Lines next = ui::AttributeCtrl::AttributeDictToList(answer->NextAttributeMap(),
                                                        ui::AttributeCtrl::kLineText);
    // Fills one attribute column from the shared template. Each column keeps its own row vector,
    // and the next level's lines are wrapped in a green colour tag: "x" becomes "[00FF00]x[-]".
    auto bind = [this](int parent, std::vector<Ref<ui::AttributeLabelItem>>& rows,
                       const Lines& lines, bool green) {
      auto list = List<std::string>::Make();
      for (const std::string& line : lines) list.Add(green ? "[00FF00]" + line + "[-]" : line);
      VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
          *this, parent, AttributeTemplate, rows, list,
          [](ui::AttributeLabelItem& row, const std::string& line) { row.Init(line); }, nullptr,
          nullptr, true);
    };
    bind(CurrentAttributes, currentLabelItems, now, false);
    bind(NextAttributes, nextLabelItems, next, true);
  }
  // Opens the skills that the level covers but the answer still marks as locked. At level 3 a
  // skill requiring 3 plays its unlock, and one requiring 4 stays grey. Inactive rows are skipped,
  // whatever Resp they hold.
  for (const Ref<GeneralMedalItem>& item : generalMedalItems) {
    if (item && item->Object().ActiveSelf() && item->Resp && item->Resp->RequiredLevel() <= level &&
        item->Resp->State() == 0) {
      item->UnLock();
    }
  }
  ScrollToFirstLocked(kScrollAfterFill);
  VTRefDataExtension::Reposition(*table, SkillTable, false, true, true);
}

// The target is chosen when the delay ends, not when this is called, so it reflects unlocks made
// in between. The first active row with State 0 wins, in list order; with none, the list stays
// where it is.
void GeneralMedalPanel::ScrollToFirstLocked(float delay) {
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     Ref<core::IVTRefData> table = RefData();
                                     if (!table || !table->Exist(SkillScroll)) return;
                                     for (const Ref<GeneralMedalItem>& item : generalMedalItems) {
                                       if (!item || !item->Object().ActiveSelf() || !item->Resp ||
                                           item->Resp->State() != 0) {
                                         continue;
                                       }
                                       VTRefDataExtension::MovePanelToHotArea(
                                           *table, SkillScroll, &item->GetTransform(), true,
                                           nullptr, true, kScrollStrength);
                                       return;
                                     }
                                   }),
                              delay, this);
}

void GeneralMedalPanel::ShowSkillTip(Ref<GeneralMedalItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Resp || !table || !table->Exist(TipParent)) return;
  const Ptr<GenralMedalSkill> skill = item->Resp;
  std::string desc = skill->Desc().Str();
  // Below the required level the description gains a red line: with medalLv 3 and a requirement of
  // 5 it is added, at 5 it is not.
  if (medalLv < skill->RequiredLevel()) {
    desc += "\n\n[FF0000]" + SafeFormat(Text(kLevelText), skill->RequiredLevel()) +
            Text(kRequirementText) + "[-]";
  }
  const std::string name = skill->Name().Str();
  const int32_t image = skill->Image();
  // The callback holds copies of the texts and the image id, so it needs neither the item nor the
  // panel when the tip has loaded.
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId, *table->GetEngineElementTransform(TipParent),
      Unbound<void(Ref<resources::OfficialMiniSkillTip>)>(
          [name, desc, image](Ref<resources::OfficialMiniSkillTip> tip) {
            if (tip) tip->SetSkillData(name, desc, image);
          }));
}

void GeneralMedalPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMedalPanel>();
  GeneralMedalItem::Describe(registry);
}

}  // namespace vt::generals
