#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::data {
class VTAPPInfo;
}

namespace vt::startup {

// The app or patch update dialog (component 50002103): the update's message and the size of the
// file to download, which it asks the download server for.
class UpdateDialogView : public resources::AbstractDialogView {
 public:
  enum Element { MessageLabel = 1, SizeLabel = 2, ButtonGrid = 3, NoButton = 10, YesButton = 11 };
  enum State { Optional = 1, Forced = 2 };
  static constexpr int kComponent = 50002103;
  static constexpr int32_t kSizeText = 6125;
  static constexpr int8_t kNoDownload = 1;
  static constexpr const char* kPatchName = "{0}diff_{1}_{2}_{3}.zip";

  // Where the size is asked, and whether the file is a patch.
  struct SizeQuery {
    std::vector<std::string> urls;
    bool isPatch = false;
  };
  // Nothing to ask for an update that downloads nothing.
  static std::optional<SizeQuery> QueryOf(const data::VTAPPInfo& info,
                                          const std::string& installPath,
                                          const std::string& clientVersion, int32_t publisher);

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  void tryGetContentLength();
  void SetContentLength(int64_t length);

 private:
  // Asks the addresses in turn; the first that answers 2xx or 304 gives the size, -1 none.
  void AskSize(std::vector<std::string> urls, std::size_t index, bool isPatch);

  Ptr<data::VTAPPInfo> info;
  int state = 0;
};

}  // namespace vt::startup
