import Zolvani

// The instructions before a fresh start in the exam-screen layout.
InstructionsScreenFrame {
    objectName: "newGeneralInstructionsScreen"
    examScreen: true
}
