#pragma once

#include "core/router/route_arg_types.h"
#include "utils/json/ordered_json.h"

#include <QString>
#include <optional>

// Where the student was when an attempt was paused: the clock, the section and
// question, the language and the layout. The service's pause record holds the
// answers; the memo only lets a resume reopen the same question in the same
// layout. It counts only while its totalTime matches the record on file.
struct TestResumeMemo {
    QString totalTime; // remaining seconds at the pause, decimal
    std::optional<QString> sectionId;
    std::optional<QString> questionId;
    std::optional<QString> language;
    std::optional<TestPattern> pattern; // old or newPattern; never both

    bool operator==(const TestResumeMemo &) const = default;

    // "testResume:" + user + ":" + test + ":" + the batch id, else the pause
    // package (pausePackageId), else "".
    static QString keyFor(const std::optional<QString> &batchId, const std::optional<QString> &packageId,
                          const std::optional<QString> &scopeId, const QString &testId, const QString &testType,
                          const QString &userId);
    // The package a paused attempt is filed under: the package id; else, for
    // sectional and chapter tests, a non-empty scope id; else none (the test
    // cannot be paused without a batch id).
    static std::optional<QString> pausePackageId(const std::optional<QString> &packageId,
                                                 const std::optional<QString> &scopeId, const QString &testType);

    // The store answers at once; failures are logged and never reach the caller.
    static void write(const QString &key, const TestResumeMemo &memo);
    static std::optional<TestResumeMemo> read(const QString &key);
    static void clear(const QString &key);
    static std::optional<TestResumeMemo> matching(const std::optional<TestResumeMemo> &memo,
                                                  const QString &totalTime);

    QByteArray toJson() const;
    OrderedJsonObject toOrderedJson() const;
    static TestResumeMemo fromJson(const QJsonObject &json);
};
