#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of one tab of the Courses tab (by its index in the tab order:
// 0 the student's courses, 1 all, 2 new, 3 live, 4 recorded, 5 free, 6 exams,
// 7 skills, 9 old, 10 combo; the teachers have a state of their own): its list, its first-load error and
// its search. A search waits 400 ms after the last edit, needs two characters
// after trimming, and drops answers of superseded requests. A page closed
// over the tab reloads it (or re-runs its search) once, when it is next shown.
class CourseCatalogueTabState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QVariantList courses READ courses NOTIFY contentChanged)
    Q_PROPERTY(QVariantList folders READ folders NOTIFY contentChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY contentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY contentChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(bool showsSearchResults READ showsSearchResults NOTIFY searchChanged)
    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY searchChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY tabIndexChanged)
    // The exams, skills, old and combo tabs search by narrowing their own
    // list: the applied query goes with every load, the chips stay.
    Q_PROPERTY(bool groupTab READ groupTab NOTIFY tabIndexChanged)
    Q_PROPERTY(QString appliedQuery READ appliedQuery NOTIFY contentChanged)
    // What an empty list says ("" while it is not empty).
    Q_PROPERTY(QString listMessage READ listMessage NOTIFY contentChanged)
    // A group tab without groups says only its empty message.
    Q_PROPERTY(bool messageOnly READ messageOnly NOTIFY contentChanged)
    // The All tab's shelves: {title, items, target (tab index or -1),
    // showCount, source}; empty shelves are left out.
    Q_PROPERTY(QVariantList shelves READ shelves NOTIFY contentChanged)
    // The noun of the list's count line ("live courses"; "results" while
    // search results are shown) and the note above it (old courses only).
    Q_PROPERTY(QString countNoun READ countNoun NOTIFY countNounChanged)
    Q_PROPERTY(QString note READ note NOTIFY tabIndexChanged)
    // The list name recorded with each course click of the tab.
    Q_PROPERTY(QString source READ source NOTIFY tabIndexChanged)
    // The exams and skills tabs narrow their list by chips: rows of
    // {kind ("group" or "category"), id ("" for the "All" chip), label,
    // count, image, selected}.
    Q_PROPERTY(QVariantList chipRows READ chipRows NOTIFY contentChanged)
    // A handed-over search goes to the All tab the student is looking at,
    // not to another Courses page kept below. A tab shown outside any page
    // counts as on screen.
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)
public:
    static constexpr int debounceMs = 400;

    explicit CourseCatalogueTabState(QObject *parent = nullptr);
    ~CourseCatalogueTabState() override;

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QVariantList courses() const;
    QVariantList folders() const;
    bool loaded() const;
    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    QString searchQuery() const { return m_query; }
    bool searching() const { return m_searching; }
    bool showsSearchResults() const { return !m_query.isEmpty() && m_results.has_value(); }
    QVariantList searchResults() const { return m_results.value_or(QVariantList()); }
    QString emptyMessage() const;
    bool groupTab() const { return m_tabIndex == 6 || m_tabIndex == 7 || m_tabIndex == 9 || m_tabIndex == 10; }
    QString appliedQuery() const { return m_appliedQuery; }
    QString listMessage() const;
    bool messageOnly() const;
    // A search waits for its debounce.
    bool searchPending() const { return m_debounce.isActive(); }

    // The request tab value of a tab index; none for the teachers and the
    // student's courses.
    static std::optional<QString> requestTab(int tabIndex);
    // The All tab's shelves of a course list: the suggestions first, then
    // one shelf per flag (a course stands in each shelf whose flag it has)
    // and "More courses" for those with none.
    static QVariantList shelvesFor(const QVariantList &courses, const QVariantList &suggested);
    QVariantList shelves() const;
    // 0 none, 1 exams (groups, then the picked group's categories), 2 skills
    // (the first group's categories).
    int chipMode() const;
    static QVariantList chipRowsFor(int mode, const QList<CatalogueGroup> &groups,
                                    const std::optional<QString> &selectedGroup,
                                    const std::optional<QString> &selectedCategory);
    QVariantList chipRows() const;
    // The empty id is the "All" chip; picking the shown one does nothing.
    Q_INVOKABLE void pickGroup(const QString &id);
    Q_INVOKABLE void pickCategory(const QString &id);
    std::optional<QString> selectedGroup() const { return m_selectedGroup; }
    std::optional<QString> selectedCategory() const { return m_selectedCategory; }
    QString countNoun() const;
    QString note() const;

    Q_INVOKABLE void load(bool force = false);
    // Every edit of the search field.
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearch();
    // Runs a search for the query at once (a query handed over is already
    // trimmed and long enough).
    Q_INVOKABLE void searchFor(const QString &query);
    // Carries the current query over to the All tab and clears this tab's
    // search; the caller shows the All tab and empties its field.
    Q_INVOKABLE void handOverToAll();
    // The All tab: takes a query handed over by another tab, if any.
    Q_INVOKABLE void takePendingSearch();
    bool onScreen() const { return !subscribedRoute() || tabOnScreen(); }

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    void onTabShown(bool afterPageClosed) override;
    void onTabHidden() override { emit onScreenChanged(); }
    void onCovered() override { emit onScreenChanged(); }
    // Opens the course page (on its content for a course the student has),
    // recording the click with its position and list (the tab's own unless
    // given).
    Q_INVOKABLE void openCourse(const QVariantMap &course, int position = -1, const QString &source = QString());
    // The list name recorded with a course click.
    QString source() const;
    // Opens a catalogue folder with the flag of this tab.
    Q_INVOKABLE void openFolder(const QVariantMap &folder);

signals:
    void tabIndexChanged();
    void onScreenChanged();
    void contentChanged();
    void loadingChanged();
    void searchChanged();
    // The tab or the showing of search results changed.
    void countNounChanged();
    // A failure of a reload while a list is shown, or of a search.
    void failed(const QString &message);
    // The All tab took a handed-over query: its field shows it.
    void searchTakenOver(const QString &query);

protected:
    void reloadAfterPageClosed() override;

private:
    void runSearch(const QString &query);
    void setLoading(bool loading);

    int m_tabIndex = -1;
    QVariantList m_ownCourses;  // tabs whose list is not held by the view model
    QVariantList m_ownFolders;
    bool m_ownLoaded = false;
    bool m_loading = false;
    QString m_loadError;
    QTimer m_debounce;
    QString m_pending;
    std::optional<CancelToken> m_token;
    quint64 m_searchGeneration = 0;
    QString m_query;
    QString m_appliedQuery;
    std::optional<CancelToken> m_loadToken;
    bool m_searching = false;
    std::optional<QVariantList> m_results;
    CancelToken m_lifetime;
    quint64 m_loadGeneration = 0;
    QList<CatalogueGroup> m_groups;
    std::optional<QString> m_selectedGroup;
    std::optional<QString> m_selectedCategory;
};
