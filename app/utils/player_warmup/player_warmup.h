#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

class Clock;

// Asks the native player pre-connector (channel "player_warmup") to prepare
// the media engine and to open a connection to a playback host early. The
// desktop host registers no handler, so calls fail and are only logged.
class PlayerWarmup {
public:
    static PlayerWarmup &instance();

    // Only the first call in the life of the process asks.
    static void warmUp();
    // At most once per key (a class id) within 30 s.
    static void preconnect(const QString &key, const QString &url);

    void setClock(Clock *clock);
    void resetForTest();

private:
    PlayerWarmup();
    void doPreconnect(const QString &key, const QString &url);

    Clock *m_clock;
    bool m_warmedUp = false;
    QHash<QString, QDateTime> m_recentPreconnects;
};
