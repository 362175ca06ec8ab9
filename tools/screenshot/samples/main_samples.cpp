#include "feature_samples.h"

#include "core/timing/vt_tick_helper.h"
#include "features/main/vt_main_ui.h"
#include "protocol/session/function_notice.h"
#include "state/function_manager.h"

// The HUD as a player finds it after entering the game and tapping the fold-out toggle: the
// server's fold-out functions placed in their rows, and the rows unfolded.
namespace vt::screenshot {
namespace {

constexpr int8_t kFoldOutMenu = main::VTMainUI::FoldOutMenu;
constexpr int8_t kFullList = 0;
// The frames the HUD takes to place the server's buttons, before the tap.
constexpr int kFramesBeforeTap = 40;
constexpr int kFramesBeforeList = 5;

struct FoldOutFunction {
  int32_t id;
  const char* name;
  int32_t scene;
  int32_t icon;
};

// The fold-out functions the server lists on entering the game, in their order.
constexpr FoldOutFunction kFoldOut[] = {
    {100401, "Chat", 60055, 104541},    {100402, "Mail", 68019, 104542},
    {100403, "Service", 60042, 104543}, {100404, "Settings", 50019, 104544},
    {100405, "Ranking", 60203, 104512}, {101499, "Others", 104010, 104990},
};

Ptr<messages::OprationNotifyListResponse> FoldOutList() {
  auto list = List<Ptr<messages::OprationNotifyResponse>>::Make();
  int32_t priority = 0;
  for (const FoldOutFunction& function : kFoldOut) {
    auto entry = MakePtr<messages::OprationNotifyResponse>();
    entry->SetId(function.id);
    entry->SetType(kFoldOutMenu);
    entry->SetFuncName(function.name);
    entry->SetCmd("{\"Items\":[{\"Sid\":" + std::to_string(function.scene) + "}]}");
    entry->SetPriority(++priority);
    entry->SetIcon(function.icon);
    entry->SetGuid(function.id);
    list.Add(entry);
  }
  auto response = MakePtr<messages::OprationNotifyListResponse>();
  response->SetRespType(kFullList);
  response->SetOprationNotifyList(list);
  return response;
}

void Part(const Ref<engine::SceneObject>& part) {
  Ref<main::VTMainUI> hud = part ? part->GetComponent<main::VTMainUI>() : nullptr;
  if (!hud) return;
  // The server's list comes once the HUD has woken, as it does after entering the game, and the
  // HUD places its buttons as on the server's menu event.
  core::VTTickHelper::Waitfor(Unbound<void()>([hud] {
                                if (!hud) return;
                                Ptr<messages::OprationNotifyListResponse> list = FoldOutList();
                                state::FunctionManager::Instance()->Update(list);
                                auto rows = List<state::FunctionManager::Row>::Make();
                                for (const auto& entry : list->OprationNotifyList()) {
                                  rows.Add(state::FunctionManager::translate(*entry));
                                }
                                hud->CreateButton(kFoldOutMenu, rows);
                              }),
                              kFramesBeforeList, core::FrameCountType::EndOfFrame, hud.Get());
  core::VTTickHelper::Waitfor(Unbound<void()>([hud] {
                                if (!hud) return;
                                // The toggle placed beside the first row, as the HUD's fold-out
                                // check places it a few seconds in, and tapped while the rows
                                // are folded.
                                hud->CheckMoreButton(kFoldOutMenu);
                                if (!hud->MoreButtonIsOpen())
                                  hud->_OnFunction(main::VTMainUI::MoreKey);
                              }),
                              kFramesBeforeTap, core::FrameCountType::EndOfFrame, hud.Get());
}

}  // namespace

FeatureSamples MainSamples() {
  FeatureSamples samples;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
