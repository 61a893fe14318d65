#pragma once
// The console: a typed line is read against a fixed table of commands, each of
// which shows something in the level, opens one of the project's pages, quits, or
// goes on to the next level. Several commands may answer one line.
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/input_field.h"

namespace vx {

class NextLevel;

class Terminal : public Component {
public:
    // The project's pages and the two words of the table that name them.
    struct Pages {
        std::string site, filmHandle;
        std::map<std::string, std::string> urls;  // "maker", "music", "film", "developer", "profile"
    };
    static constexpr const char* kPagesFile = "links.json";

    Ref<InputField> _txt;
    Ref<GameObject> off, notepad, explorer, portal;
    Ref<NextLevel> finish;

    template <class V> void fields(V& v) {
        v("_txt", _txt);
        v("off", off);
        v("notepad", notepad);
        v("explorer", explorer);
        v("portal", portal);
        v("finish", finish);
        v.method("CheckInput", &Terminal::CheckInput);
    }

    void Start() override;
    // Runs the typed line (bound to the console's submit).
    void CheckInput();
    void run(const std::string& typed);

    // Reads the table; an address that is not https is left out, each with a log line.
    static Pages parsePages(const std::string& text);

private:
    void open(const std::string& page) const;
    Pages pages_;
};

}  // namespace vx
