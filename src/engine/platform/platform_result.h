#pragma once

namespace vt::engine {

// The answer of a platform service that may not exist on every device. A desktop answers
// `Unavailable` for what it cannot do, never `Done`.
enum class PlatformResult { Done, Unavailable, Failed };

}  // namespace vt::engine
