/*
 * Keeps the picked exams locally first and then sends them with the profile through
 * signed_in_user_update::send. The local names act as a fallback that is emptied once the service
 * has taken the ids.
 */
#include "repository/sign_up_exams.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/signed_in_user_update.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sign_up_exams {

namespace {

// All or nothing: with three exams of which one lacks a service id, no ids are given and save
// falls back to the first exam's name.
std::optional<QStringList> serverIdsOf(const QList<CategoryItem> &exams)
{
    if (exams.isEmpty()) return std::nullopt;
    QStringList ids;
    for (const CategoryItem &exam : exams) {
        if (!exam.hasServerId()) return std::nullopt;
        ids << exam.id;
    }
    return ids;
}

} // namespace

QCoro::Task<> save(QList<CategoryItem> exams)
{
    UserDataHelper &store = UserDataHelper::getInstance();
    QStringList names;
    for (const CategoryItem &exam : exams) names << exam.name;
    // Stored before any request, so the choice survives a failed upload or a missing user.
    store.saveSelectedExamNames(names);
    if (exams.isEmpty() || !store.user() || store.user()->userId.isEmpty()) co_return;

    const std::optional<QStringList> ids = serverIdsOf(exams);
    QList<std::pair<QString, MultipartValue>> fields;
    if (ids)
        fields << std::pair<QString, MultipartValue>{
            QStringLiteral("category_ids"),
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*ids)).toJson(QJsonDocument::Compact))};
    else
        fields << std::pair<QString, MultipartValue>{QStringLiteral("examPreparingFor"), exams.first().name};
    auto sending = signed_in_user_update::send(fields);
    if (!co_await sending) co_return;
    // Reached only after a successful update, since send throws or gives false otherwise. Names
    // sent without ids stay stored.
    if (ids) store.saveSelectedExamNames({});
}

} // namespace sign_up_exams
