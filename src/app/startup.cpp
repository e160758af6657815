// Start-up and shutdown.
//
// ShutdownGraphics sits in the run-time's exit chain from before InitGraph
// until the end, so Quit, a failed start and a run-time error (an exhausted
// heap, say) all leave the display in text mode.
#include "app/startup.h"

#include "app/main_loop.h"
#include "dialogs/panel.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"

namespace {

ExitProcedure SavedExitProc = nullptr;

void DrawFixedScreen() {
    SetTextJustify(CenterText, BottomText);
    OutTextXY(160, 10, "Brindlewick");
    OutTextXY(160, 20, "by Quarne");
    SetTextJustify(LeftText, BottomText);
    DrawPanel(0, 25, 160, 95, 3, 2);
    SetColor(2);
    OutTextXY(20, 40, "MENU:");
    SetColor(0);
    OutTextXY(20, 55, "Load a file");
    OutTextXY(20, 65, "Choose a color");
    OutTextXY(20, 75, "Hit a key");
    OutTextXY(20, 85, "Quit");
}

}  // namespace

[[noreturn]] void ReportDriverError(const std::string& driverName) {
    WriteText(driverName);
    WriteText(": ");
    WriteText(GraphErrorMsg(GraphResult()));
    WriteLine();
    Halt(1);
}

void ShutdownGraphics() {
    SetExitProc(SavedExitProc);
    CloseGraph();
}

void StartGraphics() {
    SetDirectVideo(false);
    SavedExitProc = GetExitProc();
    SetExitProc(ShutdownGraphics);
    int16_t driver = CGA;
    int16_t mode = CGAC2;
    InitGraph(driver, mode, "");
    const int16_t code = GraphResult();
    if (code == grOk) return;
    WriteText("Cannot initialize graphics, error #");
    WriteInt(code, 2);
    WriteLine();
    WriteText(GraphErrorMsg(code));
    WriteLine();
    Halt(1);
}

void BrindlewickMain() {
    if (RegisterBGIdriver(CgaDriverImage()) < 0) ReportDriverError("CGA");
    StartGraphics();
    DrawFixedScreen();
    RunMainLoop();
}
