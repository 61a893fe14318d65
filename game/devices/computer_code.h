#pragma once
// A computer that makes up a new password each time its level starts, keeps it
// in the "Password" preference, and shows it to whoever stands next to it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"

namespace vx {

class ComputerCode : public Component {
public:
    static constexpr int kSymbols = 5;

    std::vector<std::string> symbols;  // what each of the five drawn symbols may be
    Ref<TextMesh> data;                // "Password: " and the password
    std::string password;              // the designer's prefix, then the whole password
    int i = 0;                         // the last symbol drawn

    template <class V> void fields(V& v) {
        v("symbols", symbols);
        v("data", data);
        v("password", password);
    }

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void showData(bool on);
};

}  // namespace vx
