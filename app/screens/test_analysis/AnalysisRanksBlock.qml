import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Ranks": the student's own rank and the top rankers, page by page.
Column {
    id: block
    objectName: "ranksBlock"
    property var data_: ({show: false})
    property Flickable flickable
    property bool pageActive: true
    signal near()
    signal viewAll()
    width: parent ? parent.width : 360
    readonly property bool isVisible: data_.show === true
    height: isVisible ? implicitHeight : 0
    opacity: isVisible ? 1 : 0

    readonly property color youFill: AppColors.dark ? "#2B1A16" : "#FFF2EE"
    readonly property color youBorder: AppColors.dark ? "#4A2A22" : "#F3B7A8"

    AnalysisHeading { visible: block.isVisible; title: "Ranks" }
    Column {
        width: parent.width
        visible: block.data_.hasRank === true
        Text { bottomPadding: 8; text: "Your rank"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary; Accessible.role: Accessible.Heading }
        Rectangle {
            objectName: "myRankRow"
            width: parent.width; height: 56; radius: 12
            color: block.youFill; border.width: 1; border.color: block.youBorder
            Row {
                x: 10; anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20
                Text { width: 44; horizontalAlignment: Text.AlignHCenter; text: block.data_.myRankText || ""; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: AnalysisColors.coralText; anchors.verticalCenter: parent.verticalCenter }
                Rectangle { width: 34; height: 34; radius: 17; color: "#F53101"; anchors.verticalCenter: parent.verticalCenter
                    Text { anchors.centerIn: parent; text: "You"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: "white" } }
                Item { width: 12; height: 1 }
                Text { width: parent.width - 44 - 34 - 12 - myScore.width; text: "Your rank"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                Row {
                    id: myScore
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: block.data_.myScore || ""; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Text { text: block.data_.myMax || ""; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: AppColors.textSecondary; anchors.baseline: parent.children[0].baseline }
                }
            }
        }
    }
    Item {
        visible: block.isVisible && block.data_.mode !== "none"
        width: parent.width; height: 18 + topTitle.implicitHeight + 8
        Text { id: topTitle; y: 18; text: "Top rankers"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
        Text { y: 18; anchors.right: parent.right; text: block.data_.mode === "list" ? (block.data_.totalText || "") : ""; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    }
    AnalysisLoadWhenNear {
        visible: block.isVisible && block.data_.mode === "placeholder"
        flickable: block.flickable
        pageActive: block.pageActive && visible
        identity: block.data_.identity
        onNear: block.near()
        ZvShimmer { objectName: "rankersPlaceholder"; width: parent.width; height: block.data_.placeholderHeight || 578; radius: 16 }
    }
    AnalysisCard {
        visible: block.isVisible && block.data_.mode === "zoneEmpty"
        Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: block.data_.zoneEmptyText || ""; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    }
    AnalysisCard {
        objectName: "toppersCard"
        visible: block.isVisible && block.data_.mode === "list"
        padding: 4
        Column {
            width: parent.width
            Repeater {
                model: block.data_.rows || []
                Column {
                    required property var modelData
                    required property int index
                    width: parent.width
                    readonly property bool prevMe: index > 0 && block.data_.rows[index - 1].me
                    Rectangle {
                        visible: index > 0 && !modelData.me && !parent.prevMe
                        x: 12; width: parent.width - 24; height: 1
                        color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.08)
                    }
                    Item {
                        objectName: "topperRow" + index
                        width: parent.width
                        height: modelData.me ? 56 + 12 : 56
                        Rectangle {
                            visible: modelData.me
                            x: 4; y: 6; width: parent.width - 8; height: parent.height - 12; radius: 12
                            color: block.youFill; border.width: 1; border.color: block.youBorder
                        }
                        Row {
                            x: 12; width: parent.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            Item {
                                width: 44; height: 34
                                Rectangle {
                                    visible: modelData.rank <= 3
                                    anchors.centerIn: parent; width: 24; height: 24; radius: 12
                                    color: modelData.rank === 1 ? "#FFD400" : modelData.rank === 2 ? "#D5D9DF" : "#E2A66B"
                                    Text { anchors.centerIn: parent; text: modelData.rank; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                                           color: modelData.rank === 1 ? "#16140F" : modelData.rank === 2 ? "#3B4252" : "#5C3310" }
                                }
                                Text {
                                    visible: modelData.rank > 3
                                    anchors.centerIn: parent
                                    text: modelData.rank
                                    textFormat: Text.PlainText
                                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                                    color: modelData.me ? AnalysisColors.coralText : AppColors.textSecondary
                                }
                            }
                            Item {
                                width: 34; height: 34
                                anchors.verticalCenter: parent.verticalCenter
                                ZvAvatar { visible: !modelData.picture; size: 34; name: modelData.name; seed: index }
                                Loader {
                                    active: !!modelData.picture
                                    anchors.fill: parent
                                    sourceComponent: ExtendedNetworkImage {
                                        id: topperPicture
                                        objectName: "topperPicture"
                                        url: modelData.picture
                                        fit: CachedNetworkImage.Cover
                                        boxWidth: 34; boxHeight: 34
                                        decodeWidth: 102; decodeHeight: 102
                                        completedComponent: Component { ZvCirclePicture { picture: topperPicture } }
                                    }
                                }
                            }
                            Item { width: 12; height: 1 }
                            Text {
                                width: parent.width - 44 - 34 - 12 - tScore.width
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight; maximumLineCount: 1
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary
                            }
                            Row {
                                id: tScore
                                anchors.verticalCenter: parent.verticalCenter
                                Text { text: modelData.scoreText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
                                Text { text: modelData.maxText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: AppColors.textSecondary; anchors.baseline: parent.children[0].baseline }
                            }
                        }
                    }
                }
            }
            Item {
                visible: block.data_.moreSpinner === true
                width: parent.width; height: 46
                ZvSpinner { anchors.centerIn: parent; size: 18; color: AnalysisColors.coralText }
            }
            Column {
                visible: (block.data_.viewAllText || "") !== ""
                width: parent.width
                Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
                T.AbstractButton {
                    ZvFocusRing { cornerRadius: 12 }
                    objectName: "viewAllRankers"
                    width: parent.width; height: 40
                    onClicked: block.viewAll()
                    contentItem: Row {
                        Item { width: (parent.width - vaText.implicitWidth - 18) / 2; height: 1 }
                        Text { id: vaText; text: block.data_.viewAllText || ""; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AnalysisColors.coralText; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AnalysisColors.coralText; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
    }
}
