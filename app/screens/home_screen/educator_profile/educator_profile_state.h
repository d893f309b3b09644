#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"
#include "response/home/get_faculty_list_response.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The page of one educator: a header from the educator and the catalogue's
// teacher record, and the educator's courses with a search. The search
// applies 400 ms after the last change (at once when emptied); fewer than 2
// characters search for everything. Each course load cancels the one before
// and is tagged with a generation, so a late answer of an older load never
// reaches the page. Coming back from a page opened over it loads the
// courses again with the applied search (enrolments made there show).
class EducatorProfileState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The route's educator record.
    Q_PROPERTY(QVariant educator READ educatorArgument WRITE setEducatorArgument NOTIFY educatorChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantMap teacher READ teacher NOTIFY changed)
    Q_PROPERTY(QVariantMap details READ details NOTIFY educatorChanged)
    Q_PROPERTY(bool teacherLoaded READ teacherLoaded NOTIFY changed)
    Q_PROPERTY(bool coursesLoaded READ coursesLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList courses READ courses NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    static constexpr int debounceMs = 400;
    static constexpr int minimumQuery = 2;

    explicit EducatorProfileState(QObject *parent = nullptr);
    ~EducatorProfileState() override;

    QVariant educatorArgument() const { return m_argument; }
    void setEducatorArgument(const QVariant &educator);
    void setEducator(const EducatorsData &educator);

    QString title() const;
    // The catalogue's record where it has a value, else the educator's.
    CatalogueTeacher mergedTeacher() const;
    QVariantMap teacher() const { return mergedTeacher().toVariant(); }
    QVariantMap details() const;
    bool teacherLoaded() const { return m_teacherLoaded; }
    bool coursesLoaded() const { return m_courses.has_value(); }
    QVariantList courses() const { return m_courses.value_or(QVariantList()); }
    QString error() const { return m_error; }
    bool loading() const { return m_loading; }
    QString query() const { return m_query; }
    bool showsSearch() const { return m_courses && (!m_courses->isEmpty() || !m_query.isEmpty()); }
    QString emptyText() const;
    int generation() const { return m_generation; }

    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void loadCourses();
    Q_INVOKABLE void openCourse(const QVariantMap &course, int position);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void educatorChanged();
    void changed();

protected:
    void reloadAfterPageClosed() override;

private:
    void start();
    QCoro::Task<> loadTeacher();
    QCoro::Task<> runCourseLoad(int generation, QString query, CancelToken token);
    void applyQuery(const QString &query);

    QVariant m_argument;
    EducatorsData m_educator;
    QString m_id;
    bool m_started = false;
    bool m_complete = false;
    std::optional<CatalogueTeacher> m_entry;
    bool m_teacherLoaded = false;
    std::optional<QVariantList> m_courses;
    QString m_error;
    std::optional<CancelToken> m_token;
    int m_generation = 0;
    bool m_loading = false;
    QString m_query;
    Clock::TimerId m_debounce = 0;
};
