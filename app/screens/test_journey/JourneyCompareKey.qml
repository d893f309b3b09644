import QtQuick
import Zolvani

// The swatches of a detail card's bars: "You", then each comparison shown;
// nothing without a comparison.
Row {
    id: key
    // The labels of the comparisons shown, in order ("Topper", "Average").
    property var comparisons: []
    readonly property bool dark: AppColors.dark
    readonly property color muted: dark ? "#9A958C" : "#8A857C"
    visible: comparisons.length > 0
    height: visible ? implicitHeight : 0
    leftPadding: 4; rightPadding: 4; bottomPadding: 10
    spacing: 14

    Repeater {
        model: key.comparisons.length > 0 ? ["You"].concat(key.comparisons) : []
        Row {
            required property string modelData
            objectName: "journeyCompareKey_" + modelData
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 6; radius: 3
                color: parent.modelData === "Topper" ? (key.dark ? "#5E574C" : "#E2CFB8")
                     : (key.dark ? "#45423D" : "#E7E4DF")
                gradient: parent.modelData === "You" ? youFill : null
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: parent.modelData
                color: key.muted
                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            }
        }
    }
    Gradient {
        id: youFill
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#A9703A" }
        GradientStop { position: 1; color: "#D9A36A" }
    }
}
