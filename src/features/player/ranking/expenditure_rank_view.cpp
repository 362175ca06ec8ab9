/*
 * Shows the gold-spending event: a ranking with the player's own row pinned apart, and a list of
 * rewards that switches between rank and target tabs. A full-state answer fills everything through
 * ShowFullState, and a tab key then rebuilds the reward rows through OnFunction. A claim goes out
 * from the reward row itself, but its effect comes back to the screen, which finds the row by
 * award id and has it play its exit. The rows report the end of that exit through a callback, and
 * pCount tells the screen when to close the gaps. Each row saves the designed ends of its exit
 * steps on waking, because playing the exit shifts them.
 */
#include "features/player/ranking/expenditure_rank_view.h"

#include <string_view>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::GoldConsumeRankInfo;
using ui::VTRefDataExtension;
using Entries = List<Ptr<GoldConsumeRankInfo>>;
// Used for two separate texts: the sprite tokens in a reward's description, and the event's own
// description, which it cuts into two labels.
constexpr char kDescSeparator = '#';
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Keeps empty parts, so positions stay meaningful: "a##b" gives "a", "" and "b". A text without
// the separator comes back whole as the single part, and an empty text gives one empty part, so
// the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, from)) {
    parts.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.emplace_back(text.substr(from));
  return parts;
}

// Finds the first position tween of a group on the node. It returns null when the node, its tween
// group or such a step is missing, and the callers then skip that step. The pointer is not owned,
// so it is fetched anew for each use and not kept.
ui::nTweener* PositionStep(engine::SceneObject* node, int group) {
  Ref<ui::nTweenGroup> timeline = node ? node->GetComponent<ui::nTweenGroup>() : nullptr;
  if (!timeline) return nullptr;
  std::vector<ui::nTweener*> steps = timeline->GetTweeners(group, ui::nTweenStyle::Position);
  return steps.empty() ? nullptr : steps.front();
}

}  // namespace

// Walks the text from left to right, eating one brace token per turn. "Get {coin#32#24} now" gives
// the text "Get ", a sprite "coin" of 32 by 24, and the text " now".
std::vector<DescriptionPiece> DescriptionPieces(const std::string& desc) {
  std::vector<DescriptionPiece> pieces;
  auto add = [&pieces](std::string_view piece) {
    if (piece.find(kDescSeparator) == std::string_view::npos) {
      pieces.push_back({std::string(piece)});
      return;
    }
    const std::vector<std::string> parts = Split(piece, kDescSeparator);
    // Parts beyond the third are ignored, so "coin#32#24#x" is still a sprite of 32 by 24.
    if (parts.size() < 3) return;
    // Only a plain run can hold a brace (a stray closing one, or an opening one left unclosed):
    // its "#" makes no token, and no sprite is named with a brace in it.
    if (parts[0].find_first_of("{}") != std::string::npos) return;
    // A size that is no whole number leaves the sprite out instead of stopping the row.
    const std::optional<int32_t> width = TryParseInt32(parts[1]);
    const std::optional<int32_t> height = TryParseInt32(parts[2]);
    if (!width || !height) return;
    pieces.push_back({parts[0], true, *width, *height});
  };
  std::string_view rest = desc;
  while (!rest.empty()) {
    const size_t open = rest.find('{');
    // The search for the closing brace begins at the opening one, so a stray "}" earlier in the
    // run stays part of the text. With no opening brace, close becomes npos as well, and the one
    // test below covers both cases by adding the remainder as a single piece.
    const size_t close = open == std::string_view::npos ? open : rest.find('}', open);
    if (close == std::string_view::npos) {
      add(rest);
      break;
    }
    if (open > 0) add(rest.substr(0, open));
    // A piece in braces counts even when empty; only the empty text between them is dropped.
    add(rest.substr(open + 1, close - open - 1));
    rest = rest.substr(close + 1);
  }
  return pieces;
}

// Reward row. -------------------------------------------------------------------------------

void ExpenditureRankItem::_OnAwake() {
  // The ends of both steps are saved here, before PlayAnimation can shift them. ResetAnimationData
  // writes these values back, so a step that is missing here simply leaves its saved ends at zero.
  VTRefBehaviour::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> group = table && table->Exist(ExitAnimation)
                                       ? table->GetEngineElementSceneObject(ExitAnimation)
                                       : nullptr;
  if (ui::nTweener* nudge = PositionStep(group.Get(), kNudgeGroup)) {
    nudgeFrom = nudge->tweener.from;
    nudgeTo = nudge->tweener.to;
  }
  if (ui::nTweener* leave = PositionStep(group.Get(), kLeaveGroup)) {
    leaveFrom = leave->tweener.from;
    leaveTo = leave->tweener.to;
  }
}

