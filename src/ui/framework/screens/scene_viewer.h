#pragma once

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {

// The common base of several panels that handle no server message of their own.
class SceneViewer : public ui::VTSceneViewerNoneResponse {};

}  // namespace vt::ui
