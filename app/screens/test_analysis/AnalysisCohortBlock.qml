import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// Where everyone scored, and the rank a score would get. Each chart is
// made when its figures come, not laid out empty before.
Column {
    id: block
    property var data_: ({})
    signal scoreDragged(real value)
    width: parent ? parent.width : 360

    Loader {
        width: parent.width
        active: block.data_.showDistribution === true
        visible: active
        sourceComponent: Column {
            width: parent ? parent.width : 0
            AnalysisHeading { title: "Marks distribution" }
            AnalysisCard {
                objectName: "distributionCard"
                Column {
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width; height: whereText.implicitHeight
                        Text { id: whereText; text: "Where everyone scored"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Text { anchors.right: parent.right; text: block.data_.averages || ""; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                    }
                    MarksHistogramPainter {
                        objectName: "marksHistogram"
                        width: parent.width
                        height: 200
                        bins: block.data_.bins || []
                        maxMarks: block.data_.maxMarks || 1
                        score: block.data_.score || 0
                        gridColor: AppColors.borderLight
                        labelColor: AppColors.textSecondary
                        markerColor: AnalysisColors.coralText
                        haloColor: AppColors.containerColor
                        lineColor: AppColors.dark ? "#FF8A73" : "#CA2004"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: block.data_.histogramSpoken || ""
                    }
                }
            }
        }
    }
    Loader {
        width: parent.width
        active: block.data_.showPredictor === true
        visible: active
        sourceComponent: Column {
            width: parent ? parent.width : 0
            AnalysisHeading { title: "Rank predictor" }
            AnalysisCard {
                objectName: "predictorCard"
                Column {
                    width: parent.width
                    spacing: 10
                    Text { text: "Drag along the scale to see the rank a score would get"; width: parent.width; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: pill.implicitWidth + 24; height: 30; radius: 15
                        color: AppColors.dark ? "#F5F3EE" : "#16140F"
                        Text { id: pill; objectName: "predictorPill"; anchors.centerIn: parent; text: block.data_.pill || ""; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.dark ? "#16140F" : "white" }
                    }
                    T.Slider {
                        id: scale
                        objectName: "predictorScale"
                        width: parent.width
                        height: 28
                        from: 0
                        to: block.data_.scaleMax || 1
                        value: block.data_.scaleValue || 0
                        onMoved: block.scoreDragged(value)
                        Accessible.name: Math.round(value) + " marks"
                        background: Item {
                            Rectangle { y: (scale.height - 6) / 2; width: scale.width; height: 6; radius: 3; color: AnalysisColors.track }
                            Rectangle { y: (scale.height - 6) / 2; width: scale.visualPosition * scale.width; height: 6; radius: 3; color: "#F53101" }
                        }
                        handle: Rectangle {
                            x: scale.visualPosition * (scale.width - width)
                            y: (scale.height - height) / 2
                            width: 18; height: 18; radius: 9
                            color: "white"
                            Rectangle { anchors.centerIn: parent; width: 15; height: 15; radius: 7.5; color: "transparent"; border.width: 3; border.color: "#B4091A" }
                        }
                    }
                    Item {
                        width: parent.width; height: 14
                        Repeater {
                            model: block.data_.ticks || []
                            Text {
                                required property var modelData
                                required property int index
                                x: Math.max(0, Math.min(parent.width - implicitWidth, index * parent.width / 4 - implicitWidth / 2))
                                text: modelData
                                font.family: "Poppins"; font.pixelSize: 10; color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
