import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Filter options": three kinds of question with the current section's
// counts. A tick changes the flag at once; "Filter" applies the flags to
// every section, "Cancel" leaves the lists as they are.
T.Popup {
    id: dialog
    objectName: "solutionFilterDialog"
    required property var solution
    property int revision: 0
    modal: true
    // No tap outside closes it; Escape is "Cancel", Enter is "Filter".
    closePolicy: T.Popup.CloseOnEscape
    focus: true
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(340, (parent ? parent.width : 360) - 32)
    padding: 20
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: "#66000000" }
    background: Rectangle { radius: 12; color: AppTheme.data.dialogBackground }

    // The choices are made when the dialog first opens, not with the screen.
    property bool contentWanted: false
    // Where the keys were as it opened (the palette's filter button): they
    // go back there as they came, its ring too when Tab had brought them.
    property var keysKept
    onAboutToShow: {
        contentWanted = true
        keysKept = ZvKit.keepKeys(dialog, undefined)
    }
    onClosed: ZvKit.giveKeysBack(dialog, keysKept)

    contentItem: Loader {
        focus: true
        active: dialog.contentWanted
        sourceComponent: choices
    }
    Component {
        id: choices
        Column {
            spacing: 6
            focus: true
            TapKeys.onTapped: { dialog.solution.applyFilter(); dialog.close() }
            Text {
                text: "Filter options"
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.DemiBold
                color: AppColors.textPrimary
                bottomPadding: 8
            }
            Repeater {
                model: [
                    { label: "Not Answered", count: dialog.solution.notAnsweredCount + dialog.solution.notVisitedCount },
                    { label: "Correct", count: dialog.solution.correctCount },
                    { label: "Incorrect", count: dialog.solution.incorrectCount }
                ]
                T.ItemDelegate {
                    id: row
                    required property int index
                    required property var modelData
                    objectName: "filterRow" + index
                    readonly property bool ticked: (dialog.revision, dialog.solution.filterFlag(index))
                    width: parent.width
                    height: 40
                    // A delegate takes no focus by default: the rows are the dialog's choices.
                    focusPolicy: Qt.StrongFocus
                    onClicked: dialog.solution.toggleFilterFlag(index)
                    ZvFocusRing { cornerRadius: 6 }
                    background: Rectangle { radius: 6; color: row.hovered ? AppColors.containerColor : "transparent" }
                    contentItem: Item {
                        Text {
                            id: box
                            objectName: "filterBox"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.ticked ? "check_box" : "check_box_outline_blank"
                            font.family: "Material Icons Round"; font.pixelSize: 24
                            color: row.ticked ? "#2196F3" : AppColors.textSecondary
                        }
                        Text {
                            anchors.left: box.right; anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 15; color: AppColors.textPrimary
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: "(" + row.modelData.count + ")"
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 15; color: AppColors.textSecondary
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                topPadding: 12
                spacing: 10
                T.Button {
                    id: cancel
                    objectName: "filterCancel"
                    width: 96; height: 38
                    onClicked: dialog.close()
                    ZvFocusRing { cornerRadius: 8 }
                    contentItem: Text { text: "Cancel"; color: "white"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    background: Rectangle { radius: 8; color: "#F44336" }
                }
                T.Button {
                    objectName: "filterApply"
                    width: 96; height: 38
                    onClicked: { dialog.solution.applyFilter(); dialog.close() }
                    ZvFocusRing { cornerRadius: 8 }
                    contentItem: Text { text: "Filter"; color: "white"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    background: Rectangle { radius: 8; color: "#151F42" }
                }
            }
        }
    }
}
