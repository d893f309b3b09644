#pragma once

#include "response/vocab/vocab_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>

class ApiManager;

// The calls of the previous-year-paper dictionary ("words/...").
class VocabRepository {
public:
    // The shared client, ApiManager::getInstance().
    VocabRepository();
    explicit VocabRepository(ApiManager &api);

    static constexpr int pageSize = 20;

    // kind: "unread", "read" or "bookmarked".
    QCoro::Task<VocabResponseModel> getPYQWordsList(QString kind, QString userId, int page);
    // kind: "unread", "read" or "bookmark"; the text goes as typed.
    QCoro::Task<QList<WordData>> searchWords(QString userId, QString kind, QString text);
    QCoro::Task<UpdateWordResponseModel> markWordAsSeen(QJsonObject body);
    QCoro::Task<UpdateWordResponseModel> markWordAsBookmarked(QJsonObject body);
    QCoro::Task<UpdateWordResponseModel> reportWord(QJsonObject body);
    // Never fails: a failure is logged and reported as unexpected.
    QCoro::Task<> trackSearchedWords(QJsonObject body);

private:
    QCoro::Task<UpdateWordResponseModel> update(QString path, QJsonObject body);

    ApiManager *m_api;
};
