/*
 * Turns a panel of named cells into a sliding puzzle that opens a door when the board is full.
 * OnGame shows the board and hides the player; Spawn puts the head on a cell, and the Move methods
 * go through slide, which marks the cells crossed. Both call CurrenPosition, which reads row and
 * column back from the head's pixels and hands over to Win, and from there to Defeat if cells are
 * left. canSpawn decides whose turn it is: Spawn needs it true, slide needs it false.
 */
#include "game/minigames/path_head.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"
#include "game/touch/interact_button.h"
#include "game/touch/level_buttons.h"

namespace vx {

VX_COMPONENT(PathHead)

namespace {

// Pixels on the panel to a cell index, rounding halves to even.
int cellAt(float pixels) { return (int)std::nearbyint(pixels / PathHead::kCell); }

}  // namespace

void PathHead::Start() {
    _inZone = false;
    // The array is fixed; a larger board from the scene would reach past it.
    const int wantX = legnthX, wantY = lengthY;
    legnthX = std::clamp(legnthX, 1, kMaxCells);
    lengthY = std::clamp(lengthY, 1, kMaxCells);
    if (wantX != legnthX || wantY != lengthY)
        Log::warning("PathHead: a board of " + std::to_string(wantX) + " x " + std::to_string(wantY) + " cells is cut to " +
                     std::to_string(legnthX) + " x " + std::to_string(lengthY));
    // Both counts are at most ten after the clamp, so each index is one digit and a name such as
    // "45" is unambiguous. A cell not found stays null, and SetTrue then sets only its flag.
    if (gamePanel)
        for (int r = 0; r < lengthY; ++r)
            for (int c = 0; c < legnthX; ++c)
                if (Transform* t = gamePanel->transform.Find(std::to_string(r) + std::to_string(c)))
                    cells_[r][c] = t->gameObject->GetComponent<Image>();
    if (gamePanel) gamePanel->SetActive(false);
    // No head on the board until a cell is picked.
    if (gameHead) gameHead->gameObject->SetActive(false);
    if (GameObject* d = GameObject::Find("door")) door = d->GetComponent<Door>();
    buildButtons();
}

void PathHead::buildButtons() {
    GameObject* root = GameObject::Create("PathButtons");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 999;
    root->AddComponent<CanvasScaler>()->scaleFactor = 1;
    root->AddComponent<GraphicRaycaster>();
    EventSystem::current();

    // The click handlers hold this reference instead of a bare pointer, so a press after the
    // component is gone does nothing.
    Ref<PathHead> self = this;
    auto add = [&](const char* name, const char* label, Vec2 anchor, Vec2 at, float size, void (PathHead::*call)()) {
        GameObject* g = GameObject::Create(name, root);
        LevelButtons::place(g, anchor, anchor, at, {size, size});
        auto* image = g->AddComponent<Image>();
        image->color = {0.2f, 0.2f, 0.2f, 0.7f};
        auto* button = g->AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick.AddListener([self, call] {
            if (self) (self.get()->*call)();
        });
        Text* text = InteractButton::CreateText(g, "Label", label, 24, Font::Load("fonts/font"));
        text->fontStyle = FontStyle::Normal;
        // The label lies over the button's image and must not catch the press meant for it.
        text->raycastTarget = false;
        return g;
    };
    add("LeftBtn", "<", {1, 0.5f}, {-140, -40}, 55, &PathHead::MoveLeft);
    add("RightBtn", ">", {1, 0.5f}, {-80, -40}, 55, &PathHead::MoveRight);
    wBtn_ = add("WBtn", "W", {1, 0.5f}, {-110, 20}, 55, &PathHead::MoveUp);
    sBtn_ = add("SBtn", "S", {1, 0.5f}, {-110, -100}, 55, &PathHead::MoveDown);
    xBtn_ = add("XBtn", "X", {1, 1}, {-30, -10}, 40, &PathHead::OffGame);
    showButtons(false);
}

void PathHead::showButtons(bool shown) {
    for (auto& b : {wBtn_, sBtn_, xBtn_})
        if (b) b->SetActive(shown);
}

void PathHead::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    if (tip1) tip1->SetActive(true);
    _inZone = true;
}

// The invitation goes with the player: it is for the one standing at the terminal.
void PathHead::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    if (tip1) tip1->SetActive(false);
    _inZone = false;
}

void PathHead::Update() {
    const Input& in = Engine::current().input;
    // A and D walk the player once the board is closed; they must not play the hidden board.
    if (!canSpawn && canMove && gamePanel && gamePanel->activeInHierarchy()) {
        if (in.GetKeyDown(Key::W)) MoveUp();
        if (in.GetKeyDown(Key::D)) MoveRight();
        if (in.GetKeyDown(Key::S)) MoveDown();
        if (in.GetKeyDown(Key::A)) MoveLeft();
    }
    if (in.GetKeyDown(Key::X)) {
        OnGame();
        OffGame();
    }
    if (_inZone && UsePressed()) OnGame();
}

void PathHead::OnGame() {
    if (gamePanel) gamePanel->SetActive(true);
    if (player) player->SetActive(false);
    if (tip1) tip1->SetActive(false);
    if (tip2) tip2->SetActive(true);
    showButtons(true);
    // Needed on the first opening, since boolArray2D begins all false and the blocked cells would
    // not stop the head. Repeating it later changes nothing.
    markBlocked();
}

