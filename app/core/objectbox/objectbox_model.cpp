/*
 * Holds the store's eight entity descriptions as constant tables and turns them into a fresh
 * obx::Model for a store opening and one long-lived copy on which the typed bindings rest.
 * getObjectBoxModel() walks the rows in order and feeds them to the builder, marking queried
 * properties as it goes. The bindings then tie property ids to C++ members. The same ids thus
 * stand in the tables, the bindings and the header's query handles, and must agree in all three.
 * An edit that conflicts with a store's recorded model makes ObjectBoxService move that store
 * aside and start with an empty one.
 */
#include "core/objectbox/objectbox_model.h"

#include <vector>

using obx::PropertyType;

namespace {

// One property as the builder takes it. The rows in modelRows() fill these fields by position, so
// moving or inserting a field here shifts the values of every row.
struct PropertyRow {
    const char *name;
    // A PropertyType code as a plain number. The later static_cast does not check it, so a row
    // must use one of the enum's codes: 1, 6, 9, 10 or 30.
    int type;
    uint32_t id;
    uint64_t uid;
    // Sum of PropertyFlags bits: 2080 is IndexHash (2048) plus Unique (32), 2048 alone is a hash
    // index that admits equal values, 8 is Indexed and 1 marks the id property.
    uint32_t flags;
    // 0 means no index, and then the pair is not passed to the builder. Index ids count on across
    // entities instead of restarting: the first entity uses 1, the second 2 and 3, the third 4.
    uint32_t indexId;
    uint64_t indexUid;
};

// One entity with its properties in id order, the order ModelEntity keeps them in.
struct EntityRow {
    const char *name;
    uint32_t id;
    uint64_t uid;
    // Repeats the id and uid of the last row in properties, 23 for the first entity. A property
    // appended there needs this pair changed with it.
    uint32_t lastPropertyId;
    uint64_t lastPropertyUid;
    std::vector<PropertyRow> properties;
};

// In model order; the position in this list is the entity's position.
const std::vector<EntityRow> &modelRows()
{
    // Built on the first call and kept, so later calls return the same list. The flags decide
    // which values may repeat: chatId is 2080 in the first entity, one row per chat, but 2048 in
    // the second, so many messages can carry the same chatId. planId differs in the same way
    // between entities 6 and 7.
    static const std::vector<EntityRow> rows = {
    {"CachedChatEntity", 1, 6893228487027905898ULL, 23, 6664065079202923985ULL, {
        {"obxId", 6, 1, 2723965924550265198ULL, 1, 0, 0ULL},
        {"chatId", 9, 2, 6870435387683627255ULL, 2080, 1, 421666177537848065ULL},
        {"peerId", 9, 3, 2241105133209645857ULL, 0, 0, 0ULL},
        {"peerName", 9, 4, 5401598267996552129ULL, 0, 0, 0ULL},
        {"peerAvatarUrl", 9, 5, 7495505220909730605ULL, 0, 0, 0ULL},
        {"peerIsOnline", 1, 6, 9155621148759642402ULL, 0, 0, 0ULL},
        {"peerLastSeen", 10, 7, 8765096733015428181ULL, 0, 0, 0ULL},
        {"unreadCount", 6, 8, 4925535678913949336ULL, 0, 0, 0ULL},
        {"isChannel", 1, 9, 7001612784954562431ULL, 0, 0, 0ULL},
        {"subscriberCount", 6, 10, 6711963128961513888ULL, 0, 0, 0ULL},
        {"isSubscribed", 1, 11, 9026097660300726281ULL, 0, 0, 0ULL},
        {"description", 9, 12, 6507156536584830056ULL, 0, 0, 0ULL},
        {"shareLink", 9, 13, 7673177218025357591ULL, 0, 0, 0ULL},
        {"isMuted", 1, 14, 2488981460390326411ULL, 0, 0, 0ULL},
        {"lastMessageId", 9, 15, 8938707643757434848ULL, 0, 0, 0ULL},
        {"lastMessageText", 9, 16, 208261975060342463ULL, 0, 0, 0ULL},
        {"lastMessageType", 9, 17, 6321670641983196308ULL, 0, 0, 0ULL},
        {"lastMessageIsMe", 1, 18, 4029983874326988574ULL, 0, 0, 0ULL},
        {"lastMessageStatus", 9, 19, 3464294250984304056ULL, 0, 0, 0ULL},
        {"lastMessageTimestamp", 10, 20, 8473044201227078669ULL, 0, 0, 0ULL},
        {"lastOpenedAt", 10, 21, 617260946548813035ULL, 0, 0, 0ULL},
        {"mutedUntil", 10, 22, 7461633027494644007ULL, 0, 0, 0ULL},
        {"lastSyncedAt", 10, 23, 6664065079202923985ULL, 0, 0, 0ULL},
    }},
    {"CachedMessageEntity", 2, 8167749896670883051ULL, 19, 1527060434442956809ULL, {
        {"obxId", 6, 1, 172774328614392447ULL, 1, 0, 0ULL},
        {"messageId", 9, 2, 1700484041150584739ULL, 2080, 2, 3423288444373025618ULL},
        {"chatId", 9, 3, 4105278227985004899ULL, 2048, 3, 5212698937302038035ULL},
        {"senderId", 9, 4, 4403667102422554205ULL, 0, 0, 0ULL},
        {"text", 9, 5, 2181076082431139125ULL, 0, 0, 0ULL},
        {"timestamp", 10, 6, 1704237219614524442ULL, 0, 0, 0ULL},
        {"type", 9, 7, 1516753978394184774ULL, 0, 0, 0ULL},
        {"status", 9, 8, 6871537948351973499ULL, 0, 0, 0ULL},
        {"isMe", 1, 9, 2353516077274567467ULL, 0, 0, 0ULL},
        {"pollDataJson", 9, 10, 4130962867059023146ULL, 0, 0, 0ULL},
        {"filePath", 9, 11, 2159771015635311743ULL, 0, 0, 0ULL},
        {"isEdited", 1, 12, 3806521792582911197ULL, 0, 0, 0ULL},
        {"isPinned", 1, 13, 7396427347611087407ULL, 0, 0, 0ULL},
        {"pinnedAt", 9, 14, 4109667064860384816ULL, 0, 0, 0ULL},
        {"thumbnailUrl", 9, 15, 8167669308876313819ULL, 0, 0, 0ULL},
        {"linkPreviewJson", 9, 16, 8426362816314162000ULL, 0, 0, 0ULL},
        {"reactionsJson", 9, 17, 8065500849889374086ULL, 0, 0, 0ULL},
        {"viewCount", 6, 18, 7908565754094561638ULL, 0, 0, 0ULL},
        {"serviceJson", 9, 19, 1527060434442956809ULL, 0, 0, 0ULL},
    }},
    {"HlsDownloadMetaEntity", 3, 5524291396092231317ULL, 17, 1625363261157462123ULL, {
        {"obxId", 6, 1, 7199962032455870214ULL, 1, 0, 0ULL},
        {"contentId", 9, 2, 7958420886602341468ULL, 2080, 4, 4482666026363821651ULL},
        {"className", 9, 3, 6479189590245379410ULL, 0, 0, 0ULL},
        {"courseName", 9, 4, 8935766862349830050ULL, 0, 0, 0ULL},
        {"classId", 9, 5, 5930334297986115818ULL, 0, 0, 0ULL},
        {"quality", 9, 6, 6277745657182144623ULL, 0, 0, 0ULL},
        {"isLegacy", 1, 7, 338340322905163286ULL, 0, 0, 0ULL},
        {"filePath", 9, 8, 5477537416149999986ULL, 0, 0, 0ULL},
        {"legacyClassId", 9, 9, 6945919420880386851ULL, 0, 0, 0ULL},
        {"legacyCourseId", 9, 10, 6477647506039643264ULL, 0, 0, 0ULL},
        {"storageFormat", 6, 11, 8806849421852814730ULL, 0, 0, 0ULL},
        {"courseId", 9, 12, 8105379578911927733ULL, 0, 0, 0ULL},
        {"courseBanner", 9, 13, 3512118434770387001ULL, 0, 0, 0ULL},
        {"downloadedAtMillis", 6, 14, 6524640404329565732ULL, 0, 0, 0ULL},
        {"sizeBytes", 6, 15, 6439766164145283480ULL, 0, 0, 0ULL},
        {"durationMs", 6, 16, 4522111643913442099ULL, 0, 0, 0ULL},
        {"uploadedAtMillis", 6, 17, 1625363261157462123ULL, 0, 0, 0ULL},
    }},
    {"AppEventEntity", 4, 3104292065013524029ULL, 4, 5730505755692990500ULL, {
        {"obxId", 6, 1, 404300404122246824ULL, 1, 0, 0ULL},
        {"payloadJson", 9, 2, 8106353231935881044ULL, 0, 0, 0ULL},
        {"createdAt", 10, 3, 5919709477963739352ULL, 0, 0, 0ULL},
        {"attemptCount", 6, 4, 5730505755692990500ULL, 0, 0, 0ULL},
    }},
    {"PdfDownloadMetaEntity", 5, 7752103334476326626ULL, 16, 7569886681242991713ULL, {
        {"obxId", 6, 1, 6324358247843602608ULL, 1, 0, 0ULL},
        {"downloadKey", 9, 2, 1245567380812745502ULL, 2080, 5, 9206037684488964867ULL},
        {"sourceRef", 9, 3, 1388016953927883929ULL, 2048, 6, 5414421383586810662ULL},
        {"resolvedUrl", 9, 4, 3116605002378786401ULL, 0, 0, 0ULL},
        {"title", 9, 5, 8634580081541738131ULL, 0, 0, 0ULL},
        {"courseLabel", 9, 6, 2118996635545294425ULL, 0, 0, 0ULL},
        {"relativePath", 9, 7, 781628381606706068ULL, 0, 0, 0ULL},
        {"sizeBytes", 6, 8, 1789349932181711575ULL, 0, 0, 0ULL},
        {"downloadedAtMillis", 6, 9, 8177646632095456516ULL, 0, 0, 0ULL},
        {"status", 9, 10, 3145868238099390537ULL, 0, 0, 0ULL},
        {"failureReason", 9, 11, 3364099626157084187ULL, 0, 0, 0ULL},
        {"pinnedAtMillis", 6, 12, 450942880884648623ULL, 0, 0, 0ULL},
        {"storageFormat", 6, 13, 8435086821724359933ULL, 0, 0, 0ULL},
        {"resumeValidator", 9, 14, 5010416698452709368ULL, 0, 0, 0ULL},
        {"accessSource", 9, 15, 2427708646160669943ULL, 0, 0, 0ULL},
        {"uploadedAtMillis", 6, 16, 7569886681242991713ULL, 0, 0, 0ULL},
    }},
    {"StudyPlanEntity", 6, 2185509759284288412ULL, 15, 8770215603652941104ULL, {
        {"obxId", 6, 1, 581114001561962306ULL, 1, 0, 0ULL},
        {"planId", 9, 2, 8164500738215218585ULL, 2080, 7, 3434931359996534544ULL},
        {"examId", 9, 3, 6315068103378170656ULL, 0, 0, 0ULL},
        {"examName", 9, 4, 7753517964045911671ULL, 0, 0, 0ULL},
        {"days", 6, 5, 2630530553823149843ULL, 0, 0, 0ULL},
        {"startDateMillis", 6, 6, 2314138345403779965ULL, 0, 0, 0ULL},
        {"mains", 1, 7, 1397229307860195258ULL, 0, 0, 0ULL},
        {"chapters", 6, 8, 8157981745152952644ULL, 0, 0, 0ULL},
        {"videos", 6, 9, 7681403764757291990ULL, 0, 0, 0ULL},
        {"pdfs", 6, 10, 4193222122674464434ULL, 0, 0, 0ULL},
        {"tests", 6, 11, 8454620044687437158ULL, 0, 0, 0ULL},
        {"tasksPerDay", 6, 12, 8812890903639956231ULL, 0, 0, 0ULL},
        {"minutesPerDay", 6, 13, 4855225686693594617ULL, 0, 0, 0ULL},
        {"completedDaysJson", 9, 14, 7005214734543527245ULL, 0, 0, 0ULL},
        {"createdAtMillis", 6, 15, 8770215603652941104ULL, 0, 0, 0ULL},
    }},
    {"StudyPlanTaskEntity", 7, 8216851523749634547ULL, 13, 6035325117368346143ULL, {
        {"obxId", 6, 1, 3932820000816229857ULL, 1, 0, 0ULL},
        {"planId", 9, 2, 5496803340438932001ULL, 2048, 8, 8418722770464736530ULL},
        {"taskId", 9, 3, 775747197256175254ULL, 0, 0, 0ULL},
        {"day", 6, 4, 7932178501285370534ULL, 8, 9, 3289672494833366272ULL},
        {"position", 6, 5, 9073487387971087511ULL, 0, 0, 0ULL},
        {"type", 9, 6, 4672447467251427020ULL, 0, 0, 0ULL},
        {"title", 9, 7, 2305913685128884089ULL, 0, 0, 0ULL},
        {"minutes", 6, 8, 580597713260965164ULL, 0, 0, 0ULL},
        {"pages", 6, 9, 6561520384541331931ULL, 0, 0, 0ULL},
        {"questions", 6, 10, 2685039840907733931ULL, 0, 0, 0ULL},
        {"subject", 9, 11, 3281649636972475251ULL, 0, 0, 0ULL},
        {"contentId", 9, 12, 442919077645698260ULL, 0, 0, 0ULL},
        {"done", 1, 13, 6035325117368346143ULL, 0, 0, 0ULL},
    }},
    {"RevisionTagEntity", 8, 374512336015567105ULL, 13, 1746965297484277635ULL, {
        {"obxId", 6, 1, 4932903234699178512ULL, 1, 0, 0ULL},
        {"downloadKey", 9, 2, 5936220259679376862ULL, 2080, 10, 6763588845735393663ULL},
        {"kind", 9, 3, 6290132409336350006ULL, 0, 0, 0ULL},
        {"title", 9, 4, 3609794061856177187ULL, 0, 0, 0ULL},
        {"mainCategoryId", 9, 5, 650591904076636695ULL, 0, 0, 0ULL},
        {"mainCategoryName", 9, 6, 4404930586505264437ULL, 0, 0, 0ULL},
        {"categoryId", 9, 7, 3987275660524087330ULL, 0, 0, 0ULL},
        {"categoryName", 9, 8, 2300058628230731958ULL, 0, 0, 0ULL},
        {"taggedAtMillis", 6, 9, 5934585341297495972ULL, 0, 0, 0ULL},
        {"examMainCategoryIds", 30, 10, 2828940196332305526ULL, 0, 0, 0ULL},
        {"examMainCategoryNames", 30, 11, 3462847014233977235ULL, 0, 0, 0ULL},
        {"examCategoryIds", 30, 12, 1018852832380151473ULL, 0, 0, 0ULL},
        {"examCategoryNames", 30, 13, 1746965297484277635ULL, 0, 0, 0ULL},
    }},
    };
    return rows;
}

// The properties each entity's query handles use (see objectbox_model.h).
const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> &queriedProperties()
{
    // Pairs of entity id and property ids, equal to the ids in the header's handle structs: {7,
    // {2, 3, 4, 5}} stands for planId, taskId, day and position. A new handle on a property
    // without an index needs its id here too, or hasColumn() stays false for it. Entities 3 and 5
    // have no handles and so no entry.
    static const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> rows = {
        {1, {2, 20}}, {2, {2, 3, 6, 13}}, {4, {3}}, {6, {2}}, {7, {2, 3, 4, 5}}, {8, {2, 9}},
    };
    return rows;
}

} // namespace

