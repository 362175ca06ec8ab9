/*
 * Fills the two kinds of tab on the sponsorship screen from one shared forces record: an
 * information tab with labels and a map, and a donation tab with a strength bar, descriptions and
 * one donation. Init stores the tab's data and draws it, and Refresh draws again from the same
 * record. Between drawings the panels remember what the next one must be compared with, such as
 * the lit points and the highest maximum strength seen. Button keys come in through _OnFunction
 * and go out as requests, which change nothing in the forces record here.
 */
#include "features/clan/sponsor/sponsor_panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightForces;
using messages::ClanFightPointResponse;
using messages::ForcesEvent;
using messages::NewDonateForces;
using ui::VTRefDataExtension;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr std::string_view kTargetColour = "FF6969";
constexpr std::string_view kLabelPair = "{0}  {1}";
// The first slot takes a colour tag and the second the donated count, so 30 of 100 becomes
// "[FFEFA3]30[-][83FF7F]/100[-]".
constexpr std::string_view kDonatedFormat = "{0}{1}[-][83FF7F]/{2}[-]";
constexpr std::string_view kShortOfMaximum = "[FFEFA3]";
constexpr std::string_view kAtMaximum = "[83FF7F]";
constexpr float kBarSeconds = 0.25f;
constexpr int kRefillFrames = 3;

// The text of the first entry, in ascending key order, whose key lies above `value`.
std::optional<std::string> FirstAbove(int dictId, int32_t value) {
  Map<int32_t, protocol::String> dict = app::ConstDict::Instance()->GetStringDict(dictId);
  if (!dict) return std::nullopt;
  // One pass keeps the smallest key above the value, so the dictionary's own order does not
  // matter. With keys 100, 500 and 1000, a value of 500 picks the text of 1000, because an equal
  // key does not count. A value at or beyond the largest key finds nothing.
  std::optional<int32_t> best;
  for (const auto& [key, text] : dict) {
    if (key > value && (!best || key < *best)) best = key;
  }
  if (!best) return std::nullopt;
  return dict.Get(*best).Str();
}

// Does nothing for an element the table lacks, so callers need no check of their own.
void Show(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// Widens each byte to one UTF-16 unit, which is correct only for ASCII text such as hex digits.
glm::vec4 ParseHex(std::string_view hex) {
  std::u16string text(hex.begin(), hex.end());
  return ui::PralText::ParseColor24(text, 0);
}

}  // namespace

// Only the first '#' splits: "a#b#c" gives "a" and "b#c".
std::pair<std::string, std::string> SplitDescription(const std::string& entry) {
  const size_t mark = entry.find('#');
  if (mark == std::string::npos) return {"0", entry};
  return {entry.substr(0, mark), entry.substr(mark + 1)};
}

// ---- The information tab ----

void SponsorInfoPanel::Init(const Ptr<ShowEventData>& data) {
  _data = data;
  if (_data) Refresh();
}

// Draws everything from the current record and can be called repeatedly. Without data, forces or a
// table it leaves the panel as it is.
void SponsorInfoPanel::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  if (!_data || !_data->CurrentForces || !table) return;
  const ClanFightForces& f = *_data->CurrentForces;
  auto dict = app::ConstDict::Instance();
  // When the quantity lies at or beyond the last level there is no text to set, and the label
  // keeps what it showed. The relationship level and colour below behave the same way.
  if (auto level = FirstAbove(kTroopsLevels, f.Troops_quantity()))
    VTRefDataExtension::SetText(*table, TroopsLevelLabel, *level);
  VTRefDataExtension::SetText(*table, GoalLabel, f.ForcesTargetDesc().Str());
  VTRefDataExtension::SetText(*table, TroopsLabel,
                              Format(kLabelPair, dict->Get(kTroopsText), f.Troops_quantity()));
  VTRefDataExtension::SetText(*table, StateLabel,
                              dict->GetStringDictValue(kStateNames, f.State()).Str());
  if (table->Exist(FlagSprite))
    VTRefDataExtension::SetSpriteName(*table, FlagSprite, f.Flag_icon_id());
  VTRefDataExtension::SetText(*table, PointsLabel,
                              Format(kLabelPair, dict->Get(kPointsText), f.Point_num()));
  VTRefDataExtension::SetText(*table, RelationLabel,
                              Format(kLabelPair, dict->Get(kRelationText), f.Relationship_num()));
  if (auto level = FirstAbove(kRelationLevels, f.Relationship_num()))
    VTRefDataExtension::SetText(*table, RelationLevelLabel, *level);
  if (auto colour = FirstAbove(kRelationColours, f.Relationship_num());
      colour && table->Exist(RelationColourWidget)) {
    VTRefDataExtension::SetColor(*table, RelationColourWidget, ParseHex(*colour));
  }
  // The order matters: PlacePoints positions the marker and sets canMove, and MovePoint then
  // scrolls to that marker.
  PlacePoints(f);
  MovePoint();
}