void PathHead::OffGame() {
    if (gamePanel) gamePanel->SetActive(false);
    if (player) player->SetActive(true);
    if (tip2) tip2->SetActive(false);
    showButtons(false);
}

// Blocked cells outside a smaller board are skipped: with 5 columns, {5, 5} is left out.
void PathHead::markBlocked() {
    for (const Cell& b : kBlocked)
        if (onBoard(b.row, b.column)) SetTrue(b.row, b.column);
}

void PathHead::SetTrue(int row, int column) {
    if (!onBoard(row, column)) return;
    boolArray2D[row][column] = true;
    if (cells_[row][column]) cells_[row][column]->sprite = cellTrue;
}

void PathHead::Spawn(std::string cell) {
    if (!canSpawn || !gameHead) return;
    Transform* t = gamePanel ? gamePanel->transform.Find(cell) : nullptr;
    auto* rt = t ? t->gameObject->GetComponent<RectTransform>() : nullptr;
    // A name that finds nothing leaves canSpawn true, so another cell can still be picked.
    if (!rt) {
        Log::warning("PathHead: no cell \"" + cell + "\" on the board");
        return;
    }
    gameHead->gameObject->SetActive(true);
    gameHead->setAnchoredPosition(rt->anchoredPosition());
    canSpawn = false;
    // Must come before SetTrue, which uses the row and column worked out here from the head's new
    // place.
    CurrenPosition();
    SetTrue(currentY, currentX);
}

// A move with no head on the board (none picked yet, or just reset) does nothing.
void PathHead::slide(int dRow, int dColumn) {
    if (canSpawn || !gameHead || !onBoard(currentY, currentX)) return;
    free = 0;
    // Counts the open cells ahead; the edge counts as marked, so the loop ends. From row 4, column
    // 5 on a fresh board, a move left passes columns 4 and 3 and stops before the blocked column
    // 2, so free is 2.
    for (int r = currentY + dRow, c = currentX + dColumn; !marked(r, c); r += dRow, c += dColumn) ++free;
    // The whole run is marked before CurrenPosition, because its win check reads these flags.
    for (int k = 1; k <= free; ++k) SetTrue(currentY + k * dRow, currentX + k * dColumn);
    const Vec2 p = gameHead->anchoredPosition();
    // Rows count downwards while y grows upwards, hence the minus: two rows down takes 64 from y.
    gameHead->setAnchoredPosition({p.x + free * dColumn * kCell, p.y - free * dRow * kCell});
    CurrenPosition();
}

// Blocked cells share the same flags, so they count as filled and only the others have to be
// crossed.
bool PathHead::IsCell() const {
    for (int r = 0; r < lengthY; ++r)
        for (int c = 0; c < legnthX; ++c)
            if (!boolArray2D[r][c]) return false;
    return true;
}

void PathHead::CurrenPosition() {
    const Vec2 p = gameHead ? gameHead->anchoredPosition() : Vec2(kParked);
    // With x at -80 the column is (-80 + 144) / 32 = 2; with y at 80 the row is (144 - 80) / 32 =
    // 2.
    currentX = cellAt(p.x + kFirstCentre);
    currentY = cellAt(kFirstCentre - p.y);
    Win();
    free = 0;
    // The keys are locked for kMoveLock from here, even after a slide of no cells.
    canMove = false;
    StartCoroutine(MoveDisable());
}

Seq PathHead::MoveDisable() {
    co_await wait(kMoveLock);
    canMove = true;
}

// The full board is tested first: the last cell filled also leaves the head boxed in, and Defeat
// would start a reset.
void PathHead::Win() {
    if (!IsCell()) {
        Defeat();
        return;
    }
    OffGame();
    if (door) door->Open();
    if (auto* zone = GetComponent<Collider2D>()) zone->setEnabled(false);
    // A disabled component also makes InRange false, so a solved terminal no longer offers itself
    // for use.
    setEnabled(false);
}

// Boxed in: every neighbour on the board is marked, the edge counting as marked, so
// a head stuck along an edge resets too instead of leaving the board dead.
void PathHead::Defeat() {
    const int x = currentX, y = currentY;
    // A parked head has only neighbours off the board, which all count as marked; without this
    // test it would pass for boxed in.
    if (!onBoard(y, x)) return;
    if (!(marked(y - 1, x) && marked(y + 1, x) && marked(y, x - 1) && marked(y, x + 1))) return;
    if (x == 0 && y == lengthY - 1) Log::info("ban3");
    // One reset per box-in: a blocked key pressed while waiting must not wipe the next head.
    if (!reset_) reset_ = StartCoroutine(Delay());
}

Seq PathHead::Delay() {
    co_await wait(kResetDelay);
    RestartGameHead();
}

void PathHead::RestartGameHead() {
    // Wipes the full array, blocked cells included, so markBlocked has to run again afterwards.
    for (int r = 0; r < kMaxCells; ++r)
        for (int c = 0; c < kMaxCells; ++c) {
            boolArray2D[r][c] = false;
            if (cells_[r][c]) cells_[r][c]->sprite = cellFalse;
        }
    if (gameHead) {
        gameHead->setAnchoredPosition(Vec2(kParked));
        gameHead->gameObject->SetActive(false);
    }
    // Column and row 320 lie outside any board, so onBoard rejects them until a new cell is
    // picked.
    currentX = currentY = (int)kParked;
    canSpawn = true;
    markBlocked();
}

}  // namespace vx
