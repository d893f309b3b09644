#pragma once

#include "response/home/brand_settings_response.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The change counter of the applied brand settings, and their values for
// QML (`BrandSettings.supportPhone` ...). Screens that show contacts or
// channels rebind when `revision` moves.
class BrandSettingsNotifier : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandSettings)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString supportPhone READ supportPhone NOTIFY revisionChanged)
    Q_PROPERTY(QString supportWhatsapp READ supportWhatsapp NOTIFY revisionChanged)
    Q_PROPERTY(QString supportEmail READ supportEmail NOTIFY revisionChanged)
    Q_PROPERTY(QString followWhatsapp READ followWhatsapp NOTIFY revisionChanged)
    Q_PROPERTY(QString followFacebook READ followFacebook NOTIFY revisionChanged)
    Q_PROPERTY(QString followTwitter READ followTwitter NOTIFY revisionChanged)
    Q_PROPERTY(QString followTelegram READ followTelegram NOTIFY revisionChanged)
    Q_PROPERTY(QString followInstagram READ followInstagram NOTIFY revisionChanged)
    Q_PROPERTY(QString followYoutube READ followYoutube NOTIFY revisionChanged)
public:
    static BrandSettingsNotifier &instance();
    static BrandSettingsNotifier *create(QQmlEngine *, QJSEngine *);

    int revision() const { return m_revision; }
    void bump();

    QString supportPhone() const;
    QString supportWhatsapp() const;
    QString supportEmail() const;
    QString followWhatsapp() const;
    QString followFacebook() const;
    QString followTwitter() const;
    QString followTelegram() const;
    QString followInstagram() const;
    QString followYoutube() const;

    Q_INVOKABLE void contactNotActive(const QString &channelWord);
    // The launches of QML: a failure is reported by launchFailed.
    Q_INVOKABLE void openDialPad();
    Q_INVOKABLE void launchWhatsapp(const QString &target);
    Q_INVOKABLE void openURL(const QString &address);

    // Tests: back to the start-up state.
    void resetForTests();

signals:
    void revisionChanged();
    void launchFailed(const QString &message);

private:
    BrandSettingsNotifier() = default;
    int m_revision = 0;
};

// The applied brand settings: the support contacts, follow-us links and
// channels that every screen reads synchronously, and the ways to reach
// them. Part of Utils.
class BrandUtils {
public:
    static inline QString supportPhone;
    static inline QString supportWhatsapp;
    static inline QString supportEmail;
    static inline QString followWhatsapp;
    static inline QString followFacebook;
    static inline QString followTwitter;
    static inline QString followTelegram;
    static inline QString followInstagram;
    static inline QString followYoutube;
    static inline std::optional<BrandSupport> brandSupport;
    static inline std::optional<BrandGrievanceOfficer> brandGrievanceOfficer;
    static inline std::optional<qint64> communityCount;
    static inline QList<BrandChannel> youtubeChannels;
    static inline QList<BrandChannel> telegramChannels;
    static inline QList<BrandChannel> instagramChannels;
    static inline QList<BrandChannel> whatsappChannels;

    static BrandSettingsNotifier &brandSettingsRevision() { return BrandSettingsNotifier::instance(); }

    // The one support number every screen dials and shows: the service's
    // active one once brand settings arrived, else the configured setting
    // (so the sign-in screen, reached before any brand settings, and the
    // legal page agree). Empty only when neither holds one.
    static QString supportPhoneNumber();

    // Replaces every applied value; the revision moves only when something changed.
    static void applyBrandSettings(const BrandSettingsData &settings);

    // The toast "<word> support is not active right now."
    static void contactNotActive(const QString &channelWord);
    // Fails with the text "Could not launch tel:<number>" when nothing dials.
    static QCoro::Task<void> openDialPad();
    // The support WhatsApp number or a channel link; never fails: the last
    // fallback is the toast "Whatsapp not installed".
    static QCoro::Task<void> launchWhatsapp(QString target);
    // Fails with the text "Could not launch <address>" when nothing opens it.
    static QCoro::Task<bool> openURL(QString address);

    // Empty for a missing or inactive item, else the trimmed value.
    static QString activeValue(const std::optional<BrandItem> &item);
    // Active channels with a link, lowest priority first.
    static QList<BrandChannel> activeChannels(const QList<BrandChannel> &channels);
    static QString appliedSignature();
};
