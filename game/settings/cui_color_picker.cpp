/*
 * Keeps the picked colour as hue, saturation and value, and turns each input into a request to
 * move there. Pointer and keyboard both go through pick, which limits the move by its contrast
 * with the other theme colour; refresh then derives the RGB colour and pushes it to materials,
 * texts, camera, swatch, knobs and preferences. The square's texture depends on the hue, so
 * drawSquare has to run whenever the hue changes. Awake creates the textures before it calls
 * loadInitial, which draws into the square.
 */
#include "game/settings/cui_color_picker.h"

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/prefs_x.h"
#include "game/settings/theme_colors.h"

namespace vx {

namespace {
constexpr int kStripRows = 64, kSquareSide = 32;
// One arrow press moves one texel of the square, which is 1/31 of the range.
constexpr float kKeyStep = 1.f / (kSquareSide - 1);

// The parts are made after the picker, so their own set-up may not have run yet.
RectTransform* part(GameObject* g, const std::string& path) {
    Transform* t = g->transform.Find(path);
    if (!t) return nullptr;
    auto* rt = t->gameObject->GetComponent<RectTransform>();
    return rt ? rt : t->gameObject->AddComponent<RectTransform>();
}

// The other theme colour, which this one must stay readable on.
const char* partnerOf(const std::string& key) { return key == "Col1" ? "Col2" : key == "Col2" ? "Col1" : nullptr; }
}  // namespace

void CUIColorPicker::Awake() {
    Selectable::Awake();
    square_ = part(gameObject, "SaturationValue");
    strip_ = part(gameObject, "Hue");
    squareKnob_ = part(gameObject, "SaturationValue/Knob");
    stripKnob_ = part(gameObject, "Hue/Knob");
    if (Transform* r = gameObject->transform.Find("Result")) result_ = r->gameObject->GetComponent<Graphic>();
    if (!square_ || !strip_) Log::warning("CUIColorPicker: " + name() + " lacks its SaturationValue or Hue part");

    hueTex_ = std::make_shared<Texture2D>(1, kStripRows);
    hueTex_->name = "Hue";
    for (int i = 0; i < kStripRows; ++i) hueTex_->SetPixel(0, i, Theme::fromHSV((float)i / (kStripRows - 1), 1, 1));
    hueTex_->Apply();
    svTex_ = std::make_shared<Texture2D>(kSquareSide, kSquareSide);
    svTex_->name = "SaturationValue";
    for (auto [rt, tex] : {std::pair{strip_, hueTex_}, std::pair{square_, svTex_}})
        if (auto* raw = rt ? rt->GetComponent<RawImage>() : nullptr) raw->texture = tex;

    // A picker for the second property that was left without a key, or with Col1, would store over
    // the first colour, so it is moved to Col2.
    if (nameColor == Theme::kProperty2 && (save.empty() || save == "Col1")) save = "Col2";
    loadInitial();
}

void CUIColorPicker::OnEnable() {
    Selectable::OnEnable();
    // The textures exist only once Awake has made them; before that drawSquare would have nothing
    // to draw into.
    if (hueTex_) loadInitial();
}

// Takes the first source that exists: the encoded colour under the key, then the three separate
// channel floats, then the target material, and white if there is none. The result goes through
// refresh, so merely loading also repaints the materials and, with a key set, stores the colour.
void CUIColorPicker::loadInitial() {
    Color c = Color::white();
    if (!save.empty() && PlayerPrefs::HasKey(save)) {
        c = Theme::saved(save);
        if (c.a == 0) c.a = 1;
    } else if (!save.empty() && PlayerPrefs::HasKey(save + "_R")) {
        c = {PlayerPrefs::GetFloat(save + "_R", 1), PlayerPrefs::GetFloat(save + "_G", 1), PlayerPrefs::GetFloat(save + "_B", 1), 1};
    } else if (target && target->HasProperty(nameColor)) {
        c = target->GetColor(nameColor);
        if (c.a == 0) c.a = 1;
    }
    Theme::toHSV(c, h_, s_, v_);
    drawSquare();
    refresh();
}

void CUIColorPicker::drawSquare() {
    for (int y = 0; y < kSquareSide; ++y)
        for (int x = 0; x < kSquareSide; ++x)
            svTex_->SetPixel(x, y, Theme::fromHSV(h_, (float)x / (kSquareSide - 1), (float)y / (kSquareSide - 1)));
    svTex_->Apply();
}

void CUIColorPicker::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The part hit at press time owns the whole drag, so the pointer may leave it; process then
    // clamps to its edge.
    drag_ = square_ && square_->screenRect().contains(e.position) ? Drag::Square
          : strip_ && strip_->screenRect().contains(e.position)   ? Drag::Strip
                                                                  : Drag::None;
    process(e.position);
}

void CUIColorPicker::OnDrag(PointerEventData& e) { process(e.position); }

