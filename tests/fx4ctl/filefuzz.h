// Any bytes fed to the file readers (preset file, whole-unit file, preset JSON, frame trace, venue),
// shared by the libFuzzer target and the seeded run in the test suite.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace fx4fuzz {

enum class FileReader { Preset, Unit, Json, Trace, Venue };
inline constexpr int kFileReaders = 5;

// Reads the bytes with one reader and checks what it says of them: a preset file is taken only at
// 256 bytes and holds them; a whole-unit file only with its magic and line ends in place, and its
// blocks are the bytes at their positions; accepted JSON writes back to JSON that reads as the
// same image; a trace accepted has no more entries than lines; an accepted venue passes its own
// checks and writes back to JSON that reads as the same venue. Aborts when a check fails. Returns
// whether the reader accepted the bytes.
bool ReadFileBytes(FileReader reader, const QByteArray &bytes);

// The libFuzzer entry: the first byte picks the reader, the rest is the file.
bool RunFileInput(const uint8_t *data, std::size_t size);

}  // namespace fx4fuzz