// Makes a separate model on each call. Nothing is thrown for a bad row: the builder keeps the
// first error inside the model, and the opening that receives the model fails with it.
obx::Model getObjectBoxModel()
{
    obx::Model model;
    for (const EntityRow &e : modelRows()) {
        // Starts a new current entity; the property, last-id and queryable calls below apply to it
        // until the next entity() call, so they have to stay inside this loop body.
        model.entity(QString::fromLatin1(e.name), e.id, e.uid);
        for (const PropertyRow &p : e.properties) {
            model.property(QString::fromLatin1(p.name), static_cast<PropertyType>(p.type), p.id, p.uid);
            // This call and the next act on the property just added. finish() wants an index id
            // exactly where the flags ask for one, so a row's flags and indexId have to change
            // together: chatId has 2080 with index 1, peerId has 0 with 0.
            if (p.indexId) model.propertyIndexId(p.indexId, p.indexUid);
            if (p.flags) model.propertyFlags(p.flags);
        }
        model.entityLastPropertyId(e.lastPropertyId, e.lastPropertyUid);
        // Looks the entity up by id, not by position, so the order of that list is free. An entity
        // without an entry gets no marks, and its columns then come from indexes alone.
        for (const auto &[entityId, props] : queriedProperties())
            if (entityId == e.id)
                for (uint32_t p : props) model.queryable(p);
    }
    // Must name the highest entity of the table: id 8 with the uid of RevisionTagEntity's row.
    // Adding an entity means changing this line as well.
    model.lastEntityId(8, 374512336015567105ULL);
    // The model has no relations, which {0, 0} records.
    model.lastRelationId(0, 0);
    // The index with the highest id, 10, which belongs to downloadKey of entity 8. A new index
    // would take 11 and move this pair along.
    model.lastIndexId(10, 6763588845735393663ULL);
    // Runs last because its checks need the whole model, the last ids included. The returned error
    // can be dropped here since the model keeps it for the opening.
    model.finish();
    return model;
}

