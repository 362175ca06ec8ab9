#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

// The activity hub's challenge rows as the journeys of its challenges find them.
namespace vt::pve::journeys {

inline constexpr int kActivityHub = 69011;
inline constexpr int kChallengeButton = 6;
inline constexpr int kChallengeName = 1;
inline constexpr int kChallengeCount = 4;

// The shown row of the hub whose name reads `name`, searched below `at`.
inline Ref<engine::SceneObject> RowNamed(engine::Transform& at, const std::string& name) {
  for (int i = 0; i < at.ChildCount(); ++i) {
    engine::SceneObject& child = at.GetChild(i).Object();
    if (Ref<core::IVTRefData> table = child.GetComponent<core::IVTRefData>()) {
      const std::string* text = ui::VTRefDataExtension::GetText(*table, kChallengeName);
      if (text && *text == name && child.ActiveInHierarchy())
        return Ref<engine::SceneObject>(&child);
    }
    if (Ref<engine::SceneObject> found = RowNamed(child.GetTransform(), name)) return found;
  }
  return nullptr;
}

// The passes of chapter `chapterId`, opened as a player opens them: the hub's challenges tab, the
// chapters' entry, the chapter's card; all four passes are shown. Null, with the step that failed
// reported, when a screen or card did not come.
inline Ref<AnecdoteCustomsPassView> OpenChapterPasses(testing::Journey& journey,
                                                      int32_t chapterId) {
  constexpr int kPassesShown = 4;
  auto scenes = resources::SceneMgr::Instance();
  scenes->Goto(R"({"Items":[{"Sid":69011,"ExtraId":5}]})");
  if (!journey.WaitUntilScreen(kActivityHub, 20.0)) {
    ADD_FAILURE() << "the activity hub did not open";
    return nullptr;
  }
  Ref<ui::IVTSceneViewer> hub = scenes->Get(kActivityHub);
  Ref<engine::SceneObject> entry;
  if (!journey.WaitUntil([&] {
        Ref<engine::SceneObject> root = hub ? hub->GetSceneObject() : nullptr;
        entry = root ? RowNamed(root->GetTransform(), "Anecdotes") : nullptr;
        return bool(entry);
      })) {
    ADD_FAILURE() << "the hub shows no chapters' row";
    return nullptr;
  }
  journey.Step(30);
  journey.TapIn(entry, kChallengeButton);

  if (!journey.WaitUntilScreen(AnecdoteView::kSceneId, 20.0)) {
    ADD_FAILURE() << "the chapters did not open";
    return nullptr;
  }
  auto chapters = scenes->Get<AnecdoteView>(AnecdoteView::kSceneId);
  Ref<AnecdoteItem> open;
  if (!chapters || !journey.WaitUntil([&] {
        for (const auto& card : chapters->items)
          if (card && card->Response && card->Response->ChimenId() == chapterId) open = card;
        return bool(open);
      })) {
    ADD_FAILURE() << "no card of chapter " << chapterId;
    return nullptr;
  }
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&open->Object()), AnecdoteItem::MainButton);

  if (!journey.WaitUntilScreen(AnecdoteCustomsPassView::kSceneId, 20.0)) {
    ADD_FAILURE() << "the chapter's passes did not open";
    return nullptr;
  }
  auto passes = scenes->Get<AnecdoteCustomsPassView>(AnecdoteCustomsPassView::kSceneId);
  if (!passes || !journey.WaitUntil([&] { return passes->items.size() == kPassesShown; })) {
    ADD_FAILURE() << "the chapter does not show its passes";
    return nullptr;
  }
  return passes;
}

// The conditions panel of a shown pass, opened by its look button; null, reported, when it did
// not come up.
inline Ref<engine::SceneObject> OpenPassConditions(testing::Journey& journey,
                                                   AnecdoteCustomsPassView& passes,
                                                   AnecdoteCustomsPassItem& pass) {
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&pass.Object()), AnecdoteCustomsPassItem::OpenLook);
  Ref<engine::SceneObject> panel;
  if (!journey.WaitUntil([&] {
        engine::Transform* mount =
            passes.RefData()->GetEngineElementTransform(AnecdoteCustomsPassView::PanelMount);
        panel = mount && mount->ChildCount() > 0
                    ? Ref<engine::SceneObject>(&mount->GetChild(0).Object())
                    : nullptr;
        return panel && panel->ActiveInHierarchy();
      })) {
    ADD_FAILURE() << "the pass's conditions did not open";
    return nullptr;
  }
  return panel;
}

}  // namespace vt::pve::journeys
