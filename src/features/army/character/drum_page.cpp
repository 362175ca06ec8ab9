/*
 * Shows the drum page either as an offer, at level 0, or as drums with stars, bonus rows and the
 * price of the next level. SetData chooses the form: a full answer rebuilds the rows and is kept
 * in `mData`, while an upgrade answer supplies the new level and the rest is redrawn from the kept
 * one. ShowCost leaves the price in `CurrentGold` and `costKnown_`, on which OnClickUpgrade
 * depends. Apart from this flow, a trigger on a drum watches for mouse presses and lets the drum
 * beat through Interact.
 */
#include "features/army/character/drum_page.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/audio/audio_source.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

const glm::vec4 kReachedColour(0, 1, 0, 1);
// A grey that still reads on the page's ink (6:1), yet is plainly not the reached levels' green.
const glm::vec4 kUnreachedColour(0.62f, 0.62f, 0.62f, 1);
// Also serves as the number of skins, since each of a drum's three levels has its own; `kDrums -
// 1` is therefore the last skin as well as the last drum.
constexpr int kDrums = 3;
constexpr int kLevelsPerDrum = 3;

using ui::components::Visible;

// A bonus text's "\n" pairs as the line breaks they stand for.
std::string WithLineBreaks(std::string text) {
  // Looks for a backslash followed by the letter n and puts one real line break in their place.
  // The search goes on one character later, just behind the inserted break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

}  // namespace

// A level's row. ---------------------------------------------------------------------------------

void DrumAttrsItem::SetData(const Ptr<messages::VTQ_FightDrumResponse>& level,
                            int32_t currentLevel) {
  mData = level;
  // Without a record the row keeps the texts, colour and star it had.
  if (!level) return;
  if (NameLabel) NameLabel->SetText(level->Name().Str());
  // The current level counts as reached: at level 4, rows 1 to 4 are green and row 5 is grey.
  const bool reached = currentLevel >= level->Level();
  if (DescLabel) {
    DescLabel->SetText(WithLineBreaks(level->Desc().Str()));
    DescLabel->SetColor(reached ? kReachedColour : kUnreachedColour);
  }
  if (StarSprite) StarSprite->SetSpriteName(reached ? kReachedStar : kUnreachedStar);
  // The row grows by what the text needs beyond one line, and only once. RefreshRows calls this
  // again after each upgrade, and without `ResetHeight` the same surplus would be added every
  // time. The text has to be set before the label's height is read.
  if (DescLabel && MainWidget && !ResetHeight && DescLabel->height() > kOneLineHeight) {
    MainWidget->SetHeight(MainWidget->height() + DescLabel->height() - kOneLineHeight);
    ResetHeight = true;
  }
}

void DrumAttrsItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DrumAttrsItem>([](engine::ComponentDescriber<DrumAttrsItem>& d) {
    d.Field("BgSprite", &DrumAttrsItem::BgSprite)
        .Field("StarSprite", &DrumAttrsItem::StarSprite)
        .Field("NameLabel", &DrumAttrsItem::NameLabel)
        .Field("DescLabel", &DrumAttrsItem::DescLabel)
        .Field("MainWidget", &DrumAttrsItem::MainWidget)
        .Field("ExpSlider", &DrumAttrsItem::ExpSlider);
  });
}

// The page. --------------------------------------------------------------------------------------