// The copy shared by the bindings. It is apart from the model given to a store, so bindings can be
// used before a store is open.
const obx::Model &objectBoxEntities()
{
    // Initialised once even if several threads arrive together, as the language guarantees for
    // local statics, and const from then on, so references into it stay valid until exit.
    static const obx::Model model = getObjectBoxModel();
    return model;
}

namespace obx {

namespace {
// The id must be one of the table's, 1 to 8, because the lookup result is dereferenced directly.
// The reference points into the static model and so outlives any opening.
const ModelEntity &entity(uint32_t id) { return *objectBoxEntities().entityById(id); }
} // namespace

// Pairs a property id with a pointer to the member holding its value. The compiler checks that the
// member exists, but not that the id is the one the table gives that name.
#define ZV_FIELD(T, id, member) FieldBinding<T>{id, &T::member}

// By hasColumn(), two chat properties get a column: chatId (2) through its index and
// lastMessageTimestamp (20) through queriedProperties(). A condition on another one, such as
// isChannel (9), needs its id listed there first.
template <>
const EntityBinding<CachedChatEntity> &bindingOf<CachedChatEntity>()
{
    using T = CachedChatEntity;
    // Built on first use. Its argument completes the static model before this binding is complete,
    // so at exit the binding is destroyed first and the model after it. The bindings below work
    // the same way.
    static const EntityBinding<T> binding(entity(1), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, chatId), ZV_FIELD(T, 3, peerId), ZV_FIELD(T, 4, peerName),
        ZV_FIELD(T, 5, peerAvatarUrl), ZV_FIELD(T, 6, peerIsOnline), ZV_FIELD(T, 7, peerLastSeen),
        ZV_FIELD(T, 8, unreadCount), ZV_FIELD(T, 9, isChannel), ZV_FIELD(T, 10, subscriberCount),
        ZV_FIELD(T, 11, isSubscribed), ZV_FIELD(T, 12, description), ZV_FIELD(T, 13, shareLink),
        ZV_FIELD(T, 14, isMuted), ZV_FIELD(T, 15, lastMessageId), ZV_FIELD(T, 16, lastMessageText),
        ZV_FIELD(T, 17, lastMessageType), ZV_FIELD(T, 18, lastMessageIsMe), ZV_FIELD(T, 19, lastMessageStatus),
        ZV_FIELD(T, 20, lastMessageTimestamp), ZV_FIELD(T, 21, lastOpenedAt), ZV_FIELD(T, 22, mutedUntil),
        ZV_FIELD(T, 23, lastSyncedAt),
    });
    return binding;
}

