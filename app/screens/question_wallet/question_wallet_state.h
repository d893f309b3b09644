#pragma once

#include "response/question_wallet/saved_question_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The student's saved and reported questions: one holder for the wallet
// view wherever it is shown. On its pages both lists load at once and the
// student switches between them, searches, filters saved questions by
// subject and reports by state, expands one saved card, unsaves, reports and
// opens a question in full. Embedded in the revision page it shows saved
// questions only, grouped by subject into sections the host heads, and tells
// every change of their number through questionCount.
class QuestionWalletState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whose list; blank means the signed-in student.
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed)
    // The revision page's mode: saved list only, the reported one never loaded.
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY changed)
    // 0 saved, 1 reported.
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The saved tab's failure for the student; empty after a load that succeeded.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(int savedCount READ savedCount NOTIFY changed)
    // "EN" or "HI": the cards show this language's texts only.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    // The revision page's layout: [{title, count, expanded, headed, cards: [card...]}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The same laid out for a list view, one row at a time: a subject's
    // header {key, header: true, title, count, expanded}, then its cards in
    // lines of `lineColumns` {key, cards: [card...]}.
    Q_PROPERTY(QVariantList sectionRows READ sectionRows NOTIFY changed)
    Q_PROPERTY(int lineColumns READ lineColumns WRITE setLineColumns NOTIFY changed)

    // The current tab's state.
    Q_PROPERTY(bool tabLoading READ tabLoading NOTIFY changed)
    Q_PROPERTY(QString tabError READ tabError NOTIFY changed)
    Q_PROPERTY(bool tabEmpty READ tabEmpty NOTIFY changed)
    // A tab's count once its last load succeeded; -1 otherwise.
    Q_PROPERTY(int savedTabCount READ savedTabCount NOTIFY changed)
    Q_PROPERTY(int reportedTabCount READ reportedTabCount NOTIFY changed)
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // [{label, subject, count, selected}]: "All" first; none when subjects don't divide the list.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int practiceCount READ practiceCount NOTIFY changed)
    // The saved cards shown on the saved tab, by filter and search.
    Q_PROPERTY(QVariantList savedCards READ savedCards NOTIFY changed)
    // [{value, label, selected}] of the reported tab.
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY changed)
    Q_PROPERTY(QVariantList reportedCards READ reportedCards NOTIFY changed)
    Q_PROPERTY(QString noMatch READ noMatch NOTIFY changed)

