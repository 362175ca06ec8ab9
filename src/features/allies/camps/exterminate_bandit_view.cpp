/*
 * Fills the bandit extermination screen from the server's replies and turns its keys into
 * requests. The screen keeps the dungeon and the overall award from the replies, then by the
 * reply's kind builds the rows, refreshes them, or refreshes them and opens the fight's result.
 * Each row draws one bandit with its formation and passes its keys up through OnOperation, where
 * the screen sends the request or opens the formation editor. Nothing is sent by Send or
 * OnOperation until a reply has brought the dungeon's id. Formation icons arrive later through
 * callbacks, so each batch carries a number that tells a late icon from a current one.
 */
#include "features/allies/camps/exterminate_bandit_view.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_result_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/output_robber.h"
#include "protocol/general/general.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::RobberInfo;
using messages::VTQ_AnnihilateRobberResponse;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

constexpr int kPlainCellPortrait = 1;
constexpr glm::vec4 kBeatenTint{0.5f, 0.5f, 0.5f, 1};
constexpr glm::vec4 kPlainTint{1, 1, 1, 1};
// The fight kind of the formation editor for a bandit.
constexpr int32_t kFamousGeneralFight = 4;

}  // namespace

// A bandit row. --------------------------------------------------------------------------------

void ExterminateBanditItem::Init(const Ptr<RobberInfo>& bandit) {
  // Kept even when it is null or the row has no table yet; _OnFunction and UpdateRows test it
  // before they use it.
  Resp = bandit;
  Ref<core::IVTRefData> table = RefData();
  if (!bandit || !table) return;
  // The bandit's name is another player's, shown as typed.
  if (Ref<ui::UILabel> name = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    name->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, bandit->Name().Str());
  VTRefDataExtension::SetText(*table, PowerLabel, app::Utils::GetValString(bandit->Fighting()));
  VTRefDataBaseExtension::SetVisible(*table, TitleHolder, !bandit->Title().Empty());
  VTRefDataExtension::SetText(*table, TitleLabel, bandit->Title().Str());
  // Holds the id of the frame that was chosen for this portrait, so that the tint below goes to
  // that one.
  const int portrait =
      ui::components::ShowHalfPortrait(*table, SmallPortrait, LargePortrait, bandit->Icon());
  // A beaten bandit's face is dimmed in whichever frame shows it. A tint rather than the grey
  // material, under which a half-length portrait draws nothing.
  VTRefDataExtension::SetColor(*table, portrait,
                               bandit->FightState() == kBeaten ? kBeatenTint : kPlainTint);
  // Each mark is set both ways, not just switched on, because Init runs again on rows already on
  // screen and an old mark would otherwise stay.
  VTRefDataBaseExtension::SetVisible(*table, BeatenPortraitMark, bandit->FightState() == kBeaten);
  VTRefDataBaseExtension::SetVisible(*table, FightingMark, bandit->FightState() == kFighting);
  VTRefDataBaseExtension::SetVisible(*table, BeatenMark, bandit->FightState() == kBeaten);
  // A ready award (1) shows the award mark with its animation, a taken one (2) shows the award and
  // claimed marks without it, and any other state shows neither mark.
  VTRefDataBaseExtension::SetVisible(
      *table, AwardMark,
      bandit->AwardState() == kAwardReady || bandit->AwardState() == kAwardTaken);
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, bandit->AwardState() == kAwardTaken);
  if (bandit->AwardState() == kAwardReady) {
    VTRefDataExtension::StartAnimation(*table, AwardAnimation, false, true);
  } else if (table->Exist(AwardAnimation)) {
    VTRefDataExtension::StopAnimation(*table, AwardAnimation);
  }
  // A record without a general list leaves the formation on show as it is, so an update may bring
  // the fight and award states alone.
  if (bandit->GeneralList()) ShowFormation(*bandit);
}

