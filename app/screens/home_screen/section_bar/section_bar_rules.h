#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The section bar's one label size: the four labels stay the same size as
// each other and shrink together when the window is narrow or the text
// scale large, so the widest fits its tile less 8.
class SectionBarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double labelSize = 13;
    static constexpr double sideSpace = 16;
    static constexpr double tileGap = 6;

    static QStringList labels();
    // The tile width of a bar `barWidth` wide: four tiles, three gaps, the
    // row's space on both sides.
    Q_INVOKABLE static double tileWidth(double barWidth);
    // The label size before the text scale is applied (the label is drawn at
    // this size times the scale).
    Q_INVOKABLE static double fittedLabelSize(double tileWidth, double textScale);
    // What a tap on `tile` does while `selected` is highlighted: nothing on
    // the highlighted tile.
    Q_INVOKABLE static bool opens(int tile, int selected) { return tile != selected; }
};
