#pragma once

#include "network/cancel_token.h"

#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of one tab of the Courses tab (by its index in the tab order:
// 0 the student's courses, 1 all, 2 new, 3 live, 4 recorded, 5 free, 6 exams,
// 7 skills, 8 teachers, 9 old, 10 combo): its list, its first-load error and
// its search. A search waits 400 ms after the last edit, needs two characters
// after trimming, and drops answers of superseded requests.
class CourseCatalogueTabState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QVariantList courses READ courses NOTIFY contentChanged)
    Q_PROPERTY(QVariantList folders READ folders NOTIFY contentChanged)
    Q_PROPERTY(QVariantList teachers READ teachers NOTIFY contentChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY contentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY contentChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(bool showsSearchResults READ showsSearchResults NOTIFY searchChanged)
    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY searchChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY tabIndexChanged)
public:
    static constexpr int debounceMs = 400;

    explicit CourseCatalogueTabState(QObject *parent = nullptr);
    ~CourseCatalogueTabState() override;

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QVariantList courses() const;
    QVariantList folders() const;
    QVariantList teachers() const { return m_teachers; }
    bool loaded() const;
    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    QString searchQuery() const { return m_query; }
    bool searching() const { return m_searching; }
    bool showsSearchResults() const { return !m_query.isEmpty() && m_results.has_value(); }
    QVariantList searchResults() const { return m_results.value_or(QVariantList()); }
    QString emptyMessage() const;
    // A search waits for its debounce.
    bool searchPending() const { return m_debounce.isActive(); }

    // The request tab value of a tab index; none for the teachers and the
    // student's courses.
    static std::optional<QString> requestTab(int tabIndex);
    // One column up to 600 px, two up to 1000, three beyond.
    Q_INVOKABLE static int columnsFor(qreal width);

    Q_INVOKABLE void load(bool force = false);
    // Every edit of the search field.
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearch();
    // Opens the course page: on its second tab for a course the student has.
    Q_INVOKABLE void openCourse(const QVariantMap &course);
    // Opens a catalogue folder with the flag of this tab.
    Q_INVOKABLE void openFolder(const QVariantMap &folder);

signals:
    void tabIndexChanged();
    void contentChanged();
    void loadingChanged();
    void searchChanged();
    // A failure of a reload while a list is shown, or of a search.
    void failed(const QString &message);

private:
    void runSearch(const QString &query);
    void setLoading(bool loading);

    int m_tabIndex = -1;
    QVariantList m_ownCourses;  // tabs whose list is not held by the view model
    QVariantList m_ownFolders;
    bool m_ownLoaded = false;
    QVariantList m_teachers;
    bool m_loading = false;
    QString m_loadError;
    QTimer m_debounce;
    QString m_pending;
    std::optional<CancelToken> m_token;
    quint64 m_searchGeneration = 0;
    QString m_query;
    bool m_searching = false;
    std::optional<QVariantList> m_results;
    CancelToken m_lifetime;
};