// Binds a record to a row that may have shown another one before. A null entry still stops the
// exit, clears Resp and sets the visibility of the target-only part, but leaves the other widgets
// as they were.
void ExpenditureRankItem::Init(int tab, const Ptr<GoldConsumeRankInfo>& entry) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::nTweenGroup> timeline = table->Exist(ExitAnimation)
                                      ? table->GetEngineElement<ui::nTweenGroup>(ExitAnimation)
                                      : nullptr;
  if (timeline) {
    // A reused row may still be in the middle of its exit. Clearing the callback before stopping
    // means OnExitFinished cannot run for the old exit and hide the row under its new record.
    timeline->SetFinish(nullptr);
    timeline->StopImmediate();
  }
  // Set before the cells are asked for, because OnCellsLoaded builds from Resp and not from the
  // entry that started the load.
  Resp = entry;
  VTRefDataBaseExtension::SetVisible(*table, TargetOnly, tab == TargetRewards);
  if (!entry) return;
  if (entry->Award()) {
    if (control) {
      control->Build(entry->Award());
    } else if (!isLoad && table->Exist(RewardMount)) {
      // Marks the load as asked for, so that further calls to Init before the cells arrive do not
      // start a second one. Those calls only change Resp, which the arriving cells then read.
      isLoad = true;
      ui::ViewUtils::LoadAwards(
          Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)),
          [owner = Ref<ExpenditureRankItem>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
            if (owner) owner->OnCellsLoaded(cells);
          });
    }
  }
  if (!entry->Desc().Str().empty()) ShowDescription(entry->Desc().Str());
  if (tab == TargetRewards) ShowProgress(*entry);
}

// Runs once the reward cells exist. Scale and padding come from the row's own reference table and
// are applied before the first Build; later records go straight to control->Build in Init.
void ExpenditureRankItem::OnCellsLoaded(const Ref<ui::ResourcePrefabControl>& cells) {
  Ref<core::IVTRefData> table = RefData();
  if (!cells || !table) return;
  control = cells;
  table->VTRefSet<double>(CellScale, [&cells](const double& scale) {
    cells->StyleItemScale(static_cast<float>(scale));
  });
  if (table->Exist(CellPadding)) {
    const std::vector<double> padding = table->GetArrayElement<double>(CellPadding);
    // Padding is a pair, so an array with fewer than two numbers is ignored instead of being read
    // past its end.
    if (padding.size() >= 2) {
      cells->StyleItemPadding({static_cast<float>(padding[0]), static_cast<float>(padding[1])});
    }
  }
  // Built from the record bound now, which may be newer than the one that asked.
  if (Resp && Resp->Award()) cells->Build(Resp->Award());
}

// Rebuilds the line of texts and sprites out of widgets kept from earlier descriptions. All of
// them are first moved under the parking node, then as many as needed are moved back in piece
// order. After "a {x#8#8} b" two labels and one sprite are kept; a following "c" takes one label
// and leaves the other two widgets parked.
void ExpenditureRankItem::ShowDescription(const std::string& desc) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parking = table->GetEngineElementTransform(Parking);
  engine::Transform* pieces = table->GetEngineElementTransform(PieceTable);
  if (!parking || !pieces) return;
  for (const Ref<ui::UISprite>& sprite : uISprites) {
    if (sprite) sprite->GetTransform().SetParent(parking, false);
  }
  for (const Ref<ui::UILabel>& label : uILabels) {
    if (label) label->GetTransform().SetParent(parking, false);
  }
  size_t sprites = 0;
  size_t labels = 0;
  // Each piece takes the next parked widget of its kind, or a new one once they run out.
  auto next = [&]<class W>(std::vector<Ref<W>>& kept, size_t& used, int templateId) -> Ref<W> {
    if (used < kept.size()) {
      Ref<W> widget = kept[used++];
      if (widget) widget->GetTransform().SetParent(pieces, false);
      return widget;
    }
    Ref<W> made = VTRefDataBaseExtension::Instantiate<W>(*table, pieces, templateId);
    if (made) {
      made->Object().SetActive(true);
      kept.push_back(made);
      ++used;
    }
    return made;
  };
  for (const DescriptionPiece& piece : DescriptionPieces(desc)) {
    if (piece.sprite) {
      if (Ref<ui::UISprite> sprite = next(uISprites, sprites, SpriteTemplate)) {
        sprite->SetSpriteName(piece.text);
        sprite->SetDimensions(piece.width, piece.height);
      }
    } else if (Ref<ui::UILabel> label = next(uILabels, labels, LabelTemplate)) {
      label->SetText(piece.text);
    }
  }
  // Laid out last, when every piece has its text or size, as those decide how much room each one
  // takes.
  VTRefDataExtension::Reposition(*table, PieceTable, false);
}

