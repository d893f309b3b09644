import QtQuick
import Zolvani

// The rounded card that groups planner content.
Rectangle {
    radius: 18
    color: AppColors.card
    border.width: 1
    border.color: AppColors.borderLight
}
