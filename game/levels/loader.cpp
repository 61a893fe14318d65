/*
 * Opens scenes in two ways: after a timed wait when the object is enabled, or through OnLoad at a
 * press. An object whose name starts with "LevelNumber" takes its number from that name through
 * its label, and is locked against the saved "lvl". Its press stores "loadlvl", then loadWithBar
 * clears the menu away and hands over to loadingScreen, which runs the background load.
 */
#include "game/levels/loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/levels/level_button.h"
#include "game/levels/scene_names.h"

namespace vx {

namespace {
Transform* child(GameObject* g, const char* name) { return g ? g->transform.Find(name) : nullptr; }

void setActive(Transform* t, bool on) {
    if (t) t->gameObject->SetActive(on);
}

template <class T>
T* componentOf(Transform* t) {
    return t ? t->gameObject->GetComponent<T>() : nullptr;
}
}  // namespace

std::string Loader::numberInName(const std::string& name) {
    // "LevelNumber (7)" has 15 characters, with the digit at index 13. A three-digit name has 17
    // and gives an empty label, which reads back as 0.
    if (name.size() == 15) return name.substr(13, 1);
    if (name.size() == 16) return name.substr(13, 2);
    return "";
}

int Loader::parseNumber(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return 0;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data() + b, s.data() + e + 1, v);
    // The whole trimmed text must be digits that fit an int: "12a" and an overflowing number both
    // give 0.
    return ec == std::errc() && end == s.data() + e + 1 ? v : 0;
}

bool Loader::numbered() const { return name().rfind("LevelNumber", 0) == 0; }

int Loader::shownNumber() const {
    auto* t = gameObject->GetComponentInChildren<Text>(true);
    return t ? parseNumber(t->text) : 0;
}

void Loader::OnEnable() {
    if (numbered()) lvlvalue = shownNumber();
    if (Wait) StartCoroutine(loadAfterWait());
    // Level 1 is therefore open on a new save, since 1 < 1 does not lock it.
    if (PlayerPrefs::GetInt("lvl") == 0) PlayerPrefs::SetInt("lvl", 1);
    if (!numbered()) return;
    Canvas = GameObject::Find("Loading Canvas");
    Menu = GameObject::Find("Menu");
    if (auto* label = componentOf<Text>(child(gameObject, "Text"))) label->text = numberInName(name());
    // Read again because the label has only now been written from the name; the earlier reading
    // saw the old text.
    lvlvalue = shownNumber();
    auto* parent = transform().parent();
    // Buttons under this parent skip the lock, whatever the progress.
    if (parent && parent->gameObject->name == "ButtonsAll") return;
    if (PlayerPrefs::GetInt("lvl") < lvlvalue) {
        setActive(child(gameObject, "Text"), false);
        setActive(child(gameObject, "Lock"), true);
        Object::Destroy(this);
    }
}

Seq Loader::loadAfterWait() {
    co_await wait(time);
    SceneManager::LoadScene(levelname);
}

void Loader::OnLoad() {
    // A pause sets the time scale to 0, which would otherwise carry over into the opened scene.
    Time::setTimeScale(1);
    if (numbered()) {
        lvlvalue = shownNumber();
        // The stored value is the build index of a normal level: level 12 is saved as 14.
        PlayerPrefs::SetInt("loadlvl", lvlvalue + 2);
        // The bar's own background load opens the loading scene; a second, immediate
        // load would tear the button and its bar down before they ran.
        StartCoroutine(loadWithBar());
        return;
    }
    // The name "Boss" wins over levelname; an empty levelname falls back to the loading scene.
    SceneManager::LoadScene(name() == "Boss" ? Scenes::Loader2 : levelname.empty() ? Scenes::Loader : levelname);
}

Seq Loader::loadWithBar() {
    // Disabled before anything else, so that a second press does not start another load.
    if (auto* lb = GetComponent<LevelButton>()) lb->setEnabled(false);
    if (auto* b = GetComponent<Button>()) b->setEnabled(false);
    if (auto* img = GetComponent<Image>()) img->setEnabled(false);
    setActive(child(gameObject, "Text"), false);
    Transform* bar = child(Canvas.get(), "Loading Bar");
    setActive(bar, true);
    // Out of the menu before it goes, so that the button and this sequence live on.
    if (Canvas) transform().SetParent(&Canvas->transform);
    if (Menu) Object::Destroy(Menu.get());
    co_await loadingScreen(bar);
}

Seq Loader::loadingScreen(Transform* bar) {
    // A missing bar leaves both references empty, and the load runs without a display.
    Ref<Slider> slider = componentOf<Slider>(child(bar ? bar->gameObject : nullptr, "Slider"));
    Ref<Text> percent = componentOf<Text>(child(bar ? bar->gameObject : nullptr, "Text"));
    co_await nextFrame();
    auto op = Engine::current().loadSceneAsync(Scenes::Loader);
    while (op && !op->isDone) {
        // The scene is held back until progress reaches 0.9, so 0.9 counts as full on the bar:
        // 0.45 shows as 50%.
        op->allowSceneActivation = op->progress >= 0.9f;
        float p = std::clamp(op->progress / 0.9f, 0.f, 1.f);
        char line[32];
        std::snprintf(line, sizeof line, "%g%%", p * 100);
        Log::info(line);
        if (slider) slider->setValue(p);
        if (percent) percent->text = std::to_string((int)std::floor(p * 100)) + "%";
        co_await nextFrame();
    }
    // Still here: the loading scene did not open, and the menu is gone.
    SceneManager::LoadScene(Scenes::Menu);
}

VX_COMPONENT(Loader)

}  // namespace vx
