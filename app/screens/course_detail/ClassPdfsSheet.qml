import QtQuick
import QtQuick.Layouts
import Zolvani

// The PDFs attached to one class, in the order the class lists them. A tap
// on a card or its chip opens that PDF; the sheet stays open underneath the
// viewer. As tall as its content, at most 70 % of the page.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: sheet
    objectName: "classPdfsSheet"
    property var pageState
    property real maxHeight: 600
    readonly property var pdfs: pageState.classPdfs
    visible: !!pdfs.open
    color: AppColors.surface
    radius: 20
    height: Math.min(maxHeight, content.implicitHeight + 24)

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        spacing: 10
        Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
        Text { text: "Class PDF"; font.pixelSize: 17; font.weight: Font.Bold; color: cd.ink }
        Text {
            objectName: "classPdfsTitle"
            Layout.fillWidth: true
            text: sheet.pdfs.title || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(cards.implicitHeight, sheet.maxHeight - 110)
            contentHeight: cards.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: cards
                width: parent.width
                spacing: 10
                Repeater {
                    model: sheet.pdfs.rows || []
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        objectName: "classPdfCard_" + (modelData.id || "")
                        width: parent ? parent.width : 0
                        implicitHeight: cardRow.implicitHeight + 24
                        radius: 14
                        color: AppColors.containerColor
                        border.color: AppColors.containerBorderColor
                        function openIt() { sheet.pageState.openClassPdf(sheet, card.modelData.id || "") }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: card.openIt()
                        }
                        RowLayout {
                            id: cardRow
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                            spacing: 12
                            Rectangle {
                                Layout.preferredWidth: 40; Layout.preferredHeight: 40; radius: 10
                                color: AppColors.tintRed
                                Text { anchors.centerIn: parent; text: "description"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.accentRed }
                            }
                            Text {
                                objectName: "classPdfName"
                                Layout.fillWidth: true
                                text: card.modelData.title || ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                font.pixelSize: 14; font.weight: Font.DemiBold
                                color: cd.ink
                            }
                            ActionChip {
                                objectName: "classPdfView_" + (card.modelData.id || "")
                                label: "View"
                                tone: cd.indigo
                                onTap: card.openIt()
                            }
                        }
                    }
                }
            }
        }
    }
}
