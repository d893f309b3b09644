/*
 * Merges two package lists held by the shared TestSeriesViewModel into one list of rows for QML
 * and keeps no copy of its own. Both view model signals are forwarded as changed, after which QML
 * reads packages and loading afresh. load asks for both lists, and open turns a row index back
 * into a package by building the same merged list again.
 */
#include "screens/test_catalogue/test_packages_shelf.h"

#include "core/router/app_router.h"
#include "view_model/test_series_view_model.h"

namespace test_packages_shelf_detail {
// Enrolled rows come first, and a free row is added only when its id is not among the enrolled
// ones: enrolled 7, 8 and free 8, 9 give 7, 8, 9. A missing id is compared as an empty one.
QList<FreePackageData> allPackages()
{
    const TestSeriesViewModel &viewModel = TestSeriesViewModel::getInstance();
    QList<FreePackageData> rows = viewModel.enrolledPackages().packages;
    QStringList seen;
    for (const FreePackageData &row : std::as_const(rows)) seen << row.packageId.value_or(QString());
    for (const FreePackageData &row : viewModel.freePackages().packages)
        if (!seen.contains(row.packageId.value_or(QString()))) rows << row;
    return rows;
}
} // namespace test_packages_shelf_detail

TestPackagesShelf::TestPackagesShelf(QObject *parent) : QObject(parent)
{
    TestSeriesViewModel &viewModel = TestSeriesViewModel::getInstance();
    connect(&viewModel, &TestSeriesViewModel::enrolledPackagesChanged, this, &TestPackagesShelf::changed);
    connect(&viewModel, &TestSeriesViewModel::freePackagesChanged, this, &TestPackagesShelf::changed);
}

QVariantList TestPackagesShelf::packages() const
{
    QVariantList rows;
    for (const FreePackageData &row : test_packages_shelf_detail::allPackages()) {
        // The dereference of packageId below relies on this check, which drops rows with a missing
        // or empty id.
        if (row.packageId.value_or(QString()).isEmpty()) continue;
        rows << QVariantMap{{QStringLiteral("packageId"), *row.packageId},
                            {QStringLiteral("packageName"), row.packageName.value_or(QString())},
                            {QStringLiteral("subtitle"), row.subtitle.value_or(QString())}};
    }
    return rows;
}

bool TestPackagesShelf::loading() const
{
    const TestSeriesViewModel &viewModel = TestSeriesViewModel::getInstance();
    return viewModel.enrolledPackages().kind == PackageListValue::Kind::loading
           || viewModel.freePackages().kind == PackageListValue::Kind::loading;
}

void TestPackagesShelf::load()
{
    TestSeriesViewModel::getInstance().getEnrolledPackages();
    TestSeriesViewModel::getInstance().getFreePackages();
}

void TestPackagesShelf::open(int index)
{
    // The index counts rows of packages(), after merging and filtering, not of either source list.
    // If the lists have shrunk since the tap was drawn, an index past the end does nothing.
    const QVariantList rows = packages();
    if (index < 0 || index >= rows.size()) return;
    const QVariantMap row = rows.at(index).toMap();
    const QString name = row.value(QStringLiteral("packageName")).toString();
    appRouter().pushPlainPage(QStringLiteral("TestSeriesListScreen"),
                              {{QStringLiteral("packageId"), row.value(QStringLiteral("packageId"))},
                               {QStringLiteral("packageName"), name.isEmpty() ? QVariant() : QVariant(name)},
                               {QStringLiteral("testType"), QStringLiteral("test-series")},
                               {QStringLiteral("isPyq"), false},
                               {QStringLiteral("isTempPkg"), false}});
}
