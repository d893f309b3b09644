#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One slide of a course's quick preview.
struct BannerPreviewSlide {
    QString icon; // a Material icon name
    QString title;
    std::optional<QString> headline;
    std::optional<QString> value;
    std::optional<QString> body;
    int bodyMaxLines = 4;
    std::optional<QString> photoUrl;
    std::optional<QString> personName;
    QList<QPair<QString, QString>> stats;
    QList<FacultyDetails> faculties;

    QVariantMap toVariant() const;
};

// The course has a description in English.
bool bannerHasEnglish(const HomeCourseData &course);
// About the course, its faculty, its dates; `now` decides "Today" and
// "Batch started". May be empty.
QList<BannerPreviewSlide> buildBannerPreviewSlides(const HomeCourseData &course, bool english, const QDateTime &now);
// LIVE or Recorded, the main category, the category, the course's tags:
// trimmed, without empty ones and repeats ignoring case.
QStringList bannerPreviewTags(const HomeCourseData &course);
