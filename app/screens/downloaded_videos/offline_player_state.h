#pragma once

#include "utils/provider/app_lifecycle.h"
#include "utils/video/desktop_video_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class DesktopHlsDownloader;

// The offline player page: plays a finished class-video download from its
// folder, with no network. It owns its player, pauses it while the program is
// in the background (and plays again only when it played before), follows
// the window's orientation until the student rotates by hand, and shows the
// message of a download that is gone or damaged instead of the picture.
class OfflinePlayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contentId READ contentId WRITE setContentId NOTIFY contentIdChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(QString plainTitle READ plainTitle NOTIFY titleChanged)
    Q_PROPERTY(DesktopVideoController *controller READ controller NOTIFY controllerChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait NOTIFY orientationChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playingChanged)
    // The local master playlist being played; empty when none was found.
    Q_PROPERTY(QString playingFile READ playingFile NOTIFY playingFileChanged)
public:
    explicit OfflinePlayerState(QObject *parent = nullptr);
    ~OfflinePlayerState() override;

    // Tests: another downloader than the program's one.
    void setDownloader(DesktopHlsDownloader *downloader) { m_downloader = downloader; }

    QString contentId() const { return m_contentId; }
    void setContentId(const QString &id);
    QString plainTitle() const;
    DesktopVideoController *controller() const { return m_controller; }
    QString errorMessage() const { return m_errorMessage; }
    bool isPortrait() const { return m_portrait; }
    bool isPlaying() const { return m_isPlaying; }
    QString playingFile() const { return m_playingFile; }
    bool pausedByLifecycle() const { return m_pausedByLifecycle; }

    // The message for a failure code of the player; empty for unknown codes.
    static QString messageFor(const QString &code);

    // Creates the player once and loads the download.
    Q_INVOKABLE void start();
    // The window's orientation changed (its width above its height is landscape).
    Q_INVOKABLE void onWindowShape(bool landscape);
    Q_INVOKABLE void toggleRotation();
    void onLifecycle(AppLifecycle::State state);
    // What the player reports: onPlaybackStateUpdate, onError, onFullscreen.
    QVariant onPlayerEvent(const QString &method, const QVariantMap &arguments);

signals:
    void contentIdChanged();
    void titleChanged();
    void controllerChanged();
    void errorMessageChanged();
    void orientationChanged();
    void playingChanged();
    void playingFileChanged();

private:
    QCoro::Task<> playLocalFile();
    void setOrientation(bool portrait);
    void showPlaybackError(const QString &code);
    void send(const QString &method, const QVariantMap &arguments = {});

    QString m_contentId;
    QString m_title;
    QString m_errorMessage;
    QString m_playingFile;
    bool m_portrait = true;
    bool m_userRotated = false;
    bool m_isPlaying = false;
    bool m_wasPlaying = false;
    bool m_pausedByLifecycle = false;
    bool m_started = false;
    DesktopHlsDownloader *m_downloader = nullptr;
    QPointer<DesktopVideoController> m_controller;
};
