/*
 * Picks a random word, enciphers it, and copies a pattern cell once per cipher character to show
 * the numbers. The letter slots and the plain word then go to the LettersCheck, so the player's
 * row is compared with the word and not the cipher.
 */
#include "game/puzzles/encription.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/ui/rect_transform.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/letters_check.h"

namespace vx {

std::string Encription::Encript(const std::string& word) const {
    std::string out;
    for (char c : word) {
        // With base word "VEXER", S comes right after R and becomes R, while A has no such
        // neighbour and becomes B.
        const bool follows = baseWord.find((char)(c - 1)) != std::string::npos;
        out += (char)(follows ? c - 1 : c + 1);
    }
    return out;
}

void Encription::Start() {
    if (words.empty() || !comb) {
        Log::warning(gameObject->name + ": Encription has no word to encipher or no cell to show it in");
        return;
    }
    const std::string word = words[(size_t)lock::draw(0, (int)words.size() - 1)];
    const std::string secret = Encript(word);
    Log::info(secret);
    auto* cell = comb->GetComponent<RectTransform>();
    const float w = cell ? cell->sizeDelta.x : 0;
    const float d = distanceBetween;
    const int n = (int)secret.size();
    const float y = cell ? cell->anchoredPosition().y : 0;
    GameObject* parent = comb->transform.parent() ? comb->transform.parent()->gameObject : nullptr;
    txts.clear();
    for (int j = 0; j < n; ++j) {
        GameObject* copy = Instantiate(*comb, parent);
        copy->name = comb->name + " " + std::to_string(j);  // the cells apart, in reading order
        // Centres the row on x = 0: with w 50, d 10 and three cells, the positions are -60, 0 and
        // 60.
        if (auto* r = copy->GetComponent<RectTransform>())
            r->setAnchoredPosition({(w / 2 + d / 2) * (1 - n) + (w + d) * j, y});
        auto texts = copy->GetComponentsInChildren<Text>(true);
        if (texts.size() >= 2) texts[1]->text = number(secret[(size_t)j]);
        if (!texts.empty()) txts.push_back(texts[0]);
    }
    // The copies stand in for the pattern cell, so it is hidden once they are made.
    comb->SetActive(false);
    if (lettersCheck) {
        lettersCheck->texts = txts;
        lettersCheck->correct = word;
    }
}

VX_COMPONENT(Encription)

}  // namespace vx
