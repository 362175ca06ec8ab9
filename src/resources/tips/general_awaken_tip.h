#pragma once

#include <string>
#include <vector>

#include "base/map.h"
#include "base/ref.h"
#include "protocol/runtime/nullable_string.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {

// A general awakened (component 63006): the general before and after with their stars, the new
// tier's title and a row per attribute comparing the old value with the new.
class GeneralAwakenTip : public ClosingDialogView {
 public:
  enum Element {
    OldCard = 1,
    NewCard = 2,
    TierLabel = 3,
    RowTemplate = 11,
    Rows = 20,
    OldStars = 50,
    NewStars = 60,
  };
  enum RowElement { RowTitle = 1, RowOld = 2, RowNew = 3 };
  static constexpr int kComponent = 63006;
  static constexpr int kCardPrefab = 100030000;
  static constexpr int32_t kStarSprites = 100046;
  static constexpr int32_t kTierTitles = 100091;
  static constexpr int kStars = 5;
  static constexpr int kLitOffset = 50;

  using Texts = Map<protocol::String, protocol::String>;
  struct Row {
    std::string title, oldValue, newValue;
    bool operator==(const Row&) const = default;
  };
  // The comparison rows: the old map's attributes in order without "level" and "talent", the
  // talent last; as many as the shortest of titles, old and new values.
  static std::vector<Row> RowsOf(const Texts& oldTexts, const Texts& newTexts);
  // The sprite of each of the five stars of a star level: the tier's, lit for the level's own.
  static std::vector<int32_t> StarSprites(int starLevel);

  void _OnInit() override;

 private:
  void FillStars(int first, int starLevel);

  std::vector<Ref<ui::VTRefData>> rows;
};

}  // namespace vt::resources
