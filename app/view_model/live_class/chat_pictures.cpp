#include "view_model/live_class/chat_pictures.h"

#include "utils/widgets/my_widget.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImage>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QRegularExpression>
#include <QUrl>

namespace chat_pictures {

class ChatPictureProvider : public QQuickImageProvider {
public:
    ChatPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        QImage image;
        // The id is a hash, not the value, so nothing can be decoded here. An entry already pushed
        // out leaves the image null.
        if (const auto bytes = ChatPictures::instance().cache().peek(id)) image = QImage::fromData(*bytes);
        // Decoded no wider than asked for: a chat picture never needs more than the window.
        if (!image.isNull() && requestedSize.width() > 0 && image.width() > requestedSize.width())
            image = image.scaledToWidth(requestedSize.width(), Qt::SmoothTransformation);
        if (size) *size = image.size();
        return image;
    }
};

} // namespace chat_pictures

QString ChatPictureCache::keyOf(const QString &value)
{
    return QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A hit moves the entry to the end, as most recently used. A miss strips the data prefix and white
// space and restores missing padding: "QUI" becomes "QUI=" and gives the two bytes "AB", while
// "QUJDR" would need three signs and is refused. Failures are not stored.
std::optional<QByteArray> ChatPictureCache::decode(const QString &value)
{
    const QString key = keyOf(value);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first != key) continue;
        auto entry = m_entries.takeAt(i);
        m_entries.append(entry);
        return entry.second;
    }
    static const QRegularExpression prefix(QStringLiteral("^data:[^,]*;base64,"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression space(QStringLiteral("\\s"));
    QString body = value;
    body.remove(prefix);
    body.remove(space);
    while (body.size() % 4 != 0) body.append(QLatin1Char('='));
    const auto decoded = QByteArray::fromBase64Encoding(body.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (body.size() % 4) != 0) return std::nullopt;
    // A body whose length leaves 1 over 4 cannot be Base64 however it is padded.
    if (body.endsWith(QStringLiteral("==="))) return std::nullopt;
    m_entries.append({key, decoded.decoded});
    // Entries arrive one at a time, so dropping the first, least recently used one restores the
    // limit.
    if (m_entries.size() > capacity) m_entries.removeFirst();
    return decoded.decoded;
}

std::optional<QByteArray> ChatPictureCache::peek(const QString &key) const
{
    for (const auto &entry : m_entries)
        if (entry.first == key) return entry.second;
    return std::nullopt;
}

ChatPictures &ChatPictures::instance()
{
    static ChatPictures *pictures = new ChatPictures();
    return *pictures;
}

ChatPictures *ChatPictures::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine could delete the object that instance() goes on returning.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ChatPictures::ChatPictures()
{
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("live class chat pictures"), [this] { m_cache.clear(); });
}

const QStringList &ChatPictures::networkHosts()
{
    // The content-delivery host of chat pictures and the placeholder-photo service.
    static const QStringList hosts{QStringLiteral("cdn.zolvani.com"), QStringLiteral("picsum.photos")};
    return hosts;
}

bool ChatPictures::isNetworkPicture(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https")) return false;
    return networkHosts().contains(url.host().toLower());
}

// Decoding here is what fills the cache for the provider; the bytes themselves are not used. The
// provider is registered once per engine, which then owns it.
QString ChatPictures::source(QQuickItem *context, const QString &value)
{
    if (isNetworkPicture(value)) return value.trimmed();
    if (!m_cache.decode(value)) return {};
    if (QQmlEngine *engine = context ? qmlEngine(context) : nullptr; engine && !engine->imageProvider(providerId()))
        engine->addImageProvider(providerId(), new chat_pictures::ChatPictureProvider());
    return QStringLiteral("image://") + providerId() + QLatin1Char('/') + ChatPictureCache::keyOf(value);
}

bool ChatPictures::openZoomed(QQuickItem *context, const QString &value)
{
    if (isNetworkPicture(value)) {
        MyWidget::dialogBoxForShowingZoomedImages(context, value.trimmed());
        return true;
    }
    const std::optional<QByteArray> bytes = m_cache.decode(value);
    if (!bytes) return false;
    QBuffer buffer;
    // The buffer need not be opened first: QImageReader opens a closed device itself.
    buffer.setData(*bytes);
    // Bytes that are no picture keep their placeholder, zoomed or not.
    if (!QImageReader(&buffer).canRead()) return false;
    MyWidget::dialogBoxForShowingZoomedImages(context, {}, std::nullopt, *bytes);
    return true;
}

#include "moc_chat_pictures.cpp"
