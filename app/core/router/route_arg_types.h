#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Types of the feature subsystems that travel inside route arguments.
// Records are held by reference (std::shared_ptr<const T>), so a declaration
// is enough here; the subsystem that owns a record defines it. The enums are
// named by the routes' defaults and by the openers of this folder, so their
// values are spelled out; a subsystem that needs more values adds them here.

struct ChallengePaper;
struct ChallengeRoomModel;
struct ClassPdf;
struct ClassListItem;
struct EducatorsData;
struct ExamUpdate;
struct FeedbackParent;
struct FestoraEvent;
struct IssuedCertificate;
struct LibraryItem;
struct PdfAccessSource;
struct PracticeBatchListItem;
struct QuestionAnswersModel;
struct TestRequestModel;
class CourseListViewModel;
class SocketIoClient;
namespace mathbattle {
struct WorkoutChallengeRoomData;
}

namespace route_enums {
Q_NAMESPACE
QML_NAMED_ELEMENT(RouteEnums)

// Layouts a test allows; the value names are the texts kept in resume memos.
enum class TestPattern { old, newPattern, both };
Q_ENUM_NS(TestPattern)
enum class PracticeTestsView { chapter, sectional };
Q_ENUM_NS(PracticeTestsView)
enum class MyPracticeFilter { all, series, live, quiz, ai, chapter, sectional, course, pyq };
Q_ENUM_NS(MyPracticeFilter)
enum class AnalysisSection { overview };
Q_ENUM_NS(AnalysisSection)
enum class JourneyScreenKind { testSeries, live, quiz, ai, chapter, sectional, pyp, practice };
Q_ENUM_NS(JourneyScreenKind)
} // namespace route_enums

using route_enums::AnalysisSection;
using route_enums::JourneyScreenKind;
using route_enums::MyPracticeFilter;
using route_enums::PracticeTestsView;
using route_enums::TestPattern;

// A change-notifying value that a tab host shares with the tab it creates
// (the home tab's reset request and its current inner tab).
class BoolNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
public:
    using QObject::QObject;
    bool value() const { return m_value; }
    void setValue(bool value)
    {
        if (m_value == value) return;
        m_value = value;
        emit valueChanged();
    }
signals:
    void valueChanged();

private:
    bool m_value = false;
};

class IntNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    using QObject::QObject;
    int value() const { return m_value; }
    void setValue(int value)
    {
        if (m_value == value) return;
        m_value = value;
        emit valueChanged();
    }
signals:
    void valueChanged();

private:
    int m_value = 0;
};
