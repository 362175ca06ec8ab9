/*
 * Fills the rows of the ranking screens through their element tables and holds the rules those
 * rows share. The fill methods of `RankingItem` first store the protocol row, then stop if the row
 * or the table is missing, and only then write the elements. Medals go through `RankingRules`, as
 * do the change and the titles where a form shows them. Element numbers belong to the template, so
 * one number can hold different content in different forms. The stored row stays on the item for
 * the click callback, which receives the item itself.
 */
#include "ui/framework/components/ranking/ranking_item.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/gold_consume_rank.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
constexpr int kLastMedal = 3;
constexpr const char* kNoMedal = "0";
constexpr const char* kNothingSpent = "-";
constexpr glm::vec4 kRiseColour{0, 1, 0, 1};
// A fall reads in a light red, which holds its contrast on the rows' dark ground as pure red
// does not.
constexpr glm::vec4 kFallColour{1, 0.42f, 0.36f, 1};

// Another player's name as typed: no markup of theirs is read.
void SetName(core::IVTRefData& table, int id, const std::string& name) {
  if (Ref<UILabel> label = table.GetEngineElement<UILabel>(id)) label->SetSupportEncoding(false);
  VTRefDataExtension::SetText(table, id, name);
}

// An element that also carries a frame animation gets the same id as its name prefix, so that the
// animation's frames match the sprite just set. The `Exist` test keeps the node lookup away from
// an element the template leaves out.
void SetSpriteAndPrefix(core::IVTRefData& table, int id, int32_t sprite) {
  VTRefDataExtension::SetSpriteName(table, id, std::to_string(sprite));
  Ref<engine::SceneObject> node = table.Exist(id) ? table.GetEngineElementSceneObject(id) : nullptr;
  if (Ref<UISpriteAnimation> frames = node ? node->GetComponent<UISpriteAnimation>() : nullptr) {
    frames->SetNamePrefix(std::to_string(sprite));
  }
}

}  // namespace

// Both ends are included; `first` above `last` hides nothing.
void RankingRules::HideRows(core::IVTRefData& table, int first, int last) {
  for (int id = first; id <= last; ++id) core::VTRefDataBaseExtension::SetVisible(table, id, false);
}

// A null list counts as having no leader, and null entries are skipped.
bool RankingRules::AnyLeaderToWorship(const List<Ptr<messages::TopWorshipResponse>>& leaders) {
  if (!leaders) return false;
  for (const Ptr<messages::TopWorshipResponse>& leader : leaders) {
    if (leader && leader->State() == 0) return true;
  }
  return false;
}

// Rank 0, negative ranks and ranks from 4 up all take the "0" sprite, so a reused row drops the
// medal of its former place.
void RankingRules::Medal(core::IVTRefData& table, int id, int32_t rank) {
  if (rank >= 1 && rank <= kLastMedal) {
    VTRefDataExtension::SetSpriteName(
        table, id,
        std::to_string(app::ConstDict::Instance()->GetI32DictValue(kMedalDict, rank, 0)));
  } else {
    VTRefDataExtension::SetSpriteName(table, id, kNoMedal);
  }
}

// The two special values are sorted out first; otherwise -1000 would read as a fall of a thousand
// places. All three elements are switched either way, so a row filled again loses its former
// state. For example, 5 shows the risen sprite with "5", and -3 the fallen sprite with "-3", sign
// included.
void RankingRules::Contrast(core::IVTRefData& table, int32_t contrast, const Colours& colours) {
  const bool special = contrast == kNewEntry || contrast == kUnchanged;
  VTRefDataBaseExtension::SetVisible(table, RankingItem::SpecialLabel, special);
  VTRefDataBaseExtension::SetVisible(table, RankingItem::ChangeMarker, !special);
  VTRefDataBaseExtension::SetVisible(table, RankingItem::ChangeLabel, !special);
  if (special) {
    const bool isNew = contrast == kNewEntry;
    VTRefDataExtension::SetConstText(table, RankingItem::SpecialLabel,
                                     isNew ? kNewText : kUnchangedText);
    VTRefDataExtension::SetGradientColor(table, RankingItem::SpecialLabel,
                                         isNew ? colours.c1 : colours.c3,
                                         isNew ? colours.c2 : colours.c4);
    return;
  }
  VTRefDataExtension::SetSpriteName(table, RankingItem::ChangeMarker,
                                    std::to_string(contrast > 0 ? kRisenSprite : kFallenSprite));
  VTRefDataExtension::SetText(table, RankingItem::ChangeLabel, std::to_string(contrast));
  VTRefDataExtension::SetColor(table, RankingItem::ChangeLabel,
                               contrast > 0 ? kRiseColour : kFallColour);
}

