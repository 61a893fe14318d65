#pragma once
// The command list: the player types one command a line ("right 3", "wait 2",
// "jump") and presses the run button; the character, which nobody steers here,
// carries the lines out one by one while the platforms move from where they began.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace vx {

class Executor;
class PlatformMover;

class Programmer : public Component {
public:
    Ref<GameObject> Player;
    Ref<Executor> Exe;
    std::vector<Ref<PlatformMover>> Platforms;
    std::vector<std::string> Commands;  // the lines of the last read
    Ref<Text> ErrorText;
    int force = 0;  // the number of the line being run

    // Every run starts the character here.
    static constexpr Vec2 kStart{-8.5f, -2.213846f};

    template <class V> void fields(V& v) {
        v("Player", Player);
        v("Exe", Exe);
        v("Platforms", Platforms);
        v("Commands", Commands);
        v("ErrorText", ErrorText);
        v.method("Read", &Programmer::Read);
        v.method("Run", &Programmer::Run);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The field's text, cut into lines.
    void Read();
    // From the start again; a run still going is dropped first, so one executor
    // never serves two runs.
    void Run();

private:
    Seq Running(std::vector<std::string> lines);
    Seq Error();
    void showError(const std::string& message);

    Ref<InputField> txt;
    SeqHandle run_;
    bool read_ = false;
    bool typing_ = false;
};

}  // namespace vx
