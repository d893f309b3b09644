#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The new-password sheet: checks the text as it is typed, rates its
// strength from 0 to 3 and sends it once, untrimmed. A failure stays shown
// under the meter until the next edit; a success closes the sheet.
class ChangePasswordSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool obscured READ obscured NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(int strength READ strength NOTIFY changed)
    Q_PROPERTY(QString strengthLine READ strengthLine NOTIFY changed)
    // The text has a problem (the empty text included): the button is dimmed.
    Q_PROPERTY(bool hasProblem READ hasProblem NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
public:
    explicit ChangePasswordSheetState(QObject *parent = nullptr);

    QString text() const { return m_text; }
    // Every edit clears the error shown.
    void setText(const QString &text);
    bool obscured() const { return m_obscured; }
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }
    int strength() const { return strengthOf(m_text); }
    QString strengthLine() const;
    bool hasProblem() const { return !problemOf(m_text).isEmpty(); }
    QString buttonLabel() const;

    Q_INVOKABLE void toggleObscured();
    // Ignored while saving or while the text has a problem.
    Q_INVOKABLE void save();

    // The first problem of a password, "" when there is none; lengths in
    // UTF-16 units.
    static QString problemOf(const QString &password);
    static int strengthOf(const QString &password);

signals:
    void changed();
    // The password was changed: the sheet closes.
    void updated();

private:
    QCoro::Task<> send(QString password);

    QString m_text;
    QString m_error;
    bool m_obscured = true;
    bool m_saving = false;
};