// messageId (2) is unique and chatId (3) merely indexed, while timestamp (6) and isPinned (13) get
// their columns only by being queried. pinnedAt (14) is stored as String, code 9, unlike
// timestamp, which is a Date, code 10.
template <>
const EntityBinding<CachedMessageEntity> &bindingOf<CachedMessageEntity>()
{
    using T = CachedMessageEntity;
    // The number is the entity's id in the table. Property ids start at 1 in each entity, so a
    // wrong number here would pair these members with the properties of another entity.
    static const EntityBinding<T> binding(entity(2), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, messageId), ZV_FIELD(T, 3, chatId), ZV_FIELD(T, 4, senderId),
        ZV_FIELD(T, 5, text), ZV_FIELD(T, 6, timestamp), ZV_FIELD(T, 7, type), ZV_FIELD(T, 8, status),
        ZV_FIELD(T, 9, isMe), ZV_FIELD(T, 10, pollDataJson), ZV_FIELD(T, 11, filePath), ZV_FIELD(T, 12, isEdited),
        ZV_FIELD(T, 13, isPinned), ZV_FIELD(T, 14, pinnedAt), ZV_FIELD(T, 15, thumbnailUrl),
        ZV_FIELD(T, 16, linkPreviewJson), ZV_FIELD(T, 17, reactionsJson), ZV_FIELD(T, 18, viewCount),
        ZV_FIELD(T, 19, serviceJson),
    });
    return binding;
}

