/*
 * Fills two windows from a ChildrenKillBandit record: the fight against the bandit leader and the
 * quick kill. Init may run again with a newer record; reward and cost lists are loaded once, kept,
 * and filled from the record stored last. Init also sets the callback that the main key runs. The
 * leader's fight passes through the formation editor and is sent from there, while the quick kill
 * is sent directly. The leader window also reports its closing to its opener exactly once, however
 * it closes.
 */
#include "features/family/hangup/child_hook_challenge_view.h"

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/family/hangup/child_hook_view.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChildrenKillBandit;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kImagePriority = 50;
constexpr int8_t kFreeKills = 1;

// Skips ids that the template does not have, so one Init can serve templates with fewer labels.
void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

std::string Const(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// Opens the editor for children only, with the given kind of fight. What happens on sending is
// left entirely to onSend, which is moved into the settings.
void OpenChildFormation(int32_t embattleType, Callback<void()> onSend) {
  army::FormationEditorSettings settings;
  settings.sceneId = army::kChildFormationEditorScene;
  settings.embattleType = embattleType;
  settings.generalType = state::GeneralType::Child;
  settings.onSend = std::move(onSend);
  army::OpenFormationEditor(std::move(settings));
}

// The leader. ----------------------------------------------------------------------------

void ChildHookChallengeView::Init(const Ptr<ChildrenKillBandit>& bandit) {
  // The record is stored before any loading starts, because the load callback reads bandit_ and
  // not the argument.
  Ref<core::IVTRefData> table = RefData();
  if (!bandit || !table) return;
  bandit_ = bandit;
  Say(*table, TitleLabel, bandit->Dungeon_general_name().Str());
  if (table->Exist(LeaderPicture)) {
    VTRefDataExtension::SetTexture(*table, LeaderPicture, bandit->Leader_icon(),
                                   static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                                   kImagePriority);
  }
  if (resourcePrefabControl) {
    resourcePrefabControl->Build(bandit->LeaderItemConditionList());
  } else if (!_isLoading && table->Exist(RewardMount)) {
    // One list per mount: a refill while it loads waits for it rather than loading another.
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)), _isLoading,
        [self = Ref<ChildHookChallengeView>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
          if (!self) return;
          // Cleared even when the load failed, so that the next Init can try again.
          self->_isLoading = false;
          if (!loaded) return;
          self->resourcePrefabControl = loaded;
          if (self->bandit_) loaded->Build(self->bandit_->LeaderItemConditionList());
        });
  }
  // Without a player manager the level counts as 0, so a leader who requires level 1 or more stays
  // locked.
  const int32_t level =
      state::PlayerMgr::HasInstance()
          ? state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel)
          : 0;
  // With a required level of 30, a player of 29 sees the level text with 30 and a disabled button;
  // at 30 the button is normal and the text is cleared. Clearing matters on a refill, where the
  // old text would otherwise stay.
  const bool below = level < bandit->Required_level();
  VTRefDataExtension::SetButtonState(
      *table, FightButton, below ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  Say(*table, LevelLabel, below ? Format(Const(kLevelText), bandit->Required_level()) : "");
  Say(*table, LeaderLabel, bandit->Leader_name().Str());
  // The leader of this moment, by value: a later record does not change the fight once chosen.
  const int32_t leader = bandit->Dungeon_general_id();
  // Each Init replaces the callback, so the key acts on the leader of the latest record.
  OnClickButton = Bind(this, [this, leader] {
    // The editor opens over this window; the fight goes out whether or not the window is still
    // there, and the window closes after it.
    Ref<ChildHookChallengeView> self(this);
    OpenChildFormation(kChildFightEmbattle, Unbound<void()>([leader, self] {
                         SendBandit(FightLeader, leader);
                         if (self) self->OnClose();
                       }));
  });
}

void ChildHookChallengeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FightKey:
      // Empty until Init has run with a record; the key does nothing before that.
      if (OnClickButton) OnClickButton();
      return;
    case CloseKey: return OnBack();
    default: break;
  }
}

void ChildHookChallengeView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The entry is played after a delay, so PlayEntry looks up the table and both transforms again
  // instead of relying on the state at the start.
  core::VTTickHelper::Waitfor(Bind(this, &ChildHookChallengeView::PlayEntry), kEntryDelay, this);
}

void ChildHookChallengeView::PlayEntry() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TitleLabel) || !table->Exist(BodyTarget)) return;
  engine::Transform* body = table->GetEngineElementTransform(TitleLabel);
  engine::Transform* target = table->GetEngineElementTransform(BodyTarget);
  if (!body || !target) return;
  // The place's world position, taken while the window itself may still be opening, moves on
  // once it has opened; a body that sits in its place settles at the place's origin instead.
  if (body->Parent() == target) {
    // Here the goal is the local origin, (0, 0, 0) under the target; the other branch passes the
    // target's world position and the extra true flag.
    ui::TweenPosition::Begin(body->Object(), kEntrySeconds, glm::vec3(0.0f));
  } else {
    ui::TweenPosition::Begin(body->Object(), kEntrySeconds, glm::vec3(target->Position()), true);
  }
  ui::TweenScale::Begin(body->Object(), kEntrySeconds, glm::vec3(1.0f));
}

