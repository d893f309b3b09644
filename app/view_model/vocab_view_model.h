#pragma once

#include "core/models/paged_list_model.h"
#include "repository/vocab_repository.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One word list of the dictionary, page by page ("unread", "read",
// "bookmarked"), or the words matching a search of one list (not paged).
class VocabWordList : public PagedListModel<WordData> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    // `word`: the word as the tiles and the card read it (see wordView).
    enum Roles { WordRole = Qt::UserRole + 1, IdRole };

    VocabWordList(VocabRepository &repository, QString kind, QObject *parent);

    QHash<int, QByteArray> roleNames() const override { return {{WordRole, "word"}, {IdRole, "wordId"}}; }
    const QString &kind() const { return m_kind; }
    // Searches `searchKind` for `text` instead of paging (the results list).
    void search(const QString &searchKind, const QString &text);
    const QString &searchText() const { return m_searchText; }
    // The word as the service answered it now, in place of its row.
    bool applyWord(const WordData &word);
    std::optional<WordData> find(const QString &id) const;

    static QVariantMap wordView(const WordData &word);
    // "Asked once in 5 years", "Asked 3 times in 5 years"; "" for none.
    static QString countLine(const std::optional<qint64> &count);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const WordData &word) const override;
    QVariant dataOf(const WordData &word, int role) const override;

private:
    VocabRepository &m_repository;
    QString m_kind;
    QString m_searchKind;
    QString m_searchText;
};

// The dictionary page's state: the three lists and the search results, the
// tab and the search text, the open word, and the marks the student sets on
// words (seen, bookmark, report). A bookmark or report answer replaces the
// word in every list that shows it, so each row shows its own word's state.
class VocabViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QObject *list READ listObject NOTIFY listChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectedChanged)
    Q_PROPERTY(QVariantMap selectedWord READ selectedWord NOTIFY selectedChanged)
    Q_PROPERTY(QStringList bookmarkBusy READ bookmarkBusy NOTIFY bookmarkBusyChanged)
    Q_PROPERTY(QStringList reporting READ reporting NOTIFY reportingChanged)
public:
    static inline const QStringList pageKinds{QStringLiteral("unread"), QStringLiteral("read"), QStringLiteral("bookmarked")};
    static inline const QStringList searchKinds{QStringLiteral("unread"), QStringLiteral("read"), QStringLiteral("bookmark")};
    static constexpr int debounceMs = 500;

    explicit VocabViewModel(QObject *parent = nullptr);
    ~VocabViewModel() override;

    int tab() const { return m_tab; }
    void setTab(int tab);
    VocabWordList *list(int tab) const { return m_lists.at(tab); }
    VocabWordList *results() const { return m_results; }
    // What the tab body shows: the results while the field holds text.
    VocabWordList *current() const;
    QObject *listObject() const { return current(); }
    QString searchText() const { return m_searchText; }
    QString emptyText() const;
    QString selectedId() const { return m_selectedId; }
    QVariantMap selectedWord() const;
    QStringList bookmarkBusy() const { return QStringList(m_bookmarkBusy.begin(), m_bookmarkBusy.end()); }
    QStringList reporting() const { return QStringList(m_reporting.begin(), m_reporting.end()); }
    const QSet<QString> &seenSent() const { return m_seenSent; }

    // The page opened: the first page of "Unread".
    Q_INVOKABLE void start();
    // Each change of the search field: searches 500 ms after the last one.
    Q_INVOKABLE void typed(const QString &text);
    // The search key: searches now unless the same search already stands.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void clearSearch();
    // Runs the search the typing waits for (the debounce firing).
    Q_INVOKABLE void searchTyped();
    // A tile tapped: the narrow layout opens or closes it, the wide one selects it.
    Q_INVOKABLE void toggle(const QString &id, bool wide);
    Q_INVOKABLE void bookmark(const QString &id);
    // False when the form is not complete (a toast says what is missing) or
    // a report of the word is on its way; `reportFiled` follows success.
    Q_INVOKABLE bool report(const QString &id, const QString &reason, const QString &explanation);
    Q_INVOKABLE void showReports(const QString &id);
    Q_INVOKABLE QVariantList reportsOf(const QString &id) const;

    // The service's operations, as the page's own calls use them.
    QCoro::Task<QString> markWordAsSeen(QString wordId, QDateTime opened, QDateTime reported);
    QCoro::Task<QString> markWordAsBookmarked(QString kind, QString wordId);
    QCoro::Task<QString> reportWord(QString kind, QString wordId, QString reason, QString explanation);
    QCoro::Task<> trackSearchWord(QString text);

    static QString isoLocal(const QDateTime &moment);

signals:
    void tabChanged();
    void listChanged();
    void searchTextChanged();
    void selectedChanged();
    void bookmarkBusyChanged();
    void reportingChanged();
    void reportFiled(const QString &id);
    // Narrow layout: the opened word's row, to bring into view.
    void scrollToRow(int row);

private:
    void callApi();
    void search(const QString &text);
    void applyWord(const WordData &word);
    std::optional<WordData> findWord(const QString &id) const;

    VocabRepository m_repository;
    QList<VocabWordList *> m_lists;
    VocabWordList *m_results = nullptr;
    int m_tab = 0;
    QString m_searchText;
    std::optional<QString> m_lastQuery;
    // The body shows the search results, not the tab's own list.
    bool m_showResults = false;
    QTimer m_debounce;
    QString m_selectedId;
    std::optional<WordData> m_selectedWord;
    QSet<QString> m_seenSent;
    QSet<QString> m_bookmarkBusy;
    QSet<QString> m_reporting;
};
