/*
 * Start loads the page table once, and CheckInput hands the typed line to run, which tests the
 * commands in turn without stopping at the first match. Pages open by name, and a name not in the
 * table does nothing, so a failed or partial load leaves the other commands working.
 */
#include "game/devices/terminal.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/io/register.h"
#include "engine/io/resources.h"
#include "engine/platform/platform.h"
#include "game/levels/next_level.h"

namespace vx {

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool oneOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}
void show(const Ref<GameObject>& g) {
    if (g) g->SetActive(true);
}
}  // namespace

Terminal::Pages Terminal::parsePages(const std::string& text) {
    Pages p;
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object and ends in the warning.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::warning(std::string(kPagesFile) + " is not a JSON object; the console opens no pages");
        return p;
    }
    if (doc.contains("site") && doc["site"].is_string()) p.site = doc["site"];
    if (doc.contains("filmHandle") && doc["filmHandle"].is_string()) p.filmHandle = doc["filmHandle"];
    if (doc.contains("pages") && doc["pages"].is_object())
        for (auto& [name, url] : doc["pages"].items()) {
            // The type test comes first because get would throw on a value that is not a string.
            // The prefix is matched in exact case.
            if (url.is_string() && url.get<std::string>().starts_with("https://")) p.urls[name] = url;
            else Log::warning(std::string(kPagesFile) + ": the page \"" + name + "\" is not an https address; left out");
        }
    return p;
}

void Terminal::Start() {
    if (auto text = Resources::readText(kPagesFile)) pages_ = parsePages(*text);
    else Log::warning(std::string("no ") + kPagesFile + "; the console opens no pages");
}

void Terminal::open(const std::string& page) const {
    if (auto it = pages_.urls.find(page); it != pages_.urls.end()) platform().openUrl(it->second);
}

void Terminal::CheckInput() { run(_txt ? _txt->text() : std::string()); }

// No command is built from the typed text: a line only picks a fixed row.
void Terminal::run(const std::string& t) {
    // Some commands compare this lowered copy and others the line as typed: "EXIT" quits, "QUIT"
    // does not.
    const std::string low = asciiLower(t);
    if (t == "shutdown") show(off);
    if (t == "notepad") show(notepad);
    // Without the empty test, an empty line would match a site that was never loaded.
    if (!pages_.site.empty() && t == pages_.site) open("maker");
    if (contains(low, "music")) open("music");
    if (oneOf(t, {"film", "movie", "cinema"}) || (!pages_.filmHandle.empty() && t == pages_.filmHandle)) open("film");
    if (oneOf(t, {"creator", "developer", "credits"})) open("developer");
    if (low == "exit" || t == "quit") Engine::current().requestQuit();
    if (oneOf(t, {"anime", "hentai"})) open("profile");
    if (oneOf(t, {"next", "next level", "next lvl", "skip"}) && finish) finish->Next();
    // Either a whole phrase or both words anywhere, in any order: "spawn a door" passes, "close
    // the door" does not.
    if (oneOf(low, {"door", "open the door", "spawn door"}) || (contains(low, "door") && contains(low, "spawn"))) show(portal);
    // The desktop game started another game installed beside it here; a game
    // starts no programs on typed text.
    if (low == "hotline miami") Log::info("console: starting other programs is not supported");
}

VX_COMPONENT(Terminal)

}  // namespace vx
