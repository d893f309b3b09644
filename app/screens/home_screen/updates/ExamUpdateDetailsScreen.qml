import QtQuick
import QtQuick.Templates as T
import Zolvani

// One article of the exam news: its category, title and date at once, the
// body as loaded again by its slug (links open outside the program), and
// its comment thread below.
Rectangle {
    id: screen
    objectName: "examUpdateDetailsScreen"
    property var update
    property var zvRouteKey: 0
    color: AppColors.surface
    focus: true

    ExamUpdateDetailsState {
        id: article
        objectName: "examUpdateDetailsState"
        update: screen.update
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: article.title
        onBack: AppRouter.maybePop()
    }

    Flickable {
        id: scroller
        objectName: "examUpdateScroll"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 16; y: 8
            width: scroller.width - 32
            spacing: 12
            Row {
                spacing: 12
                AppLogoEmblem { side: 56 }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.implicitWidth + 12; height: badge.implicitHeight + 4
                    radius: 6
                    color: article.tint
                    Text {
                        id: badge
                        objectName: "examUpdateDetailsBadge"
                        anchors.centerIn: parent
                        text: article.badge
                        textFormat: Text.PlainText
                        color: article.accent
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 0.8
                    }
                }
            }
            Text {
                objectName: "examUpdateDetailsTitle"
                width: parent.width
                text: article.title
                textFormat: Text.PlainText
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: 19; font.weight: Font.ExtraBold
                lineHeight: 1.25
                wrapMode: Text.Wrap
            }
            Row {
                spacing: 6
                Text { text: "calendar_today"; font.family: "Material Icons Round"; font.pixelSize: 13; color: AppColors.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                Text { text: article.date + (article.ago !== "" ? "  ·  " + article.ago : ""); color: AppColors.textTertiary; font.family: "Poppins"; font.pixelSize: 12 }
            }
            Rectangle {
                objectName: "examUpdateBody"
                width: parent.width
                height: bodyContent.height + 32
                radius: 14
                color: AppColors.containerColor
                border.color: AppColors.containerBorderColor
                Item {
                    id: bodyContent
                    x: 16; y: 16
                    width: parent.width - 32
                    height: childrenRect.height
                    HtmlQuestionContentView {
                        objectName: "examUpdateHtml"
                        visible: article.hasBody
                        width: parent.width
                        html: article.body
                        isLight: !AppColors.dark
                        fontSize: 14
                        fontFamily: "Poppins"
                        textColor: AppColors.textSecondary
                        opensLinks: true
                        onLinkActivated: href => article.openLink(href)
                        ZvLinkStops {}
                    }
                    ZvSpinner {
                        visible: !article.hasBody && article.phase === "loading"
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    Column {
                        objectName: "examUpdateFailed"
                        visible: !article.hasBody && article.phase === "error" && article.summary === ""
                        width: parent.width
                        spacing: 10
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Failed to load this update."
                            color: AppColors.textSecondary
                            font.family: "Poppins"; font.pixelSize: 13
                        }
                        ZvPrimaryButton { anchors.horizontalCenter: parent.horizontalCenter; label: "Retry"; onTap: article.load() }
                    }
                    Text {
                        visible: !article.hasBody && article.phase !== "loading" && !(article.phase === "error" && article.summary === "")
                        width: parent.width
                        text: article.summary
                        textFormat: Text.PlainText
                        color: AppColors.textSecondary
                        font.family: "Poppins"; font.pixelSize: 14
                        lineHeight: 1.6
                        wrapMode: Text.Wrap
                    }
                }
            }
            Rectangle { visible: article.id !== ""; width: parent.width; height: 1; color: AppColors.divider }
            Loader {
                width: parent.width
                active: article.id !== ""
                sourceComponent: BlogCommentsSection { blogId: article.id }
            }
        }
    }
}