void DrumPage::SetData(const Ptr<Answer>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // Tested before the answer's kind, so level 0 leads to the offer whatever `RespType` says.
  if (answer->Level() == 0) {
    mData = answer;
    level_ = 0;
    return ShowOffer(*answer);
  }
  switch (answer->RespType()) {
    case FullAnswer:
      // BuildRows appends to the lists, so the old stars and rows have to go first or a second
      // full answer would double them.
      RemoveStarTempObjs();
      mData = answer;
      // Needed before MarkStars, which paints no star beyond this count.
      maxLevel_ = answer->Max_level();
      level_ = answer->Level();
      Visible(*table, OfferGroup, false);
      Visible(*table, DrumGroup, true);
      BuildRows(*answer);
      MarkStars(level_);
      ShowCost(*answer, level_);
      LayoutDrums(level_);
      // The grids are laid out only after the rows have been created and filled, as a long bonus
      // text changes its row's height.
      if (table->Exist(StarRows)) VTRefDataExtension::Reposition(*table, StarRows);
      if (table->Exist(BonusRows)) VTRefDataExtension::Reposition(*table, BonusRows);
      return;
    case UpgradeAnswer:
      // `mData` is deliberately left alone here: the level records and the highest level still
      // come from the last full answer.
      level_ = answer->Level();
      RefreshRows(*answer);
      if (table->Exist(BonusRows)) VTRefDataExtension::Reposition(*table, BonusRows);
      MarkStars(level_);
      LayoutDrums(level_);
      // The kept answer supplies the price list and the new level selects the record in it.
      if (mData) ShowCost(*mData, level_);
      return;
    default: return;
  }
}

void DrumPage::ShowOffer(const Answer& answer) {
  Ref<core::IVTRefData> table = RefData();
  Visible(*table, OfferGroup, true);
  Visible(*table, DrumGroup, false);
  Ptr<app::ConstDict> texts = app::ConstDict::Instance();
  // The goods id decides between the two offers: the full price shows one amount, the discount
  // shows the amount, the former price and the time label.
  const bool fullPrice = answer.Goods_id() == kFullPriceGoods;
  if (table->Exist(PriceLabel)) {
    if (fullPrice) {
      VTRefDataExtension::SetTextFormat(*table, PriceLabel, texts->Get(kPriceText),
                                        answer.Amount());
    } else {
      VTRefDataExtension::SetTextFormat(*table, PriceLabel, texts->Get(kDiscountText),
                                        answer.Amount(), texts->GetI32(kFormerPrice, 0));
    }
  }
  Visible(*table, TimeLabel, !fullPrice);
  if (!fullPrice && table->Exist(TimeLabel)) {
    VTRefDataExtension::SetText(*table, TimeLabel, answer.Time().Str());
  }
}

void DrumPage::BuildRows(const Answer& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table->Exist(StarRows) || !table->Exist(StarTemplate) || !table->Exist(BonusRows) ||
      !table->Exist(BonusTemplate)) {
    return;
  }
  const auto& levels = answer.DrumList();
  // Makes one star and one row per level up to the highest. Records are taken by position, and a
  // list shorter than that leaves the remaining rows with a null record.
  for (int i = 0; i < answer.Max_level(); ++i) {
    if (Ref<engine::SceneObject> star = VTRefDataBaseExtension::Instantiate(
            *table, table->GetEngineElementTransform(StarRows), StarTemplate)) {
      star->SetActive(true);
      StarObjs.push_back(star);
    }
    Ref<DrumAttrsItem> row =
        VTRefDataBaseExtension::Instantiate<DrumAttrsItem>(*table, BonusRows, BonusTemplate);
    if (!row) continue;
    row->Object().SetActive(true);
    AttrsObjs.push_back(row);
    row->SetData(levels && i < levels.Count() ? levels[i] : nullptr, answer.Level());
  }
}

void DrumPage::RefreshRows(const Answer& answer) {
  // With no full answer kept, the list is empty and each row is given a null record, which leaves
  // its look unchanged.
  const auto& levels = mData ? mData->DrumList() : List<Ptr<messages::VTQ_FightDrumResponse>>();
  for (size_t i = 0; i < AttrsObjs.size(); ++i) {
    if (!AttrsObjs[i]) continue;
    const int index = static_cast<int>(i);
    AttrsObjs[i]->SetData(levels && index < levels.Count() ? levels[index] : nullptr,
                          answer.Level());
  }
}

void DrumPage::MarkStars(int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StarRows)) return;
  Ref<engine::SceneObject> rows = table->GetEngineElementSceneObject(StarRows);
  if (!rows) return;
  int k = 0;
  for (const Ref<ui::UISprite>& star : rows->GetComponentsInChildren<ui::UISprite>(false)) {
    if (!star) continue;
    // Counts the sprites in the order they are found. At level 4 of 9, sprites 0 to 3 become
    // reached and 4 to 8 unreached; any beyond the ninth keep their picture.
    if (k < maxLevel_) {
      star->SetSpriteName(k < level ? DrumAttrsItem::kReachedStar : DrumAttrsItem::kUnreachedStar);
    }
    ++k;
  }
}

