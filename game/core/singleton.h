#pragma once
// A component with one live copy, made on demand:
//   class Music : public Singleton<Music> { ... };   Music::Instance()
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

private:
    static inline Ref<T> instance_;
};

}  // namespace vx
