// Start-up and shutdown: the report of a failed driver registration, and the
// exit procedure that closes graphics before the ones registered earlier run.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/runtime/runtime.h"
#include "support/scenario.h"

namespace {

class StartupTest : public ScenarioTest {};

TEST_F(StartupTest, AFailedDriverRegistrationReportsOneLineAndExitsWithOne) {
    const int code = RunProgram([] {
        if (RegisterBGIdriver(nullptr) < 0) ReportDriverError("CGA");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ScriptConsole(), "CGA: Invalid device driver file ()\n");
    EXPECT_FALSE(ScriptDisplayOpen());
}

// Which exit procedures ran, and whether the display was still open then.
std::vector<std::string> ExitLog;

void EarlierExitProcedure() {
    ExitLog.push_back(ScriptDisplayOpen() ? "earlier, open" : "earlier, closed");
}

TEST_F(StartupTest, ShutdownClosesGraphicsThenLetsEarlierExitProceduresRun) {
    ExitLog.clear();
    ScriptType(5, "y");
    ClickMenuEntry(20, kQuitEntry);
    const int code = RunProgram([] {
        SetExitProc(EarlierExitProcedure);
        BrindlewickMain();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ExitLog, std::vector<std::string>{"earlier, closed"});
    EXPECT_EQ(GetExitProc(), nullptr);
}

}  // namespace
