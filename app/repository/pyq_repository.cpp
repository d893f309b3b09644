/*
 * Builds the catalogue of boards and their exams from two reads: the `pyq` answer, which is
 * required, and the exam main categories, which only supply logos. The two run at the same time
 * and are joined before the result or a failure is passed on. Boards that cannot be used are left
 * out, and a board without a logo then borrows the image of the category with the same id.
 */
#include "repository/pyq_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "repository/onboarding_repository.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QHash>
#include <QJsonArray>

namespace {

// The logos are a nicety: a failed read only costs the boards their fallback.
QCoro::Task<QList<MainCategoryItem>> examCategoriesOrNone()
{
    // Everything is caught, so awaiting this task does not throw because the categories could not
    // be read; the caller sees an empty list instead.
    try {
        co_return co_await OnboardingRepository::getInstance().getExamMainCategories();
    } catch (...) {
        LoggingManager::logDebug(QStringLiteral("PyqRepository: main categories unavailable (")
                                 + LoggingManager::describe(std::current_exception())
                                 + QStringLiteral("); main categories get no logo"));
    }
    co_return QList<MainCategoryItem>{};
}

} // namespace

// The client is kept by pointer and not owned, so it must outlive the repository.
PyqRepository::PyqRepository(ApiManager &api, CancelToken token) : m_api(&api), m_token(std::move(token)) {}

QCoro::Task<PyqCatalogue> PyqRepository::getCatalogue(ZvTestsMode::Value mode, ApiReadScope::Scope scope)
{
    // Started first so that both reads run side by side.
    QCoro::Task<QList<MainCategoryItem>> categories = examCategoriesOrNone();
    QJsonObject answer;
    // C++ does not allow co_await inside a catch handler. The failure is therefore kept here, the
    // categories are awaited outside the handler, and only then is it thrown again.
    std::exception_ptr failure;
    try {
        answer = co_await m_api->makeGetCallPreservingStatus(
            QStringLiteral("pyq"),
            {.cancelToken = m_token, .queryParams = {{QStringLiteral("mode"), ZvTestsMode::keyOf(mode)}}, .scope = scope});
    } catch (...) {
        failure = std::current_exception();
    }
    // Awaited before anything can end this call, so the read never outlives it unawaited.
    const QList<MainCategoryItem> known = co_await std::move(categories);
    if (failure) std::rethrow_exception(failure);
    const QJsonValue data = answer.value(QStringLiteral("data"));
    // toObject gives an empty object when `data` is something else, so this line is harmless
    // before the check below.
    const QJsonValue boards = data.toObject().value(QStringLiteral("boards"));
    // Success is judged by the shape of the answer: a `boards` array is accepted without looking
    // at `state`, which only serves to describe a failure.
    if (!data.isObject() || !boards.isArray()) {
        const QJsonValue state = answer.value(QStringLiteral("state"));
        std::optional<int> status;
        // An absent state gives an exception without a status, while one that is present but not
        // an integer is reported as a malformed answer.
        if (!json::isAbsent(state)) {
            status = json::exactInt32(state);
            if (!status) throw json::JsonTypeError(QStringLiteral("state is not an integer"));
        }
        const QJsonValue msg = answer.value(QStringLiteral("msg"));
        throw ApiStatusException(status, json::isAbsent(msg) ? QString() : json::textForm(msg));
    }
    PyqCatalogue catalogue;
    const QJsonValue defaultId = data.toObject().value(QStringLiteral("defaultBoardId"));
    if (!json::isAbsent(defaultId)) catalogue.defaultId = json::textForm(defaultId);
    for (const QJsonValue &item : boards.toArray()) {
        if (!item.isObject()) continue;
        PyqMainCategory board = PyqMainCategory::fromJson(item.toObject());
        // A board needs an id, which the logo lookup uses, and at least one exam. The rest are
        // dropped silently, so the catalogue can hold fewer boards than the service sent.
        if (!board.id.isEmpty() && !board.exams.isEmpty()) catalogue.mainCategories << std::move(board);
    }
    QHash<QString, QString> images;
    // Categories without an image stay out of the map, so a match below always has one to give.
    for (const MainCategoryItem &category : known)
        if (category.image && !category.image->isEmpty()) images.insert(category.id, *category.image);
    for (PyqMainCategory &board : catalogue.mainCategories)
        if (!board.logo && images.contains(board.id)) board.logo = images.value(board.id);
    co_return catalogue;
}
