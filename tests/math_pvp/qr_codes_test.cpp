// Room codes as pictures: drawn with the renderer and read back by zxing-cpp,
// and camera frames made here fed to the scanner through a real video sink.
#include "utils/qr/qr_code.h"
#include "utils/qr/qr_decoder.h"
#include "utils/qr/qr_scanner.h"

#include "support/socketio_peer.h"

#include <QPainter>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <gtest/gtest.h>
#include <cstring>

namespace {

const QColor ink(0x16, 0x14, 0x0F);

QImage codePicture(const QString &text, int side = 184)
{
    return QrCode::encode(text).toImage(side, ink, Qt::white);
}

// A camera frame: a grey scene with the codes placed on it.
QImage scene(const QList<QPair<QString, QPoint>> &codes, QSize size = QSize(960, 540))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0x80, 0x84, 0x88));
    QPainter painter(&image);
    for (const auto &[text, at] : codes) painter.drawImage(at, codePicture(text, 220));
    return image;
}

QVideoFrame frameOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), size_t(image.width()) * 4);
    frame.unmap();
    return frame;
}

} // namespace

TEST(QrCodes, WhatIsDrawnReadsBackAsTheSameText)
{
    const QStringList texts{
        QStringLiteral("AB1_2CD"),
        QStringLiteral("ab12c"),
        QStringLiteral("WAITING"),
        QStringLiteral("räum-✓ 部屋"),
        QString(300, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        const QrCode code = QrCode::encode(text);
        ASSERT_FALSE(code.isNull()) << text.toStdString();
        EXPECT_EQ(QrDecoder::decode(codePicture(text)), QStringList{text}) << text.toStdString();
    }
}

TEST(QrCodes, NothingToDrawIsNoCode)
{
    EXPECT_TRUE(QrCode::encode(QString()).isNull());
    // Beyond the largest version at the lowest correction: no code, no crash.
    EXPECT_TRUE(QrCode::encode(QString(8000, QLatin1Char('x'))).isNull());
    EXPECT_TRUE(QrDecoder::decode(QImage()).isEmpty());
    EXPECT_TRUE(QrDecoder::decode(scene({})).isEmpty());
}

TEST(QrCodes, CodesOfOneFrameReadInReadingOrder)
{
    // Left before right on one row, whatever their heights; a lower row after.
    EXPECT_EQ(QrDecoder::decode(scene({{"RIGHT", {620, 60}}, {"LEFT", {80, 120}}})), (QStringList{"LEFT", "RIGHT"}));
    EXPECT_EQ(QrDecoder::decode(scene({{"LOWER", {40, 560}}, {"UPPER", {500, 20}}}, QSize(960, 820))),
              (QStringList{"UPPER", "LOWER"}));
}

TEST(QrScanner, FramesOfTheSinkAreDecoded)
{
    QVideoSink sink;
    QrScanner scanner;
    scanner.setVideoSink(&sink);
    QSignalSpy detected(&scanner, &QrScanner::detected);

    sink.setVideoFrame(frameOf(scene({})));
    sink.setVideoFrame(frameOf(scene({{"ROOM42", {300, 150}}})));
    ASSERT_TRUE(waitUntil([&] { return !detected.isEmpty(); }, 20000));
    EXPECT_EQ(detected.first().first().toStringList(), QStringList{"ROOM42"});

    // Two codes in view: both, the left one first.
    detected.clear();
    sink.setVideoFrame(frameOf(scene({{"SECOND", {620, 150}}, {"FIRST", {100, 150}}})));
    ASSERT_TRUE(waitUntil([&] { return !detected.isEmpty(); }, 20000));
    EXPECT_EQ(detected.first().first().toStringList(), (QStringList{"FIRST", "SECOND"}));

    // Stopped: frames are not read.
    detected.clear();
    scanner.setActive(false);
    sink.setVideoFrame(frameOf(scene({{"LATE", {300, 150}}})));
    // Started again, the next frame is read; one read while stopped would
    // have been told first.
    scanner.setActive(true);
    sink.setVideoFrame(frameOf(scene({{"AFTER", {300, 150}}})));
    ASSERT_TRUE(waitUntil([&] { return !detected.isEmpty(); }, 20000));
    EXPECT_EQ(detected.first().first().toStringList(), QStringList{"AFTER"});
}

TEST(QrScanner, FramesArrivingWhileOneIsReadDoNotQueueUp)
{
    QrScanner scanner;
    QSignalSpy detected(&scanner, &QrScanner::detected);
    // A burst: the first is read, the last waits, the ones between are dropped.
    for (int i = 0; i < 30; ++i) scanner.scanFrame(frameOf(scene({{QStringLiteral("F%1").arg(i), {300, 150}}})));
    ASSERT_TRUE(waitUntil([&] {
        return !detected.isEmpty() && detected.last().first().toStringList() == QStringList{"F29"};
    }, 20000));
    EXPECT_LE(detected.size(), 2);
    EXPECT_EQ(detected.first().first().toStringList(), QStringList{"F0"});
}
