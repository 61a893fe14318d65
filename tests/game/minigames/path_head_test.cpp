// The path-head board on a small room of its own: a terminal with the board, the
// player beside it and a shut door. The board is the real 10 x 10 one, with the
// three cells that start blocked.
#include "game/minigames/path_head.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/puzzles/door.h"
#include "engine/ui/text.h"
#include "tests/game/touch/touch_world.h"

namespace vx {
namespace {

using test::room;

std::string board(int lengthX = 10, int lengthY = 10) {
    std::string cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const std::string n = std::to_string(r) + std::to_string(c);
            cells += R"({"template": "templates/path_cell", "name": ")" + n +
                     R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(-144 + 32 * c) +
                     ", " + std::to_string(144 - 32 * r) +
                     R"(]}, {"type": "Button", "onClick": [{"target": "terminal", "component": "PathHead", "method": "Spawn", "arg": ")" +
                     n + R"("}]}]}, )";
        }
    return R"({"name": "terminal", "position": [0, -3.25], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
               {"type": "PathHead", "gamePanel": "Board/Panel", "gameHead": "Board/Panel/Head", "player": "Player",
                "legnthX": )" + std::to_string(lengthX) + R"(, "lengthY": )" + std::to_string(lengthY) + R"(,
                "cellTrue": "Sprites/Board/cell_marked", "cellFalse": "Sprites/Board/cell_empty", "tip1": "Board/Invite", "tip2": "Board/Controls"}]},
            {"template": "templates/door", "position": [8.5, -3], "components": [{"type": "Door", "Opend": false}]},
            {"name": "Board", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}], "children": [
              {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [340, 340]}], "children": [)" +
           cells + R"({"name": "Head", "components": [{"type": "RectTransform", "sizeDelta": [32, 32]}, {"type": "Image"}]}]},
              {"name": "Invite", "active": false, "components": [{"type": "RectTransform"}]},
              {"name": "Controls", "active": false, "components": [{"type": "RectTransform"}]}]})";
}

enum Dir { Up, Down, Left, Right };

class PathBoard : public test::PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        open(board());
    }
    void open(const std::string& boardJson, float playerX = -8) {
        ASSERT_TRUE(load(room({test::ground(0, -5, 22, 2), test::player(playerX, -3.5f), boardJson})));
        frames(1);
        head = the<PathHead>("terminal");
        ASSERT_TRUE(head);
    }
    void move(Dir d) {
        switch (d) {
            case Up: head->MoveUp(); break;
            case Down: head->MoveDown(); break;
            case Left: head->MoveLeft(); break;
            case Right: head->MoveRight(); break;
        }
    }
    static std::string cell(int row, int column) { return std::to_string(row) + std::to_string(column); }
    bool markedOnScreen(int row, int column) const {
        // The cells are found under the panel, which is hidden while the board is closed.
        const auto& s = head->gamePanel->transform.Find(cell(row, column))->gameObject->GetComponent<Image>()->sprite;
        return s && s->name.find("marked") != std::string::npos;
    }
    int markedCount() const {
        int n = 0;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) n += head->boolArray2D[r][c];
        return n;
    }
    bool doorOpen() const { return the<Door>("door")->Enter; }
    bool shown(const char* name) const { return object(name) && object(name)->activeInHierarchy(); }

    PathHead* head = nullptr;
};