void ExterminateBanditItem::ClearFormation() {
  // Icons were taken from the pool and go back to it. The cells below are plain copies of a
  // template and are destroyed instead.
  for (const Ref<ui::VTGeneralIconItem>& icon : items) {
    if (icon) icon->PoolPush();
  }
  items.clear();
  // Goes over the addresses of the two lists, so that clear() empties the members themselves and
  // not copies.
  for (auto* cells : {&iconItems, &emptyItems}) {
    for (const Ref<engine::SceneObject>& cell : *cells) {
      if (!cell) continue;
      // Hidden at once, so that the grid, which lays out its shown cells, passes over it until
      // it is gone at the end of the frame.
      cell->SetActive(false);
      Object().Scene().Destroy(cell);
    }
    cells->clear();
  }
}

Ref<engine::SceneObject> ExterminateBanditItem::PlainCell(float scale) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* grid = table ? table->GetEngineElementTransform(FormationGrid) : nullptr;
  // Without a grid or a template there is no cell; both callers test for null and go on to the
  // next place.
  if (!grid || !table->Exist(EmptyTemplate)) return nullptr;
  Ref<engine::SceneObject> cell = VTRefDataBaseExtension::Instantiate(*table, grid, EmptyTemplate);
  if (cell) {
    // Switched on here, so the copy shows whether or not the template itself is active.
    cell->SetActive(true);
    cell->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
  }
  return cell;
}

void ExterminateBanditItem::ShowFormation(const RobberInfo& bandit) {
  Ref<core::IVTRefData> table = RefData();
  // The old cells go before any new one is made, as the new ones are added to the same grid and
  // lists.
  ClearFormation();
  const float scale = table->Exist(CellScale) ? table->GetElement<float>(CellScale) : 1.0f;
  std::vector<Ptr<VTQ_GeneralResponse>> instanced;
  for (const Ptr<VTQ_GeneralResponse>& general : bandit.GeneralList()) {
    // One general with an instance id above 0 is enough to choose the icons, and then only such
    // generals are shown. Of four generals, two with ids, in a formation of five places, two icons
    // appear and three empty cells follow.
    if (general && general->General_instance_id() > 0) instanced.push_back(general);
  }
  int shown = 0;
  if (!instanced.empty()) {
    // Marks this batch of icon requests. If batch 1 is still loading when Init starts batch 2, the
    // icons of batch 1 arrive with 1 against a filling_ of 2 and return to the pool; without the
    // number they would join the new formation.
    const uint64_t filling = ++filling_;
    for (const Ptr<VTQ_GeneralResponse>& general : instanced) {
      // Counted when the icon is asked for, not when it arrives, so that the number of empty
      // places below is right while icons still load.
      ++shown;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
          *table, FormationGrid, kIconPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this, filling, general, scale](Ref<ui::VTGeneralIconItem> icon) {
            if (!icon) return;
            // A later filling has its own icons.
            if (filling != filling_) return icon->PoolPush();
            icon->Object().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
            icon->SetGeneral(general, false);
            items.push_back(icon);
            // Icons come one by one, so the grid is laid out again after each. The table is
            // fetched anew, as this may run long after the request.
            if (Ref<core::IVTRefData> t = RefData()) {
              VTRefDataExtension::Reposition(*t, FormationGrid, true, true);
            }
          }));
    }
  } else {
    // Generals without an instance are shown by their portraits alone.
    for (const Ptr<VTQ_GeneralResponse>& general : bandit.GeneralList()) {
      if (!general) continue;
      Ref<engine::SceneObject> cell = PlainCell(scale);
      if (!cell) continue;
      // Counted only once the cell exists; a portrait that could not be made leaves its place to
      // an empty cell.
      ++shown;
      iconItems.push_back(cell);
      if (Ref<core::IVTRefData> parts = cell->GetComponent<core::IVTRefData>()) {
        VTRefDataExtension::SetGeneralSpriteIcon(*parts, kPlainCellPortrait, general->Icon(), false,
                                                 false);
      }
    }
  }
  // The number of places is the player's own attribute, not one of the bandit's.
  const int32_t places =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  // Fills up to the number of places: with 5 places and 3 generals it adds cells for 3 and 4. With
  // as many generals as places, or more, it adds none, and no general is cut.
  for (int k = shown; k < places; ++k) {
    Ref<engine::SceneObject> cell = PlainCell(scale);
    if (!cell) continue;
    emptyItems.push_back(cell);
    // An empty place shows its frame alone, not a face that no general wears.
    if (Ref<core::IVTRefData> parts = cell->GetComponent<core::IVTRefData>())
      VTRefDataBaseExtension::SetVisible(*parts, kPlainCellPortrait, false);
  }
  // Lays out the cells made here and now; the icons that arrive later lay the grid out themselves.
  VTRefDataExtension::Reposition(*table, FormationGrid, true, true);
}

