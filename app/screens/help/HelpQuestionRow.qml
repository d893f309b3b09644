import QtQuick
import QtQuick.Templates as T
import Zolvani

// One question of the help centre: tapped, it shows its answer under it
// (only one at a time; the page decides). Links in the answer open through
// the page.
Item {
    id: questionRow
    property var row
    property color accent
    signal toggled()
    signal linkTapped(string address)
    readonly property bool open: row.open
    readonly property color answerColor: AppColors.dark ? "#B4B2A9" : "#3A372F"
    implicitHeight: button.height + answerBox.height + 1

    T.AbstractButton {
        id: button
        objectName: "helpQuestion_" + questionRow.row.key
        width: parent.width
        height: Math.max(48, questionText.implicitHeight + 24)
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: questionRow.row.question
        Accessible.description: questionRow.open ? "expanded" : "collapsed"
        Accessible.checkable: true
        Accessible.checked: questionRow.open
        TapKeys.onTapped: clicked()
        onClicked: questionRow.toggled()
        Text {
            id: questionText
            anchors { left: parent.left; leftMargin: 16; right: sign.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            text: questionRow.row.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Text {
            id: sign
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: questionRow.open ? "−" : "+"
            Accessible.ignored: true
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
        ZvFocusRing { cornerRadius: 10 }
    }

    Item {
        id: answerBox
        objectName: "helpAnswerBox"
        anchors.top: button.bottom
        width: parent.width
        clip: true
        height: questionRow.open ? answerLoader.height + 12 : 0
        Behavior on height {
            enabled: !AppTheme.reduceMotion
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }
        Loader {
            id: answerLoader
            x: 16; width: parent.width - 32
            active: questionRow.open || answerBox.height > 0
            sourceComponent: questionRow.row.isHtml ? htmlAnswer : plainAnswer
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        height: 1
        color: AppColors.borderLight
    }

    Component {
        id: plainAnswer
        ZvRichText {
            objectName: "helpAnswer"
            text: questionRow.row.answer
            lineHeight: 1.55
            font.family: "Poppins"; font.pixelSize: 12
            color: questionRow.answerColor
            onLinkActivated: link => questionRow.linkTapped(link)
        }
    }
    Component {
        id: htmlAnswer
        HtmlQuestionContentView {
            objectName: "helpAnswer"
            html: questionRow.row.answer
            isLight: !AppColors.dark
            fontSize: 12
            fontFamily: "Poppins"
            textColor: questionRow.answerColor
            linkColor: questionRow.accent
            opensLinks: true
            onLinkActivated: href => questionRow.linkTapped(href)
            ZvLinkStops {}
        }
    }
}
