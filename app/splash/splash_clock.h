#pragma once

#include "splash/splash_frame.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Clock;

// Asks the native-splash keeper to take the launch screen down; harmless
// when repeated, and its failures are ignored. The keeper is a platform
// facility; a host that shows a native launch screen installs it.
void removeNativeSplash();
std::function<void()> &nativeSplashKeeper();

// Decoded seal images by asset name. Replaced whole when an image arrives,
// so a reader can compare revisions instead of contents.
using SplashImageMap = QHash<QString, QImage>;

// Drives one splash animation. It prepares the images first (for at most
// 2 s), takes the native splash down, holds the seal images for the seal
// stack, then runs one forward pass of fixed length on an injectable clock
// and emits `done` once. Under reduced motion the last frame is shown at once
// and `done` follows 600 ms later. Every frame value is a function of the
// elapsed time alone.
class SplashClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(double durationMs READ durationMs WRITE setDurationMs NOTIFY durationChanged)
    Q_PROPERTY(double elapsedMs READ elapsedMs NOTIFY frameChanged)
    Q_PROPERTY(int imagesRevision READ imagesRevision NOTIFY imagesChanged)
    Q_PROPERTY(double dawnOpacity READ dawnOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dawnScale READ dawnScale NOTIFY frameChanged)
    Q_PROPERTY(double dayOpacity READ dayOpacity NOTIFY frameChanged)
    Q_PROPERTY(double dayScale READ dayScale NOTIFY frameChanged)
    Q_PROPERTY(double vignette READ vignette NOTIFY frameChanged)
    Q_PROPERTY(double burst READ burst NOTIFY frameChanged)
    Q_PROPERTY(double floorStrength READ floorStrength NOTIFY frameChanged)
    Q_PROPERTY(double light READ light NOTIFY frameChanged)
    Q_PROPERTY(bool darkStatusIcons READ darkStatusIcons NOTIFY frameChanged)
public:
    static constexpr qint64 reducedMotionPauseMs = 600;
    static constexpr qint64 precacheLimitMs = 2000;
    static constexpr qint64 tickMs = 16;

    // Hands the decoded image of an asset to `deliver`, possibly later and
    // possibly more than once; never after `context` is gone.
    using ImageLoader =
        std::function<void(const QString &name, QObject *context, std::function<void(const QImage &)> deliver)>;

    explicit SplashClock(QObject *parent = nullptr);
    SplashClock(Clock &clock, ImageLoader loader = {}, QObject *parent = nullptr);
    ~SplashClock() override;

    // The clock every SplashClock created from QML uses (tests set a manual one).
    static void setDefaultClock(Clock *clock);
    // The images of our artwork, rendered in code.
    static ImageLoader artLoader();

    bool intro() const { return m_intro; }
    void setIntro(bool intro);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    double durationMs() const;
    void setDurationMs(double ms);
    const SealTimeline &timeline() const;
    QStringList precacheAssets() const;

    Q_INVOKABLE void start();
    // Shows the frame at a fixed time without running (screenshots).
    Q_INVOKABLE void showFrameAt(double elapsedMs);
    bool isDone() const { return m_done; }
    bool isRunning() const { return m_running; }

    const SplashImageMap &images() const { return m_images; }
    int imagesRevision() const { return m_imagesRevision; }

    double elapsedMs() const { return m_elapsed; }
    const StageFrame &stage() const { return m_stage; }
    double dawnOpacity() const { return m_stage.dawnOpacity; }
    double dawnScale() const { return m_stage.dawnScale; }
    double dayOpacity() const { return m_stage.dayOpacity; }
    double dayScale() const { return m_stage.dayScale; }
    double vignette() const { return m_stage.vignette; }
    double burst() const { return m_stage.burst; }
    double floorStrength() const { return m_stage.floor; }
    double light() const { return m_stage.light; }
    bool darkStatusIcons() const { return m_stage.darkStatusIcons; }

signals:
    void introChanged();
    void reduceMotionChanged();
    void durationChanged();
    void frameChanged();
    void imagesChanged();
    void done();

private:
    void precacheOver();
    void holdImages();
    void run();
    void tick();
    void finish();

    Clock &m_clock;
    ImageLoader m_loader;
    QDateTime m_startedAt;
    bool m_intro = false;
    bool m_reduceMotion = false;
    double m_durationOverride = 0;
    bool m_started = false;
    bool m_precacheOver = false;
    bool m_running = false;
    bool m_done = false;
    int m_precachePending = 0;
    quint64 m_precacheTimer = 0;
    double m_elapsed = 0;
    StageFrame m_stage;
    SplashImageMap m_images;
    int m_imagesRevision = 0;
};
