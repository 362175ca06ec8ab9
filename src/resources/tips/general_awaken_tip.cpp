/*
 * Compares a general before and after awakening. _OnInit takes four extra values, the old and new
 * records and the old and new attribute texts, and fills stars, cards, tier title and rows in that
 * order. The cards arrive through callbacks, while the rest is written at once. RowsOf and
 * StarSprites work out what is shown from their arguments and the constant tables, without
 * touching the dialog's elements.
 */
#include "resources/tips/general_awaken_tip.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/general.h"
#include "resources/guide/guide_general_view.h"
#include "resources/tips/result_tip_cards.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr const char* kLevelKey = "level";
constexpr const char* kTalentKey = "talent";

// The title and value of an attribute text "title+value"; the value without line feeds.
std::pair<std::string, std::optional<std::string>> Split(const std::string& text) {
  // Cuts at the first plus, so "Attack+120" gives "Attack" and "120", and a later plus stays in
  // the value. A text with no plus is all title and has no value.
  const std::size_t plus = text.find('+');
  if (plus == std::string::npos) return {text, std::nullopt};
  std::string value = text.substr(plus + 1);
  std::erase(value, '\n');
  std::erase(value, '\r');
  return {text.substr(0, plus), value};
}

// The attribute texts of a map in the order the rows take: all but level and talent, then talent.
std::vector<std::string> Ordered(const GeneralAwakenTip::Texts& texts) {
  std::vector<std::string> ordered;
  if (!texts) return ordered;
  for (const auto& [key, value] : texts) {
    if (key == kLevelKey || key == kTalentKey) continue;
    ordered.push_back(value.Str());
  }
  // Added after the loop so that talent closes the list wherever the map's order would put it.
  if (const protocol::String* talent = texts.Find(protocol::String(kTalentKey))) {
    ordered.push_back(talent->Str());
  }
  return ordered;
}

// The attribute texts at `index`: the queue keeps them as plain string maps, a caller may hand
// the record's own map.
GeneralAwakenTip::Texts TextsAt(const VTDialogItem& item, std::size_t index) {
  if (const auto* texts = item.Extra<GeneralAwakenTip::Texts>(index)) return *texts;
  const auto* plain = item.Extra<std::map<std::string, std::string>>(index);
  // An empty handle, not an empty map, tells _OnInit that there is nothing to compare.
  if (!plain) return {};
  auto texts = GeneralAwakenTip::Texts::Make();
  for (const auto& [key, value] : *plain) texts.Set(protocol::String(key), protocol::String(value));
  return texts;
}

}  // namespace

// Pairs old and new by position and not by key, so both maps need the same attributes in the same
// order. Titles are taken from the old texts alone.
std::vector<GeneralAwakenTip::Row> GeneralAwakenTip::RowsOf(const Texts& oldTexts,
                                                            const Texts& newTexts) {
  std::vector<std::string> titles, olds, news;
  for (const std::string& text : Ordered(oldTexts)) {
    auto [title, value] = Split(text);
    titles.push_back(title);
    if (value) olds.push_back(*value);
  }
  for (const std::string& text : Ordered(newTexts)) {
    if (auto value = Split(text).second) news.push_back(*value);
  }
  std::vector<Row> result;
  // With four titles, four old values and three new ones, three rows are made and no index runs
  // past a list.
  const std::size_t count = std::min({titles.size(), olds.size(), news.size()});
  result.reserve(count);
  for (std::size_t i = 0; i < count; ++i) result.push_back({titles[i], olds[i], news[i]});
  return result;
}

std::vector<int32_t> GeneralAwakenTip::StarSprites(int starLevel) {
  // Rounds up, so levels 11 to 15 share tier 3. Level 12 lights two stars of that tier; level 10
  // is tier 2 with all five lit.
  const int tier = (starLevel + kStars - 1) / kStars;
  const int32_t sprite = app::ConstDict::Instance()->GetI32DictValue(kStarSprites, tier, 0);
  const int lit = starLevel % kStars == 0 ? kStars : starLevel % kStars;
  std::vector<int32_t> sprites(kStars, sprite);
  for (int i = 0; i < lit; ++i) sprites[static_cast<std::size_t>(i)] = sprite + kLitOffset;
  return sprites;
}

void GeneralAwakenTip::FillStars(int first, int starLevel) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::vector<int32_t> sprites = StarSprites(starLevel);
  for (int i = 0; i < kStars; ++i) {
    // The five stars have consecutive element ids: from 50 to 54 for the old general and from 60
    // to 64 for the new.
    if (table->Exist(first + i)) {
      VTRefDataExtension::SetSpriteName(*table, first + i, sprites[static_cast<std::size_t>(i)]);
    }
  }
}

void GeneralAwakenTip::_OnInit() {
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  // The indexes below run to 3, so all four extra values must be there; otherwise the tip opens
  // with nothing filled in.
  if (!table || !Data() || Data()->extra.size() < 4) return;
  using General = Ptr<messages::VTQ_GeneralResponse>;
  const General oldGeneral = Data()->ExtraRecord<messages::VTQ_GeneralResponse>(0);
  const General newGeneral = Data()->ExtraRecord<messages::VTQ_GeneralResponse>(1);
  const Texts oldTexts = TextsAt(*Data(), 2);
  const Texts newTexts = TextsAt(*Data(), 3);
  if (!oldGeneral || !newGeneral) return;
  // The stars are filled before the holder is checked, so a template without a card holder still
  // shows them. The callback keeps its own pointer to the record, since the card may be made after
  // this method has returned.
  auto card = [&](int holder, const General& general, int stars) {
    FillStars(stars, general->Star_lvl());
    if (!table->Exist(holder)) return;
    core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
        *table, table->GetEngineElementTransform(holder), kCardPrefab,
        static_cast<int>(app::VTLResType::PrefabUIComponent),
        Bind(this, [general](Ref<engine::SceneObject> made) {
          ResultTipCards::ShowListCard(made, general);
        }));
  };
  card(OldCard, oldGeneral, OldStars);
  card(NewCard, newGeneral, NewStars);
  if (table->Exist(TierLabel)) {
    // The label's laid-out text serves as the pattern for the title and is read before being
    // overwritten; with no text there, the title stands alone.
    const std::string* pattern = VTRefDataExtension::GetText(*table, TierLabel);
    // Whole tiers only, and at least 2: level 15 gives 3, level 7 gives 1 and is raised to 2.
    const int key = std::max(2, newGeneral->Star_lvl() / kStars);
    const std::string title =
        app::ConstDict::Instance()->GetStringDictValue(kTierTitles, key).Str();
    VTRefDataExtension::SetText(*table, TierLabel, Format(pattern ? *pattern : "{0}", title));
  }
  // Missing texts cost only the rows: cards, stars and title are already set.
  if (!oldTexts || !newTexts || !table->Exist(Rows)) return;
  auto list = List<Row>(RowsOf(oldTexts, newTexts));
  VTRefDataExtension::UpdateListRef<ui::VTRefData, Row>(
      *table, Rows, RowTemplate, rows, list, [](ui::VTRefData& item, const Row& row) {
        if (item.Exist(RowTitle)) VTRefDataExtension::SetText(item, RowTitle, row.title);
        if (item.Exist(RowOld)) VTRefDataExtension::SetText(item, RowOld, row.oldValue);
        if (item.Exist(RowNew)) VTRefDataExtension::SetText(item, RowNew, row.newValue);
      });
  // Follows the update, as the layout depends on the rows that are now in the list.
  VTRefDataExtension::Reposition(*table, Rows, true, true);
}

}  // namespace vt::resources
