/*
 * Shows the result of a child's fight from one battle report: the attacker's name and generals
 * when the attacker won, the target's otherwise. The window fills its elements when the report
 * arrives; the reward list and the statistics and log pages are loaded into their own mounts, and
 * those loads read the report again when they finish. Keys open the pages, replay the fight or
 * compare the two players. Going back removes the fight scenes and clears the loader before the
 * window itself closes.
 */
#include "features/family/equipment/child_fight_result_view.h"

#include <map>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/battle_ids.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_fight_result_pages.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::FightPlayerData;
using messages::VTQ_GeneralResponse;

// Callers test the result, so without a registered loader the replay and the final clearing are
// skipped.
Ptr<battle::IFightLoader> Loader() {
  return core::VTServices::Find<battle::IFightLoader>();
}

// Asks whether the user id was sent, not what it is: an id of 0 that was sent still counts.
bool HasUser(const Ptr<FightPlayerData>& side) {
  return side && side->__isset.player_userId;
}

}  // namespace

// Can run again for a new report: the cards are reused through gradingGeneralItems and the reward
// list through _awards. Without a report or an element table nothing changes.
void ChildFightResultView::_OnInit() {
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!report || !table) return;
  // Any state but kAttackerWon (1) counts as a loss. This one flag picks the title, the banner's
  // grey, the side shown, its generals and the closing animation.
  const bool win = report->Fight_state() == kAttackerWon;
  BaseExt::SetVisible(*table, WinTitle, win);
  BaseExt::SetVisible(*table, LossTitle, !win);
  Ext::SetSpriteGray(*table, Banner, !win);
  const std::string text =
      app::ConstDict::Instance()->GetStringDictValue(kResultTexts, report->Result_type()).Str();
  // Both titles get the same text; their visibility, set above, decides which one is read.
  Ext::SetText(*table, WinTitle, text);
  Ext::SetText(*table, LossTitle, text);
  const Ptr<FightPlayerData>& side = win ? report->AttackerData() : report->TargetData();
  const std::string name = side ? side->Player_name().Str() : std::string();
  const auto generals = win ? report->Attacker_generalList() : report->Target_generalList();
  Ext::UpdateListRef<ui::LegendLadderGeneralItem, Ptr<VTQ_GeneralResponse>>(
      *table, CardParent, CardTemplate, gradingGeneralItems,
      generals ? generals : List<Ptr<VTQ_GeneralResponse>>::Make(),
      [](ui::LegendLadderGeneralItem& card, const Ptr<VTQ_GeneralResponse>& general) {
        card.Init(general);
      },
      nullptr, nullptr, true);
  // Another player's name, shown as typed.
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(SideName)) {
    label->SetSupportEncoding(false);
  }
  Ext::SetText(*table, SideName, name);
  // The player's own side is recognised by role name, not by user id.
  Ext::SetColor(*table, SideName,
                name == app::VTUserInfo::GameRoleName ? app::Utils::GetMineNameColor()
                                                      : app::Utils::GetOtherNameColor());
  const auto awards = report->ListAward();
  // The block needs a win and at least one award. After a loss, or with an empty list, it is
  // hidden, though the list below is still built.
  BaseExt::SetVisible(*table, RewardBlock, win && awards && awards.Count() > 0);
  if (_awards) {
    _awards->Build(awards ? awards : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  } else if (engine::Transform* mount = table->GetEngineElementTransform(RewardMount)) {
    Ref<ChildFightResultView> self(this);
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(mount), [self](const Ref<ui::ResourcePrefabControl>& list) {
          if (!self || !list) return;
          self->_awards = list;
          list->StylePivot(ui::Pivot::Center);
          // Read the report again instead of capturing the awards: a newer one may have arrived
          // while the list was loading.
          const auto& now = self->VTThriftData();
          list->Build(now && now->ListAward() ? now->ListAward()
                                              : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
        });
  }
  // The comparison needs a target with a user id. ShowCompareView checks the attacker as well
  // before it opens anything.
  BaseExt::SetVisible(*table, CompareButton, HasUser(report->TargetData()));
  Ext::StartAnimation(*table, win ? WinAnimation : LossAnimation, true, true);
}