// Without query marks, contentId (2) is the one property with a column, owing to its unique index.
// The times (14 and 17) are stored as Long, not as Date.
template <>
const EntityBinding<HlsDownloadMetaEntity> &bindingOf<HlsDownloadMetaEntity>()
{
    using T = HlsDownloadMetaEntity;
    static const EntityBinding<T> binding(entity(3), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, contentId), ZV_FIELD(T, 3, className), ZV_FIELD(T, 4, courseName),
        ZV_FIELD(T, 5, classId), ZV_FIELD(T, 6, quality), ZV_FIELD(T, 7, isLegacy), ZV_FIELD(T, 8, filePath),
        ZV_FIELD(T, 9, legacyClassId), ZV_FIELD(T, 10, legacyCourseId), ZV_FIELD(T, 11, storageFormat),
        ZV_FIELD(T, 12, courseId), ZV_FIELD(T, 13, courseBanner), ZV_FIELD(T, 14, downloadedAtMillis),
        ZV_FIELD(T, 15, sizeBytes), ZV_FIELD(T, 16, durationMs), ZV_FIELD(T, 17, uploadedAtMillis),
    });
    return binding;
}

// This entity has no index at all; createdAt (3) gets its column from the query mark alone, and no
// flag keeps two events from having equal times.
template <>
const EntityBinding<AppEventEntity> &bindingOf<AppEventEntity>()
{
    using T = AppEventEntity;
    static const EntityBinding<T> binding(entity(4), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, payloadJson), ZV_FIELD(T, 3, createdAt), ZV_FIELD(T, 4, attemptCount),
    });
    return binding;
}

