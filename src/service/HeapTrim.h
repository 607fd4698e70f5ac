#pragma once

// Hands the heap's free memory back to the system. A Workspace load parses
// far more text than it keeps; without this the process keeps its peak.
// Does nothing where the C library offers no such call.
void returnFreedMemory();

// The same now and once more a moment later, once what the event loop and
// the network threads free after a load (replies deleted later, their
// buffers) is free too. Needs the calling thread's event loop.
void returnFreedMemoryNowAndSoon();
