/*
 * Turns on-screen taps and hardware key events into signals for the owner, which keeps the real
 * answer and hands it back through setAnswer. Both input routes meet in the same signals, and the
 * keypad mode decides whether a typed digit is part of a number or picks an option. The kind of
 * the last input is remembered so that a delete request can tell the owner what it is undoing.
 */
#include "screens/math_games_workout_ui/test/answer_input_state.h"


#include <QRegularExpression>
#include <algorithm>

AnswerInputState::AnswerInputState(QObject *parent) : QObject(parent) {}

void AnswerInputState::setAnswer(const QString &answer)
{
    // Setting an equal value stays silent, so the owner can write the answer back without a round
    // of needless updates. The signal also refreshes minusEnabled, which depends on the answer
    // being empty.
    if (m_answer == answer) return;
    m_answer = answer;
    emit answerChanged();
}

void AnswerInputState::setOptions(const QStringList &options)
{
    if (m_options == options) return;
    m_options = options;
    emit optionsChanged();
}

void AnswerInputState::setKeypadMode(bool on)
{
    if (m_keypadMode == on) return;
    m_keypadMode = on;
    emit keypadModeChanged();
}

void AnswerInputState::setLastInput(LastInput type)
{
    if (m_lastInput == type) return;
    m_lastInput = type;
    emit lastInputTypeChanged();
}

int AnswerInputState::optionColumns(qreal width, int optionCount)
{
    // On a wide layout 0 options still give 1 column, 3 give 3 and 6 give 4.
    if (width >= 640) return std::clamp(optionCount, 1, 4);
    return 2;
}

bool AnswerInputState::isSelected(const QString &answer, const QString &optionText)
{
    // Without the empty check, a blank option would show as chosen before anything was answered.
    return !answer.isEmpty() && answer.trimmed() == optionText.trimmed();
}

void AnswerInputState::tapKey(const QString &key)
{
    if (key == QLatin1String("-")) {
        // A minus sign can only lead the answer.
        if (!minusEnabled()) return;
        // The sign leaves the last input kind as it was; only the digit or other key after it
        // marks keypad input.
        emit numberTapped(key);
        return;
    }
    setLastInput(keypad);
    emit numberTapped(key);
}

void AnswerInputState::selectOption(int index)
{
    if (index < 0 || index >= m_options.size()) return;
    // Recorded before the signal, so a listener that reads lastInputType already sees option.
    setLastInput(option);
    emit optionSelected(m_options.at(index));
}

bool AnswerInputState::handleKey(int key, const QString &text, bool isAutoRepeat, bool isRelease)
{
    if (isRelease) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A held Enter is still reported as handled, but only the first press asks for the next
        // question.
        if (!isAutoRepeat) emit nextRequested();
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        emit deleteRequested(m_lastInput);
        return true;
    }
    if (text.isEmpty() || isAutoRepeat) return false;
    if (m_keypadMode) {
        // Accepts exactly one character, so a key event carrying longer text is left unhandled.
        static const QRegularExpression digitOrPoint(QStringLiteral("^[0-9.]$"));
        if (digitOrPoint.match(text).hasMatch()) {
            setLastInput(keypad);
            emit numberTapped(text);
            return true;
        }
        if (text == QLatin1String("-") && m_answer.isEmpty()) {
            emit numberTapped(text);
            return true;
        }
        return false;
    }
    // In options mode the digits count from 1: "3" selects index 2, while "0" or a digit beyond
    // the last option is left unhandled.
    bool isNumber = false;
    const int k = text.toInt(&isNumber);
    if (!isNumber || k < 1 || k > m_options.size()) return false;
    selectOption(k - 1);
    return true;
}

#include "moc_answer_input_state.cpp"
