#pragma once
// A component with one live copy: the process-wide services (music, language, touch
// controls, the level's overlay) and any component that wants one made on demand.
//   class Music : public Singleton<Music> { ... };
//   Music::current()    the copy in use, or none
//   Music::Instance()   the copy in use, made when there is none
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vx {

template <class T>
class Singleton : public Component {
public:
    // The copy in use. Without one: the single live copy of T becomes it (its object
    // takes T's name); several copies are all destroyed, with an error line; and
    // with none left a new persistent object named after T is made.
    static T* Instance() {
        if (auto* t = instance_.get(); t && !t->destroyPending()) return t;
        const TypeInfo* info = TypeRegistry::get().of<T>();
        const std::string name = info ? info->name : typeid(T).name();
        auto found = FindObjectsOfType<T>(true);
        if (found.size() == 1) {
            found[0]->gameObject->name = name;
            instance_ = found[0];
            return found[0];
        }
        if (found.size() > 1) {
            Log::error("Class " + name + " exists multiple times in violation of singleton pattern. Destroying all copies");
            for (auto* t : found) Object::Destroy(t->gameObject);
        }
        GameObject* g = GameObject::Create(name);
        Object::DontDestroyOnLoad(g);
        T* t = g->AddComponent<T>();
        instance_ = t;
        return t;
    }
    static void setInstance(T* t) { instance_ = t; }
    // The copy in use, or none; nothing is made. A destroyed copy is none.
    static T* current() { return instance_.get(); }

protected:
    // For Awake: this becomes the copy in use, unless another live one already is;
    // then false, and the caller removes itself.
    bool claimInstance() {
        if (T* other = instance_.get(); other && other != this && !other->destroyPending()) return false;
        instance_ = static_cast<T*>(this);
        return true;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace vx
