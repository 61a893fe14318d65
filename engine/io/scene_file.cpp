/*
 * Builds object trees from parsed JSON, for whole scenes and single templates. A builder walks the
 * document depth first, creating objects and attaching components, whose fields are filled through
 * the read functions here. References to other objects are only queued during that walk, and are
 * looked up once the tree is complete, so they may point forward in the file. Failures are thrown
 * with the file, object path and field kept in the shared load context; the loader's entry points
 * turn them into an error string and drop the half-built objects.
 */
#include "engine/io/scene_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/json_doc.h"
#include "engine/io/json_fields.h"
#include "engine/io/resources.h"

namespace vx {

// ---- reference scopes ----

GameObject* RefScope::find(const std::string& ref) const {
    if (ref.empty()) return nullptr;
    // An id is looked up in this scope alone, so two copies of a template can hold the same id
    // without a clash.
    if (ref[0] == '#') {
        auto it = ids.find(std::string_view(ref).substr(1));
        return it == ids.end() ? nullptr : it->second;
    }
    if (base) {
        if (ref == ".") return base;
        auto* t = base->transform.Find(ref);
        return t ? t->gameObject : nullptr;
    }
    // The name index is filled on demand: only roots added since the last lookup are entered.
    // emplace keeps the first entry, so when two roots share a name a path leads to the earlier
    // one.
    if (indexed_ < roots.size()) rootByName_.reserve(roots.size());
    for (; indexed_ < roots.size(); ++indexed_) rootByName_.emplace(roots[indexed_]->name, roots[indexed_]);
    auto slash = ref.find('/');
    // Without a slash, substr takes the whole reference. "Level/Door/Knob" finds the root "Level"
    // here, and the rest, "Door/Knob", is searched below it.
    auto it = rootByName_.find(std::string_view(ref).substr(0, slash));
    if (it == rootByName_.end()) return nullptr;
    if (slash == std::string::npos) return it->second;
    auto* t = it->second->transform.Find(ref.substr(slash + 1));
    return t ? t->gameObject : nullptr;
}

void LoadContext::fail(const std::string& msg) const { throw LoadError(where() + ": " + msg); }
std::string LoadContext::where() const {
    // Built for every reference a file holds, not only for errors: one allocation.
    std::string w;
    // The 4 is room for the two ": " separators, as in "a.json: Door: tag".
    w.reserve(file.size() + objectPath.size() + field.size() + 4);
    w += file;
    if (!objectPath.empty()) w.append(": ").append(objectPath);
    if (!field.empty()) w.append(": ").append(field);
    return w;
}

// ---- reading rules that need no template ----

float readFloat(const JsonValue& j, LoadContext& ctx) {
    if (j.is_number()) return j.get<float>();
    // JSON has no NaN or infinity; designers write them as strings.
    if (j.is_string()) {
        // The spelling must match exactly: "nan" or "inf" ends in the failure below.
        auto s = j.str();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    ctx.fail("expected a number");
}

// Keys already asked for sit in the first inlineCount_ slots of a fixed array, and in more_ beyond
// that; slots past the count hold no key and must stay out of the search.
bool JsonFieldReader::consumed(std::string_view key) const {
    auto end = inline_.begin() + inlineCount_;
    return std::find(inline_.begin(), end, key) != end || std::find(more_.begin(), more_.end(), key) != more_.end();
}

// Call this after the component has read its fields: whatever key is still unasked for then is an
// error, so a misspelled field stops the load instead of being ignored.
void JsonFieldReader::finish() const {
    for (auto& [k, _] : obj_.items())
        if (!consumed(k)) {
            pushField(ctx_.field, k);
            ctx_.fail("unknown field");
        }
}

bool readBool(const JsonValue& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    return j.get<bool>();
}

std::string readString(const JsonValue& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    return j.get<std::string>();
}

// Takes from 2 to n numbers and sets the rest to 0: with n = 3, [4, 5] gives 4, 5, 0. The size is
// checked before `out` is written, but a bad element fails with the earlier ones already stored.
void readFloats(const JsonValue& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2 || (int)j.size() > n) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) out[i] = 0;
    for (size_t i = 0; i < j.size(); ++i) out[i] = readFloat(j[i], ctx);
}

void readRect(const JsonValue& j, Rect& r, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.fail("expected [x, y, width, height]");
    r = {readFloat(j[0], ctx), readFloat(j[1], ctx), readFloat(j[2], ctx), readFloat(j[3], ctx)};
}

