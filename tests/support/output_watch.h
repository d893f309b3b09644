#pragma once

#include <QStringList>

// Every line a test process prints (its own, Qt's, a library's or a child
// program's on the inherited descriptors) reaches the console as before and is
// also read by the log scrubber: a line it would change carried a secret or
// personal data, and the suite fails for it.
namespace output_watch {

void start();
// Stops watching and returns the offending lines, already scrubbed, so the
// report repeats no secret.
QStringList finish();

} // namespace output_watch
