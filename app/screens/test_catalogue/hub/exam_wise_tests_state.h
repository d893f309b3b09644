#pragma once

#include "model/test_series/zv_tests_mode_value.h"
#include "network/api_read_scope.h"
#include "response/test_catalogue/hub_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

// The student's packages grouped by exam, for the tests mode of the series
// screen: one chip per exam main category that has packages of that mode,
// "Other exams" for the rest when any category group exists.
class ExamWiseTestsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString mode READ modeKey NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool groupChipsShown READ groupChipsShown NOTIFY changed)
    Q_PROPERTY(int modeCount READ modeCount NOTIFY changed)
    Q_PROPERTY(QString selectedGroup READ selectedGroup NOTIFY changed)
    Q_PROPERTY(QVariantList packages READ packages NOTIFY changed)
    // The "My Journey" pill: only beside the new tests.
    Q_PROPERTY(bool journeyOffered READ journeyOffered NOTIFY changed)
public:
    static inline const QString otherExamsKey = QStringLiteral("__other_exams");

    struct Group {
        QString key;
        QString name;
        int count = 0;
    };

    explicit ExamWiseTestsState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString error() const;
    // "old", "new", or "" until the mode is known.
    QString modeKey() const;
    QList<Group> groupList() const;
    QVariantList groups() const;
    bool groupChipsShown() const;
    int modeCount() const { return int(modePackages().size()); }
    QString selectedGroup() const { return m_selectedGroup.value_or(QString()); }
    QList<TestSeriesModel> visiblePackages() const;
    QVariantList packages() const;
    bool journeyOffered() const { return m_mode == ZvTestsMode::Value::fresh; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // The mode the page resolved ("old" or "new"); anything else is ignored.
    Q_INVOKABLE void setResolvedMode(const QVariant &modeKey);
    // "" selects all.
    Q_INVOKABLE void selectGroup(const QString &key);
    Q_INVOKABLE void openPackage(int index);
    // The chosen exam's name; "" when all are shown.
    Q_INVOKABLE QString selectedGroupName() const;
    // Opens the packages page of the chosen exam (its tag chips).
    Q_INVOKABLE void openSelectedGroup();
    // The "My Journey" pill: the chosen exam's journey, or all exams' for
    // none or "Other exams".
    Q_INVOKABLE void openJourney() const;

    QCoro::Task<> loadPackages();
    QCoro::Task<> loadCategories();

signals:
    void changed();

private:
    QList<TestSeriesModel> modePackages() const;
    void followRepository();

    ApiCanceler m_canceler{QStringLiteral("ExamWiseTestsScreen")};
    QList<TestSeriesModel> m_packages;
    bool m_loading = true;
    std::exception_ptr m_error;
    QList<TestSeriesMainCategory> m_categories;
    std::optional<QString> m_selectedGroup;
    std::optional<ZvTestsMode::Value> m_mode;
    // The rows of the packages shown, until the next change.
    mutable std::optional<QVariantList> m_rows;
};