int readEnumIndex(const JsonValue& j, const char* const* names, size_t count, LoadContext& ctx) {
    // Without a name list there is no count to check against, so an integer is taken as it stands
    // and a name is refused.
    if (!names) {
        if (!j.is_number_integer()) ctx.fail("expected an enum index");
        return j.get<int>();
    }
    // With three names, 0 to 2 are accepted, while 3 and -1 fail. The signed case tests for
    // negatives first, as -1 cast to unsigned would be a huge number.
    if (j.is_number_integer()) {
        // The parser keeps every number from 0 up as unsigned.
        const bool inList = j.is_number_unsigned() ? j.get<uint64_t>() < count
                                                   : j.get<int64_t>() >= 0 && (uint64_t)j.get<int64_t>() < count;
        if (!inList) ctx.fail("enum value out of range");
        return (int)j.get<uint64_t>();
    }
    if (j.is_string()) {
        auto s = j.str();
        // Names are compared exactly, letter case included.
        for (size_t i = 0; i < count; ++i)
            if (s == names[i]) return (int)i;
        ctx.fail("unknown value \"" + std::string(s) + "\"");
    }
    ctx.fail("expected an enum name or index");
}

// Range checks come before every cast: a cast out of range is undefined.
uint64_t readWholeBits(const JsonValue& j, int digits, bool isSigned, LoadContext& ctx) {
    // `digits` counts the value bits without the sign: 8 unsigned gives 0 to 255, 31 signed gives
    // -2147483648 to 2147483647. The widest cases are handled apart because shifting by the full
    // width of the type is undefined.
    const uint64_t max = digits >= 64 ? ~uint64_t(0) : (uint64_t(1) << digits) - 1;
    const int64_t min = !isSigned ? 0 : digits >= 63 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << digits);
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() <= max) return j.get<uint64_t>();
    } else if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        // A negative number is held against `min` alone, since as unsigned it would exceed `max`.
        // What is returned is the bit pattern: -1 comes back as all ones, and a cast to a signed
        // type gives -1 again.
        if (i >= min && (i < 0 || uint64_t(i) <= max)) return uint64_t(i);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::trunc(d)) ctx.fail("expected a whole number");  // NaN too
        // The limit is compared with "less than" because the largest 64-bit values have no exact
        // double, while a power of two does. For 8 unsigned digits past is 256, so 255.0 passes
        // and 256.0 fails. Infinity counts as whole above and is stopped by this range test.
        double past = std::ldexp(1.0, digits);  // one past the largest, exact as a double
        if (d >= (isSigned ? -past : 0.0) && d < past) return isSigned ? uint64_t(int64_t(d)) : uint64_t(d);
    } else {
        ctx.fail("expected a whole number");
    }
    ctx.fail("whole number out of range");
}

bool readAssetPath(const JsonValue& j, std::string& path, LoadContext& ctx) {
    // null stands for "no asset": the result is false and `path` keeps its old content.
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.fail("expected an asset path");
    path = j.get<std::string>();
    return true;
}

void readColor(const JsonValue& j, Color& c, LoadContext& ctx) {
    // Array components are stored as given, without clamping to 0 to 1; a missing fourth one means
    // opaque.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        c = {readFloat(j[0], ctx), readFloat(j[1], ctx), readFloat(j[2], ctx), j.size() == 4 ? readFloat(j[3], ctx) : 1.f};
        return;
    }
    if (j.is_string()) {
        auto s = j.get<std::string>();
        // The digits are checked before std::stoi sees them, as it would accept a sign or stop
        // early at a stray letter. "#FF8000" gives 1, 128/255 (about 0.5), 0 and alpha 1.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.f; };
            c = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.f};
            return;
        }
    }
    ctx.fail("expected a colour: [r, g, b, a] from 0 to 1 or \"#RRGGBB\"");
}

void readCurve(const JsonValue& j, AnimationCurve& c, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
    // The keys read replace the curve's old ones and stay in file order; nothing here sorts them.
    // A key of two numbers gets flat tangents, both 0.
    c.keys.clear();
    for (auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) ctx.fail("a curve key must be [time, value(, in, out)]");
        Keyframe f{readFloat(k[0], ctx), readFloat(k[1], ctx), 0, 0};
        if (k.size() == 4) {
            f.inTangent = readFloat(k[2], ctx);
            f.outTangent = readFloat(k[3], ctx);
        }
        c.keys.push_back(f);
    }
}