// The map goes from element id to sprite id and replaces the fixed badges rather than adding to
// them. A null map and an empty one are treated alike: both fall through to the three title
// fields, or to no change at all with `mapOnly`.
void RankingRules::Titles(core::IVTRefData& table, const messages::TopPlayerResponse& row,
                          bool mapOnly) {
  const Map<int32_t, int32_t>& titles = row.TitleMap();
  if (titles && titles.Count() > 0) {
    for (const auto& [id, sprite] : titles) SetSpriteAndPrefix(table, id, sprite);
    return;
  }
  if (mapOnly) return;
  VTRefDataExtension::SetSpriteName(table, FirstTitleBadge, std::to_string(row.Title_icon1()));
  VTRefDataExtension::SetSpriteName(table, SecondTitleBadge, std::to_string(row.Title_icon2()));
  // The second and third titles are each written to two elements; only the third goes through the
  // helper that also sets an animation prefix.
  VTRefDataExtension::SetSpriteName(table, SecondTitleBadgeCopy, std::to_string(row.Title_icon2()));
  SetSpriteAndPrefix(table, ThirdTitleBadge, row.Title_icon3());
  SetSpriteAndPrefix(table, ThirdTitleBadgeCopy, row.Title_icon3());
}

// The first three places are told by their medal alone. Zero and negative ranks are empty too, so
// an unranked row in these forms shows neither number nor medal; rank 4 gives "4" set into the
// format.
std::string RankingItem::RankText(int32_t rank) {
  if (rank <= kLastMedal) return std::string();
  return Format(app::ConstDict::Instance()->Get(kRankFormatText), std::to_string(rank));
}

// The full form writes the place as a plain number even for the first three, next to the medal. A
// null row clears `Response` but leaves the elements as they were.
void RankingItem::Init(const Ptr<messages::TopPlayerResponse>& row) {
  Response = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  SetName(*table, NameLabel, row->User_name().Str());
  RankingRules::Medal(*table, MedalSprite, row->Top_id());
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(row->Top_id()));
  VTRefDataExtension::SetText(*table, ValueLabel, row->Top_name().Str());
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, row->User_icon());
  // Element 6 takes the server's name in the gold-spending form; here it is emptied.
  VTRefDataExtension::SetText(*table, Extra, std::string());
  RankingRules::Contrast(*table, row->Contrast(), colours);
  RankingRules::Titles(*table, *row);
}

void RankingItem::ConciseInit(const Ptr<messages::TopPlayerResponse>& row) {
  Response = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  RankingRules::Medal(*table, MedalSprite, row->Top_id());
  VTRefDataExtension::SetText(*table, RankLabel, RankText(row->Top_id()));
  SetName(*table, NameLabel, row->User_name().Str());
  // The contrast is shown here as a plain amount followed by a unit, without the special values or
  // the sign colours of `RankingRules::Contrast`.
  VTRefDataExtension::SetText(
      *table, ChangeLabel,
      std::to_string(row->Contrast()) + app::ConstDict::Instance()->Get(kConciseUnitText));
  // The presence of a resource list decides whether the sprite shows; its picture comes from the
  // row's `User_icon`, which the full form uses for the portrait.
  VTRefDataBaseExtension::SetVisible(*table, PresentSprite, static_cast<bool>(row->ResourceList()));
  if (row->ResourceList()) {
    VTRefDataExtension::SetSpriteName(*table, PresentSprite, std::to_string(row->User_icon()));
  }
  RankingRules::Titles(*table, *row);
}

// This template gives the shared numbers other roles: element 2 is a text, the medal sits at 4 and
// 5 is a text as well. The enum names therefore don't describe the content here, and reordering
// the ids to fit them would break the row.
void RankingItem::CaptureMengHuoInit(const Ptr<messages::TopPlayerResponse>& row) {
  Response = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  SetName(*table, NameLabel, row->User_name().Str());
  VTRefDataExtension::SetText(*table, MedalSprite, row->Top_name().Str());
  VTRefDataExtension::SetText(*table, RankLabel, RankText(row->Top_id()));
  RankingRules::Medal(*table, ValueLabel, row->Top_id());
  VTRefDataExtension::SetText(*table, Portrait, row->Guanzhi().Str());
  RankingRules::Titles(*table, *row, true);
}

void RankingItem::Init(const Ptr<messages::GoldConsumeRankInfo>& row,
                       std::optional<glm::vec4> colour) {
  GoldCRankInfo = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  SetName(*table, NameLabel, row->Name().Str());
  // The player's own row stands out by its name colour; a colour from the caller takes precedence
  // over the common one.
  if (row->UserId() == app::VTUserInfo::GameUserId) {
    VTRefDataExtension::SetColor(*table, NameLabel,
                                 colour ? *colour : app::Utils::GetMineNameColor());
  }
  RankingRules::Medal(*table, MedalSprite, row->Rank());
  // Ranks start at 1, so anything lower gets the fixed unranked text instead of a number.
  if (row->Rank() < 1) {
    VTRefDataExtension::SetConstText(*table, RankLabel, kUnrankedText);
  } else {
    VTRefDataExtension::SetText(*table, RankLabel, std::to_string(row->Rank()));
  }
  // A spend of 0 reads "-", while 250 reads "250".
  VTRefDataExtension::SetText(
      *table, ValueLabel, row->Pay_gold() == 0 ? kNothingSpent : std::to_string(row->Pay_gold()));
  VTRefDataExtension::SetText(*table, Extra, row->Server_name().Str());
}

// Passing the item lets one callback serve many rows and read the stored data of the one tapped;
// with no callback set, a click does nothing.
void RankingItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<RankingItem>(this));
}

void RankingItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RankingItem>();
}

}  // namespace vt::ui
