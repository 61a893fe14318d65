#pragma once
// The path-head board behind a terminal: pick a starting cell, then slide the head
// up, down, left or right; it runs on until a marked cell or the edge and marks
// every cell it crosses. Every cell marked opens the door; a head boxed in sends
// the board back to the start after a second. On a phone the board has its own
// direction buttons.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/touch/usable.h"

namespace vx {

class Door;

class PathHead : public Component, public Usable {
public:
    static constexpr int kMaxCells = 10;     // the board array is 10 x 10
    static constexpr float kCell = 32;       // pixels per cell on the panel
    static constexpr float kFirstCentre = 144;  // row 0 at y 144, column 0 at x -144
    static constexpr float kParked = 320;    // off the board, where a reset puts the head
    static constexpr float kMoveLock = 0.1f; // seconds before the keys move the head again
    static constexpr float kResetDelay = 1;  // seconds a boxed-in head waits for the reset
    struct Cell {
        int row, column;
    };
    static constexpr Cell kBlocked[3] = {{4, 2}, {5, 5}, {6, 3}};

    Ref<GameObject> gamePanel;
    Ref<RectTransform> gameHead;
    int legnthX = kMaxCells, lengthY = kMaxCells;
    Ref<GameObject> player;
    Asset<Sprite> cellTrue, cellFalse;
    Ref<GameObject> tip1, tip2;

    template <class V> void fields(V& v) {
        v("gamePanel", gamePanel);
        v("gameHead", gameHead);
        v("legnthX", legnthX);
        v("lengthY", lengthY);
        v("player", player);
        v("cellTrue", cellTrue);
        v("cellFalse", cellFalse);
        v("tip1", tip1);
        v("tip2", tip2);
        v.method("Spawn", &PathHead::Spawn);
        v.method("MoveUp", &PathHead::MoveUp);
        v.method("MoveDown", &PathHead::MoveDown);
        v.method("MoveLeft", &PathHead::MoveLeft);
        v.method("MoveRight", &PathHead::MoveRight);
        v.method("OnGame", &PathHead::OnGame);
        v.method("OffGame", &PathHead::OffGame);
    }

    // State, indexed [row][column]; true = marked or blocked.
    bool boolArray2D[kMaxCells][kMaxCells] = {};
    int currentX = 0, currentY = 0;  // the head's column and row
    int free = 0;
    bool canSpawn = true;
    bool canMove = false;
    Ref<Door> door;  // the object named "door", found at start
    bool InZone() const { return _inZone; }
    bool InRange() const override { return _inZone && enabled(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void OnGame();
    void OffGame();
    // The cell clicked, by its name: row digit then column digit ("45").
    void Spawn(std::string cell);
    void MoveUp() { slide(-1, 0); }
    void MoveDown() { slide(1, 0); }
    void MoveLeft() { slide(0, -1); }
    void MoveRight() { slide(0, 1); }
    void SetTrue(int row, int column);
    bool IsCell() const;
    void CurrenPosition();
    void RestartGameHead();

private:
    void slide(int dRow, int dColumn);
    void Win();
    void Defeat();
    bool onBoard(int row, int column) const { return row >= 0 && row < lengthY && column >= 0 && column < legnthX; }
    bool marked(int row, int column) const { return !onBoard(row, column) || boolArray2D[row][column]; }
    void markBlocked();
    void showButtons(bool shown);
    void buildButtons();
    Seq MoveDisable();
    Seq Delay();

    bool _inZone = false;
    Ref<Image> cells_[kMaxCells][kMaxCells];
    Ref<GameObject> wBtn_, sBtn_, xBtn_;
    SeqHandle reset_;
};

}  // namespace vx
