/*
 * Turns the map of builds handed to Init into a list and binds one row to each, with the name,
 * level text and a progress slider; the rows made are kept in the member that Rows() exposes.
 */
#include "resources/tips/evaluation_tip.h"

#include "app/config/const_dict.h"
#include "protocol/item/artifact_forging.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {

float EvaluationTip::Progress(int32_t exp, int32_t expMax) {
  // Also keeps a zero maximum from dividing. The result is not capped: 30 of 120 gives 0.25, 150
  // of 120 gives 1.25.
  if (expMax <= 0) return 0;
  return static_cast<float>(exp) / static_cast<float>(expMax);
}

void EvaluationTip::Init(const std::vector<std::any>& datas) {
  using Builds = Map<protocol::String, Ptr<messages::ArtifactBuildInfo>>;
  if (datas.empty()) return;
  const Builds* builds = std::any_cast<Builds>(&datas[0]);
  Ref<core::IVTRefData> table = RefData();
  // The value must hold exactly this map type; any other type gives a null pointer and leaves the
  // tip unfilled.
  if (!builds || !*builds || !table || !table->Exist(RowList)) return;
  auto list = List<Ptr<messages::ArtifactBuildInfo>>::Make();
  for (const auto& [key, build] : *builds) list.Add(build);
  const std::string caption = app::ConstDict::Instance()->Get(kNameText);
  // The caption is looked up once and copied into the row function, which puts it before each name
  // in brackets.
  ui::VTRefDataExtension::UpdateListRef<ui::VTRefData, Ptr<messages::ArtifactBuildInfo>>(
      *table, RowList, RowTemplate, rows, list,
      [caption](ui::VTRefData& row, const Ptr<messages::ArtifactBuildInfo>& build) {
        if (!build) return;
        if (row.Exist(RowName)) {
          ui::VTRefDataExtension::SetText(row, RowName, caption + "(" + build->Name().Str() + "):");
        }
        if (row.Exist(RowLevel)) {
          ui::VTRefDataExtension::SetText(row, RowLevel, build->LevelDesc().Str());
        }
        if (row.Exist(RowProgress)) {
          ui::VTRefDataExtension::SetSliderValue(row, RowProgress,
                                                 Progress(build->Exp(), build->ExpMax()));
        }
      },
      nullptr, nullptr, true);
}

}  // namespace vt::resources
