#pragma once

#include <QObject>
#include <QString>

// FFmpeg's warnings and errors for every player of the process, as libmpv
// hands them over (from the one engine FFmpeg talks to), with signed
// addresses and other secrets removed. FFmpeg does not say which player a
// message is about: a player takes those that concern a streamed source.
class DecoderMessages : public QObject {
    Q_OBJECT
public:
    // Made on the GUI thread by the first player that listens.
    static DecoderMessages &instance();

signals:
    // `level` is libmpv's ("warn", "error", "fatal").
    void message(const QString &level, const QString &text);

private:
    DecoderMessages();
    Q_INVOKABLE void drain();
};
