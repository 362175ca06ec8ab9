/*
 * Plays a one-round duel of skills, and holds the skill cells, the grouped skill list and the
 * steps duel screens share. Opening the screen reads both sides and the time limit from the row's
 * JSON, deals random skills into slots and starts a per-frame countdown. A slot key, or a random
 * pick when time runs out, leads through UseSkill and PlayClash to CompareSkill and ShowResult,
 * which ends in OnSucc or OnFail. selectSkill marks the choice as made and clashing shuts out slot
 * keys, so the order in which they are set matters.
 */
#include "features/campaign/story/story_duel_view.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/config/const_dict.h"
#include "app/managers/general_info_manager.h"
#include "app/managers/general_talk_manager.h"
#include "app/managers/story_general_skill_manager.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::campaign {
namespace {

using ui::VTRefDataExtension;

// Categories 1 to 3 beat each other in a circle; anything above 3 outranks all three.
constexpr int8_t kPlainCategories = 3;

List<int32_t> ToList(const std::vector<int32_t>& ids) {
  auto list = List<int32_t>::Make();
  for (int32_t id : ids) list.Add(id);
  return list;
}

}  // namespace

// The result is positive when `a` wins, negative when `b` wins and 0 for a tie. A missing skill
// loses to any skill, and two missing ones tie.
int CompareSkill(const StorySkill& a, const StorySkill& b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  const int8_t ca = a->Category();
  const int8_t cb = b->Category();
  if (ca > kPlainCategories && cb <= kPlainCategories) return 1;
  if (ca <= kPlainCategories && cb > kPlainCategories) return -1;
  // Within one category the higher trait wins, and this also settles two skills of the same
  // category above 3.
  if (ca == cb) {
    if (a->Trait() == b->Trait()) return 0;
    return a->Trait() > b->Trait() ? 1 : -1;
  }
  // Only two different categories from 1 to 3 may reach the circle below; other pairs still
  // undecided, such as 4 and 5, tie. Adding 3 keeps the remainder from going negative: 1 against 3
  // gives (1 - 3 + 3) % 3 = 1, a win, while 3 against 1 gives 5 % 3 = 2, a loss.
  if (ca < 1 || cb < 1 || ca > kPlainCategories || cb > kPlainCategories) return 0;
  // 2 beats 1, 3 beats 2, 1 beats 3.
  return (ca - cb + 3) % 3 == 1 ? 1 : -1;
}

int32_t GetWeight(const StorySkill& skill) {
  (void)skill;
  return 1;
}

StorySkill RandSkill(const StorySkills& skills, const StorySkill& old) {
  // A null `old` becomes a null pointer, not a pointer to an empty handle.
  return app::Utils::GetFilterRand(skills, old ? &old : nullptr);
}

StorySkill RandSkill(const StorySkills& skills, const StorySkills& old) {
  return app::Utils::GetFilterRand(skills, old);
}

// The skill cell. -------------------------------------------------------------------------------

void StorySkilItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<data::StoryGeneralSkillItem>& skill = VTThriftData();
  // Null stands for an empty slot, such as the one PlayClash leaves behind. Only the frame is made
  // transparent, and the icon and texts keep their last values; the next skill sets the alpha back
  // to 1.
  if (!skill) {
    if (table->Exist(Frame)) VTRefDataExtension::SetAlpha(*table, Frame, 0);
    return;
  }
  if (table->Exist(Frame)) {
    VTRefDataExtension::SetAlpha(*table, Frame, 1);
    // Category and trait are packed into one key, with the trait scaled by kTraitStep. A key
    // without an entry gives 0, which leaves the current sprite in place.
    const int32_t frame = app::ConstDict::Instance()->GetI32DictValue(
        kSkillSprites, skill->Category() + skill->Trait() * kTraitStep, 0);
    if (frame != 0) VTRefDataExtension::SetSpriteName(*table, Frame, frame);
  }
  if (table->Exist(IconSprite) && skill->Icon() != 0) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, skill->Icon());
  }
  if (table->Exist(NameLabel))
    VTRefDataExtension::SetText(*table, NameLabel, skill->SkillName().Str());
  if (table->Exist(DescLabel)) VTRefDataExtension::SetText(*table, DescLabel, skill->Desc().Str());
  // The entry animation plays once in the life of a cell, even if this runs again with another
  // skill.
  if (table->Exist(EnterAnim) && !playedAnim) {
    playedAnim = true;
    VTRefDataExtension::StartAnimation(*table, EnterAnim, true, true);
  }
}

void StorySkilItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StorySkilItemView>();
}

// The skill list. -------------------------------------------------------------------------------

void StoryWidGuessSkillCategoryItem::SetData(int8_t category, const StorySkills& skills,
                                             std::function<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(
        *table, NameLabel,
        app::ConstDict::Instance()->GetStringDictValue(kCategoryNames, category).Str());
  }
  if (table->Exist(CategorySprite)) {
    const int32_t sprite = app::ConstDict::Instance()->GetI32DictValue(
        StorySkilItemView::kSkillSprites, category + kCategorySpriteStep, 0);
    if (sprite != 0) VTRefDataExtension::SetSpriteName(*table, CategorySprite, sprite);
  }
  // onFinish runs after each cell is filled and once more when the list is done. In that last step
  // the row's own grid is laid out first, so the table around it is arranged by the row's new
  // size.
  VTRefDataExtension::UpdateListRef<StorySkilItemView, StorySkill>(
      *this, Cells, CellTemplate, items, skills,
      [onFinish](StorySkilItemView& cell, const StorySkill& skill) {
        cell.SetVTThriftData(skill);
        if (onFinish) onFinish();
      },
      [this, onFinish] {
        if (Ref<core::IVTRefData> own = RefData()) VTRefDataExtension::Reposition(*own, Cells);
        if (onFinish) onFinish();
      },
      nullptr, true);
}

void StoryWidGuessSkillCategoryItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryWidGuessSkillCategoryItem>();
}

// Groups stand in the order their categories first appear, with traits rising inside each. Skills
// given as category/trait 2/3, 1/1, 2/1 become group 2 with traits 1 and 3, then group 1 with
// trait 1. Null entries are dropped, and a null list gives no groups.
std::vector<StoryWildGuessSkillListPanel::CategoryItem> StoryWildGuessSkillListPanel::Group(
    const StorySkills& skills) {
  std::vector<CategoryItem> groups;
  if (!skills) return groups;
  for (const StorySkill& skill : skills) {
    if (!skill) continue;
    auto found = std::find_if(groups.begin(), groups.end(), [&skill](const CategoryItem& group) {
      return group.category == skill->Category();
    });
    if (found == groups.end()) {
      groups.push_back({skill->Category(), StorySkills::Make()});
      // push_back may move the vector's storage, which would leave the old iterator invalid, so it
      // is taken again from the end.
      found = groups.end() - 1;
    }
    found->skills.Add(skill);
  }
  for (CategoryItem& group : groups) {
    std::vector<StorySkill> sorted(group.skills.begin(), group.skills.end());
    // std::sort gives no promise about the order of equal traits, so nothing should depend on it.
    std::sort(sorted.begin(), sorted.end(),
              [](const StorySkill& a, const StorySkill& b) { return a->Trait() < b->Trait(); });
    group.skills = StorySkills::Make();
    for (const StorySkill& skill : sorted) group.skills.Add(skill);
  }
  return groups;
}

void StoryWildGuessSkillListPanel::ShowList(const StorySkills& skills) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A list opened for the other side starts at its top, not where the last one was left.
  if (table->Exist(ScrollPanel)) VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel);
  auto groups = List<Ptr<CategoryItem>>::Make();
  for (CategoryItem& group : Group(skills)) groups.Add(MakePtr<CategoryItem>(std::move(group)));
  // Rows keep this callback, so it holds a Ref to the panel and tests it on each run instead of
  // capturing a bare `this`.
  auto relayout = [self = Ref<StoryWildGuessSkillListPanel>(this)] {
    if (!self) return;
    if (Ref<core::IVTRefData> own = self->RefData()) {
      VTRefDataExtension::Reposition(*own, Table, false, true, true);
    }
  };
  VTRefDataExtension::UpdateListRef<StoryWidGuessSkillCategoryItem, Ptr<CategoryItem>>(
      *this, Table, RowTemplate, items, groups,
      [relayout](StoryWidGuessSkillCategoryItem& row, const Ptr<CategoryItem>& group) {
        row.SetData(group->category, group->skills, relayout);
      },
      relayout, nullptr, true);
  // The rows settle their sizes over the next frames; the table follows them.
  StartRoutine(Relayout(kRelayoutFrames));
}