// Point ids are shifted by kPointElementBase in the map's table, so point 7 is element 107. The
// result is null when the map or the point is absent, and callers skip such points.
Ref<core::IVTRefData> SponsorInfoPanel::GetPoint(int32_t pointId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(MapTable)) return nullptr;
  Ref<core::IVTRefData> map = table->GetEngineElement<core::IVTRefData>(MapTable);
  if (!map || !map->Exist(pointId + kPointElementBase)) return nullptr;
  return map->GetEngineElement<core::IVTRefData>(pointId + kPointElementBase);
}

// Walks all points the controller holds and skips null entries. PlacePoints passes the forces' own
// id as the one to match.
std::vector<Ptr<ClanFightPointResponse>> SponsorInfoPanel::GetPointResponseByClanId(
    int32_t clanId) {
  std::vector<Ptr<ClanFightPointResponse>> held;
  for (const auto& [id, point] : clan_fight::ClanFightCtrl::Instance()->Points()) {
    if (point && point->Clan_id() == clanId) held.push_back(point);
  }
  return held;
}

namespace {

// Besides lighting the point, this writes its id into the item's table. PlacePoints later reads it
// back to learn which points were lit, so an item must go through here before it joins _mapItems.
void Light(core::IVTRefData& item, int32_t pointId, const glm::vec4& tint) {
  VTRefDataExtension::SetAlpha(item, SponsorInfoPanel::PointPicture, 1);
  Show(item, SponsorInfoPanel::PointPicture, true);
  Show(item, SponsorInfoPanel::PointRing, true);
  if (item.Exist(SponsorInfoPanel::PointRing))
    VTRefDataExtension::SetColor(item, SponsorInfoPanel::PointRing, tint);
  engine::Value value;
  value = pointId;
  item.SetElement(SponsorInfoPanel::PointIdSlot, value);
}

// Undoes both the alpha and the visibility that Light sets. The stored id stays in the table.
void Darken(core::IVTRefData& item) {
  VTRefDataExtension::SetAlpha(item, SponsorInfoPanel::PointPicture, 0);
  Show(item, SponsorInfoPanel::PointPicture, false);
  Show(item, SponsorInfoPanel::PointRing, false);
}

// Meaningful only for an item that Light has handled, which holds for every entry of _mapItems.
int32_t StoredId(const core::IVTRefData& item) {
  return item.GetElement<int32_t>(SponsorInfoPanel::PointIdSlot);
}

}  // namespace

