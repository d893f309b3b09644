#pragma once

#include "core/objectbox/binding.h"
#include "core/objectbox/box.h"
#include "core/objectbox/entities.h"
#include "core/objectbox/model.h"
#include "utils/download_manager/hls_download_meta_entity.h"
#include "utils/download_manager/pdf_download_meta_entity.h"

// The stored model of the local store: eight entities whose names, ids, uids,
// types, flags and index ids are part of the stored format. Built anew on
// every call (once per store opening); the bindings use one copy built on
// first use and kept for the life of the process.
obx::Model getObjectBoxModel();
const obx::Model &objectBoxEntities();

namespace obx {
template <> const EntityBinding<CachedChatEntity> &bindingOf<CachedChatEntity>();
template <> const EntityBinding<CachedMessageEntity> &bindingOf<CachedMessageEntity>();
template <> const EntityBinding<HlsDownloadMetaEntity> &bindingOf<HlsDownloadMetaEntity>();
template <> const EntityBinding<AppEventEntity> &bindingOf<AppEventEntity>();
template <> const EntityBinding<PdfDownloadMetaEntity> &bindingOf<PdfDownloadMetaEntity>();
template <> const EntityBinding<StudyPlanEntity> &bindingOf<StudyPlanEntity>();
template <> const EntityBinding<StudyPlanTaskEntity> &bindingOf<StudyPlanTaskEntity>();
template <> const EntityBinding<RevisionTagEntity> &bindingOf<RevisionTagEntity>();
} // namespace obx

// Query handles: the properties by which LocalCache selects and orders.
struct CachedChatEntity_ {
    static constexpr obx::QueryProperty<CachedChatEntity, QString> chatId{2};
    static constexpr obx::QueryProperty<CachedChatEntity, QDateTime> lastMessageTimestamp{20};
};
struct CachedMessageEntity_ {
    static constexpr obx::QueryProperty<CachedMessageEntity, QString> messageId{2};
    static constexpr obx::QueryProperty<CachedMessageEntity, QString> chatId{3};
    static constexpr obx::QueryProperty<CachedMessageEntity, QDateTime> timestamp{6};
    static constexpr obx::QueryProperty<CachedMessageEntity, bool> isPinned{13};
};
struct AppEventEntity_ {
    static constexpr obx::QueryProperty<AppEventEntity, QDateTime> createdAt{3};
};
struct StudyPlanEntity_ {
    static constexpr obx::QueryProperty<StudyPlanEntity, QString> planId{2};
};
struct StudyPlanTaskEntity_ {
    static constexpr obx::QueryProperty<StudyPlanTaskEntity, QString> planId{2};
    static constexpr obx::QueryProperty<StudyPlanTaskEntity, QString> taskId{3};
    static constexpr obx::QueryProperty<StudyPlanTaskEntity, qint64> day{4};
    static constexpr obx::QueryProperty<StudyPlanTaskEntity, qint64> position{5};
};
struct RevisionTagEntity_ {
    static constexpr obx::QueryProperty<RevisionTagEntity, QString> downloadKey{2};
    static constexpr obx::QueryProperty<RevisionTagEntity, qint64> taggedAtMillis{9};
};
