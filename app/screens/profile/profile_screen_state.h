#pragma once

#include "core/router/tab_on_screen.h"
#include "response/certificate/certificate_records.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QDate>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class StreakViewModel;

// The profile tab's state: who is signed in, today's classes, the bell, the
// appearance and language choices, and where each row leads. It keeps itself
// current only by the page lifecycle's triggers (its tab shown, a page above
// it closed, the application shown again), never by a timer.
class ProfileScreenState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString fullName READ fullName NOTIFY userChanged)
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY userChanged)
    Q_PROPERTY(QString examsLine READ examsLine NOTIFY userChanged)
    Q_PROPERTY(QString joinedLine READ joinedLine NOTIFY userChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY userChanged)
    Q_PROPERTY(bool hasTodayClasses READ hasTodayClasses NOTIFY todayClassesChanged)
    Q_PROPERTY(QString todayClassesLine READ todayClassesLine NOTIFY todayClassesChanged)
    Q_PROPERTY(bool liveNow READ liveNow NOTIFY todayClassesChanged)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeSubtitle READ themeSubtitle NOTIFY themeModeChanged)
    Q_PROPERTY(QString aboutTitle READ aboutTitle NOTIFY packageInfoChanged)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY packageInfoChanged)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY hasUnreadChanged)
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY dashboardChanged)
    Q_PROPERTY(QVariantList activityPages READ activityPages NOTIFY dashboardChanged)
    Q_PROPERTY(QString activityFrom READ activityFrom NOTIFY dashboardChanged)
    Q_PROPERTY(QString activityTo READ activityTo NOTIFY dashboardChanged)
    Q_PROPERTY(int activityPage READ activityPage WRITE setActivityPage NOTIFY activityPageChanged)
    Q_PROPERTY(QString savedLabel READ savedLabel NOTIFY dashboardChanged)
    Q_PROPERTY(QString reportedLabel READ reportedLabel NOTIFY dashboardChanged)
    Q_PROPERTY(QVariantList socialButtons READ socialButtons NOTIFY brandChanged)
    Q_PROPERTY(QString companyName READ companyName CONSTANT)
    // The streak pill: shown once the streak has a summary.
    Q_PROPERTY(bool hasStreak READ hasStreak NOTIFY streakChanged)
    Q_PROPERTY(int streakDays READ streakDays NOTIFY streakChanged)
    Q_PROPERTY(QString streakUnit READ streakUnit NOTIFY streakChanged)
    // The certificates row: shown once the service gave a list (none, a
    // refusal or a failure hide it); its value the count, "" for an empty list.
    Q_PROPERTY(bool hasCertificates READ hasCertificates NOTIFY certificatesChanged)
    Q_PROPERTY(QString certificatesValue READ certificatesValue NOTIFY certificatesChanged)
    Q_PROPERTY(QString companyAddress READ companyAddress CONSTANT)

public:
    explicit ProfileScreenState(QObject *parent = nullptr);
    ~ProfileScreenState() override;

    QString fullName() const;
    QString pictureUrl() const;
    QString examsLine() const;
    QString joinedLine() const;
    QString languageLabel() const;
    bool hasTodayClasses() const;
    QString todayClassesLine() const;
    bool liveNow() const;
    QString themeMode() const { return m_themeMode; }
    QString themeSubtitle() const;
    QString aboutTitle() const;
    QString versionLine() const;
    bool hasUnread() const { return m_hasUnread; }
    // The dashboard's activity block: shown only with at least one page.
    bool hasActivity() const;
    // Rows of {key, title, value, total ("" when none), series} in the service's order.
    QVariantList activityPages() const;
    QString activityFrom() const;
    QString activityTo() const;
    int activityPage() const { return m_activityPage; }
    void setActivityPage(int page);
    // "12 questions"; empty without a dashboard or wallet.
    QString savedLabel() const;
    QString reportedLabel() const;
    // The "Follow us" row's buttons: YouTube, Instagram and Telegram where
    // the brand settings give them somewhere to go, as {key, label, glyph, color}.
    QVariantList socialButtons() const;
    QString companyName() const;
    QString companyAddress() const;

    bool hasStreak() const;
    int streakDays() const;
    QString streakUnit() const { return streakDays() == 1 ? QStringLiteral("day streak") : QStringLiteral("days streak"); }
    bool hasCertificates() const { return m_certificates.has_value(); }
    QString certificatesValue() const;

    // Class download tasks and kept PDFs, counted when the page asks.
    Q_INVOKABLE int downloadsCount() const;

    // Where the rows lead.
    Q_INVOKABLE void openFreeContent();
    Q_INVOKABLE void openDownloads();
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void openSupportChat();
    Q_INVOKABLE void openChangeLanguage();
    Q_INVOKABLE void openEditProfile();
    Q_INVOKABLE void openSavedQuestions();
    Q_INVOKABLE void openReportedQuestions();
    Q_INVOKABLE void openNotifications();
    Q_INVOKABLE void openWebVersion();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openTerms();
    // The two steps of deleting the account, as a page of its own.
    Q_INVOKABLE void openDeleteAccount();
    Q_INVOKABLE void openProgressReport();
    // The streak page; the streak is read again when it closes.
    Q_INVOKABLE void openStreak();
    Q_INVOKABLE void openCertificates();
    Q_INVOKABLE QColor activityColor(const QString &key, bool dark) const;
    // The store page; "Couldn't open the store" when nothing opens it.
    Q_INVOKABLE void rateUs();
    // The schedule sheet closed: today's classes may have moved on.
    Q_INVOKABLE void scheduleSheetClosed();
    // "system", "light" or "dark": stored as `themeMode`, then applied.
    Q_INVOKABLE void pickThemeMode(const QString &modeName);

    // The notification list's report: whether anything is still unread, or
    // an invalid value when it could not tell.
    void onNotificationsUnread(const QVariant &hasUnread);

    void classBegin() override {}
    void componentComplete() override;

    void onTabShown(bool afterPageClosed) override;

signals:
    void userChanged();
    void todayClassesChanged();
    void themeModeChanged();
    void packageInfoChanged();
    void hasUnreadChanged();
    void dashboardChanged();
    void activityPageChanged();
    void brandChanged();
    void streakChanged();
    void certificatesChanged();

protected:
    void reloadAfterPageClosed() override;

private:
    void markBellStale();
    QCoro::Task<> checkUnreadNotifications();
    QCoro::Task<> loadPackageInfo();
    QCoro::Task<> openStorePage();
    QString userId() const;
    void setHasUnread(bool unread);
    QCoro::Task<> readStreak();
    void onStreakActivity();
    QCoro::Task<> loadCertificates();
    void setCertificates(std::optional<QList<IssuedCertificate>> certificates);

    QString m_themeMode = QStringLiteral("system");
    QString m_appName;
    QString m_appVersion;
    bool m_packageInfoLoaded = false;
    int m_activityPage = 0;
    bool m_hasUnread = false;
    bool m_bellStale = false;
    bool m_notificationsOpened = false;
    bool m_notificationsReported = false;
    StreakViewModel *m_streak = nullptr;
    int m_streakActivitySeen = 0;
    QDate m_streakDay;
    bool m_streakStale = false;
    int m_certificatesRevisionSeen = 0;
    std::optional<QList<IssuedCertificate>> m_certificates;
};
