#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// What the zoom dialog shows: the first given of a network address (not
// empty), a file path, or raw image bytes; else nothing.
struct ZoomImageSource {
    enum class Kind { none, network, file, bytes };
    Kind kind = Kind::none;
    QUrl url;        // network address or file URL
    QByteArray bytes;

    static ZoomImageSource choose(const QString &imageUrl, const std::optional<QString> &imageFilePath,
                                  const std::optional<QByteArray> &imageRaw);
};

// The toasts, the small loader and the zoom dialog that every screen uses.
// The loader and the empty box are the QML items SmallLoader and BlankWidget.
class MyWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static MyWidget &instance();
    static MyWidget *create(QQmlEngine *, QJSEngine *);

    // The error toast shows nothing once `context` is no longer mounted; the
    // other three are for mounted screens.
    Q_INVOKABLE static void showInfoSnackBar(QObject *context, const QString &message);
    Q_INVOKABLE static void showErrorSnackBar(QObject *context, const QString &message);
    Q_INVOKABLE static void showSuccessSnackBar(QObject *context, const QString &message);
    Q_INVOKABLE static void showWarningSnackBar(QObject *context, const QString &message);

    // Opens the picture full screen with pan and zoom over the window of
    // `context`; completes when the dialog closes.
    static QCoro::Task<void> dialogBoxForShowingZoomedImages(QQuickItem *context, QString imageUrl = {},
                                                            std::optional<QString> imageFilePath = {},
                                                            std::optional<QByteArray> imageRaw = {});
    Q_INVOKABLE void openZoomedImage(QQuickItem *context, const QString &imageUrl, const QString &imageFilePath);

    // The image provider id under which raw bytes are shown.
    static QString bytesProviderId() { return QStringLiteral("zvbytes"); }

private:
    MyWidget() = default;
};

// Turns "the dialog closed" (or went away with its window) into one signal
// a coroutine can wait for.
class DialogCloseWaiter : public QObject {
    Q_OBJECT
public slots:
    void fire()
    {
        if (m_fired) return;
        m_fired = true;
        emit fired();
    }

public:
    bool hasFired() const { return m_fired; }

signals:
    void fired();

private:
    bool m_fired = false;
};