// Each pass waits a frame before laying out, and fetches the table anew because the panel may have
// lost it in the meantime.
engine::Routine StoryWildGuessSkillListPanel::Relayout(int frames) {
  for (int k = 0; k < frames; ++k) {
    co_await engine::NextFrame();
    if (Ref<core::IVTRefData> own = RefData()) {
      VTRefDataExtension::Reposition(*own, Table, false, true, true);
    }
  }
}

void StoryWildGuessSkillListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryWildGuessSkillListPanel>();
}

// The duel's shared steps. ----------------------------------------------------------------------

void StoryDuelView::_OnFunction(int keyEvent) {
  StorySimpleView::_OnFunction(keyEvent);
  if (keyEvent >= FirstSlotKey && keyEvent <= LastSlotKey) {
    // The flag covers the marker's hops as well as the clash itself, so a tap cannot start a
    // second play during either.
    if (clashing) return;
    return UseSkill(keyEvent - FirstSlotKey);
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (keyEvent) {
    case AttackerListKey:
    case DefenderListKey: {
      SetActive(SkillListPanel, true);
      if (auto panel = table->GetEngineElement<StoryWildGuessSkillListPanel>(SkillListPanel)) {
        panel->ShowList(keyEvent == AttackerListKey ? attackSkills : defendSkills);
      }
      return;
    }
    case HideListKey: return SetActive(SkillListPanel, false);
    case ShowInfoKey: return SetActive(InfoArea, true);
    case HideInfoKey: return SetActive(InfoArea, false);
    default: break;
  }
}

// An element the template does not have is skipped, so callers need not test for it first.
void StoryDuelView::SetActive(int element, bool active) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (auto node = table->GetEngineElementSceneObject(element)) node->SetActive(active);
}

void StoryDuelView::ShowSlot(int cell, const StorySkill& skill) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A slot the player taps is a button holding its cell.
  Ref<engine::SceneObject> node = table->GetEngineElementSceneObject(cell);
  if (!node) return;
  if (auto view = node->GetComponentInChildren<StorySkilItemView>(true))
    view->SetVTThriftData(skill);
}

// Draws among filled slots only: with slots 0 and 2 filled the answer is 0 or 2, never 1. It is -1
// when the defender has no skill, which PlayClash accepts.
int StoryDuelView::DrawDefenderSlot() const {
  std::vector<int> filled;
  for (int k = 0; k < kSlots; ++k) {
    if (defendShowSkills[static_cast<size_t>(k)]) filled.push_back(k);
  }
  if (filled.empty()) return -1;
  return filled[static_cast<size_t>(
      app::Utils::GetRand(0, static_cast<int32_t>(filled.size()) - 1))];
}

void StoryDuelView::PlayThen(int element, std::function<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Without a tween group there is no end to wait for, so the next step runs at once and the duel
  // does not stall on a template that lacks the animation.
  if (!table->GetEngineElement<ui::nTweenGroup>(element, true)) {
    if (then) then();
    return;
  }
  VTRefDataExtension::StartAnimation(*table, element, true, true, Bind(this, [then] {
    if (then) then();
  }));
}

// `attackIndex` must be a valid slot, which UseSkill checks beforehand; `defendIndex` may be -1,
// leaving defendSkill null. Both skills are stored before the animation because the comparison
// reads them after it. Emptying the slots changes only the cells on screen, not the dealt arrays.
void StoryDuelView::PlayClash(int attackIndex, int defendIndex, std::function<void()> then) {
  attackSkill = attackShowSkills[static_cast<size_t>(attackIndex)];
  defendSkill = defendIndex >= 0 ? defendShowSkills[static_cast<size_t>(defendIndex)] : nullptr;
  // Nothing in this step clears the flag when the clash ends, so in the one-round duel slot keys
  // stay ignored while the result plays.
  clashing = true;
  ShowSlot(AttackerSlot + attackIndex, nullptr);
  if (defendIndex >= 0) ShowSlot(DefenderSlot + defendIndex, nullptr);
  SetActive(ClashArea, true);
  ShowSlot(AttackerClash, attackSkill);
  ShowSlot(DefenderClash, defendSkill);
  PlayThen(ClashAnim, [self = Ref<StoryDuelView>(this), then] {
    if (!self) return;
    self->SetActive(ClashArea, false);
    if (then) then();
  });
}

