/*
 * Connects a page's life to the shared PyqCubit: the catalogue page starts it once its properties
 * are set and closes it when the page closes, while a board page only reads and refreshes it. Both
 * open the next page through the router after covered() has ruled out a double tap. m_boardOpened
 * carries one fact from openBoard() to the next onTabShown(): that return needs no refresh.
 */
#include "screens/pyq/pyq_page_state.h"

#include "core/router/app_router.h"

#include <QVariantMap>

PyqPageState::PyqPageState(QObject *parent) : QObject(parent) {}

PyqPageState::~PyqPageState() = default;

void PyqPageState::setCubit(PyqCubit *cubit)
{
    if (m_cubit == cubit) return;
    m_cubit = cubit;
    emit cubitChanged();
}

void PyqPageState::setKind(Kind kind)
{
    if (m_kind == kind) return;
    m_kind = kind;
    emit kindChanged();
}

void PyqPageState::componentComplete()
{
    // Kind and cubit are read here and not in the constructor, where QML has not set them yet.
    placeIn(this);
    if (m_kind == Catalogue && m_cubit) m_cubit->start();
}

void PyqPageState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed || !m_cubit) return;
    emit uncovered();
    if (m_kind == Catalogue && m_boardOpened) {
        // Cleared at the first return, so a later page closing over the catalogue does refresh it.
        m_boardOpened = false;
        return;
    }
    m_cubit->refreshAfterTest();
}

void PyqPageState::onPageClosed()
{
    if (m_kind == Catalogue && m_cubit) m_cubit->close();
}

bool PyqPageState::covered() const
{
    const AppRouter::Entry *top = appRouter().top();
    // Without a route of its own the page counts as uncovered.
    return subscribedRoute() && top && top->info.key != subscribedRoute()->key;
}

void PyqPageState::openBoard(const QString &boardId)
{
    // A second tap that lands before the opened page covers this one.
    if (!m_cubit || covered()) return;
    const PyqMainCategory *board = m_cubit->state().mainCategoryOf(boardId);
    if (!board) return;
    // Set before the push and taken back if the push fails; left set, it would swallow the next
    // refresh.
    m_boardOpened = true;
    if (!appRouter().pushPlainPage(QStringLiteral("PyqBoardScreen"),
                                   {{QStringLiteral("cubit"), QVariant::fromValue<QObject *>(m_cubit.data())},
                                    {QStringLiteral("boardId"), board->id},
                                    {QStringLiteral("boardName"), board->shortName()}}))
        m_boardOpened = false;
}

void PyqPageState::openExam(const QString &examId)
{
    if (!m_cubit || covered()) return;
    const PyqMainCategory *board = m_cubit->state().mainCategoryOf(m_boardId);
    if (!board) return;
    for (const PyqPackage &exam : board->exams) {
        if (exam.id != examId) continue;
        // The exam's own logo first, then the board's; with neither, an empty variant is passed.
        const std::optional<QString> image = exam.logo ? exam.logo : board->logo;
        appRouter().pushPlainPage(QStringLiteral("TestSeriesListScreen"),
                                  {{QStringLiteral("packageId"), exam.id},
                                   {QStringLiteral("packageName"), exam.name},
                                   {QStringLiteral("packageImage"), image ? QVariant(*image) : QVariant()},
                                   {QStringLiteral("testType"), QStringLiteral("previous-year-paper")},
                                   {QStringLiteral("isPyq"), true},
                                   {QStringLiteral("isTempPkg"), false}});
        return;
    }
}

#include "moc_pyq_page_state.cpp"
