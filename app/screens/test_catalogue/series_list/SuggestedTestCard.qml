import QtQuick
import Zolvani

// The suggested test above the list, in a warm accent card.
Rectangle {
    id: card
    objectName: "suggestedCard"
    property var row: ({})
    signal start()
    signal solutions()
    signal analysis()
    radius: 16
    border.width: 1
    border.color: Qt.rgba(card.AppColors.accentAmber.r, card.AppColors.accentAmber.g, card.AppColors.accentAmber.b,
                          card.AppColors.dark ? 0.40 : 0.45)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: card.AppColors.dark ? "#2E2615" : "#FFF6DF" }
        GradientStop { position: 1; color: card.AppColors.dark ? "#1E1B16" : "#FFFDF7" }
    }
    implicitHeight: content.implicitHeight + 28

    Column {
        id: content
        x: 16; y: 14
        width: parent.width - 32
        spacing: 6
        Text {
            text: "Suggested"
            font.pixelSize: 13; font.weight: Font.DemiBold
            color: card.AppColors.accentAmber
        }
        Row {
            width: parent.width
            TestRowInfo {
                width: parent.width - (trailing.implicitWidth > 0 ? trailing.implicitWidth + 8 : 0)
                row: card.row
                nameSize: 17
                nameWeight: Font.Bold
            }
            Item { width: trailing.implicitWidth > 0 ? 8 : 0; height: 1 }
            TestRowTrailing {
                id: trailing
                width: implicitWidth
                height: implicitHeight
                row: card.row
                onStart: card.start()
            }
        }
        TestRowActions {
            visible: card.row.attempted === true
            topPadding: 6
            width: parent.width
            row: card.row
            onAgain: card.start()
            onSolutions: card.solutions()
            onAnalysis: card.analysis()
        }
    }
}
