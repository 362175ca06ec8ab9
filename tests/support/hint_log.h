#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/callback.h"
#include "base/ref.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/hints/ui_hint_view.h"

namespace vt::testing {

// The floating hints the client raises while it lives, the server's and its own, heard as the
// hint layer hears them.
class HintLog : public Trackable {
 public:
  HintLog() {
    app::GameEventManager::Instance()->Register(
        app::GameEventConst::ADD_HINT, Bind(this, [this](const Ptr<app::InputEventParam>& p) {
          if (auto hint = p ? p->GetParam<Ptr<data::UIHintItem>>(0) : nullptr) {
            texts_.push_back(hint->Message().Str());
          }
          return Ptr<app::OutEventParam>();
        }));
  }

  bool Heard(std::string_view text) const {
    return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
  }
  // The last hint heard, or a word saying none came.
  std::string Last() const { return texts_.empty() ? std::string("no hint") : texts_.back(); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace vt::testing
