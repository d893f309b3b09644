#pragma once

#include "response/test_result/test_result_records.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The one definition of an attempt's figures on the analysis screen, and
// the text forms the blocks show. Pure functions of the records.
namespace analysis_figures {

// The kit's number texts: marks with two decimals at most, counts with
// Indian grouping, both with a true minus sign.
QString scoreText(double value);
QString groupText(double value);

double score(const GetTestUserResultListResponse *result);
double maxScore(const GetTestUserResultListResponse *result);
qint64 questionsTotal(const GetTestUserResultListResponse *result);
qint64 attempted(const GetTestUserResultListResponse *result);
qint64 correct(const GetTestUserResultListResponse *result);
qint64 wrong(const GetTestUserResultListResponse *result);
qint64 skipped(const GetTestUserResultListResponse *result);
double accuracy(const GetTestUserResultListResponse *result);
// The chosen zone's cut-off (none when it has none) or the result's own.
std::optional<double> cutoff(const GetTestUserResultListResponse *result, const std::optional<RankingZone> &zone);
// (gained, lost), or none when the rows do not add up.
std::optional<std::pair<double, double>> marksSplit(const GetTestUserResultListResponse *result);
QString marksText(double value, const QString &sign);
// 0:00, 59:59, 1:00:00; negative counts as 0.
QString clock(qint64 seconds);
// Per cent rounded to a whole number, halves away from zero.
qint64 percent(double fraction);

// The reservation categories the rows offer, general, obc, sc, st, ews first.
QStringList reservationCategories(const GetTestUserResultListResponse *result);
QString reservationLabel(const QString &name);
// The section cut-off shown for a row under the chosen category.
std::optional<double> sectionCutoff(const UserDataResult &row, const std::optional<QString> &category,
                                    const QStringList &offered);

// The rank gauge's lit share.
double gaugeFraction(qint64 rank, qint64 totalUsers);
int litTicks(double fraction);
// The histogram's value-axis step for a peak count.
qint64 axisStep(qint64 peak);
QString axisValueLabel(double value);
QString marksAxisLabel(double maximum, int k);
// Height of the toppers placeholder.
int rankersPlaceholderHeight(std::optional<qint64> totalUsers);
// A chapter name without its leading enumeration ("3. Algebra" -> "Algebra").
QString chapterTitle(const QString &topicName);
// "Cut-off 40" / "Cut-off 45.50" of a zone.
QString zoneCutoffText(double cutoff);

} // namespace analysis_figures