// downloadKey (2) is unique, but sourceRef (3) is only indexed, so several downloads may share one
// sourceRef. Both get columns through their indexes, with no query marks.
template <>
const EntityBinding<PdfDownloadMetaEntity> &bindingOf<PdfDownloadMetaEntity>()
{
    using T = PdfDownloadMetaEntity;
    static const EntityBinding<T> binding(entity(5), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, downloadKey), ZV_FIELD(T, 3, sourceRef), ZV_FIELD(T, 4, resolvedUrl),
        ZV_FIELD(T, 5, title), ZV_FIELD(T, 6, courseLabel), ZV_FIELD(T, 7, relativePath), ZV_FIELD(T, 8, sizeBytes),
        ZV_FIELD(T, 9, downloadedAtMillis), ZV_FIELD(T, 10, status), ZV_FIELD(T, 11, failureReason),
        ZV_FIELD(T, 12, pinnedAtMillis), ZV_FIELD(T, 13, storageFormat), ZV_FIELD(T, 14, resumeValidator),
        ZV_FIELD(T, 15, accessSource), ZV_FIELD(T, 16, uploadedAtMillis),
    });
    return binding;
}

// planId (2) would have a column through its unique index even without the query mark; the mark
// keeps queriedProperties() in step with the header's handles.
template <>
const EntityBinding<StudyPlanEntity> &bindingOf<StudyPlanEntity>()
{
    using T = StudyPlanEntity;
    static const EntityBinding<T> binding(entity(6), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, planId), ZV_FIELD(T, 3, examId), ZV_FIELD(T, 4, examName),
        ZV_FIELD(T, 5, days), ZV_FIELD(T, 6, startDateMillis), ZV_FIELD(T, 7, mains), ZV_FIELD(T, 8, chapters),
        ZV_FIELD(T, 9, videos), ZV_FIELD(T, 10, pdfs), ZV_FIELD(T, 11, tests), ZV_FIELD(T, 12, tasksPerDay),
        ZV_FIELD(T, 13, minutesPerDay), ZV_FIELD(T, 14, completedDaysJson), ZV_FIELD(T, 15, createdAtMillis),
    });
    return binding;
}

