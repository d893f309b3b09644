#pragma once

#include <QQuickItem>
#include <QString>
#include <QTest>
#include <QWindow>

// Driving real Qt Quick screens from tests.
namespace test_env {

// Types text into whatever has focus in the window, one key at a time
// (QTest only offers this for widgets).
inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The first visible item of that name under `root` in the visual tree. Items
// made by repeaters and loaders are not QObject children of the page, so
// findChild misses them.
inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findVisibleItem(child, name)) return found;
    return nullptr;
}

} // namespace test_env
