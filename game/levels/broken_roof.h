#pragma once
// A ceiling the player breaks by jumping into it ten times. Dust trickles down until
// it gives way.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class PlayerMovement;

class BrokenRoof : public Component {
public:
    Ref<GameObject> Pref;                 // a grain of dust
    Ref<GameObject> Roof;                 // the piece that gives way
    std::vector<Ref<GameObject>> Bad;     // gone once it falls
    std::vector<Ref<GameObject>> Celling; // heard only once it falls
    std::vector<Asset<AudioClip>> RoofSounds;  // one per hit, ten
    Asset<AudioClip> ParticeSound;

    static constexpr int kHits = 10;

    template <class V> void fields(V& v) {
        v("Pref", Pref);
        v("Roof", Roof);
        v("Bad", Bad);
        v("Celling", Celling);
        v("RoofSounds", RoofSounds);
        v("ParticeSound", ParticeSound);
    }
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    int hits() const { return count; }

private:
    Seq dust();
    void play(int i);
    void muteCeiling(bool on);
    Ref<AudioSource> source, source2;
    Ref<PlayerMovement> _playerMovement;
    SeqHandle dust_;
    int count = 0;
};

}  // namespace vx
