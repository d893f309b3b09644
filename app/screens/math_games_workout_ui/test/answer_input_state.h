#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The decisions of the answer input: which keys count, in which mode, and
// how the last input was made. It holds no answer: the owner hands the answer
// and the options in, and hears every key through the signals.
class AnswerInputState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
    Q_PROPERTY(QStringList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool keypadMode READ keypadMode WRITE setKeypadMode NOTIFY keypadModeChanged)
    // LastInput, as an int for QML.
    Q_PROPERTY(int lastInputType READ lastInputTypeValue NOTIFY lastInputTypeChanged)
    Q_PROPERTY(bool minusEnabled READ minusEnabled NOTIFY answerChanged)

public:
    // How the last answer input was made (AnswerInputType), or none yet.
    enum LastInput { none = -1, keypad = 0, option = 1 };
    Q_ENUM(LastInput)

    explicit AnswerInputState(QObject *parent = nullptr);

    QString answer() const { return m_answer; }
    void setAnswer(const QString &answer);
    QStringList options() const { return m_options; }
    void setOptions(const QStringList &options);
    bool keypadMode() const { return m_keypadMode; }
    void setKeypadMode(bool on);
    LastInput lastInputType() const { return m_lastInput; }
    int lastInputTypeValue() const { return m_lastInput; }
    bool minusEnabled() const { return m_answer.isEmpty(); }

    // Columns of the options grid at this width: from 640 px as many as
    // options (1 to 4), narrower two.
    Q_INVOKABLE static int optionColumns(qreal width, int optionCount);
    // Whether an option tile shows as chosen for this answer (every tile
    // whose text matches does).
    Q_INVOKABLE static bool isSelected(const QString &answer, const QString &optionText);

    // The on-screen keys.
    Q_INVOKABLE void tapKey(const QString &key);
    Q_INVOKABLE void selectOption(int index);
    Q_INVOKABLE void tapDelete() { emit deleteRequested(m_lastInput); }
    Q_INVOKABLE void tapSkip() { emit skipRequested(); }
    Q_INVOKABLE void tapNext() { emit nextRequested(); }

    // A key event of the hardware keyboard; true when it was handled. A
    // release is never handled; Enter counts once however long it is held,
    // Backspace repeats while held, and no key skips.
    Q_INVOKABLE bool handleKey(int key, const QString &text, bool isAutoRepeat, bool isRelease = false);

signals:
    void answerChanged();
    void optionsChanged();
    void keypadModeChanged();
    void lastInputTypeChanged();
    void numberTapped(const QString &key);
    void optionSelected(const QString &text);
    void nextRequested();
    void skipRequested();
    void deleteRequested(int lastInputType);

private:
    void setLastInput(LastInput type);

    QString m_answer;
    QStringList m_options;
    bool m_keypadMode = true;
    LastInput m_lastInput = none;
};
