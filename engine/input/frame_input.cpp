// Every engine gets its input from here: the engine sits in core, below this
// module, and knows the input only through EngineInput.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/virtual_input.h"

namespace vx {
namespace {

class FrameInput final : public EngineInput {
public:
    explicit FrameInput(const long& frameCount) : virtual_(input_, frameCount) {}
    Input& input() override { return input_; }
    VirtualInput& virtualInput() override { return virtual_; }
    void beginFrame(double dt) override { input_.beginFrame((float)dt); }

private:
    Input input_;
    VirtualInput virtual_;
};

const InputMaker registered([](Engine& e) { return std::make_unique<FrameInput>(e.time.frameCount); });

}  // namespace
}  // namespace vx
