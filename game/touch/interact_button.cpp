#include "game/touch/interact_button.h"

#include "engine/core/player_prefs.h"
#include "engine/input/virtual_input.h"
#include "engine/io/register.h"
#include "engine/platform/platform.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/levels/scene_names.h"
#include "game/touch/level_buttons.h"
#include "game/touch/touch_controls_manager.h"
#include "game/touch/usable.h"

namespace vx {

using Scenes::sameName;

namespace {
bool* pulseFor(Key k) {
    switch (k) {
        case Key::W: return &InteractButton::simulateUp;
        case Key::S: return &InteractButton::simulateDown;
        case Key::A: return &InteractButton::simulateLeft;
        case Key::D: return &InteractButton::simulateRight;
        default: return nullptr;
    }
}
bool* holdFor(Key k) {
    switch (k) {
        case Key::W: return &InteractButton::holdUp;
        case Key::S: return &InteractButton::holdDown;
        case Key::A: return &InteractButton::holdLeft;
        case Key::D: return &InteractButton::holdRight;
        default: return nullptr;
    }
}
std::shared_ptr<Font> labelFont() {
    if (auto f = Font::Load("fonts/font")) return f;
    const std::string language = PlayerPrefs::GetString("Language");
    return language.empty() ? nullptr : Font::Load("fonts/" + language);
}

// Where E works on its own, with nothing in particular to stand next to.
bool eEverywhere(const std::string& scene) {
    return sameName(scene, "Piano") || sameName(scene, "Algorithm") || sameName(scene, "Symmetry");
}



void hideManagerInPostGrid(const std::string& scene) {
    auto* manager = TouchControlsManager::current();
    if (sameName(scene, "Post Grid") && manager && manager->gameObject->activeSelf())
        manager->gameObject->SetActive(false);
}
}  // namespace

void InteractButton::pressDirection(Key k) {
    if (auto* p = pulseFor(k)) *p = true;
    if (auto* h = holdFor(k)) *h = true;
}

void InteractButton::releaseDirection(Key k) {
    if (auto* h = holdFor(k)) *h = false;
}

void InteractButton::clearPulses() {
    simulateE = simulateUp = simulateDown = simulateLeft = simulateRight = simulateT = false;
    SimulateNumber.fill(false);
}

void InteractButton::clearAll() {
    clearPulses();
    holdUp = holdDown = holdLeft = holdRight = false;
    // Refused in hardware mode; that is fine.
    virtualInput().SetAxis("Horizontal", 0);
    virtualInput().SetAxis("Vertical", 0);
}

void InteractButton::OnEnable() { endOfFrame_ = Engine::current().onEndOfFrame.add([this] { endOfFrame(); }); }
void InteractButton::OnDisable() { Engine::current().onEndOfFrame.remove(endOfFrame_); }

void InteractButton::OnSceneLoaded(const Scene& scene) {
    clearAll();
    if (InteractButton* old = current()) {
        Object::Destroy(old->gameObject);
        setInstance(nullptr);
    }
    hideManagerInPostGrid(scene.name);
    // Only a phone has a finger for it; the menu, the loading scenes and the comic
    // have nothing to use. "Another door" keeps its overlay: its door opens with E alone.
    if (!platform().mobile || !Scenes::isPlayable(scene)) return;
    setInstance(GameObject::Create("InteractButtonGO")->AddComponent<InteractButton>());
}

Asset<Sprite> InteractButton::CreateESprite(int size, Color fill, int border) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = FilterMode::Point;
    const float r = size / 2.f;
    const Color rim{fill.r * 0.4f, fill.g * 0.4f, fill.b * 0.4f, fill.a};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(r));
            tex->SetPixel(x, y, d > r - 1 ? Color::clear() : border > 0 && d > r - 1 - border ? rim : fill);
        }
    tex->Apply();
    return Sprite::Create(tex, {0, 0, (float)size, (float)size}, {0.5f, 0.5f}, 100);
}

Text* InteractButton::CreateLabel(GameObject* parent, const std::string& content) {
    return CreateText(parent, "Label", content, 32, labelFont());
}

