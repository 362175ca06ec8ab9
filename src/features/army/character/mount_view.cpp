/*
 * Runs the mount tab: it sends mount requests, draws each answer and drives single or automatic
 * upgrades. Answers enter through _OnInit, which sorts them by response type; the ones that carry
 * a mount are kept in `response`, and FillData, ShowCosts, NextStep and the level-up tween all
 * read from there. Buttons go the other way, through OnFunction to the upgrade driver, the skin
 * list screen or a panel loaded on first use. The added-attributes panel and the skill tip are
 * kept after loading and shown again on later presses, until ReleasePanels destroys them. Skill
 * cells report presses through a callback that FillData gives them.
 */
#include "features/army/character/mount_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/general/skill.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

using ui::components::Text;
using ui::components::Visible;

}  // namespace

// The tab. --------------------------------------------------------------------------------------

void MountTabView::_OnAwake() {
  CharacterTab::_OnAwake();
  auto events = app::GameEventManager::Instance();
  events->Register(MountListDataPanel::kRiddenEvent, Bind(this, &MountTabView::OnRidden));
  events->Register(MountListDataPanel::kTakenOffEvent, Bind(this, &MountTabView::OnTakenOff));
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both parts start hidden; LevelUp shows the LevelUpGroup for the length of its animation and
    // hides it again.
    Visible(*table, HiddenPart, false);
    Visible(*table, LevelUpGroup, false);
  }
}

// Gives back the same two event and method pairs that _OnAwake registered, so a handler added
// there needs its line here too. The HasInstance test covers a teardown in which the event manager
// is already gone.
void MountTabView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(MountListDataPanel::kRiddenEvent, Bind(this, &MountTabView::OnRidden));
    events->UnRegister(MountListDataPanel::kTakenOffEvent, Bind(this, &MountTabView::OnTakenOff));
  }
  CharacterTab::_OnDestroy();
}

void MountTabView::_OnDisable() {
  CharacterTab::_OnDisable();
  // Automatic upgrading ends when the tab is disabled, so a hidden tab does not go on spending
  // resources.
  driver.Stop();
}

void MountTabView::Load() {
  net::RequestFactory::Send_Mount_Request(LoadRequest, 0, 0);
}

// Destroys the scene objects of both lazily loaded panels. Clearing the references matters as
// much: OpenAdded and SkillClick take a non-null reference as "already loaded" and would otherwise
// reuse a destroyed panel instead of loading a new one.
void MountTabView::ReleasePanels() {
  if (mountAddPanel)
    mountAddPanel->Object().Scene().Destroy(Ref<engine::SceneObject>(&mountAddPanel->Object()));
  if (skillTip) skillTip->Object().Scene().Destroy(Ref<engine::SceneObject>(&skillTip->Object()));
  mountAddPanel = nullptr;
  skillTip = nullptr;
}

Ptr<app::OutEventParam> MountTabView::OnRidden(const Ptr<app::InputEventParam>&) {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, NotRiddenMark, true);
  return nullptr;
}

Ptr<app::OutEventParam> MountTabView::OnTakenOff(const Ptr<app::InputEventParam>&) {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, NotRiddenMark, false);
  return nullptr;
}

// Entry point for every answer to this tab. Some answers redraw the whole tab, while the skin,
// added-attributes and skill answers touch just their own panel or cell and return without
// FillData.
void MountTabView::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_MountsAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case MountAnswer:
      // An answer without a mount leaves the previous `response` in place, and FillData then
      // redraws from that one.
      if (answer->__isset.mountsResponse) response = answer->MountsResponse();
      return FillData();
    case UpgradeAnswer:
      if (answer->__isset.mountsResponse) {
        response = answer->MountsResponse();
        // The burst is tied to an answer that really brings a mount; without one the tab is just
        // redrawn.
        PlayBurst();
      }
      return FillData();
    case SkinAnswer: {
      if (!answer->__isset.skinResponse) return;
      // The skin belongs to the skin list screen, so it is passed on if that screen can be found
      // and dropped otherwise. The tab's own `response` stays as it was.
      if (auto skins = resources::SceneMgr::Instance()->Get<MountListDataPanel>(
              MountListDataPanel::kSceneId)) {
        skins->UpdateData(answer->SkinResponse());
      }
      return;
    }
    case AddedAnswer:
      // The text has nowhere to go until the panel exists, which is why OpenAdded sends its
      // request after the panel has loaded.
      if (answer->__isset.add_desc && mountAddPanel) mountAddPanel->Init(answer->Add_desc().Str());
      return;
    case SkillAnswer: {
      if (answer->__isset.mountsResponse) response = answer->MountsResponse();
      if (!response || !response->SkillList() || !skillItem || !skillItem->SkillResponse()) return;
      // The pressed cell still holds the skill from before the upgrade. Its id finds the new entry
      // in the refreshed list, and that cell alone is refilled.
      const int32_t id = skillItem->SkillResponse()->Skill_id();
      for (const auto& skill : response->SkillList()) {
        if (!skill || skill->Skill_id() != id) continue;
        skillItem->FillData(skill);
        // Pressed again, so that the open tip shows the new level.
        return SkillClick(skillItem);
      }
      return;
    }
    default: break;
  }
}

