import Zolvani

// The instructions before a fresh start in the classic layout.
InstructionsScreenFrame {
    objectName: "generalInstructionsScreen"
    examScreen: false
}
