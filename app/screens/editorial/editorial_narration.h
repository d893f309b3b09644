#pragma once

#include "core/router/tab_on_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NoteAudioPlayer;

// The narration player of an editorial page, one of its own, loaded on
// the first press of play and released with the page. A finished narration
// stands at the start again, paused. It is heard only while its page is
// shown: a page opened over it pauses it, and its page closing stops it at
// once, before the page's items go.
class EditorialNarration : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY progressChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY progressChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY progressChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY progressChanged)
public:
    explicit EditorialNarration(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    void onCovered() override { pause(); }
    void onPageClosed() override { pause(); }

    QString source() const;
    void setSource(const QString &source);
    bool playing() const;
    bool loading() const;
    bool loaded() const { return m_loaded; }
    qint64 positionMs() const;
    qint64 durationMs() const;
    QString positionText() const { return format(positionMs()); }
    QString durationText() const { return format(durationMs()); }

    Q_INVOKABLE void playPause();
    Q_INVOKABLE void skip(int seconds);
    Q_INVOKABLE void seek(qint64 positionMs);

    // Where a skip lands: within 0 and the length.
    static qint64 skipTarget(qint64 positionMs, qint64 durationMs, int seconds);
    // "mm:ss", minutes not wrapped into hours (62:03).
    static QString format(qint64 ms);

signals:
    void sourceChanged();
    void stateChanged();
    void progressChanged();

private:
    void pause();

    NoteAudioPlayer *m_player;
    // Covered while it was still starting: it pauses as soon as it plays.
    bool m_pauseOnStart = false;
    bool m_loaded = false;
};