// planId (2) and day (4) are indexed; taskId (3) and position (5) have columns just because they
// are queried. No flag makes taskId unique, so the model admits the same taskId in two plans.
template <>
const EntityBinding<StudyPlanTaskEntity> &bindingOf<StudyPlanTaskEntity>()
{
    using T = StudyPlanTaskEntity;
    static const EntityBinding<T> binding(entity(7), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, planId), ZV_FIELD(T, 3, taskId), ZV_FIELD(T, 4, day),
        ZV_FIELD(T, 5, position), ZV_FIELD(T, 6, type), ZV_FIELD(T, 7, title), ZV_FIELD(T, 8, minutes),
        ZV_FIELD(T, 9, pages), ZV_FIELD(T, 10, questions), ZV_FIELD(T, 11, subject), ZV_FIELD(T, 12, contentId),
        ZV_FIELD(T, 13, done),
    });
    return binding;
}

// The four properties 10 to 13 are the table's only StringVector ones, code 30. taggedAtMillis (9)
// is a Long, so its query handle is typed qint64 where the Date properties use QDateTime.
template <>
const EntityBinding<RevisionTagEntity> &bindingOf<RevisionTagEntity>()
{
    using T = RevisionTagEntity;
    static const EntityBinding<T> binding(entity(8), {
        ZV_FIELD(T, 1, obxId), ZV_FIELD(T, 2, downloadKey), ZV_FIELD(T, 3, kind), ZV_FIELD(T, 4, title),
        ZV_FIELD(T, 5, mainCategoryId), ZV_FIELD(T, 6, mainCategoryName), ZV_FIELD(T, 7, categoryId),
        ZV_FIELD(T, 8, categoryName), ZV_FIELD(T, 9, taggedAtMillis), ZV_FIELD(T, 10, examMainCategoryIds),
        ZV_FIELD(T, 11, examMainCategoryNames), ZV_FIELD(T, 12, examCategoryIds), ZV_FIELD(T, 13, examCategoryNames),
    });
    return binding;
}

#undef ZV_FIELD

} // namespace obx
