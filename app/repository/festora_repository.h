#pragma once

#include "model/festora/festora_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <optional>

class ApiManager;

// The four calls of the felicitation ceremonies. Each answer carries a
// `state` that must be 200 or 201; anything else fails with an
// ApiStatusException holding that state and the answer's `msg`, else the
// call's own fallback text.
class FestoraRepository {
public:
    static inline const QString feedFailure = QStringLiteral("Couldn't load Selection Festora.");
    static inline const QString rsvpFailure = QStringLiteral("Couldn't save your answer. Please try again.");
    static inline const QString uploadFailure = QStringLiteral("Couldn't upload your photos. Please try again.");
    static inline const QString selectionFailure = QStringLiteral("Couldn't send your selection. Please try again.");

    // The shared client, ApiManager::getInstance().
    FestoraRepository();
    explicit FestoraRepository(ApiManager &api);

    QCoro::Task<FestoraFeed> getFeed();
    // None withdraws the answer. Gives the new attending count when told.
    QCoro::Task<std::optional<qint64>> setRsvp(QString eventId, std::optional<FestoraRsvp> rsvp);
    QCoro::Task<QString> uploadPhotos(QString eventId, QStringList files);
    QCoro::Task<QString> submitSelection(QString exam, QString post, std::optional<QString> rank, QString year);

    static void _throwUnlessOk(const QJsonObject &response, const QString &fallback);
    static QString _messageUnlessFailed(const QJsonObject &response, const QString &fallback, const QString &success);

private:
    ApiManager *m_api;
};
