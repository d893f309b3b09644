import QtQuick
import Zolvani

// The journey of one test-series package.
JourneyPage {
    id: screen
    objectName: "testJourneyScreen"
    property string packageId
    property string packageName
    property bool openedFromPackage: false
    journey: holder
    JourneyPageState {
        id: holder
        objectName: "testJourneyState"
        page: JourneyPageState.Series
        packageId: screen.packageId
        packageName: screen.packageName
        openedFromPackage: screen.openedFromPackage
    }
}
