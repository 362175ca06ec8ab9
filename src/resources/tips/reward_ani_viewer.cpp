/*
 * Reveals rewards one at a time in a grid, with a delay between them, and scrolls as rows are
 * added. SetListResponse copies the records and starts SetReward, whose timers call AddAward until
 * the list is empty; listResponse is therefore a queue that shrinks, not a lasting list of the
 * awards. Cells come from a pool through callbacks, and items and names remember what OnBack must
 * return and restore. RewardAniTip reuses this for a ranking award, adds yes and no keys, and
 * shows a cost list through ResourcesItem.
 */
#include "resources/tips/reward_ani_viewer.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/item/award.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using core::VTTickHelper;
using ui::VTRefDataExtension;
constexpr float kCellScale = 1.2f;
// A reward's name may wrap once under its cell rather than be cut.
constexpr int kNameLines = 2;
// AddAward sets this height and also derives from it how far the label moves down; OnBack undoes
// both.
constexpr int kNameHeight = 50;

void ShowElement(core::IVTRefData& table, int id) {
  if (Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id)) {
    core::SceneObjectExtension::Show(*object);
  }
}

}  // namespace

void RewardAniViewer::PlaySound() {
  if (Ptr<ui::IAudioCtrl> audio = ui::Service<ui::IAudioCtrl>()) {
    audio->Play(kSound, ui::IAudioCtrl::kSound, false, false);
  }
}

void RewardAniViewer::_OnInit() {
  PlayAnimOn();
  PlaySound();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Can run well after _OnInit, at the end of the opening animation, so the record and the table
  // are fetched anew and checked again.
  auto opened = Bind(this, [this] {
    Ptr<messages::VTQ_AwardResponse> award = Record<messages::VTQ_AwardResponse>();
    Ref<core::IVTRefData> t = RefData();
    if (!award || !t) return;
    if (t->Exist(MessageLabel))
      VTRefDataExtension::SetText(*t, MessageLabel, award->Award_msg().Str());
    SetListResponse(award->ListResponse());
  });
  // The rewards start from the callback, so without a tween that can end they have to be started
  // directly, or the grid would stay empty.
  if (table->Exist(OpenAnimation) && table->GetEngineElement<ui::nTweenGroup>(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true, opened);
  } else {
    opened();
  }
}

void RewardAniViewer::SetListResponse(List<Reward> records) {
  // Copied because AddAward removes entries from the front; working on the record's own list would
  // empty the award itself. A null list becomes an empty one.
  listResponse = records ? records.Copy() : List<Reward>::Make();
  SetReward();
}

int RewardAniViewer::MaxColumn() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UITable> grid = table ? table->GetEngineElement<ui::UITable>(CellGrid) : nullptr;
  // A table laid out in no columns would leave the row count undefined: six, as for a grid.
  return grid && grid->columns > 0 ? grid->columns : kDefaultColumns;
}

void RewardAniViewer::shuffle(int maxColumn) {
  // Rewards that fit in a single row keep the order they came in.
  if (listResponse.Count() <= maxColumn) return;
  List<Reward> ordered = List<Reward>::Make();
  for (const Reward& record : listResponse) {
    const bool special = record && record->ItemDetail() &&
                         record->ItemDetail()->SingleGoodsType() == kSpecialGoodsType;
    if (special) {
      // Inserting at the front reverses the special ones among themselves: a, S1, b, S2 becomes
      // S2, S1, a, b. The others keep their order, null records included.
      ordered.Insert(0, record);
    } else {
      ordered.Add(record);
    }
  }
  listResponse = ordered;
}

void RewardAniViewer::ShowDone() {
  if (Ref<core::IVTRefData> table = RefData()) ShowElement(*table, DoneMark);
}

