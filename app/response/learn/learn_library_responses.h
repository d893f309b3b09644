#pragma once

#include "model/learn/library_records.h"

#include <QJsonObject>
#include <QList>
#include <optional>

// The answers of the learn-library endpoints. Each carries the envelope's
// `state` (required, read and not acted on: an answer is used as it comes).

// One page of the catalogue. A page without `counts`, with a null `msg` or
// an incomplete `pagination` fails as a whole.
struct LearnLibraryResponse {
    int state = 0;
    QList<LibraryItem> data;
    LibraryPagination pagination;
    static LearnLibraryResponse fromJson(const QJsonObject &json);
};

struct LearnLibraryItemResponse {
    int state = 0;
    std::optional<LibraryItem> data;
    static LearnLibraryItemResponse fromJson(const QJsonObject &json);
};

struct LibraryCountsResponse {
    int state = 0;
    std::optional<Counts> data;
    static LibraryCountsResponse fromJson(const QJsonObject &json);
};

struct LibraryAccessResponse {
    int state = 0;
    std::optional<LibraryAccess> data;
    static LibraryAccessResponse fromJson(const QJsonObject &json);
};

struct LibraryGroupResponse {
    int state = 0;
    QList<LibraryGroup> data;
    static LibraryGroupResponse fromJson(const QJsonObject &json);
};

struct LibraryFiltersResponse {
    int state = 0;
    std::optional<LibraryFilters> data;
    static LibraryFiltersResponse fromJson(const QJsonObject &json);
};

struct LibraryTopResponse {
    int state = 0;
    QList<LibraryTopItem> data;
    static LibraryTopResponse fromJson(const QJsonObject &json);
};

struct EbookTagResponse {
    int state = 0;
    QList<EbookTag> data;
    static EbookTagResponse fromJson(const QJsonObject &json);
};
