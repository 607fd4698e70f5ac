#pragma once

// Hands the heap's free memory back to the system. A Workspace load parses
// far more text than it keeps; without this the process keeps its peak.
// Does nothing where the C library offers no such call.
void returnFreedMemory();
