#pragma once

class QQuickWindow;

// Built into the program of the test build only (never into the one
// scripts/run or a package ships): the tour of the program (tests/tour)
// finds what it taps by what the window shows, not by fixed coordinates.
//
// When ZOLVANI_TOUR_PROBE names a file, the program looks for
// "<file>.ask" as it appears (and every 100 ms); when it is there, it writes into <file> the
// window's visible items that carry an object name or a text, in the order
// they are painted (the last one of a place is on top), each with the part
// of it the window shows, and removes the ask. Without the variable nothing
// is installed. Likewise, for "<file>.frames.ask", it writes into
// <file>.frames the number of frames the window has drawn so far: a window
// at rest draws none.
namespace tour_probe {

void installIfAsked(QQuickWindow &window);

} // namespace tour_probe