void readLayerMask(const JsonValue& j, LayerMask& m, LoadContext& ctx) {
    // A number is taken as the mask's bits themselves, not as a layer index. In a list, each name
    // sets one bit: layers 2 and 5 give 4 | 32 = 36. An empty list gives 0, and a repeated name
    // changes nothing.
    if (j.is_number_integer()) {
        m.value = j.get<int>();
        return;
    }
    if (!j.is_array()) ctx.fail("expected a mask number or a list of layer names");
    m.value = 0;
    for (auto& n : j) {
        if (!n.is_string()) ctx.fail("expected a layer name");
        int i = ProjectSettings::get().layerIndex(n.get<std::string>());
        if (i < 0) ctx.fail("unknown layer \"" + n.get<std::string>() + "\"");
        m.value |= 1 << i;
    }
}

// Queues a reference for SceneBuilder::resolve. The place is written out now because the context
// will have moved on by then, and the shared scope stays alive after its template is finished. An
// empty string is accepted here but fails later as dangling.
void addPendingRef(const JsonValue& j, LoadContext& ctx, std::function<bool(GameObject*)> assign) {
    if (!j.is_string()) ctx.fail("expected a reference: an object path or \"#id\"");
    ctx.pending.push_back({ctx.scope, j.get<std::string>(), ctx.where(), std::move(assign)});
}

void readBinding(const JsonValue& j, Binding& b, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method"))
        ctx.fail("a binding needs \"target\", \"component\" and \"method\"");
    for (auto& [k, _] : j.items())
        if (k != "target" && k != "component" && k != "method" && k != "arg") ctx.fail("unknown binding key \"" + std::string(k) + "\"");
    readValue(j["target"], b.target, ctx);
    // "component" may be left out, and then the method belongs to the object itself. "GameObject"
    // is not looked up in the registry, whereas any other name must be registered.
    b.component = j.value("component", "GameObject");
    if (!j["method"].is_string()) ctx.fail("a binding's method must be a name");
    b.method = j["method"].get<std::string>();
    if (b.component != "GameObject" && !TypeRegistry::get().find(b.component))
        ctx.fail("binding to unknown component \"" + b.component + "\"");
    // The argument's kind follows the JSON value, and without "arg" it stays empty. Integers are
    // tested before numbers in general, or 3 would be stored as a float. An explicit null is an
    // error, not the same as no argument.
    b.arg = std::monostate{};
    if (auto it = j.find("arg"); it != j.end()) {
        if (it->is_boolean()) b.arg = it->get<bool>();
        else if (it->is_number_integer()) b.arg = it->get<int>();
        else if (it->is_number()) b.arg = it->get<float>();
        else if (it->is_string()) b.arg = it->get<std::string>();
        else ctx.fail("a binding's argument must be a bool, number or string");
    }
}

// ---- nesting ----

namespace {
// Far deeper than any scene we author; what lies past it would only be walked
// into a stack overflow. Objects get their own, lower limit, as templates nest.
constexpr size_t kMaxNesting = 256;
constexpr int kMaxObjectDepth = 64;

// The whole document is measured before anything walks it, so the recursive build starts only on a
// file within the limit.
bool nestsTooDeep(const JsonDoc& doc) { return doc.depth() > kMaxNesting; }

const std::string kTooDeep = "nests deeper than " + std::to_string(kMaxNesting) + " levels";
}  // namespace

// ---- templates ----

std::shared_ptr<Prefab> Prefab::Load(const std::string& path) {
    std::string error;
    auto p = Load(path, error);
    if (!error.empty()) Log::error(error);
    return p;
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& path, std::string& error) {
    auto text = Resources::readText(path, {".json"});
    // A missing file returns null with `error` untouched, which is how callers tell it from a bad
    // one: the overload above logs nothing, and buildTemplate words its own message.
    if (!text) return nullptr;
    return Parse(path, std::move(*text), error);
}

std::shared_ptr<Prefab> Prefab::Parse(const std::string& path, std::string text, std::string& error) {
    auto j = std::make_shared<JsonDoc>(JsonDoc::parse(std::move(text)));
    if (!j->ok() || !j->root().is_object()) {
        error = path + ": malformed template JSON";
        return nullptr;
    }
    if (nestsTooDeep(*j)) {
        error = path + ": " + kTooDeep;
        return nullptr;
    }
    auto p = std::make_shared<Prefab>();
    p->path = path;
    auto& objects = j->root()["objects"];
    // A template may be wrapped like a scene, {"objects": [{...}]}, and its only object then
    // becomes the root. With none or several the wrapper stays the root, and build rejects it for
    // its unknown key "objects".
    if (objects.is_array() && objects.size() == 1) j->reroot(objects[0]);
    p->doc = std::move(j);
    return p;
}

