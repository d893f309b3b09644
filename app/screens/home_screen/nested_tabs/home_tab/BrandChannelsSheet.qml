import QtQuick
import QtQuick.Templates as T
import Zolvani

// One platform's channels; a tap closes the sheet and opens the channel
// outside the program.
Column {
    id: sheet
    objectName: "brandChannelsSheet"
    property alias platform: channels.platform
    width: parent ? parent.width : 400

    BrandChannelsSheetState { id: channels }

    ZvSheetHeader {
        width: parent.width
        title: channels.title
        subtitle: channels.subtitle
        showClose: true
    }
    Item { width: 1; height: 16 }
    ListView {
        id: list
        width: parent.width
        height: Math.min(contentHeight, (Window.window ? Window.window.height : 700) * 0.6)
        spacing: 10
        clip: true
        interactive: contentHeight > height
        model: channels.rows
        delegate: T.AbstractButton {
            id: row
            required property var modelData
            required property int index
            objectName: "channelRow" + index
            width: list.width
            implicitHeight: body.implicitHeight + 24
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.spoken
            TapKeys.onTapped: clicked()
            onClicked: {
                // Opened first: closing the sheet takes its rows with it.
                channels.openRow(index)
                const s = ZvKit.sheetOf(row)
                if (s) s.done(undefined)
            }
            background: Rectangle {
                radius: 14
                color: row.pressed ? AppColors.withOpacity(channels.color, 0.10) : (AppColors.dark ? "#2A2A2E" : "#F4F3F0")
                border.width: 1
                border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
            }
            Row {
                id: body
                x: 12; y: 12
                width: parent.width - 24
                spacing: 12
                // The logo: the channel's picture in a white circle, else the
                // platform's badge.
                Rectangle {
                    width: 48; height: 48; radius: 24
                    color: "white"
                    border.width: 1
                    border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
                    Rectangle {
                        anchors.fill: parent; anchors.margins: 1
                        radius: width / 2
                        visible: !logo.visible
                        color: channels.color
                        gradient: channels.gradient.length > 0 ? badgeGradient : null
                        Gradient {
                            id: badgeGradient
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0.0; color: "#FEDA75" }
                            GradientStop { position: 0.35; color: "#FA7E1E" }
                            GradientStop { position: 0.7; color: "#D62976" }
                            GradientStop { position: 1.0; color: "#962FBF" }
                        }
                        Text { anchors.centerIn: parent; text: channels.glyph; font.family: "Material Icons Round"; font.pixelSize: 20; color: "white" }
                    }
                    CachedNetworkImage {
                        id: picture
                        visible: false
                        url: row.modelData.imageUrl
                        fit: CachedNetworkImage.Cover
                        boxWidth: 46; boxHeight: 46
                        decodeWidth: 48
                    }
                    ZvRoundedPicture {
                        id: logo
                        anchors.fill: parent; anchors.margins: 1
                        visible: row.modelData.imageUrl !== "" && picture.status === CachedNetworkImage.Ready
                        source: picture
                    }
                }
                Column {
                    width: parent.width - 48 - 20 - 24
                    anchors.verticalCenter: parent.verticalCenter
                    Row {
                        width: parent.width
                        spacing: 6
                        Text {
                            objectName: "channelName" + row.index
                            width: Math.min(implicitWidth, parent.width - (mainPill.visible ? mainPill.width + 6 : 0))
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight; maximumLineCount: 1
                            font.family: "Poppins"; font.pixelSize: 15; font.bold: true
                            color: AppColors.textPrimary
                        }
                        Rectangle {
                            id: mainPill
                            objectName: "channelMainPill" + row.index
                            visible: row.modelData.isMain
                            anchors.verticalCenter: parent.verticalCenter
                            width: mainText.implicitWidth + 14; height: mainText.implicitHeight + 4
                            radius: height / 2
                            color: AppColors.withOpacity(channels.color, AppColors.dark ? 0.20 : 0.12)
                            Text {
                                id: mainText
                                anchors.centerIn: parent
                                text: "Main"
                                font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale; font.bold: true
                                color: AppColors.dark ? Qt.tint(channels.color, "#8AFFFFFF") : Qt.tint(channels.color, "#26000000")
                            }
                        }
                    }
                    Text {
                        objectName: "channelAudience" + row.index
                        visible: row.modelData.audience !== ""
                        topPadding: 2
                        text: row.modelData.audience
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textSecondary
                    }
                    Text {
                        visible: row.modelData.about !== ""
                        width: parent.width
                        topPadding: 4
                        text: row.modelData.about
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; lineHeight: 1.35
                        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                }
                Text {
                    text: channels.glyph
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: channels.color
                }
            }
            ZvFocusRing { cornerRadius: 14 }
        }
    }

}
