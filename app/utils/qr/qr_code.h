#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QVector>

// The modules of one QR code, made with libqrencode at the lowest error
// correction (room codes are short and shown on a screen, not printed).
class QrCode {
public:
    enum class Level { L, M, Q, H };

    // An empty result when the text cannot be encoded (too long for any
    // version); the empty text encodes nothing.
    static QrCode encode(const QString &text, Level level = Level::L);

    bool isNull() const { return m_size == 0; }
    // Modules per side, without the quiet zone.
    int size() const { return m_size; }
    bool isDark(int x, int y) const { return m_modules.at(y * m_size + x); }

    // The dark modules as one outline in a square of `side` units with
    // `quietModules` light modules around them: filled as a whole, adjacent
    // modules leave no seams between them when drawn smoothly.
    QPainterPath darkPath(qreal side, int quietModules) const;
    // The code drawn square, `side` pixels wide.
    QImage toImage(int side, QColor dark, QColor light, int quietModules = 4) const;

private:
    int m_size = 0;
    QVector<bool> m_modules;
};
