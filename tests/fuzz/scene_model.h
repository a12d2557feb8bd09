#pragma once
// What the screen must show while the program waits for a key, built from
// the program's state without its drawing routines: the static scene, the
// bands as the registers say, the cursor at its place.
#include <string>

#include "pc/host.h"

// Learns the static scene from the first frame of a run (the cursor at its
// start place taken out).
void LearnStaticScene(const Framebuffer& startFrame);

// Empty when the frame agrees with the state; otherwise the first problem.
std::string SceneProblem(const Framebuffer& frame);

// Empty when the counters stand where their rules allow, given the ones seen
// at the previous key.
std::string CounterProblem();
void ForgetCounters();
