import QtQuick
import Zolvani

// A button of the days stepper: a tap steps once, a hold repeats (the
// holder keeps the timer); inert and at 35% at its bound.
PlannerTap {
    id: button
    property string glyph
    property int delta
    property StudyPlannerScreenState holder
    property bool active: true
    enabled: active
    opacity: active ? 1 : 0.35
    width: 32; height: 32
    ringRadius: 16
    onPressed: holder.pressDays(delta)
    onReleased: holder.releaseDays()
    onCanceled: holder.releaseDays()
    onClicked: holder.clickDays(delta)
    onTapped: { }
    onEnabledChanged: if (!enabled) holder.releaseDays()
    Rectangle { anchors.fill: parent; radius: 16; color: AppColors.dark ? AppColors.softBg : "#F4F3F0" }
    Text { anchors.centerIn: parent; text: button.glyph; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
}
