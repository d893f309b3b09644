/*
 * Builds the program's own documents as plain data, a fresh copy at each call. Each starts with a
 * section without a heading, which serves as the introduction, and goes on with headed ones. The
 * terms and the privacy policy set a page title and a date note; the about page sets neither, so
 * it is shown without the hero block. The wording is fixed here, apart from the program's name in
 * the about page.
 */
#include "screens/legal/legal_texts.h"

namespace legal_texts {

namespace {

// A section made here has a heading, even if an empty one; the introductions are built directly
// with std::nullopt instead.
LegalSection section(const QString &heading, QList<LegalBlock> blocks) { return LegalSection{heading, std::move(blocks)}; }
// Decoded as UTF-8, so characters outside ASCII come through as long as the literal is encoded
// that way.
LegalParagraph paragraph(const char *text) { return LegalParagraph{QString::fromUtf8(text)}; }

} // namespace

LegalDocument termsAndConditions()
{
    LegalDocument doc;
    doc.title = QStringLiteral("Terms and Conditions");
    // The short title turns the hero on; without it toView() would leave the eyebrow below empty.
    doc.pageTitle = QStringLiteral("Terms");
    doc.eyebrow = QStringLiteral("LEGAL");
    // The terms and the privacy policy share this one note, so a new date for one also changes the
    // other. The "Changes" section refers to it as "the date above".
    doc.updatedNote = updatedNote;
    // The order here is the order on the page. List items are written without numbers, since
    // toView() adds "1.", "2." and so on by position; an item put in between renumbers those after
    // it.
    doc.sections = {
        LegalSection{std::nullopt,
                     {paragraph("These terms govern your use of Zolvani, its courses, classes, tests and every other "
                                "service offered through the program and the web site. By creating an account you "
                                "accept them.")}},
        section(QStringLiteral("Your account"),
                {LegalNumberedList{{QStringLiteral("One account belongs to one person; do not share your sign-in."),
                                    QStringLiteral("Keep the details of your profile true and up to date."),
                                    QStringLiteral("You are responsible for what is done with your account.")}}}),
        section(QStringLiteral("Courses and content"),
                {paragraph("Classes, notes, tests and solutions are for your own preparation. Recording, copying, "
                           "selling or sharing them with others is not allowed."),
                 paragraph("Downloads stay readable inside the program only, for as long as your course is active.")}),
        section(QStringLiteral("Payments"),
                {paragraph("Prices are shown before you pay. Refunds follow the refunds and cancellation policy in "
                           "force on the day of the purchase.")}),
        section(QStringLiteral("Conduct"),
                {paragraph("Be respectful in live classes, chats and channels. We may remove messages and close "
                           "accounts that abuse other students, teachers or the service.")}),
        section(QStringLiteral("Changes"),
                {paragraph("We may change these terms; the date above says when they last changed. Using the "
                           "service after a change means you accept the new terms.")}),
    };
    return doc;
}

LegalDocument privacyPolicy()
{
    LegalDocument doc;
    doc.title = QStringLiteral("Privacy Policy");
    doc.pageTitle = QStringLiteral("Privacy");
    doc.eyebrow = QStringLiteral("LEGAL");
    doc.updatedNote = updatedNote;
    // These sections describe what the program does with data, such as removing local files when
    // another account signs in and deleting an account from the profile tab. A change to that
    // behaviour needs a change of the text here.
    doc.sections = {
        LegalSection{std::nullopt,
                     {paragraph("This policy says what we collect when you use Zolvani, why, and what you can do "
                                "about it.")}},
        section(QStringLiteral("What we collect"),
                {LegalNumberedList{{QStringLiteral("Your name, mobile number, e-mail address and the exams you prepare for."),
                                    QStringLiteral("What you do in the program: classes watched, tests taken, answers given."),
                                    QStringLiteral("The device and program version, to keep the service working.")}}}),
        section(QStringLiteral("Why"),
                {paragraph("To run your courses and tests, to show your progress and ranks, to answer your support "
                           "requests and to improve the service. We do not sell your data.")}),
        section(QStringLiteral("On this device"),
                {paragraph("Downloads, your running tests and your preferences are kept in the program's own folders "
                           "on this computer and are removed when another account signs in.")}),
        section(QStringLiteral("Your choices"),
                {paragraph("You can change your profile at any time and delete your account from the profile tab; "
                           "deleting it removes your data from the service.")}),
    };
    return doc;
}

LegalDocument about(const QString &appName)
{
    // The fallback covers the time before the package information is known, so the title never
    // ends after "About ".
    const QString name = appName.isEmpty() ? QStringLiteral("Zolvani") : appName;
    LegalDocument doc;
    doc.title = QStringLiteral("About ") + name;
    // The first paragraph is built from a QString because the name is joined at run time, and
    // paragraph() takes a C string. The "Who we are" text is fixed and does not follow `appName`.
    doc.sections = {
        LegalSection{std::nullopt,
                     {LegalParagraph{name + QStringLiteral(" helps candidates of government recruitment exams prepare: "
                                                           "live and recorded classes, timed mock tests in the layouts "
                                                           "of the real exam screens, practice, quizzes and current "
                                                           "affairs, in one place.")}}},
        section(QStringLiteral("Who we are"),
                {paragraph("Zolvani is built and run by TORVIK PVT LTD, with teachers who have taught for the exams "
                           "for many years.")}),
    };
    return doc;
}

} // namespace legal_texts