// Lights the points that belong to the forces' present state, darkens those lit last time but not
// now, then centres the marker. If 3, 4 and 5 were lit and now 4, 5 and 6 are, only 3 is darkened.
void SponsorInfoPanel::PlacePoints(const ClanFightForces& f) {
  _oldPoints.clear();
  _pos.clear();
  // The previous ids must be read before _mapItems is cleared, since they are kept nowhere else.
  for (const Ref<core::IVTRefData>& item : _mapItems) {
    if (item) _oldPoints.push_back(StoredId(*item));
  }
  _mapItems.clear();
  // Tells whether a point has already been lit during this call, as _mapItems was emptied just
  // before.
  auto lit = [this](int32_t id) {
    return std::any_of(_mapItems.begin(), _mapItems.end(), [id](const Ref<core::IVTRefData>& item) {
      return item && StoredId(*item) == id;
    });
  };
  const glm::vec4 red = ParseHex(kTargetColour);
  // States 1 and 2 show the held points and the targets; states 3 and 4 show the targets and count
  // the forces' own map position. Any other state lights nothing, so all points lit before go dark
  // and the marker stays where it was.
  if (f.State() == 1 || f.State() == 2) {
    for (const Ptr<ClanFightPointResponse>& point : GetPointResponseByClanId(f.Id())) {
      if (Ref<core::IVTRefData> item = GetPoint(point->Point_id())) {
        Light(*item, point->Point_id(), kWhite);
        _mapItems.push_back(item);
      }
    }
    for (int32_t id : f.Attank_point_id_list()) {
      Ref<core::IVTRefData> item = GetPoint(id);
      // A point both held and targeted keeps its white ring, because the held points were lit
      // first. This also drops repeated target ids.
      if (!item || lit(id)) continue;
      Light(*item, id, red);
      _mapItems.push_back(item);
    }
  } else if (f.State() == 3 || f.State() == 4) {
    // The forces' position has no item to light, but it takes part in the average that places the
    // marker.
    _pos.emplace_back(f.Map_x(), f.Map_y(), 0);
    for (int32_t id : f.Attank_point_id_list()) {
      if (Ref<core::IVTRefData> item = GetPoint(id)) {
        Light(*item, id, red);
        _mapItems.push_back(item);
      }
    }
  }
  for (const Ref<core::IVTRefData>& item : _mapItems) {
    if (item->Exist(PointPicture)) _pos.push_back(glm::vec3(item->GetTransform().LocalPosition()));
    // Striking out the ids that are lit again leaves in _oldPoints those to darken.
    auto old = std::find(_oldPoints.begin(), _oldPoints.end(), StoredId(*item));
    if (old != _oldPoints.end()) _oldPoints.erase(old);
  }
  for (int32_t id : _oldPoints) {
    if (Ref<core::IVTRefData> item = GetPoint(id)) Darken(*item);
  }
  Ref<core::IVTRefData> table = RefData();
  // The marker goes to the average of the collected positions: (0, 0, 0) and (100, 50, 0) put it
  // at (50, 25, 0). The test for an empty list also prevents a division by zero.
  if (!_pos.empty() && table && table->Exist(Marker)) {
    glm::vec3 sum(0);
    for (const glm::vec3& p : _pos) sum += p;
    sum /= static_cast<float>(_pos.size());
    table->GetEngineElementTransform(Marker)->SetLocalPosition(glm::dvec3(sum));
    // Stays set from here on, so later calls of MovePoint may scroll even when a refresh collects
    // no positions.
    canMove = true;
  }
  // Comes last because the scale depends on how many items are now lit.
  ScaleMap();
}

// The more points are lit, the further the map may zoom out: the largest step whose count the
// lit points reach gives the scale.
void SponsorInfoPanel::ScaleMap() {
  auto dict = app::ConstDict::Instance();
  Ref<core::IVTRefData> table = RefData();
  // The dictionary switches scaling on with the value 1; otherwise the map keeps its scale.
  if (dict->GetI32(kMapScaleOn, 0) != 1 || !table) return;
  engine::Transform* map = table->GetEngineElementTransform(kPointElementBase);
  if (!map || !map->Parent()) return;
  Map<int32_t, protocol::String> steps = dict->GetStringDict(kMapScales);
  if (!steps) return;
  std::vector<int32_t> keys;
  for (const auto& [key, text] : steps) keys.push_back(key);
  // Ascending order is needed because each step reached overwrites the scale of the one before.
  // With steps 1, 3 and 6 and four lit points, 1 and then 3 are applied and 3 remains. A step
  // whose text is not a number is passed over, and if no step is reached the scale stays
  // unchanged.
  std::sort(keys.begin(), keys.end());
  for (int32_t key : keys) {
    if (key > static_cast<int32_t>(_mapItems.size())) continue;
    if (auto scale = TryParseDouble(steps.Get(key).Str())) {
      const auto s = static_cast<float>(*scale);
      map->Parent()->SetLocalScale(glm::vec3(s, s, s));
    }
  }
}

// Does nothing until PlacePoints has placed the marker once, so the map is not scrolled to a
// position that was never computed.
void SponsorInfoPanel::MovePoint() {
  Ref<core::IVTRefData> table = RefData();
  if (!canMove || !table || !table->Exist(MapScroll) || !table->Exist(Marker)) return;
  // A border that cannot be parsed falls back to the framework's default.
  const auto border = TryParseDouble(app::ConstDict::Instance()->Get(kHotAreaBorder));
  VTRefDataExtension::MovePanelToHotArea(
      *table, MapScroll, table->GetEngineElementTransform(Marker), true, nullptr, true, 12.0f,
      border ? static_cast<float>(*border) : VTRefDataExtension::kHotAreaBorder);
}

