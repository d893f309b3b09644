#pragma once

#include "response/editorial/editorial_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QList>

class ApiManager;

// The editorial calls. Lists and single editorials go to the main API; word
// meanings go to the outside translate service, which gets no bearer token.
class EditorialRepository {
public:
    // The shared client, ApiManager::getInstance().
    EditorialRepository();
    explicit EditorialRepository(ApiManager &api);

    QCoro::Task<QList<EditorialListData>> getDailyEditorials(QDate date, QString userId);
    QCoro::Task<QList<EditorialListData>> getNcertEditorials(QString userId);
    QCoro::Task<EditorialData> getEditorialData(QString id);
    // "like", "save" or "feedback"; the whole answer, the editorial as it is after.
    QCoro::Task<UpdateEditorialResponseModel> editorialAction(QString action, QJsonObject body);
    QCoro::Task<TranslateResponseModel> getHindiMeaning(QString word);

private:
    QCoro::Task<QList<EditorialListData>> list(QVariantMap query);

    ApiManager *m_api;
};
