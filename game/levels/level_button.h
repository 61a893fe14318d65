#pragma once
// One button of a level select: its level's number, and when the level is
// unlocked its name and icon (shown in the select's hover text and picture);
// a lock otherwise. A press opens the level through the loading scene.
#include "engine/core/engine.h"
#include "engine/ui/event_data.h"
#include "game/levels/level_mode.h"

namespace vx {

class Image;
class Sprite;
class Text;

class LevelButton : public Component,
                    public IPointerEnterHandler,
                    public IPointerExitHandler,
                    public ISelectHandler,
                    public IDeselectHandler {
public:
    Ref<Text> txt;      // the select's hover text
    int LevelValue = 0; // the level number within its mode
    Ref<Image> img;     // the select's hover picture
    std::string lvlname;
    std::string lvldataname = "Unknown";
    Asset<Sprite> Sprt;
    LevelMode mode = LevelMode::NORMAL;
    bool unlocked = false;
    Ref<GameObject> ProgressBar;  // "Loading Canvas", found at start
    Ref<GameObject> ColCan;       // "Color Canvas", found at start

    template <class V> void fields(V& v) {
        v("txt", txt);
        v("LevelValue", LevelValue);
        v("img", img);
        v("lvlname", lvlname);
        v("lvldataname", lvldataname);
        v("Sprt", Sprt);
        v("mode", mode);
        v("unlocked", unlocked);
        v("ProgressBar", ProgressBar);
        v("ColCan", ColCan);
        v.method("Change", &LevelButton::Change);
        v.method("Load", &LevelButton::Load);
    }

    void Start() override;
    // Recomputes the lock, the name and the icon from the saved progress.
    void Change();
    void Load();

    void OnPointerEnter(PointerEventData&) override { showHover(true); }
    void OnPointerExit(PointerEventData&) override { showHover(false); }
    void OnSelect(BaseEventData&) override { showHover(true); }
    void OnDeselect(BaseEventData&) override { showHover(false); }

    // Whether the level is unlocked by "lvl" and "secret"; a slot without a
    // scene never is.
    static bool isUnlocked(LevelMode mode, int number);
    // "LevelIcons/<name>", else "LevelIcons/Unknown".
    static Asset<Sprite> icon(const std::string& name);
    // True while a level is being opened (this press, or any other whose bar
    // runs): no second load starts.
    bool loading() const;

private:
    void showHover(bool on);
    Transform* bar() const;
    bool loading_ = false;
};

}  // namespace vx
