#pragma once
// What an operator notices, as absolute budgets: a bench's `ratio` is its measured time over
// one of these, measured in the same run (target: at most 1).

namespace brillor::bench {

// A fader, wheel or drag step: a tenth of one 60 Hz screen frame.
inline constexpr double kContinuousControlMs = 1.67;
// A press or a menu command: one 25 ms output tick.
inline constexpr double kPressMs = 25;
// A rare command (a generation, a library apply, a rebuild): a tenth of a second.
inline constexpr double kRareCommandMs = 100;
// The web remote: its share of one core-second while serving 50 requests a second.
inline constexpr double kWebCoreShare = 0.05;

} // namespace brillor::bench