// Draws the tab from `response`, and can be repeated for the same answer. The order matters: the
// model block may call LevelUp, which sets upLv and stops the driver, and both the bar tween and
// AfterAnswer further down depend on that having happened.
void MountTabView::FillData() {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  const messages::VTQ_MountsResponse& r = *response;
  Text(*table, DescLabel, r.Desc().Str());
  Text(*table, NameLabel, r.Mounts_name().Str());
  Text(*table, NextDescLabel, r.Next_desc().Str());
  Text(*table, NextNameLabel, r.Next_mounts_name().Str());

  // With no model up yet there is nothing to compare with, so the first answer just records its
  // picture and level below and plays no level-up.
  if (mount) {
    // Both read the state before the model goes: a level-up that changes the picture plays its
    // animation and loads the new model.
    const bool newImage = mountImage != r.Image();
    // Example: with mountId 5 shown, an answer for 6 plays the level-up once and stores 6; the
    // next answer for 6 compares equal and just moves the bar.
    const bool levelUp = mountId != r.Mounts_id();
    if (newImage) {
      mount->Scene().Destroy(mount);
      mount = nullptr;
    }
    // The level now shown is remembered, or every later answer of the same picture would count
    // as a level-up again and stop auto-upgrading after each step.
    if (levelUp) {
      LevelUp();
      mountId = r.Mounts_id();
    }
  }
  if (!mount && table->Exist(ModelParent)) {
    // Picture and level are recorded when the load starts, not when it ends, so the ridden check
    // below already works with the new picture.
    mountImage = r.Image();
    mountId = r.Mounts_id();
    if (auto loader = state::FindService<state::IRoleLoader>()) {
      loader->Load(r.Next_image(), table->GetEngineElementSceneObject(ModelParent),
                   Bind(this, [this](const Ref<engine::SceneObject>& model) {
                     if (!model) return;
                     // `mount` stays null until a load finishes, so a second answer in the
                     // meantime starts another load. The model that arrives later replaces the
                     // earlier one, which is destroyed here so that two do not stand in the scene.
                     if (mount && mount != model) mount->Scene().Destroy(mount);
                     mount = model;
                   }));
    }
  }
  const int32_t ridden =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::player_mounts_image);
  Visible(*table, NotRiddenMark, ridden != mountImage);

  if (r.SkillList()) {
    for (int k = 0; k < kMaxSkills; ++k) {
      // A mount with fewer skills leaves the other cells out rather than empty.
      const auto skill = k < r.SkillList().Count() ? r.SkillList()[k] : nullptr;
      // Cells are numbered in a row from FirstSkill. A list of two skills shows FirstSkill and
      // FirstSkill + 1 and hides the remaining cells up to kMaxSkills. With no list at all the
      // loop is skipped and the cells keep their state.
      Visible(*table, FirstSkill + k, skill != nullptr);
      if (!skill || !table->Exist(FirstSkill + k)) continue;
      auto cell =
          table->GetEngineElementSceneObject(FirstSkill + k)->GetComponent<MountSkillItem>();
      if (!cell) continue;
      cell->FillData(skill);
      // Assigned rather than added, so filling the same cell again leaves it with one handler.
      cell->ClickItem = Bind(this, &MountTabView::SkillClick);
    }
  }
  if (table->Exist(ExpLabel)) {
    VTRefDataExtension::SetTextFormat(*table, ExpLabel, app::ConstDict::Instance()->Get(kExpText),
                                      r.Exp(), r.Upgrade_exp());
  }
  Text(*table, ChanceLabel, r.Probability_desc().Str());
  // While a level-up is filling the bar to its end, a tween from here would cut it short. The
  // level-up's own callback moves the bar to the new share afterwards.
  if (!upLv) {
    TweenBar(static_cast<float>(RoundHalfEven(BarShare(r.Exp(), r.Upgrade_exp()), kBarDecimals)),
             nullptr);
  }
  ShowCosts();
  // Comes last, after a possible LevelUp has stopped the driver, and hands over a step built from
  // the new answer, so that costs and mount id are current.
  driver.AfterAnswer(NextStep());
}

