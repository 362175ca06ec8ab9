/*
 * Shows the player's generals for a story to choose from and runs the duel of skill rounds that
 * can follow. A tap on a row's card passes through the row and the panel to the callback given to
 * Select, which either ends the story step with success or calls StartDuel. StartDuel fills the
 * skill lists, cells and counters that the later steps share, so it has to come before UseSkill.
 * Each UseSkill plays a clash, books its result and calls NextRound, which deals new skills or,
 * after the last round, shows the result.
 */
#include "features/campaign/story/story_wild_guess_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/managers/general_info_manager.h"
#include "app/managers/story_general_skill_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/serialize/vt_serialize.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::campaign {
namespace {

using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

// The general's half-body picture: the record's, else its table row's.
int32_t ImageOf(const Ptr<VTQ_GeneralResponse>& general) {
  // Zero stands for "no picture" throughout: a missing general gives 0, a record whose Image is 0
  // falls back to the table row of its General_id, and a general without such a row gives 0 again.
  if (!general) return 0;
  if (general->Image() != 0) return general->Image();
  auto info = app::GeneralInfoManager::Instance()->GetItem(general->General_id());
  return info ? info->Image() : 0;
}

}  // namespace

// A general's row. ------------------------------------------------------------------------------

void StoryGeneralItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<VTQ_GeneralResponse>& general = VTThriftData();
  if (!table || !general) return;
  if (table->Exist(NameLabel)) {
    std::string name = general->Name().Str();
    // The tag comes from the general's table row, not from the record, so a general without a row
    // shows its name alone. With the tag "X" the label gets the name, a line break and "[X]".
    if (auto info = app::GeneralInfoManager::Instance()->GetItem(general->General_id())) {
      if (!info->SpecialTag().Str().empty()) name += "\n[" + info->SpecialTag().Str() + "]";
    }
    VTRefDataExtension::SetText(*table, NameLabel, name);
  }
  // A row given another general keeps its loaded card and only fills it anew. While a load is
  // still pending no second one is started, since OnCardLoaded reads the row's data at the moment
  // the card arrives.
  if (card) return card->SetGeneral(general, false);
  if (loadingCard_ || !table->Exist(CardMount)) return;
  loadingCard_ = true;
  app::LoadUnder<ui::VTGeneralHalfImageItem>(kCard, *table->GetEngineElementTransform(CardMount),
                                             Bind(this, &StoryGeneralItemView::OnCardLoaded));
}

void StoryGeneralItemView::OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> loaded) {
  // Cleared before the null check, so that a failed load leaves the row free to ask for the card
  // again at its next _OnInit.
  loadingCard_ = false;
  if (!loaded) return;
  card = loaded;
  DressStoryCard(*card);
  card->Object().GetTransform().SetLocalScale(glm::vec3(kCardScale));
  // The card reports the general it shows; if it carries none, the row's own general is picked
  // instead. Both are read at the time of the tap, so the handler stays right when the row is
  // given other data.
  card->SetClickEvent(Bind(this, [this](Ref<ui::VTGeneralAbstractItem> clicked) {
    Ptr<VTQ_GeneralResponse> picked = clicked ? clicked->VTThriftData() : nullptr;
    if (!picked) picked = VTThriftData();
    if (OnSelect && picked) OnSelect(picked);
  }));
  if (const Ptr<VTQ_GeneralResponse>& general = VTThriftData()) card->SetGeneral(general, false);
}

void StoryGeneralItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryGeneralItemView>();
}

// The choice of a general. ----------------------------------------------------------------------

List<Ptr<VTQ_GeneralResponse>> StoryGeneralSelectorPanel::Generals() {
  // The list is empty, never null, when the player has no such team. A team place whose general
  // cannot be found is left out, so the list can be shorter than the team.
  auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
  state::EmbattleMgr::Site site =
      state::EmbattleMgr::Instance()->GetSite(messages::EmbattleType::PVE, 0);
  if (!site) return generals;
  for (const auto& [position, generalId] : site) {
    (void)position;
    if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) {
      generals.Add(general);
    }
  }
  return generals;
}

