#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One promotional banner of a place of the app.
struct InAppNotificationData {
    QString type;
    QString courseId;
    QString imageUrl;
    QString redirectUrl;
    QString title;
    std::optional<QString> buttonText;
    std::optional<QString> openPage;
    QVariantMap pageData;

    static InAppNotificationData fromJson(const QJsonObject &json);
    QVariantMap toMap() const;
};

namespace in_app_popup {
// The places a banner can be attached to, by their names in the app
// ("home", "courses", "zvTests", "ebooks"), and the text the service knows
// them by; empty for an unknown place.
QString pageText(const QString &place);
// The banner of an answer: only with state 200, data and a picture.
std::optional<InAppNotificationData> bannerFrom(const QJsonObject &answer);
// The link the banner's picture or button opens outside the app: only an
// address with "https://" in it.
bool opensLink(const QString &redirectUrl);
// Whether the screen that asked still wants its banner: it is there and shown,
// and its page (when it is a route of its own, `routeKey` not 0) is on top.
bool stillAsking(const QQuickItem *asking, quint64 routeKey);
} // namespace in_app_popup

// Asks the service once per place and run for its banner and hands it to the
// asking screen's host, which shows it in a sheet.
class InAppPopup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static InAppPopup &instance();
    static InAppPopup *create(QQmlEngine *, QJSEngine *);

    // `routeKey`: the asking page's route, when it is a route of its own; the
    // banner shows only while that route is the top page.
    Q_INVOKABLE void showOnce(QQuickItem *context, const QString &place, const QVariant &routeKey = {});
    static QCoro::Task<std::optional<InAppNotificationData>> fetch(QString place);
    bool asked(const QString &place) const { return m_asked.contains(place); }
    // Forgets what was asked (a new run of the program, in tests).
    void resetForTest() { m_asked.clear(); }

    // The banner's button; true when the sheet is to close.
    Q_INVOKABLE bool runButton(const QVariantMap &banner);
    Q_INVOKABLE void runPicture(const QVariantMap &banner);

signals:
    // For the host whose context asked: show the banner.
    void bannerReady(QQuickItem *context, const QVariantMap &banner);

private:
    explicit InAppPopup(QObject *parent = nullptr) : QObject(parent) {}
    bool openedPage(const QVariantMap &banner);
    void openLink(const QString &address);
    void openCourse(const QVariantMap &banner);

    QSet<QString> m_asked;
};
