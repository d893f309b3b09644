#include "utils/photos/app_helper.h"

#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUuid>

namespace {

PhotoPicker *&current()
{
    static PhotoPicker *picker = nullptr;
    return picker;
}

// The gallery as a QML file dialog over the focused window; no camera.
class DesktopPhotoPicker : public PhotoPicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(bool fromCamera, int quality, QSize maxSize) override
    {
        // Said as a failure, not as nothing chosen: a screen tells the student why.
        if (fromCamera) throw std::runtime_error("no camera on this desktop");
        auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
        QQuickItem *anyItem = window ? window->contentItem()->childItems().value(0) : nullptr;
        QQmlEngine *engine = anyItem ? qmlEngine(anyItem) : nullptr;
        if (!engine) co_return std::nullopt;
        QQmlComponent component(engine);
        component.setData(R"qml(
            import QtQuick.Dialogs
            FileDialog { nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.bmp)"] }
        )qml", QUrl());
        std::unique_ptr<QObject> dialog(component.create());
        if (!dialog) throw std::runtime_error(component.errorString().toStdString());
        dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(window));
        DialogCloseWaiter answered;
        QObject::connect(dialog.get(), SIGNAL(accepted()), &answered, SLOT(fire()));
        QObject::connect(dialog.get(), SIGNAL(rejected()), &answered, SLOT(fire()));
        QMetaObject::invokeMethod(dialog.get(), "open");
        if (!answered.hasFired()) co_await qCoro(&answered, &DialogCloseWaiter::fired);
        // Dialog.Accepted is 1; a cancelled dialog may still name a file.
        if (dialog->property("result").toInt() != 1) co_return std::nullopt;
        const QUrl chosen = dialog->property("selectedFile").toUrl();
        if (!chosen.isLocalFile()) co_return std::nullopt;
        co_return reencode(chosen.toLocalFile(), quality, maxSize);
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
    PhotoPicker *previous = current();
    current() = picker;
    return previous;
}

QString PhotoPicker::reencode(const QString &path, int quality, QSize maxSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (!image.isNull() && maxSize.isValid() && !maxSize.isEmpty()
        && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) throw std::runtime_error(("Could not read " + path + ": " + reader.errorString()).toStdString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    const QString out = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('_')
                                              + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".jpg"));
    if (!image.save(out, "JPG", quality)) throw std::runtime_error(("Could not write " + out).toStdString());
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