void StoryDuelView::ShowResult(bool isSucc) {
  SetActive(ResultArea, true);
  PlayThen(isSucc ? SuccessAnim : FailureAnim, [self = Ref<StoryDuelView>(this), isSucc] {
    if (!self) return;
    isSucc ? self->OnSucc() : self->OnFail();
  });
}

void StoryDuelView::Talk(int32_t generalId, int label, int bubble) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(label)) return;
  List<protocol::String> lines =
      app::GeneralTalkManager::Instance()->GetTalkDicByEventId(kTalkEvent, generalId);
  // A general without lines for this event keeps the label as it was, and the bubble is not
  // played.
  if (!lines || lines.Empty()) return;
  VTRefDataExtension::SetText(*table, label, app::Utils::GetRand(lines).Str());
  if (table->Exist(bubble)) VTRefDataExtension::StartAnimation(*table, bubble, true, true);
}

// The one-round duel. ---------------------------------------------------------------------------

namespace {

// A whole number beyond the integer range is no id or time: converted, it would name another.
std::optional<int32_t> WholeNumber(const nlohmann::json& value) {
  // Unsigned values are tested first because the library's is_number_integer is true for them too,
  // and reading a huge one as int64_t would change its value. So 3000000000 gives nothing, -5
  // gives -5, and 2.0 gives nothing because it is stored as a float.
  if (value.is_number_unsigned()) {
    const auto read = value.get<uint64_t>();
    if (read <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      return static_cast<int32_t>(read);
    }
  } else if (value.is_number_integer()) {
    const auto read = value.get<int64_t>();
    if (read >= std::numeric_limits<int32_t>::min() &&
        read <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(read);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<int32_t>> ReadWholeNumbers(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value that is not an array, hence
  // nullopt. An empty array gives an empty vector instead. Unusable entries are skipped: [1, "2",
  // 3.5, 4] reads as 1 and 4.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) return std::nullopt;
  std::vector<int32_t> out;
  for (const auto& value : json) {
    if (const std::optional<int32_t> read = WholeNumber(value)) out.push_back(*read);
  }
  return out;
}

StorySimpleGuessView::SimpleGuessData StorySimpleGuessView::SimpleGuessData::Parse(
    const std::string& text) {
  SimpleGuessData data;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // Text that is malformed or not an object gives the default data. Inside an object, a missing or
  // unusable number reads as 0 and a missing list as empty.
  if (!json.is_object()) return data;
  auto number = [&json](const char* key) {
    auto found = json.find(key);
    return found != json.end() ? WholeNumber(*found).value_or(0) : 0;
  };
  auto ids = [&json](const char* key) {
    std::vector<int32_t> out;
    auto found = json.find(key);
    if (found == json.end() || !found->is_array()) return out;
    for (const auto& id : *found) {
      if (const std::optional<int32_t> read = WholeNumber(id)) out.push_back(*read);
    }
    return out;
  };
  data.AtkId = number("AtkId");
  data.AtkSkills = ids("AtkSkills");
  // Keys are matched letter for letter, so this spelling has to agree with the one in the row's
  // message.
  data.DefendfId = number("DefendfId");
  data.DefendSkills = ids("DefendSkills");
  data.CDTime = number("CDTime");
  return data;
}

void StorySimpleGuessView::_OnInit() {
  // Replaces the plain story screen's own start (its sound and texts) instead of adding to it.
  VTSceneViewer::_OnInit();  // NOLINT(bugprone-parent-virtual-call)
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  const SimpleGuessData data = SimpleGuessData::Parse(row->ExtraMessage().Str());
  // The limit comes in milliseconds: 15000 becomes 15 seconds. maxCDTime keeps the starting value
  // so that Tick can tell how much time has passed.
  cdTime = maxCDTime = static_cast<float>(data.CDTime) / 1000.0f;
  // This must be false before Countdown starts, since its loop runs only while no skill is chosen.
  selectSkill = false;
  clashing = false;
  attacker = app::GeneralInfoManager::Instance()->GetItem(data.AtkId);
  defender = app::GeneralInfoManager::Instance()->GetItem(data.DefendfId);
  attackSkills = app::StoryGeneralSkillManager::Instance()->GetSkills(ToList(data.AtkSkills));
  defendSkills = app::StoryGeneralSkillManager::Instance()->GetSkills(ToList(data.DefendSkills));
  // Dealing needs both skill lists loaded, and the countdown started at the end needs the slots
  // dealt, as it may pick from them.
  Shuffle();
  SetActive(DuelArea, true);
  for (int element :
       {static_cast<int>(InfoArea), static_cast<int>(SkillListPanel), static_cast<int>(ClashArea),
        static_cast<int>(CountdownArea), static_cast<int>(ResultArea)}) {
    SetActive(element, false);
  }
  for (int hidden : {static_cast<int>(PickMarker), static_cast<int>(SuccessAnim),
                     static_cast<int>(FailureAnim)}) {
    if (table->Exist(hidden)) VTRefDataExtension::SetAlpha(*table, hidden, 0);
  }
  if (attacker && table->Exist(AttackerImage)) {
    VTRefDataExtension::SetTexture(*table, AttackerImage, attacker->Image(), kHalfImage);
  }
  if (defender && table->Exist(DefenderImage)) {
    VTRefDataExtension::SetTexture(*table, DefenderImage, defender->Image(), kHalfImage);
  }
  Talk(data.AtkId, AttackerTalk, AttackerBubble);
  Talk(data.DefendfId, DefenderTalk, DefenderBubble);
  if (table->Exist(CountdownAnim)) VTRefDataExtension::StartAnimation(*table, CountdownAnim, true);
  StartRoutine(Countdown());
}

// Deals without repeating an entry: each drawn one is erased from a copy. From A, B, C, D, drawing
// index 2 takes C and leaves A, B, D, so index 2 next takes D. A short list leaves the remaining
// slots null, and the full lists stay intact for the skill panel.
void StorySimpleGuessView::Shuffle() {
  auto draw = [](const StorySkills& skills, std::array<StorySkill, kSlots>& slots) {
    slots.fill(nullptr);
    std::vector<StorySkill> left;
    if (skills) left.assign(skills.begin(), skills.end());
    for (int k = 0; k < kSlots && !left.empty(); ++k) {
      const int32_t at = app::Utils::GetRand(0, static_cast<int32_t>(left.size()) - 1);
      slots[static_cast<size_t>(k)] = left[static_cast<size_t>(at)];
      left.erase(left.begin() + at);
    }
  };
  draw(attackSkills, attackShowSkills);
  draw(defendSkills, defendShowSkills);
  for (int k = 0; k < kSlots; ++k) {
    ShowSlot(AttackerSlot + k, attackShowSkills[static_cast<size_t>(k)]);
    ShowSlot(DefenderSlot + k, defendShowSkills[static_cast<size_t>(k)]);
  }
}

engine::Routine StorySimpleGuessView::Countdown() {
  while (!selectSkill) {
    Tick(static_cast<float>(Scene().GetTime().DeltaTime()));
    co_await engine::NextFrame();
  }
}

void StorySimpleGuessView::Tick(float dt) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || selectSkill) return;
  // A limit of 0 or less skips this block, so the random pick comes on the first tick.
  if (cdTime > 0) {
    cdTime -= dt;
    if (cdTime < maxCDTime - kShowCountdownAfter) {
      SetActive(CountdownArea, true);
      if (table->Exist(SecondsLabel)) {
        // The cast drops the fraction, so 2.9 shows as 2. The lower bound keeps a long frame that
        // ends at -1.2 from showing -1.
        VTRefDataExtension::SetText(*table, SecondsLabel,
                                    std::to_string(static_cast<int>(std::max(cdTime, 0.0f))));
      }
    }
    if (cdTime > 0) return;
  }
  SetActive(CountdownArea, false);
  RandUseSkill();
}

void StorySimpleGuessView::RandUseSkill() {
  if (selectSkill) return;
  // Set before anything else, this ends the Countdown loop and keeps Tick from picking again.
  selectSkill = true;
  // The pick lands only on a shown skill, so a side with fewer than three still plays.
  std::vector<int> filled;
  for (int k = 0; k < kSlots; ++k) {
    if (attackShowSkills[static_cast<size_t>(k)]) filled.push_back(k);
  }
  // With no skill to play the duel is lost without a clash or a result animation.
  if (filled.empty()) return OnFail();
  const int idx =
      filled[static_cast<size_t>(app::Utils::GetRand(0, static_cast<int32_t>(filled.size()) - 1))];
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int k = 0; k < kSlots; ++k) {
      if (table->Exist(AttackerSlot + k)) {
        VTRefDataExtension::SetButtonState(*table, AttackerSlot + k,
                                           ui::VTUITriggerState::ShowButDisable);
      }
    }
  }
  // Slot keys are shut out while the marker hops; HopMarker has to lift this again before it can
  // play the pick.
  clashing = true;
  StartRoutine(HopMarker(idx));
}

