#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "protocol/combat/formation.h"
#include "protocol/config/conditions.h"
#include "protocol/general/general_attribute.h"

// The formation editor's rules that need no screen: conditions on generals and the four position
// maps of a formation record.
namespace vt::army {

using Site = Map<int32_t, int32_t>;

// Whether a general whose attribute reads `value` passes `condition`. An unknown comparison is
// ignored (passes); so is one given fewer values than it compares with, which is logged.
bool IsConditionMet(const data::EmbattleConditionItem& condition, int32_t value);

// One condition refusing the generals of `generalIds`, with `warning` as the reason.
Ptr<data::EmbattleConditionItemList> ForbidGenerals(const List<int32_t>& generalIds,
                                                    const std::string& warning);

// The value of `attribute` that the opener's property list gives the general, if any.
std::optional<int32_t> PropertyValue(
    const List<Ptr<messages::UpdateGeneralPropertyResponse>>& properties, int32_t generalId,
    int32_t attribute);

// The position map of `page` (0 to 3; any other page reads as 0); null when absent.
Site SiteOf(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record, int32_t page);
// A copy of `site`, empty when it is absent.
Site CopySite(const Site& site);
// Whether the generals of `now` differ from those of `stored`; positions alone do not count.
bool GeneralSetChanged(const Site& stored, const Site& now);
// Keeps `site` as page `page` of the formation of `kind` on the client, with the other three
// pages of `record`.
void StorePage(messages::EmbattleType kind,
               const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record, int32_t page,
               const Site& site);

}  // namespace vt::army
