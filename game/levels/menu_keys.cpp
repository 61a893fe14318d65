// Menus go by the keys (arrows and Tab move the selection, Return presses,
// Escape goes back); in a level the arrows walk and Return belongs to the level,
// so there the keys leave the interface alone. A pause menu switches them back on
// while it is open.
#include "engine/ui/ui_system.h"
#include "game/levels/scene_names.h"

namespace vx {

static StartHook menuKeys([](Engine& e) {
    e.sceneLoaded.add([&e](const Scene& s) {
        auto* ui = e.system<UISystem>();
        if (!ui) return;
        ui->keyNavigation = !Scenes::isPlayable(s);
        ui->keyNavigationRoot = {};  // a panel of the scene before
    });
});

}  // namespace vx