void ExpenditureRankItem::ShowProgress(const GoldConsumeRankInfo& entry) {
  Ref<core::IVTRefData> table = RefData();
  // Meeting the target exactly counts as reached: 100 of 100 uses ReachedColour and enables the
  // claim button, while 99 of 100 uses BelowTargetColour and shows the button disabled.
  const bool reached = entry.Num() >= entry.MaxNum();
  VTRefDataExtension::SetText(*table, ProgressLabel,
                              std::to_string(entry.Num()) + "/" + std::to_string(entry.MaxNum()));
  const int colourElement = reached ? ReachedColour : BelowTargetColour;
  // The colour is stored as the text of a label in the row, so it can be changed in the scene
  // without touching the code. If that label is absent, the progress text keeps the colour it has.
  Ref<ui::UILabel> colourText =
      table->Exist(colourElement) ? table->GetEngineElement<ui::UILabel>(colourElement) : nullptr;
  if (colourText) {
    VTRefDataExtension::SetGradientColor(*table, ProgressLabel, kWhite,
                                         app::Utils::ParseColor(colourText->text()));
  }
  if (Ref<ui::VTUIEventTrigger> claim =
          table->GetEngineElement<ui::VTUIEventTrigger>(ClaimButton)) {
    claim->SetState(reached ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
}

// Has to run before each PlayAnimation, which adds the row's position to whatever the steps hold.
// For a row at y -100 and a designed start of 0, the exit starts at -100; a second exit without
// this reset would start at -200.
void ExpenditureRankItem::ResetAnimationData() {
  Ref<core::IVTRefData> table = RefData();
  engine::SceneObject* group = table && table->Exist(ExitAnimation)
                                   ? table->GetEngineElementSceneObject(ExitAnimation).Get()
                                   : nullptr;
  if (ui::nTweener* nudge = PositionStep(group, kNudgeGroup)) {
    nudge->tweener.from = nudgeFrom;
    nudge->tweener.to = nudgeTo;
  }
  if (ui::nTweener* leave = PositionStep(group, kLeaveGroup)) {
    leave->tweener.from = leaveFrom;
    leave->tweener.to = leaveTo;
  }
}

// The finish callback runs inside this call when the row has no exit timeline, so a caller must
// have its own bookkeeping done beforehand.
void ExpenditureRankItem::PlayAnimation(Callback<void()> finish) {
  finish_ = std::move(finish);
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::nTweenGroup> timeline = table && table->Exist(ExitAnimation)
                                      ? table->GetEngineElement<ui::nTweenGroup>(ExitAnimation)
                                      : nullptr;
  if (!timeline) return OnExitFinished();
  // The steps are designed around the origin, but they set the row's position outright. Adding the
  // current local position makes the row move away from its place in the grid. The fourth
  // component is zero and leaves that part of the step unchanged.
  const glm::dvec3 at = GetTransform().LocalPosition();
  const glm::vec4 here{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z),
                       0};
  for (int group : {kNudgeGroup, kLeaveGroup}) {
    if (ui::nTweener* step = PositionStep(&timeline->Object(), group)) {
      step->tweener.from += here;
      step->tweener.to += here;
    }
  }
  // Rewound only after the ends have been shifted, so that the exit begins at the shifted start.
  // The finish callback is set before the start for the same reason: the run must find it in
  // place.
  timeline->ResetToBegin();
  timeline->SetFinish(Bind(this, &ExpenditureRankItem::OnExitFinished));
  timeline->OnStart(false, 1.0f);
}

void ExpenditureRankItem::OnExitFinished() {
  Object().SetActive(false);
  // The callback is moved out and the field cleared before the call, so a callback that starts
  // another exit on this row can store a new one without it being wiped afterwards. The row is
  // already hidden by then, which lets the screen lay out the grid without it.
  Callback<void()> finish = std::move(finish_);
  finish_ = nullptr;
  if (finish) finish();
}

// Only sends the request. The row changes nothing by itself; it leaves when the screen receives
// the claim answer carrying the same award id.
void ExpenditureRankItem::OnFunction() {
  if (!Resp) return;
  net::RequestFactory::SendVTQ_GoldConsumeRankRequest(kClaim, Resp->Id(), Resp->AwardId());
}

void ExpenditureRankItem::_OnFunction(int keyEvent) {
  if (keyEvent == ClaimKey) OnFunction();
}

void ExpenditureRankItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExpenditureRankItem>();
}

