#pragma once

// A binding loop, an anchor loop, or a polish or layout pass that does not
// settle fails the test that meets it: Qt says so only in a warning line,
// which a test never reads otherwise. The line may come straight from Qt (a
// screen loaded by the test) or through the program's logging, which passes
// on only the first at each place; each test starts with none seen.
namespace settle_watch {

// Before the application object exists, after the test framework is set up.
void install();
// The lines met while no test ran (at exit, between suites), for the test
// main to fail on; empty when none.
int metOutsideTests();

} // namespace settle_watch
