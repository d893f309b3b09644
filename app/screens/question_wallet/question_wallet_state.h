#pragma once

#include "response/question_wallet/saved_question_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The saved questions as the revision page embeds them: loaded afresh when
// the view is made, grouped by subject into sections the host heads, with
// one card expanded in place and unsave. Every change of the number of saved
// questions is told through questionCount.
class QuestionWalletState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whose list; blank means the signed-in student.
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure's text for the student; empty after a load that succeeded.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(int savedCount READ savedCount NOTIFY changed)
    // "EN" or "HI": the cards show this language's texts only.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    // [{title, count, expanded, headed, cards: [card...]}]; a card is
    // {qid, number, question, passage, options, correctIndex, solution, meta, expanded, busy}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    explicit QuestionWalletState(QObject *parent = nullptr);

    QString userId() const { return m_userIdParameter; }
    void setUserId(const QString &id);
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    bool canRetry() const { return !effectiveUserId().isEmpty(); }
    int savedCount() const { return int(m_saved.size()); }
    QVariantList sections() const;
    QString language() const { return m_english ? QStringLiteral("EN") : QStringLiteral("HI"); }
    void setLanguage(const QString &code);

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleCard(const QString &qid);
    Q_INVOKABLE void toggleSubject(const QString &title);
    Q_INVOKABLE void unsave(const QString &qid);
    // The question on a page of its own, in the cards' language.
    Q_INVOKABLE void openFullView(const QString &qid, int number);
    // Cards side by side: one below 720 px, else as many 640 px tiles as
    // fit, two or three.
    Q_INVOKABLE static int columnsFor(double width);
    Q_INVOKABLE static int sideFor(double width) { return width >= 720 ? 24 : 16; }

    // "Today", "Yesterday", else the date as "5 Mar 2024".
    static QString dayLabel(const QDateTime &at, const QDateTime &now);
    // Question HTML ready for the renderer: sizes, colours and backgrounds
    // set by the editor removed.
    static QString cleanHtml(const QString &html, bool option = false);
    static bool hasContent(const QString &html);
    // What a saved card shows: {qid, number, subject, question, passage,
    // options, correctIndex (-1: none), solution, meta}, texts of one
    // language with no fallback to the other.
    static QVariantMap cardTexts(const SavedQuestionInfo &q, int number, bool english, bool showSubject,
                                 const QDateTime &now);

signals:
    void changed();
    void questionCount(int count);

private:
    QString effectiveUserId() const;
    QCoro::Task<> loadSaved();
    QCoro::Task<> runUnsave(QString qid);
    QVariantMap card(const SavedQuestionInfo &q, int number) const;
    const SavedQuestionInfo *savedQuestion(const QString &qid) const;

    QString m_userIdParameter;
    bool m_started = false;
    bool m_loading = true;
    QString m_error;
    QList<SavedQuestionInfo> m_saved;
    std::optional<QString> m_expanded;
    QSet<QString> m_collapsed;
    QSet<QString> m_unsaving;
    int m_loadNumber = 0;
    bool m_english = true;
};
