#pragma once

#include <QStringList>
#include <QUrl>

class QQuickView;
class RootApplication;

// The host hands its one window to App here; App loads its root screen into it.
namespace app_entry {

QUrl rootQmlUrl();
// Qt's and QML's own messages through the log scrubber; the host calls it
// first thing, and run() makes sure of it.
void installLogging();
// Large blocks (video frames, page images, decoded pictures) are mapped on
// their own and given back when freed; run() makes sure of it.
void holdLargeBlocksApart();
// Assembles the program (composition_root), prepares the engine of `view`
// and shows the application's root in it.
void run(QQuickView &view);
// The root application state, created once with the router's observers
// plugged in, the theme preference read and the shell's screens registered.
RootApplication &prepareRoot();
void registerShellScreens();
// The test engine's services and its hook into the layout launcher; part of
// the composition root.
void installTestEngine();
// Ends the root application (its disposal hook runs); the next run() starts
// a new one with its own start-up sequence.
void shutDown();
// Readers that lower layers call through a hook (the chat socket's message check).
void installRecordReaders();
// Arguments of a second start of the program, forwarded by the first one.
void handleForwardedArguments(const QStringList &arguments);

} // namespace app_entry