// Scrolls again each time the panel is enabled. Before the first placement this has no effect, as
// canMove is still false.
void SponsorInfoPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  MovePoint();
}

void SponsorInfoPanel::_OnFunction(int keyEvent) {
  if (keyEvent != RelationshipKey || !_data || !_data->CurrentForces) return;
  // The two zeros stand where a donation request carries its donation type and event id.
  net::RequestFactory::SendVTQ_ClanFightNewRequest(kRelationshipReq, 0, 0,
                                                   _data->CurrentForces->Id(), false);
}

void SponsorInfoPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorInfoPanel>([](engine::ComponentDescriber<SponsorInfoPanel>&) {});
}

// ---- A donation tab ----

int SponsorDonationPanel::FilledFifths(int32_t donated, int32_t maximum) {
  // Returns early so that the division below never has a zero or negative divisor.
  if (maximum <= 0) return 0;
  const float share = static_cast<float>(donated) / static_cast<float>(maximum);
  int n = 0;
  // Counts the thresholds reached, an exact fifth included: 40 of 100 gives 2, 39 gives 1. A
  // donation beyond the maximum still gives 5.
  for (float threshold : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
    if (threshold <= share) ++n;
  }
  return n;
}

void SponsorDonationPanel::Init(const Ptr<ShowEventData>& data) {
  _data = data;
  if (!_data || !_data->CurrentForces) return;
  // Must precede FillData. With the present maximum recorded, OnAnimationMessage sees no rise and
  // moves the bar straight to its share; only a rise after the tab was opened plays the longer
  // sequence.
  _maxInitMaxStrength = _data->CurrentForces->Max_strength();
  FillData();
  const ForcesEvent* event = _data->Event.Get();
  if (!event || !event->NewDonateForcesList() || event->NewDonateForcesList().Empty()) return;
  const Ptr<NewDonateForces>& entry = event->NewDonateForcesList()[0];
  // Passing false sets the full mark at once, while Refresh passes true and starts an animation
  // for a full donation instead.
  FillData(entry, false);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(DonateButton) && entry) {
    // OnClickSponsor sends nothing until this button is bound. Refresh does not bind it again, so
    // button and type come from Init alone.
    _bindSponsorButton = table->GetEngineElement<core::IVTRefData>(DonateButton);
    _bindDonateType = entry->DonateType();
  }
}

// Leaves _maxInitMaxStrength alone, which is how FillData can notice that the maximum has grown
// since the last drawing.
void SponsorDonationPanel::Refresh() {
  if (!_data || !_data->CurrentForces) return;
  FillData();
  const ForcesEvent* event = _data->Event.Get();
  if (event && event->NewDonateForcesList() && !event->NewDonateForcesList().Empty())
    FillData(event->NewDonateForcesList()[0], true);
}

void SponsorDonationPanel::OnIntTime(int32_t seconds) {
  // Negative seconds are shown as zero.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, TimeLabel,
                                app::Utils::GetTimeResidue(std::max(seconds, 0), false));
}

void SponsorDonationPanel::FillData() {
  Ref<core::IVTRefData> table = RefData();
  // _data is dereferenced here without a test, so callers must have checked it, as Init and
  // Refresh do.
  if (!table || !_data->CurrentForces || !_data->Event) return;
  const ClanFightForces& f = *_data->CurrentForces;
  const ForcesEvent& e = *_data->Event;
  VTRefDataExtension::SetText(*table, ForcesNameLabel, f.ForcesName().Str());
  VTRefDataExtension::SetText(*table, ButtonTextLabel, e.Button_text().Str());
  VTRefDataExtension::SetText(*table, DonateCountLabel, std::to_string(e.Donate_number()));
  VTRefDataExtension::SetText(*table, EventDescLabel, e.EventDesc().Str());
  VTRefDataExtension::UpdateListRef<core::IVTRefData>(*this, StarParent, StarTemplate,
                                                      std::max(f.StarLvl(), 0), _stars);
  // Without a list the descriptions stay as they were, whereas an empty list hides them all.
  if (e.StarLvlDescList()) {
    List<std::string> descriptions = List<std::string>::Make();
    for (const auto& entry : e.StarLvlDescList()) descriptions.Add(entry.Str());
    FillDescriptions(*table, descriptions);
  }
  OnAnimationMessage();
}

