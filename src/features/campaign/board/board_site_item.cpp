/*
 * Keeps one board site's record, draws its name and icon, and answers which way a neighbouring
 * site lies. The neighbours come from the name of the parent object in the scene, not from the
 * record. Init fills both, AvatarTap and ResetToInit switch the icon between passed and initial,
 * and a tap hands the site to OnClickItem.
 */
#include "features/campaign/board/board_site_item.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::campaign::board {
namespace {

using ui::VTRefDataExtension;

// Returns at least one piece, even for empty text, and keeps empty pieces: "a,,b" split at the
// comma gives "a", "" and "b". The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// The whole text must be a number: "101" gives 101, while "101x" and "" give 0.
int32_t ParseOr0(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// For "n.U-101,R-102" the dot leaves "U-101,R-102", the comma makes two entries and the dash
// splits those, giving 101 to 'U' and 102 to 'R'. Entries without a dash are skipped, and a
// repeated id keeps its last direction.
std::map<int32_t, char> BoardSiteItem::ParseNeighbours(std::string_view holderName) {
  std::map<int32_t, char> neighbours;
  const std::vector<std::string_view> pieces = Split(holderName, CONST_SEQ);
  if (pieces.size() < 2 || pieces[1].empty()) return neighbours;
  for (std::string_view entry : Split(pieces[1], CONST_SEQ1)) {
    const std::vector<std::string_view> parts = Split(entry, CONST_SEQ2);
    if (parts.size() < 2) continue;
    const char direction = parts[0].size() == 1 ? parts[0][0] : '\0';
    neighbours[ParseOr0(parts[1])] = direction;
  }
  return neighbours;
}

void BoardSiteItem::Init(const BoardSite& site) {
  Resp = site;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, NameLabel, site.name.value_or(""));
    VTRefDataExtension::SetSpriteName(*table, IconSprite, site.icon.value_or(0));
  }
  InitGridNeighbor();
}

void BoardSiteItem::InitGridNeighbor() {
  if (!neighbourDirections.empty()) return;
  engine::Transform* holder = Object().GetTransform().Parent();
  if (!holder) return;
  neighbourDirections = ParseNeighbours(holder->Object().Name());
}

std::optional<char> BoardSiteItem::GetNeighBorByNodeId(int32_t nodeId) const {
  const auto found = neighbourDirections.find(nodeId);
  if (found == neighbourDirections.end()) return std::nullopt;
  return found->second;
}

void BoardSiteItem::AvatarTap(bool showEffect) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t passed = Resp.icon.value_or(0) + 1;
  const std::string* shown = VTRefDataExtension::GetSpriteName(*table, IconSprite);
  // The old sprite is read before the new one is set. With record icon 12 the passed icon is 13,
  // so a second call finds 13 already shown and plays no effect.
  const int32_t before = shown ? ParseOr0(*shown) : 0;
  VTRefDataExtension::SetSpriteName(*table, IconSprite, passed);
  if (showEffect && before != passed && table->Exist(PassEffect)) {
    VTRefDataExtension::StartAnimation(*table, PassEffect, false, true);
  }
}

void BoardSiteItem::ResetToInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, Resp.name.value_or(""));
  VTRefDataExtension::SetSpriteName(*table, IconSprite, Resp.icon.value_or(0));
  if (table->Exist(PassEffect)) VTRefDataExtension::StartAnimation(*table, PassEffect, false, true);
}

void BoardSiteItem::UpdateData(const BoardSite& site) {
  if (site.name) Resp.name = site.name;
  if (site.icon) Resp.icon = site.icon;
  if (site.state) Resp.state = site.state;
  Resp.afterId = site.afterId;
  Resp.leftId = site.leftId;
}

void BoardSiteItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  if (OnClickItem) OnClickItem(Ref<BoardSiteItem>(this));
}

}  // namespace vt::campaign::board
