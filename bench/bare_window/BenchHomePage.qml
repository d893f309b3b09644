import QtQuick
import Zolvani

// The home tab's page on a page of its own, so that it can be opened again
// and again with the service's answers of another size.
Rectangle {
    color: AppColors.surface
    NestedHomeScreen { anchors.fill: parent }
}