void StoryGeneralSelectorPanel::Select(Callback<void(Ptr<VTQ_GeneralResponse>)> onSelect) {
  // Stored before the rows are built, because a row's tap ends in OnSelectGeneral, which reads
  // this field. Calling Select again replaces the earlier listener.
  OnSelect = std::move(onSelect);
  VTRefDataExtension::UpdateListRef<StoryGeneralItemView, Ptr<VTQ_GeneralResponse>>(
      *this, Grid, RowTemplate, items, Generals(),
      [this](StoryGeneralItemView& row, const Ptr<VTQ_GeneralResponse>& general) {
        // The row gets its handler before its data, so it can already report a pick when the data
        // fills it.
        row.OnSelect =
            Bind(this, [this](Ptr<VTQ_GeneralResponse> picked) { OnSelectGeneral(picked); });
        row.SetVTThriftData(general);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, Grid);
      });
}

void StoryGeneralSelectorPanel::OnSelectGeneral(const Ptr<VTQ_GeneralResponse>& general) {
  if (OnSelect) OnSelect(general);
}

void StoryGeneralSelectorPanel::Describe(engine::ComponentRegistry& registry) {
  StoryGeneralItemView::Describe(registry);
  registry.Register<StoryGeneralSelectorPanel>();
}

void StoryGeneralSelectorView::_OnInit() {
  // Replaces the plain story screen's own start (its sound and texts) instead of adding to it.
  VTSceneViewer::_OnInit();  // NOLINT(bugprone-parent-virtual-call)
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  if (table->Exist(MessageLabel))
    VTRefDataExtension::SetText(*table, MessageLabel, row->Message().Str());
  if (table->Exist(ExtraLabel))
    VTRefDataExtension::SetText(*table, ExtraLabel, row->ExtraMessage().Str());
  if (auto panel = table->GetEngineElement<StoryGeneralSelectorPanel>(Panel)) {
    // The picked general is dropped on purpose: any pick counts as success and follows the same
    // link.
    panel->Select(Bind(this, [this](Ptr<VTQ_GeneralResponse>) { OnSuccess(); }));
  }
}

void StoryGeneralSelectorView::Describe(engine::ComponentRegistry& registry) {
  // Registers the panel and, through it, the row; the duel screen uses both and relies on this
  // registration.
  StoryGeneralSelectorPanel::Describe(registry);
  registry.Register<StoryGeneralSelectorView>(ui::DescribeScreen<StoryGeneralSelectorView>);
}

// The three-round duel. -------------------------------------------------------------------------

StoryWildGuessView::BalanceStep StoryWildGuessView::Balance(int32_t state, bool attackerLeads) {
  // The state is the timeline reached last, or 0 when level: 20 to 22 lean to the attacker, 23 to
  // 25 to the defender. Leaning further plays the next timeline forwards, while leaning back plays
  // the current one backwards and returns to the state before it. If the attacker leads twice and
  // then the defender, state 0 plays 20, state 20 plays 21, and state 21 plays 21 backwards and
  // ends at 20.
  const int32_t first = FirstBalanceAnim;
  switch (state) {
    case 0:
      return attackerLeads ? BalanceStep{first, false, 20} : BalanceStep{first + 3, false, 23};
    case 20: return attackerLeads ? BalanceStep{first + 1, false, 21} : BalanceStep{first, true, 0};
    case 21:
      return attackerLeads ? BalanceStep{first + 2, false, 22} : BalanceStep{first + 1, true, 20};
    case 23:
      return attackerLeads ? BalanceStep{first + 3, true, 0} : BalanceStep{first + 4, false, 24};
    case 24:
      return attackerLeads ? BalanceStep{first + 4, true, 23} : BalanceStep{first + 5, false, 25};
    default: break;
  }
  // Three rounds never lean past the last step either way.
  return BalanceStep{0, false, state};
}

List<int32_t> StoryWildGuessView::ReadSkillFilter(const std::string& text) {
  if (text.empty()) return nullptr;
  auto ids = List<int32_t>::Make();
  // A null result and an empty list must stay distinct for GetSkills. Text such as "[3,7]" gives
  // the ids 3 and 7; text that cannot be read leaves the list empty instead of null.
  if (const std::optional<std::vector<int32_t>> read = ReadWholeNumbers(text)) {
    for (int32_t id : *read) ids.Add(id);
  }
  return ids;
}

