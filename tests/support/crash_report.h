#pragma once

// A test process that dies of a fault prints the test it was running and
// the stack of the thread that died, then dies of it as before: a crash
// seen once on a shared machine leaves more than its signal's name.
namespace crash_report {

// After the test framework is set up, on the main thread.
void install();

} // namespace crash_report
