#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Plain text with its web and e-mail addresses made into links, as rich
// text for a Text item: the rest escaped, line feeds as breaks. A web
// address written without a scheme gets "http://" in front, in what is
// shown and what is opened; punctuation that ends a sentence after an
// address stays outside it. Links take `linkColor` at weight 600.
namespace text_links {
QString linkify(const QString &plain, const QString &linkColor);
} // namespace text_links

// The same for QML: `TextLinks.linkify(text, color)`.
class TextLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString linkify(const QString &plain, const QString &linkColor) const
    {
        return text_links::linkify(plain, linkColor);
    }
};
