#pragma once

#include <QImage>
#include <QStringList>

// Finds the QR codes in one picture with zxing-cpp and gives the raw text of
// each code that has one, in reading order: top to bottom, and left to right
// among codes that share a row. Codes without a text value are left out.
class QrDecoder {
public:
    static QStringList decode(const QImage &image);
};
