#include "game/levels/txt_check.h"

#include "engine/io/register.h"
#include "game/levels/outside.h"
#include "game/localization/language_font.h"
#include "game/puzzles/code_lock.h"

namespace vx {

void TxtCheck::Start() {
    door = lock::sceneDoor();
    path = outside::inDataFolder("Vexmoor.txt");
    if (img) {
        LanguageFont::apply(*img);
        img->text = path.string();
    }
}

void TxtCheck::Update() {
    // A plain file only: a link or a folder of that name is neither taken nor removed.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        if (img) img->text = path.string();
        if (door) {
            door->Close();
            door->SFX = false;
        }
        return;
    }
    outside::show(img.get(), "lvl_file");
    lock::open(door.get(), true);
    std::filesystem::remove(path, ec);
    setEnabled(false);
}

VX_COMPONENT(TxtCheck)

}  // namespace vx