// Screen. -----------------------------------------------------------------------------------

void ExpenditureRankView::HandleGotoExtraEvent(int extraId) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetTexture(*table, Background, extraId, kBackgroundType);
  }
  // Parsed here once and handed to every ranking row, the pinned one included. Until this has run,
  // color is an empty optional and the rows receive it as such.
  color = app::Utils::ParseColor(kOwnNameColour);
}

void ExpenditureRankView::_OnInit() {
  const Ptr<messages::VTQ_GoldConsumeRankResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == FullState) return ShowFullState(*answer);
  // A claim answer makes sense only after a full state has supplied the target list; before that
  // it is ignored, as is any other answer type.
  if (answer->RespType() == ClaimAnswer && targetAwards) Claimed(answer->AwardId());
}

void ExpenditureRankView::ShowFullState(const messages::VTQ_GoldConsumeRankResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  rankInfos = answer.PlayerRankList();
  rankAwards = answer.AwardRankList();
  targetAwards = answer.PlayerAwardList();
  helperTxt = answer.Concent().Str();
  if (rankInfos) {
    // The player's own record is found by user id and pinned below. A rank of -1 takes it out of
    // the scrolling list: with ranks 1, 2 and an own -1, the list has two rows and the pinned row
    // shows the third record. An own rank of 2 appears in both places.
    Ptr<GoldConsumeRankInfo> own;
    for (const Ptr<GoldConsumeRankInfo>& entry : rankInfos) {
      if (entry && entry->UserId() == app::VTUserInfo::GameUserId) {
        own = entry;
        break;
      }
    }
    // The list shown is the screen's own copy, so the answer keeps every entry it came with.
    Entries shown = Entries::Make();
    for (const Ptr<GoldConsumeRankInfo>& entry : rankInfos) {
      if (!(entry == own && own->Rank() == -1)) shown.Add(entry);
    }
    rankInfos = shown;
    VTRefDataExtension::UpdateWrapListRef<ui::RankingItem, Ptr<GoldConsumeRankInfo>>(
        *this, RankList, RankTemplate, kRankRows, rankingItems, rankInfos,
        [this](ui::RankingItem& row, const Ptr<GoldConsumeRankInfo>& entry) {
          row.OnItemClick = Bind(this, &ExpenditureRankView::RankItemClick);
          row.Init(entry, color);
        });
    // A player absent from the ranking still gets a pinned row, filled from a stand-alone record
    // with rank -1 and nothing spent.
    if (!own) {
      own = MakePtr<GoldConsumeRankInfo>();
      own->SetUserId(app::VTUserInfo::GameUserId);
      own->SetRank(-1);
      own->SetPay_gold(0);
    }
    ShowOwnRow(own);
    if (!targetAwards) OnFunction(RankTabKey);
  }
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              app::Utils::GetTimeResidue(answer.Countdown()));
  const std::string desc = answer.Desc().Str();
  if (!desc.empty()) {
    // The first part goes to one label and the second to the other, so "Spend gold#Win prizes"
    // fills both. With no separator neither label is touched, and parts after the second are
    // dropped.
    const std::vector<std::string> parts = Split(desc, kDescSeparator);
    if (parts.size() >= 2) {
      VTRefDataExtension::SetText(*table, FirstDesc, parts[0]);
      VTRefDataExtension::SetText(*table, SecondDesc, parts[1]);
    }
  }
  if (Ref<ui::VTUIEventTrigger> start =
          table->Exist(StartButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(StartButton)
                                    : nullptr) {
    start->HandleTriggers();
  }
}

