import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The test-series tab: the student's packages of the chosen tests mode as
// exam cards; a card opens its packages. Every decision is TestSeriesViewState's.
Rectangle {
    id: view
    objectName: "testSeriesView"
    color: AppColors.surface
    readonly property real sideMargin: width >= 720 ? 24 : 16

    TestSeriesViewState {
        id: series
        objectName: "testSeriesViewState"
    }
    // The mode is asked for once the view shows (the picker on a first visit).
    Component.onCompleted: Qt.callLater(function() {
        ZvTestsModePicker.resolve(view, function(mode) { series.setResolvedMode(mode) })
    })

    ZvSpinner {
        objectName: "testSeriesSpinner"
        visible: series.status === "loading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        size: 28
        color: "#E8A500"
    }
    ZvLoadError {
        objectName: "testSeriesError"
        visible: series.status === "failed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        error: series.errorText
        onRetry: series.retry()
    }
    Text {
        objectName: "testSeriesEmpty"
        visible: series.status === "empty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        text: "No test series yet."
        font.family: "Poppins"; font.pixelSize: 13
        color: AppColors.textSecondary
    }
    ZvKeysInSight { flickable: grid }
    ZvExamGroupGrid {
        id: grid
        objectName: "testSeriesGrid"
        visible: series.status === "cards"
        x: view.sideMargin
        width: parent.width - 2 * view.sideMargin
        height: parent.height
        topMargin: 12
        bottomMargin: 24
        clip: true
        C.ScrollBar.vertical: C.ScrollBar {}
        itemCount: series.cards.length
        itemDelegate: ZvExamGroupCard {
            property int cardIndex: -1
            readonly property var card: cardIndex >= 0 && cardIndex < series.cards.length ? series.cards[cardIndex] : ({})
            objectName: "examCard_" + (card.id || "")
            slug: card.id || ""
            name: card.name || ""
            logoUrl: card.logo === undefined ? null : card.logo
            countText: card.countText || null
            onTap: series.openCard(cardIndex)
        }
    }
}
