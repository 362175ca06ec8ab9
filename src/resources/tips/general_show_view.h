#pragma once

#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::resources {

// Shows one general: the card, the half image, name and description; the open animation waits
// for the card and the image.
class GeneralShowView : public ClosingDialogView {
 public:
  enum Element { CardHolder = 1, HalfImage = 10, NameLabel = 11, DescLabel = 12 };
  static constexpr int kCardPrefab = 100030002;
  static constexpr int32_t kHiddenParts = 21802;
  static constexpr float kCardScale = 0.86f;

  void _OnInit() override;
  // One of the two loads has finished; the second plays the open animation.
  void OnLoaded();
  int LoadingSize() const { return loadingSize; }

 private:
  int loadingSize = 0;
};

}  // namespace vt::resources
