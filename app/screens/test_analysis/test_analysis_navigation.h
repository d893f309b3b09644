#pragma once

#include "response/feedback/feedback_records.h"
#include "view_model/test_submission.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Opening the analysis of an attempt, and what the analysis opens.
class TestAnalysisNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr const char *screenName = "TestAnalysisScreen";

    // Pushes the analysis page of a test; `feedbackParent` is the course or
    // practice batch it was taken in, when there is one.
    static bool open(const QString &seriesId, const std::optional<QString> &packageId,
                     const std::optional<QString> &categoryId, bool isTestGenerator, TestPattern pattern,
                     const QString &testTitle = {}, const std::optional<FeedbackParent> &feedbackParent = std::nullopt);

    // The kind ("course", "practiceBatch") and id of the feedback parent the
    // analysis route carries; empty texts for anything else.
    Q_INVOKABLE QVariantMap feedbackParentFields(const QVariant &parent) const;

    // The full solutions of the attempt, in the layout of its pattern.
    Q_INVOKABLE void openSolutions(const QVariantMap &arguments);
};