engine::Routine StorySimpleGuessView::HopMarker(int idx) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(PickMarker)) {
    engine::Transform* marker = table->GetEngineElementTransform(PickMarker);
    VTRefDataExtension::SetAlpha(*table, PickMarker, 1);
    std::vector<int> path;
    for (int lap = 0; lap < kMarkerLaps; ++lap) {
      for (int k = 0; k < kSlots; ++k) path.push_back(k);
    }
    // After its full laps the marker walks on to the chosen slot. Two laps over three slots with
    // `idx` 1 would give 0, 1, 2, 0, 1, 2, 0, 1.
    for (int k = 0; k <= idx; ++k) path.push_back(k);
    bool first = true;
    for (int slot : path) {
      engine::Transform* cell = table->GetEngineElementTransform(AttackerSlot + slot);
      if (marker != nullptr && cell != nullptr && cell->Parent() != nullptr) {
        // Placed on the first slot, the marker then hops from slot to slot.
        const glm::dvec3 at = cell->Position();
        // The first stop is set directly so the marker does not slide in from its old place. Later
        // stops are set directly too if no tween could be started.
        if (first ||
            !ui::TweenPosition::Begin(marker->Object(), kMarkerHopSeconds,
                                      glm::vec3(static_cast<float>(at.x), static_cast<float>(at.y),
                                                static_cast<float>(at.z)),
                                      true)) {
          marker->SetPosition(at);
        }
      }
      first = false;
      co_await engine::WaitSeconds(kMarkerHopSeconds);
      // The screen may be gone after the wait, so the table and marker are fetched again rather
      // than reused; without a table the pick is dropped.
      table = RefData();
      if (!table) co_return;
      marker = table->GetEngineElementTransform(PickMarker);
    }
    VTRefDataExtension::SetAlpha(*table, PickMarker, 0);
  }
  // UseSkill returns early while this is set, so it has to be cleared just before the call.
  clashing = false;
  UseSkill(idx);
}

