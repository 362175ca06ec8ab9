#pragma once

namespace vt::engine {

// Instance ids are unique within the process's life and never reused, so a stale id finds
// nothing. Scene objects, components and the renderer's materials and meshes draw from one count.
using InstanceId = int;

// The next id; thread-safe.
InstanceId NewInstanceId();

}  // namespace vt::engine
