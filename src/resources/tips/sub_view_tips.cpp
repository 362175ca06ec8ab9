/*
 * Splits the container's first value into pieces and writes them to the tip's numbered elements.
 */
#include "resources/tips/sub_view_tips.h"

#include <string>

#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {

void GeneralMountBreachTip::Init(const std::vector<std::any>& datas) {
  if (datas.empty()) return;
  // The pointer form of `any_cast` gives null for another type, so such a value is skipped without
  // throwing.
  const std::string* text = std::any_cast<std::string>(&datas[0]);
  if (!text || text->find(kSeparator) == std::string::npos) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::size_t start = 0;
  for (int part = 1; part <= kParts; ++part) {
    const std::size_t at = text->find(kSeparator, start);
    // "a#b" gives "a", then "b" up to the end; a fifth piece is dropped.
    const std::string piece = text->substr(start, at == std::string::npos ? at : at - start);
    if (table->Exist(part)) ui::VTRefDataExtension::SetText(*table, part, piece);
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

}  // namespace vt::resources