void MountTabView::PlayBurst() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(UpgradeBurst)) return;
  Visible(*table, UpgradeBurst, true);
  VTRefDataExtension::StartAnimation(*table, UpgradeBurst, false, true, Bind(this, [this] {
    // The table is fetched again because the animation ends long after this call, when the one
    // held above may no longer be there.
    if (Ref<core::IVTRefData> t = RefData()) {
      Visible(*t, UpgradeBurst, false);
    }
  }));
}

// Plays the level-up in two stages: the bar runs to full, then the callback clears upLv and runs
// it to the new level's share. The callback reads `response` at that moment, so an answer that
// arrived during the first stage is the one shown.
void MountTabView::LevelUp() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(LevelUpGroup)) {
    Visible(*table, LevelUpGroup, true);
    VTRefDataExtension::StartAnimation(*table, LevelUpGroup, true, false, Bind(this, [this] {
      if (Ref<core::IVTRefData> t = RefData()) {
        Visible(*t, LevelUpGroup, false);
      }
    }));
  }
  // The old level fills first; the new level's share follows once the bar is full.
  TweenBar(1.0f, Bind(this, [this] {
             upLv = false;
             if (!response) return;
             TweenBar(BarShare(response->Exp(), response->Upgrade_exp()), nullptr);
           }));
  upLv = true;
  // A new level ends automatic upgrading; the player has to start it again.
  driver.Stop();
}

// Moves the bar to `value`, where 1.0 is full, over kBarSeconds. Without a bar element it returns
// at once and `then` is not run.
void MountTabView::TweenBar(float value, Callback<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ExpBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ExpBar, value, true, kBarSeconds, std::move(then));
}

// Passes an empty list, never null, when there is no answer or it has no costs. The callback
// styles the loaded control and calls this method again, so the row is filled from the `response`
// of that time and not from the list captured before loading.
void MountTabView::ShowCosts() {
  auto costs = response && response->ResourceList() ? response->ResourceList()
                                                    : UpgradeDriver::Costs::Make();
  ShowCostRow(*this, &MountTabView::control, &MountTabView::loadingCosts_, CostMount, costs,
              [](MountTabView& view, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                view.ShowCosts();
              });
}

// Packs what the driver needs for one upgrade: the costs, whether the top level is reached (a next
// id of 0) and the request itself. Without an answer the step stays at its defaults, with no
// request set.
UpgradeDriver::Step MountTabView::NextStep() const {
  UpgradeDriver::Step step;
  if (!response) return step;
  step.costs = response->ResourceList();
  step.topLevel = response->Next_id() == 0;
  const int32_t id = response->Mounts_id();
  // The id is copied into the request, so a step stays bound to the mount it was built for even if
  // `response` changes later.
  step.send = [id] { net::RequestFactory::Send_Mount_Request(UpgradeRequest, id, 0); };
  return step;
}

void MountTabView::Upgrade() {
  driver.Once(NextStep());
}

void MountTabView::OnFunction(int code) {
  switch (code) {
    case AutoKey: return driver.StartAuto(NextStep());
    case OnceKey: return Upgrade();
    case AddedKey: return OpenAdded();
    case SkinsKey: return OpenSkins();
    default: break;
  }
}

