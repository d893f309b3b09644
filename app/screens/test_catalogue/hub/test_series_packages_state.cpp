/*
 * Shows the packages of one exam group and narrows them by tag. The list and its filter arrive
 * together as a route argument; the filter is kept so that a reload, which fetches all packages
 * again, can be cut down to the same group. Tags, counts and rows are derived from the current
 * list on each read, and changed tells the screen to read them again.
 */
#include "screens/test_catalogue/hub/test_series_packages_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/async/owned_task.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "view_model/test_series_view_model.h"

#include <QPointer>

bool TestSeriesPackageFilter::keeps(const TestSeriesModel &package) const
{
    if (package.isTempPkg != oldMode) return false;
    // A package without a category gets an empty id here, so it fails to match a named exam and
    // lands in "Other exams" as long as no category has an empty id.
    const QString category = package.mainCategoryId.value_or(QString());
    if (groupKey == QLatin1String("__other_exams"))
        return categoryIds.isEmpty() || !categoryIds.contains(category);
    return category == groupKey;
}

TestSeriesPackagesState::TestSeriesPackagesState(QObject *parent) : QObject(parent) {}

void TestSeriesPackagesState::setSource(QList<TestSeriesModel> packages, TestSeriesPackageFilter filter)
{
    m_packages = std::move(packages);
    m_filter = std::move(filter);
    // A tag chosen for the previous list may not occur in the new one, where it would hide every
    // package.
    m_selectedTag.reset();
    emit changed();
}

void TestSeriesPackagesState::start(const QVariant &source)
{
    // A value of another type is ignored without a signal, leaving the current list as it is.
    if (!source.canConvert<TestSeriesPackagesSource>()) return;
    const TestSeriesPackagesSource given = source.value<TestSeriesPackagesSource>();
    setSource(given.packages, given.filter);
}

QList<TestSeriesPackagesState::Tag> TestSeriesPackagesState::tagList() const
{
    // Tags keep the order in which they first occur in the list. Packages without a tag are
    // skipped, so the counts can add up to less than the number of packages.
    QList<Tag> tags;
    for (const TestSeriesModel &package : m_packages) {
        if (!package.customTag || package.customTag->isEmpty()) continue;
        auto it = std::find_if(tags.begin(), tags.end(), [&](const Tag &t) { return t.tag == *package.customTag; });
        if (it == tags.end()) tags << Tag{*package.customTag, 1};
        else ++it->count;
    }
    return tags;
}

bool TestSeriesPackagesState::chipsShown() const
{
    const QList<Tag> tags = tagList();
    // One tag is worth a chip only if it narrows the list: on 3 of 5 packages it is shown, on 5 of
    // 5 it is not.
    return tags.size() >= 2 || (tags.size() == 1 && tags.first().count < m_packages.size());
}

QList<TestSeriesModel> TestSeriesPackagesState::visiblePackages() const
{
    QList<TestSeriesModel> shown;
    for (const TestSeriesModel &package : m_packages)
        if (!m_selectedTag || package.customTag == m_selectedTag) shown << package;
    return TestSeriesModel::boughtFirst(shown);
}

QVariantList TestSeriesPackagesState::packages() const { return test_series_package_row::rowsData(visiblePackages()); }

QVariantList TestSeriesPackagesState::tags() const
{
    QVariantList rows;
    for (const Tag &tag : tagList())
        rows << QVariantMap{{QStringLiteral("tag"), tag.tag},
                            {QStringLiteral("count"), tag.count},
                            {QStringLiteral("selected"), m_selectedTag == tag.tag}};
    return rows;
}

void TestSeriesPackagesState::selectTag(const QString &tag)
{
    const std::optional<QString> next = tag.isEmpty() ? std::nullopt : std::optional<QString>(tag);
    // Choosing the tag already selected emits nothing, so the bindings are not evaluated again for
    // an unchanged list.
    if (next == m_selectedTag) return;
    m_selectedTag = next;
    emit changed();
}

void TestSeriesPackagesState::openPackage(int index)
{
    const QList<TestSeriesModel> shown = visiblePackages();
    if (index < 0 || index >= shown.size()) return;
    QPointer<TestSeriesPackagesState> self(this);
    test_series_package_row::open(shown.at(index), [self] {
        if (self) self->reload();
    });
}

QCoro::Task<> TestSeriesPackagesState::reload()
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getTestPackages(m_canceler.cancelToken()));
    // A failed reload keeps what is shown.
    if (!outcome.succeeded()) co_return;
    QList<TestSeriesModel> kept;
    for (const TestSeriesModel &package : *outcome.value)
        if (m_filter.keeps(package)) kept << package;
    // Has to be stored before the tag check, because tagList() counts from m_packages. A selected
    // tag that no longer occurs is then cleared, which shows the whole group instead of an empty
    // page.
    m_packages = kept;
    if (m_selectedTag) {
        const QList<Tag> tags = tagList();
        if (std::none_of(tags.begin(), tags.end(), [&](const Tag &t) { return t.tag == *m_selectedTag; }))
            m_selectedTag.reset();
    }
    emit changed();
}

QVariantMap TestSeriesPackagesState::screenArguments(const QString &title, const QList<TestSeriesModel> &packages,
                                                     const TestSeriesPackageFilter &filter)
{
    // The source travels as one typed value, which start() unpacks by the same type on the other
    // side.
    return QVariantMap{{QStringLiteral("title"), title},
                       {QStringLiteral("source"), QVariant::fromValue(TestSeriesPackagesSource{packages, filter})}};
}

void openTestSeriesJourney(const std::optional<QString> &board)
{
    appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::testSeries, .board = board}));
}

void TestSeriesPackagesState::openJourney(const QString &board) const
{
    // An empty board does nothing here, whereas calling openTestSeriesJourney with nullopt still
    // opens the journey, without a board.
    if (!board.isEmpty()) openTestSeriesJourney(board);
}

#include "moc_test_series_packages_state.cpp"
