import QtQuick
import QtQuick.Layouts
import Zolvani

// A PDF of the course in a list of the course page: its glyph, its title and
// the chip that opens it (only the chip does).
Item {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: row
    property var item: ({})
    // In the folder tree the PDF takes the folder tile's shape.
    property bool folderTile: false
    signal open(string pdfId)
    objectName: "pdfRow_" + (item.id || "")
    implicitHeight: Math.max(56, layout.implicitHeight + 20)
    RowLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 12 }
        spacing: 12
        FolderTile { visible: row.folderTile; glyph: "picture_as_pdf" }
        Rectangle {
            visible: !row.folderTile
            width: 40; height: 40; radius: 20
            color: cd.indigoSoft
            Text { anchors.centerIn: parent; text: "picture_as_pdf"; font.family: "Material Icons Round"; font.pixelSize: 20; color: cd.indigo }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: row.item.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 14; font.weight: Font.DemiBold
                color: cd.ink
            }
            ActionChip {
                objectName: "coursePdfView"
                label: "View PDF"
                glyph: "description"
                solid: true
                tone: cd.indigoSolid
                onTap: row.open(row.item.id || "")
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
}