const JsonValue& Prefab::root() const {
    // Static, so the reference returned for a template without a document stays valid after the
    // call.
    static const JsonDoc empty;
    return doc ? doc->root() : empty.root();
}

// ---- building ----

namespace {
// A key that build or readObjectKeys learns to read must be listed here too, or the object is
// refused before it is read.
constexpr std::string_view kObjectKeys[] = {"name",  "tag",        "layer",    "active",  "id",      "position",
                                           "rotation", "scale", "components", "children", "template"};
bool isObjectKey(std::string_view k) {
    for (auto known : kObjectKeys)
        if (k == known) return true;
    return false;
}
}  // namespace

// The state of one load. `objects` owns the whole tree as a flat list, while parents, children,
// ids and scopes hold plain pointers into it, so a failed load frees everything with the builder.
// Depth counters and context are restored only on success: after a throw the builder must be
// discarded.
class SceneBuilder {
public:
    LoadContext ctx;
    std::vector<std::unique_ptr<GameObject>> objects;
    int templateDepth = 0;
    // Each template file is read once a load, however often the file places it.
    std::unordered_map<std::string, std::shared_ptr<Prefab>> templates;
    int objectDepth = 0;  // counted through templates, which each stay within the nesting limit

    GameObject* build(const JsonValue& j, GameObject* parent, const std::string& parentPath) {
        auto savedPath = ctx.objectPath;
        if (!j.is_object()) ctx.fail("expected an object");
        // Placing a template costs two levels while its contents are built, one for the placing
        // entry and one for the template's own root.
        if (++objectDepth > kMaxObjectDepth)
            ctx.fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        auto name = j.find("name");
        bool named = name != j.end();
        if (named && !name->is_string()) ctx.fail("an object's name must be a string");
        for (auto& [k, _] : j.items())
            if (!isObjectKey(k)) {
                // The object does not exist yet, so its path is put together from the raw JSON,
                // with "?" standing in for a missing name.
                ctx.objectPath = parentPath + (parentPath.empty() ? "" : "/") + j.value("name", "?");
                ctx.fail("unknown object key \"" + std::string(k) + "\"");
            }
        GameObject* g = nullptr;
        bool placed = j.contains("template");
        if (placed) {
            // The template is built completely before the entry's own keys are read, so those win:
            // name here, then tag, transform and components below, with children added after the
            // template's own.
            g = buildTemplate(j, parentPath);
            if (named) g->name = name->str();
        } else {
            objects.push_back(std::make_unique<GameObject>(named ? name->get<std::string>() : "GameObject"));
            g = objects.back().get();
        }
        ctx.objectPath = parentPath + (parentPath.empty() ? "" : "/") + g->name;
        ctx.field.clear();
        // A template's root was built with no parent, so this is the one place where it gets
        // linked into the tree, like a plain object. Scene roots come with a null parent and stay
        // unlinked.
        if (parent) {
            g->transform.parent_ = parent;
            parent->transform.children_.push_back(g);
        }
        readObjectKeys(j, *g);
        if (auto list = j.find("components"); list != j.end()) {
            if (!list->is_array()) ctx.fail("\"components\" must be a list");
            g->components_.reserve(g->components_.size() + list->size());
            for (auto& cj : *list) readComponent(cj, *g, placed);
        }
        if (auto list = j.find("children"); list != j.end()) {
            if (!list->is_array()) ctx.fail("\"children\" must be a list");
            // A copy is needed: build takes the path by reference and rewrites ctx.objectPath
            // while it runs, which would change the parent path under its feet.
            auto myPath = ctx.objectPath;
            for (auto& ch : *list) build(ch, g, myPath);
        }
        ctx.objectPath = savedPath;
        --objectDepth;
        return g;
    }

