#pragma once

#include "network/api_read_scope.h"
#include "response/test_catalogue/hub_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Which of the student's packages belong to one exam group of one tests
// mode; applied to the list fetched again when the student comes back.
struct TestSeriesPackageFilter {
    bool oldMode = false;
    // A main category id, or the "other exams" key.
    QString groupKey;
    // The exam groups that exist (for "other exams").
    QStringList categoryIds;

    bool keeps(const TestSeriesModel &package) const;
};

// The packages of one exam group, with a chip per custom tag.
class TestSeriesPackagesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList packages READ packages NOTIFY changed)
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
    Q_PROPERTY(bool chipsShown READ chipsShown NOTIFY changed)
    Q_PROPERTY(int allCount READ allCount NOTIFY changed)
    Q_PROPERTY(QString selectedTag READ selectedTag NOTIFY changed)
public:
    struct Tag {
        QString tag;
        int count = 0;
    };

    explicit TestSeriesPackagesState(QObject *parent = nullptr);

    void setSource(QList<TestSeriesModel> packages, TestSeriesPackageFilter filter);
    // QML: the opener's arguments as the screen received them.
    Q_INVOKABLE void start(const QVariant &source);

    QList<Tag> tagList() const;
    QList<TestSeriesModel> visiblePackages() const;
    QVariantList packages() const;
    QVariantList tags() const;
    bool chipsShown() const;
    int allCount() const { return int(m_packages.size()); }
    QString selectedTag() const { return m_selectedTag.value_or(QString()); }

    // "" selects all.
    Q_INVOKABLE void selectTag(const QString &tag);
    Q_INVOKABLE void openPackage(int index);
    // The journey pill: `board` is the exam the opener gave ("" for none).
    Q_INVOKABLE void openJourney(const QString &board) const;
    // The student came back: fetch the packages again, keep the group's.
    QCoro::Task<> reload();

    // The opener's arguments for the screen (title, packages, filter).
    static QVariantMap screenArguments(const QString &title, const QList<TestSeriesModel> &packages,
                                       const TestSeriesPackageFilter &filter);

signals:
    void changed();

private:
    ApiCanceler m_canceler{QStringLiteral("TestSeriesPackagesScreen")};
    QList<TestSeriesModel> m_packages;
    TestSeriesPackageFilter m_filter;
    std::optional<QString> m_selectedTag;
};

// How a screen argument carries the packages and their filter.
// The practice journey of test series, for one exam (its main category id)
// or for all.
void openTestSeriesJourney(const std::optional<QString> &board);

struct TestSeriesPackagesSource {
    QList<TestSeriesModel> packages;
    TestSeriesPackageFilter filter;
};
Q_DECLARE_METATYPE(TestSeriesPackagesSource)