Text* InteractButton::CreateText(GameObject* parent, const char* name, const std::string& content, int size,
                                 std::shared_ptr<Font> font) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->stretch();
    auto* t = g->AddComponent<Text>();
    t->text = content;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->font = std::move(font);
    return t;
}

void InteractButton::Awake() {
    const std::string& scene = SceneManager::GetActiveScene().name;
    auto* canvas = gameObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 1000;
    gameObject->AddComponent<CanvasScaler>()->scaleFactor = 1;
    // "Post Grid" takes its one button through a touch scan of its own.
    if (!sameName(scene, "Post Grid")) gameObject->AddComponent<GraphicRaycaster>();
    EventSystem::current();
    normalSprite = CreateESprite(18, {0.1f, 0.1f, 0.15f, 0.9f}, 2);
    pressedSprite = CreateESprite(18, {0.15f, 0.15f, 0.2f, 0.95f}, 2);

    GameObject* e = GameObject::Create("EButton", gameObject);
    btnRect = LevelButtons::place(e, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {80, 80});
    btnImage = e->AddComponent<Image>();
    btnImage->sprite = normalSprite;
    btnImage->preserveAspect = true;
    auto* events = e->AddComponent<EventTrigger>();
    events->AddListener(EventTriggerType::PointerDown, [this] { pressE(); });
    events->AddListener(EventTriggerType::PointerUp, [this] { releaseE(); });
    events->AddListener(EventTriggerType::PointerExit, [this] { releaseE(); });
    CreateLabel(e, "E");
    e->SetActive(false);

    LevelButtons::build(*this, scene);

    if (sameName(scene, "Micro") || !TouchControlsManager::current()) return;
    // The layout editor's panel joins this object here, and a click on Edit toggles it.
    GameObject* edit = GameObject::Create("EditButton", gameObject);
    LevelButtons::place(edit, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {80, 40});
    edit->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.7f};
    edit->AddComponent<Button>()->transition = Transition::None;
    CreateText(edit, "EditLabel", "Edit", 18, Font::Load("fonts/font"));
}

void InteractButton::pressE() {
    simulateE = true;
    pressing = true;
    pressTime = Time::realtimeSinceStartup();
    if (btnImage) btnImage->sprite = pressedSprite;
}

void InteractButton::releaseE() {
    pressing = false;
    if (btnImage) btnImage->sprite = normalSprite;
}

// A hidden button hears no lift: it lets go as it hides, or it would come back pressed.
void InteractButton::showE(bool on) {
    if (!on) releaseE();
    btnRect->gameObject->SetActive(on);
}

// It runs every frame: the answer "is this type usable" is remembered per component
// type instead of asked of every component again.
bool InteractButton::IsNearInteractable() const {
    for (Component* c : Engine::current().allComponents())
        if (!c->destroyPending() && c->gameObject->activeInHierarchy())
            if (const Usable* u = componentAs<Usable>(c); u && u->InRange()) return true;
    return false;
}

void InteractButton::endOfFrame() {
    const std::string& scene = SceneManager::GetActiveScene().name;
    hideManagerInPostGrid(scene);
    clearPulses();
    // After the clearing, so the next frame's readers see it.
    if (tBtnRect) LevelButtons::scanForT(*tBtnRect);
    if (!btnRect) return;
    GameObject* e = btnRect->gameObject;
    if (Time::timeScale() != 1) {
        if (e->activeSelf()) showE(false);
        return;
    }
    // In "Micro" the button leaves for good once the computer is on.
    const bool wanted = eEverywhere(scene) || IsNearInteractable();
    if (wanted != e->activeSelf()) showE(wanted);

    Vec3& scale = btnRect->transform().localScale;
    if (pressing) {
        const float s = lerp(1, 0.7f, (Time::realtimeSinceStartup() - pressTime) * 8);
        scale = {s, s, 1};
    } else {
        const float t = Time::unscaledDeltaTime() * 12;
        scale = {lerp(scale.x, 1, t), lerp(scale.y, 1, t), 1};
    }
}

// The class's own scene hook, there from program start with or without an overlay:
// no key of the last scene is still down in the new one.
static StartHook sceneHook([](Engine& e) {
    e.sceneLoaded.add([](const Scene& s) { InteractButton::OnSceneLoaded(s); });
});

VX_COMPONENT(InteractButton)

}  // namespace vx
