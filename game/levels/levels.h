#pragma once
// The older paged menu: one object per page, shown one at a time.
#include "engine/core/engine.h"

namespace vx {

class Levels : public Component {
public:
    std::vector<Ref<GameObject>> Pages;
    int PageLimit = 0;
    int Page = 0;

    template <class V> void fields(V& v) {
        v("Pages", Pages);
        v("PageLimit", PageLimit);
        v("Page", Page);
        v.method("Next", &Levels::Next);
        v.method("Prev", &Levels::Prev);
    }

    void Next();
    void Prev();

private:
    void turn(int by);
};

}  // namespace vx
