/*
 * Picks photos through a file dialog and hands back paths, as a rule to fresh copies in the cache
 * folder. AppHelper::getPhoto asks the current PhotoPicker, which is the desktop one unless
 * setInstance has put another in place; that picker awaits chooseImageFiles and passes the result
 * to reencode for one image or to scaleWithin for several. Failures travel as exceptions up to
 * getPhoto, which logs them and answers with nothing; pickImages has no such catch, so its caller
 * must handle them.
 */
#include "utils/photos/app_helper.h"

#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"

#include "core/async/next_signal.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUuid>

namespace {

// Returned by reference so that instance() can read the slot and setInstance() can write it; null
// stands for the desktop picker.
PhotoPicker *&current()
{
    static PhotoPicker *picker = nullptr;
    return picker;
}

// The system's file dialog over the focused window, for one image or
// several; the chosen local files, empty when none or cancelled.
QCoro::Task<QStringList> chooseImageFiles(bool several)
{
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    // qmlEngine() needs an object that came from QML, so an item of the window's content serves to
    // find the engine. With no focused Quick window, or an empty one, the answer is an empty list,
    // the same as for a cancelled dialog.
    QQuickItem *anyItem = window ? window->contentItem()->childItems().value(0) : nullptr;
    QQmlEngine *engine = anyItem ? qmlEngine(anyItem) : nullptr;
    if (!engine) co_return {};
    QQmlComponent component(engine);
    component.setData(R"qml(
        import QtQuick.Dialogs
        FileDialog { nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.heic *.bmp)"] }
    )qml", QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog) throw std::runtime_error(component.errorString().toStdString());
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(window));
    // FileDialog.OpenFiles is 1.
    if (several) dialog->setProperty("fileMode", 1);
    DialogCloseWaiter answered;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &answered, SLOT(fire()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &answered, SLOT(fire()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    // The answer may come while open() is still running, and a wait begun after it would miss the
    // signal.
    if (!answered.hasFired()) co_await nextSignal(&answered, &DialogCloseWaiter::fired);
    // Dialog.Accepted is 1; a cancelled dialog may still name a file.
    if (dialog->property("result").toInt() != 1) co_return {};
    QStringList files;
    const QList<QUrl> chosen = several ? dialog->property("selectedFiles").value<QList<QUrl>>()
                                       : QList<QUrl>{dialog->property("selectedFile").toUrl()};
    for (const QUrl &url : chosen)
        if (url.isLocalFile()) files << url.toLocalFile();
    co_return files;
}

// The gallery as a file dialog; no camera.
class DesktopPhotoPicker : public PhotoPicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(bool fromCamera, int quality, QSize maxSize) override
    {
        // Said as a failure, not as nothing chosen: a screen tells the student why.
        if (fromCamera) throw std::runtime_error("no camera on this desktop");
        const QStringList chosen = co_await chooseImageFiles(false);
        if (chosen.isEmpty()) co_return std::nullopt;
        co_return reencode(chosen.first(), quality, maxSize);
    }
    QCoro::Task<QStringList> pickImages(int limit, int quality, QSize maxSize) override
    {
        if (limit <= 0) co_return {};
        QStringList picked;
        for (const QString &file : co_await chooseImageFiles(true)) picked << scaleWithin(file, quality, maxSize);
        co_return picked;
    }
};

} // namespace

PhotoPicker &PhotoPicker::instance()
{
    static DesktopPhotoPicker desktop;
    return current() ? *current() : desktop;
}

PhotoPicker *PhotoPicker::setInstance(PhotoPicker *picker)
{
    // The slot does not own the picker: whoever sets one keeps it alive while it is set. A null
    // return means the desktop picker was in use, so handing the result back restores it.
    PhotoPicker *previous = current();
    current() = picker;
    return previous;
}

QString PhotoPicker::reencode(const QString &path, int quality, QSize maxSize)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the size test below sees the picture as it is
    // shown.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // Shrinks but does not enlarge: 4000x3000 within 1000x1000 becomes 1000x750, while 800x600
    // stays. A null image skips this and throws below.
    if (!image.isNull() && maxSize.isValid() && !maxSize.isEmpty()
        && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) throw std::runtime_error(("Could not read " + path + ": " + reader.errorString()).toStdString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    // Eight hex digits of a new UUID keep two copies of the same source apart: trip.day.png
    // becomes trip.day_, the digits and .jpg.
    const QString out = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('_')
                                              + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".jpg"));
    if (!image.save(out, "JPG", quality)) throw std::runtime_error(("Could not write " + out).toStdString());
    return out;
}

QCoro::Task<QStringList> PhotoPicker::pickImages(int, int, QSize)
{
    // The co_return after the throw makes this a coroutine, so the exception reaches the caller at
    // its co_await rather than at the call.
    throw std::runtime_error("this picker picks one image at a time");
    co_return {};
}

QString PhotoPicker::scaleWithin(const QString &path, int quality, QSize maxSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QString suffix = QFileInfo(path).suffix();
    // The extension, not the content, chooses the output format; an image that already fits is
    // still written anew at the given quality.
    const QByteArray format = suffix.toLower().toLatin1();
    if (!reader.canRead() || !QImageWriter::supportedImageFormats().contains(format == "jpg" ? "jpeg" : format))
        return path;
    QImage image = reader.read();
    if (image.isNull()) return path;
    if (maxSize.isValid() && !maxSize.isEmpty() && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    const QString out = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('_')
                                              + QUuid::createUuid().toString(QUuid::Id128).left(8) + QLatin1Char('.')
                                              + suffix);
    if (!image.save(out, format.constData(), quality)) throw std::runtime_error(("Could not write " + out).toStdString());
    return out;
}

QCoro::Task<std::optional<QString>> AppHelper::getPhoto(bool fromCamera)
{
    try {
        const std::optional<QString> picked = co_await PhotoPicker::instance().pickImage(fromCamera, photoQuality);
        if (!picked) co_return std::nullopt;
        LoggingManager::logDebug(QStringLiteral("getPhoto : ") + *picked);
        co_return *picked;
    } catch (const std::exception &e) {
        LoggingManager::logError(QStringLiteral("getPhoto : ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