void SponsorDonationPanel::FillDescriptions(core::IVTRefData& table,
                                            const List<std::string>& descriptions) {
  // Everything is hidden unless needed: no entry shows nothing, one entry shows a single label,
  // and two or more show the list.
  Show(table, DescList, descriptions.Count() > 1);
  Show(table, SingleTextLabel, false);
  Show(table, SingleIconLabel, false);
  if (descriptions.Count() == 1) {
    auto [icon, text] = SplitDescription(descriptions[0]);
    // SplitDescription gives "0" to an entry without '#', so "text" goes to the plain label and
    // "icon#text" to the label with a sprite.
    if (icon == "0") {
      VTRefDataExtension::SetText(table, SingleTextLabel, text);
      Show(table, SingleTextLabel, true);
    } else {
      if (table.Exist(SingleIconSprite))
        VTRefDataExtension::SetSpriteName(table, SingleIconSprite, icon);
      VTRefDataExtension::SetText(table, SingleIconLabel, text);
      Show(table, SingleIconLabel, true);
    }
    return;
  }
  if (descriptions.Count() < 2) return;
  const std::string current =
      table.Exist(CurrentDescIcon) ? table.GetElement<std::string>(CurrentDescIcon) : std::string();
  Ref<core::IVTRefData> remembered;
  // The row callback refers to the locals current and remembered, so it must not outlive this
  // call. If several rows carry the current icon, the last one is remembered.
  VTRefDataExtension::UpdateListRef<core::IVTRefData, std::string>(
      table, DescGrid, DescTemplate, _txts, descriptions,
      [&current, &remembered](core::IVTRefData& row, const std::string& entry) {
        auto [icon, text] = SplitDescription(entry);
        if (row.Exist(RowFirst)) VTRefDataExtension::SetSpriteName(row, RowFirst, icon);
        VTRefDataExtension::SetText(row, RowSecond, text);
        if (!current.empty() && icon == current) remembered = Ref<core::IVTRefData>(&row);
      },
      nullptr, nullptr, true);
  // A list taller than its clip scrolls, a moment later, to the row of the current level.
  Ref<ui::UIGrid> grid =
      table.Exist(DescGrid) ? table.GetEngineElement<ui::UIGrid>(DescGrid) : nullptr;
  // The panel is filled before it shows, so its clip is looked up by element, not by the active
  // parents of the grid.
  Ref<ui::UIPanel> clip =
      table.Exist(DescScroll) ? table.GetEngineElement<ui::UIPanel>(DescScroll) : nullptr;
  if (!grid || !clip) return;
  // The content height is the rounded cell height times the number of entries: a cell of 40.4 and
  // six entries make 240. A clip 200 high then scrolls, while one of 240 already fits them and
  // returns below.
  const float content = std::nearbyint(grid->cellHeight) * static_cast<float>(descriptions.Count());
  if (clip->baseClipRegion().w >= content) return;
  core::VTTickHelper::Waitfor(Bind(this, &SponsorDonationPanel::ScrollToDescription), remembered,
                              kDescScrollDelay, this);
}

void SponsorDonationPanel::ScrollToDescription(Ref<core::IVTRefData> row) {
  Ref<core::IVTRefData> table = RefData();
  // The row is null when no entry carried the current icon, and the list then keeps its position.
  if (!row || !table || !table->Exist(DescScroll)) return;
  VTRefDataExtension::MovePanelTo(*table, DescScroll, &row->GetTransform(), true, nullptr, true,
                                  kDescScrollStrength);
}

void SponsorDonationPanel::OnAnimationMessage() {
  const ClanFightForces& f = *_data->CurrentForces;
  // The highest maximum seen is kept and a lower one is not recorded. After 100, a maximum of 150
  // plays the sequence; going to 120 and then 140 does not, as 150 still stands.
  if (_maxInitMaxStrength < f.Max_strength()) {
    // A higher maximum: the bar fills up, empties and fills again to the new share.
    _maxInitMaxStrength = f.Max_strength();
    if (Ref<core::IVTRefData> table = RefData())
      VTRefDataExtension::SetSliderValue(*table, StrengthBar, 1.0f, true, kBarSeconds,
                                         Bind(this, &SponsorDonationPanel::EmptyBarThenFill));
    // FillStrength is reached at the end of the sequence. Running it here as well would give the
    // same bar a second target while it is still filling up.
    return;
  }
  FillStrength();
}

