import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The player's math topics in four worlds, with the custom workout and the
// battle between them.
Item {
    id: list
    objectName: "gameCategoryList"

    GameCategoryListState {
        id: holder
        objectName: "gameCategoryListState"
    }

    function toneOf(name) {
        switch (name) {
        case "green": return WorkoutColors.tone(AppColors.tintGreen, AppColors.accentGreen)
        case "violet": return WorkoutColors.tone(AppColors.tintViolet, AppColors.accentViolet)
        case "red": return WorkoutColors.tone(AppColors.tintRed, AppColors.accentRed)
        default: return WorkoutColors.tone(AppColors.tintBlue, AppColors.accentBlue)
        }
    }

    WorkoutLoader { visible: holder.phase === "loading" }
    // A failed load is no empty list: its error, with "Try again".
    ZvLoadError {
        objectName: "topicsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: holder.phase === "error"
        error: holder.errorText
        onRetry: holder.retry()
    }

    Flickable {
        id: flick
        objectName: "topicListFlick"
        anchors.fill: parent
        visible: holder.phase === "ready"
        contentHeight: column.implicitHeight + 16 + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        C.ScrollBar.vertical: C.ScrollBar {}
        // Pulling down past the top reloads in the background.
        onDragEnded: if (contentY < -70 && !holder.refreshing) holder.refreshTopics()
        ZvSpinner {
            objectName: "topicListRefreshing"
            visible: holder.refreshing
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            size: 20
        }

        Column {
            id: column
            width: Math.min(flick.width - 32, 760)
            x: (flick.width - width) / 2
            y: 16
            spacing: 16

            Repeater {
                model: holder.sections
                Loader {
                    required property var modelData
                    width: column.width
                    sourceComponent: modelData.kind === "world" ? worldSection
                                   : modelData.kind === "custom" ? customCard : battleCard
                    onLoaded: if ("section" in item) item.section = modelData
                }
            }
        }
    }

    // Tab walks every tile, hundreds of them perhaps: the one it reaches is scrolled into view.
    ZvKeysInSight { flickable: flick }

    Component {
        id: worldSection
        Rectangle {
            id: world
            property var section: ({ title: "", tone: "blue", rows: [] })
            readonly property var tone: list.toneOf(section.tone)
            objectName: "topicWorld" + section.title
            implicitHeight: worldColumn.implicitHeight + 28
            radius: 20
            gradient: Gradient {
                GradientStop { position: 0; color: AppColors.withOpacity(world.tone.accent, 0.08) }
                GradientStop { position: 1; color: "transparent" }
            }
            Column {
                id: worldColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: 12
                Text {
                    text: world.section.title
                    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.ExtraBold
                    color: AppColors.textPrimary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: world.section.rows
                    Row {
                        id: tileRow
                        required property var modelData
                        objectName: "topicRow"
                        width: worldColumn.width
                        spacing: 10
                        Repeater {
                            model: tileRow.modelData
                            Item {
                                id: cell
                                required property var modelData
                                readonly property bool filled: modelData !== null && modelData !== undefined
                                width: (worldColumn.width - 20) / 3
                                height: filled ? tile.implicitHeight : 1
                                TopicTile {
                                    id: tile
                                    visible: cell.filled
                                    enabled: cell.filled
                                    width: parent.width
                                    topic: cell.filled ? cell.modelData : ({})
                                    tone: cell.filled && cell.modelData.cleared
                                          ? WorkoutColors.tone(AppColors.tintGreen, AppColors.accentGreen) : world.tone
                                    onTap: holder.openTopic(cell.modelData.title)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: customCard
        QuestCard {
            objectName: "customWorkoutCard"
            title: "Custom workout"; subtitle: "Your topics, your pace"; actionWord: "Start"; glyph: "tune"
            tone: WorkoutColors.tone(AppColors.tintViolet, AppColors.accentViolet)
            onTap: holder.openCustomWorkout()
        }
    }
    Component {
        id: battleCard
        QuestCard {
            objectName: "battleCard"
            title: "1v1 battle"; subtitle: "Compete with other students in real time"; actionWord: "Play"; glyph: "bolt"
            tone: WorkoutColors.tone(AppColors.tintRed, AppColors.accentRed)
            onTap: holder.openTopic(holder.battleTitle)
        }
    }
}
