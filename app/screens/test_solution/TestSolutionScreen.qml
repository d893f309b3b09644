import QtQuick
import Zolvani

// The solutions of an attempt in the classic layout.
SolutionScreenFrame {
    objectName: "testSolutionScreen"
    exam: false
}
