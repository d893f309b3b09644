import QtQuick
import Zolvani

// The first card: cut-off verdict, rank gauge, your score and exam readiness.
AnalysisCard {
    id: card
    objectName: "keyAnalysisCard"
    property var data_: ({})
    highlight: true
    Column {
        width: parent.width
        spacing: 14
        Item {
            width: parent.width; height: keyTitle.implicitHeight
            Text { id: keyTitle; text: "KEY ANALYSIS"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 1.2; color: AppColors.textSecondary }
            Row {
                objectName: "cutoffVerdict"
                visible: card.data_.hasCutoff === true
                anchors.right: parent.right
                spacing: 4
                readonly property color tone: card.data_.above ? AnalysisColors.correctText : AnalysisColors.wrongText
                Text { text: card.data_.above ? "check_circle" : "error"; font.family: "Material Icons Round"; font.pixelSize: 14; color: parent.tone; anchors.verticalCenter: parent.verticalCenter }
                Text { text: card.data_.verdict || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: parent.tone }
            }
        }
        Item {
            objectName: "rankBlock"
            visible: card.data_.showRank === true || card.data_.rankSpinner === true
            width: parent.width
            height: card.data_.showRank ? 92 + takers.implicitHeight + 4 : 24
            Accessible.role: Accessible.StaticText
            Accessible.name: card.data_.rankSpoken || ""
            RankGaugePainter {
                visible: card.data_.showRank === true
                width: 170; height: 92
                anchors.horizontalCenter: parent.horizontalCenter
                fraction: card.data_.gaugeFraction || 0
                trackColor: AppColors.dark ? AnalysisColors.track : "#EBD5CE"
                Text {
                    objectName: "rankText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: card.data_.rankText || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: card.data_.rankFontSize || 26; font.weight: Font.ExtraBold
                    color: AppColors.textPrimary
                }
            }
            Text {
                id: takers
                visible: card.data_.showRank === true
                y: 96
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.data_.takersText || ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
            }
            Loader {
                anchors.centerIn: parent
                active: card.data_.rankSpinner === true
                sourceComponent: ZvSpinner { size: 18; color: "#F53101" }
            }
        }
        Column {
            width: parent.width
            spacing: 8
            Item {
                width: parent.width; height: scoreRow.height
                Row {
                    id: scoreRow
                    spacing: 10
                    Rectangle {
                        width: 34; height: 34; radius: 17
                        color: AppColors.dark ? Qt.rgba(1, 0.54, 0.45, 0.14) : "#FFEDE8"
                        anchors.verticalCenter: parent.verticalCenter
                        Text { anchors.centerIn: parent; text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AnalysisColors.coralText }
                    }
                    Column {
                        Text { text: "Your score"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        Row {
                            Text { objectName: "scoreText"; text: card.data_.scoreText || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                            Text { text: card.data_.scoreTail || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary; anchors.baseline: parent.children[0].baseline }
                        }
                    }
                }
                Text {
                    objectName: "vsCutoff"
                    visible: card.data_.hasCutoff === true
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    text: card.data_.vsCutoff || ""
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                    color: card.data_.above ? AnalysisColors.correctText : AnalysisColors.wrongText
                }
            }
            AnalysisBar { width: parent.width; value: card.data_.scoreFraction || 0; thickness: 4 }
        }
        // The readiness comes with the cohort's figures, after the first frame.
        Loader {
            width: parent.width
            active: card.data_.showReadiness === true
            visible: active
            sourceComponent: Column {
                objectName: "readinessBox"
                width: parent ? parent.width : 0
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: "Exam readiness " + (card.data_.readiness || "") + " out of 100"
                Item {
                    width: parent.width; height: readyTitle.implicitHeight
                    Text { id: readyTitle; text: "EXAM READINESS"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 1.2; color: AppColors.textSecondary }
                    Row {
                        anchors.right: parent.right
                        Text { text: card.data_.readiness || ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold; color: AnalysisColors.coralText }
                        Text { text: "/100"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary; anchors.bottom: parent.children[0].bottom; anchors.bottomMargin: 2 }
                    }
                }
                Item {
                    width: parent.width; height: 14
                    AnalysisBar { width: parent.width; thickness: 7; anchors.verticalCenter: parent.verticalCenter; value: card.data_.readinessFraction || 0 }
                    Rectangle {
                        width: 14; height: 14; radius: 7
                        x: Math.max(0, Math.min(1, card.data_.readinessFraction || 0)) * parent.width - 7
                        color: "white"; border.width: 3.5; border.color: "#F53101"
                    }
                }
            }
        }
    }
}
