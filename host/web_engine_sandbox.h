#pragma once

#include <QString>
#include <sys/types.h>

// The web engine (formulas, the streaming-site player) refuses to start as
// root while its sandbox is on, and the program would end at the first
// formula. Run as root, the sandbox is turned off for this process and its
// children; any other user keeps it.
namespace web_engine_sandbox {

// Turns the sandbox off when `effectiveUser` is root; returns the warning
// line to print then, and an empty text otherwise.
QString turnOffForRoot(uid_t effectiveUser);

} // namespace web_engine_sandbox
