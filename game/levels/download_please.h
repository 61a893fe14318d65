#pragma once
// A line that invites a phone player to the desktop edition: lights up under the
// pointer and opens the edition's store page.
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class DownloadPlease : public Component {
public:
    void Start() override;
    void OnMe();
    void OutOfMe();
    void Clicked();

    template <class V> void fields(V& v) {
        v.method("OnMe", &DownloadPlease::OnMe);
        v.method("OutOfMe", &DownloadPlease::OutOfMe);
        v.method("Clicked", &DownloadPlease::Clicked);
    }

private:
    Ref<Text> txt;
    Color Col1, Col2;
};

}  // namespace vx
