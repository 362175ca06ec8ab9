#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::mail {

// Puts mail into the client: the components the mail templates name.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::mail
