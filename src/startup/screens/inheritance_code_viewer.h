#pragma once

#include <string>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// What the three inheritance-code screens share: two text inputs and the dialog that refuses
// what was typed. A code moves an account to another device: create one on the old device with
// a password, use it with that password on the new one.
class InheritanceCodeViewer : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { FirstInput = 10, SecondInput = 11 };
  static constexpr int kCreateScene = 50014;
  static constexpr int kShowScene = 50015;
  static constexpr int kUseScene = 50016;
  static constexpr int8_t kCreateCode = 7;
  static constexpr int8_t kUseCode = 9;

 protected:
  std::string Input(int id);
  void Refuse(int textId);
};

// Create a code (scene 50014): the password twice.
class InheritanceCodeCreateViewer final : public InheritanceCodeViewer {
 public:
  enum Key { CreateKey = 1 };
  static constexpr int kRefusedText = 22411;
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);
};

// Show the stored code (scene 50015), copy it, or make a new one.
class InheritanceCodeShowViewer final : public InheritanceCodeViewer {
 public:
  enum Key { NewCodeKey = 1, CopyKey = 2 };
  static constexpr int kCopiedText = 22412;
  static constexpr int kNoCodeText = 22413;
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// Use a code (scene 50016): the code and its password.
class InheritanceCodeUseViewer final : public InheritanceCodeViewer {
 public:
  enum Key { UseKey = 1 };
  static constexpr int kRefusedText = 22410;
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::startup