// Both a tap and the random pick arrive here. RandUseSkill has already set selectSkill by then, so
// that flag alone cannot mean the duel was played; a stored attackSkill is what tells a second
// play from the first.
void StorySimpleGuessView::UseSkill(int index) {
  if (index < 0 || index >= kSlots || !attackShowSkills[static_cast<size_t>(index)]) return;
  // One skill a duel: a later key, or the countdown running out, plays nothing more.
  if (clashing || (selectSkill && attackSkill)) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    if (table->Exist(CountdownAnim)) VTRefDataExtension::StopAnimation(*table, CountdownAnim);
  }
  // Stops the countdown before the clash starts, so time cannot run out during the animation.
  selectSkill = true;
  PlayClash(index, DrawDefenderSlot(), [self = Ref<StorySimpleGuessView>(this)] {
    if (!self) return;
    // A tie counts as a loss for the attacker, as only a positive result wins. A defender with no
    // skill loses to any pick.
    self->ShowResult(CompareSkill(self->attackSkill, self->defendSkill) > 0);
  });
}

void StorySimpleGuessView::OnFail() {
  // The story's failure path comes first; only when it reports false does the flag decide between
  // closing the screen and leaving it open.
  if (FollowFailure()) return;
  if (Flag(CloseAtOnceFlag)) CloseNow();
}

// Registers the cell, row and panel types along with the screen, so one call covers all this duel
// uses.
void StorySimpleGuessView::Describe(engine::ComponentRegistry& registry) {
  StorySkilItemView::Describe(registry);
  StoryWidGuessSkillCategoryItem::Describe(registry);
  StoryWildGuessSkillListPanel::Describe(registry);
  registry.Register<StorySimpleGuessView>(ui::DescribeScreen<StorySimpleGuessView>);
}

}  // namespace vt::campaign
