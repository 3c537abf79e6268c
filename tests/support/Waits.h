#pragma once

namespace testsupport {

// The bound of every wait in the tests. A wait ends as soon as what it waits
// for has happened, and a safety net acts only after the test's own step; this
// bound only turns a hang into a failure, so it is far longer than anything
// takes on the busiest machine, yet well within a test's time limit.
inline constexpr int kGenerousWaitMs = 20000;

} // namespace testsupport
