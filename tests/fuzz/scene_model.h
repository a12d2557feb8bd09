#pragma once
// What the screen must show while the program waits for a key, built from
// the editor model without the program's drawing routines: the static scene,
// the bands as the model holds them, the cursor at the model's place, and a
// message box exactly while the model says one waits.
#include <string>

#include "editor_model.h"
#include "pc/host.h"

// Learns the static scene from the first frame of a run (the cursor at its
// start place taken out).
void LearnStaticScene(const Framebuffer& startFrame);

// Empty when the frame agrees with the model; otherwise the first problem.
std::string SceneProblem(const Framebuffer& frame, const EditorModel& model);
