// What the two typed-program readers make of every kind of line a player can type.
#include <gtest/gtest.h>

#include <climits>

#include "game/devices/claw_program.h"
#include "game/devices/command_line.h"

namespace vx {
namespace {

// Feeds tables of typed text to two readers and compares what comes back, with no engine or scene.
// ClawProgram::parse turns a whole program into an error number, a keyword and a list of
// operations, and message() picks the text for that number out of a list. CommandLine::read gives
// command, force and error text for a single line, while GetForce and split are checked on their
// own.
struct ClawCase {
    const char* typed;
    int error;                 // -1: runs
    const char* keyword = "";  // error 2 names it
};

// Where several errors could apply, the rows fix which one is reported: "up(1,,2);" is 5 for the
// empty place, not 7 for the wrong count. The limits of int matter too: -2147483648 runs,
// 2147483648 is error 6.
TEST(ClawProgram, EachProgramGivesItsErrorOrRuns) {
    const ClawCase cases[] = {
        {"up(2);left(1);", -1},
        {" Up(2);\tLEFT (1);\r\n", -1},
        {"up(2)", 4},
        {"up(2", 3},
        {"up", 0},
        {"(2);", 1},
        {"jump(1);", 2, "jump"},
        {"JUMP(1);", 2, "jump"},
        {"up();", 7},
        {"release(1);", 7},
        {"up(1,,2);", 5},
        {"up(x);", 6},
        {"up(1,);", 6},
        {"up(-3);", -1},
        {"up(+3);", -1},
        {"up(2147483648);", 6},
        {"up(-2147483648);", -1},
        {"unlockdoor;", 0},
        {"unlockdoor();", -1},
        {"release();", -1},
        {"", -1},
        {" \t\r\n", -1},
        {"up(1);jump(2);up();", 2, "jump"},  // a syntax error wins over a count
        {"up(1)left(1);", 4},
        {"up(1;);", 3},
        {"(", 1},
        {"up(", 0},
        {"up(1);;", 0},
        {"up(,1);", 5},
        {"up(-);", 6},
        {"up(1,2);", 7},
    };
    for (const ClawCase& c : cases) {
        const ClawProgram p = ClawProgram::parse(c.typed);
        EXPECT_EQ(p.error, c.error) << '"' << c.typed << '"';
        if (c.error == 2) {
            EXPECT_EQ(p.keyword, c.keyword) << c.typed;
        }
    }
}

TEST(ClawProgram, ReadsStatementsWithTheirNumbers) {
    const ClawProgram p = ClawProgram::parse("Up(2);\n\tLEFT(1);unlockdoor();up(-3);");
    ASSERT_EQ(p.error, -1);
    // Stops the test if a statement is lacking, since the lines below index up to operations[3].
    ASSERT_EQ(p.operations.size(), 4u);
    EXPECT_EQ(p.operations[0].name, "up");
    EXPECT_EQ(p.operations[0].parameters, std::vector<int>{2});
    EXPECT_EQ(p.operations[1].name, "left");
    EXPECT_TRUE(p.operations[2].parameters.empty());
    EXPECT_EQ(p.operations[3].parameters, std::vector<int>{-3});
}

// The error number is the index into the list, so "up();" with error 7 reads e7. Error 2 adds the
// keyword in quotes.
TEST(ClawProgram, MessagesComeFromTheListAndNameTheKeyword) {
    const std::vector<std::string> logs = {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7"};
    EXPECT_EQ(ClawProgram::parse("jump(1);").message(logs), "e2 'jump'");
    EXPECT_EQ(ClawProgram::parse("up();").message(logs), "e7");
    EXPECT_EQ(ClawProgram::parse("up(1);").message(logs), "");
    EXPECT_EQ(ClawProgram::parse("up(1);").message({}), "");
    EXPECT_EQ(ClawProgram::parse("up").message({}), "");  // a short list shows nothing rather than fail
}

struct LineCase {
    const char* line;
    int command;
    int force;
    const char* error = "";
};

// The command must stand at the very start and needs no space after it: "wait2" is Wait with 2,
// but " left 1" is unknown. A negative force is an error for left, right and wait, not for jump,
// and command and force are filled in even then.
TEST(CommandLine, EachLineRunsAsItsCommandOrShowsItsError) {
    const std::string negative = "ERROR! \nForce can't be negative";
    const LineCase cases[] = {
        {"Left 3", CommandLine::Left, 3},
        {"wait2", CommandLine::Wait, 2},
        {"JUMP", CommandLine::Jump, 0},
        {"left -2", CommandLine::Left, -2, "ERROR! \nForce can't be negative"},
        {"right -1", CommandLine::Right, -1, "ERROR! \nForce can't be negative"},
        {"wait -4", CommandLine::Wait, -4, "ERROR! \nForce can't be negative"},
        {"jump -5", CommandLine::Jump, -5},
        {"leftright 4", CommandLine::Left, 4},
        {"walk 3", CommandLine::None, 3, "ERROR! \nUnknown command: walk 3"},
        {"right 2 then 5", CommandLine::Right, 2},
        {"   ", CommandLine::None, 0, "ERROR! \nUnknown command:    "},
        {" left 1", CommandLine::None, 1, "ERROR! \nUnknown command:  left 1"},
        {"left", CommandLine::Left, 0},
        {"RiGhT 7", CommandLine::Right, 7},
    };
    for (const LineCase& c : cases) {
        const CommandLine l = CommandLine::read(c.line);
        EXPECT_EQ(l.command, c.command) << '"' << c.line << '"';
        EXPECT_EQ(l.force, c.force) << c.line;
        EXPECT_EQ(l.error, c.error) << c.line;
    }
}

// In "--5" the first sign has no digit after it, so the number starts at the second and gives -5.
// A number too large for int gives 0 and ends the search: "2147483648 1" is 0, not 1.
TEST(CommandLine, TheForceIsTheFirstSignedNumberThatFits) {
    const std::pair<const char*, int> cases[] = {
        {"right 12", 12},   {"x-5", -5},          {"+7", 7},
        {"--5", -5},        {"5-3", 5},           {"none", 0},
        {"-", 0},           {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"2147483648 1", 0}, {"99999999999999999999", 0}, {"000000000000042", 42},
        {"right 3 4", 3},
    };
    for (const auto& [line, force] : cases) EXPECT_EQ(CommandLine::GetForce(line), force) << line;
}

// Both \r and \n cut, so "\r\n" leaves an empty piece that is dropped, while a piece of two spaces
// is kept.
TEST(CommandLine, LinesAreCutAtLineBreaksWithEmptyOnesDropped) {
    EXPECT_EQ(CommandLine::split("right 2\n\n\r\nwait 1\r  \njump"),
              (std::vector<std::string>{"right 2", "wait 1", "  ", "jump"}));
    EXPECT_TRUE(CommandLine::split("").empty());
    EXPECT_TRUE(CommandLine::split("\r\n\n").empty());
}

}  // namespace
}  // namespace vx