// The middle step of the sequence: the bar drops to zero without a duration, and FillStrength
// follows after kRefillFrames frames.
void SponsorDonationPanel::EmptyBarThenFill() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetSliderValue(*table, StrengthBar, 0.0f);
  core::VTTickHelper::Waitfor(Bind(this, &SponsorDonationPanel::FillStrength), kRefillFrames,
                              core::FrameCountType::EndOfFrame, this);
}

void SponsorDonationPanel::FillStrength() {
  Ref<core::IVTRefData> table = RefData();
  // Checked again because this may run some frames after it was scheduled. The strength is read
  // here too, so the bar shows the record as it is now.
  if (!table || !_data || !_data->CurrentForces) return;
  const ClanFightForces& f = *_data->CurrentForces;
  VTRefDataExtension::SetText(*table, StrengthLabel,
                              Format("{0}/{1}", f.Strength(), f.Max_strength()));
  // No maximum leaves the bar empty.
  const float share =
      f.Max_strength() > 0
          ? std::clamp(static_cast<float>(f.Strength()) / static_cast<float>(f.Max_strength()),
                       0.0f, 1.0f)
          : 0.0f;
  // Both bars end at the same share, though only the front one takes part in the sequence for a
  // higher maximum. A strength of 75 of 150 sets them to 0.5.
  for (int bar : {StrengthBar, StrengthBarBack}) {
    if (table->Exist(bar))
      VTRefDataExtension::SetSliderValue(*table, bar, share, true, kBarSeconds);
  }
}

void SponsorDonationPanel::FillData(const Ptr<NewDonateForces>& entry, bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  const int32_t d = entry->Donate_num();
  const int32_t m = entry->Max_donate_num();
  VTRefDataExtension::SetText(*table, DonatedLabel,
                              Format(kDonatedFormat, d < m ? kShortOfMaximum : kAtMaximum, d, m));
  if (table->Exist(DonateButton)) {
    Ref<core::IVTRefData> button = table->GetEngineElement<core::IVTRefData>(DonateButton);
    Ref<ui::ItemCellView> cell = button && button->Exist(ButtonCell)
                                     ? button->GetEngineElement<ui::ItemCellView>(ButtonCell)
                                     : nullptr;
    if (cell) {
      cell->SetMode(ui::ItemCellView::Mode::Simple);
      cell->SetData(entry->ResourceResponse());
      Ref<core::IVTRefData> cellTable = cell->RefData();
      if (cellTable && cellTable->Exist(CellIcon)) {
        engine::Value icon;
        icon = cellTable->GetEngineElementSceneObject(CellIcon);
        // The cell's icon object is put into the panel's own table, where FillIconCopies looks for
        // the object to clone. The cell must therefore be filled before that call.
        table->SetElement(IconSource, icon);
      }
    }
  }
  const bool full = d >= m;
  if (!isUpdate) {
    Show(*table, FullMark, full);
  } else if (full && table->Exist(FullAnimation)) {
    VTRefDataExtension::StartAnimation(*table, FullAnimation, true, true);
  }
  FillIconCopies(*table, FilledFifths(d, m));
  // Kept as a member so that switching to tenfold can recompute the amount without the entry.
  _donateNum = entry->Every_time_num();
  ShowAmount();
}

// Copies of the given item's icon stand for the fifths of the maximum donated; each lies a
// little above or below its neighbours so that the pile reads as stacked.
void SponsorDonationPanel::FillIconCopies(core::IVTRefData& table, int n) {
  // Only the size of this vector is read, by IconCopies.
  count.clear();
  for (int i = 0; i < n; ++i) count.push_back(i);
  Ref<engine::SceneObject> source = table.GetEngineElementSceneObject(IconSource);
  // Runs over all five places rather than n, so that copies left from a fuller donation are
  // hidden. With n = 2, places 0 and 1 are shown and 2 to 4 switched off.
  for (int i = 0; i < kMaxIconCopies; ++i) {
    if (i >= static_cast<int>(_dishCount.size())) _dishCount.emplace_back();
    Ref<engine::SceneObject>& copy = _dishCount[static_cast<size_t>(i)];
    if (i >= n) {
      if (copy) copy->SetActive(false);
      continue;
    }
    engine::Transform* slot =
        table.Exist(IconCopyBase + i) ? table.GetEngineElementTransform(IconCopyBase + i) : nullptr;
    // A copy is made when its place is first needed and reused afterwards. If the slot or the
    // source is missing the entry stays null, and the next fill tries again.
    if (!copy && slot && source) {
      copy = VTRefDataBaseExtension::Instantiate<engine::SceneObject>(slot, source.Get());
    }
    if (!copy) continue;
    copy->SetActive(true);
    if (Ref<ui::UIWidget> widget = copy->GetComponent<ui::UIWidget>()) {
      widget->SetDepth(widget->depth() + (i < 3 ? n + i : n - i));
    }
  }
}

