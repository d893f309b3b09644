import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The student's attempts of one kind of test (and package), each with its
// solutions and analysis once they are released.
Rectangle {
    id: screen
    objectName: "analyseScreen"
    color: AppColors.surface
    property string testType
    property string packageId

    AnalyseListState {
        id: analyse
        objectName: "analyseState"
        testType: screen.testType
        packageId: screen.packageId
    }

    ZvKeysInSight { flickable: list }
    ZvAppHeader {
        id: header
        objectName: "analyseHeader"
        width: parent.width
        title: "Analyse"
        onBack: AppRouter.maybePop()
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        ZvSpinner {
            objectName: "analyseSpinner"
            anchors.centerIn: parent
            visible: analyse.attempts.loading && analyse.attempts.count === 0
            size: 28
            color: "#E8A500"
        }
        ZvLoadError {
            objectName: "analyseError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: !analyse.attempts.loading && analyse.attempts.errorText !== ""
            error: analyse.attempts.errorText
            onRetry: analyse.retry()
        }
        Text {
            objectName: "analyseEmpty"
            anchors.centerIn: parent
            visible: !analyse.attempts.loading && analyse.attempts.errorText === "" && analyse.attempts.count === 0
            text: "No data found"
            font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary
        }
        ListView {
            id: list
            objectName: "analyseList"
            anchors.fill: parent
            visible: analyse.attempts.count > 0
            model: analyse.attempts
            clip: true
            topMargin: 10; bottomMargin: 24
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            delegate: Item {
                id: rowItem
                required property var attempt
                required property int index
                objectName: "analyseRow" + index
                width: list.width
                height: card.height
                Rectangle {
                    id: card
                    width: Math.min(rowItem.width - 32, 700)
                    x: (rowItem.width - width) / 2
                    height: content.implicitHeight + 24
                    radius: 14
                    color: AppColors.containerColor
                    border.width: 1
                    border.color: AppColors.borderLight
                    Row {
                        id: content
                        x: 8; y: 12
                        width: parent.width - 20
                        spacing: 8
                        Text {
                            textFormat: Text.PlainText
                            width: 32
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: rowItem.attempt.number
                            font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.Bold
                            color: AppColors.textTertiary
                        }
                        Column {
                            width: parent.width - 40
                            spacing: 4
                            Text {
                                textFormat: Text.PlainText
                                objectName: "analyseRowTitle"
                                width: parent.width
                                text: rowItem.attempt.title
                                elide: Text.ElideRight; maximumLineCount: 1
                                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "analyseRowInfo"
                                width: parent.width
                                visible: text !== ""
                                text: rowItem.attempt.info
                                wrapMode: Text.Wrap
                                font.family: "Poppins"; font.pixelSize: 13
                                font.weight: rowItem.attempt.pending ? Font.DemiBold : Font.Normal
                                color: rowItem.attempt.pending ? "#EA9100" : AppColors.textSecondary
                            }
                            Row {
                                visible: !rowItem.attempt.pending
                                spacing: 6
                                AnalyseLink { objectName: "analyseSolution"; label: "Solution"; onTap: analyse.openSolution(rowItem.index) }
                                Text { text: "·"; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                                AnalyseLink { objectName: "analyseAnalysis"; label: "Analysis"; onTap: analyse.openAnalysis(rowItem.index) }
                            }
                        }
                    }
                }
            }
            footer: ZvMoreFooter {
                objectName: "analyseAttemptsMore"
                view: list
                loadingMore: analyse.attempts.loadingMore
                failed: analyse.attempts.loadMoreFailed
                spinnerSize: 22
                spinnerColor: "#E8A500"
                onRetry: analyse.attempts.retryLoadMore()
            }
        }
    }
}