void ExterminateBanditItem::_OnFunction(int keyEvent) {
  // A press before the row has its record, or before the screen has bound its callback, is
  // ignored.
  if (!Resp || !OnOperation) return;
  switch (keyEvent) {
    case FightKey: return OnOperation(BanditOp::Fight, Resp->UserId());
    // The id passed up depends on the operation: the fight's id for a replay, the bandit's user id
    // for a fight or a claim. That is why the callback takes 64 bits.
    case WatchKey: return OnOperation(BanditOp::Watch, Resp->Fight_id());
    case ClaimKey: return OnOperation(BanditOp::ClaimOne, Resp->UserId());
    default: break;
  }
}

void ExterminateBanditItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExterminateBanditItem>();
}

// The screen. ----------------------------------------------------------------------------------

void ExterminateBanditView::Send(BanditOp op, int32_t userId, int64_t fightId) {
  if (!_dungeonId) return;
  net::RequestFactory::SendVTQ_AnnihilateRobberRequest(static_cast<int8_t>(op), *_dungeonId, userId,
                                                       fightId);
}

void ExterminateBanditView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_AnnihilateRobberResponse>& reply = VTThriftData();
  if (!reply) return;
  // Fields missing from a reply keep the value an earlier one brought, so a fight or claim reply
  // may omit the dungeon and the award. Reading them without this test would overwrite the kept
  // values.
  if (reply->__isset.allAwardState) {
    _awardsState = reply->AllAwardState();
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, *_awardsState == Claimed);
    }
  }
  if (reply->__isset.dungeonId) _dungeonId = reply->DungeonId();
  if (reply->__isset.allAward) _awards = reply->AllAward();
  switch (reply->RespType()) {
    case BuildReply:
      if (reply->RobberInfoList()) Build(reply->RobberInfoList());
      return;
    // The rows take their new states first, so the screen behind the result is already up to date.
    // UpdateRows accepts a missing list, hence no test here.
    case FightReply: UpdateRows(reply->RobberInfoList()); return OpenFightResult(reply);
    case ClaimReply: return UpdateRows(reply->RobberInfoList());
    default: break;
  }
}

void ExterminateBanditView::Build(const List<Ptr<RobberInfo>>& bandits) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Old rows are hidden, not destroyed, and stay under their slots for the search below to find.
  // After five bandits a build with three reuses the first three rows and leaves the last two
  // hidden.
  for (const Ref<ExterminateBanditItem>& item : _items) {
    if (item) item->Object().SetActive(false);
  }
  _items.clear();
  for (int k = 0; k < bandits.Count(); ++k) {
    // Slots count from 1, the list from 0: the first bandit goes to slot 1.
    const int slot = k + 1;
    // A bandit without its slot is left out; the later ones keep their own slots.
    engine::Transform* place =
        table->Exist(slot) ? table->GetEngineElementTransform(slot) : nullptr;
    if (!place) continue;
    Ref<ExterminateBanditItem> row;
    // Stops at the first row found under the slot, so a slot gets a new row only when it has none.
    for (int c = 0; c < place->ChildCount() && !row; ++c) {
      row = place->GetChild(c).Object().GetComponent<ExterminateBanditItem>();
    }
    if (!row) {
      row = VTRefDataBaseExtension::Instantiate<ExterminateBanditItem>(*table, place, RowTemplate);
      if (!row) continue;
      // Bound once, when the row is made; a reused row still has its callback.
      row->OnOperation = Bind(this, &ExterminateBanditView::OnOperation);
    }
    row->Object().SetActive(true);
    row->Init(bandits[k]);
    _items.push_back(row);
  }
  VTRefDataExtension::StartAnimation(*table, BuildAnimation, false, true);
}

