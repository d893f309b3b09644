import QtQuick
import QtQuick.Templates as T
import Zolvani

// One legal document: headed sections of paragraphs and numbered lists, the
// company card, and for a signed-in student the way to the support chat.
Item {
    id: screen
    objectName: "legalDocumentScreen"
    // The document as LegalDocument::toView() gives it.
    property var document: ({})
    property var zvRouteKey: 0

    readonly property color accent: AppColors.dark ? "#FFD400" : "#8A6420"

    component BodyText: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 13 * AppTheme.textScale
        lineHeight: 1.7
        wrapMode: Text.Wrap
        // Paper at 86 % on the dark theme.
        color: AppColors.dark ? Qt.rgba(0xF5 / 255, 0xF3 / 255, 0xEE / 255, 0.86) : "#3A372F"
    }
    component Gap: Item { width: 1 }

    AccountPage {
        objectName: "legalPageFrame"
        anchors.fill: parent
        title: screen.document.headerTitle || ""

        body: Flickable {
            id: scroller
            objectName: "legalScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 8 + 32
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true

            Column {
                id: column
                objectName: "legalColumn"
                x: 18; y: 8
                width: scroller.width - 36

                Column {
                    objectName: "legalHero"
                    visible: screen.document.showHero === true
                    width: parent.width
                    Text {
                        objectName: "legalEyebrow"
                        visible: text !== ""
                        width: parent.width
                        text: screen.document.eyebrow || ""
                        font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.ExtraBold; font.letterSpacing: 0.66
                        wrapMode: Text.Wrap
                        color: screen.accent
                    }
                    Gap { height: 6; visible: (screen.document.eyebrow || "") !== "" }
                    Text {
                        objectName: "legalHeroTitle"
                        width: parent.width
                        text: screen.document.title || ""
                        font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold
                        lineHeight: 1.3
                        wrapMode: Text.Wrap
                        color: AppColors.textPrimary
                    }
                }
                Column {
                    visible: screen.document.hasUpdatedNote === true
                    width: parent.width
                    Gap { height: screen.document.showHero ? 6 : 0 }
                    Text {
                        objectName: "legalUpdatedNote"
                        width: parent.width
                        text: screen.document.updatedNote || ""
                        font.pixelSize: 11.5 * AppTheme.textScale
                        lineHeight: 1.5
                        wrapMode: Text.Wrap
                        color: AppColors.textSecondary
                    }
                    Gap { height: 4 }
                }

                Repeater {
                    model: screen.document.sections || []
                    delegate: Column {
                        id: section
                        required property var modelData
                        required property int index
                        objectName: "legalSection" + index
                        width: column.width
                        Gap { objectName: "legalSectionGap"; height: section.modelData.hasHeading ? 18 : 4 }
                        Text {
                            objectName: "legalHeading"
                            visible: section.modelData.hasHeading
                            width: parent.width
                            text: section.modelData.heading
                            textFormat: Text.PlainText
                            font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.ExtraBold
                            lineHeight: 1.35
                            wrapMode: Text.Wrap
                            color: AppColors.textPrimary
                        }
                        Repeater {
                            model: section.modelData.blocks
                            delegate: Column {
                                id: block
                                required property var modelData
                                width: section.width
                                Gap { height: 10 }
                                BodyText {
                                    objectName: "legalParagraph"
                                    visible: block.modelData.kind === "paragraph"
                                    text: block.modelData.kind === "paragraph" ? block.modelData.text : ""
                                }
                                Column {
                                    objectName: "legalNumberedList"
                                    visible: block.modelData.kind === "list"
                                    width: parent.width
                                    spacing: 6
                                    Repeater {
                                        model: block.modelData.kind === "list" ? block.modelData.rows : []
                                        delegate: Row {
                                            required property var modelData
                                            width: block.width
                                            BodyText {
                                                objectName: "legalNumber"
                                                width: 24
                                                wrapMode: Text.NoWrap
                                                text: parent.modelData.number
                                                font.weight: Font.Bold
                                            }
                                            BodyText {
                                                objectName: "legalItem"
                                                width: parent.width - 24
                                                text: parent.modelData.text
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Gap { height: 26 }
                Rectangle {
                    id: card
                    objectName: "legalCompanyCard"
                    width: parent.width
                    height: cardColumn.height + 28
                    radius: 16
                    color: AppColors.containerColor
                    border.width: 1
                    border.color: AppColors.borderLight
                    Column {
                        id: cardColumn
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 4
                        Text {
                            objectName: "legalCompanyName"
                            width: parent.width
                            text: LegalDocs.companyName
                            font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            objectName: "legalCompanyAddress"
                            width: parent.width
                            text: LegalDocs.postalAddress
                            font.pixelSize: 12 * AppTheme.textScale
                            lineHeight: 1.5
                            wrapMode: Text.Wrap
                            color: AppColors.textSecondary
                        }
                        T.AbstractButton {
                            id: call
                            objectName: "legalCallRow"
                            implicitWidth: callRow.implicitWidth + 8
                            implicitHeight: Math.max(36, callRow.implicitHeight)
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: LegalDocs.callLabel
                            TapKeys.onTapped: clicked()
                            onClicked: LegalDocs.callSupport()
                            background: Rectangle {
                                radius: 8
                                color: call.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
                            }
                            contentItem: Item {
                                Row {
                                    id: callRow
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "call"
                                        font.family: "Material Icons Round"; font.pixelSize: 15
                                        color: AppColors.textSecondary
                                    }
                                    Text {
                                        objectName: "legalCallNumber"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: LegalDocs.supportPhone
                                        font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                                        color: AppColors.textPrimary
                                    }
                                }
                            }
                            ZvFocusRing { cornerRadius: 8 }
                        }
                    }
                }
                DocChatFooter { width: parent.width }
            }
        }
    }
}
