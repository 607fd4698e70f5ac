#pragma once

#include <cstddef>
#include <cstdint>

// The fuzzed entry points. Each takes arbitrary bytes and must neither crash
// nor trip a sanitizer; the fuzz targets (libFuzzer, clang) and the replay
// test of the normal suite call the same functions with the same files.
namespace FuzzEntries {

// Bytes as the answers of every service operation, through the records,
// the Workspace loader and every derivation and formatter (format: FuzzTransport.h).
void serviceAnswers(const std::uint8_t *data, std::size_t size);
// Bytes as a server address typed on the sign-in screen or the profile page.
void serverAddress(const std::uint8_t *data, std::size_t size);
// Bytes as a poll of the alert watcher and the Workspace lists it is merged
// with (format: AlertMergeFuzz.cpp).
void alertMerge(const std::uint8_t *data, std::size_t size);

} // namespace FuzzEntries
