#pragma once

#include "model/learn/library_records.h"
#include "response/course_catalogue/home_course_records.h"
#include "response/practice/practice_batch_records.h"
#include "response/test_catalogue/catalogue_records.h"
#include "response/test_catalogue/hub_records.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// The class a banner points to.
struct ClassInfo {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<bool> isChat;

    // Throws json::JsonTypeError for a value of the wrong kind.
    static ClassInfo fromJson(const QJsonObject &json);
};

// A promotional banner of the home, tests and books tabs. It may name several
// targets at once; the tap handler decides which one wins.
struct BannerItem {
    QString title;
    std::optional<QString> mobileBannerImage;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<ClassInfo> classId;
    std::optional<HomeCourseData> courseId;
    std::shared_ptr<const PracticeBatchListItem> studyPlanId;
    std::optional<QString> redirectTo;
    std::optional<QString> externalUrl;
    std::optional<QString> openPage;
    QVariantMap pageData;
    // The library item a book banner opens (an object only).
    std::optional<LibraryItem> bookId;
    std::optional<TestSeriesModel> testSeriesId;
    std::optional<MongoSeriesModel> seriesId;
    // The series' `package` (else `packageId`) in text form.
    std::optional<QString> seriesPackageId;

    // Throws json::JsonTypeError for a banner without a text `id`, a value
    // of the wrong kind, an unreadable date or a class, course or study plan
    // that is not an object: one bad banner spoils the whole list.
    static BannerItem fromJson(const QJsonObject &json);
};

// The envelope of the home banners. One unreadable banner fails the whole
// list: no partial list is shown or cached.
struct GetHomeBannerItemListResponse {
    qint64 state = 0;
    QString message;
    QList<BannerItem> data;

    static GetHomeBannerItemListResponse fromJson(const QJsonObject &json);
};