    // Only keys that are present change the object, so on a template copy the others keep what the
    // template set.
    void readObjectKeys(const JsonValue& j, GameObject& g) {
        ctx.field.clear();
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) fieldFail("tag", "expected a string");
            g.tag = it->get<std::string>();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // The range is tested on 64 bits before narrowing to int, so a huge number cannot wrap
            // into a valid layer. A name must be known to the project settings.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) g.layer = it->get<int>();
            else if (it->is_string() && ProjectSettings::get().layerIndex(it->get<std::string>()) >= 0)
                g.layer = ProjectSettings::get().layerIndex(it->get<std::string>());
            else fieldFail("layer", "unknown layer");
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) fieldFail("active", "expected true or false");
            g.activeSelf_ = it->get<bool>();
        }
        if (auto it = j.find("id"); it != j.end()) {
            if (!it->is_string()) fieldFail("id", "expected a string");
            // For a placed template the outer scope is active again by now, so this id names the
            // copy for its surroundings, while ids within the template stay in the copy's scope. A
            // repeat is an error only within one scope.
            if (!ctx.scope->ids.emplace(it->get<std::string>(), &g).second) fieldFail("id", "repeated id");
        }
        if (auto it = j.find("position"); it != j.end()) {
            ctx.field = "position";
            // Starts from zero, not from the template's position, so an override replaces the
            // whole vector.
            Vec3 p{0, 0, 0};
            readValue(*it, p, ctx);
            g.transform.localPosition = p;
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            ctx.field = "rotation";
            Vec3 e{0, 0, 0};
            // A single number turns about z, in degrees: 90 is the same as [0, 0, 90].
            if (it->is_number()) e.z = readFloat(*it, ctx);
            else readValue(*it, e, ctx);
            g.transform.localRotation = quatFromEulerDeg(e);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            ctx.field = "scale";
            if (it->is_number()) g.transform.localScale = Vec3(readFloat(*it, ctx));
            else {
                // Read by hand because readFloats fills missing entries with 0, which would
                // flatten the object: [2, 3] must give 2, 3, 1.
                Vec3 s{1, 1, 1};
                if (!it->is_array() || it->size() < 2 || it->size() > 3) ctx.fail("expected a number or [x, y(, z)]");
                for (size_t i = 0; i < it->size(); ++i) s[(int)i] = readFloat((*it)[i], ctx);
                g.transform.localScale = s;
            }
        }
        ctx.field.clear();
    }

    [[noreturn]] void fieldFail(const char* f, const std::string& msg) {
        ctx.field = f;
        ctx.fail(msg);
    }

    void readComponent(const JsonValue& cj, GameObject& g, bool overriding) {
        ctx.field.clear();
        auto typeKey = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || typeKey == cj.end() || !typeKey->is_string()) ctx.fail("a component needs a \"type\"");
        const std::string type(typeKey->str());
        const TypeInfo* info = TypeRegistry::get().find(type);
        // Set before the registry result is tested, so the message for an unknown type names it in
        // its place as well.
        ctx.field = type;
        if (!info) ctx.fail("unknown component \"" + type + "\"");
        // On a template copy, an entry of a type it already has overrides that component.
        Component* c = overriding ? g.GetComponent(type) : nullptr;
        // On a plain object each entry attaches a new component, even for a type already listed.
        // On a template copy a second entry of the same type changes the first one again.
        if (!c) c = g.attach(info->create(), info);
        if (auto it = cj.find("enabled"); it != cj.end()) {
            if (!it->is_boolean()) ctx.fail("\"enabled\" must be true or false");
            c->enabled_ = it->get<bool>();
        }
        // "type" and "enabled" are handled here, so they are passed as already consumed; otherwise
        // finish() would report them as unknown fields. finish() has to come after read, which
        // marks the component's own keys.
        JsonFieldReader r(cj, ctx, {"type", "enabled"});
        info->read(c, r);
        r.finish();
        ctx.field.clear();
    }

    GameObject* buildTemplate(const JsonValue& j, const std::string& parentPath) {
        ctx.field = "template";
        if (!j["template"].is_string()) ctx.fail("expected a template path");
        auto path = j["template"].get<std::string>();
        // Counts nesting, not placements, as it drops again after each one: twenty templates side
        // by side are fine, the seventeenth inside one another fails. A template that places
        // itself would otherwise recurse without end.
        if (++templateDepth > 16) ctx.fail("templates nest too deep (a template placing itself?)");
        // The reference stays valid although nested templates add entries while this one is being
        // built: an unordered_map may rehash, but its elements do not move.
        auto& prefab = templates[path];
        if (!prefab) {
            std::string why;
            prefab = Prefab::Load(path, why);
            if (!prefab) ctx.fail(why.empty() ? "missing template \"" + path + "\"" : why);
        }
        GameObject* g = buildTemplateRoot(*prefab, parentPath);
        --templateDepth;
        ctx.field.clear();
        return g;
    }

    // The template's own references resolve inside the copy: "." is its root,
    // other paths start below it. The placing entry's overrides use the outer scope.
    GameObject* buildTemplateRoot(const Prefab& prefab, const std::string& parentPath) {
        auto outer = ctx.scope;
        auto outerFile = ctx.file;
        ctx.scope = std::make_shared<RefScope>();
        ctx.file = prefab.path;
        GameObject* root = build(prefab.root(), nullptr, parentPath);
        // Setting the base this late is enough, since paths are looked up only in resolve(), after
        // the whole tree is built. Queued references share the scope and see the change.
        ctx.scope->base = root;
        ctx.scope = outer;
        ctx.file = outerFile;
        return root;
    }

    // Runs once, after the last object is built. Each reference is searched in the scope it was
    // written in, and a setter that returns false means the object exists but has no component of
    // the wanted kind.
    void resolve() {
        for (auto& p : ctx.pending) {
            GameObject* target = p.scope->find(p.ref);
            if (!target) throw LoadError(p.where + ": dangling reference \"" + p.ref + "\"");
            if (!p.assign(target)) throw LoadError(p.where + ": \"" + p.ref + "\" lacks the referenced component");
        }
    }
};