void RewardAniViewer::SetReward() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const engine::Value* delayValue =
      table->Exist(CellDelay) ? table->GetElement(CellDelay) : nullptr;
  // The pause between cells comes from the template's CellDelay element; without a value there it
  // is 0.1.
  const float addDelay =
      delayValue && !delayValue->IsNull() ? static_cast<float>(delayValue->AsDouble()) : 0.1f;
  const int maxColumn = MaxColumn();
  shuffle(maxColumn);
  VTTickHelper::LateUpdate(Bind(this,
                                [this](float) {
                                  if (Ref<core::IVTRefData> t = RefData()) {
                                    VTRefDataExtension::Reposition(*t, CellGrid, true, false);
                                  }
                                }),
                           this);
  const float first = kFirstDelay + addDelay;
  // Up to one row needs no scrolling, so a single timer drains the queue and then shows the done
  // mark.
  if (listResponse.Count() <= maxColumn) {
    VTTickHelper::Repeat(Bind(this, [this] { AddAward(); }), first, addDelay,
                         Bind(this, [this] { return listResponse.Empty(); }), this,
                         Bind(this, [this] { ShowDone(); }));
    return;
  }
  // Both timer stages count on through this counter, which has to outlive SetReward and is
  // therefore shared by the callbacks. It counts calls of AddAward, not cells that have arrived.
  auto added = MakePtr<int>(0);
  auto rest = Bind(this, [this, added, addDelay, maxColumn] {
    VTTickHelper::Repeat(
        Bind(this,
             [this, added, maxColumn] {
               AddAward();
               ++*added;
               Ref<core::IVTRefData> t = RefData();
               // Passes for the first cell of a new row: with 6 columns at 13, 19 and so on. The
               // 7th cell falls in the first stage, which does not scroll.
               if (*added % maxColumn != 1 || !t || !t->Exist(ScrollPanel)) return;
               Ref<engine::SceneObject> panel = t->GetEngineElementSceneObject(ScrollPanel);
               if (!panel) return;
               glm::vec3 target = glm::vec3(panel->GetTransform().LocalPosition());
               target.y += kScrollStep;
               ui::SpringPanel::Begin(*panel, target, kSpringStrength, true);
             }),
        addDelay, addDelay, Bind(this, [this] { return listResponse.Empty(); }), this,
        Bind(this, [this] {
          ShowDone();
          // Once the queue is empty the panel's spring is switched on again at intervals of
          // kSpringInterval, until the count reaches kSpringRepeats.
          auto repeats = MakePtr<int>(0);
          VTTickHelper::Repeat(Bind(this,
                                    [this, repeats] {
                                      ++*repeats;
                                      Ref<core::IVTRefData> t = RefData();
                                      Ref<ui::SpringPanel> spring =
                                          t && t->Exist(ScrollPanel)
                                              ? t->GetEngineElement<ui::SpringPanel>(ScrollPanel)
                                              : nullptr;
                                      if (spring) spring->SetEnabled(true);
                                    }),
                               kSpringInterval, kSpringInterval,
                               Bind(this, [repeats] { return *repeats >= kSpringRepeats; }), this,
                               nullptr);
        }));
  });
  // The first stage adds a full row and one cell more, 7 cells with 6 columns, then plays the rows
  // animation or goes straight on to rest. More than maxColumn records are queued on this path, so
  // there are enough for it.
  VTTickHelper::Repeat(
      Bind(this,
           [this, added] {
             AddAward();
             ++*added;
           }),
      first, addDelay, Bind(this, [added, maxColumn] { return *added >= maxColumn + 1; }), this,
      Bind(this, [this, rest] {
        Ref<core::IVTRefData> t = RefData();
        if (t && t->Exist(RowsAnimation) && t->GetEngineElement<ui::nTweenGroup>(RowsAnimation)) {
          VTRefDataExtension::StartAnimation(*t, RowsAnimation, false, true, rest);
        } else {
          rest();
        }
      }));
}

void RewardAniViewer::AddAward() {
  if (listResponse.Empty()) return;
  Reward record = listResponse[0];
  // Taken off before the table check: the timers stop on an empty list, so it must shrink even
  // when no cell can be made.
  listResponse.RemoveAt(0);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<RewardAniViewer> self(this);
  core::VTRefDataBaseExtension::InstantiatePoolUnitArgs<ui::ItemCellView, Reward>(
      *table, table->GetEngineElementTransform(CellGrid), ui::ItemCellView::kCellPrefab,
      static_cast<int>(app::VTLResType::PrefabUIComponent), record,
      Unbound<void(Ref<ui::ItemCellView>, Reward)>([self](Ref<ui::ItemCellView> cell,
                                                          Reward arrived) {
        if (!cell) return;
        // A cell that arrives after the dialog has gone goes straight back to its pool.
        if (!self) return cell->PoolPush();
        // OnBack returns to the pool what stands in this list, so a cell left out of it would not
        // go back.
        self->items.push_back(cell);
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        cell->SetScale(kCellScale);
        cell->SetResponse(arrived);
        if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
          if (cellTable->Exist(ui::ItemCellView::NameLabel) && arrived) {
            VTRefDataExtension::SetText(*cellTable, ui::ItemCellView::NameLabel,
                                        arrived->Resource().Str());
          }
          if (Ref<ui::UILabel> name =
                  cellTable->GetEngineElement<ui::UILabel>(ui::ItemCellView::NameLabel)) {
            engine::Transform& at = name->Object().GetTransform();
            // The original height, line count and position are saved before the changes below,
            // since the cell goes back to a pool and must not carry this dialog's label layout to
            // its next use.
            self->names.push_back({name, name->height(), name->maxLineCount(), at.LocalPosition()});
            // The name grows downwards: its first line stays where a single line lies.
            const double lower = (kNameHeight - name->height()) / 2.0;
            // With a height of 26 the label gains 24, half of it on either side of its centre, so
            // it moves down by (50 - 26) / 2 = 12. Dividing by 2.0 keeps the half of an odd
            // difference.
            at.SetLocalPosition(at.LocalPosition() - glm::dvec3(0, lower, 0));
            name->SetMaxLineCount(kNameLines);
            name->SetHeight(kNameHeight);
          }
        }
      }));
  VTRefDataExtension::Reposition(*table, CellGrid, false, true);
}

