#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"
#include "response/course_catalogue/catalogue_records.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The student's own courses tab: the courses of the first item of the
// student's courses answer, split into paid (live, then recorded) and free,
// with a Paid/Free choice. The Free view is chosen by itself only the first
// time free courses arrive and the student has no paid course; afterwards
// the student's choice stays unless the free list becomes empty. A failed
// or empty answer never clears what is shown.
//
// It loads once when made, then again each time its tab is shown after it
// was not, and each time a page opened over it closes while it is shown.
class MyCoursesTabState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList paidCourses READ paidCourses NOTIFY coursesChanged)
    Q_PROPERTY(QVariantList freeCourses READ freeCourses NOTIFY coursesChanged)
    Q_PROPERTY(QVariantList shownCourses READ shownCourses NOTIFY coursesChanged)
    Q_PROPERTY(bool showFree READ showFree NOTIFY coursesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY coursesChanged)
    // The shortcut cards' pages that the program can open.
    Q_PROPERTY(bool watchHistoryAvailable READ watchHistoryAvailable CONSTANT)
    Q_PROPERTY(bool ebooksAvailable READ ebooksAvailable CONSTANT)
    // Today's classes of the student's timetable: live, still to come and
    // over (0 before the first read).
    Q_PROPERTY(int todayCount READ todayCount NOTIFY todayCountChanged)
public:
    explicit MyCoursesTabState(QObject *parent = nullptr);
    ~MyCoursesTabState() override;

    QVariantList paidCourses() const;
    QVariantList freeCourses() const;
    QVariantList shownCourses() const;
    bool showFree() const { return m_showFree; }
    bool loading() const { return m_loading; }
    QString emptyTitle() const;
    bool watchHistoryAvailable() const;
    bool ebooksAvailable() const;
    int todayCount() const;

    // Only the first item counts.
    void showItems(const QList<MyCoursesListItem> &items);

    // The grid's columns for the available width (one column below 720).
    Q_INVOKABLE static int gridColumns(qreal availableWidth);
    // A shortcut card's width: a quarter of the row, never below 148.
    Q_INVOKABLE static qreal topCardWidth(qreal availableWidth);
    // "99+" from 100 on; "" for none.
    Q_INVOKABLE static QString badgeText(int count);
    // "Today's classes", or "Today's classes, 3".
    Q_INVOKABLE static QString todayLabel(int count);

    // The student's courses and today's classes again.
    Q_INVOKABLE void refresh();

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    void onTabShown(bool) override { refresh(); }
    Q_INVOKABLE void chooseFree(bool free);
    Q_INVOKABLE void openCourse(const QVariantMap &course, int position);
    // The card's certificate: the issued one opens for viewing, else the claim.
    Q_INVOKABLE bool openCertificate(const QString &courseId);
    // The student rated a course in the feedback sheet: its card shows it.
    Q_INVOKABLE void ratingSaved(const QString &courseId, int rating);
    Q_INVOKABLE void openWatchHistory();
    Q_INVOKABLE void openEbooks();

signals:
    void coursesChanged();
    void loadingChanged();
    void todayCountChanged();

private:
    void setLoading(bool loading);

    QList<HomeCourseData> m_live;
    QList<HomeCourseData> m_recorded;
    QList<HomeCourseData> m_free;
    bool m_showFree = false;
    bool m_freeViewDecided = false;
    bool m_loading = false;
    CancelToken m_token;
};