void CUIColorPicker::process(Vec2 p) {
    if (drag_ == Drag::Square) {
        const Rect r = square_->screenRect();
        // A point a quarter across and halfway along the height asks for saturation 0.25 and value
        // 0.5; the hue stays, so the square needs no redraw.
        if (pick(h_, clamp01((p.x - r.x) / r.width), clamp01((p.y - r.y) / r.height))) refresh();
    } else if (drag_ == Drag::Strip) {
        const Rect r = strip_->screenRect();
        if (pick(clamp01((p.y - r.y) / r.height), s_, v_)) {
            drawSquare();
            refresh();
        }
    }
}

bool CUIColorPicker::pick(float h, float s, float v) {
    const char* partner = partnerOf(save);
    // Without a partner the white is never decisive, because readable then accepts every point.
    const Color other = partner ? Theme::saved(partner) : Color::white();
    const float now = Theme::contrastRatio(currentColor_, other);
    // A theme already too close may always move apart.
    auto readable = [&](float t) {
        const float c = Theme::contrastRatio(Theme::fromHSV(lerp(h_, h, t), lerp(s_, s, t), lerp(v_, v, t)), other);
        return !partner || c >= Theme::kReadableContrast || c >= now;
    };
    // Past the readable edge the knob stops on it: the furthest readable point on the way.
    float t = 1;
    if (!readable(1)) {
        float lo = 0, hi = 1;
        // Twelve halvings narrow the stopping point to 1/4096 of the way. If readability ends at
        // 0.3, the midpoint 0.5 fails and becomes hi, 0.25 passes and becomes lo, 0.375 fails, and
        // so on; lo is only ever 0 or a point that passed.
        for (int i = 0; i < 12; ++i) (readable((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
        t = lo;
    }
    if (t <= 0) return false;
    h_ = lerp(h_, h, t);
    s_ = lerp(s_, s, t);
    v_ = lerp(v_, v, t);
    return true;
}

void CUIColorPicker::refresh() {
    const Color c = Theme::fromHSV(h_, s_, v_);
    currentColor_ = c;
    const bool second = nameColor == Theme::kProperty2;
    if (target && target->HasProperty(nameColor)) target->SetColor(nameColor, c);
    for (Material* m : Material::all())
        if (m->HasProperty(nameColor)) m->SetColor(nameColor, c);
    // Only the second colour doubles as the background, so it alone reaches the camera and, below,
    // the outlines.
    if (second)
        if (Camera* cam = Camera::main()) cam->backgroundColor = c;
    for (Text* t : FindObjectsOfType<Text>(true)) {
        Material* m = t->material.get();
        if (!m || !m->HasProperty(nameColor)) continue;
        t->color = Color::white();
        m->SetColor(nameColor, c);
        if (second)
            if (auto* o = t->GetComponent<Outline>()) o->effectColor = c;
    }
    if (result_) result_->color = c;
    placeKnobs();
    // Without a key the picker still paints but stores nothing.
    if (save.empty()) return;
    PlayerPrefsX::SetColor(save, c);
    // The separate channels are the fallback that loadInitial reads when the encoded entry is
    // absent.
    PlayerPrefs::SetFloat(save + "_R", c.r);
    PlayerPrefs::SetFloat(save + "_G", c.g);
    PlayerPrefs::SetFloat(save + "_B", c.b);
    // A commit of the few changed keys to the store's write-ahead log: cheap enough
    // for every drag step, and drags come at most once a frame.
    PlayerPrefs::Save();
}

void CUIColorPicker::placeKnobs() {
    if (square_ && squareKnob_) {
        const Vec2 size = square_->size();
        // Offsets count from the middle of the range: with a square 200 wide, saturation 0.75
        // gives x = 50 and 0.5 gives 0.
        squareKnob_->setAnchoredPosition({(s_ - 0.5f) * size.x, (v_ - 0.5f) * size.y});
    }
    if (strip_ && stripKnob_)
        stripKnob_->setAnchoredPosition({stripKnob_->anchoredPosition().x, (h_ - 0.5f) * strip_->size().y});
}

void CUIColorPicker::OnSubmit(BaseEventData& e) {
    editing_ = true;
    e.Use();
}

void CUIColorPicker::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    editing_ = false;
}

void CUIColorPicker::OnUpdateSelected(BaseEventData& e) {
    if (!editing_) return;
    const Input& in = Engine::current().input;
    // The keys are the knobs' while editing, not the menu's.
    e.Use();
    if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter) || in.GetKeyDown(Key::Escape)) {
        editing_ = false;
        return;
    }
    float h = h_, s = s_, v = v_;
    if (in.GetKeyDown(Key::LeftArrow)) s -= kKeyStep;
    if (in.GetKeyDown(Key::RightArrow)) s += kKeyStep;
    if (in.GetKeyDown(Key::DownArrow)) v -= kKeyStep;
    if (in.GetKeyDown(Key::UpArrow)) v += kKeyStep;
    if (in.GetKeyDown(Key::PageDown)) h -= 1.f / (kStripRows - 1);
    if (in.GetKeyDown(Key::PageUp)) h += 1.f / (kStripRows - 1);
    // Clamping first lets the next line see a press at the edge as no change.
    h = clamp01(h), s = clamp01(s), v = clamp01(v);
    if ((h == h_ && s == s_ && v == v_) || !pick(h, s, v)) return;
    drawSquare();
    refresh();
}

VX_COMPONENT(CUIColorPicker)

}  // namespace vx
