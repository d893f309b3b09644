#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The decisions of the segmented switch PillToggle.qml: where the thumb sits
// and which colours the track, the thumb and the labels take.
class PillToggleStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int animationMs READ animationDuration CONSTANT)
public:
    static constexpr int animationMs = 220;
    static int animationDuration() { return animationMs; }

    // The first item whose value equals `selected`, or -1 (no thumb).
    Q_INVOKABLE static int thumbIndex(const QVariantList &items, const QString &selected);
    // -1 at the left end, +1 at the right end; 0 for a single item.
    Q_INVOKABLE static double thumbAlignment(int index, int count);
    Q_INVOKABLE static QColor trackFill(bool dark, bool bright);
    Q_INVOKABLE static QColor trackBorder(bool dark, bool bright);
    Q_INVOKABLE static QColor thumbFill(bool dark);
    Q_INVOKABLE static bool thumbShadow(bool dark) { return !dark; }
    Q_INVOKABLE static QColor labelColor(bool dark, bool bright, bool selected);
};