// The given callback is not run. OnClosed takes its place as the completion, so the opener is told
// and the window unloaded in a fixed order.
void ChildHookChallengeView::PlayAnimOff(Callback<void()> callback) {
  (void)callback;
  VTSceneViewerNoneResponse::PlayAnimOff(Bind(this, &ChildHookChallengeView::OnClosed));
}

// The opener hears of the closing before the unload. If the unload then destroys the window,
// RunCloseProcess finds its flag set and does not report twice.
void ChildHookChallengeView::OnClosed() {
  RunCloseProcess();
  OnUnload();
}

void ChildHookChallengeView::_OnDestroy() {
  // A window removed without its close animation (a screen of its level opening over it) has
  // closed all the same: its opener still hears of it.
  RunCloseProcess();
  VTSceneViewerNoneResponse::_OnDestroy();
}

// Reached from both OnClosed and _OnDestroy. The flag is set before the callback runs, so a
// callback that closes the window again cannot start a second report.
void ChildHookChallengeView::RunCloseProcess() {
  if (closeProcessed_) return;
  closeProcessed_ = true;
  if (OnCloseProcess) OnCloseProcess();
}

void ChildHookChallengeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildHookChallengeView>(ui::DescribeScreen<ChildHookChallengeView>);
}

// The quick kill. ------------------------------------------------------------------------

void ChildHookQuikChallengeItem::Init(const Ptr<messages::VTQ_ResourceResponse>& record) {
  // Stored first: a record that arrives while the cell is loading only replaces this one, and the
  // loaded cell then shows the latest.
  record_ = record;
  if (_rewardCell) return _rewardCell->SetResponse(record);
  Ref<core::IVTRefData> table = RefData();
  if (_isLoading || !table || !table->Exist(CellMount)) return;
  _isLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellMount, kItemCell, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        _isLoading = false;
        if (!cell) return;
        _rewardCell = cell;
        cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        // The mode is set before the record, so the cell already has its simple form when it is
        // filled.
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        cell->SetResponse(record_);
      }));
}

void ChildHookQuikChallengeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildHookQuikChallengeItem>();
}

// Everything shown follows from two values, the free state and the kills left. Free with 2 left:
// the free label shows 2, the left label is empty, the cost is hidden and the button is normal.
// Not free with 3 left: the left label shows 3 and the cost appears. Not free with 0 left: a red
// 0, no cost and a disabled button.
void ChildHookQuikChallengeView::Init(const Ptr<ChildrenKillBandit>& bandit) {
  Ref<core::IVTRefData> table = RefData();
  if (!bandit || !table) return;
  bandit_ = bandit;
  VTRefDataExtension::UpdateListRef<ChildHookQuikChallengeItem,
                                    Ptr<messages::VTQ_ResourceResponse>>(
      *this, RewardParent, RewardTemplate, childHookQuikChallengeItems, bandit->FastResource(),
      [](ChildHookQuikChallengeItem& item, const Ptr<messages::VTQ_ResourceResponse>& record) {
        item.Init(record);
      },
      nullptr, nullptr, true);
  const bool free = bandit->FastKillState() == kFreeKills;
  const int32_t left = bandit->FastKillNum();
  Say(*table, FreeLabel, Format("{0}:{1}{2}", Const(kFreeBeforeText), left, Const(kFreeAfterText)));
  if (table->Exist(FreeLabel)) VTRefDataBaseExtension::SetVisible(*table, FreeLabel, free);
  // The colour code stands right before the number, so only the count turns red and the words
  // before it keep their colour.
  Say(*table, LeftLabel,
      free ? "" : Format("{0}:{1}{2}", Const(kLeftText), left == 0 ? "[FF0000]" : "", left));
  if (table->Exist(CostGroup)) {
    VTRefDataBaseExtension::SetVisible(*table, CostGroup, !free && left != 0);
  }
  if (consumablePrefabControl) {
    consumablePrefabControl->Build(bandit->KillResource());
  } else if (!_isLoading && table->Exist(CostMount)) {
    _isLoading = true;
    ui::ViewUtils::LoadConsumable(
        Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
        [self = Ref<ChildHookQuikChallengeView>(this)](
            const Ref<ui::ConsumablePrefabControl>& loaded) {
          if (!self) return;
          self->_isLoading = false;
          // A failed load stores null here, so the next Init takes the loading branch again.
          self->consumablePrefabControl = loaded;
          if (!loaded) return;
          // The shared list's half-size cells make the count unreadable.
          loaded->StyleItemScale(ChildHookQuikChallengeView::kCostScale);
          if (self->bandit_) loaded->Build(self->bandit_->KillResource());
        });
  }
  VTRefDataExtension::SetButtonState(
      *table, KillButton,
      free || left >= 1 ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  // Captured by value: the kill names the leader shown by this Init even if the record object
  // changes later.
  const int32_t leader = bandit->Dungeon_general_id();
  onButtonClick = Bind(this, [leader] { SendBandit(QuickKill, leader); });
}

void ChildHookQuikChallengeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case KillKey:
      if (onButtonClick) onButtonClick();
      return;
    case CloseKey: return OnBack();
    default: break;
  }
}

// The reward row is registered along with its window, so one call covers both.
void ChildHookQuikChallengeView::Describe(engine::ComponentRegistry& registry) {
  ChildHookQuikChallengeItem::Describe(registry);
  registry.Register<ChildHookQuikChallengeView>(ui::DescribeScreen<ChildHookQuikChallengeView>);
}

}  // namespace vt::family
