#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::chat {

// Puts chat into the client: the handling of the chat pushes (responses 130 and 131), the
// private records' start and stop with the feature managers, and the components the chat
// templates name.
void Install(engine::ComponentRegistry& registry);
// The response cases alone (tests install them without a scene), and their removal.
void InstallResponseCases();
void UninstallResponseCases();

}  // namespace vt::chat