void DrumPage::ShowCost(const Answer& answer, int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  // A level the list does not know costs nothing shown and upgrades nothing.
  costKnown_ = false;
  if (!table || !answer.DrumList()) return;
  for (const auto& record : answer.DrumList()) {
    if (!record) continue;
    // The highest level has no further upgrade, so its record ends the search with the price
    // unknown. Records listed after it are not looked at, hence the list has to be in rising
    // order.
    if (record->Level() == answer.Max_level()) break;
    if (record->Level() != level) continue;
    const auto& costs = record->UpgradeConditionList();
    // Only the first condition is read as the price; without one, `costKnown_` stays false and the
    // upgrade key does nothing.
    if (!costs || costs.Count() == 0 || !costs[0]) return;
    CurrentGold = costs[0]->Num();
    costKnown_ = true;
    if (table->Exist(GoldLabel)) {
      VTRefDataExtension::SetText(*table, GoldLabel, std::to_string(CurrentGold));
    }
    return;
  }
}

void DrumPage::FindDrumParts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Looked up once, while the list is empty. A missing element is stored as null so that the index
  // still matches the drum; the places below follow the same rule.
  if (DrumMaterials.empty()) {
    for (int id : {FirstDrum, SecondDrum, ThirdDrum}) {
      DrumMaterials.push_back(table->Exist(id) ? table->GetEngineElement<ui::UISprite>(id)
                                               : nullptr);
    }
  }
  if (Points.empty()) {
    for (int id = FirstPlace; id <= LastPlace; ++id) {
      Points.push_back(table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr);
    }
  }
}

void DrumPage::LayoutDrums(int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || level < 1) return;
  FindDrumParts();
  // One drum per three levels up to three drums; the newest shows the level within its three.
  const int drums = std::min(kDrums, (level - 1) / kLevelsPerDrum + 1);
  // The places lie one after another for each number of drums: one drum uses place 0, two use 1
  // and 2, three use 3 to 5. Level 5 gives (5 - 1) / 3 + 1 = 2 drums, standing at places 1 and 2.
  const int firstPoint = drums == 1 ? 0 : drums == 2 ? 1 : 3;
  const int drumIds[kDrums] = {FirstDrum, SecondDrum, ThirdDrum};
  const int companionIds[kDrums] = {FirstCompanion, SecondCompanion, ThirdCompanion};
  for (int d = 0; d < kDrums; ++d) {
    const bool shown = d < drums;
    Visible(*table, drumIds[d], shown);
    Visible(*table, companionIds[d], shown);
    if (!shown) continue;
    const size_t point = static_cast<size_t>(firstPoint) + static_cast<size_t>(d);
    if (point < Points.size() && Points[point]) {
      // The local position is copied unchanged, so it matches only if drum, companion and place
      // have parents with the same frame.
      const glm::dvec3 place = Points[point]->GetTransform().LocalPosition();
      for (int id : {drumIds[d], companionIds[d]}) {
        if (engine::Transform* at =
                table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr)
          at->SetLocalPosition(place);
      }
    }
    // Earlier drums are full; the last one's skin counts the levels within its three, and stays
    // on the last skin past the ninth level.
    const int skin =
        d < drums - 1 ? kDrums - 1 : std::clamp(level - 1 - d * kLevelsPerDrum, 0, kDrums - 1);
    // At level 5 the first drum gets skin 2 and the second 5 - 1 - 3 = 1. At level 12 the third
    // would get 5, which the clamp lowers to 2. If `DrumTexs` has no such entry, the sprite stays
    // as it is.
    if (static_cast<size_t>(d) < DrumMaterials.size() && DrumMaterials[static_cast<size_t>(d)] &&
        static_cast<size_t>(skin) < DrumTexs.size()) {
      DrumMaterials[static_cast<size_t>(d)]->SetSpriteName(DrumTexs[static_cast<size_t>(skin)]);
    }
  }
}

