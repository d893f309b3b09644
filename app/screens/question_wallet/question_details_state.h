#pragma once

#include "response/question_wallet/saved_question_records.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One wallet question in full: the texts of the chosen language only (no
// fallback to the other), cleaned for the renderer, with the right option
// marked by `answerEn` in both languages. Nothing is loaded or saved.
class QuestionDetailsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A SavedQuestionInfo.
    Q_PROPERTY(QVariant question READ question WRITE setQuestion NOTIFY changed)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    // Shown only for a comprehension question, which the English passage decides.
    Q_PROPERTY(bool passageShown READ passageShown NOTIFY changed)
    Q_PROPERTY(QString passage READ passage NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    // The options with text in this language, in order.
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    // The right option's place among `options`; -1 when none is marked.
    Q_PROPERTY(int correctIndex READ correctIndex NOTIFY changed)
    Q_PROPERTY(bool solutionShown READ solutionShown NOTIFY changed)
    Q_PROPERTY(QString solution READ solution NOTIFY changed)

public:
    explicit QuestionDetailsState(QObject *parent = nullptr);

    QVariant question() const { return QVariant::fromValue(m_question); }
    void setQuestion(const QVariant &value);
    QString language() const { return m_language; }
    void setLanguage(const QString &code);

    bool passageShown() const { return !m_question.comprehensiveEn.isEmpty(); }
    QString passage() const;
    QString questionText() const;
    QStringList options() const;
    int correctIndex() const;
    bool solutionShown() const;
    QString solution() const;

    // The option text of number 1 to 5 in this language, cleaned; "" for an option of markup alone and any other number.
    Q_INVOKABLE QString getOption(int number) const;

signals:
    void changed();

private:
    bool english() const { return m_language != QLatin1String("HI"); }

    SavedQuestionInfo m_question;
    QString m_language = QStringLiteral("EN");
};
