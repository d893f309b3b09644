/*
 * Hands toasts on to the toast controller and runs the zoomed picture dialog as a coroutine that
 * lasts as long as the dialog. The picture source is chosen first; raw bytes are parked in a
 * shared map under a fresh id, from which an image provider serves them to QML. The coroutine then
 * creates the dialog, waits for it to close or be destroyed, and clears the map entry again.
 */
#include "utils/widgets/my_widget.h"

#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"

#include "core/async/next_signal.h"
#include <QHash>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Raw image bytes shown by open zoom dialogs, by id.
class BytesImageProvider : public QQuickImageProvider {
public:
    BytesImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        // An unknown id yields empty bytes and so a null image. The size reported is that of the
        // full picture, taken before scaling.
        QImage image = QImage::fromData(images().value(id));
        if (size) *size = image.size();
        if (!image.isNull() && requestedSize.isValid())
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }

    // One map serves the providers of every engine, so the dialog code can add and remove bytes
    // without holding a provider.
    static QHash<QString, QByteArray> &images()
    {
        static QHash<QString, QByteArray> map;
        return map;
    }
};

} // namespace

ZoomImageSource ZoomImageSource::choose(const QString &imageUrl, const std::optional<QString> &imageFilePath,
                                        const std::optional<QByteArray> &imageRaw)
{
    if (!imageUrl.isEmpty()) return {Kind::network, QUrl(imageUrl), {}};
    // A path that is present but empty still counts as a file and hides the raw bytes; callers
    // with no path must pass nullopt, as openZoomedImage() does.
    if (imageFilePath) return {Kind::file, QUrl::fromLocalFile(*imageFilePath), {}};
    if (imageRaw) return {Kind::bytes, {}, *imageRaw};
    return {};
}

MyWidget &MyWidget::instance()
{
    static MyWidget *widget = new MyWidget();
    return *widget;
}

MyWidget *MyWidget::create(QQmlEngine *, QJSEngine *)
{
    MyWidget *w = &instance();
    // The instance is shared with C++ callers, so the QML engine must not delete it when it shuts
    // down.
    QJSEngine::setObjectOwnership(w, QJSEngine::CppOwnership);
    return w;
}

void MyWidget::showInfoSnackBar(QObject *context, const QString &message)
{
    ToastController::instance().show(ToastController::Kind::Info, context, message);
}

void MyWidget::showErrorSnackBar(QObject *context, const QString &message)
{
    if (!ToastController::isMounted(context)) return;
    ToastController::instance().show(ToastController::Kind::Error, context, message);
}

void MyWidget::showSuccessSnackBar(QObject *context, const QString &message)
{
    ToastController::instance().show(ToastController::Kind::Success, context, message);
}

void MyWidget::showWarningSnackBar(QObject *context, const QString &message)
{
    ToastController::instance().show(ToastController::Kind::Warning, context, message);
}

// The strings and bytes are taken by value because the coroutine outlives the caller's arguments.
// `context` is not touched after the wait, as it may be gone by then.
QCoro::Task<void> MyWidget::dialogBoxForShowingZoomedImages(QQuickItem *context, QString imageUrl,
                                                            std::optional<QString> imageFilePath,
                                                            std::optional<QByteArray> imageRaw)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) co_return;

    const ZoomImageSource source = ZoomImageSource::choose(imageUrl, imageFilePath, imageRaw);
    QUrl shown = source.url;
    QString networkUrl;
    if (source.kind == ZoomImageSource::Kind::network) {
        networkUrl = source.url.toString();
        // A network address travels in networkUrl alone, leaving the dialog's source empty.
        shown = QUrl();
    }
    QString bytesId;
    if (source.kind == ZoomImageSource::Kind::bytes) {
        // Added once per engine, which takes ownership of the provider.
        if (!engine->imageProvider(bytesProviderId())) engine->addImageProvider(bytesProviderId(), new BytesImageProvider());
        static int next = 0;
        bytesId = QString::number(++next);
        BytesImageProvider::images().insert(bytesId, source.bytes);
        shown = QUrl(QStringLiteral("image://") + bytesProviderId() + QLatin1Char('/') + bytesId);
    }

    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/utils/widgets/ZoomImageDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("source"), shown}, {QStringLiteral("networkUrl"), networkUrl},
         {QStringLiteral("parent"), QVariant::fromValue(context->window()->contentItem())}},
        qmlContext(context));
    if (!dialog) {
        LoggingManager::logError(QStringLiteral("Could not open the zoom dialog: ") + component.errorString());
        BytesImageProvider::images().remove(bytesId);
        co_return;
    }
    // The dialog goes with the screen that opened it.
    dialog->setParent(context);
    // The dialog may be deleted together with `context` during the wait; the guard is then null
    // and the deletion at the end is skipped.
    QPointer<QObject> guard(dialog);
    DialogCloseWaiter waiter;
    // Connected by name because closed() belongs to a type known only at run time.
    QObject::connect(dialog, SIGNAL(closed()), &waiter, SLOT(fire()));
    QObject::connect(dialog, &QObject::destroyed, &waiter, &DialogCloseWaiter::fire);
    QMetaObject::invokeMethod(dialog, "open");
    // If the dialog closed while opening, the signal has already passed and waiting for it would
    // never end.
    if (!waiter.hasFired()) co_await nextSignal(&waiter, &DialogCloseWaiter::fired);
    BytesImageProvider::images().remove(bytesId);
    if (guard) guard->deleteLater();
}

void MyWidget::openZoomedImage(QQuickItem *context, const QString &imageUrl, const QString &imageFilePath)
{
    // The returned task is dropped: it starts at once and carries on by itself until the dialog
    // closes.
    dialogBoxForShowingZoomedImages(context, imageUrl,
                                    imageFilePath.isEmpty() ? std::nullopt : std::optional<QString>(imageFilePath));
}

#include "moc_my_widget.cpp"
