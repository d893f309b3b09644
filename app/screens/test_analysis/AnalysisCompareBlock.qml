import QtQuick
import Zolvani

// The comparison with the topper, the topper's own note, or its placeholder.
Column {
    id: block
    objectName: "compareBlock"
    property var data_: ({mode: "none"})
    property Flickable flickable
    property bool pageActive: true
    signal near()
    width: parent ? parent.width : 360
    visible: data_.mode !== "none"
    // Hidden blocks take no room inside their scroll anchor.
    height: visible ? implicitHeight : 0

    AnalysisHeading { title: block.data_.mode === "topper" ? "Top score" : "Compare with topper" }
    // The note and the card are made for the mode that shows them.
    Loader {
        width: parent.width
        active: block.data_.mode === "topper"
        visible: active
        sourceComponent: AnalysisCard {
            objectName: "topperNote"
            Row {
                spacing: 10
                width: parent.width
                Text { text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.dark ? "#FFD400" : "#E8A500" }
                Text { width: parent.width - 32; wrapMode: Text.Wrap; text: "You're the topper — no one has scored higher on this test."; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            }
        }
    }
    AnalysisLoadWhenNear {
        visible: block.data_.mode === "placeholder"
        flickable: block.flickable
        pageActive: block.pageActive && visible
        identity: block.data_.identity
        onNear: block.near()
        ZvShimmer { width: parent.width; height: 240; radius: 16 }
    }
    Loader {
        width: parent.width
        active: block.data_.mode === "card"
        visible: active
        sourceComponent: AnalysisCard {
            objectName: "compareCard"
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: block.data_.rows || []
                    Row {
                        required property var modelData
                        width: parent.width
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spoken
                        Text { width: 56; text: modelData.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                        AnalysisBar { width: parent.width - 56 - 82; thickness: 8; value: modelData.fraction; color: AnalysisColors.outcome(modelData.color); anchors.verticalCenter: parent.verticalCenter }
                        Row {
                            width: 82
                            layoutDirection: Qt.RightToLeft
                            Text { text: modelData.accuracyText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                            Text { text: modelData.scoreText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                    }
                }
                Text { text: block.data_.caption || ""; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
            }
        }
    }
}