public:
    enum class ZvWalletTab { saved, reported };
    Q_ENUM(ZvWalletTab)

    explicit QuestionWalletState(QObject *parent = nullptr);

    QString userId() const { return m_userIdParameter; }
    void setUserId(const QString &id);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    ZvWalletTab tab() const { return m_embedded ? ZvWalletTab::saved : m_tab; }
    void setTab(ZvWalletTab tab);
    int tabIndex() const { return tab() == ZvWalletTab::reported ? 1 : 0; }
    void setTabIndex(int index) { setTab(index == 1 ? ZvWalletTab::reported : ZvWalletTab::saved); }
    bool loading() const { return m_saved.loading; }
    QString error() const { return m_saved.error; }
    bool canRetry() const { return !effectiveUserId().isEmpty(); }
    int savedCount() const { return int(m_saved.list.size()); }
    QVariantList sections() const;
    QVariantList sectionRows() const;
    int lineColumns() const { return m_lineColumns; }
    void setLineColumns(int columns);
    QString language() const { return m_english ? QStringLiteral("EN") : QStringLiteral("HI"); }
    void setLanguage(const QString &code);

    bool tabLoading() const { return current().loading; }
    QString tabError() const { return current().error; }
    bool tabEmpty() const { return current().list.isEmpty(); }
    int savedTabCount() const { return m_saved.counted ? int(m_saved.list.size()) : -1; }
    int reportedTabCount() const { return m_reported.counted ? int(m_reported.list.size()) : -1; }
    bool searchShown() const { return !m_embedded && !tabLoading() && tabError().isEmpty() && !tabEmpty(); }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList chips() const;
    int practiceCount() const { return int(practicePool().size()); }
    QVariantList savedCards() const;
    QVariantList boxes() const;
    QVariantList reportedCards() const;
    QString noMatch() const;

    Q_INVOKABLE void start();
    // Loads the current tab again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleCard(const QString &qid);
    Q_INVOKABLE void toggleSubject(const QString &title);
    // "" is All.
    Q_INVOKABLE void selectSubject(const QString &subject);
    // A second tap on the selected box clears the selection.
    Q_INVOKABLE void selectBox(int index);
    Q_INVOKABLE void unsave(const QString &qid);
    // A report sent from a saved card: the reported list is asked again.
    Q_INVOKABLE void reportSent();
    // The question on a page of its own, in the cards' language.
    Q_INVOKABLE void openFullView(const QString &qid, int number, bool reported = false);
    // What the practice sheet is given: {subject, available, subjectIds}.
    Q_INVOKABLE QVariantMap practiceOffer() const;
    // Starts the test the practice sheet made ({seriesId, pattern, packageId}).
    Q_INVOKABLE void launchPractice(const QVariantMap &test);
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
    // The texts of a question cleaned for the renderer, in one language:
    // {qid, question, passage, options, correctIndex, solution}.
    static QVariantMap questionTexts(const SavedQuestionInfo &q, bool english);
    // Adds what a card shows beside the question's texts: number, subject, meta.
    static void addCardTexts(QVariantMap &card, const SavedQuestionInfo &q, int number, bool showSubject,
                             const QDateTime &now);
    // What a reported card shows: {qid, number, question, status, statusTone,
    // meta, reason, comment, reply, note, noteTone}.
    static QVariantMap reportedTexts(const SavedQuestionInfo &q, int number, bool english, const QDateTime &now);
    // The subjects with their numbers in order of first appearance; none when
    // no question has one or one subject holds every question.
    static QList<std::pair<QString, int>> subjectsOf(const QList<SavedQuestionInfo> &list);
    // The lower-cased text a search looks in.
    static QString searchTextOf(const SavedQuestionInfo &q);

signals:
    void changed();
    void questionCount(int count);

private:
    struct Tab {
        QList<SavedQuestionInfo> list;
        QStringList search;  // searchTextOf each question, made once per load
        bool loading = true;
        bool counted = false;
        QString error;
        int loadNumber = 0;
    };
    const Tab &current() const { return tab() == ZvWalletTab::reported ? m_reported : m_saved; }
    QString effectiveUserId() const;
    QCoro::Task<> load(bool reported);
    QCoro::Task<> runUnsave(QString qid);
    QVariantMap card(const SavedQuestionInfo &q, int number, bool showSubject) const;
    // The card's key: its question, and how many times it came before.
    static QString cardKey(const QString &qid, QHash<QString, int> &seen);
    const SavedQuestionInfo *savedQuestion(const QString &qid) const;
    std::optional<QString> activeSubject() const;
    QList<const SavedQuestionInfo *> practicePool() const;
    bool matches(const Tab &tab, qsizetype index) const;
    bool passesBox(const SavedQuestionInfo &q) const;

    QString m_userIdParameter;
    bool m_embedded = true;
    ZvWalletTab m_tab = ZvWalletTab::saved;
    bool m_started = false;
    Tab m_saved;
    Tab m_reported;
    std::optional<QString> m_expanded;
    QSet<QString> m_collapsed;
    QSet<QString> m_unsaving;
    bool m_english = true;
    QString m_query;
    std::optional<QString> m_subject;
    std::optional<int> m_box;
    int m_lineColumns = 1;
    // questionTexts by language and question, for the saved list as loaded.
    mutable QHash<QString, QVariantMap> m_texts;
};
