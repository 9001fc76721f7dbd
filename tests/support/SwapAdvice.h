#pragma once
// An operator who does what the start-up tidy tells of a swap it kept: for each line on a
// target ("- ...: remove "a" and "b", then rename "c" to "d".") the removals and the renaming
// it names, nothing else.

#include <string>

namespace brillor::test {

// Does what every target's line in text says. Answers how many lines were done; a line whose
// steps cannot be read, or that leaves the choice to the operator, fails the test.
int followSwapAdvice(const std::string& text);

} // namespace brillor::test
