#pragma once

// The fonts the console brings along in the "fonts" folder beside its
// program, where the system has none of its own (Windows).
namespace BundledFonts {
// Adds every font file found there to the application's font database;
// returns how many were added. Needs the application object.
int load();
} // namespace BundledFonts