void RewardAniViewer::OnBack() {
  // Labels are restored before their cells go back to the pool, where another view could pick them
  // up. A label that is already gone is skipped.
  for (const PooledName& name : names) {
    if (!name.label) continue;
    name.label->SetMaxLineCount(name.maxLines);
    name.label->SetHeight(name.height);
    name.label->Object().GetTransform().SetLocalPosition(name.position);
  }
  names.clear();
  // The list is moved out and then cleared as well, because a moved-from vector is valid but its
  // content is unspecified.
  std::vector<Ref<ui::ItemCellView>> cells = std::move(items);
  items.clear();
  for (const Ref<ui::ItemCellView>& cell : cells) {
    if (cell) cell->PoolPush();
  }
  // Listeners hear of the closing before OnClose runs.
  app::GameEventManager::Instance()->Dispatch(kClosedEvent, nullptr);
  OnClose();
}

}  // namespace vt::resources

namespace vt::resources {

void RewardAniTip::_OnInit() {
  PlaySound();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Hidden at the start so that ShowDone can bring it back once the queue has run empty.
  if (Ref<engine::SceneObject> done =
          table->Exist(DoneMark) ? table->GetEngineElementSceneObject(DoneMark) : nullptr) {
    core::SceneObjectExtension::Hide(*done);
  }
  auto award = Record<messages::VTQ_WorldDungeonPVPAwardResponse>();
  if (!award) return;
  auto constants = app::ConstDict::Instance();
  if (table->Exist(RankingLabel)) {
    VTRefDataExtension::SetText(
        *table, RankingLabel,
        Format(constants->Get(kRankingText), award->Ranking(), award->User_name().Str()));
  }
  if (table->Exist(RankingNote)) {
    VTRefDataExtension::SetText(*table, RankingNote,
                                Format(constants->Get(kRankingNoteText), award->Ranking()));
  }
  // The rewards and the mark wait for the opening animation; the closure keeps the award that the
  // ranking texts were made from.
  auto opened = Bind(this, [this, award] {
    SetListResponse(award->AwardResource());
    Ref<core::IVTRefData> t = RefData();
    Ref<engine::SceneObject> mark =
        t && t->Exist(OtherPlayerMark) ? t->GetEngineElementSceneObject(OtherPlayerMark) : nullptr;
    if (!mark) return;
    // The mark shows when the award belongs to someone other than the player. It is set both ways,
    // so its state in the template does not matter.
    if (award->User_id() != app::VTUserInfo::GameUserId) {
      core::SceneObjectExtension::Show(*mark);
    } else {
      core::SceneObjectExtension::Hide(*mark);
    }
  });
  if (table->Exist(OpenAnimation) && table->GetEngineElement<ui::nTweenGroup>(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true, opened);
  } else {
    opened();
  }
}

void RewardAniTip::OnFunction(int code) {
  // Other codes are ignored and leave the tip open. For the two keys the answer is given first,
  // because OnBack closes the dialog.
  if (code != YesKey && code != NoKey) return;
  Answer(code == YesKey);
  OnBack();
}

}  // namespace vt::resources

namespace vt::resources {

// Once the list is loaded, a record is built at once. Before that a single load runs while pending
// is replaced: records A and B in quick succession cause one load, and its callback builds B.
void RewardAniTip::ResourcesItem(const Ptr<messages::VTQ_ResourceResponse>& record) {
  if (control) {
    control->Build(record);
    return;
  }
  // The latest record shows once the list has come.
  pending = record;
  Ref<core::IVTRefData> table = RefData();
  if (loadingControl || !table || !table->Exist(CostListMount)) return;
  // Set before the load starts, so that a callback running within the call would still leave the
  // flag cleared.
  loadingControl = true;
  Ref<engine::Transform> mount(table->GetEngineElementTransform(CostListMount));
  ui::ViewUtils::LoadConsumable(
      mount, [self = Ref<RewardAniTip>(this)](const Ref<ui::ConsumablePrefabControl>& list) {
        // The tip can be gone by the time the list arrives, hence the test of self before its
        // fields are touched.
        if (!self || !list) return;
        self->loadingControl = false;
        self->control = list;
        list->StyleItemScale(kCostScale);
        list->Build(self->pending);
      });
}

}  // namespace vt::resources