void StoryWildGuessView::_OnInit() {
  // Replaces the plain story screen's own start (its sound and texts) instead of adding to it.
  VTSceneViewer::_OnInit();  // NOLINT(bugprone-parent-virtual-call)
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  // The duel takes its data from the row's text fields: ExtraMessage holds the defender as JSON,
  // and Message holds the skill filter that StartDuel reads. Neither is shown to the player as
  // text here. The defender may come out null, and the code below and in StartDuel allows for
  // that.
  defender = core::VTUtility::Serialize::JSON::ToObject<Ptr<VTQ_GeneralResponse>>(
      row->ExtraMessage().Str());
  clashing = false;
  SetActive(DuelArea, false);
  SetActive(InfoArea, false);
  SetActive(SkillListPanel, false);
  SetActive(ClashArea, false);
  SetActive(ResultArea, false);
  SetActive(SelectorPanel, true);
  if (defender) {
    if (table->Exist(DefenderName))
      VTRefDataExtension::SetText(*table, DefenderName, defender->Name().Str());
    if (table->Exist(DefenderIntro))
      VTRefDataExtension::SetText(*table, DefenderIntro, defender->General_intro().Str());
  }
  if (auto panel = table->GetEngineElement<StoryGeneralSelectorPanel>(SelectorPanel)) {
    panel->Select(Bind(this, [this](Ptr<VTQ_GeneralResponse> general) { StartDuel(general); }));
  }
}

void StoryWildGuessView::StartDuel(const Ptr<VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  // One pick a duel: a second tap on the choice changes nothing.
  if (!table || !general || attacker) return;
  attacker = general;
  SetActive(SelectorPanel, false);
  SetActive(ResultArea, false);
  SetActive(DuelArea, true);
  // The result cells of both sides start hidden; ShowResultCells switches them on one by one as
  // rounds are booked.
  for (int k = 0; k < kSlots; ++k) {
    SetActive(AttackerResult + k, false);
    SetActive(DefenderResult + k, false);
  }
  for (int hidden : {static_cast<int>(SuccessAnim), static_cast<int>(FailureAnim)}) {
    if (table->Exist(hidden)) VTRefDataExtension::SetAlpha(*table, hidden, 0);
  }
  Talk(attacker->General_id(), AttackerTalk, AttackerBubble);
  if (table->Exist(AttackerImage)) {
    VTRefDataExtension::SetTexture(*table, AttackerImage, ImageOf(attacker), kHalfImage, nullptr,
                                   kImagePriority);
  }
  if (defender) {
    Talk(defender->General_id(), DefenderTalk, DefenderBubble);
    if (table->Exist(DefenderImage)) {
      VTRefDataExtension::SetTexture(*table, DefenderImage, ImageOf(defender), kHalfImage, nullptr,
                                     kImagePriority);
    }
  }
  const Ptr<data::StoryItem>& row = Row();
  List<int32_t> filter = ReadSkillFilter(row ? row->Message().Str() : std::string());
  auto manager = app::StoryGeneralSkillManager::Instance();
  attackSkills = manager->GetSkills(attacker, filter);
  // Without a defender the list is empty rather than null, so that side simply has no skills to
  // deal.
  defendSkills = defender ? manager->GetSkills(defender, filter) : StorySkills::Make();
  attackResultSkills = StorySkills::Make();
  defendResultSkills = StorySkills::Make();
  // Emptying every cell makes the first Shuffle deal a full hand, since it fills only empty cells.
  // The skill lists above must be set by then, because Shuffle draws from them.
  attackShowSkills.fill(nullptr);
  defendShowSkills.fill(nullptr);
  round = 0;
  attackWeight = defendWeight = 0;
  rotationAnimId = 0;
  ShowRound();
  Shuffle();
  // A general without a story skill has nothing to play: the duel is lost at once.
  if (!attackSkills || attackSkills.Empty()) {
    // With clashing set, UseSkill refuses every tap, although round is still 0 and the result is
    // already on show.
    clashing = true;
    ShowResult(false);
  }
}

void StoryWildGuessView::ShowRound() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RoundLabel)) return;
  VTRefDataExtension::SetText(*table, RoundLabel,
                              Format(app::ConstDict::Instance()->Get(kRoundText), round, MaxRound));
}

void StoryWildGuessView::Shuffle() {
  // Only the cells the last round emptied take a new skill, one the side does not show yet.
  auto refill = [](const StorySkills& skills, std::array<StorySkill, kSlots>& slots) {
    // The skills still on show are collected before any cell is refilled and handed to RandSkill
    // as the ones to avoid. A side without skills returns early and keeps its empty cells, which
    // UseSkill rejects on the attacker's side.
    auto old = StorySkills::Make();
    for (const StorySkill& skill : slots) {
      if (skill) old.Add(skill);
    }
    if (!skills || skills.Empty()) return;
    for (StorySkill& slot : slots) {
      if (!slot) slot = RandSkill(skills, old);
    }
  };
  refill(attackSkills, attackShowSkills);
  refill(defendSkills, defendShowSkills);
  for (int k = 0; k < kSlots; ++k) {
    ShowSlot(AttackerSlot + k, attackShowSkills[static_cast<size_t>(k)]);
    ShowSlot(DefenderSlot + k, defendShowSkills[static_cast<size_t>(k)]);
  }
}

