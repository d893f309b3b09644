#pragma once
// Pictures made by the tests: a PNG of a given size (a diagonal gradient, so
// resizing shows), and a two-frame animated GIF.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

inline QByteArray pngBytes(int width, int height, QColor color = QColor(40, 90, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, std::max(1, width / 50)));
    painter.drawLine(0, 0, width, height);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 80); // the fastest deflate level: big pictures stay quick to make
    return bytes;
}

// A GIF89a with two solid frames of width x height. Each pixel is coded as
// a clear code followed by its colour, so the LZW table never grows.
inline QByteArray animatedGifBytes(int width, int height)
{
    QByteArray gif("GIF89a");
    auto word = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    gif.append(char(0x80)); // global colour table of 2 entries
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray::fromHex("ff0000" "0000ff"));
    gif.append(QByteArray::fromHex("21ff0b") + QByteArray("NETSCAPE2.0") + QByteArray::fromHex("03010000" "00"));
    for (int frame = 0; frame < 2; ++frame) {
        gif.append(QByteArray::fromHex("21f904" "04" "0a00" "00" "00")); // 100 ms
        gif.append(char(0x2C));
        word(0);
        word(0);
        word(width);
        word(height);
        gif.append(char(0));
        gif.append(char(2)); // minimum code size: codes are 3 bits
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        auto code3 = [&](int code) {
            bits |= quint32(code) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int i = 0; i < width * height; ++i) {
            code3(4);
            code3(frame);
        }
        code3(5);
        if (count > 0) data.append(char(bits & 0xFF));
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3B));
    return gif;
}
