#pragma once

#include "model/festora/festora_records.h"
#include "repository/festora_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

// The state holder of one ceremony page: the feed, the student's answer to
// the next ceremony's invitation, the filters of the past ones and the one
// opened on the event page. Publishes whole FestoraState values; after
// close() (or its destruction) running requests change nothing.
class FestoraCubit : public QObject {
    Q_OBJECT
public:
    explicit FestoraCubit(std::shared_ptr<FestoraRepository> repository, QObject *parent = nullptr);

    const FestoraState &state() const { return m_state; }
    bool isClosed() const { return m_closed; }
    void close() { m_closed = true; }

    QCoro::Task<> load();
    QCoro::Task<> loadEvent(QString eventId);
    void showEvent(const FestoraEvent &event);

    // None on success or when there was nothing to do; else the text of a toast.
    QCoro::Task<std::optional<QString>> answer(FestoraRsvpAnswer answer);
    QCoro::Task<std::optional<QString>> changeAnswer();
    QCoro::Task<std::optional<QString>> setGuests(int count);

    void setFilters(std::optional<QString> city = std::nullopt, std::optional<int> year = std::nullopt);
    void resetFilters() { setFilters(); }

    // Failures reach the caller.
    QCoro::Task<QString> uploadPhotos(QString eventId, QStringList files);
    QCoro::Task<QString> submitSelection(QString exam, QString post, std::optional<QString> rank, QString year);

    // What a failure says to the student: an ApiStatusException's message,
    // a text failure's text, else the failure's own words.
    static QString failureMessage(std::exception_ptr failure);

signals:
    void stateChanged();

private:
    void emitState(FestoraState next);
    QCoro::Task<std::optional<QString>> saveRsvp(QString eventId, std::optional<FestoraRsvp> rsvp);

    std::shared_ptr<FestoraRepository> m_repository;
    FestoraState m_state;
    bool m_closed = false;
    // Counts the answer saves started, so that only the newest one's failure
    // puts its remembered answer back.
    quint64 m_rsvpSaves = 0;
};
