#pragma once
// Something the player uses with E: a door of "Another door", the final teleporter,
// the time machine, and the terminals, levers and computers still to come. The touch
// overlay shows its E button while the player is in range of any of them, without
// knowing one by name; and they hear E through here, from the keyboard or the overlay.
namespace vx {

class Usable {
public:
    // The player stands where E works on this.
    virtual bool InRange() const = 0;

    // E in this frame, from the keyboard or the overlay's button.
    static bool UsePressed();
    // E in this frame from the overlay's button alone.
    static bool UsePressedOnScreen();

protected:
    ~Usable() = default;
};

}  // namespace vx
