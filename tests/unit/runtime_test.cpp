// The run-time: the exit-procedure chain and its order, program end codes, the
// run-time error report, the heap's books and the text conversions.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/script/script_host.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"
#include "support/machine.h"

namespace {

class RuntimeTest : public MachineTest {};

// ---- The exit-procedure chain: three procedures, each registered in place of
// ---- the one before and registering it again when it runs.

ExitProcedure savedByFirst = nullptr;
ExitProcedure savedBySecond = nullptr;
ExitProcedure savedByThird = nullptr;

void FirstExit() {
    WriteText("first;");
    SetExitProc(savedByFirst);
}
void SecondExit() {
    WriteText("second;");
    SetExitProc(savedBySecond);
}
void ThirdExit() {
    WriteText("third;");
    SetExitProc(savedByThird);
}

void RegisterThreeExits() {
    savedByFirst = GetExitProc();
    SetExitProc(FirstExit);
    savedBySecond = GetExitProc();
    SetExitProc(SecondExit);
    savedByThird = GetExitProc();
    SetExitProc(ThirdExit);
}

TEST_F(RuntimeTest, ChainedExitProceduresRunLastRegisteredFirst) {
    int code = RunAsProgram([] { RegisterThreeExits(); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ScriptConsole(), "third;second;first;");
    EXPECT_EQ(GetExitProc(), nullptr);
}

TEST_F(RuntimeTest, HaltEndsTheProgramAtOnceWithItsCodeAndRunsTheChain) {
    int code = RunAsProgram([] {
        RegisterThreeExits();
        Halt(7);
        WriteText("after halt;");
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(ScriptConsole(), "third;second;first;");
}

// Only the procedure that halts is cut short; the chain goes on with the new code.
void HaltingExit() {
    WriteText("halting;");
    SetExitProc(savedBySecond);
    Halt(9);
}

TEST_F(RuntimeTest, HaltInsideAnExitProcedureEndsOnlyThatProcedure) {
    int code = RunAsProgram([] {
        savedByFirst = GetExitProc();
        SetExitProc(FirstExit);
        savedBySecond = GetExitProc();
        SetExitProc(HaltingExit);
        Halt(3);
    });
    EXPECT_EQ(code, 9);
    EXPECT_EQ(ScriptConsole(), "halting;first;");
}

TEST_F(RuntimeTest, RunErrorIsReportedAfterTheExitProceduresRan) {
    int code = RunAsProgram([] {
        RegisterThreeExits();
        SetHeapLimit(100);
        GetMem(101);
        WriteText("after the failed allocation;");
    });
    EXPECT_EQ(code, kHeapExhausted);
    const std::string& console = ScriptConsole();
    EXPECT_TRUE(std::regex_match(
        console,
        std::regex(R"(third;second;first;Runtime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\.\n)")))
        << console;
}

TEST_F(RuntimeTest, RunErrorNumberIsWrittenInThreeDigits) {
    const std::vector<std::pair<int, std::string>> cases = {{2, "Runtime error 002 at "},
                                                            {42, "Runtime error 042 at "},
                                                            {204, "Runtime error 204 at "}};
    for (const auto& [number, start] : cases) {
        ScriptReset();
        int code = RunAsProgram([number = number] { RunError(number); });
        EXPECT_EQ(code, number);
        EXPECT_EQ(ScriptConsole().rfind(start, 0), 0u) << ScriptConsole();
    }
}

TEST_F(RuntimeTest, HaltWritesNoReport) {
    EXPECT_EQ(RunAsProgram([] { Halt(203); }), 203);
    EXPECT_EQ(ScriptConsole(), "");
}

// ---- The heap

TEST_F(RuntimeTest, HeapLimitCountsLiveBytesAndReleasedBlocksMakeRoom) {
    SetHeapLimit(1000);
    int code = RunAsProgram([] {
        void* a = GetMem(600);
        void* b = GetMem(400);  // exactly full
        FreeMem(a, 600);
        void* c = GetMem(600);
        EXPECT_EQ(LiveHeapBlocks(), 2u);
        FreeMem(b, 400);
        FreeMem(c, 600);
        GetMem(1001);
    });
    EXPECT_EQ(code, kHeapExhausted);
}

TEST_F(RuntimeTest, ReleaseOfAnythingButALiveBlockOfItsSizeIsError204) {
    struct Case {
        const char* name;
        void (*release)(void* block);
    };
    static int outsider = 0;
    const Case cases[] = {
        {"wrong size", [](void* block) { FreeMem(block, 31); }},
        {"twice",
         [](void* block) {
             FreeMem(block, 32);
             FreeMem(block, 32);
         }},
        {"not a heap block", [](void*) { FreeMem(&outsider, 32); }},
        {"null", [](void*) { FreeMem(nullptr, 32); }},
        {"inside a block", [](void* block) { FreeMem(static_cast<char*>(block) + 1, 31); }},
    };
    for (const Case& c : cases) {
        ScriptReset();
        static void (*release)(void*) = nullptr;
        release = c.release;
        int code = RunAsProgram([] { release(GetMem(32)); });
        EXPECT_EQ(code, kInvalidPointer) << c.name;
        EXPECT_NE(ScriptConsole().find("Runtime error 204 at "), std::string::npos) << c.name;
    }
}

TEST_F(RuntimeTest, InjectedFailureHitsTheChosenAllocationOfEachRun) {
    SetHeapFailureAt(3);
    for (int run = 0; run < 2; ++run) {
        ScriptReset();
        int code = RunAsProgram([] {
            GetMem(1);
            GetMem(1);
            WriteText("two;");
            GetMem(1);
            WriteText("three;");
        });
        EXPECT_EQ(code, kHeapExhausted);
        EXPECT_EQ(ScriptConsole().rfind("two;Runtime error 203", 0), 0u) << ScriptConsole();
    }
    SetHeapFailureAt(0);
    EXPECT_EQ(RunAsProgram([] {
                  for (int i = 0; i < 5; ++i) GetMem(1);
              }),
              0);
}

TEST_F(RuntimeTest, BlocksStillAliveAtTheEndAreReleased) {
    int code = RunAsProgram([] {
        GetMem(100);
        GetMem(200);
        EXPECT_EQ(LiveHeapBlocks(), 2u);
        RunError(kHeapExhausted);
    });
    EXPECT_EQ(code, kHeapExhausted);
    EXPECT_EQ(LiveHeapBlocks(), 0u);
}

TEST_F(RuntimeTest, EmptyBlocksAreDistinctAndReleasedWithSizeZero) {
    int code = RunAsProgram([] {
        void* a = GetMem(0);
        void* b = GetMem(0);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a, b);
        FreeMem(a, 0);
        FreeMem(b, 0);
        EXPECT_EQ(LiveHeapBlocks(), 0u);
    });
    EXPECT_EQ(code, 0);
}

// ---- Text conversions

TEST(UpCase, ChangesOnlyLowerCaseAsciiLetters) {
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        const char expected = (i >= 'a' && i <= 'z') ? static_cast<char>(i - 32) : c;
        EXPECT_EQ(UpCase(c), expected) << "code " << i;
    }
}

TEST(IntToDecimal, RightAlignsInAMinimumWidthAndNeverCuts) {
    const struct {
        int32_t value;
        int width;
        const char* text;
    } cases[] = {
        {-2, 2, "-2"},
        {-10, 2, "-10"},
        {5, 3, "  5"},
        {0, 0, "0"},
        {0, 1, "0"},
        {12345, 2, "12345"},
        {-7, 5, "   -7"},
        {42, -3, "42"},
        {-2147483647 - 1, 4, "-2147483648"},
        {2147483647, 12, "  2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToDecimal(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
}

TEST_F(RuntimeTest, WriteIntGoesToTheConsoleInItsWidth) {
    RunAsProgram([] {
        WriteText("#");
        WriteInt(-2, 2);
        WriteText("#");
        WriteInt(-10, 2);
        WriteText("#");
        WriteInt(7, 3);
        WriteLine();
    });
    EXPECT_EQ(ScriptConsole(), "#-2#-10#  7\n");
}

}  // namespace
