#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

// One question of the help centre with its answer. Built-in answers are
// plain text; the service's are HTML fragments.
struct HelpFAQItem {
    QString question;
    QString answer;
    bool isHtml = false;

    // What search reads: an HTML answer with every tag turned into one
    // blank (so "<b>Refund</b> policy" reads "  Refund  policy"), a plain
    // answer as it is.
    QString answerText() const;
    // `query` already trimmed and lower-cased; a plain substring test.
    bool matches(const QString &query) const;
};

// A topic: the caption of a group of questions, a chip, and what a ticket
// is raised under. Matched by label, never by id.
struct HelpTopic {
    // Only the service's topics carry one.
    std::optional<QString> id;
    QString label;
    QList<HelpFAQItem> items;

    // The brand's support contacts two built-in answers quote; empty: none.
    struct Contacts {
        QString whatsapp;
        QString phone;
        QString email;
    };
    // The eight built-in topics, built afresh from `contacts` on every call.
    static QList<HelpTopic> all(const Contacts &contacts);
    // The service's catalogue from the `data` of support/help: questions of
    // topics it does not list are dropped, topics without questions kept.
    // The service's answers are HTML drawn as rich text: `cleanAnswer`
    // keeps only what may be drawn (the reader above this layer passes the
    // program's sanitiser); an answer it leaves empty is no answer.
    static QList<HelpTopic> fromServer(const QJsonObject &data,
                                       const std::function<QString(const QString &)> &cleanAnswer = {});
};

Q_DECLARE_METATYPE(QList<HelpTopic>)