void DrumPage::RemoveStarTempObjs() {
  for (const Ref<engine::SceneObject>& star : StarObjs) {
    if (!star) continue;
    // Switched off as well as destroyed, so the old star no longer shows even if its removal takes
    // effect later.
    star->SetActive(false);
    star->Scene().Destroy(star);
  }
  for (const Ref<DrumAttrsItem>& row : AttrsObjs) {
    if (!row) continue;
    row->Object().SetActive(false);
    row->Object().Scene().Destroy(Ref<engine::SceneObject>(&row->Object()));
  }
  StarObjs.clear();
  AttrsObjs.clear();
}

void DrumPage::OnClickUpgrade() {
  // An unknown price has to stop the upgrade, because `CurrentGold` may still hold the amount of
  // an earlier level.
  if (!mData || level_ == mData->Max_level() || !costKnown_) return;
  // Exactly the price is enough. Nothing is changed here: the level rises only when an answer
  // reaches SetData.
  if (state::PlayerMgr::Instance()->GetGold() >= CurrentGold) {
    return net::RequestFactory::Send_VTQ_FightDrumRequest(kUpgradeRequest);
  }
  resources::DialogMgr::Instance()->OpenMessage(app::ConstDict::Instance()->Get(kNoGoldText), false,
                                                resources::DialogMgr::kMessageDialog,
                                                kMessagePriority);
}

void DrumPage::Interact(engine::SceneObject& drum) {
  Ref<engine::AudioSource> sound = drum.GetComponent<engine::AudioSource>();
  // A drum that is still sounding ignores the click, so beats don't overlap; one without a sound
  // can be started again at once.
  if (sound && sound->IsPlaying()) return;
  // Just one of the three ways to move is used, the state machine first. An animator without the
  // state is passed over in favour of the tween group.
  if (Ref<engine::StateMachine> machine = drum.GetComponent<engine::StateMachine>()) {
    machine->SendEvent(kInteract);
  } else if (Ref<engine::Animator> animator = drum.GetComponent<engine::Animator>();
             animator && animator->HasState(kInteract)) {
    animator->Play(kInteract);
  } else if (Ref<ui::nTweenGroup> beat = drum.GetComponent<ui::nTweenGroup>()) {
    // A drum of the interface beats by its timeline.
    beat->ResetToBegin();
    beat->OnStart(false, 1);
  }
  if (sound) sound->Play();
}

void DrumPage::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return OnClickUpgrade();
    case ActiveKey: return OnClickActive();
    default: break;
  }
}

void DrumPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DrumPage>([](engine::ComponentDescriber<DrumPage>& d) {
    d.Field("DrumTexs", &DrumPage::DrumTexs)
        .Field("DrumMaterials", &DrumPage::DrumMaterials)
        .Field("Points", &DrumPage::Points)
        .Field("ParentViewer", &DrumPage::ParentViewer)
        .Method("OnClickUpgrade", &DrumPage::OnClickUpgrade)
        .Method("OnClickActive", &DrumPage::OnClickActive);
  });
  // The row and the trigger are registered along with the page, so one call covers all three.
  DrumAttrsItem::Describe(registry);
  DrumInteractiveTrigger::Describe(registry);
}

// A drum's own click. ----------------------------------------------------------------------------

void DrumInteractiveTrigger::Update() {
  engine::Input* input = ui::UICamera::GetInput();
  // Goes on only when button 0 is pressed, so holding it down does not repeat the beat.
  if (!input || !input->GetMouseButtonDown(0)) return;
  lastHit = engine::PickAt(Scene(), input->MousePosition());
  if (!lastHit || !lastHit->collider) return;
  // Each trigger makes its own pick and reacts only if the collider sits on its own object; a hit
  // on another object, even a child, is ignored.
  if (&lastHit->collider->Object() != &Object()) return;
  DrumPage::Interact(Object());
}

void DrumInteractiveTrigger::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DrumInteractiveTrigger>();
}

}  // namespace vt::army
