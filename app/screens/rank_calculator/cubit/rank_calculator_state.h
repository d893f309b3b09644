/*
 * Holds the calculator's whole state as one value, so that a change can be prepared on a copy and
 * compared with the current state before it replaces it. Exams, form, result and score card have
 * separate statuses, as their requests run independently. The score can be present while the
 * result is still loading.
 */
#pragma once

#include "response/rank/rank_records.h"

#include <exception>
#include <functional>
#include <optional>

enum class RankStep { exams, form, result };
enum class RankCallStatus { idle, loading, done, failed };

// What the rank calculator shows, replaced whole on every change.
struct RankCalculatorState {
    RankStep step = RankStep::exams;
    QString url;
    QString linkError;
    RankCallStatus examsStatus = RankCallStatus::idle;
    std::exception_ptr examsError;
    QList<RankExam> exams;
    std::optional<RankExam> exam;
    RankCallStatus formStatus = RankCallStatus::idle;
    std::optional<RankExamForm> form;
    std::optional<RankCategory> category;
    std::optional<RankOption> horizontal;
    std::optional<RankOption> language;
    std::optional<RankOption> zone;
    std::optional<RankOption> trade;
    QString detailsError;
    RankCallStatus resultStatus = RankCallStatus::idle;
    std::optional<RankScore> score;
    std::optional<RankCandidate> candidate;
    std::optional<QString> resultExamName;
    std::optional<RankResult> result;
    RankCallStatus scoreCardStatus = RankCallStatus::idle;

    // exception_ptr compares by the exception object it refers to, so two separate failures with
    // the same text make unequal states.
    bool operator==(const RankCalculatorState &) const = default;

    // Every question the form asks is answered (zone and trade may stay open).
    bool detailsComplete() const
    {
        return !url.trimmed().isEmpty() && exam && form && category
               && (horizontal || form->horizontalList.isEmpty()) && (language || form->languageList.isEmpty());
    }
    // A chosen "none" option counts as no zone.
    bool hasZone() const { return zone && !zone->isNone(); }
};
