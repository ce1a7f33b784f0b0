// Random frames fed to the session's reply dispatch in each of its states, shared by the
// libFuzzer target and the seeded run in the test suite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fx4fuzz {

// Runs one input against a fresh session: the first byte picks the state the session is put in,
// the rest is read as a script of unit replies, malformed frames, link reports and timer turns.
// Aborts when the session sends a frame that is not well formed. Returns the number of frames the
// session sent. Needs a QCoreApplication.
int RunSessionInput(const uint8_t *data, std::size_t size);

// Number of states the first byte chooses from.
int SessionStateCount();

}  // namespace fx4fuzz
