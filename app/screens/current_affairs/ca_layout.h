#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Sizes and texts of the current-affairs screens that follow from the room
// they get.

// What the quiz button of the story bar shows in the width it gets.
enum class CaQuizBarContent { icon, word, iconAndLabel };
CaQuizBarContent caQuizBarContent(double width);

// Tiles of the exam grid side by side: 3 to 8, about 148 px each.
int caExamColumns(double width);
// The label size of the exam tiles: the largest of 12, 11.5 and 11 at which
// every word of every label fits the tile's inner width on one line, in
// bold at the screen's text scale; 11 when none does.
double caExamLabelSize(const QStringList &labels, double innerWidth, double textScale);
// The tile's inner width in a grid `width` wide.
double caExamTileInnerWidth(double width);
// An exam's monogram: "?" without a word, a one-word name's first two
// letters, else the first letters of its first two words; in capitals.
QString caExamInitials(const QString &name);

class CaLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum QuizBarContent { QuizIcon, QuizWord, QuizIconAndLabel };
    Q_ENUM(QuizBarContent)

    using QObject::QObject;
    Q_INVOKABLE static int quizBarContent(double width) { return int(caQuizBarContent(width)); }
    Q_INVOKABLE static int examColumns(double width) { return caExamColumns(width); }
    Q_INVOKABLE static double examLabelSize(const QStringList &labels, double gridWidth, double textScale)
    {
        return caExamLabelSize(labels, caExamTileInnerWidth(gridWidth), textScale);
    }
};
