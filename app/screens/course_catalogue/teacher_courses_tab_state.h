#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The Teachers tab of the Courses tab: the teachers of the faculty catalogue
// (top rated first), narrowed by a subject chip or a search, and one open
// teacher with the teacher's courses, searchable too.
//
// At most one teacher load or course search runs at a time: each cancels the
// previous one, and a generation counter drops the outcome of any request
// that is no longer the latest. The open teacher's own course list loads
// beside it through the shared catalogue and shows its latest value.
//
// A page opened from the tab (a course page) leaves the open teacher as it
// is and refreshes the teacher's courses when it closes; only showing
// another Courses tab returns the tab to its plain list.
class TeacherCoursesTabState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString appliedQuery READ appliedQuery NOTIFY changed)
    Q_PROPERTY(QVariantList teachers READ teachers NOTIFY changed)
    // [{label, count, subject ("" for "All"), selected}]; empty without subjects.
    Q_PROPERTY(QVariantList subjectChips READ subjectChips NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // No teachers at all, unfiltered: the whole tab says so.
    Q_PROPERTY(bool showsNothingYet READ showsNothingYet NOTIFY changed)
    Q_PROPERTY(QVariantMap openTeacher READ openTeacher NOTIFY changed)
    Q_PROPERTY(bool teacherOpen READ teacherOpen NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    // The open teacher's list: the search results while a query applies,
    // else the teacher's courses; null while not loaded.
    Q_PROPERTY(QVariant teacherCourses READ teacherCourses NOTIFY changed)
    Q_PROPERTY(QString teacherCoursesEmptyText READ teacherCoursesEmptyText NOTIFY changed)
    Q_PROPERTY(QString courseError READ courseError NOTIFY changed)
public:
    static constexpr int debounceMs = 400;

    explicit TeacherCoursesTabState(QObject *parent = nullptr);
    ~TeacherCoursesTabState() override;

    bool loaded() const { return m_data.has_value(); }
    QString loadError() const { return m_loadError; }
    bool busy() const { return m_busy; }
    QString appliedQuery() const { return m_query; }
    QVariantList teachers() const;
    QVariantList subjectChips() const;
    QString summary() const;
    bool showsNothingYet() const;
    QVariantMap openTeacher() const;
    bool teacherOpen() const { return m_openTeacher.has_value(); }
    QString searchHint() const;
    QVariant teacherCourses() const;
    QString teacherCoursesEmptyText() const;
    QString courseError() const { return m_courseError; }
    std::optional<QString> selectedSubject() const { return m_subject; }
    std::optional<int> allTeachersCount() const { return m_allCount; }
    bool searchPending() const { return m_debounce.isActive(); }

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    // Another Courses tab is shown: back to the plain, unfiltered list.
    void onTabHidden() override;
    void leaveTab();

    // "1 teacher · top rated first", "0 teachers · top rated first".
    static QString summaryFor(int count);

    Q_INVOKABLE void loadTeachers();
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearch();
    // The empty name is the "All" chip.
    Q_INVOKABLE void pickSubject(const QString &subject);
    Q_INVOKABLE void open(const QString &teacherId);
    Q_INVOKABLE void close();
    Q_INVOKABLE void fetchCourses();
    Q_INVOKABLE void openCourse(const QVariantMap &course);

signals:
    void changed();
    // The search field is to be emptied.
    void searchReset();

protected:
    void reloadAfterPageClosed() override;

private:
    // What a finished request changes, applied only while it is the latest.
    using Applied = std::function<void(TeacherCoursesTabState &)>;
    void run(std::function<QCoro::Task<Applied>(CancelToken)> call);
    void refreshForQuery();
    void searchCourses();
    void resetSearch();
    void cancelRunning();

    QTimer m_debounce;
    QString m_pendingQuery;
    std::optional<CancelToken> m_token;
    quint64 m_generation = 0;
    bool m_busy = false;
    QString m_query;
    std::optional<FacultyCatalogueData> m_data;
    QString m_loadError;
    std::optional<int> m_allCount;
    std::optional<QString> m_subject;
    std::optional<CatalogueTeacher> m_openTeacher;
    std::optional<QVariantList> m_courseResults;
    QString m_courseError;
    CancelToken m_lifetime;
};
