import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Your weak & strong chapters": tabs, chapter cards with their tiles.
Column {
    id: block
    objectName: "chaptersBlock"
    property var data_: ({mode: "none"})
    property Flickable flickable
    property bool pageActive: true
    signal near()
    signal tabSelected(int tab)
    signal toggleAll()
    signal questionTapped(string questionId, int number)
    width: parent ? parent.width : 360
    visible: data_.mode !== "none"
    // Hidden blocks take no room inside their scroll anchor.
    height: visible ? implicitHeight : 0

    AnalysisHeading { title: "Your weak & strong chapters" }
    AnalysisLoadWhenNear {
        visible: block.data_.mode === "placeholder"
        flickable: block.flickable
        pageActive: block.pageActive && visible
        identity: block.data_.identity
        onNear: block.near()
        ZvShimmer { width: parent.width; height: 420; radius: 16 }
    }
    Column {
        visible: block.data_.mode === "content"
        width: parent.width
        spacing: 10
        Row {
            spacing: 8
            Repeater {
                model: ["Weak", "Average", "Strong"]
                T.AbstractButton {
                    ZvFocusRing { cornerRadius: 12 }
                    required property var modelData
                    required property int index
                    objectName: "topicTab" + modelData
                    readonly property bool selected: block.data_.tab === index
                    height: 32
                    implicitWidth: tabText.implicitWidth + 28
                    Accessible.role: Accessible.Button
                    Accessible.checked: selected
                    onClicked: block.tabSelected(index)
                    background: Rectangle {
                        radius: 16
                        color: parent.selected ? "#F53101" : AppColors.containerColor
                        border.width: 1
                        border.color: parent.selected ? "#F53101" : (AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : "#E5E7EB")
                        gradient: parent.selected ? pillGradient : null
                        Gradient { id: pillGradient; orientation: Gradient.Horizontal; GradientStop { position: 0; color: "#FF744D" } GradientStop { position: 1; color: "#F53101" } }
                    }
                    contentItem: Text { id: tabText; text: modelData; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.family: "Poppins"; font.pixelSize: 12; font.weight: parent.selected ? Font.Bold : Font.Normal; color: parent.selected ? "white" : AppColors.textPrimary }
                }
            }
        }
        AnalysisCard {
            visible: (block.data_.emptyText || "") !== ""
            Text { width: parent.width; wrapMode: Text.Wrap; text: block.data_.emptyText || ""; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        Repeater {
            model: block.data_.cards || []
            AnalysisCard {
                required property var modelData
                padding: 14
                Column {
                    width: parent.width
                    readonly property color figureColor: block.data_.tab === 2 ? AnalysisColors.correctText
                                                       : block.data_.tab === 1 ? (AppColors.dark ? "#FFD400" : "#8A6420")
                                                       : (modelData.zero ? AnalysisColors.wrongText : AnalysisColors.coralText)
                    spacing: 8
                    Item {
                        width: parent.width; height: Math.max(chTitle.implicitHeight, chFigure.implicitHeight)
                        Text { textFormat: Text.PlainText; id: chTitle; width: parent.width - chFigure.implicitWidth - 10; text: modelData.title; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Text { id: chFigure; anchors.right: parent.right; text: modelData.figure; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: parent.parent.figureColor }
                    }
                    AnalysisBar {
                        width: parent.width; thickness: 5; value: modelData.fraction
                        color: block.data_.tab === 2 ? "#1E9E53" : block.data_.tab === 1 ? "#E8A500" : "transparent"
                    }
                    Text { visible: modelData.tiles.length > 0; text: "Questions"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                    Flow {
                        width: parent.width
                        Repeater {
                            model: modelData.tiles
                            QuestionChip {
                                required property var modelData
                                number: modelData.number
                                outcome: modelData.outcome
                                onClicked: block.questionTapped(modelData.questionId, modelData.number)
                            }
                        }
                    }
                }
            }
        }
        T.AbstractButton {
            ZvFocusRing { cornerRadius: 12 }
            visible: (block.data_.link || "") !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            height: 32
            implicitWidth: linkText.implicitWidth + 20
            onClicked: block.toggleAll()
            contentItem: Text { id: linkText; text: block.data_.link || ""; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AnalysisColors.coralText }
        }
    }
}
