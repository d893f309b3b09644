/*
 * Checks how the zoom dialog picks and shows a picture, how a few small pieces lay themselves out,
 * and how errors raised in QML become toasts. The dialog tests open it through MyWidget for an
 * item in a window, let the event loop run, and then search from the window's content item,
 * because the dialog is shown over the whole window. The call that opens the dialog is a coroutine
 * that finishes only once the dialog has closed, so a test can look at the open dialog while the
 * task is pending.
 */
#include "qml_support.h"
#include "utils/toast/toast_controller.h"
#include "utils/widgets/my_widget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

TEST(ZoomDialog, PictureSourceChoice)
{
    using K = ZoomImageSource::Kind;
    const QByteArray raw("bytes");
    // A network address wins over a file, and a file over raw bytes. The lines below drop the
    // strongest source one at a time, with an empty address counting as none.
    EXPECT_EQ(ZoomImageSource::choose("https://img/a.png", QString("/tmp/b.png"), raw).kind, K::network);
    EXPECT_EQ(ZoomImageSource::choose("", QString("/tmp/b.png"), raw).kind, K::file);
    EXPECT_EQ(ZoomImageSource::choose("", QString("/tmp/b.png"), raw).url, QUrl::fromLocalFile("/tmp/b.png"));
    EXPECT_EQ(ZoomImageSource::choose("", std::nullopt, raw).kind, K::bytes);
    EXPECT_EQ(ZoomImageSource::choose("", std::nullopt, std::nullopt).kind, K::none);
}

TEST(ZoomDialog, OpensOverTheWindowAndCompletesWhenClosed)
{
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath("p.png");
    ASSERT_TRUE(image.save(path));

    QmlWindow w("import QtQuick\nItem { Item { objectName: \"screen\" } }");
    auto *screen = w.find<QQuickItem>("screen");
    bool done = false;
    // The lambda captures nothing and takes what it needs as parameters, since those are kept in
    // the coroutine's frame. Captures would live in the lambda object, a temporary that is gone
    // while the coroutine is still suspended.
    auto waitClosed = [](QQuickItem *s, QString p, bool &flag) -> QCoro::Task<void> {
        co_await MyWidget::dialogBoxForShowingZoomedImages(s, QString(), p);
        flag = true;
    }(screen, path, done);
    QCoreApplication::processEvents();
    QQuickItem *picture = findItems(w.window->contentItem(), "zoomPicture").value(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("source").toUrl(), QUrl::fromLocalFile(path));
    EXPECT_FALSE(done);

    // The dialog is found among the screen's QObject children, whereas its picture was found
    // through the window's visual tree.
    QObject *dialog = screen->findChild<QObject *>("zoomImageDialog");
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "close");
    // Waits because the task may resume some turns of the event loop after close() is called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
}

TEST(ZoomDialog, RawBytesAndNothing)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QmlWindow w("import QtQuick\nItem { Item { objectName: \"screen\" } }");
    auto *screen = w.find<QQuickItem>("screen");
    auto bytes = MyWidget::dialogBoxForShowingZoomedImages(screen, QString(), std::nullopt, png);
    QCoreApplication::processEvents();
    QQuickItem *picture = findItems(w.window->contentItem(), "zoomPicture").value(0);
    ASSERT_TRUE(picture);
    // An Image loads from a URL, so raw bytes are handed over through an image provider address.
    EXPECT_TRUE(picture->property("source").toUrl().toString().startsWith("image://zvbytes/"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 20000)); // Image.Ready
}

TEST(ZoomDialog, WithoutAPictureOnlyTheCloseButton)
{
    QmlWindow w("import QtQuick\nItem { Item { objectName: \"screen\" } }");
    auto task = MyWidget::dialogBoxForShowingZoomedImages(w.find<QQuickItem>("screen"));
    QCoreApplication::processEvents();
    QQuickItem *picture = findItems(w.window->contentItem(), "zoomPicture").value(0);
    ASSERT_TRUE(picture);
    // The picture item exists even without a source; it is its parent that is hidden.
    EXPECT_FALSE(picture->parentItem()->isVisible());
    EXPECT_EQ(findItems(w.window->contentItem(), "zoomCloseButton").size(), 1);
}

TEST(SmallPieces, LoaderBlankBoxAndInertHeader)
{
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            SmallLoader { objectName: "loader"; width: 100; height: 60 }
            BlankWidget { objectName: "blank"; size: 1 }
            BlankWidget { objectName: "none" }
            SheetDragHeader { objectName: "loneHeader"; width: 100; height: 20 }
        })");
    auto *loader = w.find<QQuickItem>("loader");
    EXPECT_EQ(loader->implicitWidth(), 16);
    QQuickItem *ring = loader->childItems().value(0);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->width(), 16);
    // The ring keeps its 16 in a width of 100, so it starts at (100 - 16) / 2 = 42.
    EXPECT_EQ(ring->x(), 42); // centred in the space given
    EXPECT_EQ(w.find<QQuickItem>("blank")->implicitWidth(), 1);
    // `size` sets the width only, so the blank takes no height.
    EXPECT_EQ(w.find<QQuickItem>("blank")->implicitHeight(), 0);
    EXPECT_EQ(w.find<QQuickItem>("none")->implicitWidth(), 0);
    // A null object property can arrive as a null variant or as one holding a null pointer, and
    // both mean that no sheet was found.
    EXPECT_TRUE(w.find<QQuickItem>("loneHeader")->property("sheet").isNull()
                || w.find<QQuickItem>("loneHeader")->property("sheet").value<QObject *>() == nullptr);
}

TEST(SmallPieces, HeaderFindsItsSheet)
{
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        HeaderDragSheet {
            Column { width: parent.width; SheetDragHeader { objectName: "header"; width: 100; height: 40 } }
        })");
    EXPECT_EQ(w.find<QQuickItem>("header")->property("sheet").value<QObject *>(), w.root);
    // The markup sets no extent, so 0.8 is the sheet's own starting value.
    EXPECT_DOUBLE_EQ(w.root->property("controller").value<QObject *>()->property("extent").toDouble(), 0.8);
}

TEST(QmlUtils, HandleErrorsFromScreens)
{
    ToastController &c = ToastController::instance();
    c.reset();
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            id: screen
            ToastOverlay {}
            function fail(e) { Utils.handleErrors(e, screen) }
        })");
    QMetaObject::invokeMethod(w.root, "fail", Q_ARG(QVariant, QVariant(QStringLiteral("Invalid OTP"))));
    // A value that isn't text gets the general sentence instead of being printed as "42".
    QMetaObject::invokeMethod(w.root, "fail", Q_ARG(QVariant, QVariant(42)));
    QMetaObject::invokeMethod(w.root, "fail", Q_ARG(QVariant, QVariant(QString())));
    // Three calls leave two entries, because the empty string shows nothing.
    ASSERT_EQ(c.entries().size(), 2);
    EXPECT_EQ(c.entries()[0].message, "Invalid OTP");
    EXPECT_EQ(c.entries()[1].message, "Something went wrong");
    c.reset();
}
