#pragma once
// Components of one kind that are enabled on active objects, in the order they were
// enabled: a system walks these few instead of scanning every component each frame.
// A component adds itself in OnEnable and leaves in OnDisable and its destructor.
#include <algorithm>
#include <vector>

namespace vx {

template <class T> class EnabledList {
public:
    void add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void remove(T* c) { items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace vx
