import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Zolvani

// The announced ceremony: its countdown, date and venue, and the student's
// answer to the invitation with the guests they bring. Every change goes
// through the hub's state holder; the card draws what it is given.
Rectangle {
    id: card
    required property FestoraHubScreenState hub
    property color textColor: "white"
    radius: 20
    color: AppColors.dark ? "#2A2A2E" : "#16140F"
    border.width: AppColors.dark ? 1 : 0
    border.color: AppColors.borderLight
    implicitHeight: column.implicitHeight + 32
    height: implicitHeight
    // The light theme's diagonal, from the top left to the bottom right.
    Shape {
        objectName: "festoraCardGradient"
        visible: !AppColors.dark
        anchors.fill: parent
        readonly property real r: card.radius
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: card.width; y2: card.height
                GradientStop { position: 0; color: "#16140F" }
                GradientStop { position: 1; color: "#2A2410" }
            }
            startX: card.radius; startY: 0
            PathLine { x: card.width - card.radius; y: 0 }
            PathArc { x: card.width; y: card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.width; y: card.height - card.radius }
            PathArc { x: card.width - card.radius; y: card.height; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.radius; y: card.height }
            PathArc { x: 0; y: card.height - card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: 0; y: card.radius }
            PathArc { x: card.radius; y: 0; radiusX: card.radius; radiusY: card.radius }
        }
    }

    Column {
        id: column
        x: 16; y: 16
        width: card.width - 32
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(tag.height, countdownText.implicitHeight)
            ZvTag {
                id: tag
                label: "UPCOMING"
                background: "#E5484D"; hasBackground: true
                foreground: "white"; hasForeground: true
            }
            Text {
                id: countdownText
                objectName: "festoraCountdown"
                visible: card.hub.countdown !== ""
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                textFormat: Text.StyledText
                text: card.hub.countdownStyled
                color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.7)
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                Accessible.role: Accessible.StaticText
                Accessible.name: card.hub.countdown
            }
        }
        Text {
            objectName: "festoraUpcomingTitle"
            width: parent.width
            text: card.hub.upcomingTitle
            textFormat: Text.PlainText
            color: card.textColor
            font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.ExtraBold
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: card.hub.upcomingWhen
            textFormat: Text.PlainText
            color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.8)
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: card.hub.upcomingWhere
            textFormat: Text.PlainText
            color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.8)
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
            wrapMode: Text.Wrap
        }

        // No answer yet: the question and its three answers.
        Column {
            objectName: "festoraQuestion"
            visible: card.hub.answer === ""
            width: parent.width
            spacing: 10
            Text {
                text: "Will you be there?"
                color: card.textColor
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
            }
            // Sized in C++ from the labels measured at the text scale: one
            // row while they fit, else "Yes" over the other two.
            Item {
                id: answers
                objectName: "festoraAnswers"
                readonly property var fit: card.hub.answerFit(width, AppTheme.textScale)
                width: parent.width
                height: fit.twoLines ? 44 * 2 + 8 : 44
                FestoraDarkButton {
                    color: card.textColor
                    objectName: "festoraAnswerYes"
                    filled: true
                    label: "Yes, I'll attend"
                    pixelSize: answers.fit.pixelSize; sideSpace: answers.fit.sideSpace
                    width: answers.fit.yesWidth
                    onTap: card.hub.answerWith("yes")
                }
                FestoraDarkButton {
                    color: card.textColor
                    objectName: "festoraAnswerMaybe"
                    label: "Maybe"
                    pixelSize: answers.fit.pixelSize; sideSpace: answers.fit.sideSpace
                    x: answers.fit.twoLines ? 0 : answers.fit.yesWidth + 8
                    y: answers.fit.twoLines ? 52 : 0
                    width: answers.fit.maybeWidth
                    onTap: card.hub.answerWith("maybe")
                }
                FestoraDarkButton {
                    color: card.textColor
                    objectName: "festoraAnswerNo"
                    label: "Can't make it"
                    pixelSize: answers.fit.pixelSize; sideSpace: answers.fit.sideSpace
                    x: answers.fit.twoLines ? answers.fit.maybeWidth + 8 : answers.fit.yesWidth + answers.fit.maybeWidth + 16
                    y: answers.fit.twoLines ? 52 : 0
                    width: answers.fit.noWidth
                    onTap: card.hub.answerWith("no")
                }
            }
        }

        // Coming: the guests they bring and a way to change the answer.
        Column {
            objectName: "festoraAttending"
            visible: card.hub.answer === "yes"
            width: parent.width
            spacing: 12
            Rectangle {
                width: parent.width
                height: attendingColumn.implicitHeight + 28
                radius: 14
                color: Qt.rgba(0.118, 0.62, 0.353, 0.16)
                border.width: 1
                border.color: Qt.rgba(0.118, 0.62, 0.353, 0.35)
                Column {
                    id: attendingColumn
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 10
                    Text {
                        objectName: "festoraAttendingTitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "✓ You're attending"
                        color: "#1E9E5A"
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                    }
                    Item {
                        width: parent.width
                        height: Math.max(44, guestsLabel.implicitHeight)
                        Text {
                            id: guestsLabel
                            objectName: "festoraGuestsLabel"
                            // Beside the stepper, on two lines when the text is large.
                            anchors { left: parent.left; right: stepper.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            wrapMode: Text.Wrap
                            text: "Guests with you"
                            color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.8)
                            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                        }
                        Row {
                            id: stepper
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            FestoraStepButton {
                                color: card.textColor
                                objectName: "festoraFewerGuests"
                                name: "Fewer guests"
                                glyph: "remove"
                                enabled: card.hub.guests > 0
                                onTap: card.hub.setGuests(card.hub.guests - 1)
                            }
                            Text {
                                objectName: "festoraGuests"
                                width: Math.max(32, implicitWidth)
                                height: 44
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: card.hub.guests
                                textFormat: Text.PlainText
                                color: card.textColor
                                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.ExtraBold
                                Accessible.name: card.hub.guests + " guests"
                            }
                            FestoraStepButton {
                                color: card.textColor
                                objectName: "festoraMoreGuests"
                                name: "More guests"
                                glyph: "add"
                                enabled: card.hub.guests < card.hub.maxGuests
                                onTap: card.hub.setGuests(card.hub.guests + 1)
                            }
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 10
                ZvPrimaryButton {
                    objectName: "festoraAddToCalendar"
                    brand: true
                    width: (parent.width - 10) * 3 / 5
                    label: "Add to calendar"
                    onTap: card.hub.addToCalendar()
                }
                FestoraDarkButton {
                    color: card.textColor
                    objectName: "festoraChangeAttending"
                    width: (parent.width - 10) * 2 / 5
                    height: 50
                    pixelSize: 15 * AppTheme.textScale; sideSpace: 16
                    label: "Change"
                    onTap: card.hub.changeAnswer()
                }
            }
        }

        // Maybe or not coming: what that means, and a way to change it.
        Item {
            objectName: "festoraAnswered"
            visible: card.hub.answer === "maybe" || card.hub.answer === "no"
            width: parent.width
            height: Math.max(answeredText.implicitHeight, 44)
            Text {
                id: answeredText
                objectName: "festoraAnsweredText"
                anchors { left: parent.left; right: changeAnswered.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: card.hub.answeredMessage
                textFormat: Text.PlainText
                color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.8)
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                wrapMode: Text.Wrap
            }
            FestoraDarkButton {
                id: changeAnswered
                color: card.textColor
                objectName: "festoraChangeAnswered"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                label: "Change"
                onTap: card.hub.changeAnswer()
            }
        }

        Text {
            objectName: "festoraAttendingCount"
            width: parent.width
            text: card.hub.attending
            textFormat: Text.PlainText
            color: Qt.rgba(card.textColor.r, card.textColor.g, card.textColor.b, 0.6)
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
            elide: Text.ElideRight
        }
    }
}
