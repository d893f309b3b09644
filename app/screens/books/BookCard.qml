import QtQuick
import QtQuick.Templates as T
import Zolvani

// One printed book of the listing: a 3:4 cover ("View sample" across its
// foot when the book has one), the title and its languages.
T.AbstractButton {
    id: card
    required property int index
    required property string itemId
    required property string title
    required property string cover
    required property string samplePdfUrl
    required property string languages
    property bool keyFocus: false
    signal open()
    signal sample()
    objectName: "bookCard_" + itemId
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: open()

    Rectangle {
        id: coverArea
        objectName: "bookCover"
        width: parent.width
        height: width * 4 / 3
        radius: 10
        color: AppColors.softBg
        clip: true
        Text {
            anchors.centerIn: parent
            visible: picture.status !== CachedNetworkImage.Ready
            text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 30; color: AppColors.textTertiary
        }
        CachedNetworkImage {
            id: picture
            anchors.fill: parent
            visible: card.cover !== ""
            url: card.cover
            fit: CachedNetworkImage.Contain
            decodeWidth: card.Window.width > 0 ? card.Window.width / 3 : 0
        }
        LibrarySampleButton {
            objectName: "bookViewSample"
            visible: card.samplePdfUrl !== ""
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 30
            onTap: card.sample()
        }
    }
    Text {
        id: titleText
        objectName: "bookTitle"
        anchors { top: coverArea.bottom; topMargin: 8; left: parent.left; right: parent.right }
        height: 48.75 * AppTheme.textScale
        text: card.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
        lineHeight: 1.0
        color: AppColors.textPrimary
    }
    LibraryLanguageLine {
        anchors { top: titleText.bottom; topMargin: 2; left: parent.left; right: parent.right }
        height: 16
        visible: card.languages !== ""
        showIcon: true
        text: card.languages
    }
    ZvFocusRing { control: card; cornerRadius: 10; visible: card.keyFocus }
}
