/*
 * Builds guide tables in memory and runs the guide engine over them with a controller that records
 * what it is told. A test lists its rows with Row and passes them to Table, which stores them,
 * resets an engine left from before and registers the controller. After that the test reads the
 * controller's lines or asks Item and Started about single rows. Table comes first, because Item
 * and Started read the rows the engine holds.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/config/vt_game_info.h"
#include "app/support/app_test.h"
#include "base/ref.h"
#include "protocol/config/guide_tables.h"
#include "resources/guide/guide_install.h"
#include "resources/guide/guide_manager.h"
#include "state/state_services.h"
#include "ui/framework/buttons/vt_guide_notify.h"

namespace vt::state::testing {

// A condition of a guide row: type, value and advance value.
struct Cond {
  int8_t type;
  int32_t value;
  int8_t advance = 0;
};

inline Ptr<data::GuideItem> Row(int32_t id, int32_t prefab, int8_t opType,
                                std::initializer_list<Cond> conditions = {}) {
  auto row = MakePtr<data::GuideItem>(id, prefab);
  row->SetGuideOpType(opType);
  // Without conditions the dictionary stays unset instead of being set empty.
  if (conditions.size() > 0) {
    auto dict = Map<int8_t, Ptr<data::GuideConditionItem>>::Make();
    for (const Cond& c : conditions) {
      auto condition = MakePtr<data::GuideConditionItem>(c.type, c.value);
      // An advance of 0 stands for none, so the field is left unset and a row cannot carry an
      // explicit 0.
      if (c.advance != 0) condition->SetAdvanceValue(c.advance);
      dict.Set(c.type, condition);
    }
    row->SetConditionDict(dict);
  }
  return row;
}

// A controller that writes what the engine tells it, and may finish the steps it is given.
class RecordingController final : public Trackable, public ISceneGuideController {
 public:
  void activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) override {
    lines.push_back("active " + std::to_string(item->GuideId()));
    // The call is recorded before the step is finished: handleGuide can lead the engine back into
    // this method for a next step, and the lines would otherwise come out in the wrong order.
    onFinishes.push_back(std::move(onFinish));
    if (finishAtOnce) resources::GuideManager::Instance()->handleGuide(item, true);
  }
  void saveGuide(const Ptr<data::GuideItem>& item) override {
    lines.push_back("save " + std::to_string(item->GuideId()));
  }
  void handleGuide(int32_t guideId) override {
    lines.push_back("handle " + std::to_string(guideId));
  }

  std::vector<std::string> lines;
  std::vector<Callback<void()>> onFinishes;
  bool finishAtOnce = false;
};

// A guide target that is not a button.
class FakeTarget final : public Trackable, public ui::IGuide {
 public:
  explicit FakeTarget(int id) : id_(id) {}
  int GetFunctionId() const override { return id_; }
  void SetState(ui::VTUITriggerState value) override { state = value; }
  void SetGuideItem(const Ptr<protocol::TBase>&) override {}
  void OnActive() override { ++actives; }
  void OnTagNew(int, const ui::NewTagInfo*) override {}

  ui::VTUITriggerState state = ui::VTUITriggerState::Null;
  int actives = 0;

 private:
  int id_;
};

// The guide engine over a table the test gives, in a client that has entered the game.
class GuideTest : public vt::testing::AppTest {
 protected:
  GuideTest() {
    app::VTGameInfo::IsConnectedToGameServer = true;
    resources::GuideInstall::Install();
  }

  // Makes the table and the engine over it.
  Ptr<resources::GuideManager> Table(std::initializer_list<Ptr<data::GuideItem>> rows) {
    data::GuideItemList list;
    list.SetItems(List<Ptr<data::GuideItem>>(std::vector<Ptr<data::GuideItem>>(rows)));
    tables->Put("GuideItemList", list);
    // An engine that exists already may hold the rows of an earlier table; the reset comes after
    // Put so that it works from the new one.
    if (resources::GuideManager::HasInstance())
      resources::GuideManager::Instance()->OnSingletonReset();
    Ptr<resources::GuideManager> guide = resources::GuideManager::Instance();
    guide->RegisterCtrl(Ref<ISceneGuideController>(&controller));
    return guide;
  }
  Ptr<data::GuideItem> Item(int32_t id) {
    return resources::GuideManager::Instance()->GetGuideItem(id);
  }
  // The row is used unchecked, so the id must be in the table.
  bool Started(int32_t id) { return Item(id)->IsActived(); }

  RecordingController controller;
};

}  // namespace vt::state::testing
