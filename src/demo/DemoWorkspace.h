#pragma once

#include "service/Workspace.h"

// The built-in demo organisation "Norvale Operations": a complete Workspace
// made without any service.
namespace Demo {

// The demo time base T in milliseconds since the epoch: the clock as read
// once when the program was loaded. Every demo timestamp is fixed relative
// to it, so a demo opened later shows correspondingly older relative times.
qint64 demoTimeBase();

// Builds the demo Workspace for an explicit time base (tests use this).
Workspace buildDemoWorkspace(qint64 timeBaseMs);

// A freshly assembled demo Workspace for demoTimeBase(). Its lists are made
// once and shared by every assembled Workspace (a Workspace is a value, so
// earlier demo changes never leak into a new one).
Workspace assembleDemoWorkspace();

} // namespace Demo
