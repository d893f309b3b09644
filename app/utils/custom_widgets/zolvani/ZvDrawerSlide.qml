import QtQuick
import Zolvani

// A drawer's slide in or out. Under reduce-motion the drawer is at its end
// at once: a smoothed animation with neither speed nor duration sets the end
// value and stops (a drawer with no transition at all never reaches it).
Transition {
    SmoothedAnimation { velocity: ThemeSettings.reduceMotion ? -1 : 5 }
}