std::optional<BuiltObjects> SceneLoader::buildScene(const JsonDoc& parsed, const std::string& file, std::string& error) {
    SceneBuilder b;
    b.ctx.file = file;
    b.ctx.scope = std::make_shared<RefScope>();
    const JsonValue& doc = parsed.root();
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw LoadError(file + ": a scene is {\"objects\": [...]}");
        for (auto& [k, _] : doc.items())
            if (k != "objects") throw LoadError(file + ": unknown scene key \"" + std::string(k) + "\"");
        if (nestsTooDeep(parsed)) throw LoadError(file + ": " + kTooDeep);
        const JsonValue& list = doc["objects"];
        std::vector<GameObject*> roots;
        roots.reserve(list.size());
        // The top-level objects are listed twice: in the scope, where reference paths start, and
        // in `roots`, which goes to the caller. Roots inside templates enter neither list.
        b.ctx.scope->roots.reserve(list.size());
        b.objects.reserve(list.size());
        for (auto& o : list) {
            auto* g = b.build(o, nullptr, "");
            roots.push_back(g);
            b.ctx.scope->roots.push_back(g);
        }
        b.resolve();
        // Moving the list moves only the owning pointers; the objects stay where they are, so
        // `roots`, the parent links and the resolved references remain valid.
        return BuiltObjects{std::move(b.objects), std::move(roots)};
    } catch (const LoadError& e) {
        // These messages already begin with the file; other exceptions do not, so it is put in
        // front of them below.
        error = e.what();
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<BuiltObjects> SceneLoader::buildPrefab(const Prefab& prefab, std::string& error) {
    SceneBuilder b;
    b.ctx.file = prefab.path;
    b.ctx.scope = std::make_shared<RefScope>();
    try {
        // Built as if placed in a scene, so "." and paths inside the template mean the same in
        // both cases. The scope made above is only the outer one to return to.
        GameObject* root = b.buildTemplateRoot(prefab, "");
        b.resolve();
        return BuiltObjects{std::move(b.objects), {root}};
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = prefab.path + ": " + e.what();
    }
    return std::nullopt;
}

std::vector<std::string> SceneLoader::checkBuildList() {
    // Collects problems over the whole list instead of stopping at the first, starting with those
    // the engine finds itself. It needs a current engine.
    std::vector<std::string> errors = Engine::current().buildListBreaches();
    for (auto& e : Engine::current().buildList()) {
        if (e.empty()) continue;
        auto text = Resources::readText(e.path);
        if (!text) {
            errors.push_back(e.path + ": scene file missing");
            continue;
        }
        auto doc = JsonDoc::parse(std::move(*text));
        if (!doc.ok()) {
            errors.push_back(e.path + ": malformed JSON");
            continue;
        }
        std::string error;
        // The scene is fully built, references included, and dropped at once; only the error
        // counts. As a build stops at its first failure, a scene adds at most one line per run.
        if (!buildScene(doc, e.path, error)) errors.push_back(error);
    }
    return errors;
}

}  // namespace vx
