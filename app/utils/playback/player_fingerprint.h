#pragma once

#include "utils/time/clock.h"

#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The faint watermark over a class video: the signed-in student's mobile
// number and e-mail. Every 12 s it fades out, jumps to a random spot while
// invisible and fades back in, so it never slides across the picture.
class PlayerFingerprintState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool hasLines READ hasLines CONSTANT)
    // Alignment of the text inside the player: -1 left/top, 0 centre, +1 right/bottom.
    Q_PROPERTY(double spotX READ spotX NOTIFY spotChanged)
    Q_PROPERTY(double spotY READ spotY NOTIFY spotChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit PlayerFingerprintState(QObject *parent = nullptr);
    PlayerFingerprintState(Clock *clock, QObject *parent);
    ~PlayerFingerprintState() override;

    static QStringList readLines();
    // Text size for a window: 2.6 % of its shortest side less 1, within 8.5..17.
    Q_INVOKABLE static double textSize(double windowWidth, double windowHeight);

    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    bool hasLines() const { return !m_lines.isEmpty(); }
    double spotX() const { return m_x; }
    double spotY() const { return m_y; }
    bool shown() const { return m_shown; }
    bool isTicking() const { return m_ticker.has_value(); }

    void move();

signals:
    void spotChanged();
    void shownChanged();

private:
    void start();
    void scheduleTick();
    void randomSpot();

    Clock *m_clock;
    QStringList m_lines;
    double m_x = 0;
    double m_y = 0;
    bool m_shown = true;
    QRandomGenerator m_random;
    std::optional<Clock::TimerId> m_ticker;
    std::optional<Clock::TimerId> m_fade;
};