namespace {

// Rows on one side are enough: 0 attacks and 3 targets make a page that has something to show.
bool NothingToShow(const battle::VTFightResultCountPage& page) {
  return page.attacks.empty() && page.targets.empty();
}

bool NothingToShow(const battle::VTFightResultLogPage& page) {
  return page.Lines() == 0;
}

// A page without rows says so instead of showing an empty well.
template <class Page>
void ShowEmptyText(Page& page) {
  if (Ref<core::IVTRefData> parts = page.RefData()) {
    core::VTRefDataBaseExtension::SetVisible(*parts, ChildFightResultView::kPageEmptyText,
                                             NothingToShow(page));
  }
}

}  // namespace

// Shows a page, loading it on first use. A page already held gets the current report, is switched
// on and has its empty text worked out again; otherwise it is loaded into PageMount and kept in
// the given field.
template <class Page>
void ChildFightResultView::ShowPage(Ref<Page>& page, int component) {
  if (page) {
    page->SetVTThriftData(VTThriftData());
    page->Object().SetActive(true);
    ShowEmptyText(*page);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PageMount) : nullptr;
  // One flag serves both pages, so a log key pressed while the statistics page loads is dropped,
  // not queued.
  if (_isLoading || !mount) return;
  _isLoading = true;
  Ref<ChildFightResultView> self(this);
  Ref<Page>* field = &page;
  ui::ViewUtils::LoadComponent<Page>(component, Ref<engine::Transform>(mount),
                                     [self, field](const Ref<Page>& loaded) {
                                       if (!self) return;
                                       // Cleared before the result is tested, so that after a
                                       // failed load the next key press tries again.
                                       self->_isLoading = false;
                                       if (!loaded) return;
                                       // The field is the window's own, alive as long as it is.
                                       *field = loaded;
                                       loaded->SetVTThriftData(self->VTThriftData());
                                       ShowEmptyText(*loaded);
                                     });
}

// Closing is taken out first; the other keys go on to OnFunction.
void ChildFightResultView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ChildFightResultView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case StatisticsKey: return ShowPage(resultCountPage, kStatisticsComponent);
    case LogKey: return ShowPage(resultLogPage, kLogComponent);
    case ReplayKey:
      if (auto loader = Loader()) {
        if (auto controller = loader->Controller()) controller->Replay();
      }
      return;
    case CompareKey: return ShowCompareView();
    default: break;
  }
}

void ChildFightResultView::ShowCompareView() {
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  // Both sides must have a user id, since the comparison needs two players.
  if (!report || !HasUser(report->TargetData()) || !HasUser(report->AttackerData())) return;
  auto detail = [](const FightPlayerData& side) {
    return ui::PlayerDetail{side.Player_userId(), side.Player_name().Str(), side.Player_icon()};
  };
  // The attacker is Self and the target Other, whoever won. The details are held by value, so the
  // callback can use them after this window has gone.
  std::map<ui::PlayerCompareType, ui::PlayerDetail> players{
      {ui::PlayerCompareType::Self, detail(*report->AttackerData())},
      {ui::PlayerCompareType::Other, detail(*report->TargetData())}};
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      app::SceneIds::kPlayerCompare,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([players](Ref<ui::IVTSceneViewer> opened) {
        if (auto compare = RefCast<ui::IPlayerCompareView>(opened)) {
          // The compare type is set before Init, so it is in place when the players are filled in.
          compare->SetCompareGeneralType(kChildCompareType);
          compare->Init(players);
        }
      }));
}

// The cards are reset and the battle is taken down first; the base close comes last because the
// steps before it still use this window's members.
void ChildFightResultView::OnBack() {
  for (const auto& card : gradingGeneralItems) {
    if (card) card->ResetItem();
  }
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->Remove(battle::kFightViewScene, false, true);
    screens->Remove(battle::kChildFightViewScene, false, true);
  }
  if (auto loader = Loader()) loader->ClearAll(false);
  VTSceneViewer::OnBack();
}

void ChildFightResultView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildFightResultView>(ui::DescribeScreen<ChildFightResultView>);
}

}  // namespace vt::family