// Opens the panel, loading it on the first press. Later presses reactivate the same object, which
// shows its previous text until the new answer arrives.
void MountTabView::OpenAdded() {
  if (mountAddPanel) {
    net::RequestFactory::Send_Mount_Request(AddedRequest, 0, 0);
    mountAddPanel->Object().SetActive(true);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // The flag keeps a second press during loading from creating a second panel.
  if (loadingPanel_ || !table || !table->Exist(PanelParent)) return;
  loadingPanel_ = true;
  app::LoadUnder<MountAddPanel>(MountAddPanel::kMountComponentId,
                                *table->GetEngineElementTransform(PanelParent),
                                Bind(this, [this](Ref<MountAddPanel> panel) {
                                  // Cleared before the null check, so that a failed load can be
                                  // tried again with the next press.
                                  loadingPanel_ = false;
                                  if (!panel) return;
                                  mountAddPanel = panel;
                                  net::RequestFactory::Send_Mount_Request(AddedRequest, 0, 0);
                                }));
}

void MountTabView::OpenSkins() {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // Taken at the press and captured by value, with 0 if no mount has arrived yet. The callback
  // uses nothing of the tab, so it does not depend on the tab still being there when the screen is
  // loaded.
  const int32_t current = response ? response->Mounts_id() : 0;
  screens->LoadAsync(MountListDataPanel::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([current](Ref<ui::IVTSceneViewer> s) {
                       if (auto skins = RefCast<MountListDataPanel>(s)) {
                         skins->SetGeneralId(MountListDataPanel::kPlayerRider);
                         skins->SetOpenType(MountListDataPanel::FromMountsTab);
                         skins->CurrentMountId = current;
                       }
                       // Sent after the fields above are set, so the list answer finds the screen
                       // already told whom it serves and which mount is current.
                       net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(kSkinListRequest);
                     }));
}

void MountTabView::SkillClick(Ref<MountSkillItem> item) {
  if (!item) return;
  // Remembered before the tip is known to exist. If cell A is pressed and then B while the tip
  // loads, the second press returns early, but the load callback reads skillItem and shows B.
  skillItem = item;
  if (skillTip) return ShowSkill(item->SkillResponse());
  Ref<core::IVTRefData> table = RefData();
  if (loadingTip_ || !table || !table->Exist(PanelParent)) return;
  loadingTip_ = true;
  app::LoadUnder<ui::VTQGeneralUpgradeSkillTip>(
      ui::VTQGeneralUpgradeSkillTip::kComponentId, *table->GetEngineElementTransform(PanelParent),
      Bind(this, [this](Ref<ui::VTQGeneralUpgradeSkillTip> tip) {
        loadingTip_ = false;
        if (!tip) return;
        skillTip = tip;
        tip->SetUpgradeAction(Bind(this, &MountTabView::SkillBttonClick));
        if (skillItem) ShowSkill(skillItem->SkillResponse());
      }));
}

void MountTabView::ShowSkill(const Ptr<messages::VTQ_GeneralSkillResponse>& skill) {
  if (!skillTip) return;
  skillTip->Object().SetActive(true);
  skillTip->SetGeneralSkillResponse(skill);
}

// The tip's upgrade button acts on the cell pressed last and sends its skill id with the mount
// level that FillData recorded.
void MountTabView::SkillBttonClick() {
  if (!skillItem || !skillItem->SkillResponse()) return;
  net::RequestFactory::Send_Mount_Request(SkillRequest, mountId,
                                          skillItem->SkillResponse()->Skill_id());
}

void MountTabView::Describe(engine::ComponentRegistry& registry) {
  // Registers the tab and also the two component types it works with, so one call covers all
  // three.
  registry.Register<MountTabView>(
      [](engine::ComponentDescriber<MountTabView>& d) { DescribeTab<MountTabView>(d); });
  MountAddPanel::Describe(registry);
  MountSkillItem::Describe(registry);
}

// The added attributes. -------------------------------------------------------------------------

void MountAddPanel::Init(const std::string& text) {
  // The text is kept even if there is no table to draw it on.
  desc = text;
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, DescLabel, desc);
}

void MountAddPanel::SetTitle(const std::string& title) {
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, TitleLabel, title);
}

void MountAddPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, true);
  }
}

// Closes in two steps: the hide animation runs and Hidden switches the object off at its end.
// Without that animation element the object is switched off at once, so the panel can still be
// closed.
void MountAddPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return Hidden();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, true, true,
                                     Bind(this, &MountAddPanel::Hidden));
}

void MountAddPanel::Hidden() {
  // Deactivated, not destroyed: MountTabView keeps its reference and activates the same object at
  // the next opening.
  Object().SetActive(false);
}

void MountAddPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void MountAddPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountAddPanel>(
      [](engine::ComponentDescriber<MountAddPanel>& d) { d.Method("Hide", &MountAddPanel::Hide); });
}

// A skill cell. ---------------------------------------------------------------------------------

void MountSkillItem::FillData(const Ptr<messages::VTQ_GeneralSkillResponse>& skillResponse) {
  // Stored before the checks, so a null skill replaces the old one although the label and icon
  // drawn earlier stay as they are.
  skill_ = skillResponse;
  Ref<core::IVTRefData> table = RefData();
  if (!skill_ || !table) return;
  Text(*table, LevelLabel, ui::components::LevelText(skill_->Skill_level()));
  if (table->Exist(IconTexture)) {
    VTRefDataExtension::SetTexture(*table, IconTexture, skill_->Skill_icon());
  }
}

void MountSkillItem::OnFunction() {
  // Passes the cell itself, since MountTabView uses one handler for all its cells and needs to
  // know which was pressed. A cell not yet given a handler ignores the press.
  if (ClickItem) ClickItem(Ref<MountSkillItem>(this));
}

void MountSkillItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void MountSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountSkillItem>();
}

}  // namespace vt::army
