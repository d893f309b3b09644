#pragma once

#include "core/router/tab_on_screen.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The class player's download tile and its sheet: whether the class can be
// downloaded, what the tile says, which view the sheet shows (qualities,
// progress, failure, done) and the taps of that sheet. The download itself
// belongs to the class-video download manager and goes on when the page closes.
class ClassDownloadState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString classId MEMBER m_classId NOTIFY argumentsChanged)
    Q_PROPERTY(QString className MEMBER m_className NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseName MEMBER m_courseName NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseId MEMBER m_courseId NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseBanner MEMBER m_courseBanner NOTIFY argumentsChanged)
    Q_PROPERTY(QDateTime classDate MEMBER m_classDate NOTIFY argumentsChanged)
    Q_PROPERTY(bool isLive MEMBER m_isLive NOTIFY argumentsChanged)
    Q_PROPERTY(bool isYoutube MEMBER m_isYoutube NOTIFY argumentsChanged)
    Q_PROPERTY(bool playbackDenied MEMBER m_playbackDenied NOTIFY argumentsChanged)

    Q_PROPERTY(bool downloadable READ downloadable NOTIFY argumentsChanged)
    // The class's name as plain text.
    Q_PROPERTY(QString classTitle READ classTitle NOTIFY argumentsChanged)
    Q_PROPERTY(QString tileIcon READ tileIcon NOTIFY changed)
    Q_PROPERTY(QString tileLabel READ tileLabel NOTIFY changed)
    Q_PROPERTY(QString tileTone READ tileTone NOTIFY changed)
    // "none", "downloaded", "progress", "checking", "qualities", "noQualities", "error", "failed".
    Q_PROPERTY(QString sheetView READ sheetView NOTIFY changed)
    Q_PROPERTY(QString progressTitle READ progressTitle NOTIFY changed)
    Q_PROPERTY(QString progressMessage READ progressMessage NOTIFY changed)
    Q_PROPERTY(QString progressDetail READ progressDetail NOTIFY changed)
    // -1 while the bar runs without a value.
    Q_PROPERTY(double progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(bool showProgressBar READ showProgressBar NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    // [{label, size, selected}]
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY changed)
    Q_PROPERTY(bool notEnoughStorage READ notEnoughStorage NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The downloads page can be opened; without it the finished download is
    // offered to watch offline from here.
    Q_PROPERTY(bool canViewDownloads READ canViewDownloads NOTIFY changed)
public:
    enum class Fetch { idle, loading, loaded, error };

    explicit ClassDownloadState(QObject *parent = nullptr);

    bool downloadable() const;
    QString classTitle() const;
    QString tileIcon() const;
    QString tileLabel() const;
    QString tileTone() const;
    QString sheetView() const;
    QString progressTitle() const;
    QString progressMessage() const;
    QString progressDetail() const;
    double progressValue() const;
    bool showProgressBar() const;
    bool isPaused() const;
    QVariantList qualities() const;
    bool notEnoughStorage() const { return m_notEnoughStorage; }
    bool busy() const { return m_busy; }
    Fetch fetchState() const { return m_fetch; }
    bool canViewDownloads() const;

    // 734,003,200 bytes read "700 MB"; 5,242,880 "5.0 MB"; 2 GiB "2.0 GB".
    static QString formatBytes(qint64 bytes);
    // Whether a quality of `sizeMb` leaves too little of `freeMb`.
    static bool tooBigFor(double freeMb, double sizeMb) { return freeMb - 1.1 * sizeMb < 0; }

    // The tile's tap: fetches the qualities when the sheet will ask for them.
    Q_INVOKABLE void openSheet();
    Q_INVOKABLE void fetchQualities();
    Q_INVOKABLE void selectQuality(int index);
    // The sheet's main button; a refused start shows its message.
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void chooseAnotherQuality();
    Q_INVOKABLE void viewDownloads();
    // Opens the finished download in the offline player.
    Q_INVOKABLE bool watchOffline();
    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    // Another page covered the player, and was closed again: a download
    // deleted there starts the sheet over.
    void onCovered() override;
    void onTabShown(bool afterPageClosed) override;

signals:
    void argumentsChanged();
    void changed();
    // A short message for the toast.
    void info(const QString &message);
    // The download started: the page may ask the revision question.
    void started(const QString &classId, const QString &title);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> start();
    void setFetch(Fetch fetch);
    void setBusy(bool busy);

    QString m_classId, m_className, m_courseName, m_courseId, m_courseBanner;
    QDateTime m_classDate;
    bool m_isLive = false, m_isYoutube = false, m_playbackDenied = false;
    Fetch m_fetch = Fetch::idle;
    bool m_notEnoughStorage = false;
    bool m_existedBeforeCover = false;
    bool m_busy = false;
};
