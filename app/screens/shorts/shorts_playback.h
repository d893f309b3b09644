#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DesktopVideoController;

// Plays one short's network video in a loop on the project's libmpv
// controller, pinned to at most 720 lines when the stream offers a choice.
// Only an https address (or plain http to a loopback host) reaches the
// engine; any other link is refused at once as an error.
class ShortsPlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the short's player")
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY changed)
    Q_PROPERTY(bool hasFirstFrame READ hasFirstFrame NOTIFY changed)
    Q_PROPERTY(double aspectRatio READ aspectRatioOrZero NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool refused READ refused CONSTANT)

public:
    struct Track {
        int id = 0;
        int width = 0;
        int height = 0;
        qint64 bitrate = 0;
    };

    static std::unique_ptr<ShortsPlayback> forUrl(const QUrl &url);
    ~ShortsPlayback() override;

    // The picture to play among several: ranked by bitrate (else width ×
    // height), the best of at most 720 lines, else the lowest ranked. None
    // when there are fewer than two.
    static std::optional<int> pinnedTrack(QList<Track> tracks);
    // The address the engine may open, or none.
    static bool acceptedAddress(const QUrl &url);

    void setErrorListener(std::function<void()> listener) { m_onError = std::move(listener); }

    // Opens the video paused; it starts when loading ends if autoplay was
    // asked or a play arrived meanwhile (and no pause after it).
    void load(bool muted, bool autoplay);
    void play();
    void pause();
    void setMuted(bool muted);
    // (duration, position) in milliseconds once the video is loaded.
    std::optional<std::pair<qint64, qint64>> progress() const;
    void dispose();

    bool isPlaying() const { return m_playing; }
    bool isBuffering() const { return m_buffering; }
    bool hasFirstFrame() const { return m_firstFrame; }
    std::optional<double> aspectRatio() const { return m_aspect; }
    double aspectRatioOrZero() const { return m_aspect.value_or(0); }
    bool hasError() const { return m_error; }
    bool refused() const { return m_refused; }
    bool initialized() const { return m_initialized; }
    // The controller the view draws (null once disposed or when refused).
    DesktopVideoController *controller() const { return m_controller.get(); }

signals:
    void changed();

private:
    explicit ShortsPlayback(const QUrl &url);
    void onLoaded();
    void onControllerUpdate();
    void pinQuality();
    void fail(const QString &logText);

    QUrl m_url;
    std::unique_ptr<DesktopVideoController> m_controller;
    std::function<void()> m_onError;
    bool m_disposed = false;
    bool m_refused = false;
    bool m_initialized = false;
    bool m_startWhenLoaded = false;
    bool m_pinned = false;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_firstFrame = false;
    bool m_error = false;
    std::optional<double> m_aspect;
};