// Found by a search over the slides from the starting cell; it crosses every cell once.
TEST_F(PathBoard, ASweepOverEveryCellOpensTheDoorOnTheLastMove) {
    head->OnGame();
    head->Spawn("07");
    const std::vector<Dir> path = {Left, Down, Right, Up, Left, Down, Left, Up, Right, Down, Left,
                                   Up,   Right, Down, Right, Up, Left, Down, Right, Down, Left};
    for (size_t i = 0; i + 1 < path.size(); ++i) move(path[i]);
    EXPECT_FALSE(doorOpen());
    EXPECT_TRUE(shown("Panel"));
    move(path.back());
    EXPECT_EQ(markedCount(), 100);
    EXPECT_TRUE(doorOpen());
    EXPECT_FALSE(shown("Panel"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_FALSE(head->enabled()) << "the puzzle is over";
    EXPECT_FALSE(head->GetComponent<Collider2D>()->enabled());
}

TEST_F(PathBoard, TheBlockedCellsShowAsMarkedWhenTheBoardOpens) {
    EXPECT_FALSE(markedOnScreen(4, 2));
    head->OnGame();
    for (auto [r, c] : {std::pair{4, 2}, {5, 5}, {6, 3}}) EXPECT_TRUE(markedOnScreen(r, c)) << cell(r, c);
    EXPECT_EQ(markedCount(), 3);
}

// The keys: W and D down in one frame both run, W first; then the head rests 0.1 s.
TEST_F(PathBoard, TwoKeysInOneFrameRunBothMovesThenTheKeysWait) {
    head->OnGame();
    head->Spawn("55");  // on a blocked cell: allowed, it stays marked
    frames(10);
    down(Key::W);
    down(Key::D);
    frames(1);
    up(Key::W);
    up(Key::D);
    EXPECT_EQ(head->currentY, 0);
    EXPECT_EQ(head->currentX, 9);
    EXPECT_TRUE(head->boolArray2D[5][5]);
    EXPECT_TRUE(markedOnScreen(0, 5));
    EXPECT_TRUE(markedOnScreen(0, 9));
    frames(1);
    tap(Key::S);  // within the lock: ignored
    EXPECT_EQ(head->currentY, 0);
    frames(10);
    tap(Key::S);
    EXPECT_EQ(head->currentY, 9);
}

// A slide off the edge marks nothing and leaves the head, but still checks again.
TEST_F(PathBoard, AMoveIntoTheEdgeKeepsTheHeadAndChecksAgain) {
    struct Case {
        const char* start;
        Dir d;
    } cases[] = {{"05", Up}, {"95", Down}, {"50", Left}, {"59", Right}};
    for (const Case& k : cases) {
        open(board());
        head->OnGame();
        head->Spawn(k.start);
        frames(10);
        ASSERT_TRUE(head->canMove);
        const int before = markedCount(), x = head->currentX, y = head->currentY;
        move(k.d);
        EXPECT_EQ(markedCount(), before) << k.start;
        EXPECT_EQ(head->currentX, x) << k.start;
        EXPECT_EQ(head->currentY, y) << k.start;
        EXPECT_FALSE(head->canMove) << k.start << ": the position was taken again";
    }
}

// Boxed in (every neighbour marked or off the board): the board starts over after a
// second. Against an edge too, so a stuck head never leaves the board dead.
TEST_F(PathBoard, ABoxedInHeadResetsTheBoardAfterOneSecond) {
    struct Case {
        int row, column;
        bool ban3;  // the bottom-left corner says so in the log
    } cases[] = {{2, 7, false}, {0, 5, false}, {5, 9, false}, {0, 0, false}, {9, 0, true}, {9, 9, false}, {0, 9, false}};
    for (const Case& k : cases) {
        open(board());
        log.lines.clear();
        head->OnGame();
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) head->SetTrue(k.row + dr, k.column + dc);
        head->Spawn(cell(k.row, k.column));
        frames(54);  // 0.9 s
        EXPECT_TRUE(head->boolArray2D[k.row][k.column]) << cell(k.row, k.column) << ": not yet";
        frames(12);
        EXPECT_FALSE(head->boolArray2D[k.row][k.column]) << cell(k.row, k.column);
        EXPECT_FALSE(markedOnScreen(k.row, k.column));
        EXPECT_EQ(markedCount(), 3) << "the blocked cells are marked again";
        EXPECT_TRUE(head->canSpawn);
        EXPECT_FALSE(shown("Head")) << "no head on the board";
        EXPECT_EQ(log.contains("ban3"), k.ban3) << cell(k.row, k.column);
    }
}

TEST_F(PathBoard, AHeadWithAWayOutIsNotReset) {
    head->OnGame();
    head->SetTrue(0, 4);
    head->Spawn("05");  // right and down are open
    frames(90);
    EXPECT_TRUE(head->boolArray2D[0][5]);
    EXPECT_FALSE(head->canSpawn);
}

// Keys pressed while waiting for the reset must not bring a second one that wipes
// the head picked after the first.
TEST_F(PathBoard, BlockedKeysWhileBoxedInResetTheBoardOnce) {
    head->OnGame();
    for (auto [r, c] : {std::pair{1, 7}, {3, 7}, {2, 6}, {2, 8}}) head->SetTrue(r, c);
    head->Spawn("27");
    frames(30);
    head->MoveUp();  // blocked: checked again, still boxed in
    frames(36);      // past the first second
    ASSERT_TRUE(head->canSpawn);
    head->Spawn("00");
    head->MoveRight();
    frames(60);
    EXPECT_FALSE(head->canSpawn) << "the new head is still on the board";
    EXPECT_TRUE(head->boolArray2D[0][9]);
}

// The touch buttons call the moves straight away; with no head on the board they do nothing.
TEST_F(PathBoard, MovesWithNoHeadOnTheBoardChangeNothing) {
    head->OnGame();
    for (Dir d : {Left, Right, Up, Down}) move(d);
    EXPECT_EQ(markedCount(), 3);
    EXPECT_FALSE(shown("Head"));
    // After a reset the head is parked far off the board: still nothing.
    head->RestartGameHead();
    for (Dir d : {Left, Right, Up, Down}) move(d);
    EXPECT_EQ(markedCount(), 3);
    EXPECT_FALSE(doorOpen());
}

TEST_F(PathBoard, ASecondClickOnACellMovesNothing) {
    head->OnGame();
    head->Spawn("00");
    head->Spawn("99");
    EXPECT_EQ(head->currentX, 0);
    EXPECT_EQ(head->currentY, 0);
    EXPECT_FALSE(head->boolArray2D[9][9]);
}

// At the terminal: the invitation while standing there, E opens the board, X closes
// it, and the board comes back as it was left.
TEST_F(PathBoard, TheTerminalOpensTheBoardAndXClosesItKeepingTheMarks) {
    open(board(), 0);
    frames(2);
    EXPECT_TRUE(head->InZone());
    EXPECT_TRUE(shown("Invite"));
    EXPECT_FALSE(shown("WBtn"));
    EXPECT_TRUE(shown("LeftBtn"));
    EXPECT_TRUE(shown("RightBtn"));
    tap(Key::E);
    EXPECT_TRUE(shown("Panel"));
    EXPECT_FALSE(shown("Player"));
    EXPECT_FALSE(shown("Invite"));
    EXPECT_TRUE(shown("Controls"));
    for (const char* b : {"WBtn", "SBtn", "XBtn"}) EXPECT_TRUE(shown(b)) << b;
    head->Spawn("00");
    head->MoveDown();
    tap(Key::X);
    EXPECT_FALSE(shown("Panel"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_FALSE(shown("Controls"));
    for (const char* b : {"WBtn", "SBtn", "XBtn"}) EXPECT_FALSE(shown(b)) << b;
    frames(3);
    tap(Key::E);
    EXPECT_TRUE(shown("Panel"));
    EXPECT_TRUE(markedOnScreen(9, 0));
    EXPECT_EQ(head->currentY, 9);
}

// Walking away with A and D after closing the board leaves the head where it was.
TEST_F(PathBoard, TheKeysSlideNothingWhileTheBoardIsClosed) {
    head->OnGame();
    head->Spawn("44");
    frames(10);
    tap(Key::X);
    frames(10);
    for (Key k : {Key::A, Key::D, Key::W, Key::S}) {
        tap(k);
        frames(10);
    }
    EXPECT_EQ(head->currentX, 4);
    EXPECT_EQ(head->currentY, 4);
    EXPECT_EQ(markedCount(), 4);
}

TEST_F(PathBoard, LeavingTheTerminalTakesTheInvitationAway) {
    open(board(), 0);
    frames(2);
    ASSERT_TRUE(shown("Invite"));
    the<Rigidbody2D>()->setPosition({-8, -3.5f});
    frames(3);
    EXPECT_FALSE(head->InZone());
    EXPECT_FALSE(shown("Invite"));
    tap(Key::E);
    EXPECT_FALSE(shown("Panel")) << "E away from the terminal";
}

// A board larger than the array is cut to it, with a line saying so.
TEST_F(PathBoard, ABoardLargerThanTenIsCutToTen) {
    open(board(12, 40));
    EXPECT_EQ(head->legnthX, 10);
    EXPECT_EQ(head->lengthY, 10);
    EXPECT_TRUE(log.contains("cut to 10 x 10"));
    head->OnGame();
    head->Spawn("99");
    head->MoveRight();
    EXPECT_EQ(head->currentX, 9);
}

// On a phone: the board's own buttons where a thumb finds them, W, S and X only while
// it is open, and a finger on them slides the head.
class PathBoardOnAPhone : public test::TouchWorld {};

TEST_F(PathBoardOnAPhone, TheBoardsButtonsSitAtTheRightEdgeAndSlideTheHead) {
    level(room({test::player(0, -3.5f), board()}));
    struct Place {
        const char* name;
        const char* label;
        Vec2 centre;
        float size;
    } places[] = {{"LeftBtn", "<", {1112.5f, 320}, 55}, {"RightBtn", ">", {1172.5f, 320}, 55},
                  {"WBtn", "W", {1142.5f, 380}, 55},    {"SBtn", "S", {1142.5f, 260}, 55},
                  {"XBtn", "X", {1230, 690}, 40}};
    auto* head = object("terminal")->GetComponent<PathHead>();
    head->OnGame();
    frames(1);
    for (const Place& p : places) {
        GameObject* b = object(p.name);
        ASSERT_TRUE(b) << p.name;
        EXPECT_EQ(centre(b), p.centre) << p.name;
        EXPECT_EQ(b->GetComponent<RectTransform>()->screenRect().width, p.size) << p.name;
        EXPECT_EQ(b->transform.Find("Label")->gameObject->GetComponent<Text>()->text, p.label);
    }
    auto tap = [&](const char* name) {
        const Vec2 at = centre(object(name));
        touchDown(1, at);
        frames(1);
        touchUp(1, at);
        frames(1);
    };
    tap("LeftBtn");  // no head yet
    EXPECT_TRUE(head->canSpawn);
    head->Spawn("99");
    tap("WBtn");
    EXPECT_EQ(head->currentY, 0);
    tap("LeftBtn");
    EXPECT_EQ(head->currentX, 0);
    tap("XBtn");
    EXPECT_FALSE(object("WBtn"));
    EXPECT_TRUE(object("LeftBtn")) << "left and right stay for the whole level";
}

}  // namespace
}  // namespace vx