void ExpenditureRankView::ShowOwnRow(const Ptr<GoldConsumeRankInfo>& own) {
  Ref<core::IVTRefData> table = RefData();
  // One pinned row for the screen's life; each full state refills it.
  if (!ownRow_) {
    engine::Transform* parent = table->GetEngineElementTransform(OwnRowParent);
    if (!parent) return;
    // Made from the same template as the list rows, so Init fills it in the same way. It is kept
    // in ownRow_ and not in rankingItems, which belongs to the wrapped list.
    ownRow_ = VTRefDataBaseExtension::Instantiate<ui::RankingItem>(*table, parent, RankTemplate);
    if (!ownRow_) return;
    ownRow_->GetTransform().SetLocalPosition({0, 0, 0});
    ownRow_->Object().SetActive(true);
  }
  ownRow_->Init(own, color);
  Ref<core::IVTRefData> row = ownRow_->RefData();
  if (!row) return;
  // These two changes follow Init on every refill, so they replace whatever name and portrait Init
  // has put there for the player.
  VTRefDataBaseExtension::SetVisible(*row, ui::RankingItem::Portrait, false);
  VTRefDataExtension::SetConstText(*row, ui::RankingItem::NameLabel, kOwnNameText);
}

// Takes the reward out of the target list first and then looks for a row showing it. If the rank
// tab is open, no row matches and nothing plays, but the target tab will be built without that
// reward next time.
void ExpenditureRankView::Claimed(int32_t awardId) {
  Ptr<GoldConsumeRankInfo> claimed;
  for (const Ptr<GoldConsumeRankInfo>& entry : targetAwards) {
    if (entry && entry->AwardId() == awardId) {
      claimed = entry;
      break;
    }
  }
  if (!claimed) return;
  targetAwards.Remove(claimed);
  for (const Ref<ExpenditureRankItem>& row : consumeRankInfos) {
    // Compares the record itself, not its id. The local claimed keeps the record alive after its
    // removal from the list, so the comparison still holds.
    if (!row || row->Resp != claimed) continue;
    // Counted before the exit starts, because PlayAnimation may finish at once and call
    // OnExitFinished, which counts down.
    ++pCount;
    row->ResetAnimationData();
    row->PlayAnimation(Bind(this, &ExpenditureRankView::OnExitFinished));
    return;
  }
}

void ExpenditureRankView::OnExitFinished() {
  // The rows close the gap once the last running exit has ended.
  if (--pCount > 0) return;
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, RewardGrid);
}

void ExpenditureRankView::OnFunction(int code) {
  // Refilling a row cancels its running exit without a report, so a count left from the previous
  // tab might never come down to zero and the grid would not close its gaps.
  pCount = 0;
  // Any code other than the two tab keys gives a null list, and the rows on screen stay as they
  // are.
  const Entries& shown = code == RankTabKey     ? rankAwards
                         : code == TargetTabKey ? targetAwards
                                                : Entries();
  if (!shown) return;
  VTRefDataExtension::UpdateListRef<ExpenditureRankItem, Ptr<GoldConsumeRankInfo>>(
      *this, RewardGrid, RewardTemplate, consumeRankInfos, shown,
      [code](ExpenditureRankItem& row, const Ptr<GoldConsumeRankInfo>& entry) {
        // The key code doubles as the row's tab number: RankTabKey equals RankRewards (1) and
        // TargetTabKey equals TargetRewards (2). These values have to stay paired.
        row.Init(code, entry);
      },
      [this] {
        Ref<core::IVTRefData> table = RefData();
        if (!table) return;
        // The grid is laid out before the scroll returns to its start, so the reset works with the
        // new rows' positions.
        VTRefDataExtension::Reposition(*table, RewardGrid);
        if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RewardScroll))
          scroll->ResetPosition();
      });
}

void ExpenditureRankView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: return OnFunction(keyEvent);
  }
}

void ExpenditureRankView::RankItemClick(Ref<ui::RankingItem> row) {
  // A record without a positive user id belongs to no player whose details could be opened.
  if (row && row->GoldCRankInfo && row->GoldCRankInfo->UserId() > 0) {
    ui::ViewUtils::OpenPlayerInfoView(row->GoldCRankInfo->UserId(), true);
  }
}

void ExpenditureRankView::OnHelp() {
  // Without a help text from the event, the general help of the base screen opens instead.
  if (helperTxt.empty()) return VTSceneViewer::OnHelp();
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>()) {
    help->OpenView(helperTxt, false, "");
  }
}

// Registers the reward row along with the screen, so registering the screen is enough to make its
// row template usable.
void ExpenditureRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExpenditureRankView>(ui::DescribeScreen<ExpenditureRankView>);
  ExpenditureRankItem::Describe(registry);
}

}  // namespace vt::player