void SponsorDonationPanel::ShowAmount() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Widened before multiplying, as the product can exceed 32 bits: 300,000,000 times ten is
  // 3,000,000,000, above the limit of 2,147,483,647.
  const int64_t amount = isTen ? int64_t{_donateNum} * kTenfold : _donateNum;
  VTRefDataExtension::SetText(*table, AmountLabel, app::Utils::GetValString(amount, kShortNumber));
}

void SponsorDonationPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RankingKey: {
      if (!_data || !_data->CurrentForces || !_data->Event) return;
      net::RequestFactory::SendVTQ_ClanFightNewRequest(kRankingReq, 0, _data->Event->EventId(),
                                                       _data->CurrentForces->Id(), false);
      // The ranking opens as soon as the request is sent, without waiting for an answer; its rows
      // are filled separately by ShowRank.
      if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(RankOpenAnimation))
        VTRefDataExtension::StartAnimation(*table, RankOpenAnimation, false, true);
      return;
    }
    case TenfoldKey: {
      // Changes only the amount shown and the flag that the next donation carries; nothing is
      // sent. Init does not reset it, so the choice outlasts a change of tab data.
      isTen = !isTen;
      ShowAmount();
      if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TenfoldMark))
        VTRefDataExtension::SetAlpha(*table, TenfoldMark, isTen ? 1.0f : 0.0f);
      return;
    }
    // The same method is also registered by name in Describe, so it checks its own preconditions.
    case DonateKey: return OnClickSponsor();
    default: break;
  }
}

void SponsorDonationPanel::OnClickSponsor() {
  if (!_bindSponsorButton || !_data || !_data->CurrentForces || !_data->Event) return;
  // The request carries the tenfold flag, not the amount. Nothing is redrawn here; the panel shows
  // new numbers when Refresh is called.
  net::RequestFactory::SendVTQ_ClanFightNewRequest(
      kDonateReq, _bindDonateType, _data->Event->EventId(), _data->CurrentForces->Id(), isTen);
}

void SponsorDonationPanel::OnCloseDetailPanel() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(RankCloseAnimation))
    VTRefDataExtension::StartAnimation(*table, RankCloseAnimation, false, true);
}

void SponsorDonationPanel::ShowRank(const List<Ptr<messages::DonateData>>& list) {
  VTRefDataExtension::UpdateListRef<core::IVTRefData, Ptr<messages::DonateData>>(
      *this, RankParent, RankTemplate, _rankings, list,
      [](core::IVTRefData& row, const Ptr<messages::DonateData>& donor) {
        // A null donor leaves the texts of its row untouched.
        if (!donor) return;
        VTRefDataExtension::SetText(row, RowFirst, donor->UserName().Str());
        // A donor without a resource gets an empty second text, which clears whatever a row held
        // before.
        const Ptr<messages::VTQ_ResourceResponse>& given = donor->ResourceResponse();
        VTRefDataExtension::SetText(
            row, RowSecond,
            given ? app::Utils::GetValString(given->Num(), kShortNumber) + given->Resource().Str()
                  : std::string());
      },
      nullptr, nullptr, true);
}

void SponsorDonationPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorDonationPanel>([](engine::ComponentDescriber<SponsorDonationPanel>& d) {
    // The registered names are plain strings, so renaming a method in C++ does not change the name
    // it is registered under.
    d.Method("OnClickSponsor", &SponsorDonationPanel::OnClickSponsor)
        .Method("OnCloseDetailPanel", &SponsorDonationPanel::OnCloseDetailPanel);
  });
}

}  // namespace vt::clan
