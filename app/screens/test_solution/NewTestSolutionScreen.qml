import QtQuick
import Zolvani

// The solutions of an attempt in the exam-screen layout.
SolutionScreenFrame {
    objectName: "newTestSolutionScreen"
    exam: true
}