void StoryWildGuessView::UseSkill(int index) {
  // A tap counts only when a general is picked, no clash is running, rounds are left and the
  // tapped cell holds a skill. These checks come before DrawDefenderSlot, so a refused tap draws
  // nothing for the defender.
  if (!attacker || clashing || round >= MaxRound) return;
  if (index < 0 || index >= kSlots || !attackShowSkills[static_cast<size_t>(index)]) return;
  const int defendIndex = DrawDefenderSlot();
  // The rest of the round waits for the end of the clash, so the indices are captured by value and
  // the screen is checked again before use. A negative defendIndex means the defender had no cell
  // to play.
  PlayClash(index, defendIndex, [self = Ref<StoryWildGuessView>(this), index, defendIndex] {
    if (!self) return;
    // The played cells are empty now; the next shuffle refills them.
    self->attackShowSkills[static_cast<size_t>(index)] = nullptr;
    if (defendIndex >= 0) self->defendShowSkills[static_cast<size_t>(defendIndex)] = nullptr;
    // The comparison reads attackSkill and defendSkill, not the cells just emptied. A result above
    // 0 books the round for the attacker, below 0 for the defender, and 0 for both, so after a
    // draw both result lists can grow by one.
    const int result = CompareSkill(self->attackSkill, self->defendSkill);
    if (result >= 0 && self->attackSkill) self->attackResultSkills.Add(self->attackSkill);
    if (result <= 0 && self->defendSkill) self->defendResultSkills.Add(self->defendSkill);
    self->ShowResultCells();
    self->NextRound();
  });
}

void StoryWildGuessView::ShowResultCells() {
  auto show = [this](const StorySkills& results, int first) {
    for (int k = 0; k < results.Count() && k < kSlots; ++k) {
      SetActive(first + k, true);
      ShowSlot(first + k, results[k]);
    }
  };
  show(attackResultSkills, AttackerResult);
  show(defendResultSkills, DefenderResult);
}

void StoryWildGuessView::NextRound() {
  ++round;
  ShowRound();
  int32_t attackNew = 0;
  int32_t defendNew = 0;
  // Weights are summed afresh from the whole result lists, and the gain is the difference from the
  // last sums. From 4 against 2 to 4 against 5, the gains are 0 and 3, the lead changes from 2 to
  // -1 and the balance leans to the defender. If both sides gain 3, the lead stays at 2 and
  // nothing moves.
  for (const StorySkill& skill : attackResultSkills) attackNew += GetWeight(skill);
  for (const StorySkill& skill : defendResultSkills) defendNew += GetWeight(skill);
  const int32_t attackGain = attackNew - attackWeight;
  const int32_t defendGain = defendNew - defendWeight;
  const bool moved = attackNew - defendNew != attackWeight - defendWeight;
  attackWeight = attackNew;
  defendWeight = defendNew;
  if (moved) {
    const BalanceStep step = Balance(rotationAnimId, attackGain > defendGain);
    // The new state is kept even when its timeline is not in the table, so the next round still
    // starts from the right lean.
    rotationAnimId = step.next;
    Ref<core::IVTRefData> table = RefData();
    if (step.anim != 0 && table && table->Exist(step.anim)) {
      VTRefDataExtension::StartAnimation(*table, step.anim, true, true, nullptr, 1.0f,
                                         step.backward);
    }
  }
  if (round < MaxRound) {
    Shuffle();
    // Taps are let in again only after the new cells are dealt, and only while rounds remain.
    clashing = false;
    return;
  }
  // The attacker needs strictly more booked rounds. One win, one draw and one loss give 2 against
  // 2, which counts as a defeat.
  ShowResult(attackResultSkills.Count() > defendResultSkills.Count());
}

void StoryWildGuessView::OnFail() {
  // A lost duel leaves by the failure rule shared with the other games; whether a link was
  // followed is not used here.
  FollowFailure();
}

// Its choice of a general is the selector's, described with it.
void StoryWildGuessView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryWildGuessView>(ui::DescribeScreen<StoryWildGuessView>);
}

}  // namespace vt::campaign
