#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one place that builds the product's services and installs every hook,
// service, registration and lookup that lower layers leave open. The
// program assembles before its first screen loads; tests assemble after
// resetting singletons, so they prove the program's own wiring rather than
// wiring of their own.
namespace composition_root {

// Installs everything afresh; calling it again replaces what the last call
// installed (a test that reset a singleton assembles again).
void assemble();

// Every seam the assembly is responsible for, and whether it is filled now.
struct Seam {
    QString name;
    bool filled = false;
};
QList<Seam> seams();

// Seams that stay empty until their subsystem lands; each names its owner.
const QStringList &emptyOnPurpose();

} // namespace composition_root
