/*
 * Turns a text into a square grid of dark and light modules with libqrencode, and draws that grid
 * as one vector path or as an image. encode fills the size and the module list together; darkPath
 * and toImage work from those two alone, so a null code gives an empty path and an image of plain
 * light colour.
 */
#include "utils/qr/qr_code.h"

#include <QPainter>
#include <qrencode.h>

QrCode QrCode::encode(const QString &text, Level level)
{
    QrCode code;
    if (text.isEmpty()) return code;
    const QByteArray utf8 = text.toUtf8();
    const QRecLevel ec = level == Level::L ? QR_ECLEVEL_L
                         : level == Level::M ? QR_ECLEVEL_M
                         : level == Level::Q ? QR_ECLEVEL_Q
                                             : QR_ECLEVEL_H;
    // Eight-bit data mode: the text's UTF-8 bytes as they are, read back the
    // same by any decoder; the kanji and alphanumeric guesses of the string
    // encoder would change lower-case letters or bytes.
    QRcode *raw = QRcode_encodeData(utf8.size(), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, ec);
    if (!raw) return code;
    code.m_size = raw->width;
    code.m_modules.resize(raw->width * raw->width);
    // Only the lowest bit of a module's byte says whether it is dark; libqrencode uses the higher
    // bits for other facts.
    for (int i = 0; i < raw->width * raw->width; ++i) code.m_modules[i] = raw->data[i] & 1;
    QRcode_free(raw);
    return code;
}

QPainterPath QrCode::darkPath(qreal side, int quietModules) const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (isNull()) return path;
    // The quiet zone counts on both sides: 21 modules with 4 around them in a side of 290 give 290
    // / 29 = 10 units a module.
    const qreal module = side / (m_size + 2 * quietModules);
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (isDark(x, y))
                path.addRect((x + quietModules) * module, (y + quietModules) * module, module, module);
        }
    }
    return path.simplified();
}

QImage QrCode::toImage(int side, QColor dark, QColor light, int quietModules) const
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(light);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(darkPath(side, quietModules), dark);
    return image;
}