// Matches by user id and fills the matching row again. Rows that the list does not name stay as
// they are, and a bandit without a row gets none.
void ExterminateBanditView::UpdateRows(const List<Ptr<RobberInfo>>& bandits) {
  if (!bandits) return;
  for (const Ptr<RobberInfo>& bandit : bandits) {
    if (!bandit) continue;
    for (const Ref<ExterminateBanditItem>& item : _items) {
      if (item && item->Resp && item->Resp->UserId() == bandit->UserId()) item->Init(bandit);
    }
  }
}

void ExterminateBanditView::OpenFightResult(const Ptr<VTQ_AnnihilateRobberResponse>& reply) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The screen loads later, so the callback holds the reply itself and reads it once the result
  // view is there.
  screens->LoadAsync(
      battle::kFightResultViewScene, Bind(this, [this, reply](Ref<ui::IVTSceneViewer> viewer) {
        Ref<battle::FightResultView> result = RefCast<battle::FightResultView>(viewer);
        if (!result) return;
        const int64_t fight = reply->Fight_id();
        // The result view keeps this callback for its button, so it holds a reference that is
        // tested on each press, and the fight's id by value.
        Ref<ExterminateBanditView> self(this);
        result->OnClickButton = [self, fight] {
          if (self) self->Send(BanditOp::Watch, 0, fight);
        };
        result->Init(reply->State(), reply->UserId(), reply->UserName().Str(),
                     reply->GeneralList());
      }));
}

void ExterminateBanditView::OnOperation(BanditOp op, int64_t id) {
  if (!_dungeonId) return;
  switch (op) {
    case BanditOp::Fight: {
      // The callback carries every id in 64 bits; the user id is narrowed back to the 32 that the
      // request takes.
      const int32_t userId = static_cast<int32_t>(id);
      army::FormationEditorSettings settings;
      settings.embattleType = kFamousGeneralFight;
      // The editor, a screen of a lower level, closes this one as it opens: the fight is sent
      // for the dungeon and bandit of this moment, without the screen.
      settings.onSend = Unbound<void()>([dungeon = *_dungeonId, userId] {
        // Sent directly and not through Send, which would need this screen. No fight exists yet,
        // so the fight id is 0.
        net::RequestFactory::SendVTQ_AnnihilateRobberRequest(static_cast<int8_t>(BanditOp::Fight),
                                                             dungeon, userId, 0);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
    // Watch fills only the fight id and ClaimOne only the user id; the unused one is sent as 0.
    case BanditOp::Watch: return Send(BanditOp::Watch, 0, id);
    case BanditOp::ClaimOne: return Send(BanditOp::ClaimOne, static_cast<int32_t>(id), 0);
    // The remaining operations don't come from a row: ClaimAll is sent by the screen's own award
    // key.
    default: return;
  }
}

void ExterminateBanditView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case CloseKey: return OnBack();
    case AwardKey: {
      if (!_awards) return;
      // An award that came without its state is one still to win: it is previewed.
      const int32_t state = _awardsState.value_or(Preview);
      // States 0 and 3 both preview the award and state 1 claims it. For state 2, already claimed,
      // the key does nothing.
      if (state == Preview || state == PreviewAgain) return ui::AwardReview::Review(_awards, "");
      if (state == Claimable) Send(BanditOp::ClaimAll, 0, 0);
      return;
    }
    default: break;
  }
}

void ExterminateBanditView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExterminateBanditView>(ui::DescribeScreen<ExterminateBanditView>);
  // Build creates rows as components of this type, so they are registered together with their
  // screen.
  ExterminateBanditItem::Describe(registry);
}

}  // namespace vt::allies
