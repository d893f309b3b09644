import QtQuick
import Zolvani

// The class's PDFs and the files shared in the room as one card of rows,
// and below it a bubble for every audio file shared in the room.
Column {
    id: list
    objectName: "classPdfList"
    required property VideoPlayerScreenState pageState
    // The row of pageState.pdfRows the student picked.
    signal openRow(int row)
    readonly property var rows: pageState.pdfRows
    spacing: 12

    ZvListCard {
        visible: list.rows.length > 0
        width: parent.width
        Repeater {
            model: list.rows
            ZvListRow {
                required property var modelData
                required property int index
                objectName: "classPdfRow_" + index
                width: parent ? parent.width : 0
                glyph: "picture_as_pdf"
                iconTint: "#E5484D"
                title: modelData.title
                titleMaxLines: 2
                subtitle: modelData.subtitle
                isLast: index === list.rows.length - 1
                onTap: list.openRow(index)
            }
        }
    }
    Repeater {
        model: list.pageState.sharedAudio
        ChatAudioBubble {
            required property string modelData
            objectName: "classPdfAudio"
            width: list.width
            url: modelData
            player: list.pageState
        }
    }
}
