#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct mpv_handle;

// The class page's one player of voice messages: sound only, one address at a
// time, through the same media engine as the video (no picture is decoded).
// Times cross this boundary as whole milliseconds.
class VoicePlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the class player page")
public:
    explicit VoicePlayer(QObject *parent = nullptr);
    ~VoicePlayer() override;

    // Starts the address from its beginning, or goes on with it when it is the
    // one that was paused. False when it was refused (not an http(s) address,
    // plain http off this machine, or the engine would not take it).
    bool play(const QString &url);
    void pause();
    void seek(qint64 positionMs);
    // The length of the loaded sound, once the engine knows it.
    std::optional<qint64> duration() const;
    QString source() const { return m_source; }
    bool isPaused() const { return m_paused; }

    // Why an address may not be played; none when it may.
    static std::optional<QString> refusalOf(const QString &url);

signals:
    void durationChanged(qint64 durationMs);
    void positionChanged(qint64 positionMs);
    // The sound played to its end.
    void completed();
    // The sound could not be opened or broke off.
    void failed(const QString &message);

private:
    Q_INVOKABLE void drainEvents();
    void command(const QList<QByteArray> &args);

    mpv_handle *m_mpv = nullptr;
    QString m_source;
    bool m_paused = false;
    std::optional<qint64> m_duration;
};
